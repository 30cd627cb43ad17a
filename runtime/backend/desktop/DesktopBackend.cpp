/*
 * Opens the window, feeds its events to the game and runs the timed frame loop, with all state
 * kept in one Impl. open() must succeed before anything is drawn. After that run() calls frame()
 * until it returns false, and each frame goes from events through cursor lock, game step, voices
 * and drawing to the swap. Pointer and finger positions pass through toScreen(), which relies on
 * the sizes updateArea() last measured. The times frame() records are what stats() sums up.
 */
#include "runtime/backend/desktop/DesktopBackend.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <unordered_set>

#include "platform/log.h"
#include "platform/rifle_kit.h"
#include "runtime/backend/desktop/AudioMixer.h"
#include "runtime/backend/desktop/FontBook.h"
#include "runtime/backend/desktop/SceneRenderer.h"
#include "runtime/backend/desktop/UiRenderer.h"
#include "runtime/input/InputService.h"

namespace wh {

// A failed open() leaves later members null or false, so the destructor tests each handle or flag
// before releasing what it stands for.
struct DesktopBackend::Impl {
    DesktopOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ImGuiContext* imgui = nullptr;
    bool sdlStarted = false;
    bool imguiGl = false;
    std::unique_ptr<SceneRenderer> scene;
    FontBook fonts;
    AudioMixer mixer;
    bool closed = false;
    // The Device's cursor lock as last applied to the window.
    bool pointerLocked = false;
    // The pointer position last fed to Input (screen pixels), and whether one was.
    Vec2 fedPointer{0, 0};
    // False until a first position is fed; before that there is no earlier point, so placePointer
    // has no jump to cancel.
    bool hasFedPointer = false;
    // Moves Input's pointer to at without the jump counting as motion: a captured
    // pointer rests at the middle of the view (where the crosshair is), so a click to
    // fire never lands on a control the cursor last hovered, and letting go of the lock
    // does not turn the view.
    void placePointer(InputService& input, Vec2 at) {
        input.feedPointerPosition(at);
        // The opposite of the jump goes in as motion: from (100, 100) to (640, 360) it is (-540,
        // -260). fedPointer must be read here, before the next line overwrites it.
        if (hasFedPointer) input.feedPointerMotion(fedPointer - at);
        fedPointer = at;
        hasFedPointer = true;
    }
    // Feeds a position without cancelling the step from the last one; a caller that wants the view
    // to stay still must feed the reverse motion itself.
    void feedPosition(InputService& input, Vec2 at) {
        input.feedPointerPosition(at);
        fedPointer = at;
        hasFedPointer = true;
    }
    // Window size in window units and in drawable pixels, and the game area inside it
    // (drawable pixels, origin top-left).
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    // Starts at 1 x 1 rather than 0, so width() and height() are positive even before open().
    int areaX = 0, areaY = 0, areaW = 1, areaH = 1;
    // Gives SDL's finger ids small touch indices; an entry lasts from the finger's first event
    // until it is lifted.
    std::map<SDL_FingerID, int> fingers;
    // One entry per completed frame, in milliseconds, growing for the whole run; cpuMs is filled
    // in step with it.
    std::vector<double> workMs;
    std::vector<double> cpuMs;
    // -1 means not started. run() sets runStart, and frame() sets it on its first call when a
    // caller drives the frames itself.
    double firstFrame = -1, lastFrameEnd = 0, runStart = -1;
    bool shotTaken = false, shotFailed = false;
    int shotColours = 0;

    // Seconds from an arbitrary origin, so only differences between two readings mean anything.
    static double now() {
        return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    }
    // Seconds of processor time this thread has used.
    static double threadCpu() {
        // This clock counts the calling thread alone, so both readings of a difference must be
        // taken on the same thread.
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }

