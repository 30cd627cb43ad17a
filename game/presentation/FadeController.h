#pragma once
// The screen fader: one full-screen coloured panel on its own overlay canvas whose
// opacity is animated to fade the picture to a colour (FadeOut) or back (FadeIn).
//
// Design note: the fader is built on first use of Instance() and kept across scene
// loads, so any scene can fade without placing anything. Each FadeIn/FadeOut starts
// an independent routine stepping alpha by (frame's scaled delta) / duration; nothing
// stops a running one, so transitions started together advance side by side and the
// first to end sets IsFinish and consumes the single callback slot. Scaled time
// means a time scale of 0 freezes every transition.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace wh {

class FadeController : public Component {
    WH_COMPONENT(FadeController)
public:
    FadeController() = default;

    /// The one fader, empty before first use.
    static inline AppStatic<Ref<FadeController>> m_instance{};
    /// The full-screen image whose colour is animated.
    static inline AppStatic<Ref<Image>> m_fadePanel{};
    /// The overlay canvas holding the panel.
    static inline AppStatic<Ref<Canvas>> m_canvasComp{};

    /// Colour of the panel (its alpha is ignored: the transition supplies it).
    Color m_color = Color::black();
    /// Called once when the next transition ends, then cleared.
    std::function<void()> m_callBack;

    /// The fader, created (with its canvas and panel, kept across loads) on first use.
    static FadeController& Instance();

    /// Fades from clear to the panel colour over seconds of scaled game time.
    void FadeOut(float seconds);
    /// As FadeOut, setting the panel colour first.
    void FadeOut(float seconds, Color color);
    /// As FadeOut, storing action to run when the transition ends.
    void FadeOut(float seconds, std::function<void()> action);
    /// As FadeOut, setting the colour and storing the action first.
    void FadeOut(float seconds, Color color, std::function<void()> action);

    /// Fades from the panel colour to clear over seconds of scaled game time.
    void FadeIn(float seconds);
    /// As FadeIn, setting the panel colour first.
    void FadeIn(float seconds, Color color);
    /// As FadeIn, storing action to run when the transition ends.
    void FadeIn(float seconds, std::function<void()> action);
    /// As FadeIn, setting the colour and storing the action first.
    void FadeIn(float seconds, Color color, std::function<void()> action);

    /// Sets the panel colour; a running transition uses it from its next step.
    void SetColor(Color color);
    /// Sets the fade canvas's sorting order (higher draws above other overlay canvases).
    void SetSortingOrder(int order);
    /// True once a transition has ended, false while one runs (and before the first).
    bool IsFinish() const { return isFinish_; }

    /// First frame: clears IsFinish and lets taps pass through the panel.
    void onStart() override;
    /// "IsFinish: ..." and "m_color: r g b" for the scenario runner's dump.
    void describe(std::vector<std::string>& lines) const override;

private:
    /// One transition of signed duration d (positive fades out, negative fades in).
    Routine AlphaTransition(float d);
    void storeCallBack(std::function<void()> action);

    bool isFinish_ = false;
    // Counts stored actions, so an action stored by the callback itself survives it.
    std::uint64_t callBackStores_ = 0;
};

}  // namespace wh
