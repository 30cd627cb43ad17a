#pragma once
// A small inline transport level for the level controller, free mode and briefing
// tests: a canvas with the loading cover, the three panels, the controls and the
// readouts, a header panel that types the briefing, the two cameras, the level
// controller with its description manager, and a kept ad manager. The build list
// is Boot (0), the transport scene (1), the shared environment (2) and free mode
// (3), each counting its builds so a test can see which scene loaded and how often.
#include <map>
#include <string>
#include <vector>

#include "game/ads/AdsCallerManager.h"
#include "game/presentation/DescriptionManager.h"
#include "game/presentation/DescriptionManagerFreeMode.h"
#include "game/presentation/HeaderMessageTextHandler.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/FreeModeLevelManager.h"
#include "game/transport/FreeModeManager.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {

/// What the next built level gets.
struct TransportLayout {
    float seconds = 120;
    bool loadEnvironment = true;
    bool includeDescription = true;
    bool withAds = true;
    /// HUD indicator, intro camera and volume slider.
    bool withOptional = true;
    std::vector<std::string> briefings{"Go north", "Cross the river", "Mind the cliffs"};
    /// Free mode's one briefing.
    std::string freeBriefing = "Roam free";
    float textSpeed = 0.07f;
    // ---- free mode ----
    int trucks = 3;
    int spawnPoints = 3;
    bool spawnTruck = true;
    bool spawnAnimal = true;
};

/// Handles into the level scene last built.
struct TransportRefs {
    Ref<GameManager_DinoTransport> level;
    Ref<DescriptionManager> description;
    Ref<DescriptionManagerFreeMode> freeDescription;
    Ref<HeaderMessageTextHandler> header;
    Ref<GameObject> headerPanel;
    Ref<Text> message;
    Ref<AdsCallerManager> ads;
    Ref<FreeModeManager> freeMode;
    Ref<FreeModeLevelManager> freeLevel;
    std::vector<Ref<GameObject>> spawnPoints;
    std::vector<Ref<GameObject>> truckTemplates;
    Ref<GameObject> animalTemplate;
};

class TransportWorld : public TestWorld {
protected:
    static constexpr const char* kLevelScene = "ProtoType_DinoTransportaion";

    /// Boots the app on the boot scene; write keys, then open a level.
    void bootApp() { boot(buildList()); }
    /// Loads a scene and runs the frame that builds it and starts its components.
    void open(const char* sceneName) {
        Scenes::Load(sceneName);
        frames(1);
    }
    /// Boots the app and opens the transport scene (its first frame has run).
    void bootLevel() {
        bootApp();
        open(kLevelScene);
    }
    /// Boots the app and opens the free-mode scene (its first frame has run).
    void bootFreeMode() {
        bootApp();
        open("FreeMode");
    }
    BuildList buildList() {
        return {scene("Boot", [this] { ++builds["Boot"]; }),
                scene(kLevelScene,
                      [this] {
                          ++builds[kLevelScene];
                          buildLevel();
                      }),
                scene("Enviroment",
                      [this] {
                          ++builds["Enviroment"];
                          CreateObject("EnviromentSky");
                      }),
                scene("FreeMode", [this] {
                    ++builds["FreeMode"];
                    buildLevel();
                    buildFreeMode();
                })};
    }

    GameManager_DinoTransport& level() { return *refs.level; }
    /// Steps frames until the header panel is open (at most limit frames); false if never.
    bool framesUntilBriefingOpens(int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (refs.headerPanel->activeSelf()) return true;
            frames(1);
        }
        return refs.headerPanel->activeSelf();
    }
    static bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    static std::string text(const Ref<Text>& t) { return t ? t->text() : "<none>"; }

    TransportLayout layout;
    TransportRefs refs;
    std::map<std::string, int> builds;

