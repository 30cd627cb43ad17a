#pragma once
// Scrolls a level list to the player's progress each time the list is shown: the
// bar jumps near the top, then after a short pause eases (pulling back first) to
// cleared / total. The first showing animates slowly; later ones faster. Once the
// hunting list is nearly finished the component turns itself off for the menu load.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace wh {

class scrollTargetPositionSetter : public Component {
    WH_COMPONENT(scrollTargetPositionSetter)
public:
    scrollTargetPositionSetter() = default;

    /// The list's scroll bar (value 0..1).
    Ref<Scrollbar> houseLevelsSlider;
    /// Set once the hunting list stops animating; while set nothing animates.
    bool _stopScrolling = false;
    /// True for the open-world list, false for the hunting list.
    bool gluMode = false;
    /// Seconds of scaled game time the next animation lasts (3 the first time).
    float _slider_speed = 3.0f;
    /// The list reads from the top down on a vertical bar (value 1 at the top): the
    /// jump and the target are measured from the top, 1 - 0.95 and 1 - cleared / total.
    bool fromTop = false;

    /// Value the bar jumps to before the animation (0..1).
    static constexpr float kJumpValue = 0.95f;
    /// Seconds of scaled game time between the jump and the eased move.
    static constexpr float kDelay = 0.5f;
    /// Hunting levels the hunting list's animation spans.
    static constexpr int kHuntingListLevels = 50;
    /// Open-world levels the open-world list's animation spans.
    static constexpr int kOpenWorldListLevels = 20;
    /// Hunting progress above which the hunting list stops animating.
    static constexpr int kStopAbove = 45;

    /// Starts the animation for the list (see the file note).
    void onEnable() override;
    /// "_slider_speed: ..." and "_stopScrolling: ..." for the scenario runner's dump.
    void describe(std::vector<std::string>& lines) const override;

private:
    void animate(int cleared, int total);
    // The running move; a copied list starts without one, so it never cancels the original's.
    struct OwnTween {
        TweenId id = 0;
        OwnTween() = default;
        OwnTween(const OwnTween&) {}
        OwnTween& operator=(const OwnTween&) { return *this; }
    };
    OwnTween tween_;
};

}  // namespace wh
