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
        path = ::testing::TempDir() + "/wildhaul-scenario-" + std::to_string(::getpid()) + ".db";
        std::remove(path.c_str());
    }
    void TearDown() override {
        for (const char* s : {"", "-wal", "-shm"})
            std::remove((path + s).c_str());
    }
    int run(const std::string& script) {
        AppConfig config;
        config.savePath = path;
        config.buildList = {{"Boot", [] { CreateObject("Thing"); }},
                            {"Menu", [] { CreateObject("Panel").setActive(false); }}};
        ScenarioRunner runner(config);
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

struct FailCase {
    const char* script;
    const char* expected;  // text the report must contain
};

class ScenarioFailure : public Scenario, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ScenarioFailure, ReportsLineAndWhatWasFound) {
    EXPECT_EQ(run(GetParam().script), 1);
    EXPECT_NE(out.find(GetParam().expected), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioFailure,
    ::testing::Values(
        FailCase{"start\nexpect scene Menu\n", "t.scn:2: expect scene Menu\n  found scene 'Boot'"},
        FailCase{"start\nexpect key Cash 5\n", "t.scn:2: expect key Cash 5\n  found Cash = 0"},
        FailCase{"start\nfly away\n", "t.scn:2: fly away\n  unknown command 'fly'"},
        FailCase{"start\nadvance soon\n", "usage: advance SECONDS"},
        FailCase{"set key \"Cash 5\n", "t.scn:1:"},
        FailCase{"expect scene Boot\n", "has not started"},
        FailCase{"start Nowhere\n", "found no scene 'Nowhere'"},
        FailCase{"start 1\n", "found no scene '1'"},
        FailCase{"start\nexpect active Missing true\n", "found no object at Missing"},
        FailCase{"start Menu\nexpect active Panel true\n", "found it inactive"},
        FailCase{"start\nexpect log \"never said\"\n", "found no log line"}));

TEST_F(Scenario, RestartKeepsKeysAndDumpPrints) {
    EXPECT_EQ(run("start\nset key Cash 7\nrestart\nexpect key Cash 7\ndump Thing\n"), 0) << out;
    EXPECT_NE(out.find("Thing (active)"), std::string::npos) << out;
}

TEST(ScenarioTokens, QuotesKeepBlanks) {
    auto t = ScenarioRunner::tokenize("set key \"Vehicle 0\" 1");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (std::vector<std::string>{"set", "key", "Vehicle 0", "1"}));
    EXPECT_FALSE(ScenarioRunner::tokenize("click \"Play"));
}

}  // namespace
}  // namespace wh
