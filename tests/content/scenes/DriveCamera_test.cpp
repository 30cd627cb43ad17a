/*
 * Checks how the gameplay camera moves from one view to another. The first fixture puts the camera
 * in a bare world with two stub views that differ only in x, so the eye's x runs from 0 to 10 and
 * reads directly as the progress of the blend. Hiding the intro object starts the hand-over, and
 * counted frames then sample it. The second fixture plays the whole scene and switches between
 * truck and animal by button and by key.
 */
#include "content/scenes/DriveCamera.h"

#include <algorithm>

#include "game/animals/AnimalCamera.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/render.h"
#include "platform/virtual_camera.h"
#include "runtime/audio/AudioSystem.h"
#include "support/PlayedGame.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// The drive camera with two plain views: Intro at the origin and Play 10 m to its right.
class DriveBlend : public TestWorld {
protected:
    void SetUp() override {
        boot();
        eye = &content::BuildDriveCamera();
        brain = eye->getComponent<CameraBrain>();
        intro = &view("IntroCamera", {0, 0, 0});
        play = &view("Rig", {10, 0, 0});
        content::UseIntroAsView(*intro);
        content::UseRigAsView(*play);
        // The brain gets a frame to pick its first view, so each test starts at rest on the intro
        // with x at 0.
        frames(1);
    }
    GameObject& view(const char* name, Vec3 at) {
        GameObject& o = CreateObject(name);
        o.transform().setPosition(at);
        o.addComponent<Camera>();
        return o;
    }
    float x() const { return eye->transform().position().x; }
    GameObject* eye = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* intro = nullptr;
    GameObject* play = nullptr;
};

TEST_F(DriveBlend, OnlyTheBrainsCameraDraws) {
    EXPECT_EQ(Camera::main(), eye->getComponent<Camera>());
    EXPECT_FALSE(intro->getComponent<Camera>()->enabled());
    EXPECT_FALSE(play->getComponent<Camera>()->enabled());
    EXPECT_FLOAT_EQ(x(), 0.0f) << "the intro outranks play";
}

TEST_F(DriveBlend, HandOverGlidesForSevenTenthsOfASecond) {
    intro->setActive(false);
    frames(39);  // 0.65 s
    EXPECT_TRUE(brain->isBlending());
    // 39 of the 42 frames are done. Even a straight-line blend would be at 10 * 39 / 42, about
    // 9.3, so 9 is a loose lower bound, and staying under 10 shows the glide has not ended early.
    EXPECT_GT(x(), 9.0f);
    EXPECT_LT(x(), 10.0f);
    frames(3);  // 0.70 s
    EXPECT_FALSE(brain->isBlending());
    EXPECT_FLOAT_EQ(x(), 10.0f);
}

TEST_F(DriveBlend, HalfWayThroughItIsHalfWayAcross) {
    intro->setActive(false);
    frames(21);  // 0.35 s: the eased blend's midpoint
    EXPECT_NEAR(x(), 5.0f, 0.01f);
}

TEST_F(DriveBlend, AnimalViewKeepsOutOfWhatStandsBehindTheAnimal) {
    GameObject& animal = CreateObject("Buffalo");
    GameObject& cam = CreateObject("AnimalCamera", &animal.transform());
    cam.addComponent<Camera>();
    animal.addComponent<AnimalCamera>()._animalCamera = cam;
    content::UseAnimalView(animal);
    VirtualCamera* v = cam.getComponent<VirtualCamera>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->collisionPivot.get(), &animal);
    EXPECT_EQ(v->priority, content::kPlayViewPriority);
}

// The real free-mode scene: the switch between truck and animal glides.
class FreeModeViews : public PlayedGame {
protected:
    void SetUp() override {
        startGame("FreeMode");
        // Runs past the opening, so that the vehicle's view is the active one when the test
        // starts.
        run("advance 10.5");
    }
    CameraBrain* brain() { return FindObjectOfType<CameraBrain>(); }
};

TEST_F(FreeModeViews, SwitchingByButtonAndByKeyGlides) {
    ASSERT_NE(brain(), nullptr);
    ASSERT_NE(brain()->activeVirtualCamera(), nullptr);
    EXPECT_EQ(brain()->activeVirtualCamera()->gameObject().name(), "VehicleCamera");
    EXPECT_EQ(Camera::main()->gameObject().name(), "Main Camera");
    run("click \"ANIMAL\"");
    run("frames 1");
    const auto& journal = AudioSystem::journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "oneshot GameSounds ButtonClick"),
              journal.end())
        << "the button clicks";
    ASSERT_EQ(brain()->activeVirtualCamera()->gameObject().name(), "AnimalCamera");
    EXPECT_TRUE(brain()->isBlending());
    // Longer than the 0.7 s glide, so the next switch starts from a view at rest.
    run("advance 0.75");
    EXPECT_FALSE(brain()->isBlending());
    // The key stays down across one frame so that the game can see it pressed, and is let go
    // before the checks.
    run("key 102 down");
    run("frames 1");
    run("key 102 up");
    EXPECT_EQ(brain()->activeVirtualCamera()->gameObject().name(), "VehicleCamera");
    EXPECT_TRUE(brain()->isBlending());
}

}  // namespace
}  // namespace wh::test
