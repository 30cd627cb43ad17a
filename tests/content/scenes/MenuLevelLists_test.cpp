// The level lists of the built menu, played with the mouse through the input service:
// the picked level comes to the middle of its list, and each list's scroll-bar handle
// is dragged along its track.
#include <climits>

#include "content/BuildList.h"
#include "content/menu/LevelBriefs.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/presentation/TextFader.h"
#include "game/progress/SaveKeys.h"
#include "platform/save_store.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

const std::string kHunting = "Canvas/LevelSelectionPanelParent/CarrierMode_LevelSelectionPanel/";
const std::string kOpenWorld = "Canvas/OpenWorldPanel/";

class MenuLists : public TestWorld {
protected:
    void open(int huntingCleared, int openWorldCleared) {
        boot(content::buildList());
        SaveStore::WriteInt(keys::FirstTime, 1);
        SaveStore::WriteInt(keys::Carrier_Total_Levels, 50);
        SaveStore::WriteInt(keys::Carrier_Level_Index, huntingCleared);
        SaveStore::WriteInt(keys::glumode_Level_Index, openWorldCleared);
        app().start("MainMenu");
        frames(2);
        clickOn("Canvas/MainMenuPanel/Play");
    }
    RectTransform& rect(const std::string& path) {
        GameObject* o = FindIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<RectTransform>();
    }
    Vec2 centre(const std::string& path) { return rect(path).screenRect().center(); }
    void pointer(Vec2 at) {
        InputService::get().feedPointerPosition(at);
        frames(1);
    }
    void press(Vec2 at) {
        InputService::get().feedPointerPosition(at);
        InputService::get().feedMouseButton(0, true);
        frames(1);
    }
    void release() {
        InputService::get().feedMouseButton(0, false);
        frames(1);
    }
    // A click, then the frame that draws what it opened (the UI answers the pointer
    // after the frame's late update).
    void clickOn(const std::string& path) {
        press(centre(path));
        release();
        frames(1);
    }
    float bar(const std::string& list) {
        return FindIncludingInactive(list + "Scrollbar")->getComponent<Scrollbar>()->value();
    }
    float view(const std::string& list) {
        return FindIncludingInactive(list + "ScrollView")
            ->getComponent<ScrollRect>()
            ->verticalNormalizedPosition();
    }
    // True when the level button's centre lies inside its list's viewport on screen.
    bool inView(const std::string& list, int level) {
        return rect(list + "ScrollView/Viewport")
            .screenRect()
            .contains(centre(list + "ScrollView/Viewport/Content/Level" + std::to_string(level)));
    }
};

TEST_F(MenuLists, EveryLevelButtonLiesInsideItsListsContent) {
    open(0, 0);
    for (const auto& [list, levels] : {std::pair{kHunting, 50}, std::pair{kOpenWorld, 20}}) {
        const std::string content = list + "ScrollView/Viewport/Content";
        const Rect inside = rect(content).screenRect();
        for (int level = 1; level <= levels; ++level) {
            const Rect r = rect(content + "/Level" + std::to_string(level)).screenRect();
            SCOPED_TRACE(list + std::to_string(level));
            EXPECT_TRUE(inside.contains(r.min()) && inside.contains(r.max()));
        }
        // The first row sits 10 below the content's top, the last 10 above its bottom.
        EXPECT_NEAR(rect(content + "/Level1").screenRect().yMax(), inside.yMax() - 22.5f, 0.05f);
        EXPECT_NEAR(rect(content + "/Level" + std::to_string(levels)).screenRect().yMin(),
                    inside.yMin() + 22.5f, 0.05f);
    }
}

TEST_F(MenuLists, HuntingListOpensOnTheNextLevelAtTheBottom) {
    // Past 45 the progress animation is off, so only the focus moves the list.
    open(46, 0);
    EXPECT_FALSE(inView(kHunting, 47)) << "the list starts at the top";
    clickOn("Canvas/ModesSelectionPanel/Hunting");
    EXPECT_FLOAT_EQ(view(kHunting), 0.0f);
    EXPECT_FLOAT_EQ(bar(kHunting), 0.0f);
    EXPECT_TRUE(inView(kHunting, 47));
    advance(4);
    EXPECT_FLOAT_EQ(view(kHunting), 0.0f);
}

