// The pointer lock in the desktop window, driven by real window events: a walking
// animal leaves the mouse free for the level's buttons, and the rifle's lock gives the
// pointer back on Esc and on a panel.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/BuildList.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/rifle_kit.h"
#include "platform/ui.h"
#include "runtime/backend/desktop/DesktopBackend.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh::test {
namespace {

// Mesa's software driver keeps allocations for the life of the process; kept mapped, the
// leak checker's suppressions (DesktopBackend_test.cpp) can name them.
void keepDriverLoaded() {
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

class DesktopPointer : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 180;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NUM_THREADS", "0", 1);
        keepDriverLoaded();
        Log::setEcho(false);
        DesktopOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        o.targetFps = 0;
        backend = std::make_unique<DesktopBackend>(o);
        std::string error;
        if (!backend->open(error))
            GTEST_SKIP() << "the offscreen video driver gives no OpenGL 3.3 context here: "
                         << error;
        AppConfig config;
        config.buildList = content::buildList();
        backend->configure(config.device);
        runner = std::make_unique<ScenarioRunner>(config);
    }
    void TearDown() override {
        runner.reset();
        backend.reset();
    }
    void run(const std::string& line) {
        auto failure = runner->runLine(line);
        ASSERT_FALSE(failure) << line << ": " << *failure;
    }
    // Window frames with the real clock step, events pumped from the window's queue.
    void windowFrames(int n) {
        for (int i = 0; i < n; ++i)
            backend->frame(*runner->app(), 1.0f / 60.0f);
    }
    // A left click pushed into the window's event queue at a window point.
    static void click(int x, int y) {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.which = 0;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
    static void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // The window point at the middle of the active button labelled label.
    static SDL_Point buttonPoint(const std::string& label) {
        for (Button* b : FindObjectsOfType<Button>()) {
            if (b->label() != label || !b->isInteractable()) continue;
            const Rect r = b->gameObject().getComponent<RectTransform>()->screenRect();
            return {int(r.center().x), kH - int(r.center().y)};
        }
        ADD_FAILURE() << "no active button labelled " << label;
        return {0, 0};
    }
    std::unique_ptr<DesktopBackend> backend;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(DesktopPointer, WalkingAnimalLeavesTheMouseFreeToClickPause) {
    run("start ProtoType_DinoTransportaion");
    run("advance 14");
    run("expect active HudCanvas/Gameplay true");
    windowFrames(3);
    EXPECT_FALSE(Device::cursorLocked());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    const SDL_Point p = buttonPoint("PAUSE");
    click(p.x, p.y);
    windowFrames(3);
    run("expect active HudCanvas/PausePanel true");
    run("expect timescale 0");
}

TEST_F(DesktopPointer, RifleLockLetsGoOnEscAndOnAPanel) {
    run("start");
    windowFrames(2);
    Canvas& canvas = ui::MakeCanvas("TestCanvas", 50);
    Image& panel = ui::MakeImage(canvas.transform(), "Panel", {10, 10});
    panel.rectTransform()->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::MakeButton(panel.transform(), "Next", "NEXT", {100, 40});
    panel.gameObject().setActive(false);
    PointerLock::setLocked(true);
    windowFrames(2);
    EXPECT_TRUE(Device::cursorLocked());
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    windowFrames(2);
    EXPECT_FALSE(Device::cursorLocked());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    // A click into the view takes the mouse back for looking.
    click(kW / 2, kH / 2);
    windowFrames(2);
    EXPECT_TRUE(Device::cursorLocked());
    panel.gameObject().setActive(true);
    windowFrames(12);
    EXPECT_FALSE(Device::cursorLocked());
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

// Records what a frame of the game reads from the mouse.
class MouseReader : public Component {
    WH_COMPONENT(MouseReader)
public:
    float lookX = 0, lookY = 0;
    bool fire = false;
    void onUpdate() override {
        lookX = Input::getAxis("Mouse X");
        lookY = Input::getAxis("Mouse Y");
        fire = Input::getButtonDown("Fire1") || fire;
    }
};

class Clicks : public Component {
    WH_COMPONENT(Clicks)
public:
    int count = 0;
    void bump() { ++count; }
};

TEST_F(DesktopPointer, CapturedMouseLooksAndFiresWithoutPressingControls) {
    run("start");
    auto& reader = CreateObject("Reader").addComponent<MouseReader>();
    auto& clicks = reader.gameObject().addComponent<Clicks>();
    Canvas& canvas = ui::MakeCanvas("TestCanvas", 50);
    Button& zoom = ui::MakeButton(canvas.transform(), "Zoom", "ZOOM", {60, 40}, {-120, 50});
    zoom.onClick.add<&Clicks::bump>(clicks);
    const SDL_Point over = buttonPoint("ZOOM");
    click(over.x, over.y);
    windowFrames(2);
    ASSERT_EQ(clicks.count, 1);
    PointerLock::setLocked(true);
    windowFrames(2);
    // 30 px right and 10 px up in the window's axes read as look input.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = over.x;
    motion.motion.y = over.y;
    motion.motion.xrel = 30;
    motion.motion.yrel = -10;
    SDL_PushEvent(&motion);
    windowFrames(1);
    EXPECT_FLOAT_EQ(reader.lookX, 3.0f);
    EXPECT_FLOAT_EQ(reader.lookY, 1.0f);
    windowFrames(1);
    EXPECT_FLOAT_EQ(reader.lookX, 0.0f);
    // A click while captured fires; it does not press the control the cursor left.
    reader.fire = false;
    click(over.x, over.y);
    windowFrames(2);
    EXPECT_TRUE(reader.fire);
    EXPECT_EQ(clicks.count, 1);

    // Freed with Esc, the cursor moves to the controls without turning the view; where
    // no level steers the view (a menu), pointer motion is look input as ever.
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    windowFrames(2);
    ASSERT_FALSE(Device::cursorLocked());
    auto move = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    };
    move(40, 40);
    windowFrames(1);
    move(60, 40);
    windowFrames(1);
    EXPECT_FLOAT_EQ(reader.lookX, 0.0f);
    PointerLock::setLocked(false);
    move(80, 40);
    windowFrames(1);
    EXPECT_FLOAT_EQ(reader.lookX, 2.0f);
}

}  // namespace
}  // namespace wh::test
