#pragma once
// A fresh Application per test: in-memory (or temporary-file) save store, fixed
// frame step, captured log, and a small inline scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "runtime/core/Application.h"

namespace wh::test {

/// Records every hook a component receives, in order, as "Name.hook".
class Probe : public Component {
    WH_COMPONENT(Probe)
public:
    Probe() = default;
    Probe(std::string name, std::vector<std::string>* sink)
        : label(std::move(name)), journal(sink) {}
    std::string label = "probe";
    std::vector<std::string>* journal = nullptr;
    int updates = 0;
    int physicsSteps = 0;

    void onCreate() override { note("onCreate"); }
    void onEnable() override { note("onEnable"); }
    void onStart() override { note("onStart"); }
    void onUpdate() override {
        ++updates;
        note("onUpdate");
    }
    void onPhysicsStep() override { ++physicsSteps; }
    void onLateUpdate() override { note("onLateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

class TestWorld : public ::testing::Test {
protected:
    /// Builds the Application with a build list of the given scenes (index order).
    void boot(BuildList scenes = {}, std::string savePath = {});
    /// Shuts the current Application down and starts a new one on the same save file.
    void restart();
    void TearDown() override;

    Application& app() { return *app_; }
    void frames(int n) { app_->frames(n); }
    void advance(double seconds) { app_->advance(seconds); }
    /// A scene builder that runs fn.
    static SceneEntry scene(std::string name, std::function<void()> fn = {}) {
        return {std::move(name), std::move(fn)};
    }

    LogCapture log;
    /// Hook journal for Probes; outlives the Application so teardown hooks can write to it.
    std::vector<std::string> journal;
    std::unique_ptr<Application> app_;
    AppConfig config_;
};

}  // namespace wh::test
