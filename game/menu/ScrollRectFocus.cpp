// The view is scrolled so the item's centre sits at the viewport's centre. Normalised
// positions count how far the viewport's start (left, or bottom) is past the content's
// start, as a share of the content's slack (content size minus viewport size), so an
// item near the top of a vertical list wants a value near 1 and one near the bottom a
// value near 0; items too close to an end for centring rest at that end (clamped).
#include "game/menu/ScrollRectFocus.h"

#include <optional>

namespace wh {

namespace {

// Normalised position along one axis that centres an item starting at itemStart
// (content units from the content's start) with size itemSize, for a viewport of
// viewSize over content of contentSize; nothing when the content fits the view.
std::optional<float> centredPosition(float itemStart, float itemSize, float viewSize,
                                     float contentSize) {
    const float slack = contentSize - viewSize;
    if (!(slack > 0)) return std::nullopt;
    return math::Clamp01((itemStart + itemSize / 2 - viewSize / 2) / slack);
}

}  // namespace

void ScrollRectFocus::FocusOnSelected() {
    ScrollRect* view = scrollRect.get();
    RectTransform* item = selectedRectTransform.get();
    // A hidden item (a selection mark not shown yet) marks no place to scroll to.
    if (!view || !item || !item->gameObject().activeInHierarchy()) return;
    RectTransform* content = view->content.get();
    if (!content) return;
    RectTransform* window = view->viewport.get();
    if (!window) window = view->getComponent<RectTransform>();
    if (!window) return;

    const Vec3 p = content->worldToLocal(item->worldCorners()[0]);
    const Rect own = item->rect();
    const Rect contentRect = content->rect();
    // The viewport measured in the content's units, so a scaled content still centres.
    const auto corners = window->cornersIn(*content);
    const float viewW = corners[2].x - corners[0].x;
    const float viewH = corners[2].y - corners[0].y;
    if (view->horizontal) {
        if (auto x = centredPosition(p.x - contentRect.xMin(), own.width, viewW, contentRect.width))
            view->setHorizontalNormalizedPosition(*x);
    }
    if (view->vertical) {
        if (auto y =
                centredPosition(p.y - contentRect.yMin(), own.height, viewH, contentRect.height))
            view->setVerticalNormalizedPosition(*y);
    }
}

}  // namespace wh
