/*
 * Checks a camera that keeps a fixed world-space offset from the player. The offset is camera
 * minus player on the first frame, here (2, 1, -2) - (2, 0, 3) = (0, 1, -5), and later frames
 * place the camera at the player's position plus that offset.
 */
#include "game/transport/CameraMovement.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class CameraFollow : public TestWorld {
protected:
    void SetUp() override {
        boot();
        player = &CreateObject("Player");
        player->transform().setPosition({2, 0, 3});
        cam = &CreateObject("Camera");
        // Tilted, so a camera reset to no rotation would be noticed.
        cam->transform().setPositionAndRotation({2, 1, -2}, math::AngleAxis(10, kRight));
        follow = &cam->addComponent<CameraMovement>();
        follow->player = Ref<GameObject>(*player);
    }
    GameObject* player = nullptr;
    GameObject* cam = nullptr;
    CameraMovement* follow = nullptr;
};

TEST_F(CameraFollow, StaysFiveMetresBehindWhateverThePlayerDoes) {
    frames(1);
    EXPECT_EQ(follow->offset, Vec3(0, 1, -5));
    Quat rotation = cam->transform().rotation();
    // The player's turning would swing the camera round if the offset were taken in the player's
    // own axes.
    for (int i = 0; i < 120; ++i) {
        // Runs, turns and hops.
        player->transform().setPositionAndRotation(
            {2 + float(i) * 0.3f, std::abs(std::sin(float(i) * 0.2f)), 3 + float(i % 7)},
            math::AngleAxis(float(i) * 7, kUp));
        frames(1);
        Vec3 d = cam->transform().position() - player->transform().position();
        ASSERT_NEAR(d.x, 0, 1e-4f) << i;
        ASSERT_NEAR(d.y, 1, 1e-4f) << i;
        ASSERT_NEAR(d.z, -5, 1e-4f) << i;
    }
    EXPECT_EQ(cam->transform().rotation(), rotation) << "rotation is never changed";
}

TEST_F(CameraFollow, OffsetIsTakenOnTheFirstFrameNotWhenCreated) {
    // Moved after the component was added: an offset taken at creation would be (0, 1, -5).
    player->transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(follow->offset, Vec3(2, 1, -2));
}

TEST_F(CameraFollow, MissingPlayerIsLoggedAndTheCameraStays) {
    follow->player = Ref<GameObject>();
    // Two frames cover both the first one, which would take the offset, and a following one.
    frames(2);
    EXPECT_TRUE(log.contains("missing reference to GameObject"));
    EXPECT_EQ(cam->transform().position(), Vec3(2, 1, -2));
}

}  // namespace
}  // namespace wh::test
