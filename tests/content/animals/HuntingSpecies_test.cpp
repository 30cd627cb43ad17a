#include "content/animals/HuntingSpecies.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/animals/AggressiveAttack.h"
#include "game/animals/AnimalAIScript.h"
#include "game/animals/AnimalAttackDamageScript.h"
#include "game/animals/EnemyDetection.h"
#include "game/hunting/DamageManager.h"
#include "game/hunting/Hit_Body.h"
#include "game/hunting/Hit_Head.h"
#include "game/hunting/TargetStatus.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/rifle_kit.h"
#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

namespace animals = content::animals;
using animals::HuntingSpecies;

constexpr int kKinds = 12;
// Spacing of the row of live animals along x, metres: wider than the largest body.
constexpr float kSpacing = 16.0f;

HuntingSpecies kind(int i) {
    return HuntingSpecies(i);
}

// The species names the mission counts kills by, in slot order.
const char* const kNames[kKinds] = {
    "Buffalo", "Cheetah", "Dromader",     "Gazelle",     "Giraffe",         "Hyena",
    "Tiger",   "Gorilla", "Velociraptor", "Triceratops", "TyannosaurusRex", "Velociraptor_SV",
};

bool isPredator(HuntingSpecies k) {
    return k == HuntingSpecies::Cheetah || k == HuntingSpecies::Hyena ||
           k == HuntingSpecies::Tiger || k == HuntingSpecies::Velociraptor ||
           k == HuntingSpecies::Tyrannosaurus || k == HuntingSpecies::VelociraptorSV;
}

// A walkable plain with every template and one live animal of each kind standing in a
// row facing +z, placed before the navigation mesh is baked (so the bake sees them).
class SpeciesTemplates : public TestWorld {
protected:
    void SetUp() override {
        boot({scene("Savanna", [this] {
            GameObject& ground = CreateObject("Ground");
            auto& g = ground.addComponent<GroundCollider>();
            g.navigationWalkable = true;
            g.navigationSize = {400, 200};
            for (int i = 0; i < kKinds; ++i) {
                GameObject& t = animals::MakeHuntingSpecies(kind(i));
                templates.push_back(t);
                live.push_back(Instantiate(t, spot(i), Quat(1, 0, 0, 0)));
            }
        })});
        frames(2);
    }
    static Vec3 spot(int i) { return {(float(i) - 5.5f) * kSpacing, 0, 0}; }
    GameObject& animal(int i) { return *live[std::size_t(i)]; }

    // World box around every drawn part of an object.
    static Bounds drawnBounds(const GameObject& o) {
        Vec3 lo(1e9f), hi(-1e9f);
        for (MeshRenderer* r : o.getComponentsInChildren<MeshRenderer>(true)) {
            // Unit primitives: boxes and spheres span ±0.5, cylinders and capsules ±1 tall.
            const float h =
                r->shape == PrimitiveShape::Cylinder || r->shape == PrimitiveShape::Capsule ? 1.0f
                                                                                            : 0.5f;
            const Mat4 m = r->transform().localToWorld();
            for (float x : {-0.5f, 0.5f})
                for (float y : {-h, h})
                    for (float z : {-0.5f, 0.5f}) {
                        const Vec3 p(m * Vec4(x, y, z, 1));
                        lo = glm::min(lo, p);
                        hi = glm::max(hi, p);
                    }
        }
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }

    std::vector<Ref<GameObject>> templates;
    std::vector<Ref<GameObject>> live;
};

