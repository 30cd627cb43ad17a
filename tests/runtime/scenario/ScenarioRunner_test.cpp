/*
 * Runs whole scenario scripts and single lines against a runner with two tiny scenes and a save
 * file, and checks exit codes, reports and limits. Most tests go through the fixture's run(),
 * which builds a fresh runner, plays the text as t.scn and keeps the report in out; tests that
 * need to look inside a runner build their own. The failure tables feed one parameterised test,
 * and the later tests cover the frame budget, the cap on starts, odd bytes in the text, script
 * size and how saved keys last.
 */
#include "runtime/scenario/ScenarioRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace wh {
namespace {

class Scenario : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // The process id keeps test processes running at the same time from sharing a save file.
        // The remove that follows clears one left by an earlier run with the same id.
        path = ::testing::TempDir() + "/wildhaul-scenario-" + std::to_string(::getpid()) + ".db";
        std::remove(path.c_str());
    }
    void TearDown() override {
        // SQLite can keep -wal and -shm files beside the database, so they are removed along with
        // it.
        for (const char* s : {"", "-wal", "-shm"})
            std::remove((path + s).c_str());
    }
    AppConfig config() const {
        AppConfig c;
        c.savePath = path;
        // Boot comes first because a plain start loads the first scene in the list. Panel starts
        // inactive so that a failure case can find it in that state.
        c.buildList = {{"Boot", [] { CreateObject("Thing"); }},
                       {"Menu", [] { CreateObject("Panel").setActive(false); }}};
        return c;
    }
    // scriptSeconds: the whole script's frame budget (0: the usual one).
    int run(const std::string& script, double scriptSeconds = 0) {
        ScenarioRunner runner(config());
        if (scriptSeconds > 0) runner.setScriptSecondsLimit(scriptSeconds);
        out.clear();
        return runner.runScript(script, "t.scn", out);
    }
    std::string path;
    std::string out;
};

TEST_F(Scenario, PassingScriptExitsZero) {
    EXPECT_EQ(run("# comment\n\nset key \"Vehicle 0\" 1\nset memory 1024\nstart\nexpect key "
                  "\"Vehicle 0\" 1\n"
                  "expect scene Boot\nexpect active Thing true\nexpect timescale 1\nframes "
                  "2\nadvance 0.5\n"),
              0)
        << out;
}

// One failing script and the text its report must hold. The cases search for a part of the report,
// so they may leave out the file name and line.
struct FailCase {
    const char* script;
    const char* expected;  // text the report must contain
};

// Joins the fixture's run() and out with a FailCase parameter, so the two tables below share one
// test body.
class ScenarioFailure : public Scenario, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScenarioFailure, ReportsLineAndWhatWasFound) {
    EXPECT_EQ(run(GetParam().script), 1);
    EXPECT_NE(out.find(GetParam().expected), std::string::npos) << out;
}

// Reports count lines from 1, blank lines and comments included, and put the finding on a second
// line indented by two spaces. The start 1 case shows that scenes are chosen by name, not by
// position in the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioFailure,
    ::testing::Values(
        FailCase{"start\nexpect scene Menu\n", "t.scn:2: expect scene Menu\n  found scene 'Boot'"},
        FailCase{"start\nexpect key Cash 5\n", "t.scn:2: expect key Cash 5\n  found Cash = 0"},
        FailCase{"start\nfly away\n", "t.scn:2: fly away\n  unknown command 'fly'"},
        FailCase{"start\nadvance soon\n", "found 'soon': SECONDS must be a finite number"},
        FailCase{"start\nadvance 1 2\n", "usage: advance SECONDS"},
        FailCase{"set key \"Cash 5\n", "t.scn:1:"},
        FailCase{"expect scene Boot\n", "has not started"},
        FailCase{"start Nowhere\n", "found no scene 'Nowhere'"},
        FailCase{"start 1\n", "found no scene '1'"},
        FailCase{"start\nexpect active Missing true\n", "found no object at Missing"},
        FailCase{"start Menu\nexpect active Panel true\n", "found it inactive"},
        FailCase{"start\nexpect log \"never said\"\n", "found no log line"}));