TEST_F(MenuLists, PickedHuntingLevelComesToTheMiddle) {
    open(0, 0);
    clickOn("Canvas/ModesSelectionPanel/Hunting");
    // The progress animation (0.5 s pause, 3 s move) ends at the top for a new game.
    advance(4);
    EXPECT_NEAR(view(kHunting), 1.0f, 1e-4f);
    EXPECT_TRUE(inView(kHunting, 1));

    // A press on the track below the handle jumps the bar to the bottom rows.
    const Rect track = rect(kHunting + "Scrollbar").screenRect();
    press({track.center().x, track.yMin() + 2});
    release();
    EXPECT_NEAR(view(kHunting), 0.0f, 1e-4f);
    ASSERT_TRUE(inView(kHunting, 43));

    // Level 43 sits on row 9 of 10: its centre is 197.5 above the content's bottom,
    // so the view's bottom goes 67.5 of the 1010 the list can scroll.
    clickOn(kHunting + "ScrollView/Viewport/Content/Level43");
    EXPECT_NEAR(view(kHunting), 0.0668317f, 1e-4f);
    EXPECT_NEAR(centre(kHunting + "ScrollView/Viewport/Content/Level43").y,
                rect(kHunting + "ScrollView/Viewport").screenRect().center().y, 0.05f);
}

TEST_F(MenuLists, HuntingHandleDragsTheListAndStaysOnItsTrack) {
    open(46, 0);
    clickOn("Canvas/ModesSelectionPanel/Hunting");
    const std::string handle = kHunting + "Scrollbar/Handle";
    const Rect track = rect(kHunting + "Scrollbar").screenRect();
    ASSERT_FLOAT_EQ(bar(kHunting), 0.0f);
    const Vec2 start = centre(handle);

    // The handle is 260 × 260 / 1270 = 53.23 long, so it travels 206.77 along the
    // track: 100 up is 0.4836 of the list. Sideways the handle stays on the track.
    press(start);
    pointer({start.x + 40, start.y + 50});
    pointer({start.x + 40, start.y + 100});
    EXPECT_NEAR(bar(kHunting), 0.483625f, 1e-3f);
    EXPECT_NEAR(view(kHunting), 0.483625f, 1e-3f);
    EXPECT_NEAR(centre(handle).x, track.center().x, 0.05f);

    // Far past the top, the handle's top meets the track's top.
    pointer({start.x, start.y + 600});
    EXPECT_NEAR(bar(kHunting), 1.0f, 1e-4f);
    EXPECT_NEAR(view(kHunting), 1.0f, 1e-4f);
    EXPECT_NEAR(rect(handle).screenRect().yMax(), track.yMax(), 0.05f);
    EXPECT_TRUE(inView(kHunting, 1));

    // Released, the handle no longer follows the pointer.
    release();
    pointer({start.x, start.y});
    EXPECT_NEAR(bar(kHunting), 1.0f, 1e-4f);
}

TEST_F(MenuLists, OpenWorldHandleFollowsThePointersHeightWithinItsTrack) {
    open(0, 0);
    clickOn("Canvas/ModesSelectionPanel/OpenWorld");
    advance(4);
    ASSERT_NEAR(bar(kOpenWorld), 1.0f, 1e-4f);
    const std::string handle = kOpenWorld + "Scrollbar/Handle";
    const Rect track = rect(kOpenWorld + "Scrollbar").screenRect();
    const Vec2 start = centre(handle);

    // Four rows in a view two rows high: the handle is half the track (130) and
    // travels 130, so 65 down is half the list.
    press(start);
    pointer({start.x - 30, start.y - 65});
    EXPECT_NEAR(bar(kOpenWorld), 0.5f, 1e-3f);
    EXPECT_NEAR(view(kOpenWorld), 0.5f, 1e-3f);
    EXPECT_NEAR(centre(handle).x, track.center().x, 0.05f);

    // Far below the bottom, the bar puts the handle back with its bottom on the track's.
    pointer({start.x, start.y - 500});
    EXPECT_NEAR(bar(kOpenWorld), 0.0f, 1e-4f);
    EXPECT_NEAR(rect(handle).screenRect().yMin(), track.yMin(), 0.05f);
    EXPECT_TRUE(inView(kOpenWorld, 20));
    release();
    pointer(start);
    EXPECT_NEAR(bar(kOpenWorld), 0.0f, 1e-4f);
}

