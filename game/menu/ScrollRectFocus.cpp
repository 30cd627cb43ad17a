#include "game/menu/ScrollRectFocus.h"

namespace wh {

void ScrollRectFocus::FocusOnSelected() {
    ScrollRect* view = scrollRect.get();
    RectTransform* item = selectedRectTransform.get();
    if (!view || !item) return;
    RectTransform* content = view->content.get();
    if (!content) return;

    const Vec3 p = content->worldToLocal(item->worldCorners()[0]);
    const Rect own = item->rect();
    const Vec2 itemPosition{own.width / 2 - p.x, own.height / 2 - p.y};
    const Rect contentRect = content->rect();
    // An empty content has no position to scroll to.
    if (contentRect.width != 0)
        view->setHorizontalNormalizedPosition(math::Clamp01(itemPosition.x / contentRect.width));
    if (contentRect.height != 0)
        view->setVerticalNormalizedPosition(math::Clamp01(itemPosition.y / contentRect.height));
}

}  // namespace wh
