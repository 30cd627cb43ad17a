#pragma once
// Brings one item of a scroll view into view by setting the view's normalised
// position so the item sits at the centre of the viewport (at an end of the list
// when it is too close to that end to be centred).
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class ScrollRectFocus : public Component {
    WH_COMPONENT(ScrollRectFocus)
public:
    ScrollRectFocus() = default;

    /// The scroll view moved.
    Ref<ScrollRect> scrollRect;
    /// The item (inside the view's content) to bring into view.
    Ref<RectTransform> selectedRectTransform;

    /// Sets the view's normalised position (each 0..1) that centres the selected item,
    /// on each axis the view scrolls and the content overfills; nothing when either
    /// reference or the content is missing, or the item is hidden.
    void FocusOnSelected();
    /// Focuses each time it is enabled.
    void onEnable() override { FocusOnSelected(); }
};

}  // namespace wh
