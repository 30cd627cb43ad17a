// What the HUD's shapes put on screen: round images and gauges, the built-in icons
// (turned with their image) and the dark outline round light text, read back from a
// small offscreen window.
#include "runtime/backend/desktop/UiRenderer.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>

#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/backend/desktop/DesktopBackend.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct Rgb {
    int r, g, b;
};

class UiPixels : public TestWorld {
protected:
    static constexpr int kW = 320, kH = 180;
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LP_NUM_THREADS", "0", 1);
        // Keeps the software driver mapped for the leak checker (see DesktopBackend_test).
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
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
        backend->configure(config_.device);
        boot();
        GameObject& eye = CreateObject("Camera");
        eye.setTag("MainCamera");
        Camera& c = eye.addComponent<Camera>();
        c.clearToSky = false;
        c.backgroundColor = {0, 0, 0, 1};
        canvas = &ui::MakeCanvas("Canvas");
    }
    void TearDown() override {
        TestWorld::TearDown();
        backend.reset();
    }
    void snap() {
        frames(1);
        backend->draw(app());
        pixels = backend->readPixels();
    }
    // Pixel at x right, y up from the screen's centre (the canvas's own axes).
    Rgb at(int x, int y) const {
        const int px = kW / 2 + x, py = kH / 2 - y;
        std::size_t i = (std::size_t(py) * kW + std::size_t(px)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    std::unique_ptr<DesktopBackend> backend;
    std::vector<std::uint8_t> pixels;
    Canvas* canvas = nullptr;
};

TEST_F(UiPixels, RoundImageIsADiscInsideItsSquare) {
    Image& disc = ui::MakeImage(canvas->transform(), "Disc", {100, 100}, {0, 0}, {1, 0, 0, 1});
    disc.round = true;
    snap();
    EXPECT_GT(at(0, 0).r, 200);
    EXPECT_GT(at(45, 0).r, 200) << "just inside the rim";
    EXPECT_LT(at(45, 45).r, 20) << "the square's corner stays clear";
    disc.round = false;
    snap();
    EXPECT_GT(at(45, 45).r, 200) << "a square image fills its corner";
}

TEST_F(UiPixels, RoundGaugeFillsClockwiseFromTheTopOverItsBacking) {
    Image& gauge = ui::MakeImage(canvas->transform(), "Gauge", {120, 120}, {0, 0}, {1, 0, 0, 1});
    gauge.round = true;
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.fillOrigin = 2;
    gauge.fillBacking = {0, 0, 1, 1};
    gauge.setFillAmount(0.25f);
    snap();
    // A quarter from twelve o'clock clockwise: the upper right.
    EXPECT_GT(at(30, 30).r, 200);
    EXPECT_LT(at(30, 30).b, 20);
    // The rest shows the backing, and the square's corners nothing.
    EXPECT_GT(at(-30, 30).b, 200);
    EXPECT_GT(at(30, -30).b, 200);
    EXPECT_LT(at(58, 58).b, 20);
    gauge.setFillAmount(0);
    snap();
    EXPECT_GT(at(30, 30).b, 200) << "an empty gauge still shows its backing";
}

TEST_F(UiPixels, PauseIconDrawsTwoBarsOnASeeThroughImage) {
    Image& icon = ui::MakeImage(canvas->transform(), "Pause", {100, 100}, {0, 0}, {0, 0, 0, 0});
    icon.icon = Icon::Pause;
    icon.iconColor = {0, 1, 0, 1};
    snap();
    EXPECT_GT(at(-17, 0).g, 200) << "left bar";
    EXPECT_GT(at(17, 0).g, 200) << "right bar";
    EXPECT_LT(at(0, 0).g, 20) << "the gap between them";
    EXPECT_LT(at(-17, 40).g, 20) << "above the bars";
    auto& group = canvas->gameObject().addComponent<CanvasGroup>();
    group.alpha = 0;
    snap();
    EXPECT_LT(at(-17, 0).g, 20) << "a faded group hides the icon too";
}

TEST_F(UiPixels, NeedleTurnsWithItsImage) {
    Image& needle = ui::MakeImage(canvas->transform(), "Needle", {120, 120}, {0, 0}, {0, 0, 0, 0});
    needle.icon = Icon::Needle;
    needle.iconColor = {1, 1, 1, 1};
    snap();
    EXPECT_GT(at(0, 40).r, 200) << "upright: the tip is above the hub";
    EXPECT_LT(at(40, 0).r, 20);
    // A quarter turn clockwise points it to the right.
    needle.transform().setLocalRotation(math::AngleAxis(-90, Vec3(0, 0, 1)));
    snap();
    EXPECT_GT(at(40, 0).r, 200);
    EXPECT_LT(at(0, 40).r, 20);
}

TEST_F(UiPixels, LightTextGetsADarkOutlineThatReadsOnAPaleBackground) {
    ui::MakeImage(canvas->transform(), "Sky", {kW, kH}, {0, 0}, {0.9f, 0.9f, 0.9f, 1});
    Text& label = ui::MakeText(canvas->transform(), "Label", "HELLO", {300, 60}, {0, 0}, 40);
    label.alignment = TextAnchor::MiddleCenter;
    auto darkPixels = [&] {
        int n = 0;
        for (int y = -30; y < 30; ++y)
            for (int x = -150; x < 150; ++x)
                n += at(x, y).r < 100;
        return n;
    };
    // Without its edge, white on pale grey would leave no pixel this dark.
    label.color = {1, 1, 1, 1};
    snap();
    EXPECT_GT(darkPixels(), 200);
    label.setText("");
    snap();
    EXPECT_EQ(darkPixels(), 0);
}

TEST_F(UiPixels, FaceSizesIncludeTextsOfHiddenPanelsAtTheCanvasScale) {
    Canvas& scaled = ui::MakeCanvas("Scaled", 1, {640, 360});
    Text& shown = ui::MakeText(canvas->transform(), "Shown", "A", {100, 40}, {0, 0}, 20);
    GameObject& panel = ui::MakeRect(scaled.transform(), "Panel", {100, 100}).gameObject();
    ui::MakeText(panel.transform(), "Title", "B", {100, 40}, {0, 0}, 30);
    panel.setActive(false);
    frames(1);
    // The window is 320 x 180: half the 640 x 360 reference, so 30 draws 15 pixels tall.
    EXPECT_EQ(UiRenderer::textSizesInUse(), (std::vector<float>{15, 20}));
    shown.fontSize = 15;
    EXPECT_EQ(UiRenderer::textSizesInUse(), (std::vector<float>{15})) << "each size once";
}

}  // namespace
}  // namespace wh::test
