#pragma once
// A scripted hunter for the real hunting scene, played through the rifle kit as a
// player at the stand would play.
#include <algorithm>
#include <utility>
#include <vector>

#include "content/animals/HuntingSpecies.h"
#include "game/animals/AnimalAIScript.h"
#include "game/hunting/Hit_Head.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "platform/physics.h"
#include "platform/rifle_kit.h"

namespace wh::test {

// Plays the hunting scene as a hunter at the stand would: each frame he picks the
// nearest animal coming for him, else the nearest animal of a species the mission still
// needs, turns the body's view onto its head zone, checks that nothing stands in the line
// of fire, and pulls the trigger through the gun handler (which decides whether a round
// leaves). He reloads an empty magazine and holds fire while a slowed bullet flies.
class ScriptedHunter {
public:
    /// One frame of decisions; true when a bullet left.
    bool step() {
        GunHandler* guns = GunHandler::find();
        FirstPersonBody* body = FindObjectOfType<FirstPersonBody>();
        LevelTargetManager* mission = LevelTargetManager::instance->get();
        MasterController* mc = MasterController::Instance->get();
        if (!guns || !body || !mission || !mc || !mc->Player) return false;
        if (BulletTimeCamera* bt = BulletTimeCamera::find(); bt && bt->isPlayingShot())
            return false;
        const Vec3 eye = body->viewPosition();
        GameObject* player = mc->Player.get();

        std::vector<std::pair<float, AnimalAIScript*>> threats, wanted;
        for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>()) {
            if (ai->isDead) continue;
            const float d = glm::distance(ai->transform().position(), eye);
            if (ai->Target.get() == player && d < 90) threats.emplace_back(d, ai);
            const int slot = content::animals::SpeciesSlot(ai->Animal_Name);
            if (slot >= 0 && open(*mission, slot)) wanted.emplace_back(d, ai);
        }
        std::sort(threats.begin(), threats.end());
        std::sort(wanted.begin(), wanted.end());
        for (auto* list : {&threats, &wanted})
            for (auto& [d, ai] : *list)
                if (tryShoot(*guns, *body, *ai)) return true;
        return false;
    }

    int shots = 0;

private:
    static bool open(const LevelTargetManager& m, int slot) {
        const auto s = std::size_t(slot);
        return s < m.ListOfLevelObjetives.size() && m.ListOfLevelObjetives[s] &&
               !m.ListMissionObjectiveAchived[s];
    }

    bool tryShoot(GunHandler& guns, FirstPersonBody& body, AnimalAIScript& ai) {
        Hit_Head* head = ai.gameObject().getComponentInChildren<Hit_Head>();
        if (!head) return false;
        Collider* zone = head->gameObject().getComponent<Collider>();
        if (!zone) return false;
        body.lookAt(zone->bounds().center);
        Physics::syncTransforms();
        RaycastHit hit;
        if (!guns.castAim(guns.bulletRange, guns.bulletLayers, hit)) return false;
        Collider* struck = hit.collider.get();
        if (!struck || !struck->transform().isChildOf(ai.transform())) return false;
        const Gun* gun = guns.currentGun();
        if (gun && gun->magazineSize > 0 && gun->ammo <= 0 && !guns.isReloading()) guns.Reload();
        // A refused shot (reloading, fire interval) still holds the aim on this animal.
        if (guns.Shoot()) ++shots;
        return true;
    }
};

}  // namespace wh::test