TEST_F(SpeciesTemplates, EveryKindCarriesWhatTheHuntNeeds) {
    for (int i = 0; i < kKinds; ++i) {
        GameObject& a = animal(i);
        SCOPED_TRACE(kNames[i]);
        EXPECT_EQ(templates[std::size_t(i)]->name(), kNames[i]);
        EXPECT_FALSE(templates[std::size_t(i)]->activeInHierarchy());
        AnimalAIScript* ai = a.getComponent<AnimalAIScript>();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->Animal_Name, kNames[i]);
        EXPECT_GT(ai->Speed, ai->WalkSpeed);
        EXPECT_EQ(ai->DoNotAttackAnyOne, !isPredator(kind(i)));
        ASSERT_NE(a.getComponent<NavMeshAgent>(), nullptr);
        ASSERT_NE(a.getComponent<AudioSource>(), nullptr);
        CharacterController* cc = a.getComponent<CharacterController>();
        ASSERT_NE(cc, nullptr);
        EXPECT_GE(cc->height, 2 * cc->radius);
        DamageManager* health = a.getComponent<DamageManager>();
        ASSERT_NE(health, nullptr);
        EXPECT_GT(health->hp, 1);
        EXPECT_GT(health->GiveScore, 0);
        EXPECT_FALSE(health->IsPlayer);
        // Bullets and sight tests pass through the animal's own capsule.
        EXPECT_EQ(a.layer(), Physics::kIgnoreRaycastLayer);
        EXPECT_EQ(a.tag() == "Nonaggressive", !isPredator(kind(i)));

        Animator* anim = a.getComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        const AnimatorController& c = anim->controller();
        const std::pair<const char*, AnimatorParameterType> params[] = {
            {"MoveVelocity", AnimatorParameterType::Float},
            {"State", AnimatorParameterType::Int},
            {"Attack", AnimatorParameterType::Trigger},
            {"Hit", AnimatorParameterType::Trigger},
            {"Dead", AnimatorParameterType::Trigger},
            {"EatFood", AnimatorParameterType::Bool},
        };
        for (const auto& [name, type] : params) {
            const int p = c.findParameter(name);
            ASSERT_GE(p, 0) << name;
            EXPECT_EQ(c.parameters[std::size_t(p)].type, type) << name;
        }
        for (const char* state : {"Walk", "Run", "Attack", "Hit", "Eat", "Dead"})
            EXPECT_NE(c.findState(state), nullptr) << state;

        // Predators bite with one of the creature pieces at their jaws, and sense the player.
        Transform* jaws = a.transform().find(animals::kJawsName);
        EXPECT_EQ(jaws != nullptr, isPredator(kind(i)));
        if (jaws) {
            const GameObject& j = jaws->gameObject();
            // Only the tyrannosaur snaps with the forward ray; the others have a bite zone.
            const bool ray = j.getComponent<AnimalAttackDamageScript>() != nullptr;
            const bool zone = j.getComponent<AggressiveAttack>() != nullptr;
            EXPECT_EQ(ray, kind(i) == HuntingSpecies::Tyrannosaurus);
            EXPECT_EQ(zone, !ray);
            EXPECT_NE(j.getComponent<EnemyDetection>(), nullptr);
        }
    }
}

TEST_F(SpeciesTemplates, HitZonesAreOneHeadAndBodyLegsAndRearOnLayerTwelve) {
    for (int i = 0; i < kKinds; ++i) {
        GameObject& a = animal(i);
        SCOPED_TRACE(kNames[i]);
        std::vector<Hit_Head*> heads = a.getComponentsInChildren<Hit_Head>();
        std::vector<Hit_Body*> bodies = a.getComponentsInChildren<Hit_Body>();
        ASSERT_EQ(heads.size(), 1u);
        EXPECT_EQ(heads[0]->Suffix, 1);
        std::multiset<int> suffixes;
        for (Hit_Body* b : bodies)
            suffixes.insert(b->Suffix);
        EXPECT_GE(suffixes.count(0), 1u);
        EXPECT_GE(suffixes.count(2), 1u);
        // Two hind legs (or two legs), each zoned above and below the knee.
        EXPECT_EQ(suffixes.count(3), 4u);
        EXPECT_GE(suffixes.count(4), 1u);
        EXPECT_EQ(suffixes.count(1), 0u);
        for (int s : suffixes)
            EXPECT_TRUE(s == 0 || s == 2 || s == 3 || s == 4) << s;

        std::vector<BulletHitReceiver*> zones = a.getComponentsInChildren<BulletHitReceiver>();
        EXPECT_EQ(zones.size(), bodies.size() + 1);
        for (BulletHitReceiver* z : zones) {
            const GameObject& o = z->gameObject();
            SCOPED_TRACE(o.name());
            EXPECT_NE(&o, &a);
            EXPECT_EQ(o.layer(), 12);
            std::vector<Collider*> colliders = o.getComponents<Collider>();
            ASSERT_EQ(colliders.size(), 1u);
            EXPECT_FALSE(colliders[0]->isTrigger);
            EXPECT_FALSE(colliders[0]->navigationWalkable);
        }
    }
}

// The dead-body copy and the shot part's push find parts by name among siblings.
TEST_F(SpeciesTemplates, SiblingPartsHaveDistinctNames) {
    for (int i = 0; i < kKinds; ++i) {
        SCOPED_TRACE(kNames[i]);
        std::vector<const Transform*> todo{&animal(i).transform()};
        while (!todo.empty()) {
            const Transform* t = todo.back();
            todo.pop_back();
            std::set<std::string> names;
            for (const Transform* c : t->children()) {
                EXPECT_TRUE(names.insert(c->gameObject().name()).second) << c->gameObject().path();
                todo.push_back(c);
            }
        }
    }
}

