// The monkey plays the game as a careless player would, on the fixed frame step:
// every few frames it presses an active button that the pointer can reach, taps
// somewhere, moves an axis, holds or lets go of a key or a named button, changes
// the number of fingers, and now and then goes back to the boot scene or restarts
// the app. Its own random engine is seeded from the options and the game's from the
// same seed, so one seed always plays the same game.
//
// It stops at the first error line (the log is hooked every frame), and a crash or a
// sanitizer report prints the seed, the frame and the last actions before the
// process dies, so the fault is replayed with --seed.
#include "runtime/monkey/Monkey.h"

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/UiService.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define WH_MONKEY_HAS_SANITIZER_API 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__)
#define WH_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WH_MONKEY_SANITIZED 1
#endif
#endif

namespace wh {
namespace {

// A shown fault note must be written without allocating (from a signal handler or
// the sanitizer's death callback), so the note of the current state lives here.
char g_note[2048] = "";
volatile std::sig_atomic_t g_noteArmed = 0;

void writeNote() {
    if (!g_noteArmed) return;
    const char head[] = "\nmonkey: the process is dying; replay with the seed below\n";
    ssize_t ignored = ::write(2, head, sizeof head - 1);
    ignored = ::write(2, g_note, std::strlen(g_note));
    (void)ignored;
}

#if !defined(WH_MONKEY_SANITIZED)
void onFatalSignal(int sig) {
    writeNote();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

void armFaultNotes() {
#if defined(WH_MONKEY_SANITIZED) && defined(WH_MONKEY_HAS_SANITIZER_API)
    // The sanitizer prints its report first and then calls this, just before exiting.
    __sanitizer_set_death_callback(writeNote);
#elif !defined(WH_MONKEY_SANITIZED)
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        std::signal(sig, onFatalSignal);
#endif
    g_noteArmed = 1;
}

void disarmFaultNotes() {
    g_noteArmed = 0;
#if !defined(WH_MONKEY_SANITIZED)
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        std::signal(sig, SIG_DFL);
#endif
}

/// Resident memory now, in kB (0 where /proc is missing).
long residentKB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// Peak resident memory of the process so far, in kB.
long peakKB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss;
}

// Keys the game reads somewhere (menus, the rifle, the drivers, the animal).
constexpr int kKeys[] = {
    KeyCode::Escape,  KeyCode::Space,     KeyCode::Return,    KeyCode::W,
    KeyCode::A,       KeyCode::S,         KeyCode::D,         KeyCode::A + 1,
    KeyCode::A + 2,   KeyCode::A + 16,    KeyCode::A + 17,    KeyCode::A + 21,
    KeyCode::A + 23,  KeyCode::Z,         KeyCode::LeftShift, KeyCode::RightShift,
    KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow};
constexpr const char* kAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                 "Mouse ScrollWheel"};
constexpr const char* kButtons[] = {"Jump", "Fire1", "Fire2"};

// Seconds of game time in one scene after which the monkey goes back to the boot
// scene, so a run keeps moving between scenes even when the buttons keep it in one.
constexpr double kStuckSeconds = 90;
// Seconds of game time a scene is played before the monkey may leave it on its own.
constexpr double kSettleSeconds = 30;
// A week of game time: a longer soak is a typo.
constexpr double kMaxSeconds = 7 * 24 * 3600;

class Monkey {
public:
    Monkey(AppConfig config, const MonkeyOptions& options)
        : config_(std::move(config)), options_(options), rng_(options.seed) {
        config_.randomSeed = options.seed;
    }

