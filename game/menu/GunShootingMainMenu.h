#pragma once
// The shot effect on the gun displayed in the menu's gun panel.
#include <vector>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace wh {

class MainMenuControllerScript;

class GunShootingMainMenu : public Component {
    WH_COMPONENT(GunShootingMainMenu)
public:
    GunShootingMainMenu() = default;

    /// The menu controller that owns the gun models.
    Ref<MainMenuControllerScript> mainMenu;
    /// The gun models, taken from mainMenu when created.
    std::vector<Ref<GameObject>> Guns;
    /// One muzzle flash per gun, each with its own audio source.
    std::vector<Ref<ParticleSystem>> Guns_Flashes;
    /// The animator that received the last shot.
    Ref<Animator> gunAnimator;

    /// Takes the gun models from mainMenu.
    void onCreate() override;

    /// Plays the shot of the displayed gun: "Shoot" trigger, flash and its sound.
    void shootGun();
};

}  // namespace wh
