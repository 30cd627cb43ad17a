#pragma once
// The UI of one Application run: the root canvases, layout, draw order, pointer
// routing and the current selection.
//
// Design: nothing is cached between calls. Draw order and raycasts walk the root
// canvases (sortingOrder, then the order they were enabled) and their trees in
// sibling order, so activation, re-parenting and sibling moves need no bookkeeping.
// Pointer state is kept per pointer id (-1 the mouse, fingers by id, -2 scripted
// clicks) and holds Refs, so a receiver destroyed mid-press is skipped.
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "platform/ui.h"
#include "runtime/core/Application.h"
#include "runtime/core/Service.h"

namespace wh {

class UiService : public Service {
public:
    /// Runs in the Interface phase of each pass (runtime/core/Service.h).
    ServicePhase phase() const override { return ServicePhase::Interface; }
    UiService();
    /// The current Application's UI, created on first use.
    static UiService& get();
    /// The current Application's UI if it exists.
    static UiService* find();

    /// Adds a canvas (Canvas::onEnable); a canvas is listed once.
    void registerCanvas(Canvas& canvas);
    /// Removes a canvas (Canvas::onDisable).
    void unregisterCanvas(Canvas& canvas);
    /// Enabled root canvases in draw order (bottom first).
    std::vector<Canvas*> rootCanvases() const;

    /// What a renderer needs for one graphic, in draw order (bottom first).
    struct DrawItem {
        Ref<Graphic> graphic;
        /// Screen corners: bottom-left, top-left, top-right, bottom-right.
        std::array<Vec3, 4> corners;
        /// Axis-aligned screen bounds of the corners.
        Rect screenRect;
        /// Colour with the alpha of the CanvasGroups above applied.
        Vec4 color;
        int sortingOrder = 0;
        /// Screen rectangle the graphic is cut to (the scroll views it sits in), or none.
        std::optional<Rect> clip;
    };
    /// Lays out every canvas and lists its active graphics in draw order.
    std::vector<DrawItem> drawList();
    /// Writes the layout of every canvas into its Transforms.
    void syncLayout();

    /// The topmost active raycast target at a screen point, or nullptr.
    Graphic* raycast(Vec2 screen);
    /// True when a visible raycast target drawn after element covers its whole screen
    /// rectangle (ui::coveredByPanel).
    bool coveredByPanel(const GameObject& element);

    // ---- pointer routing (screen pixels) ----
    /// Presses pointerId at screen: selection, then onPointerDown of the receiver.
    void pointerDown(int pointerId, Vec2 screen);
    /// Moves pointerId; past 5 pixels from the press a drag begins.
    void pointerMove(int pointerId, Vec2 screen);
    /// Releases pointerId: onPointerUp, onPointerClick when still over the receiver,
    /// onEndDrag.
    void pointerUp(int pointerId, Vec2 screen);
    /// True while pointerId is pressed.
    bool pointerPressed(int pointerId) const;
    /// The last known position of pointerId (the mouse's from Input otherwise).
    Vec2 pointerPosition(int pointerId) const;

    /// The first enabled component of type H on object or above it, or nullptr.
    template <class H>
    static Component* findHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            for (Component* c : t->gameObject().components())
                if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return c;
        return nullptr;
    }

    /// The selected object (the last pressed control).
    Ref<GameObject> selected;

    /// Lays out, then routes the pointer changes Input received for this frame.
    void onFrameBegin() override;

private:
    struct Pointer {
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<GameObject> hit;
        Ref<Component> upTarget, clickTarget, dragTarget;
    };
    // A graphic as the tree walk placed it.
    struct Placed {
        Rect rect;
        Mat4 world;
        float alpha;
        bool blocks;
        /// Screen rectangle of the scroll views above, when there is one.
        std::optional<Rect> clip;
    };
    PointerEvent event(int id, const Pointer& p, Vec2 delta) const;
    template <class F>
    void forEachGraphic(F&& fn);

    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
};

/// Product of the CanvasGroup alphas above (and on) object.
float GroupAlpha(const GameObject& object);
/// False when a CanvasGroup above (or on) object is not interactable.
bool GroupInteractable(const GameObject& object);
/// False when a CanvasGroup above (or on) object does not block raycasts.
bool GroupBlocksRaycasts(const GameObject& object);

}  // namespace wh
