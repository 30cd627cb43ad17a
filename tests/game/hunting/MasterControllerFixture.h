#pragma once
// A small inline hunting level for the level controller, mission and shooting-input
// tests: a canvas with the loading cover (carrying a CameraList), the four panels,
// the HUD pieces and texts; a player rig with the rifle kit's body, one gun, a gun
// handler and the shooting input; a bullet-time camera; the mission component and the
// level controller, wired on dormant objects so every field is set before creation.
// The build list is Boot (0), Menu (1), the shared environment (2) and the hunting
// scene (3), each counting its builds so a test can see which scene loaded.
#include <map>
#include <string>
#include <vector>

#include "game/ads/AdsCallerManager.h"
#include "game/hunting/FPSInputController.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/progress/SaveKeys.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/rifle_kit.h"
#include "platform/ui.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {

/// What the next built hunting level gets.
struct HuntLayout {
    float timeToStart = 10;
    bool includeDescription = true;
    bool loadEnvironment = true;
    bool withAds = true;
    /// Header, controls, cameras, minimap.
    bool withOptional = true;
    /// Mission values set on the component before it is created.
    bool strict = false;
    float gunFireInterval = 0.2f;
    /// The gun's sight test kind: false looks for objects tagged "Target" within 600 m.
    bool animatedGun = false;
};

/// Handles into the hunting scene last built.
struct HuntRefs {
    Ref<MasterController> level;
    Ref<LevelTargetManager> mission;
    Ref<GameObject> player;
    Ref<FirstPersonBody> body;
    Ref<GunHandler> guns;
    Ref<Gun> gun;
    Ref<FPSInputController> input;
    Ref<BulletTimeCamera> actionCam;
    Ref<GameObject> killCam;
    Ref<CanvasGroup> missionCanvas;
    Ref<Text> timer;
    Ref<AdsCallerManager> ads;
};

class HuntWorld : public TestWorld {
protected:
    static constexpr const char* kLevelScene = "Level_Vistarig";

    /// Boots the app on the boot scene; write keys, then open the level.
    void bootApp() { boot(buildList()); }
    /// Loads the hunting scene and runs the frame that builds and starts it.
    void openLevel() {
        Scenes::Load(kLevelScene);
        frames(1);
    }
    void bootLevel() {
        bootApp();
        openLevel();
    }
    BuildList buildList() {
        return {scene("Boot", [this] { ++builds["Boot"]; }),
                scene("Menu", [this] { ++builds["Menu"]; }),
                scene("Enviroment", [this] { ++builds["Enviroment"]; }), scene(kLevelScene, [this] {
                    ++builds[kLevelScene];
                    buildLevel();
                })};
    }

    MasterController& level() { return *refs.level; }
    LevelTargetManager& mission() { return *refs.mission; }
    InputService& input() { return InputService::get(); }
    static bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    static std::string text(const Ref<Text>& t) { return t ? t->text() : "<none>"; }
    int readKey(const char* key) { return SaveStore::ReadInt(key); }

    /// A solid box tagged "Target" on layer 12 at a world position (what the sight looks for).
    GameObject& makeTarget(Vec3 at) {
        GameObject& target = CreateObject("SightTarget");
        target.setTag("Target");
        target.setLayer(kSightTargetLayer);
        target.transform().setPosition(at);
        target.addComponent<BoxCollider>().size = Vec3{2, 2, 2};
        return target;
    }

    HuntLayout layout;
    HuntRefs refs;
    std::map<std::string, int> builds;

private:
    static GameObject& panel(Transform& parent, const char* name, bool active) {
        GameObject& o = ui::MakeRect(parent, name, {400, 300}).gameObject();
        o.setActive(active);
        return o;
    }