// Hostile or mistyped numbers: each refused on its line with the range it must lie in.
// Where a limit is accepted, a one-second frame budget stops the run before it plays,
// which shows the word itself passed.
INSTANTIATE_TEST_SUITE_P(
    Limits, ScenarioFailure,
    ::testing::Values(
        FailCase{"start\nadvance 1e6\n",
                 "t.scn:2: advance 1e6\n  found '1e6': SECONDS must be a finite number from 0 "
                 "to 3600"},
        FailCase{"start\nadvance inf\n", "found 'inf': SECONDS must be a finite number"},
        FailCase{"start\nadvance nan\n", "found 'nan': SECONDS must be a finite number"},
        FailCase{"start\nadvance 1e9\n", "found '1e9': SECONDS"},
        FailCase{"start\nadvance 3600.01\n", "found '3600.01': SECONDS"},
        FailCase{"start\nadvance -0.5\n", "found '-0.5': SECONDS"},
        FailCase{"start\nframes 2147483647\n",
                 "found '2147483647': N must be a whole number from 0 to 216000"},
        FailCase{"start\nframes 216001\n", "found '216001': N must be a whole number"},
        FailCase{"start\nframes -1\n", "found '-1': N must be a whole number"},
        FailCase{"start\ntouches 1000000000\n",
                 "t.scn:2: touches 1000000000\n  found '1000000000': N must be a whole number from "
                 "0 to 10"},
        FailCase{"start\ntouches 11\n", "found '11': N must be a whole number from 0 to 10"},
        FailCase{"start\nkey 512 down\n", "found '512': CODE must be a whole number from 0 to 511"},
        FailCase{"start\nkey -1 down\n", "found '-1': CODE"},
        FailCase{"start\naxis Horizontal 1e300\n",
                 "found '1e300': VALUE must be a finite number "
                 "from -1000 to 1000"},
        FailCase{"start\naxis Horizontal nan\n", "found 'nan': VALUE"},
        FailCase{"start\npointer nan 3\n", "found 'nan': X must be a finite number"},
        FailCase{"start\npointer 3 1e6 down\n",
                 "found '1e6': Y must be a finite number from "
                 "-100000 to 100000"},
        FailCase{"start\nteleport Thing 0 1e9 0\n", "found '1e9': Y must be a finite number"},
        FailCase{"start\nteleport Thing 0 0 inf\n", "found 'inf': Z must be a finite number"},
        FailCase{"start\nexpect timescale nan\n",
                 "found 'nan': VALUE must be a finite number from 0 to 100"},
        FailCase{"start\nexpect timescale -1\n", "found '-1': VALUE"},
        FailCase{"start\nexpect fill Thing nan\n",
                 "found 'nan': VALUE must be a finite number from 0 to 1"},
        FailCase{"start\nexpect fill Thing 1.5\n", "found '1.5': VALUE"},
        FailCase{"set memory 0\n", "found '0': MB must be a whole number from 1 to 1048576"},
        FailCase{"set screen 1280 16385\n",
                 "found '16385': H must be a whole number from 1 to 16384"},
        FailCase{"set screen 0 720\n", "found '0': W must be a whole number"},
        FailCase{"", "t.scn: found no command (the file is empty): a scenario needs at least one"},
        FailCase{"# only a comment\n\n   \n",
                 "t.scn: found no command (3 lines of blanks and comments)"},
        FailCase{"\xEF\xBB\xBF\n", "found no command (1 lines"},
        FailCase{"start\nrestart now\n", "usage: restart"}));

