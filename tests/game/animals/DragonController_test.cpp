/*
 * Runs a creature with a DragonController through walking, falling, turning, jumping, taking
 * damage and sounding its footsteps. The fixture builds it with the Player tag and an Animator
 * that declares Forward, jump and Dead, and can attach a health bar. Stick and button input is fed
 * before a frame, and the outcome is read from the transform, the Animator or the controller's own
 * fields. Damage and footsteps bypass input: the tests call changeHealth() and playStepAudio()
 * directly.
 */
#include "game/animals/DragonController.h"

#include "game/animals/AnimalsFixture.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace wh::test {
namespace {

class WalkingDino : public AnimalsFixture {
protected:
    DragonController& dino(float speed = 4, float turn = 2) {
        GameObject& o = walker("Dino", {0, 0, 0});
        o.setTag("Player");
        o.addComponent<Animator>(parameters({"Forward"}, {"jump", "Dead"}));
        DragonController& d = o.addComponent<DragonController>();
        d.movement_Speed = speed;
        d.rotation_Speed = turn;
        return d;
    }
    // A health bar: a canvas object holding a filled image, hidden until a hit.
    void healthBar(DragonController& d) {
        GameObject& canvas = CreateObject("HealthCanvas", &d.transform());
        canvas.addComponent<Canvas>();
        GameObject& bar = CreateObject("Bar", &canvas.transform());
        Image& image = bar.addComponent<Image>();
        image.type = ImageType::Filled;
        canvas.setActive(false);
        d.HealthImage = &image;
        d.HealthImageCanvas = &canvas;
    }
};

TEST_F(WalkingDino, WalksAlongForwardAndForwardFollowsTheStick) {
    struct Case {
        float vertical;
        float expected;  // units along forward after one second
    };
    // Here the stick scales the speed: 4 units per second at 0.5 gives 2 units over the 50 steps.
    for (const Case c : {Case{1, 4}, Case{0.5f, 2}, Case{-1, -4}, Case{0, 0}}) {
        SCOPED_TRACE(c.vertical);
        reboot();
        ground();
        DragonController& d = dino();
        step(5);
        input().setAxis("Vertical", c.vertical);
        const Vec3 start = d.transform().position();
        step(50);
        EXPECT_NEAR(d.transform().position().z - start.z, c.expected, 0.1f);
        EXPECT_NEAR(d.transform().position().y, start.y, 0.05f);
        EXPECT_FLOAT_EQ(d.zMove, c.vertical);
        EXPECT_FLOAT_EQ(d.getComponent<Animator>()->getFloat("Forward"), c.vertical);
    }
}

TEST_F(WalkingDino, FallsWithGravityWhenOffTheGround) {
    ground();
    DragonController& d = dino();
    d.transform().setPosition({0, 5, 0});
    step(60);
    // The position is the middle of a 2 m capsule, so standing on the ground means y = 1.
    EXPECT_NEAR(d.transform().position().y, 1.0f, 0.05f);
}

TEST_F(WalkingDino, TurnsPerFrameSoDoubleFrameRateTurnsTwice) {
    struct Case {
        float frameDelta;
        int frames;  // one second
        float degrees;
    };
    // The turn is 2 degrees per frame however long the frame is, so one second gives 30 * 2 = 60
    // degrees at 30 frames and 60 * 2 = 120 at 60.
    for (const Case c : {Case{1.0f / 30, 30, 60}, Case{1.0f / 60, 60, 120}}) {
        SCOPED_TRACE(c.frames);
        reboot();
        // Walking speed is 0 and there is no ground; a fall does not alter the angle measured
        // around the up axis.
        DragonController& d = dino(0, 2);
        // One frame without stick input lets the component start, so that exactly c.frames frames
        // turn it.
        app().frame(c.frameDelta);
        input().setAxis("Horizontal", 1);
        const Vec3 before = d.transform().forward();
        for (int i = 0; i < c.frames; ++i)
            app().frame(c.frameDelta);
        EXPECT_FLOAT_EQ(d.xMove, 1);
        // Positive stick turns right (clockwise seen from above).
        EXPECT_NEAR(math::SignedAngle(before, d.transform().forward(), kUp), c.degrees, 0.05f);
    }
}

TEST_F(WalkingDino, JumpButtonFiresJumpOnlyInItsFrame) {
    ground();
    DragonController& d = dino();
    Animator& animator = *d.getComponent<Animator>();
    step(5);
    const float restY = d.transform().position().y;
    input().feedButton("Jump", true);
    step();
    EXPECT_TRUE(animator.getTrigger("jump"));
    // Cleared by hand, because a trigger left over from the press would hide whether the held
    // button fires again.
    animator.resetTrigger("jump");
    step(3);  // still held
    EXPECT_FALSE(animator.getTrigger("jump"));
    // The jump is the animation's: no vertical force lifts the body.
    EXPECT_NEAR(d.transform().position().y, restY, 0.01f);
}

TEST_F(WalkingDino, JumpPutsTheCameraRigBehind) {
    struct Case {
        bool rigFirst;  // the rig exists before the creature is created
    };
    // Both orders of creation must work, so the creature cannot rely on finding a rig at the
    // moment it is created.
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.rigFirst);
        reboot();
        VehicleCamera* rig = nullptr;
        if (c.rigFirst) rig = &CreateObject("Rig").addComponent<VehicleCamera>();
        DragonController& d = dino();
        if (!c.rigFirst) rig = &CreateObject("Rig").addComponent<VehicleCamera>();
        rig->target = d.gameObject();
        rig->setMode(VehicleCameraMode::TopDown);
        // A frame without the button shows that the creature leaves the chosen mode alone until it
        // jumps.
        step();
        EXPECT_EQ(rig->mode(), VehicleCameraMode::TopDown);
        input().feedButton("Jump", true);
        step();
        EXPECT_EQ(rig->mode(), VehicleCameraMode::ThirdPerson);
    }
}

