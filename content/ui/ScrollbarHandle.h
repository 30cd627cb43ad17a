#pragma once
// Draws a scroll bar's handle (horizontal, or vertical bottom-to-top): a child element sized to the
// bar's handle fraction and slid along the track by the bar's value, so the player sees how much of
// a level list is in view and where.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh::content {

class ScrollbarHandle : public Component {
    WH_COMPONENT(ScrollbarHandle)
public:
    /// The bar followed (usually on the parent of the handle).
    Ref<Scrollbar> bar;
    /// The handle element moved; empty uses the RectTransform of this object.
    Ref<RectTransform> handle;

    /// True while the player drags the handle itself (a drag widget on the handle moves
    /// it): the bar then takes its value from where the handle is, and the handle is put
    /// back on the track from that value, so it never leaves the track.
    bool handleDragged = false;
    /// Bound to the handle's pointer-down: the bar follows the handle.
    void BeginHandleDrag() { handleDragged = true; }
    /// Bound to the handle's pointer-up: the handle follows the bar again.
    void EndHandleDrag() { handleDragged = false; }

    /// Places the handle after the frame's scrolling is done.
    void onLateUpdate() override;
    /// Places the handle for value (0..1) and size (0..1) on a track width canvas units
    /// wide: returns the handle's width and its centre's x from the track's centre.
    static Vec2 placement(float value, float size, float width);
    /// The bar value (0..1, clamped) that puts a handle of size (0..1) with its centre x
    /// canvas units from the centre of a track width wide; the inverse of placement.
    static float valueAt(float x, float size, float width);
};

}  // namespace wh::content
