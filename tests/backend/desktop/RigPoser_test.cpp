#include "runtime/backend/desktop/RigPoser.h"

#include "platform/animation.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A creature of primitives: two legs, a body and a door under one Animator.
class RigPose : public TestWorld {
protected:
    void SetUp() override {
        boot();
        AnimatorController c;
        c.addFloat("MoveSpeed").addBool("OpenDoor").addTrigger("Dead");
        c.addState("Idle").addState("Die", 1, false);
        GameObject& root = CreateObject("Animal");
        root.transform().setPosition({3, 1, 2});
        animator = &root.addComponent<Animator>(c);
        for (const char* name : {"LegFront", "LegBack", "Body", "Door"}) {
            GameObject& part = CreateObject(name, &root.transform());
            part.transform().setLocalPosition({0, 0.5f, 0});
            parts.push_back(&part.addComponent<MeshRenderer>(PrimitiveShape::Box));
        }
        frames(1);
    }
    // Where a local point of part shows once posed, at t seconds of game time.
    Vec3 shown(int part, Vec3 local, double t = 0.2) const {
        Mat4 model = parts[std::size_t(part)]->transform().localToWorld();
        return Vec3(RigPoser::posed(*parts[std::size_t(part)], model, t) * Vec4(local, 1));
    }
    Vec3 unposed(int part, Vec3 local) const {
        return Vec3(parts[std::size_t(part)]->transform().localToWorld() * Vec4(local, 1));
    }
    Animator* animator = nullptr;
    std::vector<MeshRenderer*> parts;
};

enum Part { Front, Back, Body, Door };

TEST_F(RigPose, PartsMoveOnlyWithTheirParameter) {
    struct Case {
        float speed;
        bool open;
        Part part;
        bool moves;
    };
    const Case cases[] = {
        {0, false, Front, false}, {2, false, Front, true}, {2, false, Back, true},
        {2, false, Body, false},  {0, true, Door, true},   {0, false, Door, false},
        {2, true, Body, false},
    };
    EXPECT_TRUE(RigPoser::active());
    for (const Case& c : cases) {
        animator->setFloat("MoveSpeed", c.speed);
        animator->setBool("OpenDoor", c.open);
        // Off every turning axis, so any turn moves it.
        Vec3 corner{0.5f, -0.5f, 0.5f};
        float moved = glm::length(shown(c.part, corner) - unposed(c.part, corner));
        EXPECT_EQ(moved > 0.05f, c.moves)
            << "speed " << c.speed << " open " << c.open << " part " << int(c.part);
    }
}

// Neighbouring legs swing opposite ways, about their own hip.
TEST_F(RigPose, LegsSwingInOppositePhase) {
    animator->setFloat("MoveSpeed", 2);
    Vec3 hip{0, 0, 0}, foot{0, -0.5f, 0};
    EXPECT_LT(glm::length(shown(Front, hip) - unposed(Front, hip)), 1e-4f);
    float front = shown(Front, foot).z - unposed(Front, foot).z;
    float back = shown(Back, foot).z - unposed(Back, foot).z;
    EXPECT_GT(std::abs(front), 0.05f);
    EXPECT_LT(front * back, 0.0f);
}

// A dying animal tips over onto its side about its own origin.
TEST_F(RigPose, DeadBodyLiesOnItsSide) {
    Vec3 top{0, 0.5f, 0};
    EXPECT_LT(glm::length(shown(Body, top) - unposed(Body, top)), 1e-4f);
    animator->play("Die");
    Vec3 origin = animator->transform().position();
    Vec3 lying = shown(Body, top) - origin;
    EXPECT_NEAR(lying.y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(lying), 1.0f, 1e-4f);
}

// A hunted animal's rig: a leg, a body, and a head on a neck joint, driven by the
// parameters the animal AI writes.
class AnimalPose : public TestWorld {
protected:
    void SetUp() override {
        boot();
        AnimatorController c;
        c.addFloat("MoveVelocity").addInt("State").addBool("EatFood").addTrigger("Dead");
        c.addState("Idle").addState("Attack", 0.5f, false).addState("Hit", 0.4f, false);
        c.addState("Dead", 2.0f, false)
            .addAnyStateTransition("Dead", {AnimatorCondition::trigger("Dead")}, 0.5f);
        GameObject& root = CreateObject("Animal");
        root.transform().setPosition({-2, 0, 4});
        animator = &root.addComponent<Animator>(c);
        GameObject& leg = CreateObject("LegFront", &root.transform());
        leg.transform().setLocalPosition({0, 1, 0.5f});
        GameObject& limb = CreateObject("Limb", &leg.transform());
        limb.transform().setLocalPosition({0, -0.5f, 0});
        renderers.push_back(&limb.addComponent<MeshRenderer>(PrimitiveShape::Cylinder));
        // The lower leg hangs from a knee half a metre below the hip.
        GameObject& knee = CreateObject("KneeFront", &leg.transform());
        knee.transform().setLocalPosition({0, -0.5f, 0});
        GameObject& shin = CreateObject("Shin", &knee.transform());
        shin.transform().setLocalPosition({0, -0.25f, 0});
        GameObject& body = CreateObject("Body", &root.transform());
        body.transform().setLocalPosition({0, 1.2f, 0});
        renderers.push_back(&body.addComponent<MeshRenderer>(PrimitiveShape::Box));
        GameObject& neck = CreateObject("Neck", &root.transform());
        neck.transform().setLocalPosition({0, 1.5f, 0.6f});
        GameObject& head = CreateObject("Head", &neck.transform());
        head.transform().setLocalPosition({0, 0.5f, 0.3f});
        renderers.push_back(&head.addComponent<MeshRenderer>(PrimitiveShape::Box));
        renderers.push_back(&shin.addComponent<MeshRenderer>(PrimitiveShape::Cylinder));
        frames(1);
    }
    // How far a local point of a renderer moves once posed, at t seconds of game time.
    Vec3 shift(int index, Vec3 local, double t = 0.2) const {
        const MeshRenderer& r = *renderers[std::size_t(index)];
        Mat4 model = r.transform().localToWorld();
        return Vec3(RigPoser::posed(r, model, t) * Vec4(local, 1)) - Vec3(model * Vec4(local, 1));
    }
    Animator* animator = nullptr;
    std::vector<MeshRenderer*> renderers;
};

