#include "game/menu/scrollTargetPositionSetter.h"

#include <sstream>

#include "game/progress/SaveKeys.h"

namespace wh {

void scrollTargetPositionSetter::onEnable() {
    if (gluMode) {
        const int cleared = SaveStore::ReadInt(keys::glumode_Level_Index);
        const int total = kOpenWorldListLevels;
        if (cleared > total) setEnabled(false);
        animate(cleared, total);
        _slider_speed = 1.0f;
        return;
    }
    const int cleared = SaveStore::ReadInt(keys::Carrier_Level_Index);
    if (cleared > kStopAbove) {
        setEnabled(false);
        _stopScrolling = true;
        _slider_speed = 2.0f;
        return;
    }
    if (!_stopScrolling) animate(cleared, kHuntingListLevels);
    _slider_speed = 2.0f;
}

void scrollTargetPositionSetter::describe(std::vector<std::string>& lines) const {
    std::ostringstream speed;
    speed << "_slider_speed: " << _slider_speed;
    lines.push_back(speed.str());
    lines.push_back(std::string("_stopScrolling: ") + (_stopScrolling ? "true" : "false"));
}

void scrollTargetPositionSetter::animate(int cleared, int total) {
    Scrollbar& bar = *houseLevelsSlider;
    const float jump = fromTop ? 1.0f - kJumpValue : kJumpValue;
    bar.setValue(jump);
    // A list shown again restarts from the jump; the older move must not fight it.
    Tween::cancel(tween_.id);
    // Before the first launch is set up the total can still read 0: stay at the start
    // rather than divide by it.
    const float along = total > 0 ? float(cleared) / float(total) : 0.0f;
    const float target = fromTop ? 1.0f - along : along;
    Ref<Scrollbar> barRef = houseLevelsSlider;
    tween_.id = Tween::value(gameObject(), jump, target, _slider_speed,
                             [barRef](float v) {
                                 if (Scrollbar* b = barRef.get()) b->setValue(v);
                             })
                    .delay(kDelay)
                    .ease(Ease::InBack)
                    .id();
}

}  // namespace wh
