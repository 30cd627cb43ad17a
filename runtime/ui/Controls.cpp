// Controls the pointer operates: Button, Slider, Scrollbar, and the float action list.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/audio.h"
#include "platform/ui.h"
#include "runtime/ui/UiService.h"

namespace wh {
namespace {
// Position of a screen point along a control's rectangle, 0..1 in its direction.
// handle is the handle's share of the track (0 for sliders).
std::optional<float> alongTrack(const Component& control, SliderDirection dir, Vec2 screen,
                                float handle) {
    // Measures where the handle's centre would lie, as the centre can only travel the track less
    // one handle length. On a track 200 wide with a handle share of 0.25, the length is 150; a
    // point 100 from the start gives (100 - 25) / 150 = 0.5.
    auto* rt = control.gameObject().getComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->screenPointToLocal(screen, local)) return std::nullopt;
    Rect r = rt->rect();
    bool horizontal = dir == SliderDirection::LeftToRight || dir == SliderDirection::RightToLeft;
    float length = (horizontal ? r.width : r.height) * (1 - handle);
    // An empty rectangle or a handle that fills the track leaves no room to move; nullopt makes
    // the callers keep their value.
    if (length <= 0) return std::nullopt;
    float offset = (horizontal ? local.x - r.x : local.y - r.y) -
                   (horizontal ? r.width : r.height) * handle * 0.5f;
    float t = std::clamp(offset / length, 0.0f, 1.0f);
    bool reversed = dir == SliderDirection::RightToLeft || dir == SliderDirection::TopToBottom;
    return reversed ? 1 - t : t;
}
std::string fmt(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

void ValueActionList::invoke(float value) const {
    // Copy first: a listener may add or clear entries of this list.
    auto entries = entries_;
    // Each target is resolved just before its call, so one destroyed by an earlier listener is
    // skipped.
    for (auto& e : entries)
        if (void* p = e.target.id() ? handles::resolve(e.target.id()) : nullptr) e.thunk(p, value);
}

// The component's own flag, its active state and the CanvasGroups above it must all agree.
bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && GroupInteractable(gameObject());
}

// ---- Button ----
Text* Button::labelText() const {
    return gameObject().getComponentInChildren<Text>(true);
}
std::string Button::label() const {
    Text* t = labelText();
    return t ? t->text() : std::string();
}
void Button::onPointerClick(const PointerEvent&) {
    if (isInteractable()) PlayButtonClick();
    // Asked again after the sound, so onClick fires only if the button is still interactable at
    // that point.
    if (isInteractable()) onClick.invoke();
}
void Button::describe(std::vector<std::string>& lines) const {
    std::string line = "label: \"";
    line += label();
    line += isInteractable() ? "\" (interactable)" : "\" (not interactable)";
    lines.push_back(line);
}

// ---- Slider ----
void Slider::setValueWithoutNotify(float v) {
    // The bounds may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
    if (Image* fill = fillImage.get()) fill->setFillAmount(normalizedValue());
}
void Slider::setValue(float v) {
    // Compares the stored values after limiting, so listeners hear real changes only: at a maximum
    // of 10, setValue(15) stays silent.
    float before = value_;
    setValueWithoutNotify(v);
    if (value_ != before) onValueChanged.invoke(value_);
}
float Slider::normalizedValue() const {
    return math::InverseLerp(minValue, maxValue, value_);
}
void Slider::setNormalizedValue(float t) {
    setValue(math::Lerp(minValue, maxValue, t));
}
void Slider::setFromPointer(Vec2 screen) {
    if (!isInteractable()) return;
    // A slider passes no handle share, so the whole rectangle counts as track.
    if (auto t = alongTrack(*this, direction, screen, 0)) setNormalizedValue(*t);
}
void Slider::onPointerDown(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Slider::onDrag(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Slider::describe(std::vector<std::string>& lines) const {
    lines.push_back("value: " + fmt(value_) + " (" + fmt(minValue) + ".." + fmt(maxValue) + ")");
}

// ---- Scrollbar ----
void Scrollbar::setValueWithoutNotify(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
}
void Scrollbar::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    if (value_ != before) onValueChanged.invoke(value_);
}
void Scrollbar::setSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
}
void Scrollbar::setFromPointer(Vec2 screen) {
    if (!isInteractable()) return;
    // Uses the current handle size, so a press puts the handle's centre under the pointer as far
    // as the ends allow.
    if (auto t = alongTrack(*this, direction, screen, size_)) setValue(*t);
}
void Scrollbar::onPointerDown(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Scrollbar::onDrag(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Scrollbar::describe(std::vector<std::string>& lines) const {
    lines.push_back("value: " + fmt(value_) + " size: " + fmt(size_));
}

// ---- ScrollRect ----
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

Vec2 ScrollRect::axisRange(int axis) const {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return {0, 0};
    // Corners are taken in the view's space and reduced to a minimum and maximum, so scaled or
    // rotated content is measured by its bounds. Example: a view from -50 with width 100 and
    // content from -100 to 200 give {50, 200}, which normalized() turns into 0.25.
    auto corners = c->cornersIn(*view);
    float lo = corners[0][axis], hi = corners[0][axis];
    for (const Vec3& p : corners) {
        lo = std::min(lo, p[axis]);
        hi = std::max(hi, p[axis]);
    }
    Rect v = view->rect();
    float viewMin = axis == 0 ? v.xMin() : v.yMin();
    float viewSize = axis == 0 ? v.width : v.height;
    // x: how far the view's start is past the content's start; y: the content's slack.
    return {viewMin - lo, (hi - lo) - viewSize};
}

float ScrollRect::normalized(int axis) const {
    Vec2 r = axisRange(axis);
    // Without slack there is no position to speak of, and dividing by it would be meaningless.
    if (r.y <= 0) return 0;
    return r.x / r.y;
}

void ScrollRect::setNormalized(int axis, float t) {
    RectTransform* c = content.get();
    if (!c) return;
    t = std::clamp(t, 0.0f, 1.0f);
    Vec2 r = axisRange(axis);
    // Content shorter than the view rests at its start (left, or top for vertical lists).
    if (r.y <= 0) t = axis == 0 ? 0.0f : 1.0f;
    // Continuing the example of {50, 200}, t = 0.5 gives 50 - 100 = -50: the content moves 50 left
    // and its start lies 100 before the view's, half the slack. When the slack is negative, t = 1
    // lines up the upper edges.
    float shift = r.x - t * r.y;
    Vec2 p = c->anchoredPosition();
    p[axis] += shift;
    c->setAnchoredPosition(p);
    updateBars();
}

float ScrollRect::horizontalNormalizedPosition() const {
    return normalized(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float t) {
    setNormalized(0, t);
}
float ScrollRect::verticalNormalizedPosition() const {
    return normalized(1);
}
void ScrollRect::setVerticalNormalizedPosition(float t) {
    setNormalized(1, t);
}

void ScrollRect::clampContent() {
    for (int axis : {0, 1}) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float t = normalized(axis);
        Vec2 r = axisRange(axis);
        // normalized() is not limited, so content dragged too far shows as t below 0 or above 1,
        // and setNormalized brings it back to the nearest end. Content within range is not
        // touched.
        if (r.y <= 0 || t < 0 || t > 1) setNormalized(axis, t);
    }
}

void ScrollRect::updateBars() {
    for (int axis : {0, 1}) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
        if (!bar) continue;
        Vec2 r = axisRange(axis);
        float contentSize = 0, viewSize = 0;
        if (RectTransform* v = viewRect())
            viewSize = axis == 0 ? v->rect().width : v->rect().height;
        // Slack plus view size gives back the content size. A view of 100 with slack 200 means
        // content of 300 and a handle of one third. Missing content yields a slack of 0 and so a
        // full-size handle.
        contentSize = r.y + viewSize;
        bar->setSize(contentSize > 0 ? viewSize / contentSize : 1);
        // Set without notifying, so a bar that follows the content does not report this as a
        // change made by the user.
        bar->setValueWithoutNotify(normalized(axis));
    }
}

// Nothing to remember here: onDrag works from each event's delta, not from a starting point.
void ScrollRect::onBeginDrag(const PointerEvent&) {}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    RectTransform* view = viewRect();
    if (!c || !view) return;
    // Screen pixels to the view's units.
    Vec3 scale = view->transform().lossyScale();
    // A delta of 30 pixels at scale 2 moves the content 15 units; a scale of 0 gives no movement
    // instead of a division by zero.
    Vec2 d{scale.x != 0 ? e.delta.x / scale.x : 0, scale.y != 0 ? e.delta.y / scale.y : 0};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    c->setAnchoredPosition(c->anchoredPosition() + d);
    clampContent();
    // Still needed after clampContent, which refreshes the bars only when it had to correct the
    // position.
    updateBars();
}

void ScrollRect::onEndDrag(const PointerEvent&) {
    clampContent();
}

}  // namespace wh