    // Measures all sizes together, so input and drawing agree on the game area. Drawable sizes are
    // kept at 1 or more, which keeps a zero-sized window from giving an empty area.
    void updateArea() {
        SDL_GetWindowSize(window, &windowW, &windowH);
        SDL_GL_GetDrawableSize(window, &drawW, &drawH);
        drawW = std::max(drawW, 1);
        drawH = std::max(drawH, 1);
        areaW = drawW;
        areaH = drawH;
        areaX = areaY = 0;
        // Narrower than 4:3 would squeeze a layout made for landscape: letterbox it.
        if (drawW * 3 < drawH * 4) {
            // A 900 x 1200 drawable gives 2700 < 4800, so the area is 675 high and starts at (1200
            // - 675) / 2 = 262; the odd row goes to the bottom bar.
            areaH = std::max(1, drawW * 3 / 4);
            areaY = (drawH - areaH) / 2;
        }
    }

    // Returns the finger's index, giving a new finger the lowest one free, so indices stay small
    // however large SDL's ids are.
    int fingerIndex(SDL_FingerID id) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        int index = 0;
        // With 0 and 2 in use, 0 is found taken and the search stops at 1; the break skips the
        // ++index, so 1 is the value kept.
        for (bool taken = true; taken; ++index) {
            taken = false;
            for (auto& [fid, i] : fingers)
                taken = taken || i == index;
            if (!taken) break;
        }
        fingers[id] = index;
        return index;
    }
};

DesktopBackend::DesktopBackend(DesktopOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // A quality set in the options wins; the environment is read only when it is negative, and may
    // leave it at -1.
    if (impl_->options.quality < 0) impl_->options.quality = qualityFromEnvironment();
}

int DesktopBackend::qualityFromEnvironment() {
    const char* text = std::getenv("WILDHAUL_QUALITY");
    // Unset and empty both mean no choice, so neither logs a warning.
    if (!text || !*text) return -1;
    // One digit 0..4 and nothing else: a measuring aid must not guess.
    if (text[0] >= '0' && text[0] <= '4' && text[1] == '\0') return text[0] - '0';
    Log::warning(std::string("desktop: WILDHAUL_QUALITY must be 0..4, not \"") + text +
                 "\"; the game's own preset stays");
    return -1;
}

// Releases in reverse order of creation. Freeing GL objects needs their context current, so the
// renderer and ImGui's GL part go before the context, then the window, and SDL itself last.
DesktopBackend::~DesktopBackend() {
    Impl& m = *impl_;
    if (m.gl) SDL_GL_MakeCurrent(m.window, m.gl);
    m.scene.reset();
    if (m.imguiGl) ImGui_ImplOpenGL3_Shutdown();
    if (m.imgui) ImGui::DestroyContext(m.imgui);
    if (m.gl) SDL_GL_DeleteContext(m.gl);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.sdlStarted) SDL_Quit();
}

// A failing step returns at once without undoing the earlier ones; the destructor releases them.
bool DesktopBackend::open(std::string& error) {
    Impl& m = *impl_;
    if (m.window) return true;
    // Fingers arrive as finger events; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse direction is off too, so a mouse click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    m.sdlStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why updateArea() reads both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m.options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m.window =
        SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, m.options.width), std::max(1, m.options.height), flags);
    if (!m.window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    m.gl = SDL_GL_CreateContext(m.window);
    if (!m.gl) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(m.window, m.gl);
    // The loop paces itself with the real clock; a blocking swap would double-wait.
    SDL_GL_SetSwapInterval(0);
    IMGUI_CHECKVERSION();
    m.imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(m.imgui);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (!ImGui_ImplOpenGL3_Init("#version 330")) {
        error = "cannot set up the UI renderer";
        return false;
    }
    m.imguiGl = true;
    // Bakes into the current ImGui context's atlas, so it must follow CreateContext. Its result is
    // ignored because texts then fall back to the built-in font.
    m.fonts.load();
    m.scene = std::make_unique<SceneRenderer>();
    if (m.options.audio) m.mixer.open();
    m.updateArea();
    return true;
}