TEST_F(SpeciesTemplates, AnimalNamesMapToTheirObjectiveSlots) {
    for (int i = 0; i < kKinds; ++i) {
        EXPECT_EQ(animals::SpeciesSlot(kNames[i]), i) << kNames[i];
        EXPECT_EQ(animals::SpeciesSlot(animal(i).getComponent<AnimalAIScript>()->Animal_Name), i);
    }
    // Compared exactly, as the mission does.
    for (const char* other : {"", "buffalo", "Velociraptor SV", "TyrannosaurusRex", "Zebra"})
        EXPECT_EQ(animals::SpeciesSlot(other), -1) << other;
}

TEST_F(SpeciesTemplates, AnUnknownKindBuildsABuffaloWithAWarning) {
    GameObject& t = animals::MakeHuntingSpecies(HuntingSpecies(12));
    EXPECT_EQ(t.name(), "Buffalo");
    EXPECT_TRUE(log.contains("Unknown hunting species 12"));
}

// A bullet's ray aimed at the head from in front strikes the head zone, and one aimed at
// the middle from behind strikes a body or rear zone: the animal's own capsule never stops it.
TEST_F(SpeciesTemplates, RaysStrikeTheZoneTheyAimAt) {
    Physics::syncTransforms();
    for (int i = 0; i < kKinds; ++i) {
        GameObject& a = animal(i);
        SCOPED_TRACE(kNames[i]);
        Hit_Head* head = a.getComponentInChildren<Hit_Head>();
        ASSERT_NE(head, nullptr);
        const Vec3 aim = head->gameObject().getComponent<Collider>()->bounds().center;
        const Vec3 from = aim + Vec3(0, 0.3f, 25.0f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(from, aim - from, hit, 100.0f));
        EXPECT_EQ(&hit.collider->gameObject(), &head->gameObject());

        Transform* torso = a.transform().find("Model/Torso");
        ASSERT_NE(torso, nullptr);
        const Vec3 middle = torso->position();
        ASSERT_TRUE(Physics::raycast(middle + Vec3(0, 0, -12), Vec3(0, 0, 1), hit, 20.0f));
        Hit_Body* body = hit.collider->gameObject().getComponent<Hit_Body>();
        ASSERT_NE(body, nullptr) << hit.collider->gameObject().path();
        EXPECT_TRUE(body->Suffix == 0 || body->Suffix == 4) << body->Suffix;
        // The animated gun's sight test looks for the zones' layer only.
        EXPECT_TRUE(Physics::raycast(from, aim - from, 100.0f, 1u << 12));
    }
}

