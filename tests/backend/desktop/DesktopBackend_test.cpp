#include "runtime/backend/desktop/DesktopBackend.h"

#include "runtime/backend/desktop/SceneRenderer.h"
#include "runtime/backend/desktop/UiRenderer.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>

#include <cstdlib>
#include <set>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

// Mesa's software driver keeps allocations for the life of the process and is
// unloaded when SDL lets go of GL, so the leak checker could neither name nor
// suppress them. Keeping its modules mapped lets the suppressions below name them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n";
}

namespace wh::test {
namespace {

void keepDriverLoaded() {
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

struct Rgb {
    int r, g, b;
};

class Counter : public Component {
    WH_COMPONENT(Counter)
public:
    int* count = nullptr;
    void bump() { ++*count; }
};

// A small window on the offscreen video driver: no display, real GL (Mesa).
class Desktop : public TestWorld {
protected:
    static constexpr int kW = 320, kH = 180;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software rasteriser draws on the calling thread: its worker threads
        // can crash the leak checker's stop-the-world scan at exit.
        setenv("LP_NUM_THREADS", "0", 1);
        keepDriverLoaded();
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
        ASSERT_EQ(backend->width(), kW);
        ASSERT_EQ(backend->height(), kH);
        backend->configure(config_.device);
        boot();
    }
    void TearDown() override {
        TestWorld::TearDown();
        backend.reset();
    }
    // Draws the current state and reads it back (rows top first).
    void snap() {
        backend->draw(app());
        pixels = backend->readPixels();
    }
    // Pixel at x right, y down from the top-left corner.
    Rgb at(int x, int y) const {
        std::size_t i = (std::size_t(y) * kW + std::size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static void expectNear(Rgb got, Color want, const char* where) {
        EXPECT_NEAR(got.r, want.r * 255, 2) << where;
        EXPECT_NEAR(got.g, want.g * 255, 2) << where;
        EXPECT_NEAR(got.b, want.b * 255, 2) << where;
    }
    // A camera 5 m behind the origin looking along +z, clearing to a flat colour.
    Camera& camera(Color background) {
        GameObject& o = CreateObject("Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({0, 0, -5});
        Camera& c = o.addComponent<Camera>();
        c.clearToSky = false;
        c.backgroundColor = background;
        return c;
    }
    void sendMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        backend->handleEvent(e, app());
    }
    // Fingers come in fractions of the window.
    void sendFinger(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = float(x) / kW;
        e.tfinger.y = float(y) / kH;
        backend->handleEvent(e, app());
    }
    std::unique_ptr<DesktopBackend> backend;
    std::vector<std::uint8_t> pixels;
};

// The face turned to the camera takes the whole light: colour times (ambient + light).
TEST_F(Desktop, LitBoxColoursTheCentre) {
    struct Case {
        Color box, light;
        float intensity;
        Color ambient;
    };
    const Case cases[] = {
        {{0.8f, 0.2f, 0.1f}, {1, 1, 1}, 0.6f, {0.2f, 0.2f, 0.2f}},
        {{0.1f, 0.6f, 0.9f}, {1, 0.5f, 0.5f}, 0.8f, {0.1f, 0.1f, 0.1f}},
        {{0.5f, 0.5f, 0.5f}, {1, 1, 1}, 0.0f, {0.4f, 0.3f, 0.2f}},
    };
    const Color background{0.05f, 0.1f, 0.15f};
    camera(background);
    GameObject& box = CreateObject("Box");
    box.transform().setLocalScale({2, 2, 2});
    auto& mesh = box.addComponent<MeshRenderer>(PrimitiveShape::Box, Material("Box"));
    // Shining along +z, like the camera looks.
    auto& light = CreateObject("Sun").addComponent<Light>();
    for (const Case& c : cases) {
        mesh.sharedMaterial().setColor(c.box);
        light.color = c.light;
        light.intensity = c.intensity;
        RenderSettings::ambientLight = c.ambient;
        frames(1);
        snap();
        Color want{c.box.r * (c.ambient.r + c.light.r * c.intensity),
                   c.box.g * (c.ambient.g + c.light.g * c.intensity),
                   c.box.b * (c.ambient.b + c.light.b * c.intensity)};
        expectNear(at(kW / 2, kH / 2), want, "centre");
        expectNear(at(2, 2), background, "corner");
    }
}

// World x right and y up show as right and up on screen (no mirrored picture).
TEST_F(Desktop, OffsetBoxesLandOnTheirSide) {
    const Color background{0, 0, 0};
    camera(background);
    auto& light = CreateObject("Sun").addComponent<Light>();
    light.intensity = 1;
    RenderSettings::ambientLight = Color{0, 0, 0};
    const Color red{1, 0, 0};
    GameObject& right = CreateObject("Right");
    right.transform().setPosition({2, 1, 0});
    right.addComponent<MeshRenderer>(PrimitiveShape::Box, Material("R", red));
    GameObject& left = CreateObject("Left");
    left.transform().setPosition({-2, -1, 0});
    left.addComponent<MeshRenderer>(PrimitiveShape::Sphere, Material("B", {0, 0, 1}));
    frames(1);
    snap();
    Vec3 r = Camera::main()->worldToScreenPoint({2, 1, 0});
    Vec3 l = Camera::main()->worldToScreenPoint({-2, -1, 0});
    ASSERT_GT(r.x, kW / 2);
    ASSERT_GT(r.y, kH / 2);
    expectNear(at(int(r.x), kH - 1 - int(r.y)), red, "right box");
    // The sphere's point facing the camera leans a little away from the light.
    Rgb sphere = at(int(l.x), kH - 1 - int(l.y));
    EXPECT_GT(sphere.b, 200);
    EXPECT_EQ(sphere.r + sphere.g, 0);
    expectNear(at(kW / 2, kH / 2), background, "between");
}

// With no camera the sky clears the view, and a scene's objects are still framed.
TEST_F(Desktop, NoCameraStillShowsTheScene) {
    RenderSettings::skyColor = Color{0.2f, 0.4f, 0.6f};
    GameObject& box = CreateObject("Box");
    box.transform().setPosition({10, 0, 30});
    box.addComponent<MeshRenderer>(PrimitiveShape::Box, Material("Box", {0.9f, 0.9f, 0.1f}));
    frames(1);
    snap();
    // The sky's colour, lifted a little towards white near the horizon.
    Rgb sky = at(1, 1);
    EXPECT_GE(sky.r, 0.2f * 255 - 2);
    EXPECT_LE(sky.r, 0.52f * 255 + 2);
    EXPECT_GT(sky.b, sky.g);
    EXPECT_GT(sky.g, sky.r);
    std::set<int> colours;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 1u);
}

// A press and release at a window point, by mouse or finger, reach the button drawn
// there: window y runs down, screen y up.
TEST_F(Desktop, ClickAtButtonWindowPointReachesIt) {
    struct Case {
        bool finger;
        int x, y;
        int clicks;
    };
    // The button's centre is 60 px right of and 40 px above the screen centre.
    const Case cases[] = {
        {false, kW / 2 + 60, kH / 2 - 40, 1}, {false, kW / 2 + 60, kH / 2 + 40, 0},
        {false, kW / 2 - 60, kH / 2 - 40, 0}, {true, kW / 2 + 60, kH / 2 - 40, 1},
        {true, kW / 2 + 60, kH / 2 + 40, 0},
    };
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Button& button = ui::MakeButton(canvas.transform(), "Go", "Go", {60, 30}, {60, 40});
    int clicks = 0;
    auto& counter = CreateObject("Counter").addComponent<Counter>();
    counter.count = &clicks;
    button.onClick.add<&Counter::bump>(counter);
    frames(1);
    for (const Case& c : cases) {
        clicks = 0;
        if (c.finger) {
            sendFinger(SDL_FINGERDOWN, c.x, c.y);
            frames(1);
            sendFinger(SDL_FINGERUP, c.x, c.y);
        } else {
            sendMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
            sendMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        }
        frames(2);
        EXPECT_EQ(clicks, c.clicks)
            << (c.finger ? "finger" : "mouse") << " at window point " << c.x << "," << c.y;
    }
}

// A button's face shows its state: plain, hovered, pressed, or faded when disabled.
TEST_F(Desktop, ButtonTintShowsHoverPressAndDisabled) {
    struct Case {
        bool interactable;
        bool over, pressed;
        int red;
    };
    // A plain white face takes the amber palette: 0.98 plain, 1 hovered, 0.82 pressed,
    // and grey 0.6 at 0.6 alpha over black when disabled.
    const Case cases[] = {
        {true, false, false, 250},
        {true, true, false, 255},
        {true, true, true, 209},
        {false, true, false, 92},
    };
    camera({0, 0, 0});
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Button& button = ui::MakeButton(canvas.transform(), "Go", "", {100, 60});
    for (const Case& c : cases) {
        button.interactable = c.interactable;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = c.over ? kW / 2 : 5;
        e.motion.y = kH / 2;
        backend->handleEvent(e, app());
        if (c.pressed) sendMouse(SDL_MOUSEBUTTONDOWN, kW / 2, kH / 2);
        frames(1);
        snap();
        EXPECT_NEAR(at(kW / 2 + 30, kH / 2 + 20).r, c.red, 2)
            << "interactable " << c.interactable << " over " << c.over << " pressed " << c.pressed;
        if (c.pressed) sendMouse(SDL_MOUSEBUTTONUP, kW / 2, kH / 2);
        frames(1);
    }
}

// Keys and their axes reach Input through the window's key events.
TEST_F(Desktop, KeyEventsDriveKeysAndAxes) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    backend->handleEvent(e, app());
    frames(1);
    EXPECT_TRUE(Input::getKey(KeyCode::D));
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    e.key.keysym.sym = SDLK_LEFT;
    backend->handleEvent(e, app());
    frames(1);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_d;
    backend->handleEvent(e, app());
    frames(1);
    EXPECT_FALSE(Input::getKey(KeyCode::D));
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
}

// A filled image covers only its filled part, measured from its origin.
TEST_F(Desktop, ImageFillCoversItsPart) {
    struct Case {
        FillMethod method;
        int origin;
        // Probe points as fractions of the screen (x right, y down) and whether each
        // is covered.
        float ax, ay;
        bool aFilled;
        float bx, by;
        bool bFilled;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.2f, 0.5f, true, 0.8f, 0.5f, false},
        {FillMethod::Horizontal, 1, 0.2f, 0.5f, false, 0.8f, 0.5f, true},
        {FillMethod::Vertical, 0, 0.5f, 0.8f, true, 0.5f, 0.2f, false},
        {FillMethod::Vertical, 1, 0.5f, 0.8f, false, 0.5f, 0.2f, true},
        // Clockwise from the bottom: the left half first.
        {FillMethod::Radial360, 0, 0.2f, 0.5f, true, 0.8f, 0.5f, false},
    };
    const Color background{0, 0, 0};
    camera(background);
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Image& image = ui::MakeImage(canvas.transform(), "Bar", {kW, kH}, {0, 0}, {1, 0, 0, 1});
    image.type = ImageType::Filled;
    image.setFillAmount(0.5f);
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        frames(1);
        snap();
        auto probe = [&](float fx, float fy, bool filled) {
            Rgb p = at(int(fx * kW), int(fy * kH));
            EXPECT_EQ(p.r > 200, filled) << "method " << int(c.method) << " origin " << c.origin
                                         << " at " << fx << "," << fy;
        };
        probe(c.ax, c.ay, c.aFilled);
        probe(c.bx, c.by, c.bFilled);
    }
}

