/*
 * Checks that input commands reach game code in the frame that follows them and that malformed
 * ones are refused. A probe component logs what it reads in its update, and the script then looks
 * for those log lines.
 */
#include "runtime/scenario/ScenarioRunner.h"

#include <gtest/gtest.h>

#include "platform/input.h"

namespace wh {
namespace {

// Input commands land in the next frame's reads.
class InputProbe : public Component {
    WH_COMPONENT(InputProbe)
public:
    void onUpdate() override {
        if (Input::getKeyDown(KeyCode::Escape)) Log::info("escape down");
        if (Input::getButtonDown("Fire1")) Log::info("fire down");
        // 0.5 is exact in binary, so comparing with == is dependable here.
        if (Input::getAxis("Horizontal") == 0.5f) Log::info("half right");
        if (Input::touchCount() == 2) Log::info("two fingers");
    }
};

TEST(InputScenario, CommandsFeedTheNextFrame) {
    Log::setEcho(false);
    std::string out;
    AppConfig config;
    config.buildList = {{"Probe", [] {
                             CreateObject("Probe").addComponent<InputProbe>();
                             CreateObject("Ball").transform().setPosition({1, 2, 3});
                         }}};
    ScenarioRunner runner(config);
    // The input lines come before the single frame, and the log checks after it. No frame follows
    // teleport, so the position below must change at once.
    std::string script =
        "start\nkey 27 down\nbutton Fire1 down\naxis Horizontal 0.5\ntouches 2\nframes 1\n"
        "expect log \"escape down\"\nexpect log \"fire down\"\nexpect log \"half right\"\n"
        "expect log \"two fingers\"\nteleport Ball 4 5 6\n";
    EXPECT_EQ(runner.runScript(script, "t.scn", out), 0) << out;
    EXPECT_EQ(Find("Ball")->transform().position(), Vec3(4, 5, 6));
    // Each line breaks one rule: for example, key takes a number rather than a name, and touches
    // cannot be negative.
    for (const char* bad : {"key esc down", "button Fire1 sideways", "pointer 1 down",
                            "teleport Nowhere 1 2 3", "axis Horizontal lots", "touches -1"})
        EXPECT_TRUE(runner.runLine(bad).has_value()) << bad;
}

}  // namespace
}  // namespace wh
