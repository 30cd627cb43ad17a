/*
 * Turns fed device events into the key, button, axis, pointer and touch state that game code
 * reads. Most feed functions append to queue_, and apply() replays it in order, from beginFrame or
 * from flush. beginFrame first clears the last frame's presses and releases, while flush adds to
 * the current ones. Relative motion and scroll bypass the queue: they add up until the next
 * beginFrame takes them. The Input functions at the end read all this through InputService::get().
 */
#include "runtime/input/InputService.h"

#include <algorithm>
#include <cmath>

namespace wh {
namespace {
constexpr float kAxisEase = 3.0f;     // units per second for eased key axes
constexpr float kPointerAxis = 0.1f;  // "Mouse X"/"Mouse Y" per pixel, scroll per notch
// Ids from here up mark the touches made by setTouchCount: 1000, 1001 and so on.
constexpr int kStillTouchIdBase = 1000;

bool isKeyFor(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}
// The built-in named buttons and their keyboard and mouse sources.
struct ButtonMap {
    const char* name;
    // -1 marks an unused slot; mouseButton uses -1 the same way.
    int keys[2];
    int mouseButton;
};
constexpr ButtonMap kButtons[] = {
    {"Fire1", {KeyCode::LeftControl, -1}, 0},
    {"Fire2", {KeyCode::LeftAlt, -1}, 1},
    {"Jump", {KeyCode::Space, -1}, -1},
};
}  // namespace

InputService& InputService::get() {
    // Creates the service on first use, whereas find() only looks it up.
    return Application::current().serviceOrCreate<InputService>();
}
InputService* InputService::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<InputService>() : nullptr;
}

void InputService::feedKey(int code, bool down) {
    queue_.push_back({Kind::Key, code, {}, down, {}, {}});
}
void InputService::feedMouseButton(int button, bool down) {
    if (button < 0 || button > 7) {
        Log::warning("input: mouse button " + std::to_string(button) + " is out of range 0..7");
        return;
    }
    // Takes the pointer position as fed so far, so a press lands where the pointer was then, even
    // if later moves are in the same queue.
    queue_.push_back({Kind::Mouse, button, {}, down, fedPointer_, {}});
}
void InputService::feedPointerPosition(Vec2 pixels) {
    fedPointer_ = pixels;
    queue_.push_back({Kind::Move, -1, {}, false, pixels, {}});
}
void InputService::feedPointerMotion(Vec2 delta) {
    pendingMotion_ += delta;
}
void InputService::feedScroll(Vec2 notches) {
    pendingScroll_ += notches;
}
void InputService::feedButton(std::string_view name, bool down) {
    queue_.push_back({Kind::Button, 0, std::string(name), down, {}, {}});
}
void InputService::setAxis(std::string_view name, float value) {
    // Stays in force over frames, ahead of keys and mouse, until releaseAxis removes it.
    axisOverride_[std::string(name)] = value;
}
void InputService::releaseAxis(std::string_view name) {
    if (auto it = axisOverride_.find(name); it != axisOverride_.end()) axisOverride_.erase(it);
}
void InputService::setTouchCount(int count) {
    stillTouches_ = std::max(0, count);
    rebuildTouches();
}
void InputService::feedTouch(int fingerId, Vec2 pixels, TouchPhase phase) {
    queue_.push_back({Kind::Touch, fingerId, {}, false, pixels, phase});
}

bool InputService::buttonHeldNow(std::string_view name) const {
    if (fedButtons_.count(name)) return true;
    for (const ButtonMap& b : kButtons) {
        if (name != b.name) continue;
        for (int k : b.keys)
            if (k >= 0 && key(k)) return true;
        if (b.mouseButton >= 0 && mouse(b.mouseButton)) return true;
    }
    return false;
}

bool InputService::anyHeld() const {
    return !keysHeld_.empty() || mouseHeldMask_ != 0;
}

