#include "game/hunting/DamageManager.h"

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/visual_extras.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Counts the "OnHit" messages its object receives.
class HitListener : public Component {
    WH_COMPONENT(HitListener)
public:
    HitListener() { onMessage<&HitListener::OnHit>("OnHit"); }
    void OnHit() { ++hits; }
    int hits = 0;
};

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
    const Case cases[] = {
        {100, 40, false, 60, false}, {100, 99, false, 1, false},  {100, 100, false, 0, true},
        {40, 60, false, -20, true},  {-20, 10, false, -30, true},  // no "already dead" test
        {100, 100, true, 0, true},                                 // rescue stops bullets only
    };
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
    EXPECT_FALSE(d.ApplyDamage(98));
    step(3);
    EXPECT_TRUE(d.enabled());
    EXPECT_FALSE(animator.getTrigger("Dead"));

    EXPECT_FALSE(d.ApplyDamage(1));
    step();
    EXPECT_FALSE(d.enabled());
    EXPECT_FALSE(d.once);
    EXPECT_TRUE(animator.getTrigger("Dead"));
    EXPECT_TRUE(body.getComponent<MinimapIcon>()->removed());
    // Nothing runs again: the trigger stays clear once consumed.
    animator.resetTrigger("Dead");
    d.ApplyDamage(50);
    step(5);
    EXPECT_FALSE(animator.getTrigger("Dead"));

    // The body stays 5 s for its death animation.
    Ref<GameObject> alive(body);
    step(240);  // 4.9 s since the death frame
    EXPECT_TRUE(alive);
    step(10);
    EXPECT_FALSE(alive);
}

TEST_F(CreatureDamage, TwoBitesInOneFrameRunOneDeath) {
    DamageManager& d = animal();
    Animator& animator = *d.getComponent<Animator>();
    step();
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
    spine.transform().setLocalPosition({0, 1.5f, 0});
    CreateObject("FX", &player.transform());
    DamageManager& d = player.addComponent<DamageManager>();
    d.IsPlayer = true;
    d.deadbody = {&deadTemplate};
    d.DeadBodyLifeTime = 2;
    step();

    EXPECT_TRUE(d.ApplyDamage(100));
    step();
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
    EXPECT_EQ(player.transform().find("FX"), nullptr);

    // Further bites still land on the dead player, but no second body appears.
    EXPECT_TRUE(d.ApplyDamage(10));
    EXPECT_EQ(d.hp, -10);
    step(5);
    int bodies = 0;
    for (const GameObject* o : detail::allSceneObjects(false))
        bodies += o->name() == "DeadPlayer";
    EXPECT_EQ(bodies, 1);
    Ref<GameObject> body(copy);
    step(100);
    EXPECT_FALSE(body);
    EXPECT_NE(Find("Player"), nullptr);
}

TEST_F(CreatureDamage, ShotPartOfTheDeadBodyIsPushed) {
    GameObject& deadTemplate = CreateTemplate("DeadPlayer");
    GameObject& arm = CreateObject("Arm", &deadTemplate.transform());
    arm.addComponent<SphereCollider>();
    Rigidbody& rb = arm.addComponent<Rigidbody>();
    rb.useGravity = false;
    GameObject& player = CreateObject("Player");
    GameObject& livingArm = CreateObject("Arm", &player.transform());
    DamageManager& d = player.addComponent<DamageManager>();
    d.IsPlayer = true;
    d.deadbody = {&deadTemplate};
    d.hitobject = &livingArm;
    d.hitvelocity = {0, 0, 6};
    step();
    d.ApplyDamage(200);
    step(2);
    const Transform* copiedArm = Find("DeadPlayer")->transform().find("Arm");
    ASSERT_NE(copiedArm, nullptr);
    EXPECT_NEAR(copiedArm->gameObject().getComponent<Rigidbody>()->velocity().z, 6.0f, 0.1f);
}

}  // namespace
}  // namespace wh::test
