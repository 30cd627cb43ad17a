/*
 * Places the graphics of all root canvases, lists them for drawing and routes pointer presses,
 * moves and releases to the components that handle them. Layout, draw list, raycast and cover test
 * share one tree walk, forEachGraphic, so the order of drawing is also the order that decides what
 * a press hits. Each frame lays out first, then replays the pointer changes in the order received.
 * A press stores its receivers in the Pointer kept for that id, and the later moves and the
 * release work from that record. The ui helpers build ready-made objects and pass queries on to
 * the service.
 */
#include "runtime/ui/UiService.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/input/InputService.h"

namespace wh {
namespace {
// Screen pixels a press must travel before it becomes a drag.
constexpr float kDragThreshold = 5.0f;
}  // namespace

UiService::UiService() {
    // The UI routes the pointer and keys that the input service reads; it runs after
    // it by phase, whichever was created first.
    Application::current().serviceOrCreate<InputService>();
}

UiService& UiService::get() {
    return Application::current().serviceOrCreate<UiService>();
}
UiService* UiService::find() {
    Application* app = Application::currentOrNull();
    return app ? app->service<UiService>() : nullptr;
}

void UiService::registerCanvas(Canvas& canvas) {
    Ref<Canvas> r(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
}
void UiService::unregisterCanvas(Canvas& canvas) {
    Ref<Canvas> r(canvas);
    // A canvas enabled again is appended at the end, which changes its place among canvases of
    // equal sortingOrder.
    std::erase(canvases_, r);
}

std::vector<Canvas*> UiService::rootCanvases() const {
    std::vector<Canvas*> out;
    // The list also holds nested canvases and may hold Refs whose canvas is gone; both are left
    // out here, at each call.
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
std::array<Vec3, 4> cornersOf(const Rect& r, const Mat4& world) {
    auto at = [&](float x, float y) { return Vec3(world * Vec4(x, y, 0, 1)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
            at(r.xMax(), r.yMin())};
}
Rect boundsOf(const std::array<Vec3, 4>& c) {
    Vec2 lo{c[0]}, hi{c[0]};
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
// The overlap of a rectangle with an optional clip (an empty rectangle when they miss).
Rect intersection(const Rect& r, const std::optional<Rect>& clip) {
    if (!clip) return r;
    const float x0 = std::max(r.xMin(), clip->xMin()), y0 = std::max(r.yMin(), clip->yMin());
    const float x1 = std::min(r.xMax(), clip->xMax()), y1 = std::min(r.yMax(), clip->yMax());
    // A miss makes the difference negative: spans 20 to 30 and 0 to 10 give x0 = 20, x1 = 10 and a
    // width clamped to 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// True when the screen ray at point meets the placed rectangle.
bool hits(const Rect& r, const Mat4& world, Vec2 point) {
    // The bounds test turns most misses away before the matrix inverse, and a rotated rectangle
    // still needs the exact test below.
    if (!boundsOf(cornersOf(r, world)).contains(point)) return false;
    Vec3 origin{point.x, point.y, 0};
    // The cross product of the x and y axis columns is normal to the rectangle's plane. Its length
    // grows with the scale but cancels in the division for along. A zero x or y scale makes it
    // zero, so the function returns before inverting the matrix.
    Vec3 normal = glm::cross(Vec3(world[0]), Vec3(world[1]));
    if (std::abs(normal.z) < 1e-9f) return false;
    float along = glm::dot(Vec3(world[3]) - origin, normal) / normal.z;
    Vec4 local = glm::inverse(world) * Vec4(origin + Vec3{0, 0, along}, 1);
    return r.contains({local.x, local.y});
}
}  // namespace

// Calls fn for each enabled graphic on an active object with a RectTransform, parents before
// children and siblings in order. The layout is written on the way, so callers need no sync
// beforehand. The stack holds plain Transform pointers, so fn must not destroy or re-parent
// objects during the walk.
template <class F>
void UiService::forEachGraphic(F&& fn) {
    // One walk per root canvas, carrying what children need from their parent: its
    // rectangle, its local-to-world matrix and the CanvasGroup state so far.
    struct Node {
        Transform* t;
        Rect parentRect;
        Mat4 parentWorld;
        float alpha;
        bool blocks;
        std::optional<Rect> clip;
    };
    for (Canvas* canvas : rootCanvases()) {
        Transform& top = canvas->transform();
        Mat4 above = top.parent() ? top.parent()->localToWorld() : Mat4(1.0f);
        std::vector<Node> stack{{&top, Rect{}, above, 1.0f, true, std::nullopt}};
        while (!stack.empty()) {
            Node n = stack.back();
            stack.pop_back();
            GameObject& o = n.t->gameObject();
            // Children are pushed only at the end of the loop body, so this skips the whole
            // subtree.
            if (!o.activeInHierarchy()) continue;
            // An object without a RectTransform hands its parent's rectangle on to its children
            // unchanged.
            Rect own = n.parentRect;
            if (RectTransform* rt = o.getComponent<RectTransform>()) {
                // Only the top object is fitted to the screen; a nested canvas is laid out like an
                // ordinary element.
                const Canvas* root = n.t == &top ? canvas : nullptr;
                // This must come before the matrix below, which reads the local position and scale
                // written here.
                rt->syncWithin(n.parentRect, root);
                own = rt->rectWithin(n.parentRect, root);
            }
            Mat4 world = n.parentWorld * glm::translate(Mat4(1.0f), n.t->localPosition()) *
                         glm::mat4_cast(n.t->localRotation()) *
                         glm::scale(Mat4(1.0f), n.t->localScale());
            float alpha = n.alpha;
            bool blocks = n.blocks;
            for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
                if (!g->enabled()) continue;
                // The reset comes before the group's own values are applied. Under a parent at
                // 0.5, a group with alpha 0.8 gives 0.4, or 0.8 when it ignores parent groups.
                if (g->ignoreParentGroups) {
                    alpha = 1;
                    blocks = true;
                }
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                blocks = blocks && g->blocksRaycasts;
            }
            for (Graphic* g : o.getComponents<Graphic>())
                if (g->enabled() && o.getComponent<RectTransform>())
                    fn(*canvas, *g, Placed{own, world, alpha, blocks, n.clip});
            // A scroll view shows its content only inside its own rectangle: what scrolled
            // out of it is neither drawn nor pressed.
            std::optional<Rect> clip = n.clip;
            // Only the children get the narrowed clip; graphics on the scroll view itself were
            // already passed to fn with n.clip. Inside another scroll view the two rectangles are
            // intersected, so the clip can only shrink on the way down.
            if (const ScrollRect* scroll = o.getComponent<ScrollRect>();
                scroll && scroll->enabled() && o.getComponent<RectTransform>())
                clip = intersection(boundsOf(cornersOf(own, world)), n.clip);
            auto& kids = n.t->children();
            // The stack pops the last entry first, so pushing in reverse visits the first child,
            // with its whole subtree, before the second.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                stack.push_back({*it, own, world, alpha, blocks, clip});
        }
    }
}

void UiService::syncLayout() {
    // The callback is empty because the walk itself writes the layout.
    forEachGraphic([](Canvas&, Graphic&, const Placed&) {});
}

std::vector<UiService::DrawItem> UiService::drawList() {
    std::vector<DrawItem> out;
    forEachGraphic([&](Canvas& canvas, Graphic& g, const Placed& p) {
        DrawItem item;
        item.graphic = Ref<Graphic>(g);
        item.corners = cornersOf(p.rect, p.world);
        item.screenRect = boundsOf(item.corners);
        item.color = g.color;
        item.color.w = g.color.w * p.alpha;
        item.sortingOrder = canvas.sortingOrder;
        item.clip = p.clip;
        out.push_back(std::move(item));
    });
    return out;
}

Graphic* UiService::raycast(Vec2 screen) {
    Graphic* top = nullptr;
    // Later graphics draw over earlier ones, so the last hit wins.
    forEachGraphic([&](Canvas&, Graphic& g, const Placed& p) {
        // A graphic that fails one of these tests is passed over, so the press reaches whatever
        // lies beneath it.
        if (g.raycastTarget && p.blocks && (!p.clip || p.clip->contains(screen)) &&
            hits(p.rect, p.world, screen))
            top = &g;
    });
    return top;
}

bool UiService::coveredByPanel(const GameObject& element) {
    auto* rt = element.getComponent<RectTransform>();
    if (!rt || !element.activeInHierarchy()) return false;
    auto inside = [&](const GameObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (t == &element.transform()) return true;
        return false;
    };
    Rect own = rt->screenRect();
    bool seen = false, covered = false;
    // Draw order is walk order: a graphic met after the element's own draws over it.
    forEachGraphic([&](Canvas&, Graphic& g, const Placed& p) {
        if (covered) return;
        if (inside(g.gameObject())) {
            seen = true;
            return;
        }
        // Nothing counts until a graphic of the element or its descendants has been met, so an
        // element that draws nothing is reported as not covered. One panel has to cover the whole
        // rectangle alone; two halves side by side do not add up.
        if (!seen || !g.raycastTarget || !p.blocks || g.color.w * p.alpha <= 0) return;
        Rect r = boundsOf(cornersOf(p.rect, p.world));
        if (p.clip) r = intersection(r, p.clip);
        covered = r.xMin() <= own.xMin() && r.yMin() <= own.yMin() && r.xMax() >= own.xMax() &&
                  r.yMax() >= own.yMax();
    });
    return covered;
}

PointerEvent UiService::event(int id, const Pointer& p, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.pressHit = p.hit;
    e.dragging = p.dragging;
    return e;
}

void UiService::pointerDown(int id, Vec2 screen) {
    Pointer& p = pointers_[id];
    // A second press without a release ends the first one at its last position, so its receivers
    // still get their closing calls before the record is reset.
    if (p.pressed) pointerUp(id, p.position);
    p = Pointer{};
    p.position = p.pressPosition = screen;
    p.pressed = true;
    p.eligibleForClick = true;
    Graphic* g = raycast(screen);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    p.hit = Ref<GameObject>(hit);
    Component* down = findHandler<PointerDownHandler>(hit);
    // Each receiver is searched for separately from the hit object upwards, so they can be
    // different objects: a press on a button in a list may find its click on the button and its
    // drag on the list.
    p.upTarget = Ref<Component>(findHandler<PointerUpHandler>(hit));
    p.clickTarget = Ref<Component>(findHandler<PointerClickHandler>(hit));
    p.dragTarget = Ref<Component>(findHandler<DragHandler>(hit));
    Component* sel = findHandler<Selectable>(hit);
    // A press on something with no Selectable on or above it clears the selection.
    selected = Ref<GameObject>(sel ? &sel->gameObject() : nullptr);
    if (down) {
        PointerEvent e = event(id, p, {0, 0});
        Application::current().guarded(*down, "onPointerDown", [&] {
            dynamic_cast<PointerDownHandler*>(down)->onPointerDown(e);
        });
    }
}

void UiService::pointerMove(int id, Vec2 screen) {
    Pointer& p = pointers_[id];
    Vec2 delta = screen - p.position;
    p.position = screen;
    // The position is recorded even without a press, so pointerPosition stays current while
    // hovering.
    if (!p.pressed) return;
    Component* drag = p.dragTarget.get();
    if (!drag || !drag->isActiveAndEnabled()) return;
    auto* handler = dynamic_cast<DragHandler*>(drag);
    if (!p.dragging) {
        // The distance is measured from the press, not from the last move, so slow drags add up.
        // An offset of (3, 4) has length exactly 5 and starts the drag.
        if (glm::length(screen - p.pressPosition) < kDragThreshold) return;
        p.dragging = true;
        // Dragging something other than the click receiver (a list under its buttons)
        // cancels the click.
        Component* click = p.clickTarget.get();
        if (!click || &click->gameObject() != &drag->gameObject()) p.eligibleForClick = false;
        PointerEvent e = event(id, p, delta);
        Application::current().guarded(*drag, "onBeginDrag", [&] { handler->onBeginDrag(e); });
    }
    // onBeginDrag may have destroyed the receiver, so the Ref is asked again before the plain
    // pointers are used. If it is still there, onDrag follows at once with the same delta.
    if (!p.dragTarget.get()) return;
    PointerEvent e = event(id, p, delta);
    Application::current().guarded(*drag, "onDrag", [&] { handler->onDrag(e); });
}

void UiService::pointerUp(int id, Vec2 screen) {
    if (!pointers_[id].pressed) return;
    // The last stretch of movement goes through pointerMove first, so it can still start a drag or
    // cancel the click.
    if (screen != pointers_[id].position) pointerMove(id, screen);
    // Handlers work from a copy, and the stored flags are cleared before any of them runs, so a
    // handler that releases or presses the same id again does not disturb this release.
    Pointer p = pointers_[id];
    pointers_[id].pressed = false;
    pointers_[id].dragging = false;
    PointerEvent e = event(id, p, {0, 0});
    if (Component* up = p.upTarget.get(); up && up->isActiveAndEnabled())
        Application::current().guarded(
            *up, "onPointerUp", [&] { dynamic_cast<PointerUpHandler*>(up)->onPointerUp(e); });
    if (Component* click = p.clickTarget.get(); click && p.eligibleForClick) {
        // The raycast runs after onPointerUp, so whatever that handler moved or hid is taken into
        // account. The click needs the search from the release point to end at the very component
        // found at the press.
        Graphic* g = raycast(screen);
        Component* under = findHandler<PointerClickHandler>(g ? &g->gameObject() : nullptr);
        if (under == click)
            Application::current().guarded(*click, "onPointerClick", [&] {
                dynamic_cast<PointerClickHandler*>(click)->onPointerClick(e);
            });
    }
    // The copy still has dragging set, although the stored record was cleared above.
    if (Component* drag = p.dragTarget.get(); drag && p.dragging && drag->isActiveAndEnabled())
        Application::current().guarded(*drag, "onEndDrag",
                                       [&] { dynamic_cast<DragHandler*>(drag)->onEndDrag(e); });
}

bool UiService::pointerPressed(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.pressed;
}

Vec2 UiService::pointerPosition(int id) const {
    auto it = pointers_.find(id);
    if (it != pointers_.end()) return it->second.position;
    if (id == -1) return InputService::get().pointer();
    return {0, 0};
}

void UiService::onFrameBegin() {
    InputService& input = InputService::get();
    syncLayout();
    // Copy: handlers may feed input, and flush() appends to the list.
    auto changes = input.pointerChanges();
    for (auto& c : changes) {
        switch (c.type) {
            case InputService::PointerChange::Down:
                pointerDown(c.id, c.position);
                break;
            case InputService::PointerChange::Move:
                pointerMove(c.id, c.position);
                break;
            case InputService::PointerChange::Up:
                pointerUp(c.id, c.position);
                break;
        }
    }
    // Presses made by on-screen controls count in this frame.
    input.flush();
}

// ---- game-facing helpers ----
namespace ui {
GameObject* selected() {
    return UiService::get().selected.get();
}
void setSelected(GameObject* object) {
    // Only the record changes; no handler is told.
    UiService::get().selected = Ref<GameObject>(object);
}
bool isPointerOverUI(int pointerId) {
    UiService& ui = UiService::get();
    return ui.raycast(ui.pointerPosition(pointerId)) != nullptr;
}
GameObject* raycast(Vec2 screen) {
    Graphic* g = UiService::get().raycast(screen);
    return g ? &g->gameObject() : nullptr;
}

bool coveredByPanel(const GameObject& element) {
    return UiService::get().coveredByPanel(element);
}

Canvas& MakeCanvas(std::string name, int sortingOrder, Vec2 referenceResolution,
                   float matchWidthOrHeight) {
    GameObject& o = CreateObject(std::move(name));
    // Canvas::onEnable looks for a RectTransform on the object and warns without one, so it is
    // added first.
    o.addComponent<RectTransform>();
    Canvas& c = o.addComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    c.referenceResolution = referenceResolution;
    c.matchWidthOrHeight = matchWidthOrHeight;
    return c;
}
RectTransform& MakeRect(Transform& parent, std::string name, Vec2 size, Vec2 position) {
    GameObject& o = CreateObject(std::move(name), &parent);
    RectTransform& rt = o.addComponent<RectTransform>();
    // With both anchors at the centre the parent's size adds nothing: size is the element's exact
    // size and position its offset from the parent's centre.
    rt.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    return rt;
}
Image& MakeImage(Transform& parent, std::string name, Vec2 size, Vec2 position, Vec4 color) {
    RectTransform& rt = MakeRect(parent, std::move(name), size, position);
    Image& image = rt.gameObject().addComponent<Image>();
    image.color = color;
    return image;
}
Text& MakeText(Transform& parent, std::string name, std::string text, Vec2 size, Vec2 position,
               int fontSize) {
    RectTransform& rt = MakeRect(parent, std::move(name), size, position);
    Text& t = rt.gameObject().addComponent<Text>(std::move(text));
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    // Text lets presses through, so a label does not shield the button image behind it.
    t.raycastTarget = false;
    return t;
}
Button& MakeButton(Transform& parent, std::string name, std::string label, Vec2 size,
                   Vec2 position) {
    Image& image = MakeImage(parent, std::move(name), size, position);
    Button& b = image.gameObject().addComponent<Button>();
    b.targetGraphic = Ref<Graphic>(image);
    Text& t = MakeText(image.transform(), "Text", std::move(label), {0, 0});
    // Anchors from 0 to 1 with a zero sizeDelta replace the fixed size, so the label fills the
    // button and follows later changes of its size.
    t.rectTransform()->set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    t.color = {0, 0, 0, 1};
    return b;
}
}  // namespace ui

}  // namespace wh