void InputService::beginFrame() {
    buttonsHeldBefore_.clear();
    for (const std::string& n : fedButtons_)
        buttonsHeldBefore_.insert(n);
    // Noted before the queue is applied, while key and mouse state is still that of the last
    // frame; apply() compares against it to find new presses.
    for (const ButtonMap& b : kButtons)
        if (buttonHeldNow(b.name)) buttonsHeldBefore_.insert(b.name);
    keysDown_.clear();
    keysUp_.clear();
    buttonsDown_.clear();
    buttonsUp_.clear();
    mouseDownMask_ = mouseUpMask_ = 0;
    pointerChanges_.clear();
    // Taken before apply(), which adds the distance of absolute pointer moves on top.
    frameMotion_ = pendingMotion_;
    frameScroll_ = pendingScroll_;
    pendingMotion_ = pendingScroll_ = Vec2{0, 0};
    // An ended touch stays readable until the next beginFrame drops it here.
    std::erase_if(fingers_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : fingers_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2{0, 0};
    }
    apply();

    float dt = 0;
    // The unscaled delta keeps key axes easing at their usual rate whatever the time scale.
    // Without an Application dt is 0 and no easing takes place.
    if (Application* app = Application::currentOrNull()) dt = app->clock().unscaledDeltaTime;
    auto ease = [&](float& v, float target) {
        // Reversing direction starts from rest, as a player expects from a stick.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        // At 0.1 s per frame a pressed key takes the axis through 0.3, 0.6 and 0.9 to 1; letting
        // go eases it back the same way.
        v = math::MoveTowards(v, target, kAxisEase * dt);
    };
    ease(smoothH_, keyAxisRaw("Horizontal"));
    ease(smoothV_, keyAxisRaw("Vertical"));
}

void InputService::flush() {
    apply();
}

void InputService::apply() {
    std::vector<Event> events;
    events.swap(queue_);
    for (Event& e : events) {
        std::vector<std::string> names;  // named buttons this event touches
        switch (e.kind) {
            case Kind::Move:
                // The first position has nothing to be compared with, so it gives no motion.
                // Later, going from x = 100 to 130 adds 30 pixels, which axis() reports as 3.
                if (hasPointer_) frameMotion_ += e.pos - pointer_;
                hasPointer_ = true;
                pointer_ = e.pos;
                pointerChanges_.push_back({PointerChange::Move, -1, e.pos});
                break;
            case Kind::Key:
                if (e.down) {
                    // A repeated down for a key already held inserts nothing and so is not a new
                    // press.
                    if (keysHeld_.insert(e.code).second) keysDown_.insert(e.code);
                } else if (keysHeld_.erase(e.code)) {
                    keysUp_.insert(e.code);
                }
                for (const ButtonMap& b : kButtons)
                    if (isKeyFor(e.code, {b.keys[0], b.keys[1]})) names.push_back(b.name);
                break;
            case Kind::Mouse: {
                unsigned m = 1u << e.code;
                if (e.down && !(mouseHeldMask_ & m)) {
                    mouseHeldMask_ |= m;
                    mouseDownMask_ |= m;
                    // Only button 0 acts as a pointer press; id -1 stands for the mouse, where
                    // touches give their finger id.
                    if (e.code == 0) pointerChanges_.push_back({PointerChange::Down, -1, e.pos});
                } else if (!e.down && (mouseHeldMask_ & m)) {
                    mouseHeldMask_ &= ~m;
                    mouseUpMask_ |= m;
                    if (e.code == 0) pointerChanges_.push_back({PointerChange::Up, -1, e.pos});
                }
                for (const ButtonMap& b : kButtons)
                    if (b.mouseButton == e.code) names.push_back(b.name);
                break;
            }
            case Kind::Button:
                if (e.down)
                    fedButtons_.insert(e.name);
                else if (auto it = fedButtons_.find(e.name); it != fedButtons_.end())
                    fedButtons_.erase(it);
                names.push_back(e.name);
                break;
            case Kind::Touch: {
                auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                       [&](const Touch& t) { return t.fingerId == e.code; });
                bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
                if (it == fingers_.end()) {
                    // An end for a finger that is not down is ignored; any other phase for an
                    // unknown finger starts a touch.
                    if (ending) break;
                    fingers_.push_back({e.code, e.pos, {0, 0}, TouchPhase::Began});
                    pointerChanges_.push_back({PointerChange::Down, e.code, e.pos});
                    break;
                }
                Vec2 before = it->position;
                it->deltaPosition += e.pos - before;
                it->position = e.pos;
                if (ending) {
                    it->phase = e.phase;
                    pointerChanges_.push_back({PointerChange::Up, e.code, e.pos});
                } else if (e.pos != before) {
                    // A touch that begins and moves in the same frame still reads as Began, so its
                    // start is not lost.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                    pointerChanges_.push_back({PointerChange::Move, e.code, e.pos});
                }
                break;
            }
        }
        for (const std::string& n : names) {
            // Judged over all sources after the event. If Fire1 is held by both left Control and
            // mouse button 0, releasing one leaves it held and gives no up; pressing the second
            // gives no new down.
            bool now = buttonHeldNow(n);
            if (e.down && now && !buttonsHeldBefore_.count(n)) buttonsDown_.insert(n);
            if (!e.down && !now) buttonsUp_.insert(n);
            // A press released and pressed again within one flush still reads down.
            if (now)
                buttonsHeldBefore_.insert(n);
            else
                buttonsHeldBefore_.erase(n);
        }
    }
    rebuildTouches();
}

