/*
 * Polls the level controller and copies the visibility of the two control groups onto the current
 * truck and animal. It keeps no state, so a swapped vehicle or animal is picked up on the next
 * update.
 */
#include "content/hud/ControlHandover.h"

#include "game/animals/AnimalController.h"
#include "game/animals/DragonController.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/vehicle.h"

namespace wh::content::hud {

namespace {

// An empty group counts as hidden, which takes control away.
bool showing(const Ref<GameObject>& group) {
    const GameObject* g = group.get();
    return g && g->activeInHierarchy();
}

}  // namespace

void ControlHandover::onUpdate() {
    GameManager_DinoTransport* gm = GameManager_DinoTransport::Instance->get();
    if (!gm) return;
    const bool driving = showing(gm->vehicleControls);
    const bool walking = showing(gm->AnimalControls);
    if (GameObject* truck = gm->CurrentTruck_Player.get()) {
        // Written on each update, whereas the animal below is touched only when its state differs.
        if (auto* vc = truck->getComponent<VehicleController>()) vc->canControl = driving;
    }
    if (GameObject* animal = gm->CurrentAnimal_Player.get()) {
        // An animal may carry either controller: AnimalController is switched through its own
        // method, DragonController by enabling the component.
        if (auto* walker = animal->getComponent<AnimalController>();
            walker && walker->isActive != walking)
            walker->isActiveMehtod(walking);
        if (auto* dino = animal->getComponent<DragonController>();
            dino && dino->enabled() != walking)
            dino->setEnabled(walking);
    }
}

}  // namespace wh::content::hud
