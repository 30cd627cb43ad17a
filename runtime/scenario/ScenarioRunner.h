#pragma once
// Scenario scripts: drive the real content headless, one command per line, as a
// player would. The runner is a thin layer over the same Application tests use.
//
//   # comment
//   set memory 1024          (set lines before the first start shape the device and save)
//   start                    (build index 0, or: start SCENE)
//   advance 10.5             (frames of the fixed delta for that many real seconds)
//   expect scene MainMenu
//
// A line that does not parse, or an expectation that fails, stops the run and is
// reported with its line number, the line, and what was found instead.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Application.h"

namespace wh {

class ScenarioRunner {
public:
    /// What a command handler gets: its arguments (quotes removed) and the runner.
    struct Call {
        ScenarioRunner& runner;
        const std::vector<std::string>& args;
    };
    /// A handler returns nothing on success, or the failure text ("found ...").
    using Handler = std::function<std::optional<std::string>(Call)>;

    /// base: build list, save path and device the app starts with.
    explicit ScenarioRunner(AppConfig base);
    ~ScenarioRunner();

    /// Adds or replaces a command; words is its leading words ("expect scene").
    void addCommand(std::string words, Handler handler);
    /// Runs a whole script; returns 0 on success, 1 on the first failure (printed to out).
    int runScript(const std::string& text, const std::string& fileName, std::string& out);
    /// Runs one line (no comment or blank handling); returns the failure text, if any.
    std::optional<std::string> runLine(const std::string& line);

    /// The running app; nullptr before the first start.
    Application* app() { return app_.get(); }
    AppConfig& config() { return config_; }
    /// Everything logged since the current app started.
    LogCapture& log() { return *log_; }
    /// Lines printed by dump and other informative commands.
    std::vector<std::string>& output() { return output_; }

    /// Splits a line into words; double-quoted parts stay one word. Returns nullopt when
    /// a quote is not closed.
    static std::optional<std::vector<std::string>> tokenize(const std::string& line);

    /// Starts (or restarts) the app on the current config and loads scene (empty: index 0).
    void startApp(const std::string& scene);

private:
    void addCoreCommands();

    AppConfig config_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<LogCapture> log_;
    std::string startScene_;
    std::vector<std::pair<std::vector<std::string>, Handler>> commands_;
    std::vector<std::string> output_;
};

}  // namespace wh
