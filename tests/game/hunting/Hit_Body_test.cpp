#include "game/hunting/Hit_Body.h"

#include <climits>
#include <limits>

#include "game/hunting/HuntingFixture.h"
#include "game/hunting/Openworld_LevelManager.h"

namespace wh::test {
namespace {

// Counts the "OnHit" messages its object receives.
class HitCounter : public Component {
    WH_COMPONENT(HitCounter)
public:
    HitCounter() { onMessage<&HitCounter::OnHit>("OnHit"); }
    void OnHit() { ++hits; }
    int hits = 0;
};

class HitZones : public HuntingFixture {};

TEST_F(HitZones, ZoneDamageIsTheTruncatedProduct) {
    struct Case {
        bool head;
        float mult;
        int damage;
        int dealt;
    };
    const Case cases[] = {
        {false, 1.0f, 40, 40},  // body zone default
        {true, 3.0f, 40, 120},  // head zone default
        {false, 1.5f, 25, 37},  // 37.5 cut toward zero
        {false, 0.5f, 3, 1},    // 1.5 cut toward zero
        {true, 0.0f, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mult << " x " << c.damage);
        Animal a = animal("Gazelle", 1000);
        step();
        BulletHitReceiver& zone = c.head ? static_cast<BulletHitReceiver&>(*a.head) : *a.body;
        if (c.head)
            a.head->DamageMult = c.mult;
        else
            a.body->DamageMult = c.mult;
        shoot(zone, c.damage, {0, 0, -250}, {0, 0, 0});
        EXPECT_EQ(a.health->hp, 1000 - c.dealt);
        Destroy(*a.root);
        step();
    }
}

TEST_F(HitZones, DefaultMultipliersAndSuffixes) {
    Hit_Body body;
    Hit_Head head;
    EXPECT_FLOAT_EQ(body.DamageMult, 1.0f);
    EXPECT_FLOAT_EQ(head.DamageMult, 3.0f);
    EXPECT_EQ(head.Suffix, 1);
    EXPECT_EQ(hitzone::zoneDamage(1e30f, 40), INT_MAX);
    EXPECT_EQ(hitzone::zoneDamage(std::numeric_limits<float>::quiet_NaN(), 40), 0);
}

TEST_F(HitZones, BulletHandsPushZoneDistanceAndSuffixToTheHealth) {
    Animal a = animal();
    a.root->addComponent<HitCounter>();
    a.body->Suffix = 3;
    step();
    EXPECT_EQ(a.body->damageManager.get(), a.health);
    shoot(*a.body, 40, {0, 0, -300}, {0, 0, 0}, 25);
    EXPECT_EQ(a.health->hp, 60);
    EXPECT_EQ(a.health->deadsuffix, 3);
    EXPECT_FLOAT_EQ(a.health->distancedamage, 300.0f);
    EXPECT_NEAR(a.health->hitvelocity.z, 25.0f, 1e-4f);
    EXPECT_EQ(a.health->hitobject.get(), &a.body->gameObject());
    EXPECT_EQ(a.root->getComponent<HitCounter>()->hits, 1);
    // The kit's own impact handling still runs.
    EXPECT_EQ(a.body->hitsReceived(), 1);
}

TEST_F(HitZones, ZoneWithoutHealthOnlyPlaysTheImpact) {
    GameObject& rock = CreateObject("Rock");
    rock.addComponent<SphereCollider>();
    Hit_Body& zone = rock.addComponent<Hit_Body>();
    step();
    shoot(zone, 40, {0, 0, -10}, {0, 0, 0});
    EXPECT_EQ(zone.hitsReceived(), 1);
    EXPECT_FALSE(zone.damageManager);
}

TEST_F(HitZones, LastTargetFarAwayEarnsTheBulletTimeShot) {
    LevelTargetManager& m = mission();
    GameObject& player = CreateObject("Hunter");
    // Zones at 40, 50 and 60 m from the player (the test is strictly above 50).
    Animal nearAnimal = animal("Gazelle", 100, {0, 0, 40});
    Animal edgeAnimal = animal("Gazelle", 100, {0, 0, 50});
    Animal farAnimal = animal("Gazelle", 100, {0, 0, 60});
    for (Animal* a : {&nearAnimal, &edgeAnimal, &farAnimal}) {
        a->body->Player = &player;
        a->head->Player = &player;
        // The head sits 1 m up and 1 m on; keep it at the body's distance for the test.
        a->head->gameObject().transform().setLocalPosition({0, 0, 0});
    }
    m.TotalTarget_ToAchive = 2;
    step(30);  // 0.6 s: one check done
    for (Animal* a : {&nearAnimal, &edgeAnimal, &farAnimal}) {
        EXPECT_FALSE(a->body->HasAction);
        EXPECT_FALSE(a->head->HasAction);
    }
    // The next counted kill leaves one target: within half a second the far zones ask.
    m.TotalTarget_ToAchive = 1;
    step(26);  // 0.52 s
    EXPECT_FALSE(nearAnimal.body->HasAction);
    EXPECT_FALSE(edgeAnimal.body->HasAction);
    EXPECT_TRUE(farAnimal.body->HasAction);
    EXPECT_TRUE(farAnimal.head->HasAction);
    // And it follows the mission back.
    m.TotalTarget_ToAchive = 3;
    step(26);
    EXPECT_FALSE(farAnimal.body->HasAction);
}

TEST_F(HitZones, FirstCheckComesHalfASecondAfterStart) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 1;
    GameObject& player = CreateObject("Hunter");
    Animal a = animal("Gazelle", 100, {0, 0, 100});
    a.body->Player = &player;
    a.body->HasAction = true;
    step();  // start: cleared
    EXPECT_FALSE(a.body->HasAction);
    step(23);  // 0.46 s after start
    EXPECT_FALSE(a.body->HasAction);
    step(3);  // 0.52 s
    EXPECT_TRUE(a.body->HasAction);
}

TEST_F(HitZones, WithoutMissionOrPlayerNoZoneAsks) {
    Animal a = animal("Gazelle", 100, {0, 0, 100});
    step(30);
    EXPECT_FALSE(a.body->HasAction);
    mission().TotalTarget_ToAchive = 0;
    step(30);
    EXPECT_FALSE(a.body->HasAction);  // still no player
}

TEST_F(HitZones, ZoneTakesThePlayerFromTheController) {
    MasterController& c = controller();
    Animal a = animal();
    step();
    EXPECT_EQ(a.body->Player.get(), c.Player.get());
    EXPECT_EQ(a.head->masterController.get(), &c);
    EXPECT_EQ(a.body->animalScriptInstance.get(), a.ai);
}

TEST_F(HitZones, OpenWorldLastTargetAsksTheAnimalAndNeverClears) {
    LevelTargetManager& m = mission();
    MasterController& c = controller();
    c.gameObject().addComponent<Openworld_LevelManager>();
    Animal target = animal("Gazelle", 100, {0, 0, 80});
    Animal other = animal("Tiger", 100, {0, 0, 90});
    target.ai->IsTarget = true;
    for (Animal* a : {&target, &other})
        a->ai->hitBodyScriptArray = {Ref<Hit_Body>(a->body)};
    m.TotalTarget_ToAchive = 1;
    step(30);
    EXPECT_TRUE(target.body->openWorldInstance);
    EXPECT_TRUE(target.body->HasAction);
    EXPECT_FALSE(other.body->HasAction);
    // Outside the condition nothing is cleared in the open world.
    m.TotalTarget_ToAchive = 4;
    step(30);
    EXPECT_TRUE(target.body->HasAction);
}

TEST_F(HitZones, TheHealthRunsTheChecksOfAllItsZones) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 1;
    GameObject& player = CreateObject("Hunter");
    Animal a = animal("Gazelle", 100, {0, 0, 100});
    a.body->Player = &player;
    a.head->Player = &player;
    // A zone on a rock has no health to run its check: it keeps its own.
    GameObject& rock = CreateObject("Rock");
    rock.transform().setPosition({0, 0, 100});
    rock.addComponent<SphereCollider>();
    Hit_Body& loose = rock.addComponent<Hit_Body>();
    loose.Player = &player;
    step();
    EXPECT_EQ(a.health->adoptedZoneChecks(), 2);
    step(23);  // 0.46 s after start
    EXPECT_FALSE(a.body->HasAction);
    EXPECT_FALSE(a.head->HasAction);
    EXPECT_FALSE(loose.HasAction);
    step(3);  // 0.52 s
    EXPECT_TRUE(a.body->HasAction);
    EXPECT_TRUE(a.head->HasAction);
    EXPECT_TRUE(loose.HasAction);
}

