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

}  // namespace
}  // namespace wh::test