    int run(std::string& report);

private:
    void startApp();
    void act();
    bool clickRandomButton();
    void tap();
    void note(std::string action);
    void refreshNote();
    double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    AppConfig config_;
    MonkeyOptions options_;
    std::mt19937_64 rng_;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Application> app_;
    std::vector<std::string> scenes_;
    std::map<std::string, int> visits_;
    std::map<std::string, long> counts_;
    std::deque<std::string> recent_;
    std::set<int> keysHeld_;
    std::set<std::string> buttonsHeld_;
    std::string scene_;
    double sceneSince_ = 0;
    double simulated_ = 0;
    long frame_ = 0;
    long peakSeenKB_ = 0;
    long menuFirstKB_ = 0, menuLastKB_ = 0;
    // WH_MONKEY_TRACE set: every action is printed as it is played.
    bool trace_ = std::getenv("WH_MONKEY_TRACE") != nullptr;
    // Presses per button path over the whole run.
    std::map<std::string, int> pressed_;
};

void Monkey::startApp() {
    app_.reset();
    app_ = std::make_unique<Application>(config_);
    keysHeld_.clear();
    buttonsHeld_.clear();
    sceneSince_ = simulated_;
    app_->start();
}

void Monkey::note(std::string action) {
    ++counts_[action.substr(0, action.find(' '))];
    recent_.push_back("frame " + std::to_string(frame_) + ": " + std::move(action));
    if (trace_) std::fprintf(stderr, "monkey %s: %s\n", scene_.c_str(), recent_.back().c_str());
    if (recent_.size() > 8) recent_.pop_front();
    refreshNote();
}

void Monkey::refreshNote() {
    std::ostringstream o;
    o << "seed " << options_.seed << ", frame " << frame_ << " (" << simulated_
      << " s of game time), scene " << scene_ << "\nlast actions:\n";
    for (const std::string& r : recent_)
        o << "  " << r << '\n';
    const std::string text = o.str();
    const std::size_t n = std::min(text.size(), sizeof g_note - 1);
    std::memcpy(g_note, text.data(), n);
    g_note[n] = 0;
}

bool Monkey::clickRandomButton() {
    UiService& ui = UiService::get();
    ui.syncLayout();
    std::vector<Button*> reachable;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!b->isActiveAndEnabled() || !b->isInteractable()) continue;
        auto* rt = b->gameObject().getComponent<RectTransform>();
        if (!rt) continue;
        // Only what a finger could press: the topmost target at the button's centre
        // must lead to this button (not a panel over it, not clipped by a scroll view).
        Graphic* hit = ui.raycast(rt->screenRect().center());
        if (UiService::findHandler<PointerClickHandler>(hit ? &hit->gameObject() : nullptr) != b)
            continue;
        reachable.push_back(b);
    }
    if (reachable.empty()) return false;
    // Buttons are found in creation order, which is the same for the same scene. A
    // button pressed less often is likelier, so a run reaches the deeper screens
    // (mode, level, gun, PLAY) instead of bouncing between the first few.
    std::vector<double> weights;
    for (Button* r : reachable)
        weights.push_back(1.0 / (1.0 + double(pressed_[r->gameObject().path()])));
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    Button& b = *reachable[choose(rng_)];
    ++pressed_[b.gameObject().path()];
    const Vec2 centre = b.gameObject().getComponent<RectTransform>()->screenRect().center();
    note("click \"" + b.label() + "\" (" + b.gameObject().path() + ")");
    ui.pointerDown(-3, centre);
    ui.pointerUp(-3, centre);
    return true;
}