TEST_F(HitZones, SwitchingTheHealthOffHandsTheZonesTheirOwnChecks) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 2;
    GameObject& player = CreateObject("Hunter");
    Animal a = animal("Gazelle", 100, {0, 0, 100});
    a.body->Player = &player;
    step(30);
    a.health->setEnabled(false);
    EXPECT_EQ(a.health->adoptedZoneChecks(), 0);
    m.TotalTarget_ToAchive = 1;
    step(26);
    EXPECT_TRUE(a.body->HasAction);
}

TEST_F(HitZones, ASwitchedOffZoneIsNotChecked) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 1;
    GameObject& player = CreateObject("Hunter");
    Animal a = animal("Gazelle", 100, {0, 0, 100});
    a.body->Player = &player;
    a.head->Player = &player;
    step();
    a.body->gameObject().setActive(false);
    step(30);
    EXPECT_FALSE(a.body->HasAction);
    EXPECT_TRUE(a.head->HasAction);
}

TEST_F(HitZones, ZonesFollowTheHunterAcrossTheLineFromFarAndNear) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 1;
    GameObject& player = CreateObject("Hunter");
    Animal a = animal("Gazelle", 100, {0, 0, 0});
    a.body->Player = &player;
    a.head->Player = &player;
    struct Case {
        const char* name;
        float hunterZ;
        bool body, head;
    };
    // The body zone sits on the animal's origin, the head 1 m up and 1 m on (+z): the hunter
    // on -z sees the head a little farther than the body.
    const Case cases[] = {
        {"far beyond the line", -300.0f, true, true},
        {"just inside for both", -48.5f, false, false},
        {"body just inside, head just outside", -49.8f, false, true},
        {"just outside for both", -51.0f, true, true},
        {"well within", -5.0f, false, false},
        {"far again", -120.0f, true, true},
    };
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.transform().setPosition({0, 0, c.hunterZ});
        step(26);  // 0.52 s: one check
        EXPECT_EQ(a.body->HasAction, c.body);
        EXPECT_EQ(a.head->HasAction, c.head);
    }
}

