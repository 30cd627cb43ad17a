#pragma once
// The open world's timed loading bar: once started it fills over lerpDuration seconds
// of scaled game time with a whole-number percentage beside it, then loads the
// open-world level scene (build index 4) in the background. It runs once per scene
// load; its elapsed time is never reset.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class OpenworldLoadingPanel : public Component {
    WH_COMPONENT(OpenworldLoadingPanel)
public:
    OpenworldLoadingPanel() = default;

    /// Build index of the scene the bar loads.
    static constexpr int kLevelSceneIndex = 4;

    /// The visible panel, activated on the bar's first step.
    Ref<GameObject> LoadingPanel;
    /// The filled bar (fill 0..1).
    Ref<Image> loadImage;
    /// The percentage label ("50%").
    Ref<Text> loadText;
    /// Seconds of scaled game time so far.
    float timeElapsed = 0;
    /// Seconds of scaled game time the bar takes to fill (usually 10).
    float lerpDuration = 10;
    /// Fill at the start of the bar (0).
    float startValue = 0;
    /// Fill at the end of the bar (1).
    float endValue = 1;
    /// The last fill written.
    float valueToLerp = 0;

    /// Starts the bar (it runs every frame from then on).
    void StartLoading();
    /// One step of the bar; the step after the full duration loads the level scene.
    void LoadingMethod();
    /// Starts the background load of the level scene.
    void LoadLevelScene();
    /// True while the bar runs.
    bool isLoading() const { return Start_Loading; }

    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    bool Start_Loading = false;
    bool checked_ = false;
};

}  // namespace wh