enum AnimalPart { Limb, Trunk, Head, Shin };

// At speed 2 a walking leg is back at rest half a stride-time in (phase 180 degrees),
// while a running one (1.5 times the rate) is at its furthest swing of 40 degrees.
TEST_F(AnimalPose, RunningLegsStrideQuickerAndWider) {
    animator->setFloat("MoveVelocity", 2);
    const double t = 0.5 / 1.4;
    Vec3 foot{0, -0.5f, 0};  // 0.5 m below the mesh centre: 1 m below the hip
    animator->setInteger("State", 0);
    EXPECT_LT(glm::length(shift(Limb, foot, t)), 1e-3f);
    animator->setInteger("State", 1);
    // The foot 1 m below the hip, turned 40 degrees: sin 40 = 0.643 along z.
    EXPECT_NEAR(std::abs(shift(Limb, foot, t).z), 0.643f, 0.01f);
}

TEST_F(AnimalPose, HeadDipsOnlyWhileGrazingStill) {
    struct Case {
        bool eat;
        float speed;
        bool dips;
    };
    const Case cases[] = {{true, 0, true}, {true, 3, false}, {false, 0, false}};
    for (const Case& c : cases) {
        animator->setBool("EatFood", c.eat);
        animator->setFloat("MoveVelocity", c.speed);
        Vec3 moved = shift(Head, {0, 0, 0});
        EXPECT_EQ(moved.y < -0.2f, c.dips) << "eat " << c.eat << " speed " << c.speed;
        // The body never moves with the head.
        EXPECT_LT(glm::length(shift(Trunk, {0, 0, 0})), 1e-4f);
    }
}

// A bite lunges forward and a hit flinches back, most at half-way, not at all at the
// start of the state.
TEST_F(AnimalPose, AttackLungesAndHitFlinches) {
    struct Case {
        const char* state;
        float at;
        float minZ, maxZ;
    };
    const Case cases[] = {
        {"Attack", 0.0f, -1e-4f, 1e-4f},
        {"Attack", 0.5f, 0.3f, 1.0f},
        {"Hit", 0.0f, -1e-4f, 1e-4f},
        {"Hit", 0.5f, -1.0f, -0.1f},
    };
    for (const Case& c : cases) {
        animator->play(c.state, c.at);
        float z = shift(Trunk, {0, 0, 0}).z;
        EXPECT_GE(z, c.minZ) << c.state << " at " << c.at;
        EXPECT_LE(z, c.maxZ) << c.state << " at " << c.at;
    }
}

// The trigger is consumed as the blend into the dying state begins: the body is down
// from that frame on, not only once the blend ends.
TEST_F(AnimalPose, FallsAsTheBlendIntoDeathBegins) {
    animator->setTrigger("Dead");
    frames(1);
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_FALSE(animator->getTrigger("Dead"));
    // The body's centre 1.2 m up ends 1.2 m to the side, at the height of the feet.
    Vec3 moved = shift(Trunk, {0, 0, 0});
    EXPECT_NEAR(moved.y, -1.2f, 1e-3f);
    EXPECT_NEAR(std::abs(moved.x), 1.2f, 1e-3f);
}

// The knee bends only while its leg swings forward (lifting the foot), by up to 1.4
// times the swing's reach. At speed 2, walking, the reach is 30 degrees and the rate
// 1.4 strides a second; at phase 180 degrees the leg itself is at rest, swinging
// forward fastest, so only the knee turns.
TEST_F(AnimalPose, KneeBendsOnlyWhileItsLegSwingsForward) {
    animator->setFloat("MoveVelocity", 2);
    animator->setInteger("State", 0);
    // Half a metre below the knee.
    const Vec3 foot{0, -0.25f, 0};
    // Phase 180: bent 42 degrees, the foot swung back and up: 0.5 sin 42 = 0.335 back,
    // 0.5 (1 - cos 42) = 0.128 up.
    const Vec3 bent = shift(Shin, foot, 0.5 / 1.4);
    EXPECT_NEAR(bent.z, -0.335f, 0.01f);
    EXPECT_NEAR(bent.y, 0.128f, 0.01f);
    // Phase 0: the leg is at rest moving back, and the knee is straight.
    EXPECT_LT(glm::length(shift(Shin, foot, 0.0)), 1e-3f);
    // Standing still, nothing bends.
    animator->setFloat("MoveVelocity", 0);
    EXPECT_LT(glm::length(shift(Shin, foot, 0.5 / 1.4)), 1e-3f);
}

}  // namespace
}  // namespace wh::test
