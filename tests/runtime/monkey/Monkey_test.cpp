/*
 * Drives whole games through RunMonkey and judges each by its return code and the text report it
 * fills in. The codes expected here are 0 for a run without fault, 1 for a run ended by an error
 * line and 2 for refused options. Two small helpers pick the report apart, so that runs can be
 * compared without figures that vary.
 */
#include "runtime/monkey/Monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "content/BuildList.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace wh::test {
namespace {

// Logs one error line on its given frame, as a fault in the game would.
class FaultAfter : public Component {
    WH_COMPONENT(FaultAfter)
public:
    // Counted in updates of this component, the first being 1; set it before the first update.
    int frame = 30;
    int seen = 0;
    void onUpdate() override {
        // Equality rather than >= makes the fault a single line, however long the run goes on.
        if (++seen == frame) Log::error("FaultAfter: injected fault");
    }
};

// The lines of a report without the memory figures, which differ between runs.
std::string withoutMemory(const std::string& report) {
    std::istringstream in(report);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("memory:", 0) != 0) out += line + '\n';
    return out;
}

// Gives the first line that begins with head, or an empty string when there is none, which is why
// the tests compare the result with "".
std::string lineStarting(const std::string& report, const std::string& head) {
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(head, 0) == 0) return line;
    return {};
}

TEST(Monkey, SameSeedPlaysTheSameGame) {
    AppConfig config;
    config.buildList = content::buildList();
    MonkeyOptions options;
    options.seconds = 25;
    options.seed = 7;
    std::string first, second;
    EXPECT_EQ(RunMonkey(config, options, first), 0) << first;
    EXPECT_EQ(RunMonkey(config, options, second), 0) << second;
    EXPECT_EQ(withoutMemory(first), withoutMemory(second));
    // The boot bar takes 10 s, so 25 s of play reach the menu and press its buttons.
    EXPECT_EQ(lineStarting(first, "scene order: Boot MainMenu").empty(), false) << first;
    EXPECT_NE(lineStarting(first, "actions:").find("click "), std::string::npos) << first;
    // 25 s at 60 frames a second make the 1500 frames.
    EXPECT_NE(lineStarting(first, "monkey: seed 7, 1500 frames"), "") << first;
    EXPECT_NE(lineStarting(first, "memory: start "), "") << first;

    options.seed = 8;
    std::string other;
    EXPECT_EQ(RunMonkey(config, options, other), 0) << other;
    EXPECT_NE(lineStarting(other, "actions:"), lineStarting(first, "actions:"))
        << "another seed plays another game";
}

TEST(Monkey, StopsAtTheFirstErrorLine) {
    AppConfig config;
    config.buildList = {
        {"Start", [] { CreateObject("Faulty").addComponent<FaultAfter>().frame = 30; }}};
    MonkeyOptions options;
    options.seconds = 60;
    options.seed = 3;
    std::string report;
    EXPECT_EQ(RunMonkey(config, options, report), 1) << report;
    EXPECT_NE(report.find("result: fault at frame 30 in Start: FaultAfter: injected fault"),
              std::string::npos)
        << report;
    // The 60 s asked for would be 3600 frames; a count of 30 shows that the run ended on the
    // faulty frame itself.
    EXPECT_NE(lineStarting(report, "monkey: seed 3, 30 frames"), "") << report;
}

TEST(Monkey, RunsForTheGivenGameTimeAndRefusesABadOne) {
    AppConfig config;
    config.buildList = {{"Start", [] { CreateObject("Nothing"); }}};
    MonkeyOptions options;
    options.seconds = 2;
    std::string report;
    EXPECT_EQ(RunMonkey(config, options, report), 0) << report;
    EXPECT_NE(lineStarting(report, "monkey: seed 0, 120 frames"), "") << report;
    EXPECT_NE(report.find("result: no fault"), std::string::npos) << report;
    // A negative, a value that fails every ordered comparison, and one that is finite but far too
    // large to turn into a frame count.
    for (double bad : {-1.0, std::nan(""), 1e300}) {
        options.seconds = bad;
        EXPECT_EQ(RunMonkey(config, options, report), 2) << bad;
        EXPECT_NE(report.find("seconds must be"), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace wh::test
