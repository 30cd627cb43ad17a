#pragma once
// The engine log: single lines at three levels. Gameplay texts that players or
// tests look for go through here verbatim.
#include <string>
#include <string_view>
#include <vector>

namespace wh {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
/// Writes one information line.
void info(std::string_view text);
/// Writes one warning line.
void warning(std::string_view text);
/// Writes one error line.
void error(std::string_view text);
/// Writes one line at the given level.
void write(LogLevel level, std::string_view text);
/// When false, lines are only captured, not printed to stderr (tests, benchmarks).
void setEcho(bool echo);
}  // namespace Log

/// Records every line logged while it lives (from any thread); captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// A copy of the lines recorded so far, oldest first.
    std::vector<LogLine> lines() const;
    /// True when some recorded line contains text.
    bool contains(std::string_view text) const;
    /// Number of recorded lines at the level that contain text (all lines when text is empty).
    int count(LogLevel level, std::string_view text = {}) const;
    /// Forgets what was recorded.
    void clear();

private:
    friend void Log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

}  // namespace wh