TEST_F(MenuLists, PickedOpenWorldLevelComesToTheMiddleAndStaysThereWhenShownAgain) {
    open(0, 0);
    clickOn("Canvas/ModesSelectionPanel/OpenWorld");
    // Nothing picked yet: the list opens with the progress animation's jump alone.
    EXPECT_NEAR(view(kOpenWorld), 0.05f, 1e-4f);
    advance(4);
    // Level 8 is on row 2 of 4: its centre is 322.5 above the content's bottom, so the
    // view's bottom goes 192.5 of the 260 the list can scroll.
    clickOn(kOpenWorld + "ScrollView/Viewport/Content/Level8");
    EXPECT_NEAR(view(kOpenWorld), 0.740385f, 1e-4f);
    clickOn(kOpenWorld + "Back");
    clickOn("Canvas/ModesSelectionPanel/OpenWorld");
    EXPECT_NEAR(view(kOpenWorld), 0.740385f, 1e-4f) << "shown again, before the animation";
}

TEST_F(MenuLists, ATransportPickShowsItsBriefingAndFadesItsFirstLineIn) {
    open(0, 0);
    clickOn("Canvas/ModesSelectionPanel/Transport");
    const std::string list = "Canvas/LevelSelectionPanelParent/Dino_LevelSelectionPanel/";
    auto line = [&](int k) {
        return FindIncludingInactive(list + "Description" + std::to_string(k))
            ->getComponent<Text>()
            ->text();
    };
    ASSERT_NE(Find(list + "Level1"), nullptr) << "the transport list is not open";
    EXPECT_EQ(line(1), "PICK A LEVEL");
    struct Pick {
        int level;
        const char *first, *second, *third;
    };
    for (Pick p :
         {Pick{1, "LEVEL 1: BUFFALO", "TIME LIMIT 2:00", "Load by the truck"},
          Pick{2, "LEVEL 2: GAZELLE", "TIME LIMIT 1:30", "Load by the truck, 2 gates"},
          Pick{3, "LEVEL 3: ZEBRA", "TIME LIMIT 2:30", "Drive to the pickup, then load"}}) {
        SCOPED_TRACE(p.level);
        clickOn(list + "Level" + std::to_string(p.level));
        EXPECT_EQ(line(1), p.first);
        EXPECT_EQ(line(2), p.second);
        EXPECT_EQ(line(3), p.third);
        auto* fader = FindIncludingInactive(list + "Description1")->getComponent<TextFader>();
        ASSERT_NE(fader, nullptr);
        EXPECT_TRUE(fader->enabled()) << "the first line fades in again";
        EXPECT_LE(fader->currentLetterIndex, 1);
        advance(2.0);
        EXPECT_FALSE(fader->enabled()) << "and is then drawn whole";
    }
}

TEST_F(MenuLists, TransportBriefingLinesReadTheNearestLevelForABadIndex) {
    EXPECT_EQ(content::menu::TransportLevelLines(-5)[0], "LEVEL 1: BUFFALO");
    EXPECT_EQ(content::menu::TransportLevelLines(INT_MAX), content::menu::TransportLevelLines(9));
    EXPECT_EQ(content::menu::TransportLevelLines(9)[0].rfind("LEVEL 10: ", 0), 0u);
    EXPECT_EQ(content::menu::TransportLevelLines(3)[2], "Load by the truck, 3 gates");
}

}  // namespace
}  // namespace wh::test