TEST_F(Scenario, LimitsThemselvesAreAccepted) {
    // Each line's word is in range, so the run stops only at the one-second budget.
    for (const char* line : {"frames 216000", "advance 3600"}) {
        SCOPED_TRACE(line);
        // The budget of 1 s makes the run fail with 1, but the message checked next is the
        // budget's and not a range error.
        EXPECT_EQ(run(std::string("start\n") + line + "\n", 1), 1);
        EXPECT_NE(out.find("this would run the script past 1 s of frames in all"),
                  std::string::npos)
            << out;
    }
    // Puts many words exactly on their limits in one script, such as 10 touches and key 511. Zero
    // frames and zero seconds are valid too, and do not count as errors.
    EXPECT_EQ(run("start\ntouches 10\nkey 511 down\naxis Horizontal -1000\npointer -100000 "
                  "100000 down\nteleport Thing 100000 -100000 0\nexpect timescale 1\n"
                  "set memory 1048576\nset screen 16384 16384\nframes 0\nadvance 0\n"),
              0)
        << out;
}

TEST_F(Scenario, WholeScriptFramesAreBudgetedAcrossRestarts) {
    // Sixty frames are exactly 1 s, so a script may use up its budget completely; only going past
    // it fails.
    EXPECT_EQ(run("start\nframes 60\n", 1), 0) << out;
    EXPECT_EQ(run("start\nadvance 1\n", 1), 0) << out;
    EXPECT_EQ(run("start\nframes 60\nframes 1\n", 1), 1);
    EXPECT_NE(out.find("t.scn:3: frames 1\n  this would run the script past 1 s of frames in all "
                       "(the limit for one script; 1 s run so far)"),
              std::string::npos)
        << out;
    EXPECT_EQ(run("start\nadvance 0.6\nrestart\nadvance 0.6\n", 1), 1);
    EXPECT_NE(out.find("t.scn:4: advance 0.6"), std::string::npos) << out;
}

TEST_F(Scenario, UsualBudgetIsOneHourOfFrames) {
    ScenarioRunner runner(config());
    ASSERT_FALSE(runner.runLine("start"));
    // Frames already run count against the budget; a runner reports them.
    EXPECT_EQ(runner.secondsRun(), 0.0);
    ASSERT_FALSE(runner.runLine("frames 6"));
    // 6 frames / 60 = 0.1 s. The start line before it added nothing.
    EXPECT_NEAR(runner.secondsRun(), 0.1, 1e-6);
    // 0.1 + 3599.9 reaches 3600 s, which is still allowed, so the next 0.1 s is the first request
    // to be refused.
    ASSERT_FALSE(runner.runLine("advance 3599.9"));
    auto over = runner.runLine("advance 0.1");
    ASSERT_TRUE(over);
    EXPECT_NE(over->find("past 3600 s of frames in all"), std::string::npos) << *over;
    // Asking for no time still passes with the budget used up.
    ASSERT_FALSE(runner.runLine("advance 0"));
}

TEST_F(Scenario, StartsAreCappedAtTwoHundred) {
    std::string script = "start\n";
    // The loop starts at 1 because the start line counts as well: 1 + 199 restarts = 200 starts,
    // the most a script may have.
    for (int i = 1; i < 200; ++i)
        script += "restart\n";
    // A save in memory keeps two hundred starts quick.
    auto runInMemory = [&](const std::string& text) {
        AppConfig c = config();
        c.savePath.clear();
        ScenarioRunner runner(c);
        out.clear();
        return runner.runScript(text, "t.scn", out);
    };
    EXPECT_EQ(runInMemory(script + "expect scene Boot\n"), 0) << out;
    EXPECT_EQ(runInMemory(script + "restart\n"), 1);
    EXPECT_NE(out.find("t.scn:201: restart\n  found 200 starts already (the limit for one script)"),
              std::string::npos)
        << out;
}