// Every kind stands on the baked plain (its zones leave no hole in the mesh) and its
// agent walks to a point 10 m away.
TEST_F(SpeciesTemplates, EveryKindStandsOnTheGroundAndWalksTenMetres) {
    for (int i = 0; i < kKinds; ++i) {
        GameObject& a = animal(i);
        SCOPED_TRACE(kNames[i]);
        auto hit = NavMesh::samplePosition(a.transform().position(), 0.5f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_LT(hit->distance, 0.1f);
        NavMeshAgent* agent = a.getComponent<NavMeshAgent>();
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_TRUE(agent->setDestination(spot(i) + Vec3(0, 0, 10)));
    }
    advance(12.0);
    for (int i = 0; i < kKinds; ++i) {
        GameObject& a = animal(i);
        SCOPED_TRACE(kNames[i]);
        const Vec3 p = a.transform().position();
        EXPECT_NEAR(p.x, spot(i).x, 0.3f);
        EXPECT_NEAR(p.z, 10.0f, 0.3f);
        EXPECT_NEAR(p.y, 0.0f, 0.1f);
        // Still upright on its feet.
        EXPECT_GT(a.transform().up().y, 0.99f);
        // The brain's own ground ray reaches the ground, so it never builds up a fall.
        const AnimalAIScript* ai = a.getComponent<AnimalAIScript>();
        EXPECT_TRUE(ai->isGrounded);
        EXPECT_GT(ai->fallvelocity, -20.0f);
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Off the navigation mesh the AI moves the capsule itself: its own hit zones inside it
// must not block it.
TEST_F(SpeciesTemplates, TheCapsuleMovesThroughItsOwnZones) {
    for (int i = 0; i < kKinds; ++i) {
        GameObject& a = animal(i);
        SCOPED_TRACE(kNames[i]);
        a.getComponent<NavMeshAgent>()->setEnabled(false);
        CharacterController* cc = a.getComponent<CharacterController>();
        for (int step = 0; step < 10; ++step)
            cc->move({0, -0.01f, 0.1f});
        EXPECT_NEAR(a.transform().position().z, 1.0f, 0.05f);
        EXPECT_NEAR(a.transform().position().y, 0.0f, 0.05f);
    }
}

// Silhouettes that tell the species apart: a giraffe towers over a gazelle, the
// tyrannosaur over the raptor, a gorilla stands taller than it is long, and a
// triceratops outweighs a buffalo in every direction.
TEST_F(SpeciesTemplates, SilhouettesDifferWhereItMatters) {
    auto size = [&](HuntingSpecies k) { return drawnBounds(animal(int(k))).size(); };
    EXPECT_GT(size(HuntingSpecies::Giraffe).y, 2.5f * size(HuntingSpecies::Gazelle).y);
    EXPECT_GT(size(HuntingSpecies::Giraffe).y, 4.5f);
    EXPECT_GT(size(HuntingSpecies::Tyrannosaurus).y, 2.0f * size(HuntingSpecies::Velociraptor).y);
    EXPECT_GT(size(HuntingSpecies::Tyrannosaurus).z, 8.0f);
    EXPECT_GT(size(HuntingSpecies::Gorilla).y, size(HuntingSpecies::Gorilla).z);
    const Vec3 tri = size(HuntingSpecies::Triceratops), buf = size(HuntingSpecies::Buffalo);
    EXPECT_GT(tri.x, buf.x);
    EXPECT_GT(tri.y, buf.y);
    EXPECT_GT(tri.z, buf.z);
    // The raptor variant is the same kind of body, a size larger.
    EXPECT_GT(size(HuntingSpecies::VelociraptorSV).y, size(HuntingSpecies::Velociraptor).y);
}

// The death animation is final: a hit in the killing frame cannot stand the body up
// again, and a predator's jaws stop biting.
TEST_F(SpeciesTemplates, DeadIsFinalAndSwitchesThePredatorsJawsOff) {
    for (HuntingSpecies k : {HuntingSpecies::Tiger, HuntingSpecies::Gazelle}) {
        GameObject& a = animal(int(k));
        Animator* anim = a.getComponent<Animator>();
        anim->setTrigger("Hit");
        anim->setTrigger("Dead");
        frames(3);
        anim->setTrigger("Hit");
        anim->setTrigger("Attack");
        advance(1.0);
        EXPECT_EQ(anim->currentStateName(), "Dead");
        Transform* jaws = a.transform().find(animals::kJawsName);
        if (k == HuntingSpecies::Tiger) {
            ASSERT_NE(jaws, nullptr);
            EXPECT_FALSE(jaws->gameObject().activeSelf());
        } else {
            EXPECT_EQ(jaws, nullptr);
        }
    }
}

// A bullet in the head of a gazelle kills it through the real death sequence: the AI,
// the agent and every zone go, the body plays "Dead", and 5 s later it is gone.
TEST_F(SpeciesTemplates, AHeadShotKillsAndTheBodyFallsAndGoes) {
    const int g = int(HuntingSpecies::Gazelle);
    GameObject& a = animal(g);
    Hit_Head* head = a.getComponentInChildren<Hit_Head>();
    ASSERT_NE(head, nullptr);
    Collider* collider = head->gameObject().getComponent<Collider>();
    RaycastHit hit;
    hit.point = collider->bounds().center;
    hit.collider = Ref<Collider>(*collider);
    Bullet bullet;
    bullet.Damage = 40;  // 120 through the head's multiplier of 3
    bullet.HitForce = 5;
    bullet.pointShoot = hit.point + Vec3(0, 0, 80);
    bullet.direction = {0, 0, -1};
    head->OnHit(hit, bullet);
    frames(2);
    EXPECT_EQ(a.getComponent<DamageManager>()->deadsuffix, 1);
    EXPECT_EQ(a.getComponent<AnimalAIScript>(), nullptr);
    EXPECT_EQ(a.getComponent<NavMeshAgent>(), nullptr);
    EXPECT_TRUE(a.getComponentsInChildren<BulletHitReceiver>().empty());
    advance(0.5);
    EXPECT_EQ(a.getComponent<Animator>()->currentStateName(), "Dead");
    // Its neighbour, the giraffe, lives on.
    EXPECT_NE(animal(g + 1).getComponent<AnimalAIScript>(), nullptr);
    advance(5.0);
    EXPECT_EQ(live[std::size_t(g)].get(), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The tyrannosaur's jaws snap down from its high head: a creature with its own health
// standing 5 m in front takes the forward ray's 10 points per physics step, until the
// tyrannosaur dies.
TEST_F(SpeciesTemplates, TyrannosaurJawsSnapAtWhatStandsBeforeItUntilItDies) {
    const int rex = int(HuntingSpecies::Tyrannosaurus);
    GameObject& target = CreateObject("Goat");
    target.transform().setPosition(spot(rex) + Vec3(0, 0, 5));
    auto& cc = target.addComponent<CharacterController>();
    cc.radius = 0.4f;
    cc.height = 1.8f;
    cc.center = {0, 0.92f, 0};
    auto& health = target.addComponent<DamageManager>();
    health.hp = 100000;
    Physics::syncTransforms();
    advance(0.2);  // 10 physics steps
    const int bitten = 100000 - health.hp;
    EXPECT_GE(bitten, 80);
    EXPECT_LE(bitten, 110);
    animal(rex).getComponent<Animator>()->setTrigger("Dead");
    frames(2);
    const int after = health.hp;
    advance(0.2);
    EXPECT_EQ(health.hp, after);
}

// Once spawned, a target shows its minimap icon and off-screen arrow, and a bystander
// whose spawn point shows its outline is outlined green; a copy marks only itself.
TEST_F(SpeciesTemplates, TargetsAreMarkedAndBystandersOutlined) {
    const std::pair<HuntingSpecies, bool> cases[] = {{HuntingSpecies::Buffalo, true},
                                                     {HuntingSpecies::Tiger, false}};
    for (const auto& [k, target] : cases) {
        SCOPED_TRACE(int(k));
        GameObject& a = Instantiate(*templates[std::size_t(int(k))], spot(int(k)) + Vec3(0, 0, 30),
                                    Quat(1, 0, 0, 0));
        a.getComponent<AnimalAIScript>()->IsTarget = target;
        a.getComponent<Outline>()->setEnabled(true);  // as a spawn point's EnableOutLine does
        advance(1.2);
        EXPECT_EQ(a.getComponent<MinimapIcon>()->enabled(), target);
        Transform* arrow = a.transform().find("TargetArrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->gameObject().activeSelf(), target);
        EXPECT_EQ(arrow->gameObject().getComponent<OffscreenTargetIndicator>()->target.get(), &a);
        const Vec4 green{0, 1, 0, 1};
        EXPECT_EQ(a.getComponent<Outline>()->color == green, !target);
    }
    // The row placed at start is no target: no icon shows.
    EXPECT_FALSE(animal(0).getComponent<MinimapIcon>()->enabled());
}

// A predator's senses log the hunter (tag "Player", on the Ignore Raycast layer as the
// level's rig is) standing ahead within 15 m, and not once it stands behind.
TEST_F(SpeciesTemplates, PredatorsSenseTheHunterAhead) {
    for (HuntingSpecies k : {HuntingSpecies::Hyena, HuntingSpecies::Tyrannosaurus}) {
        SCOPED_TRACE(int(k));
        const Vec3 at = spot(int(k));
        GameObject& hunter = CreateObject("Player");
        hunter.setTag("Player");
        hunter.setLayer(Physics::kIgnoreRaycastLayer);
        auto& cc = hunter.addComponent<CharacterController>();
        cc.radius = 0.4f;
        cc.height = 1.8f;
        cc.center = {0, 0.9f, 0};
        hunter.transform().setPosition(at + Vec3(0, 0, 10));
        log.clear();
        advance(1.1);
        EXPECT_GE(log.count(LogLevel::Info, "Player detected!"), 1);
        hunter.transform().setPosition(at + Vec3(0, 0, -6));
        advance(0.6);
        log.clear();
        advance(1.1);
        EXPECT_EQ(log.count(LogLevel::Info, "Player detected!"), 0);
        DestroyImmediate(hunter);
    }
}

// A cat's bite zone takes 10 points from prey laid out as food (layer 8, tag "food").
TEST_F(SpeciesTemplates, TigerBiteZoneBitesFood) {
    const int tiger = int(HuntingSpecies::Tiger);
    Transform* jaws = animal(tiger).transform().find(animals::kJawsName);
    ASSERT_NE(jaws, nullptr);
    GameObject& bait = CreateObject("Bait");
    bait.setLayer(8);
    bait.setTag("food");
    bait.transform().setPosition(jaws->position() + Vec3(0, -0.5f, 3));
    auto& cc = bait.addComponent<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 0.8f;
    auto& health = bait.addComponent<DamageManager>();
    health.hp = 100;
    frames(2);
    EXPECT_EQ(health.hp, 100);
    bait.transform().setPosition(jaws->position() + Vec3(0, -0.4f, 0));
    frames(3);
    EXPECT_EQ(health.hp, 90);
}

}  // namespace
}  // namespace wh::test