private:
    static GameObject& panel(Transform& parent, const char* name, bool active) {
        GameObject& o = ui::MakeRect(parent, name, {400, 300}).gameObject();
        o.setActive(active);
        return o;
    }

    void buildLevel() {
        refs = {};
        // The ad manager is kept across loads, so only the first level build makes it.
        if (layout.withAds && !AdsCallerManager::Instance()) {
            GameObject& adsObject = CreateObject("Ads");
            auto& ads = adsObject.addComponent<AdsCallerManager>();
            ads.hasRectangleBanner = true;
        }
        refs.ads = AdsCallerManager::Instance();
        Canvas& canvas = ui::MakeCanvas("Canvas");
        Transform& root = canvas.transform();

        GameObject& header = panel(root, "HeaderPanel", false);
        auto& handler = header.addComponent<HeaderMessageTextHandler>();
        Text& message = ui::MakeText(header.transform(), "Message", "", {380, 100});
        handler.messageTextUi = message;
        handler.TextSpeed = layout.textSpeed;
        refs.header = handler;
        refs.headerPanel = header;
        refs.message = message;

        // Wired on a dormant object so every field is set before the controller is created.
        GameObject& controller = CreateObject("LevelController");
        controller.setActive(false);
        auto& gm = controller.addComponent<GameManager_DinoTransport>();
        auto& description = controller.addComponent<DescriptionManager>();
        description.Description = layout.briefings;
        description.HeaderPanel = header;
        refs.description = description;
        refs.level = gm;

        gm.seconds = layout.seconds;
        gm.LoadEnviromentScene = layout.loadEnvironment;
        gm.IsDescriptionIncluded = layout.includeDescription;
        gm.descriptionManager = description;
        gm.Loading_Panel = panel(root, "Loading", true);
        gm.LevelPause_Panel = panel(root, "Pause", false);
        gm.LevelComplete_Panel = panel(root, "Complete", false);
        gm.LevelFailed_Panel = panel(root, "Failed", false);
        gm.Parkingsign = ui::MakeImage(root, "Parking", {20, 20});
        gm.gamePlayControlesParent = panel(root, "Controls", false);
        gm.vehicleControls = panel(gm.gamePlayControlesParent->transform(), "Vehicle", true);
        gm.AnimalControls = panel(gm.gamePlayControlesParent->transform(), "Animal", false);
        gm.Timer_Text = ui::MakeText(root, "Timer", "", {100, 20});
        gm.QualitySettings_Text =
            ui::MakeText(gm.LevelPause_Panel->transform(), "Quality", "", {100, 20});
        gm.LevelComplete_Text_Time =
            ui::MakeText(gm.LevelComplete_Panel->transform(), "Time", "", {100, 20});
        gm.LevelComplete_Text_DistanceCovered =
            ui::MakeText(gm.LevelComplete_Panel->transform(), "Distance", "", {100, 20});
        gm._vehicleCamera = CreateObject("VehicleCamera");
        if (layout.withOptional) {
            gm.screenHudIndicator = panel(root, "Hud", false);
            gm.Starter_virutalCamera = CreateObject("StarterCamera");
            auto& slider = ui::MakeRect(root, "Volume", {100, 10}).gameObject();
            gm.soundScrollBar = slider.addComponent<Scrollbar>();
        }
        controller.setActive(true);
    }

    void buildFreeMode() {
        // Free mode's text comes from its own manager; the panel is still opened and
        // closed by the level's description manager.
        GameObject& texts = CreateObject("FreeModeTexts");
        texts.setActive(false);
        auto& freeDescription = texts.addComponent<DescriptionManagerFreeMode>();
        freeDescription.Description = layout.freeBriefing;
        freeDescription.HeaderPanel = refs.headerPanel;
        refs.freeDescription = freeDescription;
        texts.setActive(true);

        GameObject& players = CreateObject("FreeModePlayers");
        players.setActive(false);
        auto& manager = players.addComponent<FreeModeManager>();
        auto& levelManager = players.addComponent<FreeModeLevelManager>();
        for (int i = 0; i < layout.trucks; ++i) {
            GameObject& truck = CreateTemplate("Truck" + std::to_string(i));
            manager.Trucks.emplace_back(truck);
            refs.truckTemplates.emplace_back(truck);
        }
        for (int i = 0; i < layout.spawnPoints; ++i) {
            GameObject& point = CreateObject("Spawn" + std::to_string(i));
            point.transform().setPosition({100.0f * float(i + 1), 2, 0});
            point.transform().setEulerAngles({0, 30.0f * float(i + 1), 0});
            manager.truck_PlayerPosition.emplace_back(point);
            refs.spawnPoints.emplace_back(point);
        }
        GameObject& animal = CreateTemplate("Animal");
        manager.animal_Player = animal;
        refs.animalTemplate = animal;
        manager.animal_PlayerPosition = CreateObject("AnimalSpawn");
        manager.yes_SpawnTruck = layout.spawnTruck;
        manager.yes_SpawnAnimal = layout.spawnAnimal;
        refs.freeMode = manager;
        refs.freeLevel = levelManager;
        players.setActive(true);
    }
};

}  // namespace wh::test
