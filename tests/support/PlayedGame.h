#pragma once
// The real game (every scene of the build list) driven through scenario commands,
// so a test clicks and waits as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/BuildList.h"
#include "runtime/scenario/ScenarioRunner.h"

namespace wh::test {

class PlayedGame : public ::testing::Test {
protected:
    /// Starts the game in scene (empty: the boot scene).
    void startGame(const std::string& scene) {
        Log::setEcho(false);
        AppConfig config;
        config.buildList = content::buildList();
        runner = std::make_unique<ScenarioRunner>(config);
        runner->startApp(scene);
    }
    /// Runs one scenario line; a failure fails the test with what was found.
    void run(const std::string& line) {
        auto failure = runner->runLine(line);
        ASSERT_FALSE(failure) << line << ": " << *failure;
    }
    std::unique_ptr<ScenarioRunner> runner;
};

}  // namespace wh::test