// Texts draw letters in their rectangle; a typing effect at zero shows none, and a
// canvas group at zero alpha hides them.
TEST_F(Desktop, TextInkFollowsVisibleLettersAndGroupAlpha) {
    struct Case {
        int visible;
        float groupAlpha;
        bool ink;
    };
    const Case cases[] = {{-1, 1, true}, {0, 1, false}, {3, 1, true}, {-1, 0, false}};
    camera({0, 0, 0});
    Canvas& canvas = ui::MakeCanvas("Canvas");
    auto& group = canvas.gameObject().addComponent<CanvasGroup>();
    Text& text = ui::MakeText(canvas.transform(), "Label", "HELLO", {200, 60}, {0, 0}, 32);
    text.color = {1, 1, 1, 1};
    text.alignment = TextAnchor::MiddleCenter;
    for (const Case& c : cases) {
        text.visibleCharacters = c.visible;
        group.alpha = c.groupAlpha;
        frames(1);
        snap();
        int lit = 0;
        for (int y = kH / 2 - 30; y < kH / 2 + 30; ++y)
            for (int x = kW / 2 - 100; x < kW / 2 + 100; ++x)
                lit += at(x, y).r > 128;
        EXPECT_EQ(lit > 0, c.ink) << "visible " << c.visible << " alpha " << c.groupAlpha;
    }
}

