#pragma once
// The in-level HUD of the transport and free-mode scenes: timer, the arrow to the next
// goal, the round parking gauge, pause button, driving controls (pedals, steering
// arrows, wheel, tilt, speedometer, scheme selector),
// animal controls (a stick and a jump button feeding the input axes), the briefing
// header panel, the loading cover and the pause, complete and failed panels whose
// buttons call the level controller's operations with their codes.
//
// Object names under "HudCanvas" (paths scenarios rely on):
//   LoadingPanel, HeaderPanel/Message, Gameplay/TimerBox/Timer, Gameplay/PauseButton,
//   Gameplay/Goal/{Dial/Arrow,Distance}, Gameplay/VehicleControls/{Gas,Brake,Handbrake,
//   Arrows/Left,Arrows/Right,Wheel,Tilt,Speedometer/{Needle,Speed},Schemes/...},
//   Gameplay/AnimalControls/{Stick,Jump}, ParkingSign/P, PausePanel/Dialog/Volume/Handle,
//   {PausePanel,CompletePanel,FailedPanel}/Dialog/<button>. The pause panel draws over
//   the result panels.
#include "content/hud/ControlHandover.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {
class GameManager_DinoTransport;
}

namespace wh::content::hud {

/// What BuildTransportHud made, for the scene builder to extend.
struct TransportHud {
    /// The HUD canvas root.
    Ref<GameObject> canvas;
    /// The briefing panel (carries a HeaderMessageTextHandler); the scene's
    /// description manager must point its HeaderPanel here.
    Ref<GameObject> headerPanel;
    /// Root of the in-play controls (gm.gamePlayControlesParent).
    Ref<GameObject> gameplay;
    /// The driving and the animal control groups (also in gm).
    Ref<GameObject> vehicleControls;
    Ref<GameObject> animalControls;
    /// Panels (also in gm).
    Ref<GameObject> pausePanel, completePanel, failedPanel;
};

/// Builds the HUD canvas and wires every panel, text, control and sign field of gm
/// (the caller sets gm.descriptionManager and gm._vehicleCamera). Call while gm's
/// object is still inactive, before it is switched on.
TransportHud BuildTransportHud(GameManager_DinoTransport& gm);

}  // namespace wh::content::hud
