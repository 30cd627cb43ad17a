#include "platform/rifle_kit.h"

#include "tests/runtime/rifle_kit/RifleRig.h"

namespace wh::test {
namespace {

// A zone 80 m ahead asking for the slowed shot, and the bullet-time camera with a
// 1 s flight and a 0.5 s linger at a time scale of 0.25.
class BulletTime : public RifleRig {
protected:
    void SetUp() override {
        RifleRig::SetUp();
        buildHunter();
        GameObject& animal = target("Animal", 80, kSightTargetLayer);
        zone = &animal.addComponent<RecordingReceiver>();
        zone->HasAction = true;
        GameObject& rig = CreateObject("ActionRig");
        camObject = &CreateObject("ActionCam", &rig.transform());
        camObject->setActive(false);
        action = &rig.addComponent<BulletTimeCamera>();
        action->cameraObject = Ref<GameObject>(*camObject);
        action->slowTimeScale = 0.25f;
        action->shotSeconds = 1.0f;
        action->lingerSeconds = 0.5f;
        frames(1);
    }
    RecordingReceiver* zone = nullptr;
    GameObject* camObject = nullptr;
    BulletTimeCamera* action = nullptr;
};

TEST_F(BulletTime, SlowsTheShotDeliversOnArrivalThenRestores) {
    EXPECT_EQ(BulletTimeCamera::find(), action);
    ASSERT_TRUE(handler->Shoot());
    EXPECT_TRUE(action->isPlayingShot());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    EXPECT_TRUE(camObject->activeSelf());
    EXPECT_TRUE(zone->got.empty());
    advance(0.9);
    EXPECT_TRUE(zone->got.empty());
    EXPECT_GT(action->bulletPosition().z, 60.0f);
    advance(0.2);  // 1.1 s: the bullet has arrived
    ASSERT_EQ(zone->got.size(), 1u);
    EXPECT_TRUE(action->inAction());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    advance(0.3);  // 1.4 s: still lingering
    EXPECT_TRUE(action->isPlayingShot());
    advance(0.2);  // 1.6 s
    EXPECT_FALSE(action->isPlayingShot());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(camObject->activeSelf());
    advance(2);
    EXPECT_EQ(zone->got.size(), 1u);
    EXPECT_EQ(zone->got[0].bullet.Damage, 40);
}

TEST_F(BulletTime, DisabledMidShotDeliversAtOnceAndOnlyOnce) {
    ASSERT_TRUE(handler->Shoot());
    advance(0.3);
    action->setEnabled(false);
    EXPECT_EQ(zone->got.size(), 1u);
    EXPECT_FALSE(action->isPlayingShot());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(camObject->activeSelf());
    action->setEnabled(true);
    advance(2);
    EXPECT_EQ(zone->got.size(), 1u);
}

TEST_F(BulletTime, ATimeScaleSetByTheGameMeanwhileIsKept) {
    ASSERT_TRUE(handler->Shoot());
    advance(0.3);
    // The pause panel slows the game to almost nothing after disabling the camera; a
    // result panel sets 1 while a shot plays: either way the shot must not undo it.
    Time::setTimeScale(0.7f);
    advance(2);
    EXPECT_FALSE(action->isPlayingShot());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    EXPECT_EQ(zone->got.size(), 1u);
}

TEST_F(BulletTime, WithoutHasActionOrWhileDisabledTheHitIsImmediate) {
    zone->HasAction = false;
    ASSERT_TRUE(handler->Shoot());
    EXPECT_EQ(zone->got.size(), 1u);
    EXPECT_FALSE(action->isPlayingShot());
    zone->HasAction = true;
    action->setEnabled(false);
    advance(1);
    ASSERT_TRUE(handler->Shoot());
    EXPECT_EQ(zone->got.size(), 2u);
    EXPECT_EQ(action->shotsPlayed(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace wh::test