TEST_F(WalkingDino, RegistersWithTheTransportLevelWhenOneExists) {
    GameObject& levelObject = CreateObject("Level");
    // The object stays inactive while LoadEnviromentScene is switched off, because activating it
    // runs the level's start-up code, which must already see that setting.
    levelObject.setActive(false);
    GameManager_DinoTransport& level = levelObject.addComponent<GameManager_DinoTransport>();
    level.LoadEnviromentScene = false;
    levelObject.setActive(true);
    ASSERT_EQ(GameManager_DinoTransport::Instance.get().get(), &level);
    DragonController& d = dino();
    // No step has run since the creature was created, so it must register as soon as its component
    // is added.
    EXPECT_EQ(level.CurrentAnimal_Player.get(), &d.gameObject());
}

TEST_F(WalkingDino, HitShowsUpdatesAndUntags) {
    struct Case {
        float damage;
        float health;
        float fill;
        bool dead;
    };
    // Health starts at 100 and the fill is health / 100, so 30 damage leaves 70 and 0.7. Damage of
    // 130 takes health down to -30 without a clamp, while the fill stops at 0. Reaching exactly 0
    // already counts as dead.
    for (const Case c :
         {Case{30, 70, 0.7f, false}, Case{100, 0, 0, true}, Case{130, -30, 0, true}}) {
        SCOPED_TRACE(c.damage);
        reboot();
        DragonController& d = dino();
        healthBar(d);
        step();
        d.changeHealth(c.damage);
        EXPECT_FLOAT_EQ(d.Health, c.health);
        EXPECT_FLOAT_EQ(d.HealthImage->fillAmount(), c.fill);
        EXPECT_TRUE(d.HealthImageCanvas->activeSelf());
        // Any hit removes the Player tag, even the one that leaves 70 health.
        EXPECT_EQ(d.gameObject().tag(), "Untagged");
        EXPECT_EQ(d.IsDead, c.dead);
        EXPECT_EQ(d.getComponent<Animator>()->getTrigger("Dead"), c.dead);
    }
}

TEST_F(WalkingDino, CanvasHidesThreeSecondsAfterTheHit) {
    DragonController& d = dino();
    healthBar(d);
    step();
    d.changeHealth(10);
    // The delay runs on frame time, so the two reads sit 0.1 s on either side of three seconds.
    step(145);  // 2.9 s
    EXPECT_TRUE(d.HealthImageCanvas->activeSelf());
    step(10);  // 3.1 s
    EXPECT_FALSE(d.HealthImageCanvas->activeSelf());
}

TEST_F(WalkingDino, DiesOnceAndStillWalks) {
    ground();
    DragonController& d = dino();
    Animator& animator = *d.getComponent<Animator>();
    step(3);
    d.changeHealth(60);
    EXPECT_FALSE(d.IsDead);
    // The first hit leaves 40 and this one -20, which crosses zero and fires Dead. The third still
    // lowers health to -80 but must not fire the trigger again.
    d.changeHealth(60);
    EXPECT_TRUE(d.IsDead);
    EXPECT_TRUE(animator.getTrigger("Dead"));
    animator.resetTrigger("Dead");
    d.changeHealth(60);
    EXPECT_FALSE(animator.getTrigger("Dead"));
    EXPECT_FLOAT_EQ(d.Health, -80);
    input().setAxis("Vertical", 1);
    const float z = d.transform().position().z;
    step(25);
    // Half a second at speed 4 covers about 2 units, so passing 1.5 shows that death does not stop
    // the walk.
    EXPECT_GT(d.transform().position().z, z + 1.5f);
}

TEST_F(WalkingDino, CanvasTurnsToTheMainCamera) {
    GameObject& camera = CreateObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    // Off to the side on x while the creature faces z, so the canvas has to turn by about 90
    // degrees to pass.
    camera.transform().setPosition({10, 1, 0});
    DragonController& d = dino();
    healthBar(d);
    step();
    // The direction is read with no frame after the hit, so the canvas must already face the
    // camera when changeHealth() returns.
    d.changeHealth(1);
    const Transform& canvas = d.HealthImageCanvas->transform();
    const Vec3 toCamera = glm::normalize(camera.transform().position() - canvas.position());
    // A dot product above 0.999 allows an error of roughly 2.5 degrees.
    EXPECT_GT(glm::dot(canvas.forward(), toCamera), 0.999f);
}

TEST_F(WalkingDino, FootstepPlaysTheClipOnce) {
    DragonController& d = dino();
    // Added after the controller, so playing a step must not depend on a source being there when
    // the controller was created.
    AudioSource& source = d.gameObject().addComponent<AudioSource>();
    source.playOnAwake = false;
    d.footStepAudioClip = AudioClip::tone("step", 200, 0.5f);
    step();
    d.playStepAudio();
    ASSERT_EQ(source.oneShots().size(), 1u);
    EXPECT_TRUE(source.oneShots()[0].clip == d.footStepAudioClip);
}

}  // namespace
}  // namespace wh::test
