#pragma once
// The hunting scene's HUD on a 1280×720 reference canvas: crosshair, scope overlay
// (dark surround with a round window, reticle, red variant), zoom slider with its
// magnification text and step buttons, the labelled rifle buttons, the on-screen
// sticks, targets box with the target picture, timer, health bar, score popups, blood
// overlay, alert banner, hand hint, briefing header, loading cover and the pause,
// complete, failed and wasted panels.
//
// Object names under "HudCanvas" (paths scenarios rely on):
//   Gameplay/{Crosshair/CrosshairRed,Scope/{Surround,Reticle/ReticleRed},Zoom/{Slider,
//   Text,Dial},Targets/{Kills,Left,Picture},TimerBox/Timer,Health/{Bar/Fill,Text},
//   PauseButton,Controls/{Buttons/{Fire,Column/{ZoomButton,Reload,Switch,Auto}},WithJoystick/
//   {Stick,Look,Jump},WithoutJoystick/Look},Alert,Hand,Blood,Score,HitType,Distance,
//   KillFrame}, HeaderPanel/Message, LoadingPanel, {PausePanel,CompletePanel,
//   FailedPanel}/Dialog/<button>, WastedPanel. Labels are unique among the buttons that
//   can show at one time.
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {
class MasterController;
class LevelTargetManager;
class ScoreManager;
class KillNotification;
class GunHandler;
class FPSInputController;
class FirstPersonBody;
class HealthBarManager;
}  // namespace wh

namespace wh::content::hunting {

/// What the HUD is wired to. Every component is built, its object still inactive.
struct HudTargets {
    MasterController& controller;
    LevelTargetManager& mission;
    ScoreManager& score;
    /// On the mission's object (the killed-animal picture).
    KillNotification& killPicture;
    GunHandler& guns;
    FPSInputController& input;
    FirstPersonBody& body;
    HealthBarManager& healthBar;
};

/// What BuildHuntingHud made.
struct HuntingHud {
    Ref<GameObject> canvas;
    Ref<GameObject> gameplay;
    Ref<GameObject> pausePanel, completePanel, failedPanel, wastedPanel;
    Ref<GameObject> loadingPanel;
};

/// Builds the HUD and wires every panel, text, picture and control field of the
/// targets. Build it after every camera of the scene exists: the loading cover lists
/// the cameras when it is created.
HuntingHud BuildHuntingHud(const HudTargets& targets);

}  // namespace wh::content::hunting
