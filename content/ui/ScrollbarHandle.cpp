#include "content/ui/ScrollbarHandle.h"

#include <algorithm>

namespace wh::content {

Vec2 ScrollbarHandle::placement(float value, float size, float width) {
    float w = std::clamp(size, 0.0f, 1.0f) * width;
    float travel = width - w;
    float x = -width * 0.5f + w * 0.5f + std::clamp(value, 0.0f, 1.0f) * travel;
    return {w, x};
}

float ScrollbarHandle::valueAt(float x, float size, float width) {
    float w = std::clamp(size, 0.0f, 1.0f) * width;
    float travel = width - w;
    // A handle as long as the track has nowhere to go: the list's start.
    if (!(travel > 0)) return 0;
    return std::clamp((x + width * 0.5f - w * 0.5f) / travel, 0.0f, 1.0f);
}

void ScrollbarHandle::onLateUpdate() {
    Scrollbar* b = bar.get();
    RectTransform* h = handle.get();
    if (!h) h = getComponent<RectTransform>();
    if (!b || !h) return;
    RectTransform* track = b->getComponent<RectTransform>();
    if (!track) return;
    Rect r = track->rect();
    const bool vertical = b->direction == SliderDirection::BottomToTop;
    if (handleDragged) {
        // The drag widget moved the handle this frame; the bar (and the list it drives)
        // follows, and the placement below puts the handle back inside the track.
        const Vec2 at = h->anchoredPosition();
        b->setValue(vertical ? valueAt(at.y, b->size(), r.height)
                             : valueAt(at.x, b->size(), r.width));
    }
    if (vertical) {
        // A vertical bar: the same placement along the track's height, value 0 at the bottom.
        Vec2 p = placement(b->value(), b->size(), r.height);
        h->setSizeDelta({r.width, p.x});
        h->setAnchoredPosition({0, p.y});
        return;
    }
    Vec2 p = placement(b->value(), b->size(), r.width);
    h->setSizeDelta({p.x, r.height});
    h->setAnchoredPosition({p.y, 0});
}

}  // namespace wh::content