TEST_F(Scenario, NulByteIsReportedWithTheWholeLine) {
    const char text[] = "start\nclick \"Pl\0ay\" now\nframes 1\n";
    // The length is passed explicitly because a string built from the bare pointer would end at
    // the NUL inside the text. The 1 taken off is the literal's own terminator.
    EXPECT_EQ(run(std::string(text, sizeof text - 1)), 1);
    // Columns count from 1: click and a blank take 1 to 6, the quote 7, P and l 8 and 9, so the
    // NUL is at 10. The report shows it as \x00 and still prints the rest of the line.
    EXPECT_NE(out.find("t.scn:2: click \"Pl\\x00ay\" now\n  found a NUL byte at column 10: a "
                       "scenario is text"),
              std::string::npos)
        << out;
}

// The first script also ends its lines with \r\n, so the carriage return must not become part of a
// word. In the second, the literal is split before frames because a hex escape would otherwise
// swallow the f as another digit.
TEST_F(Scenario, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
    EXPECT_EQ(run("\xEF\xBB\xBFstart\r\nexpect scene Boot\r\n"), 0) << out;
    // Only at the very start: later it is part of a word.
    EXPECT_EQ(run("start\n\xEF\xBB\xBF"
                  "frames 1\n"),
              1);
    EXPECT_NE(out.find("t.scn:2:"), std::string::npos) << out;
}

TEST_F(Scenario, ScriptPastOneMebibyteIsRefusedBeforeItRuns) {
    std::string big = "start\n";
    // Fills the text up to exactly 1048576 bytes. The filler is one long line of # signs, which is
    // a comment, so start is the only command.
    big.resize(1048576, '#');
    // Exactly at the limit still runs. Only the start of out is printed on failure, to keep the
    // message short.
    EXPECT_EQ(run(big), 0) << out.substr(0, 200);
    big += "x";
    EXPECT_EQ(run(big), 1);
    EXPECT_NE(out.find("t.scn: the script is 1048577 bytes, more than the limit of 1048576 bytes"),
              std::string::npos)
        << out.substr(0, 200);
}

TEST_F(Scenario, SetLinesBeforeStartShareOneOpenStore) {
    ScenarioRunner runner(config());
    ASSERT_FALSE(runner.runLine("set key Cash 5"));
    // The first set line opened this store; the checks below compare against it to show that later
    // set lines do not open another.
    SqliteSaveStore* first = runner.setupStore();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 50; ++i)
        ASSERT_FALSE(runner.runLine("set key Gem" + std::to_string(i) + " " + std::to_string(i)));
    EXPECT_EQ(runner.setupStore(), first);
    // One write for Cash plus 50 for the Gem keys.
    EXPECT_EQ(first->writeCount(), 51u);
    ASSERT_FALSE(runner.runLine("start"));
    // Once the game has started there is no setup store, so first is not used after this point.
    EXPECT_EQ(runner.setupStore(), nullptr);
    ASSERT_FALSE(runner.runLine("expect key Cash 5"));
    ASSERT_FALSE(runner.runLine("expect key Gem49 49"));
    // Set after start, this replaces the 5 written earlier and must survive the restart.
    ASSERT_FALSE(runner.runLine("set key Cash 9"));
    ASSERT_FALSE(runner.runLine("restart"));
    ASSERT_FALSE(runner.runLine("expect key Cash 9"));
}

TEST_F(Scenario, RestartKeepsKeysAndDumpPrints) {
    // The key is set while the game runs, then read after the scene is started again. dump writes
    // to the report even when the script passes.
    EXPECT_EQ(run("start\nset key Cash 7\nrestart\nexpect key Cash 7\ndump Thing\n"), 0) << out;
    EXPECT_NE(out.find("Thing (active)"), std::string::npos) << out;
}

// Quotes group words and are dropped from the result, so a key may contain a blank. A quote left
// open gives an empty result instead of a guess at the words.
TEST(ScenarioTokens, QuotesKeepBlanks) {
    auto t = ScenarioRunner::tokenize("set key \"Vehicle 0\" 1");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (std::vector<std::string>{"set", "key", "Vehicle 0", "1"}));
    EXPECT_FALSE(ScenarioRunner::tokenize("click \"Play"));
}

}  // namespace
}  // namespace wh
