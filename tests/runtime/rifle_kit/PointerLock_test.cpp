/*
 * Checks when the pointer lock holds and when it gives way, telling the wish for a lock,
 * requested(), from the lock itself, locked(). The tests ask for the lock, feed input or change
 * the UI, run frames and read the state again. The fixture offers three kinds of screen area: a
 * picture without a button, a lone button, and a panel with a button that starts hidden.
 */
#include "platform/rifle_kit.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// A HUD: the scope overlay (a full-screen picture with no button in it), a FIRE button
// in a corner, and a hidden full-screen pause panel holding a RESUME button.
class Lock : public TestWorld {
protected:
    void SetUp() override {
        boot({scene("Hunt"), scene("Menu")});
        Canvas& canvas = ui::MakeCanvas("Canvas");
        Image& scope = ui::MakeImage(canvas.transform(), "Scope", {10, 10});
        scope.rectTransform()->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        ui::MakeButton(canvas.transform(), "Fire", "FIRE", {120, 80}, {500, -250});
        Image& panel = ui::MakeImage(canvas.transform(), "Pause", {10, 10});
        panel.rectTransform()->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        resume = &ui::MakeButton(panel.transform(), "Resume", "RESUME", {200, 60});
        pausePanel = &panel.gameObject();
        pausePanel->setActive(false);
        frames(1);
    }
    // Press and release are fed together, so a single frame sees the whole click.
    void press(Vec2 at) {
        InputService& in = InputService::get();
        in.feedPointerPosition(at);
        in.feedMouseButton(0, true);
        in.feedMouseButton(0, false);
        frames(1);
    }
    GameObject* pausePanel = nullptr;
    Button* resume = nullptr;
};

TEST_F(Lock, EscFreesAndAClickIntoTheViewTakesItBack) {
    PointerLock::setLocked(true);
    EXPECT_TRUE(PointerLock::locked());
    EXPECT_TRUE(Device::cursorLocked());
    frames(3);
    EXPECT_TRUE(PointerLock::locked());
    InputService::get().feedKey(KeyCode::Escape, true);
    frames(1);
    EXPECT_FALSE(PointerLock::locked());
    EXPECT_FALSE(Device::cursorLocked());
    // Escape drops the lock but not the request, and the click into the view below takes the lock
    // back without a new setLocked call.
    EXPECT_TRUE(PointerLock::requested());
    InputService::get().feedKey(KeyCode::Escape, false);
    frames(5);
    EXPECT_FALSE(PointerLock::locked());
    // A click on the FIRE button is a click on the UI, not into the view.
    press({1280 / 2.0f + 500, 720 / 2.0f - 250});
    EXPECT_FALSE(PointerLock::locked());
    // Well away from the FIRE button, whose centre is at 1140, 110. The scope overlay covers this
    // point but does not block the click.
    press({200, 600});
    EXPECT_TRUE(PointerLock::locked());
}

TEST_F(Lock, APanelWithButtonsFreesItUntilItCloses) {
    PointerLock::setLocked(true);
    frames(10);
    EXPECT_TRUE(PointerLock::locked());  // the scope overlay holds no button
    pausePanel->setActive(true);
    frames(10);
    EXPECT_FALSE(PointerLock::locked());
    // With its one button not interactable, the panel stops holding the lock off although it is
    // still open.
    resume->interactable = false;
    frames(10);
    EXPECT_TRUE(PointerLock::locked());
    resume->interactable = true;
    frames(10);
    EXPECT_FALSE(PointerLock::locked());
    pausePanel->setActive(false);
    frames(10);
    EXPECT_TRUE(PointerLock::locked());
}

TEST_F(Lock, ClosingAPanelAfterEscGivesTheViewBack) {
    PointerLock::setLocked(true);
    InputService::get().feedKey(KeyCode::Escape, true);
    frames(1);
    pausePanel->setActive(true);
    frames(10);
    EXPECT_FALSE(PointerLock::locked());
    // No click follows: closing the panel is enough to lock again, even after Escape.
    pausePanel->setActive(false);
    frames(10);
    EXPECT_TRUE(PointerLock::locked());
}

TEST_F(Lock, GivingUpOrLeavingTheSceneFreesIt) {
    PointerLock::setLocked(true);
    PointerLock::setLocked(false);
    EXPECT_FALSE(PointerLock::locked());
    frames(2);
    EXPECT_FALSE(PointerLock::locked());
    // Locked again so that the scene load has something to end; the load must clear the request as
    // well as the lock.
    PointerLock::setLocked(true);
    Scenes::Load("Menu");
    frames(2);
    EXPECT_FALSE(PointerLock::locked());
    EXPECT_FALSE(PointerLock::requested());
}

}  // namespace
}  // namespace wh::test
