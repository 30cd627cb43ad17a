#include "game/menu/GunShootingMainMenu.h"

#include "game/menu/MainMenuControllerScript.h"
#include "platform/audio.h"

namespace wh {

void GunShootingMainMenu::onCreate() {
    if (MainMenuControllerScript* menu = mainMenu.get()) Guns = menu->Guns;
}

void GunShootingMainMenu::shootGun() {
    const int index = MainMenuControllerScript::CurrentGun_Index;
    // The shown gun can lie outside either list (shorter lists in scene data): that
    // part of the effect is skipped.
    if (index >= 0 && index < int(Guns.size())) {
        if (GameObject* gun = Guns[index].get()) {
            Animator* animator = gun->getComponent<Animator>();
            if (!animator) animator = gun->getComponentInChildren<Animator>(true);
            if (animator) {
                animator->setTrigger("Shoot");
                gunAnimator = Ref<Animator>(animator);
            }
        }
    }
    if (index >= 0 && index < int(Guns_Flashes.size())) {
        if (ParticleSystem* flash = Guns_Flashes[index].get()) {
            flash->gameObject().setActive(true);
            flash->play();
            if (auto* sound = flash->getComponent<AudioSource>()) sound->play();
        }
    }
}

}  // namespace wh
