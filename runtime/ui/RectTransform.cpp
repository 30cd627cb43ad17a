// Layout of one element against its parent's rectangle.
//
// Design: the layout is recomputed from the fields whenever it is asked for (the
// parent chain is short), and written into the Transform's local x and y. The value
// written is remembered: if the Transform's local x, y differ from it the next time,
// game code moved the Transform directly and anchoredPosition is taken from it.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>

#include "platform/ui.h"
#include "runtime/core/ErrorPolicy.h"
#include "runtime/ui/UiService.h"

namespace wh {
namespace {
Vec2 screenSize() {
    return {float(Device::screenWidth()), float(Device::screenHeight())};
}
const Canvas* rootCanvasOn(const GameObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}
}  // namespace

// The first sync takes in a direct move of the Transform while the old anchors still hold; the
// second writes the place the new value gives. Without the first, such a move would be measured
// against the new reference. The other single-value setters work the same way.
void RectTransform::setAnchorMin(Vec2 v) {
    syncLayout();
    anchorMin_ = v;
    syncLayout();
}
void RectTransform::setAnchorMax(Vec2 v) {
    syncLayout();
    anchorMax_ = v;
    syncLayout();
}
void RectTransform::setPivot(Vec2 v) {
    syncLayout();
    pivot_ = v;
    syncLayout();
}
void RectTransform::setSizeDelta(Vec2 v) {
    syncLayout();
    sizeDelta_ = v;
    syncLayout();
}
Vec2 RectTransform::anchoredPosition() const {
    syncLayout();
    return anchoredPosition_;
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    syncLayout();
    // The sync before this assignment brings written_ level with the Transform, so the one after
    // it finds no difference and keeps v instead of replacing it.
    anchoredPosition_ = v;
    syncLayout();
}
void RectTransform::set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 anchoredPosition) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchoredPosition;
    // With the remembered value dropped, the sync does not compare, so the position passed in wins
    // over whatever x, y the Transform holds.
    hasWritten_ = false;
    syncLayout();
}
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    if (!errors::IndexInRange(gameObject().path(), "axis", axis, 2)) return;
    syncLayout();
    Rect parent = parentRectValue();
    float span = axis == 0 ? parent.width * (anchorMax_.x - anchorMin_.x)
                           : parent.height * (anchorMax_.y - anchorMin_.y);
    // Solves the size formula of rectWithin for sizeDelta. With a parent width of 800 and anchors
    // at 0.25 and 0.75 the span is 400, so a size of 300 stores -100.
    sizeDelta_[axis] = size - span;
    syncLayout();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = gameObject().transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRectValue() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
    return rectWithin(parentRectValue(), rootCanvasOn(gameObject()));
}

