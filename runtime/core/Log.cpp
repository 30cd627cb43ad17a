/*
 * Sends log lines to stderr and to whichever captures are alive. The level helpers all go through
 * one write function, which holds a single mutex while it copies the line into the captures and
 * prints it. Captures join the shared list when constructed and leave it when destroyed, and their
 * readers take the same mutex because another thread may be appending.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace wh {
namespace {
// Ad callbacks may log from a worker thread, so the sink is guarded.
std::mutex g_mutex;
// Not owned: a capture adds its own address and removes it again, so it must not move while
// registered.
std::vector<LogCapture*> g_captures;
bool g_echo = true;

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    for (LogCapture* c : g_captures)
        c->lines_.push_back({level, std::string(text)});
    // Echo affects stderr alone; captures have already stored the line. The explicit length is
    // needed because a string_view need not end in a null.
    if (g_echo) std::fprintf(stderr, "[%s] %.*s\n", prefix(level), int(text.size()), text.data());
}
void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}
void Log::setEcho(bool echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}
LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}
// Returns a copy, so the caller can read it after the lock is gone while new lines arrive.
std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(g_mutex);
    return lines_;
}
bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(g_mutex);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}
int LogCapture::count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(g_mutex);
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        // An empty text matches any line of the level, so count(LogLevel::Error, "") gives the
        // number of errors.
        return l.level == level && (text.empty() || l.text.find(text) != std::string::npos);
    }));
}
void LogCapture::clear() {
    std::lock_guard lock(g_mutex);
    lines_.clear();
}

}  // namespace wh
