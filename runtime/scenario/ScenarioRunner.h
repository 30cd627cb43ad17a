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
// reported with its line number, the line, and what was found instead. A script is
// text of at most 1 MiB (a leading UTF-8 byte-order mark is skipped); one with no
// command at all, or with a NUL byte, is refused. Frames run are counted across the
// whole script so no script runs for hours (see the limits in ScenarioArgs.h).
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

    /// Runs n frames of the app's fixed delta when the script's frame budget allows them;
    /// otherwise runs none and returns the failure text. Needs a running app.
    std::optional<std::string> runFrames(int n);
    /// Runs frames of the fixed delta for seconds of real time (as Application::advance)
    /// when the budget allows them; otherwise runs none and returns the failure text.
    std::optional<std::string> runSeconds(double seconds);
    /// Seconds of frames run since the script began, across restarts.
    double secondsRun() const { return secondsRun_; }
    /// Seconds of frames the whole script may run (usually 3600); fuzzing lowers it.
    void setScriptSecondsLimit(double seconds);
    /// Games started (start and restart lines) since the script began.
    int starts() const { return starts_; }

    /// The store that set lines before the first start write to: opened once for all of
    /// them (opening checks the whole file) and closed when the game starts. nullptr when
    /// the config names no save file, or once the game runs (it owns the file then).
    SqliteSaveStore* setupStore();

private:
    void addCoreCommands();

    AppConfig config_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<LogCapture> log_;
    std::string startScene_;
    std::vector<std::pair<std::vector<std::string>, Handler>> commands_;
    std::vector<std::string> output_;
    std::unique_ptr<SqliteSaveStore> setupStore_;
    double secondsRun_ = 0;
    double scriptSecondsLimit_;
    int starts_ = 0;
};

}  // namespace wh
