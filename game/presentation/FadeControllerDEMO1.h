#pragma once
// Shows how the fader is used: fades in on its first frame, then each key or
// pointer press (while no fade runs) alternates a fade-out and a fade-in.
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"

namespace wh {

class FadeControllerDEMO1 : public Component {
    WH_COMPONENT(FadeControllerDEMO1)
public:
    FadeControllerDEMO1() = default;

    /// Seconds of scaled game time of a fade-in.
    float fadeInTime = 1.0f;
    /// Seconds of scaled game time of a fade-out.
    float fadeOutTime = 1.0f;
    /// Colour faded in from.
    Color fadeInColor = Color::black();
    /// Colour faded out to.
    Color fadeOutColor = Color::black();
    /// True while the picture is faded in (shown); the next press fades out.
    bool isFadedIn = true;

    /// Takes the fader, puts its canvas at order 1 and fades in.
    void onStart() override;
    /// On a key or pointer press while no fade runs: the other fade.
    void onUpdate() override;
};

}  // namespace wh