void Monkey::tap() {
    const DeviceState& d = app_->device();
    const Vec2 at{float(uniform(0, d.screenWidth)), float(uniform(0, d.screenHeight))};
    InputService& in = InputService::get();
    const int finger = below(2);
    if (below(2) == 0) {
        note("mouse " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        in.feedPointerPosition(at);
        in.feedMouseButton(0, true);
        in.feedMouseButton(0, false);
    } else {
        note("touch " + std::to_string(finger) + " at " + std::to_string(int(at.x)) + "," +
             std::to_string(int(at.y)));
        in.feedTouch(finger, at, TouchPhase::Began);
        in.feedTouch(finger, at, TouchPhase::Ended);
    }
}

void Monkey::act() {
    InputService& in = InputService::get();
    const int pick = below(100);
    if (pick < 50) {
        if (!clickRandomButton()) tap();
    } else if (pick < 60) {
        tap();
    } else if (pick < 74) {
        const char* axis = kAxes[below(int(std::size(kAxes)))];
        if (below(4) == 0) {
            note(std::string("release ") + axis);
            in.releaseAxis(axis);
        } else {
            const float v = float(uniform(-1, 1));
            note("axis " + std::string(axis) + " " + std::to_string(v));
            in.setAxis(axis, v);
        }
    } else if (pick < 84) {
        const int key = kKeys[below(int(std::size(kKeys)))];
        const bool down = keysHeld_.insert(key).second;
        if (!down) keysHeld_.erase(key);
        note("key " + std::to_string(key) + (down ? " down" : " up"));
        in.feedKey(key, down);
    } else if (pick < 92) {
        const std::string name = kButtons[below(int(std::size(kButtons)))];
        const bool down = buttonsHeld_.insert(name).second;
        if (!down) buttonsHeld_.erase(name);
        note("button " + name + (down ? " down" : " up"));
        in.feedButton(name, down);
    } else if (pick < 98) {
        const int n = below(4);
        note("touches " + std::to_string(n));
        in.setTouchCount(n);
    } else if (simulated_ - sceneSince_ < kSettleSeconds) {
        // A scene that has just opened is played first: leaving at once would keep
        // every run in the boot scene's loading bar.
        tap();
    } else if (pick < 99) {
        note("scene Boot");
        Scenes::Load(0);
    } else {
        note("restart");
        startApp();
    }
}

int Monkey::run(std::string& report) {
    Log::setEcho(false);
    log_ = std::make_unique<LogCapture>();
    if (!std::isfinite(options_.seconds) || options_.seconds < 0 ||
        options_.seconds > kMaxSeconds) {
        report =
            "monkey: seconds must be a number from 0 to " + std::to_string(int(kMaxSeconds)) + "\n";
        return 2;
    }
    armFaultNotes();
    startApp();
    // Measured once the first scene stands, so the figure compares with the end.
    const long startKB = residentKB();
    peakSeenKB_ = startKB;
    const double step = config_.frameDelta;
    std::string fault;
    while (simulated_ < options_.seconds) {
        // The app asks to quit (EXIT): a player starts it again.
        if (app_->device().quitRequested) {
            note("restart after quit");
            startApp();
        }
        if (below(100) < 12) act();
        app_->frames(1);
        ++frame_;
        simulated_ += step;
        const std::string now = Scenes::Active().name;
        if (now != scene_) {
            scene_ = now;
            sceneSince_ = simulated_;
            scenes_.push_back(now);
            ++visits_[now];
            // Memory each time the menu is entered compares like with like, so growth
            // across a long run shows a leak rather than a heavier scene.
            if (now == "MainMenu") {
#if defined(__GLIBC__)
                // Hand freed heap back first: otherwise the figure keeps the high-water
                // mark of the heaviest scene played so far.
                malloc_trim(0);
#endif
                const long kb = residentKB();
                if (menuFirstKB_ == 0) menuFirstKB_ = kb;
                menuLastKB_ = kb;
            }
            refreshNote();
        } else if (simulated_ - sceneSince_ > kStuckSeconds) {
            note("scene Boot (long in " + scene_ + ")");
            sceneSince_ = simulated_;
            Scenes::Load(0);
        }
        for (const LogLine& line : log_->lines())
            if (line.level == LogLevel::Error && fault.empty()) fault = line.text;
        log_->clear();
        if (!fault.empty()) break;
        // The kernel's own peak figure can lag behind; sampling keeps the peak honest.
        if (frame_ % 600 == 0) peakSeenKB_ = std::max(peakSeenKB_, residentKB());
    }
    const long endKB = residentKB();
    const long peak = std::max({peakKB(), peakSeenKB_, endKB});
    app_.reset();
    disarmFaultNotes();

    std::ostringstream o;
    o << "monkey: seed " << options_.seed << ", " << frame_ << " frames of " << step << " s ("
      << simulated_ << " s of game time on the fixed step)\n";
    o << "scenes visited:";
    for (const auto& [name, n] : visits_)
        o << ' ' << name << " x" << n;
    o << "\nscene order:";
    const std::size_t shown = std::min<std::size_t>(scenes_.size(), 60);
    for (std::size_t i = 0; i < shown; ++i)
        o << ' ' << scenes_[i];
    if (scenes_.size() > shown) o << " ... (" << scenes_.size() << " in all)";
    o << "\nactions:";
    for (const auto& [kind, n] : counts_)
        o << ' ' << kind << ' ' << n;
    o << "\nmemory: start " << startKB << " kB, end " << endKB << " kB, peak " << peak << " kB";
    if (menuFirstKB_ > 0)
        o << "; on entering the menu: first " << menuFirstKB_ << " kB, last " << menuLastKB_
          << " kB";
    o << '\n';
    if (fault.empty()) {
        o << "result: no fault\n";
    } else {
        o << "result: fault at frame " << frame_ << " in " << scene_ << ": " << fault
          << "\nlast actions:\n";
        for (const std::string& r : recent_)
            o << "  " << r << '\n';
    }
    report = o.str();
    log_.reset();
    return fault.empty() ? 0 : 1;
}

}  // namespace

int RunMonkey(AppConfig config, const MonkeyOptions& options, std::string& report) {
    Monkey monkey(std::move(config), options);
    return monkey.run(report);
}

}  // namespace wh
