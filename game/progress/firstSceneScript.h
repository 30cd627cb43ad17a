#pragma once
// The boot scene's timed loading bar: resets the time scale, fills the bar over
// lerpDuration seconds and then loads the menu (build index 1) once.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class firstSceneScript : public Component {
    WH_COMPONENT(firstSceneScript)
public:
    firstSceneScript() = default;

    /// The filled image of the bar.
    Ref<Image> loadImage;
    /// Seconds of scaled game time the bar takes to fill (usually 10).
    float lerpDuration = 10;
    /// Seconds of scaled game time the bar has run.
    float timeElapsed = 0;
    float startValue = 0;
    float endValue = 1;
    /// The last fill written to the bar, 0..1.
    float valueToLerp = 0;
    /// True while the bar runs; false once the menu load has started.
    bool once = false;

    /// Sets the time scale to 1 and starts the bar.
    void onCreate() override;
    /// Runs the bar while once is true.
    void onUpdate() override;

    /// One frame of the bar; at its end starts the asynchronous menu load.
    void LoadingMethod();
};

}  // namespace wh