// A window narrower than 4:3 letterboxes the game area; the Device and the pointer
// follow the area.
TEST_F(Desktop, PortraitWindowIsLetterboxed) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 180, 320);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    backend->handleEvent(e, app());
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w != 180 || h != 320) GTEST_SKIP() << "this video driver does not resize windows";
    EXPECT_EQ(backend->width(), 180);
    EXPECT_EQ(backend->height(), 135);
    // The area's top edge sits (320 - 135) / 2 = 92 pixels down the window.
    Vec2 topLeft = backend->toScreen(0, 92);
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 135, 1e-3f);
    frames(1);
    backend->draw(app());
    backend->configure(app().device());
    EXPECT_EQ(Device::screenHeight(), 135);
}

// The Device's screen size is the window's game area; a shot of a frame is a PNG.
TEST_F(Desktop, ScreenSizeAndScreenshot) {
    EXPECT_EQ(Device::screenWidth(), kW);
    EXPECT_EQ(Device::screenHeight(), kH);
    camera({0.2f, 0.3f, 0.4f});
    frames(1);
    backend->draw(app());
    std::string path = ::testing::TempDir() + "desktop-shot.png";
    ASSERT_TRUE(backend->saveScreenshot(path));
    // Only the clear colour: a blank picture.
    EXPECT_EQ(backend->screenshotColours(), 1);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[8] = {};
    EXPECT_EQ(std::fread(head, 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
}

// A closed window ends the loop before another game frame; the game's quit and the
// screenshot end it after the frame that asked.
TEST_F(Desktop, LoopEndsOnCloseQuitOrScreenshot) {
    enum class Stop { WindowClosed, GameQuit, Screenshot };
    for (Stop stop : {Stop::WindowClosed, Stop::GameQuit, Stop::Screenshot}) {
        DesktopOptions o;
        o.width = kW;
        o.height = kH;
        o.audio = false;
        o.targetFps = 0;
        // A safety net: a loop that never stops fails here instead of hanging.
        o.quitAfter = 5;
        std::string shot = ::testing::TempDir() + "desktop-loop.png";
        std::remove(shot.c_str());
        if (stop == Stop::Screenshot) {
            o.screenshotPath = shot;
            o.screenshotAfter = 0;
        }
        backend = std::make_unique<DesktopBackend>(o);
        std::string error;
        ASSERT_TRUE(backend->open(error)) << error;
        if (stop == Stop::WindowClosed) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
        if (stop == Stop::GameQuit) Device::quit();
        EXPECT_EQ(backend->run(app()), 0);
        FrameStats s = backend->stats();
        EXPECT_EQ(s.frames, stop == Stop::WindowClosed ? 0 : 1) << int(stop);
        std::FILE* f = std::fopen(shot.c_str(), "rb");
        EXPECT_EQ(f != nullptr, stop == Stop::Screenshot) << int(stop);
        if (f) std::fclose(f);
        app().device().quitRequested = false;
    }
}

// Each preset's settings reach the GPU: the shadow map drawn into, the far clip plane,
// the samples of the scene's framebuffer and the share of particles drawn. A software
// rasteriser (as in these tests) affords blob shadows, a 350 m view and no smoothing
// below ULTRA.
TEST_F(Desktop, QualityPresetReachesTheRenderer) {
    struct Case {
        int level;
        int shadowMap;
        float farPlane;
        int samples;
        int particles;  // of 20 live
    };
    const Case onCard[] = {{0, 0, 300, 0, 7},     {1, 1024, 400, 0, 12},  {2, 2048, 600, 0, 16},
                           {3, 2048, 800, 2, 20}, {4, 4096, 1000, 4, 20}, {-3, 0, 300, 0, 7},
                           {9, 4096, 1000, 4, 20}};
    const Case onProcessor[] = {{0, 0, 250, 0, 7},     {1, 0, 300, 0, 12},    {2, 0, 350, 0, 16},
                                {3, 1024, 500, 0, 20}, {4, 2048, 700, 0, 20}, {-3, 0, 250, 0, 7},
                                {9, 2048, 700, 0, 20}};
    Camera& cam = camera({0.3f, 0.5f, 0.7f});
    cam.farClipPlane = 5000;
    CreateObject("Sun").addComponent<Light>();
    CreateObject("Box").addComponent<MeshRenderer>(PrimitiveShape::Box, Material("Box"));
    GameObject& sparks = CreateObject("Sparks");
    auto& ps = sparks.addComponent<ParticleSystem>();
    ps.emission.rateOverTime = 0;
    ps.startSpeed = MinMaxFloat(0.0f);
    ps.startLifetime = MinMaxFloat(100.0f);
    frames(1);
    ps.emission.rateOverTime = 1000;
    ps.simulate(0.0205f);
    ps.emission.rateOverTime = 0;
    ASSERT_EQ(ps.particleCount(), 20);
    const bool software = backend->sceneRenderer()->software();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    for (const Case& c : software ? onProcessor : onCard) {
        SCOPED_TRACE(c.level);
        app().device().qualityLevel = c.level;
        snap();
        const SceneRenderer::FrameReport& r = backend->sceneRenderer()->lastFrame();
        EXPECT_EQ(r.software, software);
        EXPECT_EQ(r.shadowMapSize, c.shadowMap);
        EXPECT_FLOAT_EQ(r.farPlane, c.farPlane);
        EXPECT_EQ(r.samples, std::min(c.samples, int(most) > 1 ? int(most) : 0));
        EXPECT_EQ(r.particlesDrawn, c.particles);
    }
    // A camera that sees less far than the preset keeps its own far plane.
    cam.farClipPlane = 150;
    snap();
    EXPECT_FLOAT_EQ(backend->sceneRenderer()->lastFrame().farPlane, 150.0f);
}

// The software allowance leaves a graphics card's presets as they are.
TEST(RenderAllowance, OnlyASoftwareRasteriserTradesShadowsAndReach) {
    RenderQuality high = RenderQuality::forLevel(2);
    EXPECT_EQ(SceneRenderer::affordable(high, 2, false), high);
    RenderQuality cut = SceneRenderer::affordable(high, 2, true);
    EXPECT_EQ(cut.shadowMapSize, 0);
    EXPECT_FLOAT_EQ(cut.drawDistance, 350.0f);
    EXPECT_FLOAT_EQ(cut.fogDistance, 350.0f);
    EXPECT_FLOAT_EQ(cut.particleFraction, 0.8f);
    EXPECT_FLOAT_EQ(cut.renderScale, 0.65f);
    EXPECT_FLOAT_EQ(cut.vegetationDensity, 0.65f);
    RenderQuality ultra = SceneRenderer::affordable(RenderQuality::forLevel(3), 3, true);
    EXPECT_EQ(ultra.shadowMapSize, 1024);
    EXPECT_EQ(ultra.shadowFilter, 1);
    EXPECT_FLOAT_EQ(ultra.drawDistance, 500.0f);
    EXPECT_FLOAT_EQ(ultra.renderScale, 0.8f);
    RenderQuality top = SceneRenderer::affordable(RenderQuality::forLevel(4), 4, true);
    EXPECT_EQ(top.shadowMapSize, 2048);
    EXPECT_EQ(top.shadowFilter, 2);
    EXPECT_FLOAT_EQ(top.drawDistance, 700.0f);
    EXPECT_FLOAT_EQ(top.renderScale, 1.0f);
    EXPECT_EQ(top.antiAliasing, 0);
    // Each step up costs more and shows more: the view grows and reaches farther.
    for (int level = 0; level < 4; ++level) {
        RenderQuality lo = SceneRenderer::affordable(RenderQuality::forLevel(level), level, true);
        RenderQuality hi =
            SceneRenderer::affordable(RenderQuality::forLevel(level + 1), level + 1, true);
        EXPECT_LT(lo.renderScale, hi.renderScale) << level;
        EXPECT_LT(lo.drawDistance, hi.drawDistance) << level;
        EXPECT_LT(lo.vegetationDensity, hi.vegetationDensity) << level;
    }
}

// Looking straight down on a floor with a box on it, the sun slanting towards +x:
// with a shadow map the floor beside the box on the +x side is in shadow, on the -x
// side it is lit; the lowest preset draws a blob under the box instead.
TEST_F(Desktop, ShadowMapDarkensTheFloorBesideABox) {
    GameObject& eye = CreateObject("Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 12, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    Camera& cam = eye.addComponent<Camera>();
    cam.clearToSky = false;
    GameObject& sun = CreateObject("Sun");
    sun.transform().setEulerAngles({45, 90, 0});
    sun.addComponent<Light>().intensity = 1;
    RenderSettings::ambientLight = Color{0.2f, 0.2f, 0.2f};
    GameObject& floor = CreateObject("Floor");
    floor.transform().setLocalScale({60, 1, 60});
    floor.addComponent<MeshRenderer>(PrimitiveShape::Plane, Material("F", {0.6f, 0.6f, 0.6f}));
    GameObject& box = CreateObject("Box");
    box.transform().setPosition({0, 1, 0});
    box.transform().setLocalScale({2, 2, 2});
    box.addComponent<MeshRenderer>(PrimitiveShape::Box, Material("B", {0.9f, 0.2f, 0.2f}));
    frames(1);
    auto brightness = [&](Vec3 world) {
        Vec3 p = cam.worldToScreenPoint(world);
        Rgb c = at(int(p.x), kH - 1 - int(p.y));
        return c.r + c.g + c.b;
    };
    // ULTRA draws the sun's map on any GPU.
    app().device().qualityLevel = 3;
    snap();
    const SceneRenderer::FrameReport& r = backend->sceneRenderer()->lastFrame();
    EXPECT_GT(r.shadowMapSize, 0);
    EXPECT_EQ(r.blobShadows, 0);
    int shaded = brightness({2, 0, 0}), lit = brightness({-2, 0, 0});
    EXPECT_LT(shaded * 2, lit) << shaded << " vs " << lit;
    app().device().qualityLevel = 0;
    snap();
    EXPECT_EQ(backend->sceneRenderer()->lastFrame().blobShadows, 1);
    EXPECT_GT(brightness({2, 0, 0}) * 10, lit * 6);
}

// The floor goes on to the horizon under a sky view: the far ground and the sky meet
// in the fog's colour instead of a void.
TEST_F(Desktop, GroundReachesTheHorizon) {
    GameObject& eye = CreateObject("Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 2, 0});
    eye.transform().setEulerAngles({5, 0, 0});
    eye.addComponent<Camera>();
    RenderSettings::skyColor = Color{0.2f, 0.4f, 0.8f};
    GameObject& sun = CreateObject("Sun");
    sun.transform().setEulerAngles({50, 0, 0});
    sun.addComponent<Light>();
    GameObject& floor = CreateObject("Floor");
    floor.transform().setLocalScale({40, 1, 40});
    floor.addComponent<MeshRenderer>(PrimitiveShape::Plane, Material("F", {0.2f, 0.6f, 0.1f}));
    frames(1);
    snap();
    EXPECT_TRUE(backend->sceneRenderer()->lastFrame().horizonGround);
    EXPECT_TRUE(backend->sceneRenderer()->lastFrame().sky);
    // Far past the 20 m floor's edge: ground green, not sky blue.
    Vec3 p = Camera::main()->worldToScreenPoint({0, 0, 100});
    Rgb g = at(kW / 2, kH - 1 - int(p.y));
    EXPECT_GT(g.g, g.b);
    // The top of the view is sky: blue above green.
    Rgb top = at(kW / 2, 1);
    EXPECT_GT(top.b, top.g);
}

// The chosen control of a group (the setting in force) shows green with a light ring,
// whether or not it can be pressed again; a coloured face is lightened instead.
TEST_F(Desktop, ChosenButtonShowsTheSelectedTint) {
    struct Case {
        Color face;
        bool chosen, interactable;
        UiRenderer::ButtonLook look;
        Rgb want;
    };
    using L = UiRenderer::ButtonLook;
    const Case cases[] = {
        {{1, 1, 1}, true, true, L::Selected, {117, 209, 92}},
        {{1, 1, 1}, true, false, L::Selected, {117, 209, 92}},
        {{1, 1, 1}, false, true, L::Normal, {250, 189, 71}},
        {{1, 1, 1}, false, false, L::Disabled, {92, 92, 89}},
        // 0.2 0.4 0.6 lifted 35 % of the way to white.
        {{0.2f, 0.4f, 0.6f}, true, true, L::Selected, {122, 156, 189}},
        {{0.2f, 0.4f, 0.6f}, false, true, L::Normal, {51, 102, 153}},
    };
    camera({0, 0, 0});
    Canvas& canvas = ui::MakeCanvas("Canvas");
    Button& button = ui::MakeButton(canvas.transform(), "Mode", "", {100, 60});
    Image& face = *button.gameObject().getComponent<Image>();
    // The pointer rests away from the button.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 5;
    e.motion.y = 5;
    backend->handleEvent(e, app());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.face.r << " chosen " << c.chosen << " interactable " << c.interactable);
        face.color = {c.face.r, c.face.g, c.face.b, 1};
        button.chosen = c.chosen;
        button.interactable = c.interactable;
        frames(1);
        EXPECT_EQ(UiRenderer::buttonLook(face), c.look);
        snap();
        Rgb got = at(kW / 2, kH / 2);
        EXPECT_NEAR(got.r, c.want.r, 2);
        EXPECT_NEAR(got.g, c.want.g, 2);
        EXPECT_NEAR(got.b, c.want.b, 2);
        // The ring sits just outside the chosen face's edge, on the black behind it.
        Rgb ring = at(kW / 2, kH / 2 - 32);
        EXPECT_EQ(ring.r > 200, c.look == L::Selected) << ring.r;
    }
}

class DesktopParticles : public Desktop {
protected:
    // One still particle of size metres at the origin, in front of the camera, that
    // never shrinks on screen (unless a test sets its cap).
    ParticleSystem& oneParticle(float size, Color color) {
        GameObject& o = CreateObject("Puff");
        auto& ps = o.addComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.startSpeed = MinMaxFloat(0.0f);
        ps.startLifetime = MinMaxFloat(100.0f);
        ps.startSize = MinMaxFloat(size);
        ps.startColor = color;
        ps.maxScreenSize = 1.0f;
        ps.emission.rateOverTime = 100;
        ps.simulate(0.0105f);
        ps.emission.rateOverTime = 0;
        return ps;
    }
};

// A particle is a disc that fades to its rim: whole at its centre, about 0.57 of its
// colour halfway out, and nothing at the corners of its square.
TEST_F(DesktopParticles, ParticleSpritesAreSoftDiscs) {
    camera({0, 0, 0});
    // Full-size view on any renderer, so pixels map one to one.
    app().device().qualityLevel = 4;
    ParticleSystem& ps = oneParticle(2.0f, {1, 1, 1, 1});
    ASSERT_EQ(ps.particleCount(), 1);
    frames(1);
    snap();
    // 2 m at 5 m with a 60 degree view of 180 pixels: 62.4 pixels across.
    const float half = 31.18f;
    const int cx = kW / 2, cy = kH / 2;
    EXPECT_GT(at(cx, cy).r, 245);
    // Half the radius out the colour is (1 - 0.25)^2 = 0.5625 of it.
    Rgb mid = at(cx + int(half * 0.5f), cy);
    EXPECT_NEAR(mid.r, 143, 12);
    EXPECT_NEAR(at(cx, cy + int(half * 0.5f)).r, 143, 12);
    // The square's corners (0.85 of the half-size on both axes) stay background.
    EXPECT_EQ(at(cx + int(half * 0.85f), cy + int(half * 0.85f)).r, 0);
    EXPECT_EQ(at(cx - int(half * 0.85f), cy - int(half * 0.85f)).r, 0);
    EXPECT_EQ(backend->sceneRenderer()->lastFrame().particlesDrawn, 1);
}

// Sparks add their light to what lies behind; soft particles cover it.
TEST_F(DesktopParticles, AdditiveSparksAddTheirLight) {
    struct Case {
        ParticleSystem::Blend blend;
        Color want;
    };
    const Color background{0.2f, 0.2f, 0.2f};
    const Case cases[] = {
        {ParticleSystem::Blend::Additive, {0.7f, 0.45f, 0.2f}},
        {ParticleSystem::Blend::Soft, {0.5f, 0.25f, 0.0f}},
    };
    camera(background);
    app().device().qualityLevel = 4;
    ParticleSystem& ps = oneParticle(2.0f, {0.5f, 0.25f, 0.0f, 1});
    for (const Case& c : cases) {
        ps.blend = c.blend;
        frames(1);
        snap();
        Rgb got = at(kW / 2, kH / 2);
        EXPECT_NEAR(got.r, c.want.r * 255, 4) << int(c.blend);
        EXPECT_NEAR(got.g, c.want.g * 255, 4) << int(c.blend);
        EXPECT_NEAR(got.b, c.want.b * 255, 4) << int(c.blend);
        expectNear(at(2, 2), background, "corner");
    }
}

// A particle right at the lens stays a small disc (its share of the view's height),
// and the UI is drawn over every particle.
TEST_F(DesktopParticles, ParticlesStayCappedAndUnderTheHud) {
    Camera& cam = camera({0, 0, 0});
    app().device().qualityLevel = 4;
    ParticleSystem& ps = oneParticle(3.0f, {1, 1, 1, 1});
    // 0.9 m from the eye, 3 m across: uncapped it would fill the whole view.
    cam.transform().setPosition({0, 0, -0.9f});
    ps.maxScreenSize = 0.2f;
    frames(1);
    snap();
    // 0.2 of 180 pixels: 36 across, so 18 from the centre is past its rim.
    EXPECT_GT(at(kW / 2, kH / 2).r, 245);
    EXPECT_EQ(at(kW / 2, kH / 2 + 20).r, 0);
    EXPECT_EQ(at(kW / 2 + 20, kH / 2).r, 0);
    EXPECT_GT(at(kW / 2, kH / 2 + 9).r, 80);
    // A HUD square over the middle keeps its own colour over the particle.
    Canvas& canvas = ui::MakeCanvas("Hud");
    ui::MakeImage(canvas.transform(), "Timer", {20, 20}, {0, 0}, {0, 0, 1, 1});
    frames(1);
    snap();
    Rgb hud = at(kW / 2, kH / 2);
    EXPECT_EQ(hud.r, 0);
    EXPECT_EQ(hud.b, 255);
    // Just below the square the particle still shows (0.6 of its radius out).
    EXPECT_GT(at(kW / 2, kH / 2 + 11).r, 60);
}

// Meshes outside the view are left out of the drawing (they may still cast shadows);
// those in it are drawn.
TEST_F(Desktop, MeshesOutsideTheViewAreNotDrawn) {
    camera({0, 0, 0});
    for (float x : {0.0f, -40.0f, 40.0f}) {
        GameObject& box = CreateObject("Box");
        box.transform().setPosition({x, 0, 0});
        box.addComponent<MeshRenderer>(PrimitiveShape::Box, Material("B"));
    }
    // Behind the eye.
    GameObject& behind = CreateObject("Behind");
    behind.transform().setPosition({0, 0, -20});
    behind.addComponent<MeshRenderer>(PrimitiveShape::Box, Material("B"));
    frames(1);
    snap();
    const SceneRenderer::FrameReport& r = backend->sceneRenderer()->lastFrame();
    EXPECT_EQ(r.meshesDrawn, 1);
    EXPECT_EQ(r.meshesOutOfView, 3);
}

// The software renderer draws the 3D view smaller at the lower presets and stretches
// it; a graphics card draws it whole. The UI is drawn at the window's size either way.
TEST_F(Desktop, LowerPresetsDrawAScaledView) {
    camera({0.3f, 0.5f, 0.7f});
    CreateObject("Box").addComponent<MeshRenderer>(PrimitiveShape::Box, Material("Box"));
    const bool software = backend->sceneRenderer()->software();
    struct Case {
        int level, w, h;
    };
    const Case onProcessor[] = {
        {0, 160, 90}, {1, 176, 99}, {2, 208, 117}, {3, 256, 144}, {4, 320, 180}};
    for (const Case& c : onProcessor) {
        SCOPED_TRACE(c.level);
        app().device().qualityLevel = c.level;
        snap();
        const SceneRenderer::FrameReport& r = backend->sceneRenderer()->lastFrame();
        EXPECT_EQ(r.viewWidth, software ? c.w : kW);
        EXPECT_EQ(r.viewHeight, software ? c.h : kH);
        // Stretched back over the whole game area: the corners show the background.
        expectNear(at(1, 1), {0.3f, 0.5f, 0.7f}, "top left");
        expectNear(at(kW - 2, kH - 2), {0.3f, 0.5f, 0.7f}, "bottom right");
    }
}

// A scene without a camera is seen whole from far off, whatever the preset's reach:
// a 2 km floor puts the overview's eye over a kilometre away, past LOW's 250 m.
TEST_F(Desktop, OverviewOfALargeSceneIgnoresThePresetsReach) {
    GameObject& floor = CreateObject("Floor");
    floor.transform().setLocalScale({2000, 1, 2000});
    floor.addComponent<MeshRenderer>(PrimitiveShape::Plane, Material("F", {0.3f, 0.6f, 0.2f}));
    CreateObject("Box").addComponent<MeshRenderer>(PrimitiveShape::Box, Material("B"));
    GameObject& sun = CreateObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});
    sun.addComponent<Light>();
    for (int level : {0, 2, 4}) {
        SCOPED_TRACE(level);
        app().device().qualityLevel = level;
        frames(1);
        snap();
        const SceneRenderer::FrameReport& r = backend->sceneRenderer()->lastFrame();
        EXPECT_EQ(r.meshesCulled, 0);
        EXPECT_EQ(r.meshesDrawn, 2);
        EXPECT_GT(r.farPlane, 1000.0f);
        // The sunlit floor's green shows near the bottom of the view, not the fog's
        // colour.
        Rgb near = at(kW / 2, kH - 10);
        EXPECT_GT(near.g, near.b + 60) << near.r << "," << near.g << "," << near.b;
    }
}

}  // namespace
}  // namespace wh::test
