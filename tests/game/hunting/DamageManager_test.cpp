/*
 * Pins down how hit points, death and its consequences work for animals and for the player.
 * ApplyDamage lowers hp and answers at once, while the death itself runs in the next frame, so
 * tests apply damage, step 0.02 s frames and then inspect the scene. The short forms stand for
 * creature bites and the long ones for bullets, and the two differ on rescued animals, dead
 * targets and scoring. Objects that a death removes are watched through Ref handles, which turn
 * empty when the target is destroyed.
 */
#include "game/hunting/DamageManager.h"

#include "game/hunting/HealthBarManager.h"
#include "game/hunting/HuntingFixture.h"
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Counts the "OnHit" messages its object receives.
class HitListener : public Component {
    WH_COMPONENT(HitListener)
public:
    // Binds the message name to the method, so a sender needs to know only the text "OnHit" and
    // not this type.
    HitListener() { onMessage<&HitListener::OnHit>("OnHit"); }
    void OnHit() { ++hits; }
    int hits = 0;
};

// Works in the plain test world without mission, score or controller, so the damage rules are seen
// on their own. Fifty steps make one second.
class CreatureDamage : public TestWorld {
protected:
    void SetUp() override { boot(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    DamageManager& animal(int hp = 100) {
        GameObject& o = CreateObject("Buffalo");
        AnimatorController c;
        c.addState("Idle");
        c.addTrigger("Dead");
        o.addComponent<Animator>(c);
        o.addComponent<MinimapIcon>();
        o.addComponent<HitListener>();
        // hp is overwritten after the component is added but before a frame runs, so the first
        // update already sees the wanted value.
        DamageManager& d = o.addComponent<DamageManager>();
        d.hp = hp;
        return d;
    }
};

TEST_F(CreatureDamage, LowersHitPointsAndReportsTheKill) {
    struct Case {
        int hp;
        int damage;
        bool rescue;
        int hpAfter;
        bool reported;
    };
    // The result is true when hp ends at or below zero. Nothing clamps it: 40 - 60 gives -20, and
    // a further bite of 10 gives -30 and is reported again.
    const Case cases[] = {
        {100, 40, false, 60, false}, {100, 99, false, 1, false},  {100, 100, false, 0, true},
        {40, 60, false, -20, true},  {-20, 10, false, -30, true},  // no "already dead" test
        {100, 100, true, 0, true},                                 // rescue stops bullets only
    };
    // No frame runs inside the loop, so hp, KilledByAI and the message are proved to be the work
    // of the call itself and not of a later update.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " - " << c.damage);
        DamageManager& d = animal(c.hp);
        d.Rescue = c.rescue;
        EXPECT_EQ(d.ApplyDamage(c.damage), c.reported);
        EXPECT_EQ(d.hp, c.hpAfter);
        EXPECT_EQ(d.KilledByAI, c.reported);
        EXPECT_EQ(d.getComponent<HitListener>()->hits, 1);
    }
}

TEST_F(CreatureDamage, SecondFormIgnoresItsFlag) {
    DamageManager& d = animal();
    // Both flag values take the full amount: 100 - 30 - 70 = 0.
    EXPECT_FALSE(d.ApplyDamage(30, 0));
    EXPECT_TRUE(d.ApplyDamage(70, 1));
    EXPECT_EQ(d.hp, 0);
    EXPECT_TRUE(d.KilledByAI);
    EXPECT_EQ(d.getComponent<HitListener>()->hits, 2);
}

TEST_F(CreatureDamage, OneHitPointLeftDiesInTheSameFrameOnce) {
    DamageManager& d = animal();
    GameObject& body = d.gameObject();
    Animator& animator = *body.getComponent<Animator>();
    step();
    // Two hit points remain, and three frames pass without a death. This is the lower edge of
    // being alive.
    EXPECT_FALSE(d.ApplyDamage(98));
    step(3);
    EXPECT_TRUE(d.enabled());
    EXPECT_FALSE(animator.getTrigger("Dead"));

    // The bite leaves 1, so the call answers false, yet the next frame runs the death. The return
    // value tests for zero or less, while the frame check already fires at 1.
    EXPECT_FALSE(d.ApplyDamage(1));
    step();
    EXPECT_FALSE(d.enabled());
    EXPECT_FALSE(d.once);
    EXPECT_TRUE(animator.getTrigger("Dead"));
    EXPECT_TRUE(body.getComponent<MinimapIcon>()->removed());
    // Nothing runs again: the trigger stays clear once consumed.
    animator.resetTrigger("Dead");
    // Takes hp from 1 to -49 after the death, which must not start it a second time.
    d.ApplyDamage(50);
    step(5);
    EXPECT_FALSE(animator.getTrigger("Dead"));

    // The body stays 5 s for its death animation.
    Ref<GameObject> alive(body);
    step(240);  // 4.9 s since the death frame
    EXPECT_TRUE(alive);
    // Ten more steps make 5.1 s since the death frame, past the 5 s limit.
    step(10);
    EXPECT_FALSE(alive);
}

TEST_F(CreatureDamage, TwoBitesInOneFrameRunOneDeath) {
    DamageManager& d = animal();
    Animator& animator = *d.getComponent<Animator>();
    step();
    // Both bites land before a frame runs: 100 - 60 = 40, then 40 - 60 = -20. The single update
    // that follows sees only the final value.
    EXPECT_FALSE(d.ApplyDamage(60));
    EXPECT_TRUE(d.ApplyDamage(60));
    EXPECT_EQ(d.hp, -20);
    step();
    EXPECT_TRUE(animator.getTrigger("Dead"));
    animator.resetTrigger("Dead");
    step(3);
    EXPECT_FALSE(animator.getTrigger("Dead"));
}

TEST_F(CreatureDamage, PlayerStaysEnabledAndLeavesOneDeadBody) {
    GameObject& deadTemplate = CreateTemplate("DeadPlayer");
    CreateObject("Spine", &deadTemplate.transform());
    GameObject& player = CreateObject("Player");
    player.transform().setPosition({3, 0, 4});
    player.transform().setRotation(math::AngleAxis(90, kUp));
    GameObject& spine = CreateObject("Spine", &player.transform());
    // The template's Spine has no such offset, so the positions can match later only if the pose
    // was copied from the player by child name.
    spine.transform().setLocalPosition({0, 1.5f, 0});
    CreateObject("FX", &player.transform());
    DamageManager& d = player.addComponent<DamageManager>();
    d.IsPlayer = true;
    d.deadbody = {&deadTemplate};
    d.DeadBodyLifeTime = 2;
    step();

    EXPECT_TRUE(d.ApplyDamage(100));
    step();
    // Unlike an animal, the player keeps the component enabled after death, so once is what tells
    // that the death has run.
    EXPECT_TRUE(d.enabled());
    EXPECT_FALSE(d.once);
    GameObject* copy = Find("DeadPlayer");
    ASSERT_NE(copy, nullptr);
    // Posed like the player, child by child, and the effects travel with it.
    EXPECT_NEAR(glm::length(copy->transform().position() - Vec3(3, 0, 4)), 0, 1e-4f);
    EXPECT_NEAR(math::Angle(copy->transform().rotation(), player.transform().rotation()), 0, 0.01f);
    const Transform* copiedSpine = copy->transform().find("Spine");
    ASSERT_NE(copiedSpine, nullptr);
    EXPECT_NEAR(glm::length(copiedSpine->position() - spine.transform().position()), 0, 1e-4f);
    EXPECT_NE(copy->transform().find("FX"), nullptr);
    // The effects object was moved and not duplicated, so the player no longer has it.
    EXPECT_EQ(player.transform().find("FX"), nullptr);

    // Further bites still land on the dead player, but no second body appears.
    EXPECT_TRUE(d.ApplyDamage(10));
    EXPECT_EQ(d.hp, -10);
    step(5);
    int bodies = 0;
    // Counts by name over the scene because Find returns a single match and would miss a second
    // body.
    for (const GameObject* o : detail::allSceneObjects(false))
        bodies += o->name() == "DeadPlayer";
    EXPECT_EQ(bodies, 1);
    Ref<GameObject> body(copy);
    // With the five steps above this makes 2.1 s, more than the 2 s lifetime. The corpse goes, the
    // player object stays.
    step(100);
    EXPECT_FALSE(body);
    EXPECT_NE(Find("Player"), nullptr);
}

TEST_F(CreatureDamage, ShotPartOfTheDeadBodyIsPushed) {
    GameObject& deadTemplate = CreateTemplate("DeadPlayer");
    GameObject& arm = CreateObject("Arm", &deadTemplate.transform());
    arm.addComponent<SphereCollider>();
    Rigidbody& rb = arm.addComponent<Rigidbody>();
    // Without gravity the hit is the only thing meant to set the arm in motion.
    rb.useGravity = false;
    GameObject& player = CreateObject("Player");
    GameObject& livingArm = CreateObject("Arm", &player.transform());
    DamageManager& d = player.addComponent<DamageManager>();
    d.IsPlayer = true;
    d.deadbody = {&deadTemplate};
    // The hit is recorded on the living arm, which has no rigidbody. The death has to find the
    // part of the same name in the copy and push that one. The fields are set by hand because the
    // short ApplyDamage carries no hit details.
    d.hitobject = &livingArm;
    d.hitvelocity = {0, 0, 6};
    step();
    d.ApplyDamage(200);
    step(2);
    const Transform* copiedArm = Find("DeadPlayer")->transform().find("Arm");
    ASSERT_NE(copiedArm, nullptr);
    EXPECT_NEAR(copiedArm->gameObject().getComponent<Rigidbody>()->velocity().z, 6.0f, 0.1f);
}

class BulletDamage : public HuntingFixture {
protected:
    // Sends a full bullet hit to the animal's health, with its zone object as the part struck. The
    // defaults are suffix 0 and distance 100, for tests that care about the damage only.
    bool hitWith(Animal& a, int damage, int suffix = 0, float distance = 100) {
        return a.health->ApplyDamage(damage, Vec3(0, 0, 5), Ref<GameObject>(a.body->gameObject()),
                                     distance, suffix);
    }
};

TEST_F(BulletDamage, RescueAndDeadAnimalsIgnoreBullets) {
    Animal a = animal("Gazelle", 100);
    a.root->addComponent<HitListener>();
    a.health->Rescue = true;
    // A rescued animal is skipped before anything happens: hp stays at 100 and no "OnHit" is sent,
    // although 500 would kill it five times over.
    EXPECT_FALSE(hitWith(a, 500));
    EXPECT_EQ(a.health->hp, 100);
    EXPECT_EQ(a.root->getComponent<HitListener>()->hits, 0);
    // Creature damage still reaches a rescued animal, and kills it.
    EXPECT_TRUE(a.health->ApplyDamage(100));
    EXPECT_EQ(a.health->hp, 0);
    a.health->Rescue = false;
    // The target is dead, so the call answers true but records nothing: suffix 1 and distance 999
    // must not replace the stored zeros.
    EXPECT_TRUE(hitWith(a, 10, 1, 999));
    EXPECT_EQ(a.health->hp, 0);
    EXPECT_EQ(a.health->deadsuffix, 0);
    EXPECT_FLOAT_EQ(a.health->distancedamage, 0.0f);
}

TEST_F(BulletDamage, ZonelessFormKeepsThePreviousSuffix) {
    Animal a = animal("Gazelle", 100);
    hitWith(a, 10, 4, 30);
    // This form has no suffix argument, so the 4 from the first hit remains, while the distance
    // goes from 30 to 70 and the empty handle replaces the struck part.
    EXPECT_FALSE(a.health->ApplyDamage(10, Vec3(1, 0, 0), Ref<GameObject>(), 70.0f));
    EXPECT_EQ(a.health->deadsuffix, 4);
    EXPECT_FLOAT_EQ(a.health->distancedamage, 70.0f);
    EXPECT_EQ(a.health->hp, 80);
    EXPECT_FALSE(a.health->hitobject);
}

TEST_F(BulletDamage, OneHitPointLeftDiesInTheFrameOfTheHit) {
    LevelTargetManager& m = mission();
    ScoreManager& score = CreateObject("Score").addComponent<ScoreManager>();
    Animal a = animal("Gazelle", 100, {4, 0, 9});
    // The death removes the brain at the end of its frame: watch it through a handle.
    Ref<AnimalAIScript> brain(a.ai);
    step();
    EXPECT_FALSE(hitWith(a, 99, 0, 250));
    // The call reported no kill, but 1 hit point is enough for the next frame to run the death,
    // with score and mission count included.
    EXPECT_EQ(a.health->hp, 1);
    step();
    EXPECT_FALSE(a.health->enabled());
    EXPECT_TRUE(a.root->getComponent<Animator>()->getTrigger("Dead"));
    EXPECT_EQ(score.Score, 260);
    EXPECT_EQ(score.hitType, "Body shot");
    EXPECT_EQ(m.Gazelle_Killed, 1);
    EXPECT_EQ(m.TotalTarget_Kills, 1);
    EXPECT_FALSE(brain);
    EXPECT_NEAR(glm::length(m.KilledAnimalPosition - Vec3(4, 0, 9)), 0, 1e-4f);
}

TEST_F(BulletDamage, TwoBulletsInOneFrameRunOneDeath) {
    LevelTargetManager& m = mission();
    ScoreManager& score = CreateObject("Score").addComponent<ScoreManager>();
    SaveStore::WriteInt("Cash", 0);
    Animal a = animal("Gazelle", 100);
    step();
    EXPECT_FALSE(hitWith(a, 60, 1, 250));
    // The second bullet still counts as a hit because the death has not run yet: 40 - 60 = -20.
    EXPECT_TRUE(hitWith(a, 60, 1, 250));
    EXPECT_EQ(a.health->hp, -20);
    // Ten frames rather than one, so that a repeated reward or count in a later frame would be
    // caught.
    step(10);
    // The same 260 that a single kill at distance 250 earns, so the second bullet adds nothing to
    // score or cash.
    EXPECT_EQ(score.Score, 260);
    EXPECT_EQ(SaveStore::ReadInt("Cash"), 260);
    EXPECT_EQ(m.Gazelle_Killed, 1);
    EXPECT_EQ(m.TotalTarget_Kills, 1);
}

TEST_F(BulletDamage, CreatureKillIsCountedButNotScored) {
    LevelTargetManager& m = mission();
    ScoreManager& score = CreateObject("Score").addComponent<ScoreManager>();
    SaveStore::WriteInt("Cash", 1000);
    Animal a = animal("Tiger", 100);
    step();
    // A bullet first, then the bite that takes the last hit points.
    EXPECT_FALSE(hitWith(a, 30, 1, 400));
    // 30 + 70 uses up the 100 points. The last blow decides: as a creature dealt it, score and
    // cash stay unchanged despite the earlier bullet, while both mission counters go up.
    EXPECT_TRUE(a.health->ApplyDamage(70));
    step();
    EXPECT_EQ(score.Score, 0);
    EXPECT_EQ(SaveStore::ReadInt("Cash"), 1000);
    EXPECT_EQ(m.Tiger_Killed, 1);
    EXPECT_EQ(m.TotalTarget_Kills, 1);
}

TEST_F(BulletDamage, SpeciesNamesAreMatchedExactly) {
    LevelTargetManager& m = mission();
    struct Case {
        const char* name;
        const int* counter;
    };
    // The names are keys and have to match letter by letter, even where the counter is called
    // something else: "Dromader" raises Camel_Killed, and "TyannosaurusRex" is matched in just
    // this spelling.
    const Case cases[] = {
        {"Buffalo", &m.Buffalo_Killed},
        {"Cheetah", &m.cheetah_Killed},
        {"Dromader", &m.Camel_Killed},
        {"Gazelle", &m.Gazelle_Killed},
        {"Giraffe", &m.Giraffe_Killed},
        {"Hyena", &m.Hyena_Killed},
        {"Tiger", &m.Tiger_Killed},
        {"Gorilla", &m.Gorilla_Killed},
        {"Velociraptor", &m.Velociraptor_Killed},
        {"Triceratops", &m.Triceratops_Killed},
        {"TyannosaurusRex", &m.TyannosaurusRex_Killed},
        {"Velociraptor_SV", &m.Velociraptor_SV_Killed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animal a = animal(c.name, 100);
        step();
        hitWith(a, 100);
        step();
        EXPECT_EQ(*c.counter, 1);
    }
    // Twelve species with one kill each. Counters are not reset between the rounds, so a name that
    // raised the total twice would show here.
    EXPECT_EQ(m.TotalTarget_Kills, 12);
    // Each of these differs from a key in case or spelling, or is empty. The animals still die,
    // but the total has to stay at 12.
    for (const char* other : {"gazelle", "Camel", "Tyrannosaurus", ""}) {
        Animal a = animal(other, 100);
        step();
        hitWith(a, 100);
        step();
    }
    EXPECT_EQ(m.TotalTarget_Kills, 12);
}

TEST_F(BulletDamage, DeathRemovesAiAgentAndZonesAndPrunesTheList) {
    mission();
    Animal a = animal("Gazelle", 100);
    a.root->addComponent<NavMeshAgent>();
    a.body->HasAction = true;
    // One listed animal that is already gone, and this one.
    GameObject& gone = CreateObject("Gone");
    AnimalAIScript& goneAi = gone.addComponent<AnimalAIScript>();
    goneAi.setEnabled(false);
    LevelTargetManager::All_instaitedAnimal->push_back(Ref<AnimalAIScript>(goneAi));
    LevelTargetManager::All_instaitedAnimal->push_back(Ref<AnimalAIScript>(a.ai));
    Destroy(gone);
    // The frame lets Destroy take effect, so the list's first entry refers to a destroyed object
    // before the death runs.
    step();
    a.body->HasAction = true;
    // The death destroys the zone, after which the plain pointer in a must not be used; the handle
    // can still be asked.
    Ref<Hit_Body> zone(a.body);
    hitWith(a, 100);
    step();
    // The zone is gone with its HasAction, so no bullet-time shot starts on the corpse.
    EXPECT_FALSE(zone);
    // Two entries went in and one is left after the death frame.
    EXPECT_EQ(LevelTargetManager::All_instaitedAnimal->size(), 1u);
    step();
    EXPECT_EQ(a.root->getComponent<AnimalAIScript>(), nullptr);
    EXPECT_EQ(a.root->getComponent<NavMeshAgent>(), nullptr);
    EXPECT_EQ(a.root->getComponentInChildren<Hit_Body>(true), nullptr);
    // A later bullet passes into the plain body: nothing receives it.
    Ref<GameObject> body(a.root);
    step(240);  // 4.8 s after the death frame
    EXPECT_TRUE(body);
    // Counted from the death frame this reaches 5.12 s, beyond the 5 s for which a body stays.
    step(15);
    EXPECT_FALSE(body);
}

class PlayerDeath : public HuntingFixture {
protected:
    // Plain pointers into the scene. They own nothing and hold only as long as the test leaves the
    // objects alive.
    struct Rig {
        MasterController* controller;
        DamageManager* health;
        HealthBarManager* bar;
        GameObject* gunView;
        GameObject* deathCamera;
    };
    // Turns the controller's Player into a complete victim with gun view, health, health bar and
    // death camera. The death camera starts inactive, so finding it active later proves the
    // switch. The closing step gives the new components a frame before damage arrives.
    Rig rig() {
        MasterController& c = controller();
        GameObject& player = *c.Player;
        GameObject& gunView = CreateObject("GunView", &player.transform());
        FirstPersonBody& body = player.addComponent<FirstPersonBody>();
        body.gunViewObject = &gunView;
        DamageManager& d = player.addComponent<DamageManager>();
        d.IsPlayer = true;
        HealthBarManager& bar = player.addComponent<HealthBarManager>();
        GameObject& camera = CreateObject("DeathCamera");
        camera.setActive(false);
        bar.Vmcamera = &camera;
        step();
        return {&c, &d, &bar, &gunView, &camera};
    }
};

TEST_F(PlayerDeath, WastedPanelAtOnceFailedPanelFourSecondsLater) {
    Rig r = rig();
    GameObject& wasted = *r.controller->wasted_Panel;
    GameObject& failed = *r.controller->LevelFailed_Panel;
    EXPECT_TRUE(r.health->ApplyDamage(100));
    step();
    EXPECT_TRUE(wasted.activeSelf());
    EXPECT_FALSE(failed.activeSelf());
    EXPECT_TRUE(r.controller->PlayerIsDead);
    EXPECT_FALSE(r.gunView->activeSelf());
    EXPECT_TRUE(r.deathCamera->activeSelf());
    // The dead hunter loses its tag, so a search by the former tag no longer finds it.
    EXPECT_EQ(r.controller->Player->tag(), "Untagged");
    step(198);  // 3.96 s after the death frame
    EXPECT_FALSE(failed.activeSelf());
    step(4);  // 4.04 s
    EXPECT_TRUE(failed.activeSelf());
    EXPECT_TRUE(r.health->enabled());
}

TEST_F(PlayerDeath, BloodFlashesOnBitesEvenAfterDeathButBulletsAreIgnored) {
    Rig r = rig();
    GameObject& blood = *r.controller->DamagePanel;
    r.health->ApplyDamage(40);
    EXPECT_TRUE(blood.activeSelf());
    step(110);  // the overlay hides 2 s later
    EXPECT_FALSE(blood.activeSelf());
    // Brings hp to exactly 0. The bite after it lands on a dead player, and still lowers hp and
    // shows the overlay.
    r.health->ApplyDamage(60);
    step(110);
    EXPECT_FALSE(blood.activeSelf());
    EXPECT_TRUE(r.health->ApplyDamage(10));
    EXPECT_TRUE(blood.activeSelf());
    EXPECT_EQ(r.health->hp, -10);
    step(110);
    // A bullet on the dead player answers true as well, but hp stays at -10 and the overlay stays
    // hidden.
    EXPECT_TRUE(r.health->ApplyDamage(10, Vec3(0), Ref<GameObject>(), 10.0f, 1));
    EXPECT_EQ(r.health->hp, -10);
    EXPECT_FALSE(blood.activeSelf());
}

TEST_F(PlayerDeath, WithoutControllerNothingBreaks) {
    GameObject& player = CreateObject("Player");
    DamageManager& d = player.addComponent<DamageManager>();
    d.IsPlayer = true;
    step();
    d.ApplyDamage(200);
    // Five seconds cover the 4 s wait for the failed panel too, so a delayed step that needs the
    // controller would also show up in the log.
    step(250);
    EXPECT_FALSE(d.once);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(PlayerDeath, BulletTimeCameraLooksAtTheShotPartOfTheBody) {
    Rig r = rig();
    BulletTimeCamera& action = CreateObject("BulletTime").addComponent<BulletTimeCamera>();
    GameObject& deadTemplate = CreateTemplate("DeadHunter");
    CreateObject("Arm", &deadTemplate.transform());
    // The living arm shares its name with the template's child, and that name is the link between
    // the part that was shot and its counterpart in the corpse.
    GameObject& arm = CreateObject("Arm", &r.controller->Player->transform());
    r.health->deadbody = {&deadTemplate};
    step();
    r.health->ApplyDamage(150, Vec3(0, 0, 3), Ref<GameObject>(arm), 30.0f, 0);
    step();
    GameObject* copy = Find("DeadHunter");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(action.lookTarget());
    // The target has to be the arm of the copy, not the living arm that was passed in with the
    // bullet.
    EXPECT_EQ(action.lookTarget().get(), &copy->transform().find("Arm")->gameObject());
}

}  // namespace
// Either flag is enough to shield the player: the bite of 40 leaves 60 in a running level, but 100
// once LastAnimalKilled or LevelFailedCondition is set.
TEST_F(PlayerDeath, NoBitesCountOnceTheLevelIsWonOrLost) {
    struct Case {
        const char* name;
        bool won;
        bool lost;
        int hpAfterBite;
    };
    const Case cases[] = {
        {"running", false, false, 60},
        {"kill-cam", true, false, 100},
        {"failed", false, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r = rig();
        LevelTargetManager& m = mission();
        step();
        m.LastAnimalKilled = c.won;
        m.LevelFailedCondition = c.lost;
        // False in all three cases, for two reasons: in the running level 60 points remain, and in
        // the others the bite is refused.
        EXPECT_FALSE(r.health->ApplyDamage(40));
        EXPECT_EQ(r.health->hp, c.hpAfterBite);
        // A killing bite behind a result panel leaves the hunter standing.
        r.health->ApplyDamage(1000);
        step(2);
        EXPECT_EQ(r.controller->wasted_Panel->activeSelf(), !c.won && !c.lost);
        GameObject& player = *r.controller->Player;
        // Removed at once and not at the end of a frame, because the next round builds a new rig
        // and mission and must not meet the old ones.
        DestroyImmediate(player);
        DestroyImmediate(m.gameObject());
        DestroyImmediate(r.controller->gameObject());
    }
}

}  // namespace wh::test