    void buildLevel() {
        refs = {};
        if (layout.withAds && !AdsCallerManager::Instance()) {
            GameObject& adsObject = CreateObject("Ads");
            adsObject.addComponent<AdsCallerManager>().hasRectangleBanner = true;
        }
        refs.ads = AdsCallerManager::Instance();

        // The player rig: body with its view camera, one gun, the handler and the input.
        GameObject& player = CreateObject("Player");
        player.setActive(false);
        player.setTag("Player");
        GameObject& view = CreateObject("View", &player.transform());
        view.transform().setLocalPosition(Vec3{0, 1.6f, 0});
        view.addComponent<Camera>();
        GameObject& gunView = CreateObject("GunView", &view.transform());
        GameObject& gunObject = CreateObject("Rifle", &gunView.transform());
        Gun& gun = gunObject.addComponent<Gun>();
        gun.fireInterval = layout.gunFireInterval;
        gun.magazineSize = 0;
        gun.animated = layout.animatedGun;
        gun.zoomFieldOfViews = {40, 25, 15, 8, 4, 2};
        auto& body = player.addComponent<FirstPersonBody>();
        body.cameraObject = view;
        body.gunViewObject = gunView;
        auto& guns = player.addComponent<GunHandler>();
        guns.guns = {Ref<Gun>(gun)};
        guns.body = body;
        auto& shooting = player.addComponent<FPSInputController>();
        refs.player = player;
        refs.body = body;
        refs.guns = guns;
        refs.gun = gun;
        refs.input = shooting;

        GameObject& action = CreateObject("ActionCam");
        GameObject& actionView = CreateObject("ActionView", &action.transform());
        actionView.setActive(false);
        auto& bulletTime = action.addComponent<BulletTimeCamera>();
        bulletTime.cameraObject = actionView;
        refs.actionCam = bulletTime;

        Canvas& canvas = ui::MakeCanvas("Canvas");
        Transform& root = canvas.transform();

        GameObject& missionObject = CreateObject("Mission");
        missionObject.setActive(false);
        auto& targets = missionObject.addComponent<LevelTargetManager>();
        targets.StrictHunting = layout.strict;
        targets.CLearLevelTime = 2;
        refs.killCam = CreateObject("RotatingCamera");
        targets.RotatingCamera = refs.killCam;
        GameObject& hud = panel(root, "GameplayHud", true);
        refs.missionCanvas = hud.addComponent<CanvasGroup>();
        targets.GameplayCanvas = refs.missionCanvas;
        refs.timer = ui::MakeText(root, "Timer", "", {100, 20});
        targets.timerTextBox = refs.timer;
        refs.mission = targets;

        GameObject& controller = CreateObject("LevelController");
        controller.setActive(false);
        auto& mc = controller.addComponent<MasterController>();
        refs.level = mc;
        mc.Player = player;
        mc.TimeToCallStartGame = layout.timeToStart;
        mc.IsDescriptionIncluded = layout.includeDescription;
        mc.LoadEnviromentScene = layout.loadEnvironment;
        GameObject& loading = panel(root, "Loading", true);
        loading.addComponent<CameraList>();
        mc.Loading_Panel = loading;
        mc.LevelPause_Panel = panel(root, "Pause", false);
        mc.LevelComplete_Panel = panel(root, "Complete", false);
        mc.LevelFailed_Panel = panel(root, "Failed", false);
        mc.wasted_Panel = panel(root, "Wasted", false);
        mc.DamagePanel = panel(root, "Blood", false);
        mc.screenHudIndicator = panel(root, "HudIndicator", true);
        mc.ButtonsWithJoyStick = panel(root, "WithJoystick", false);
        mc.ButtonsWithOutJoyStick = panel(root, "WithoutJoystick", false);
        mc.HandImage = panel(root, "Hand", false);
        mc.AttackedByAnimalUI = panel(root, "Alert", false);
        mc.AllTargets_Text = ui::MakeText(root, "Kills", "", {100, 20});
        mc.GameplayCountTargets_Text = ui::MakeText(root, "Left", "", {100, 20});
        mc.QualitySettings_Text =
            ui::MakeText(mc.LevelPause_Panel->transform(), "Quality", "", {100, 20});
        mc.LevelComplete_Text =
            ui::MakeText(mc.LevelComplete_Panel->transform(), "Time", "", {100, 20});
        mc.LevelDescription_TextBox = ui::MakeText(root, "Briefing", "", {300, 60});
        mc.GameplayCanvs = hud.getComponent<CanvasGroup>();
        if (layout.withOptional) {
            mc.HeaderPanel = panel(root, "Header", false);
            mc.GameControls = panel(root, "Controls", false);
            GameObject& minimap = panel(root, "Minimap", true);
            mc.MinimapCanvs = minimap.addComponent<CanvasGroup>();
        }

        player.setActive(true);
        missionObject.setActive(true);
        controller.setActive(true);
    }
};

}  // namespace wh::test
