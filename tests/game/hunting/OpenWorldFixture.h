#pragma once
// A small open-world scene for the open-world component tests: the UI manager beside a
// level manager with a few inactive level objects and their texts, the description
// panel and its labels, and a hunter with a capsule that can walk into checkpoints.
#include <string>
#include <vector>

#include "game/hunting/MasterController.h"
#include "game/hunting/OpenworldLoadingPanel.h"
#include "game/hunting/Openworld_Checkpoint.h"
#include "game/hunting/Openworld_LevelManager.h"
#include "game/hunting/Openworld_UIManagerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {

class OpenWorldFixture : public TestWorld {
protected:
    void SetUp() override {
        boot();
        canvas = &ui::MakeCanvas("Canvas").transform();
    }

    Text& label(const std::string& name, const std::string& text = "before") {
        return ui::MakeText(*canvas, name, text, {400, 40});
    }

    /// A level controller with its briefing label, play starting late so it stays out of
    /// the way; when withManager, the level manager sits on its object.
    MasterController& controller(bool withManager = false) {
        GameObject& o = CreateObject("Controller");
        o.setActive(false);
        auto& c = o.addComponent<MasterController>();
        c.LoadEnviromentScene = false;
        c.TimeToCallStartGame = 600;
        c.LevelDescription_TextBox = label("Briefing");
        if (withManager) fillManager(o.addComponent<Openworld_LevelManager>());
        o.setActive(true);
        mc = &c;
        return c;
    }

    /// Levels "Level 1".."Level n", inactive, with texts "Brief i" and "Time i".
    void fillManager(Openworld_LevelManager& m, int n = 4) {
        for (int i = 1; i <= n; ++i) {
            GameObject& level = CreateObject("Level " + std::to_string(i));
            level.setActive(false);
            levels.push_back(&level);
            m.Levels.emplace_back(level);
            m.LevelDescriptionText.push_back("Brief " + std::to_string(i));
            m.LevelCompletionTimeText.push_back("Time " + std::to_string(i));
        }
    }

    /// The UI manager, the panel and its labels. onController puts it beside the level
    /// manager on the controller's object (made when missing), as the scene does;
    /// otherwise it gets an object of its own with a level manager of four levels.
    Openworld_UIManagerScript& uiManager(float delay = 0.5f, bool onController = true) {
        GameObject* host = nullptr;
        if (onController) {
            if (!mc) controller(true);
            host = &mc->gameObject();
            manager = host->getComponent<Openworld_LevelManager>();
        } else {
            host = &CreateObject("OpenWorldUI");
            manager = &host->addComponent<Openworld_LevelManager>();
            fillManager(*manager);
        }
        auto& u = host->addComponent<Openworld_UIManagerScript>();
        panel = &CreateObject("DescriptionPanel");
        panel->setActive(false);
        u.DescriptionPanel = panel;
        u.timeLoadDescriptionPanel = delay;
        description = &label("Description");
        completion = &label("Completion");
        u.DescriptionText = description;
        u.LevelCompletionTimeDescriptionText = completion;
        ui = &u;
        return u;
    }

    /// A checkpoint volume (8 m cube) at z leading to target, armed once it starts.
    Openworld_Checkpoint& checkpoint(int target, float z = 20, std::string name = "Checkpoint") {
        GameObject& o = CreateObject(std::move(name));
        o.transform().setPosition({0, 0, z});
        auto& box = o.addComponent<BoxCollider>(Vec3(0, 2, 0), Vec3(8, 4, 8));
        box.isTrigger = true;
        auto& c = o.addComponent<Openworld_Checkpoint>();
        c.TargetLevelIndex = target;
        c.EnviromentName = "Dry River";
        c.Enviroment_Text = label("Place", "");
        return c;
    }

    /// A capsule-carrying object tagged tag, standing at the origin.
    GameObject& walker(const std::string& tag = "Player") {
        GameObject& o = CreateObject(tag);
        o.setTag(tag);
        o.transform().setPosition({0, 1, 0});
        o.addComponent<CharacterController>();
        return o;
    }

    /// Puts who at z (inside or outside a volume) and lets physics see it.
    void place(GameObject& who, float z) {
        who.transform().setPosition({0, 1, z});
        advance(0.1);
    }

    Transform* canvas = nullptr;
    MasterController* mc = nullptr;
    Openworld_UIManagerScript* ui = nullptr;
    Openworld_LevelManager* manager = nullptr;
    GameObject* panel = nullptr;
    Text* description = nullptr;
    Text* completion = nullptr;
    std::vector<GameObject*> levels;
};

}  // namespace wh::test
