/*
 * Checks that the foot dust manager swaps its assigned particle template for a copy of its own
 * when it starts, then moves that one copy to whichever foot steps and plays it there.
 */
#include "game/hunting/ParicleManager.h"

#include "game/hunting/HuntingFixture.h"
#include "platform/render.h"

namespace wh::test {
namespace {

class FootDust : public HuntingFixture {};

TEST_F(FootDust, OneCopyFollowsTheSteppingFoot) {
    GameObject& dustTemplate = CreateTemplate("Dust");
    ParticleSystem& templateSystem = dustTemplate.addComponent<ParticleSystem>();
    // With this off, the copy is silent after the start, so playing later can only come from the
    // foot call.
    templateSystem.playOnAwake = false;
    GameObject& body = CreateObject("Body");
    GameObject& left = CreateObject("Left");
    left.transform().setPosition({-1, 0, 0});
    GameObject& right = CreateObject("Right");
    right.transform().setPosition({1, 0, 2});
    ParicleManager& m = body.addComponent<ParicleManager>();
    m.footGroundTouch = &templateSystem;
    m.LeftFoot = &left;
    m.RightFoot = &right;
    // The swap happens during this step, so footGroundTouch names the copy only afterwards. The
    // reference taken below is used for both feet, which shows that no second copy is made.
    step();
    ASSERT_TRUE(m.footGroundTouch);
    ParticleSystem& copy = *m.footGroundTouch;
    EXPECT_NE(&copy, &templateSystem);
    EXPECT_FALSE(copy.isPlaying());
    m.RightFootParticle();
    EXPECT_TRUE(copy.isPlaying());
    EXPECT_NEAR(glm::length(copy.transform().position() - Vec3(1, 0, 2)), 0, 1e-4f);
    m.LeftFootParticle();
    EXPECT_NEAR(glm::length(copy.transform().position() - Vec3(-1, 0, 0)), 0, 1e-4f);
}

}  // namespace
}  // namespace wh::test