void InputService::rebuildTouches() {
    // Rebuilt from fingers_ each time, so the still touches come after the real ones and do not
    // pile up.
    touches_ = fingers_;
    for (int i = 0; i < stillTouches_; ++i) {
        Vec2 centre{0, 0};
        if (Application* app = Application::currentOrNull())
            centre = {app->device().screenWidth * 0.5f, app->device().screenHeight * 0.5f};
        touches_.push_back({kStillTouchIdBase + i, centre, {0, 0}, TouchPhase::Stationary});
    }
}

float InputService::keyAxisRaw(std::string_view name) const {
    auto dir = [&](std::initializer_list<int> neg, std::initializer_list<int> pos) {
        float v = 0;
        for (int k : neg)
            if (key(k)) v -= 1;
        for (int k : pos)
            if (key(k)) v += 1;
        // Opposite keys cancel out, and two keys for the same direction give -2 or 2, cut to -1 or
        // 1.
        return std::clamp(v, -1.0f, 1.0f);
    };
    if (name == "Horizontal")
        return dir({KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow});
    if (name == "Vertical")
        return dir({KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow});
    return 0;
}

float InputService::axis(std::string_view name, bool raw) const {
    // An override wins for both raw and eased reads and is returned as set, without clamping.
    if (auto it = axisOverride_.find(name); it != axisOverride_.end()) return it->second;
    if (name == "Horizontal") return raw ? keyAxisRaw(name) : smoothH_;
    if (name == "Vertical") return raw ? keyAxisRaw(name) : smoothV_;
    // The raw flag makes no difference to the mouse axes, which are not eased.
    if (name == "Mouse X") return frameMotion_.x * kPointerAxis;
    if (name == "Mouse Y") return frameMotion_.y * kPointerAxis;
    if (name == "Mouse ScrollWheel") return frameScroll_.y * kPointerAxis;
    return 0;
}

bool InputService::button(std::string_view name) const {
    return buttonHeldNow(name);
}
bool InputService::buttonDown(std::string_view name) const {
    // Stays true for the rest of the frame, until beginFrame clears the set.
    return buttonsDown_.count(name) != 0;
}
bool InputService::buttonUp(std::string_view name) const {
    return buttonsUp_.count(name) != 0;
}

// ---- the game-facing functions ----
namespace Input {
bool getKey(int code) {
    return InputService::get().key(code);
}
bool getKeyDown(int code) {
    return InputService::get().keyDown(code);
}
bool getKeyUp(int code) {
    return InputService::get().keyUp(code);
}
bool anyKey() {
    return InputService::get().anyHeld();
}
bool anyKeyDown() {
    return InputService::get().anyDown();
}
Vec2 mousePosition() {
    return InputService::get().pointer();
}
bool getMouseButton(int button) {
    return InputService::get().mouse(button);
}
bool getMouseButtonDown(int button) {
    return InputService::get().mouseDown(button);
}
bool getMouseButtonUp(int button) {
    return InputService::get().mouseUp(button);
}
Vec2 mouseScrollDelta() {
    return InputService::get().scroll();
}
int touchCount() {
    return int(InputService::get().touches().size());
}
Touch getTouch(int index) {
    auto& t = InputService::get().touches();
    // An index out of range gives a default Touch.
    if (index < 0 || index >= int(t.size())) return {};
    return t[std::size_t(index)];
}
float getAxis(std::string_view name) {
    return InputService::get().axis(name, false);
}
float getAxisRaw(std::string_view name) {
    return InputService::get().axis(name, true);
}
bool getButton(std::string_view name) {
    return InputService::get().button(name);
}
bool getButtonDown(std::string_view name) {
    return InputService::get().buttonDown(name);
}
bool getButtonUp(std::string_view name) {
    return InputService::get().buttonUp(name);
}
}  // namespace Input

}  // namespace wh
