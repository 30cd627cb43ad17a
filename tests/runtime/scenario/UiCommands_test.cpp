/*
 * Runs short text scripts through a ScenarioRunner against a small menu built in code, then checks
 * the return code, the report text and the number of clicks that arrived. run() registers
 * buildMenu as the one scene, so a script needs its start line before it can find a button or a
 * label. The menu's buttons share one Tally, which keeps the count and writes it to a label;
 * scripts read the label while the C++ side reads the count. Passing scripts return 0. Failing
 * ones are listed in a table, return 1 and must name what was found instead.
 */
#include "runtime/scenario/ScenarioRunner.h"

#include <gtest/gtest.h>

#include "platform/ui.h"

namespace wh {
namespace {

// Writes how often it was clicked into a label, so scripts can check it.
class Tally : public Component {
    WH_COMPONENT(Tally)
public:
    Ref<Text> label;
    int count = 0;
    void bump() {
        ++count;
        label->setText("clicks " + std::to_string(count));
    }
};

// Menu on a 1280 x 720 screen: PLAY at the centre, two "Shop" buttons, a locked
// "Garage", "Hidden" under a covering panel on a higher canvas, an inactive "Quit",
// a fill bar at 0.5.
Button& menuButton(Transform& parent, Tally& tally, const char* name, const char* text, Vec2 pos) {
    Button& b = ui::MakeButton(parent, name, text, {120, 40}, pos);
    // Each button reports to the same Tally, so its count is a total over the menu and does not
    // tell which button fired.
    b.onClick.add<&Tally::bump>(Ref<Tally>(tally), MessageArg{});
    return b;
}

void buildMenu() {
    Canvas& c = ui::MakeCanvas("Canvas");
    Text& label = ui::MakeText(c.transform(), "Clicks", "clicks 0", {200, 40}, {0, 300});
    Tally& tally = c.gameObject().addComponent<Tally>();
    tally.label = Ref<Text>(label);
    auto button = [&](const char* name, const char* text, Vec2 pos) -> Button& {
        return menuButton(c.transform(), tally, name, text, pos);
    };
    button("Play", "PLAY", {0, 0});
    button("ShopA", "Shop", {0, 100});
    button("ShopB", "Shop", {0, 150});
    button("Garage", "Garage", {0, -100}).interactable = false;
    // The button spans 120 x 40 around (300, 0) and the Overlay image 200 x 200 around the same
    // point, so no part of the button stays uncovered. Moving one without the other breaks the
    // "Covered" case.
    button("Hidden", "Hidden", {300, 0});
    button("Quit", "Quit", {-300, 0}).gameObject().setActive(false);
    Image& bar = ui::MakeImage(c.transform(), "Bar", {200, 20}, {0, -200});
    bar.type = ImageType::Filled;
    bar.setFillAmount(0.5f);
    Canvas& over = ui::MakeCanvas("Overlay", 10);
    ui::MakeImage(over.transform(), "Cover", {200, 200}, {300, 0});
}

class UiScenario : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    int run(const std::string& script) {
        AppConfig config;
        config.buildList = {{"Menu", buildMenu}};
        ScenarioRunner runner(config);
        out.clear();
        int rc = runner.runScript(script, "t.scn", out);
        // The count must be read here, while the local runner still exists. Without an app, or
        // without a Tally in the scene, clicks keeps its starting value of -1.
        if (runner.app())
            if (auto* t = FindObjectOfType<Tally>()) clicks = t->count;
        return rc;
    }
    std::string out;
    int clicks = -1;
};

TEST_F(UiScenario, ClickMatchesTheLabelIgnoringCase) {
    EXPECT_EQ(run("start\nclick \"play\"\nexpect text Canvas/Clicks \"clicks 1\"\n"
                  "click-path Canvas/ShopA\nexpect text Canvas/Clicks \"clicks 2\"\n"),
              0)
        << out;
    EXPECT_EQ(clicks, 2);
}

// The release is 2 pixels above the press but still on the 40-high button, which spans y 340 to
// 380. The label is checked twice because the pointer lines alone must not click: it still reads 0
// after them and 1 after one frame.
TEST_F(UiScenario, PointerDownUpClicksThroughInputAtTheNextFrame) {
    // The PLAY button is at the screen centre; y counts from the bottom.
    EXPECT_EQ(run("start\npointer 640 360 down\npointer 640 362 up\n"
                  "expect text Canvas/Clicks \"clicks 0\"\nframes 1\n"
                  "expect text Canvas/Clicks \"clicks 1\"\n"),
              0)
        << out;
}

struct FailCase {
    // Becomes the suffix of the gtest test name, so it must be unique in the list and hold no
    // spaces or punctuation.
    const char* name;
    const char* script;
    std::vector<const char*> expected;  // every text the report must contain
};

class UiScenarioFailure : public UiScenario, public ::testing::WithParamInterface<FailCase> {};

TEST_P(UiScenarioFailure, ReportsWhatWasFound) {
    EXPECT_EQ(run(GetParam().script), 1) << out;
    for (const char* e : GetParam().expected)
        EXPECT_NE(out.find(e), std::string::npos) << "missing: " << e << "\n" << out;
    // At most 0 rather than equal to 0, because the script that never starts leaves clicks at -1.
    EXPECT_LE(clicks, 0) << "a failed click must not fire anything";
}

// The report counts script lines from 1, so a command after "start" is reported as t.scn:2. The
// two fill values miss the bar's 0.5 by 0.015 and 0.02, one on each side, and both must fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiScenarioFailure,
    ::testing::Values(
        FailCase{"UnknownLabel",
                 "start\nclick \"Options\"\n",
                 {"t.scn:2: click \"Options\"", "labelled \"Options\"",
                  "candidates:", "\"PLAY\" (Canvas/Play)", "\"Shop\" (Canvas/ShopA)",
                  "\"Hidden\" (Canvas/Hidden)"}},
        FailCase{"TwoMatches",
                 "start\nclick \"SHOP\"\n",
                 {"found 2 active interactable buttons labelled \"SHOP\"", "(Canvas/ShopA)",
                  "(Canvas/ShopB)"}},
        FailCase{"NotInteractable",
                 "start\nclick Garage\n",
                 {"found no active interactable button labelled \"Garage\"",
                  "\"Garage\" (Canvas/Garage) is not interactable"}},
        FailCase{"Inactive", "start\nclick Quit\n", {"labelled \"Quit\"", "candidates:"}},
        FailCase{
            "Covered",
            "start\nclick Hidden\n",
            {"\"Hidden\" (Canvas/Hidden)", "does not get the pointer", "it hits Overlay/Cover"}},
        FailCase{
            "PathNotButton", "start\nclick-path Canvas/Bar\n", {"found no Button on Canvas/Bar"}},
        FailCase{"PathLocked", "start\nclick-path Canvas/Garage\n", {"not interactable"}},
        FailCase{
            "PathMissing", "start\nclick-path Canvas/Nope\n", {"found no object at Canvas/Nope"}},
        FailCase{"TextDiffers",
                 "start\nexpect text Canvas/Clicks \"clicks 3\"\n",
                 {"found \"clicks 0\""}},
        FailCase{"TextOnImage",
                 "start\nexpect text Canvas/Bar \"x\"\n",
                 {"found no Text on Canvas/Bar"}},
        FailCase{"FillJustOutside", "start\nexpect fill Canvas/Bar 0.515\n", {"found fill 0.5"}},
        FailCase{"FillBelow", "start\nexpect fill Canvas/Bar 0.48\n", {"found fill 0.5"}},
        FailCase{"FillUsage", "start\nexpect fill Canvas/Bar\n", {"usage: expect fill"}},
        FailCase{"FillNotANumber",
                 "start\nexpect fill Canvas/Bar half\n",
                 {"found 'half': VALUE must be a finite number from 0 to 1"}},
        FailCase{"BeforeStart", "click PLAY\n", {"has not started"}}),
    [](const ::testing::TestParamInfo<FailCase>& p) { return std::string(p.param.name); });

// Both neighbours are 0.009 away from 0.5. Together with the failing 0.515 this holds the
// tolerance between 0.009 and 0.015.
TEST_F(UiScenario, FillWithinOneHundredthPasses) {
    EXPECT_EQ(run("start\nexpect fill Canvas/Bar 0.5\nexpect fill Canvas/Bar 0.509\n"
                  "expect fill Canvas/Bar 0.491\n"),
              0)
        << out;
}

}  // namespace
}  // namespace wh