TEST_F(HitZones, AZoneFarFromItsAnimalsMiddleIsReadWhereItIs) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 1;
    GameObject& player = CreateObject("Hunter");
    Animal a = animal("Gazelle", 100, {0, 0, 0});
    a.body->Player = &player;
    a.head->Player = &player;
    // A long neck: the head zone 30 m on toward the hunter.
    a.head->gameObject().transform().setLocalPosition({0, 0, -30});
    player.transform().setPosition({0, 0, -200});
    step(27);
    ASSERT_TRUE(a.body->HasAction);
    ASSERT_TRUE(a.head->HasAction);
    // The animal's middle 70 m from the hunter, its head 40 m.
    player.transform().setPosition({0, 0, -70});
    step(26);
    EXPECT_TRUE(a.body->HasAction);
    EXPECT_FALSE(a.head->HasAction);
    // 60 m on, both beyond the line.
    player.transform().setPosition({0, 0, -130});
    step(26);
    EXPECT_TRUE(a.head->HasAction);
}

TEST_F(HitZones, AFlagSetByTheAnimalsAIIsCheckedAgain) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 2;
    GameObject& player = CreateObject("Hunter");
    Animal a = animal("Gazelle", 100, {0, 0, 100});
    a.body->Player = &player;
    a.ai->IsTarget = true;
    a.ai->hitBodyScriptArray = {Ref<Hit_Body>(a.body)};
    step(27);
    ASSERT_FALSE(a.body->HasAction);
    // Not the last target: the next check takes the flag back, as it always did.
    a.ai->EnableActionOnTargetAnimal();
    ASSERT_TRUE(a.body->HasAction);
    step(26);
    EXPECT_FALSE(a.body->HasAction);
    // The same after a direct check by the zone itself while the mission was on its last.
    m.TotalTarget_ToAchive = 1;
    a.body->IfLastTargetRemaing();
    ASSERT_TRUE(a.body->HasAction);
    m.TotalTarget_ToAchive = 2;
    step(26);
    EXPECT_FALSE(a.body->HasAction);
}

// The real rifle: a hunter looking along +z whose bullet strikes the zone.
class RifleShot : public HuntingFixture {
protected:
    GunHandler& hunter() {
        GameObject& ground = CreateObject("Ground");
        ground.addComponent<GroundCollider>();
        GameObject& h = CreateObject("Hunter");
        h.transform().setPosition({0, 1.0f, 0});
        h.addComponent<CharacterController>();
        GameObject& view = CreateObject("View", &h.transform());
        view.transform().setLocalPosition({0, 0.6f, 0});
        FirstPersonBody& body = h.addComponent<FirstPersonBody>();
        body.cameraObject = &view;
        GunHandler& handler = h.addComponent<GunHandler>();
        handler.body = &body;
        GameObject& g = CreateObject("Rifle", &view.transform());
        Gun& gun = g.addComponent<Gun>();
        gun.Damage = 40;
        handler.guns.push_back(&gun);
        return handler;
    }
};

TEST_F(RifleShot, BulletOnTheBodyZoneLowersTheAnimalsHitPoints) {
    GunHandler& gun = hunter();
    Animal a = animal("Gazelle", 100, {0, 1.6f, 60});
    step();
    ASSERT_TRUE(gun.Shoot());
    EXPECT_EQ(a.health->hp, 60);
    EXPECT_EQ(a.health->hitobject.get(), &a.body->gameObject());
    EXPECT_NEAR(a.health->distancedamage, 59.5f, 0.05f);
}

TEST_F(RifleShot, FarLastTargetGetsTheBulletTimeShot) {
    LevelTargetManager& m = mission();
    m.TotalTarget_ToAchive = 1;
    GunHandler& gun = hunter();
    GameObject& camObject = CreateObject("ActionCamera");
    camObject.setActive(false);
    BulletTimeCamera& action = CreateObject("BulletTime").addComponent<BulletTimeCamera>();
    action.cameraObject = &camObject;
    Animal a = animal("Gazelle", 100, {0, 1.6f, 60});
    a.body->Player = &gun.gameObject();
    step(30);  // one last-target check
    ASSERT_TRUE(a.body->HasAction);
    ASSERT_TRUE(gun.Shoot());
    EXPECT_EQ(action.shotsPlayed(), 1);
    // The slowed bullet still arrives and deals its damage.
    for (int i = 0; i < 300 && a.health->hp == 100; ++i)
        step();
    EXPECT_LE(a.health->hp, 60);
}

}  // namespace
}  // namespace wh::test