bool DesktopBackend::isOpen() const {
    return impl_->window != nullptr && impl_->gl != nullptr;
}

void DesktopBackend::configure(DeviceState& device) const {
    device.screenWidth = impl_->areaW;
    device.screenHeight = impl_->areaH;
}

int DesktopBackend::width() const {
    return impl_->areaW;
}

int DesktopBackend::height() const {
    return impl_->areaH;
}

// Scales window units to drawable pixels, takes off the letterbox offset and flips y. With a 450 x
// 600 window, a 900 x 1200 drawable and an area 675 high at 262, (225, 300) becomes (450, 337).
// Points in the bars are not clamped: they fall below 0 or above the area's height.
Vec2 DesktopBackend::toScreen(float windowX, float windowY) const {
    const Impl& m = *impl_;
    float sx = m.windowW > 0 ? float(m.drawW) / float(m.windowW) : 1.0f;
    float sy = m.windowH > 0 ? float(m.drawH) / float(m.windowH) : 1.0f;
    float x = windowX * sx - float(m.areaX);
    float y = windowY * sy - float(m.areaY);
    return {x, float(m.areaH) - y};
}

bool DesktopBackend::pumpEvents(Application& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e, app);
    return !impl_->closed;
}

void DesktopBackend::handleEvent(const SDL_Event& e, Application&) {
    Impl& m = *impl_;
    InputService& input = InputService::get();
    switch (e.type) {
        case SDL_QUIT:
            m.closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) m.closed = true;
            // One resize can send both events; updateArea() only measures again, so running it
            // twice changes nothing.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED)
                m.updateArea();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-downs; dropping them leaves Input with real presses
            // and releases only.
            if (e.key.repeat) break;
            int code = desktopKeyCode(int(e.key.keysym.sym));
            if (code >= 0) input.feedKey(code, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // A captured pointer reports motion only (whether or not the window gave
            // relative mode): it stays at the middle of the view.
            if (m.pointerLocked) {
                // Screen y grows upwards, window y downwards.
                input.feedPointerMotion({float(e.motion.xrel), -float(e.motion.yrel)});
            } else {
                const Vec2 at = toScreen(float(e.motion.x), float(e.motion.y));
                // Both values are saved before feedPosition() overwrites them, as the correction
                // below needs the old position.
                const Vec2 from = m.fedPointer;
                const bool had = m.hasFedPointer;
                m.feedPosition(input, at);
                // Freed with Esc in a level where the mouse steers the view: moving to a
                // button must not turn the view.
                if (had && PointerLock::requested()) input.feedPointerMotion(from - at);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers the middle button before the right one, while Input gets right as 1 and
            // middle as 2. Other buttons become -1 and are dropped.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) break;
            // The position goes in before the button, so the press lands where the click happened
            // even if no motion event came first.
            if (!m.pointerLocked)
                m.feedPosition(input, toScreen(float(e.button.x), float(e.button.y)));
            input.feedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports reversed values, so the sign is turned back: a y of 1 is fed
            // as -1.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.feedScroll({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = m.fingerIndex(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units first: 0.5 of 1280 is 640.
            Vec2 at = toScreen(e.tfinger.x * float(m.windowW), e.tfinger.y * float(m.windowH));
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            input.feedTouch(id, at, phase);
            // The index is freed only after the Ended touch was fed with it; the next finger down
            // may then reuse it.
            if (e.type == SDL_FINGERUP) m.fingers.erase(e.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

void DesktopBackend::draw(Application&) {
    Impl& m = *impl_;
    SDL_GL_MakeCurrent(m.window, m.gl);
    ImGui::SetCurrentContext(m.imgui);
    // glClear obeys the scissor box, so the test must be off for the letterbox bars to be cleared
    // as well.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m.drawW, m.drawH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom of the drawable.
    int glY = m.drawH - m.areaY - m.areaH;
    // The viewport places the scene, but only the scissor keeps a clear inside the area. For the
    // 900 x 1200 example glY is 1200 - 262 - 675 = 263.
    glViewport(m.areaX, glY, m.areaW, m.areaH);
    glScissor(m.areaX, glY, m.areaW, m.areaH);
    glEnable(GL_SCISSOR_TEST);
    m.scene->draw(m.areaW, m.areaH);
    glDisable(GL_SCISSOR_TEST);

    ImGuiIO& io = ImGui::GetIO();
    // The UI works in drawable pixels at scale 1, so a face baked at a given pixel size is drawn
    // at that size without scaling.
    io.DisplaySize = ImVec2(float(m.drawW), float(m.drawH));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    UiRenderer::draw(*ImGui::GetBackgroundDrawList(), float(m.areaX), float(m.areaY), m.areaW,
                     m.areaH, &m.fonts);
    ImGui::Render();
    glViewport(0, 0, m.drawW, m.drawH);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Sizes first drawn this frame are baked now, between UI frames, for the next one.
    if (m.fonts.refresh()) {
        // The atlas was rebuilt in memory, so its texture must be replaced. This waits until the
        // draw data is rendered, because that data still refers to the old texture.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
}

void DesktopBackend::present() {
    SDL_GL_SwapWindow(impl_->window);
}

// Reads the back buffer, whose contents are undefined after a swap, so call it after draw() and
// before present().
std::vector<std::uint8_t> DesktopBackend::readPixels() const {
    const Impl& m = *impl_;
    std::vector<std::uint8_t> rows(std::size_t(m.areaW) * std::size_t(m.areaH) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(m.areaX, m.drawH - m.areaY - m.areaH, m.areaW, m.areaH, GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
    // GL gives the bottom row first; images are stored top first.
    std::vector<std::uint8_t> out(rows.size());
    const std::size_t stride = std::size_t(m.areaW) * 4;
    // Row 0 from GL goes to the last output row: with a height of 720, to row 719.
    for (int y = 0; y < m.areaH; ++y)
        std::copy_n(rows.begin() + std::ptrdiff_t(std::size_t(y) * stride), stride,
                    out.begin() + std::ptrdiff_t(std::size_t(m.areaH - 1 - y) * stride));
    return out;
}

bool DesktopBackend::saveScreenshot(const std::string& path) const {
    std::vector<std::uint8_t> pixels = readPixels();
    std::unordered_set<std::uint32_t> colours;
    // Packs red, green and blue into one number and leaves alpha out, so pixels that differ only
    // in alpha count as one colour.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        colours.insert(std::uint32_t(pixels[i]) << 16 | std::uint32_t(pixels[i + 1]) << 8 |
                       pixels[i + 2]);
    impl_->shotColours = int(colours.size());
    if (!stbi_write_png(path.c_str(), width(), height(), 4, pixels.data(), width() * 4)) {
        Log::error("desktop: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

bool DesktopBackend::frame(Application& app, float realDelta) {
    Impl& m = *impl_;
    double start = Impl::now();
    const double cpuStart = Impl::threadCpu();
    if (m.firstFrame < 0) m.firstFrame = start;
    if (m.runStart < 0) m.runStart = start;
    if (!pumpEvents(app)) return false;
    DeviceState& device = app.device();
    // Runs after the events and before the game step, so a resize reaches the game in the same
    // frame.
    configure(device);
    // A lock the game changes inside app.frame() is picked up here on the next frame.
    if (device.cursorLocked != m.pointerLocked) {
        m.pointerLocked = device.cursorLocked;
        InputService& input = InputService::get();
        if (m.pointerLocked) {
            m.placePointer(input, {float(width()) * 0.5f, float(height()) * 0.5f});
        } else {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            m.placePointer(input, toScreen(float(x), float(y)));
        }
    }
    // Compares with SDL's actual mode rather than pointerLocked, so a request the window refused
    // is tried again every frame.
    if (bool(SDL_GetRelativeMouseMode()) != device.cursorLocked)
        SDL_SetRelativeMouseMode(device.cursorLocked ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(device.cursorVisible && !device.cursorLocked ? SDL_ENABLE : SDL_DISABLE);

    app.frame(realDelta);
    // Follows the game step, so the snapshot holds the voices as this frame left them.
    m.mixer.update();
    draw(app);
    if (!m.options.screenshotPath.empty() && !m.shotTaken &&
        start - m.runStart >= m.options.screenshotAfter) {
        // Set before saving, so a failed write is not retried; the flag also makes this frame
        // return false and ends the loop.
        m.shotTaken = true;
        m.shotFailed = !saveScreenshot(m.options.screenshotPath);
    }
    present();
    // Taken after present(), so the swap counts as work. A frame cut short by a closed window
    // records nothing.
    double end = Impl::now();
    m.workMs.push_back((end - start) * 1000.0);
    m.cpuMs.push_back((Impl::threadCpu() - cpuStart) * 1000.0);
    m.lastFrameEnd = end;
    return !device.quitRequested && !m.shotTaken;
}

int DesktopBackend::run(Application& app) {
    Impl& m = *impl_;
    if (m.options.quality >= 0) app.device().qualityLevel = std::min(m.options.quality, 4);
    // An opener already set on the device is kept.
    if (!app.device().opener)
        app.device().opener = [](const std::string& address) { SDL_OpenURL(address.c_str()); };
    const double period = m.options.targetFps > 0 ? 1.0 / m.options.targetFps : 0.0;
    m.runStart = Impl::now();
    // Starts one period back, so the first step is about a normal frame, such as 1/60 s, instead
    // of zero.
    double last = m.runStart - (period > 0 ? period : 1.0 / 60.0);
    while (true) {
        double begin = Impl::now();
        // A stall (window drag, breakpoint) must not become one huge game step.
        float dt = float(std::clamp(begin - last, 0.0, 0.1));
        last = begin;
        if (!frame(app, dt)) break;
        if (m.options.quitAfter > 0 && Impl::now() - m.runStart >= m.options.quitAfter) break;
        if (period > 0) {
            // Counted from this frame's own start, so a late frame is not made up for by rushing
            // the next ones.
            double due = begin + period;
            double wait = due - Impl::now();
            // Sleeping may overrun, so it stops about 1 ms early: with 10.5 ms left it sleeps 9
            // ms, and the loop below yields until the due time.
            if (wait > 0.002) SDL_Delay(Uint32((wait - 0.001) * 1000.0));
            while (Impl::now() < due)
                SDL_Delay(0);
        }
    }
    return m.shotFailed ? 1 : 0;
}

const SceneRenderer* DesktopBackend::sceneRenderer() const {
    return impl_->scene.get();
}

int DesktopBackend::screenshotColours() const {
    return impl_->shotColours;
}

FrameStats DesktopBackend::stats() const {
    const Impl& m = *impl_;
    FrameStats s;
    s.frames = int(m.workMs.size());
    s.seconds = m.firstFrame >= 0 ? m.lastFrameEnd - m.firstFrame : 0;
    // figures() indexes into the list, so it must not run on an empty one; the figures then stay
    // 0.
    if (m.workMs.empty()) return s;
    // Takes its list by value, so sorting leaves the recorded order alone. With 200 frames the
    // median is entry 100 and p95 entry 190, counted from 0; an even count uses the upper middle
    // value, not an average.
    auto figures = [](std::vector<double> sorted, double& median, double& p95) {
        std::sort(sorted.begin(), sorted.end());
        median = sorted[sorted.size() / 2];
        p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    };
    figures(m.workMs, s.medianMs, s.p95Ms);
    figures(m.cpuMs, s.cpuMedianMs, s.cpuP95Ms);
    return s;
}

}  // namespace wh
