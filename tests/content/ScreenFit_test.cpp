// Every scene's interface at the common window shapes: each button and label, in the
// panels shown at start and in those a player opens later (built hidden), lies wholly
// on screen. Elements inside a scroll view are judged by the view, which cuts them.
#include <cmath>
#include <sstream>

#include "content/BuildList.h"
#include "platform/touch_controls.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "runtime/ads/AdNetwork.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

// 4:3, 16:10, 16:9 and 21:9, at the sizes players' windows usually have.
const Shape kShapes[] = {
    {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"21:9", 2560, 1080}};

class ScreenFit : public TestWorld {
protected:
    // The element whose rectangle must be on screen: the outermost scroll view above
    // element, or element itself.
    static RectTransform* judged(RectTransform& element) {
        RectTransform* out = &element;
        for (Transform* t = element.transform().parent(); t; t = t->parent())
            if (auto* scroll = t->gameObject().getComponent<ScrollRect>())
                if (auto* rt = scroll->gameObject().getComponent<RectTransform>()) out = rt;
        return out;
    }
    static bool onCanvas(const GameObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (t->gameObject().getComponent<Canvas>()) return true;
        return false;
    }
    // "Scene/path at 4:3: 1 2 3 4 outside 1024 x 768" for each element off screen.
    std::vector<std::string> offScreen(const Shape& shape) {
        std::vector<std::string> out;
        auto check = [&](const GameObject& o) {
            auto* rt = o.getComponent<RectTransform>();
            if (!rt || !onCanvas(o)) return;
            RectTransform* j = judged(*rt);
            Rect r = j->screenRect();
            // Half a pixel of rounding either way.
            const float w = float(shape.width), h = float(shape.height), e = 0.5f;
            if (r.xMin() >= -e && r.yMin() >= -e && r.xMax() <= w + e && r.yMax() <= h + e) return;
            std::ostringstream line;
            line << Scenes::Active().name << " " << j->gameObject().path() << " at " << shape.name
                 << ": " << r.x << " " << r.y << " " << r.width << " " << r.height;
            out.push_back(line.str());
        };
        for (Button* b : FindObjectsOfType<Button>(true))
            check(b->gameObject());
        for (Text* t : FindObjectsOfType<Text>(true))
            if (!t->text().empty()) check(t->gameObject());
        // Pictures a player reads or presses: icons, round pads and gauges, sliders and
        // the on-screen sticks and pads.
        for (Image* i : FindObjectsOfType<Image>(true))
            if (i->icon != Icon::None || i->round) check(i->gameObject());
        for (Scrollbar* s : FindObjectsOfType<Scrollbar>(true))
            check(s->gameObject());
        for (Slider* s : FindObjectsOfType<Slider>(true))
            check(s->gameObject());
        for (TouchJoystick* j : FindObjectsOfType<TouchJoystick>(true))
            check(j->gameObject());
        for (TouchButton* b : FindObjectsOfType<TouchButton>(true))
            check(b->gameObject());
        for (VehicleTouchButton* b : FindObjectsOfType<VehicleTouchButton>(true))
            check(b->gameObject());
        return out;
    }
};

TEST_F(ScreenFit, EveryButtonAndLabelOfEverySceneIsOnScreen) {
    config_.device.screenWidth = 1280;
    config_.device.screenHeight = 720;
    boot(content::buildList());
    int checked = 0, pictures = 0;
    for (int i = 0; i < Scenes::BuildCount(); ++i) {
        Scenes::Load(i);
        frames(3);
        for (const Shape& shape : kShapes) {
            app().device().screenWidth = shape.width;
            app().device().screenHeight = shape.height;
            frames(1);
            for (const std::string& miss : offScreen(shape))
                ADD_FAILURE() << miss;
            checked += int(FindObjectsOfType<Button>(true).size());
            for (Image* image : FindObjectsOfType<Image>(true))
                pictures += image->icon != Icon::None || image->round ? 1 : 0;
        }
    }
    // The menu alone has dozens of buttons: an empty walk would prove nothing.
    EXPECT_GT(checked, 100);
    EXPECT_GT(pictures, 20) << "the HUDs' icons, pads and gauges were not walked";
}

// The menu's top-right corner belongs to the banner (320 x 50 pixels at any window
// size): no label or button of any menu screen, the cash above all, lies under it.
TEST_F(ScreenFit, TheMenuBannerCoversNoLabelOrButton) {
    struct Restore {
        AdNetworkSettings saved = AdNetwork::defaults();
        ~Restore() { AdNetwork::defaults() = saved; }
    } restore;
    AdNetwork::defaults().fill = 1;
    AdNetwork::defaults().loadDelaySeconds = 0.1;
    config_.device.screenWidth = 1280;
    config_.device.screenHeight = 720;
    boot(content::buildList());
    advance(1.0);
    Scenes::Load("MainMenu");
    frames(3);
    ASSERT_TRUE(AdNetwork::get().bannerVisible(AdKind::Banner));
    int cash = 0;
    for (const Shape& shape : kShapes) {
        app().device().screenWidth = shape.width;
        app().device().screenHeight = shape.height;
        frames(1);
        GameObject* slot = Find("AdOverlay/Banner0");
        ASSERT_NE(slot, nullptr) << shape.name;
        const Rect banner = slot->getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(banner.width, 320, 0.5f) << shape.name;
        EXPECT_NEAR(banner.height, 50, 0.5f) << shape.name;
        EXPECT_NEAR(banner.x, float(shape.width - 320), 0.5f) << shape.name;
        auto covered = [&](const GameObject& o) {
            auto* rt = o.getComponent<RectTransform>();
            if (!rt || o.path().rfind("AdOverlay", 0) == 0) return;
            // A scroll view cuts what it holds: the view is what shows.
            const Rect r = judged(*rt)->screenRect();
            const bool apart = r.xMax() <= banner.xMin() || r.xMin() >= banner.xMax() ||
                               r.yMax() <= banner.yMin() || r.yMin() >= banner.yMax();
            if (!apart) ADD_FAILURE() << o.path() << " lies under the banner at " << shape.name;
        };
        for (Text* t : FindObjectsOfType<Text>(true)) {
            if (t->text().empty()) continue;
            covered(t->gameObject());
            cash += t->gameObject().name() == "Cash" ? 1 : 0;
        }
        for (Button* b : FindObjectsOfType<Button>(true))
            covered(b->gameObject());
    }
    // Main, modes, store, gun and truck screens each show the cash, at four shapes.
    EXPECT_EQ(cash, 5 * 4);
}

}  // namespace
}  // namespace wh::test
