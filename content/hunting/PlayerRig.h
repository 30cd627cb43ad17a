#pragma once
// The hunter: first-person body on a capsule controller, the six store guns in the
// menu's order, the shooting input, the player's health with its bar, a visible body
// for the death view, the death camera, the bullet-time camera and the scene's main
// camera with the virtual-camera brain that the intro, kill-cam and death views use.
//
// Object names: "Player" (tag "Player") with children "View" (the first-person view,
// its virtual camera) > "GunView" > "Gun0".."Gun5", "Body", "DeathCamera"; "Main Camera"
// and "BulletTime" at the scene root.
#include <array>

#include "platform/engine.h"

namespace wh {
class FirstPersonBody;
class GunHandler;
class FPSInputController;
class DamageManager;
class HealthBarManager;
class BulletTimeCamera;
class CameraBrain;
class VirtualCamera;
}  // namespace wh

namespace wh::content::hunting {

/// One store gun's rifle values (the menu's store shows the same gun's bars).
struct GunTuning {
    /// Damage points per bullet (zones multiply it).
    int damage;
    /// Seconds between shots.
    float fireInterval;
    /// Rounds per magazine and seconds per reload.
    int magazine;
    float reloadSeconds;
    /// Fields of view of the zoom steps 0..5, degrees, widest first.
    std::array<float, 6> zoom;
};

/// The tuning of store gun index (0..5); a gun index outside the store gives gun 0.
const GunTuning& GunTuningOf(int index);

/// What BuildPlayerRig made.
struct PlayerRig {
    Ref<GameObject> player;
    Ref<FirstPersonBody> body;
    Ref<GunHandler> guns;
    Ref<FPSInputController> input;
    Ref<DamageManager> health;
    Ref<HealthBarManager> healthBar;
    Ref<BulletTimeCamera> bulletTime;
    Ref<CameraBrain> brain;
    Ref<VirtualCamera> view;
    Ref<GameObject> mainCamera;
};

/// Hit points of the hunter (three bites of 40 kill, as each bite leaves 1 or less
/// after the third).
inline constexpr int kHunterHealth = 100;

/// Builds the rig at the origin facing +z (the level's spawner moves it to its stand).
/// The menu's gun (MainMenuControllerScript::CurrentGun_Index, checked) is handed to the
/// gun handler, which takes it when it is owned.
PlayerRig BuildPlayerRig();

}  // namespace wh::content::hunting
