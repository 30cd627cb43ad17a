#pragma once
// Scrolls water: the main texture slides along u at a fixed 0.05 UV per second of
// scaled game time, starting from an offset of 1.
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class WaterAnimator : public Component {
    WH_COMPONENT(WaterAnimator)
public:
    /// Takes the own mesh renderer's material.
    void onStart() override;
    /// Sets "_MainTex" offset to (1 - 0.05 × t, 0), t = seconds of scaled game time.
    void onUpdate() override;

    /// The material being scrolled (none before the first frame).
    const Material& material() const { return material_; }

private:
    Material material_;
};

}  // namespace wh
