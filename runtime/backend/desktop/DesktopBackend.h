#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context that plays
// one Application. Each frame it pumps the window's events into Input, runs the
// Application's frame with the real elapsed time, draws the render state and the UI,
// mixes the sounding voices, and paces itself to the target frame rate.
//
// The game area keeps a landscape shape: a window narrower than 4:3 is letterboxed,
// and the Device's screen size is the game area in drawable pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Application.h"

union SDL_Event;

namespace wh {

class SceneRenderer;

/// How the window opens and when the loop stops on its own.
struct DesktopOptions {
    /// Window size in pixels when windowed (usually 1280 x 720).
    int width = 1280;
    int height = 720;
    /// Borderless full screen at the desktop's resolution.
    bool fullscreen = false;
    /// Frames per second the loop paces itself to with the real clock (0: unpaced).
    int targetFps = 60;
    /// When set, a PNG of the window is written after screenshotAfter seconds of real
    /// time, and the loop stops.
    std::string screenshotPath;
    double screenshotAfter = 3.0;
    /// Stops the loop after this many seconds of real time (0: never).
    double quitAfter = 0;
    /// Opens an audio device (a missing one falls back to silence).
    bool audio = true;
    /// Quality preset 0..4 put on the Device when the window starts playing, for
    /// measuring and screenshots (-1: the game's own; the WILDHAUL_QUALITY environment
    /// variable sets it when left at -1).
    int quality = -1;
    std::string title = "Wildhaul";
};

/// Frame-time figures of a run, in milliseconds of wall time.
struct FrameStats {
    int frames = 0;
    /// Wall seconds from the first frame to the last.
    double seconds = 0;
    /// Work per frame (events, game frame, drawing, swap), without the pacing wait.
    double medianMs = 0;
    double p95Ms = 0;
    /// The game thread's own processor time per frame (the same work, without the
    /// time other programs took the processor away): a steadier figure on a busy
    /// machine. With LP_NUM_THREADS=0 the software rasteriser's work counts in it too.
    double cpuMedianMs = 0;
    double cpuP95Ms = 0;
    /// Frames per second of wall time.
    double fps() const { return seconds > 0 ? frames / seconds : 0; }
};

class DesktopBackend {
public:
    explicit DesktopBackend(DesktopOptions options = {});
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    /// Opens the window and its GL context; false with error set when the display
    /// cannot give one.
    bool open(std::string& error);
    bool isOpen() const;

    /// The Device fields the window decides (screen size), for an AppConfig made
    /// before the Application exists.
    void configure(DeviceState& device) const;

    /// Plays app until the window closes, Device::quit is asked, quitAfter passes or
    /// the screenshot is written. Returns 0, or 1 when the screenshot failed.
    int run(Application& app);

    /// One frame of realDelta seconds: events, app.frame, drawing, swap. False once
    /// the window was closed or the game asked to quit.
    bool frame(Application& app, float realDelta);

    /// Pumps pending window events into app's Input; false once the window closed.
    bool pumpEvents(Application& app);
    /// Translates one window event (mouse, finger, key, wheel, resize, close).
    void handleEvent(const SDL_Event& event, Application& app);

    /// Draws app's render state and UI into the back buffer (no swap).
    void draw(Application& app);
    /// Shows the drawn back buffer.
    void present();

    /// Game area size in drawable pixels.
    int width() const;
    int height() const;
    /// A window point (pixels, origin top-left) in screen pixels (origin bottom-left
    /// of the game area).
    Vec2 toScreen(float windowX, float windowY) const;

    /// The drawn game area as RGBA8, rows top first.
    std::vector<std::uint8_t> readPixels() const;
    /// Writes readPixels as a PNG; false and one logged error on failure.
    bool saveScreenshot(const std::string& path) const;

    /// Distinct colours in the last screenshot written (0 before one): 1 means blank.
    int screenshotColours() const;

    /// Figures of the frames run so far.
    FrameStats stats() const;

    /// The WILDHAUL_QUALITY environment variable as a preset 0..4, or -1 when unset or
    /// not one digit 0..4 (logged once).
    static int qualityFromEnvironment();

    /// The 3D renderer (what its last frame did), or nullptr before open.
    const SceneRenderer* sceneRenderer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The game's key code (KeyCode) of an SDL key code, or -1 when the game has none.
int desktopKeyCode(int sdlKey);

}  // namespace wh
