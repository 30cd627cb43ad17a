#include "game/hunting/FPSInputController.h"

#include "game/hunting/AimAndScopeManager.h"
#include "game/hunting/MasterController.h"
#include "game/menu/MainMenuControllerScript.h"
#include "platform/input.h"
#include "platform/rifle_kit.h"

namespace wh {

namespace {

constexpr int kKeyB = 98;
constexpr int kKeyC = 99;
constexpr int kKeyQ = 113;
constexpr int kKeyR = 114;
constexpr int kKeyV = 118;
constexpr int kKeyX = 120;
constexpr int kKeyZ = 122;
constexpr int kKeyA = 97;

}  // namespace

void FPSInputController::onCreate() {
    FPSmotor = getComponent<FirstPersonBody>();
    gunHanddle = getComponent<GunHandler>();
    GunHandler* guns = gunHanddle.get();
    if (!guns) return;
    // The menu's choice is a cross-scene static: a damaged value takes no gun from it.
    const int chosen = MainMenuControllerScript::CurrentGun_Index;
    if (chosen >= 0 && chosen < static_cast<int>(guns->guns.size())) {
        guns->menuGunIndex = chosen;
    } else {
        Log::warning("FPSInputController: menu gun " + std::to_string(chosen) +
                     " is not one of the " + std::to_string(guns->guns.size()) +
                     " guns, keeping the first gun");
        guns->menuGunIndex = -1;
    }
}

void FPSInputController::onStart() {
    PointerLock::setLocked(true);
}

void FPSInputController::onUpdate() {
    MasterController* level = MasterController::Instance->get();
    // Behind a panel the mouse belongs to the panel: a click on a button is no shot.
    if (level && level->isPanelShown()) return;
    // Esc frees the mouse on the desktop; a hunter who lets go of the rifle expects the
    // game to wait for him.
    if (level && level->gameStarted && Input::getKeyDown(KeyCode::Escape)) {
        level->LevelPause_Buttons(1);
        return;
    }
    FirstPersonBody* body = FPSmotor.get();
    GunHandler* guns = gunHanddle.get();
    const bool shift = Input::getKey(KeyCode::LeftShift);
    if (body) {
        if (AimAndScopeManager::scopePwAjustemntclick == 0)
            body->setLookInput(Input::getAxis("Mouse X"), Input::getAxis("Mouse Y"));
        body->setJumpInput(Input::getButton("Jump"));
        if (shift) body->setBoostMultiplier(kBoost);
        body->setBreathHoldTarget(1);
        if (shift) body->setBreathHoldTarget(0);
        if (Input::getKey(kKeyB)) {
            body->move(Vec3{Input::getAxis("Horizontal"), 0, 1});
            body->setBoostMultiplier(kBoost);
        } else {
            body->move(Vec3{Input::getAxis("Horizontal"), 0, Input::getAxis("Vertical")});
        }
    }
    if (!guns) return;
    const bool fire = Input::getButton("Fire1");
    if (fire) guns->Shoot();
    if (fire || (AutoFire && RifleKit::enemyInSight()))
        CallAfter("AutoFireMethod", kAutoFireDelay, [this] { AutoFireMethod(); });
    if (Input::getButtonDown("Fire2")) guns->Zoom();
    const float wheel = Input::getAxis("Mouse ScrollWheel");
    if (wheel < 0) guns->ZoomAdjust(-1);
    if (wheel > 0) guns->ZoomAdjust(1);
    if (Input::getKeyDown(kKeyR)) guns->Reload();
    if (Input::getKeyDown(kKeyQ)) guns->SwitchGun();
    if (Input::getKeyDown(kKeyZ)) guns->OffsetAdjust(0, -1);
    if (Input::getKeyDown(kKeyX)) guns->OffsetAdjust(0, 1);
    if (Input::getKeyDown(kKeyC)) guns->OffsetAdjust(-1, 0);
    if (Input::getKeyDown(kKeyV)) guns->OffsetAdjust(1, 0);
    // Where the hunter walks, A is the keyboard's step to the left: toggling auto-fire
    // with every step would start shooting at whatever crosses the sight. The AUTO
    // button toggles it everywhere.
    const bool aIsWalking = body && body->canWalk;
    if (Input::getKeyDown(kKeyA) && !aIsWalking) AutoFire = !AutoFire;
}

void FPSInputController::AutoFireMethod() {
    if (GunHandler* guns = gunHanddle.get()) guns->Shoot();
}

void FPSInputController::describe(std::vector<std::string>& lines) const {
    lines.push_back(std::string("AutoFire: ") + (AutoFire ? "true" : "false"));
}

}  // namespace wh