// The result is in the element's own space with the pivot at the origin: size 200 by 100 with
// pivot (0.5, 0) gives x -100, y 0. A root canvas ignores its anchors and sizeDelta and takes the
// screen size in canvas units.
Rect RectTransform::rectWithin(const Rect& parent, const Canvas* rootCanvas) const {
    Vec2 size = rootCanvas ? screenSize() / rootCanvas->effectiveScale()
                           : parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::syncSelf() const {
    const Canvas* root = rootCanvasOn(gameObject());
    syncWithin(root ? Rect{} : parentRectValue(), root);
}

void RectTransform::syncWithin(const Rect& parent, const Canvas* rootCanvas) const {
    Transform& t = gameObject().transform();
    Vec3 local = t.localPosition();
    if (const Canvas* c = rootCanvas) {
        // A root canvas covers the screen: its world space is screen pixels.
        float s = c->effectiveScale();
        Vec2 screen = screenSize();
        // With a screen 1920 wide, scale 2 and pivot 0.5, the rectangle runs from -480 to 480, so
        // under an unscaled parent a position of 960 spreads it over pixels 0 to 1920.
        t.setPosition({screen.x * pivot_.x, screen.y * pivot_.y, 0});
        t.setLocalScale({s, s, 1});
        return;
    }
    Vec2 reference = anchorReference(parent);
    Vec2 current{local.x, local.y};
    // If the reference is 100, the last written x 130 and game code set 150, anchoredPosition
    // becomes 50. If the Transform is untouched, anchoredPosition stays and the element follows
    // its reference when the parent changes.
    if (hasWritten_ && current != written_) anchoredPosition_ = current - reference;
    written_ = reference + anchoredPosition_;
    hasWritten_ = true;
    t.setLocalPosition({written_.x, written_.y, local.z});
}

void RectTransform::syncLayout() const {
    std::vector<const RectTransform*> chain;
    // World positions pass through each parent's Transform, so the whole chain is written,
    // outermost first, and not this element alone.
    for (const RectTransform* r = this; r; r = r->parentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->syncSelf();
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    syncLayout();
    Rect r = rect();
    const Transform& t = gameObject().transform();
    return {t.transformPoint({r.xMin(), r.yMin(), 0}), t.transformPoint({r.xMin(), r.yMax(), 0}),
            t.transformPoint({r.xMax(), r.yMax(), 0}), t.transformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::screenRect() const {
    auto c = worldCorners();
    Vec2 lo{c[0]}, hi{c[0]};
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec3 RectTransform::worldToLocal(Vec3 world) const {
    syncLayout();
    return gameObject().transform().inverseTransformPoint(world);
}
Vec3 RectTransform::localToWorld(Vec3 local) const {
    syncLayout();
    return gameObject().transform().transformPoint(local);
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    syncLayout();
    const Transform& t = gameObject().transform();
    // The screen ray runs along +z; meet it with the element's plane.
    Vec3 normal = t.forward();
    // A plane edge-on to the ray has no single meeting point; local is then left untouched.
    if (std::abs(normal.z) < 1e-6f) return false;
    Vec3 origin{screen.x, screen.y, 0};
    float along = glm::dot(t.position() - origin, normal) / normal.z;
    Vec3 p = t.inverseTransformPoint(origin + Vec3{0, 0, along});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return screenPointToLocal(screen, local) && rect().contains(local);
}

std::array<Vec3, 4> RectTransform::cornersIn(const RectTransform& other) const {
    auto c = worldCorners();
    for (Vec3& p : c)
        p = other.worldToLocal(p);
    return c;
}

void RectTransform::describe(std::vector<std::string>& lines) const {
    Rect r = screenRect();
    std::ostringstream o;
    o << "screen rect: " << r.x << " " << r.y << " " << r.width << " " << r.height;
    lines.push_back(o.str());
}

// ---- Canvas ----
float Canvas::effectiveScale() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    Vec2 screen = screenSize();
    // The result is a divisor in rectWithin, so a screen without a size gives 1, not 0.
    if (!(screen.x > 0) || !(screen.y > 0)) return 1.0f;
    if (fitInside)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blend in log space so that matching halfway between a wide and a tall screen is fair.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Ratios 4 and 1 with m = 0.5 give logs 2 and 0, a blend of 1 and a scale of 2; a plain
    // average would give 2.5.
    return std::exp2(logW + (logH - logW) * m);
}
bool Canvas::isRootCanvas() const {
    for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}
void Canvas::onEnable() {
    UiService::get().registerCanvas(*this);
    // Place the canvas on the screen now, so elements moved before the first frame
    // are read against the right origin.
    if (auto* rt = gameObject().getComponent<RectTransform>())
        rt->syncLayout();
    else
        Log::warning("UI: Canvas on " + gameObject().path() +
                     " has no RectTransform, so its elements have no screen to lay out in");
}
void Canvas::onDisable() {
    // Unlike get, find does not create the UI, so disabling a canvas cannot bring a new one into
    // being.
    if (UiService* ui = UiService::find()) ui->unregisterCanvas(*this);
}

}  // namespace wh
