/*
 * Builds a complete menu scene in code so that tests can drive the real menu components without
 * scene files. A test may adjust the layout, then boots; the scene list calls back into the
 * fixture, which creates the objects, wires the components and fills the handles. The controller
 * object stays inactive until its wiring is done, and the frame after the load lets the components
 * start. Each load of the menu replaces the handles, while the build counts keep growing for the
 * life of the fixture.
 */
#pragma once
// A small inline menu scene for the menu tests: one controller object with the
// vehicle store and the gun-shot effect, a canvas with the panels, level lists,
// store widgets, loading bars and settings buttons, and a kept ad manager. The
// build list is Boot (0), Menu (1) and the three level scenes, each counting its
// builds so a test can see which scene loaded and how often.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/ads/AdsCallerManager.h"
#include "game/menu/GunShootingMainMenu.h"
#include "game/menu/LevelDescriptionsScript.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/ShowAvailableCashScript.h"
#include "game/menu/VehicleStoreManager.h"
#include "game/progress/Progress.h"
#include "game/progress/SaveKeys.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace wh::test {

/// How many entries the fixture's lists get, and the store prices.
struct MenuLayout {
    // These values are read while the menu is being built, so set them before bootMenu or
    // openMenu; a menu that is already loaded does not change.
    int huntingButtons = 50;
    int transportButtons = 10;
    int openWorldButtons = 20;
    // The length of this list also sets the number of gun models, stat values and flashes. The
    // default gives Gun0 to Gun2, priced 0, 500 and 1500.
    std::vector<int> gunPrices{0, 500, 1500};
    std::vector<int> vehiclePrices{0, 800, 2000};
};

/// Handles into the menu scene last built.
struct MenuRefs {
    // Read handles from refs again after openMenu, because a copy taken earlier belongs to the
    // previous build.
    Ref<MainMenuControllerScript> menu;
    Ref<VehicleStoreManager> store;
    Ref<GunShootingMainMenu> shooting;
    Ref<Text> cashLabel;
    Ref<Text> description1, description2, description3;
    Ref<AdsCallerManager> ads;
};

// Base for menu tests. The scene callbacks capture this object, so it has to outlive the running
// app, and the accessors below are usable only once bootMenu has filled refs.
class MenuWorld : public TestWorld {
protected:
    /// Boots the app on the fixture's build list and opens the menu (its start has run).
    void bootMenu(int memoryMB = 4096, std::string savePath = {}) {
        // Set ahead of boot so that the memory size is already in place when the app starts and
        // the menu reads it.
        config_.device.memoryMB = memoryMB;
        boot(buildList(), std::move(savePath));
        openMenu();
    }
    /// Loads the menu scene again and runs its start.
    void openMenu() {
        // The number is Menu's position in buildList, so reordering that list means changing it
        // here too.
        Scenes::Load(1);
        frames(1);
    }
    BuildList buildList() {
        // Boot has no callback and so never gets an entry in builds. The level scenes create
        // nothing and only raise their count, under a key that must stay equal to the scene name.
        return {scene("Boot"), scene("Menu", [this] { buildMenu(); }),
                scene("Level_Vistarig", [this] { ++builds["Level_Vistarig"]; }),
                scene("ProtoType_DinoTransportaion",
                      [this] { ++builds["ProtoType_DinoTransportaion"]; }),
                scene("FreeMode", [this] { ++builds["FreeMode"]; })};
    }

    MainMenuControllerScript& menu() { return *refs.menu; }
    VehicleStoreManager& store() { return *refs.store; }
    /// Number of click sounds played so far in this run.
    static int clicks() {
        // An entry counts only if it matches the whole text, which is made of the controller's
        // object name and the clip name given in buildMenu. Renaming either one there would make
        // this return 0.
        const auto& j = AudioSystem::journal();
        return int(std::count(j.begin(), j.end(), "play MenuController click"));
    }
    // Looks at the object's own flag, not at its parents: a level list switched on inside a hidden
    // LevelSelection panel still counts as active. An empty handle gives false.
    static bool active(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    static bool active(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }
    /// Index of the only active entry of models, or -1 when none or several are.
    static int shownModel(const std::vector<Ref<GameObject>>& models) {
        // With flags off, on, off the result is 1; with on, on, off the second hit returns -1 at
        // once. Entries must not be empty handles, since they are used without a check.
        int shown = -1;
        for (int i = 0; i < int(models.size()); ++i) {
            if (!models[i]->activeSelf()) continue;
            if (shown >= 0) return -1;
            shown = i;
        }
        return shown;
    }
    /// Keys written with their values, sorted by key.
    std::vector<std::pair<std::string, int>> savedEntries() { return app().saves().entries(); }

    MenuLayout layout;
    MenuRefs refs;
    // Keyed by scene name and not cleared between loads, so bootMenu followed by one openMenu
    // leaves Menu at 2. Reading a missing key with [] adds it with 0.
    std::map<std::string, int> builds;

private:
    static GameObject& panel(Transform& parent, const char* name, bool active = true) {
        GameObject& o = ui::MakeRect(parent, name, {400, 300}).gameObject();
        o.setActive(active);
        return o;
    }
    // Names the objects by index, so prefix Gun with n = 3 gives Gun0, Gun1 and Gun2 in list
    // order, matching the price and stat lists.
    static std::vector<Ref<GameObject>> models(Transform& parent, const char* prefix, int n) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            GameObject& m = CreateObject(prefix + std::to_string(i), &parent);
            out.emplace_back(m);
        }
        return out;
    }
    // Gives each index its own value so a test can tell from a bar which entry is shown: base 0.1
    // with n = 3 yields about 0.1, 0.2 and 0.3. Long lists pass 1, for example base 0.5 at index 6
    // gives 1.1.
    static std::vector<float> stats(int n, float base) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i)
            out.push_back(base + 0.1f * float(i));
        return out;
    }
    // One level list: buttons in a row 10 px apart, each with a lock image and a
    // state text as children.
    static void levelList(Transform& parent, const char* prefix, int n,
                          std::vector<Ref<Button>>& buttons, std::vector<Ref<GameObject>>& locks,
                          std::vector<Ref<Text>>& texts) {
        for (int i = 0; i < n; ++i) {
            // Object names count from 0 and captions from 1, so Level0 shows 1. All three lists
            // use the same names, so a lookup by name has to start from the right list panel.
            Button& b = ui::MakeButton(parent, prefix + std::to_string(i), std::to_string(i + 1),
                                       {8, 8}, {10.0f * float(i), 0});
            // The button, lock and text are appended in the same pass, which keeps one index valid
            // across the three lists.
            buttons.emplace_back(b);
            locks.emplace_back(ui::MakeImage(b.transform(), "Lock", {4, 4}).gameObject());
            texts.emplace_back(ui::MakeText(b.transform(), "State", "Locked", {8, 4}));
        }
    }

    void buildMenu() {
        ++builds["Menu"];
        // Clears the handles of the previous build first, so none of them survives if the new
        // build fills less.
        refs = {};
        GameObject& adsObject = CreateObject("Ads");
        auto& ads = adsObject.addComponent<AdsCallerManager>();
        ads.hasRectangleBanner = true;

        Canvas& canvas = ui::MakeCanvas("Canvas");
        Transform& root = canvas.transform();
        GameObject& controller = CreateObject("MenuController");
        auto& click = controller.addComponent<AudioSource>();
        click.clip = AudioClip::click("click");
        // Keeps the activation at the end of the build from playing a click, which clicks() would
        // count.
        click.playOnAwake = false;
        click.volume = 0.3f;

        // The menu's components are added to a dormant object so that every field is
        // wired before any of them is created.
        controller.setActive(false);
        auto& m = controller.addComponent<MainMenuControllerScript>();
        m.ButtonSound = Ref<AudioSource>(click);
        m.MainMenuPanel = panel(root, "MainMenuPanel");
        m.handImage1 = ui::MakeImage(m.MainMenuPanel->transform(), "Hand", {10, 10}).gameObject();
        m.ModesSelectionPanel = panel(root, "ModesSelectionPanel", false);
        m.OpenworldModeButton =
            ui::MakeButton(m.ModesSelectionPanel->transform(), "OpenWorld", "Open world", {50, 20});
        // Nothing in this builder enables the two mode buttons again, so a test that finds one
        // interactable knows that the menu code did it.
        m.OpenworldModeButton->interactable = false;
        m.OpenworldModeButtonLock =
            ui::MakeImage(m.OpenworldModeButton->transform(), "Lock", {5, 5}).gameObject();
        m.FreeModeButton =
            ui::MakeButton(m.ModesSelectionPanel->transform(), "Free", "Free mode", {50, 20});
        m.FreeModeButton->interactable = false;
        m.FreeModeButtonLock =
            ui::MakeImage(m.FreeModeButton->transform(), "Lock", {5, 5}).gameObject();

        m.LevelSelectionPanelParent = panel(root, "LevelSelection", false);
        Transform& lists = m.LevelSelectionPanelParent->transform();
        m.CarrierMode_LevelSelectionPanel = panel(lists, "HuntingList", false);
        m.Dino_LevelSelectionPanel = panel(lists, "TransportList", false);
        // No menu field receives this panel, unlike the other two lists; the menu gets just its
        // buttons, locks, texts, highlight and play button.
        GameObject& openWorldList = panel(lists, "OpenWorldList", false);
        Transform& hunting = m.CarrierMode_LevelSelectionPanel->transform();
        levelList(hunting, "Level", layout.huntingButtons, m.LevelButtons, m.LevelLocks,
                  m.LevelStateText);
        m.ButtonHighLightImage = ui::MakeImage(hunting, "Highlight", {9, 9}).gameObject();
        m.ButtonHighLightImage->setActive(false);
        m.LevelSelect_Button = ui::MakeButton(hunting, "Play", "Play", {40, 20});
        refs.description1 = ui::MakeText(hunting, "Line1", "", {100, 10});
        refs.description2 = ui::MakeText(hunting, "Line2", "", {100, 10});
        refs.description3 = ui::MakeText(hunting, "Line3", "", {100, 10});
        // Only the hunting buttons carry descriptions. They all write to the same three labels, so
        // the texts there show which button acted last; index 0 holds Level 1, Targets of 1 and
        // Time of 1.
        for (int i = 0; i < int(m.LevelButtons.size()); ++i) {
            auto& d = m.LevelButtons[i]->gameObject().addComponent<LevelDescriptionsScript>();
            d.LevelDescription_1 = refs.description1;
            d.LevelDescription_2 = refs.description2;
            d.LevelDescription_3 = refs.description3;
            d.message_1 = "Level " + std::to_string(i + 1);
            d.message_2 = "Targets of " + std::to_string(i + 1);
            d.message_3 = "Time of " + std::to_string(i + 1);
            d.mainmenumanager = Ref<MainMenuControllerScript>(m);
        }
        Transform& transport = m.Dino_LevelSelectionPanel->transform();
        levelList(transport, "Level", layout.transportButtons, m.DinoTransport_LevelButtons,
                  m.DinoTransport_LevelLocks, m.DinoTransport_LevelText);
        m.ButtonHighLight_DinoTransport_Image =
            ui::MakeImage(transport, "Highlight", {9, 9}).gameObject();
        m.ButtonHighLight_DinoTransport_Image->setActive(false);
        m.DinoTransport_LevelSelect_Button = ui::MakeButton(transport, "Play", "Play", {40, 20});
        Transform& openWorld = openWorldList.transform();
        levelList(openWorld, "Level", layout.openWorldButtons, m.FreeMode_LevelButtons,
                  m.FreeMode_LevelLocks, m.FreeMode_LevelText);
        m.ButtonHighLight_FreeMode_Image =
            ui::MakeImage(openWorld, "Highlight", {9, 9}).gameObject();
        m.ButtonHighLight_FreeMode_Image->setActive(false);
        m.FreeMode_LevelSelect_Button = ui::MakeButton(openWorld, "Play", "Play", {40, 20});

        // Gun panel.
        m.GunSelectionPanel = panel(root, "GunPanel", false);
        Transform& guns = m.GunSelectionPanel->transform();
        const int gunCount = int(layout.gunPrices.size());
        m.Guns = models(guns, "Gun", gunCount);
        m.CurrentGun_Price = layout.gunPrices;
        // The bases differ by 0.1 from one stat to the next, so the five bars of one gun differ:
        // Gun1 gets about 0.2, 0.3, 0.4, 0.5 and 0.6.
        m.CurrentGun_Damage_Value = stats(gunCount, 0.1f);
        m.CurrentGun_Stability_Value = stats(gunCount, 0.2f);
        m.CurrentGun_Zoom_Value = stats(gunCount, 0.3f);
        m.CurrentGun_Range_Value = stats(gunCount, 0.4f);
        m.CurrentGun_ReloadTime_Value = stats(gunCount, 0.5f);
        m.Image_Damage = ui::MakeImage(guns, "Damage", {50, 5});
        m.Image_Stability = ui::MakeImage(guns, "Stability", {50, 5});
        m.Image_Zoom = ui::MakeImage(guns, "Zoom", {50, 5});
        m.Image_Range = ui::MakeImage(guns, "Range", {50, 5});
        m.Image_ReloadTime = ui::MakeImage(guns, "Reload", {50, 5});
        m.CurrentGunPrice_Text = ui::MakeText(guns, "Price", "", {50, 10});
        m.GunPanelPlay_Button = ui::MakeButton(guns, "Play", "Play", {40, 20});
        m.GunPanelBuy_Button = ui::MakeButton(guns, "Buy", "Buy", {40, 20});
        // Hangs on the canvas root, not on the gun panel, so it can be shown whether or not that
        // panel is active.
        m.NotEnoughtCashPanel = panel(root, "GunNoCash", false);
        std::vector<Ref<ParticleSystem>> flashes;
        for (int i = 0; i < gunCount; ++i) {
            // The animator has the Shoot trigger and a single state without transitions, which
            // gives the shooting code a trigger to set without any real animation.
            AnimatorController shots;
            shots.addTrigger("Shoot").addState("Idle");
            m.Guns[i]->addComponent<Animator>(shots);
            GameObject& flash = CreateObject("Flash", &m.Guns[i]->transform());
            auto& ps = flash.addComponent<ParticleSystem>();
            // Play on awake is off for the particles and for the shot sound, so switching the
            // flash object on does not start either by itself.
            ps.playOnAwake = false;
            auto& shot = flash.addComponent<AudioSource>();
            shot.clip = AudioClip::noise("shot", 0.2f);
            shot.playOnAwake = false;
            flash.setActive(false);
            // Added in gun order, so entry i is the flash under Guns[i].
            flashes.emplace_back(ps);
        }

        // Vehicle panel.
        m.VehicleSelectionPanel = panel(root, "VehiclePanel", false);
        auto& v = controller.addComponent<VehicleStoreManager>();
        Transform& vehicles = m.VehicleSelectionPanel->transform();
        const int vehicleCount = int(layout.vehiclePrices.size());
        v.vehicleStore = panel(vehicles, "VehicleStore", false);
        // This is the same object as the menu's gun panel, so a change made by either component is
        // seen by the other.
        v.gunsStore = m.GunSelectionPanel;
        // The models are children of the vehicle panel, next to vehicleStore rather than inside
        // it, so hiding vehicleStore leaves their parent as it was.
        v.vehicles = models(vehicles, "Vehicle", vehicleCount);
        v.CurrentVehicle_Price = layout.vehiclePrices;
        // The vehicle bases sit 0.05 off the gun bases, so with these steps a vehicle value never
        // equals a gun value and a mix-up shows in the bars.
        v.CurrentVehicle_Damage_Value = stats(vehicleCount, 0.15f);
        v.CurrentVehicle_Stability_Value = stats(vehicleCount, 0.25f);
        v.CurrentVehicle_Brake_Value = stats(vehicleCount, 0.35f);
        v.CurrentVehicle_Handling_Value = stats(vehicleCount, 0.45f);
        v.CurrentVehicle_RoadGrip_Value = stats(vehicleCount, 0.55f);
        v.Image_Speed = ui::MakeImage(vehicles, "Speed", {50, 5});
        v.Image_Stability = ui::MakeImage(vehicles, "Stability", {50, 5});
        v.Image_brake = ui::MakeImage(vehicles, "Brake", {50, 5});
        v.Image_Handling = ui::MakeImage(vehicles, "Handling", {50, 5});
        v.Image_RoadGrip = ui::MakeImage(vehicles, "Grip", {50, 5});
        v.VehicleStorePanelPlay_Button = ui::MakeButton(vehicles, "Play", "Play", {40, 20});
        v.VehicleStorePanelBuy_Button = ui::MakeButton(vehicles, "Buy", "Buy", {40, 20});
        v.CurrentVehiclePrice_Text = ui::MakeText(vehicles, "Price", "", {50, 10});
        v.AvailableCash_Text = ui::MakeText(vehicles, "Cash", "", {50, 10});
        v.NotEnoughtCashPanel = panel(root, "VehicleNoCash", false);

        auto& shooting = controller.addComponent<GunShootingMainMenu>();
        shooting.mainMenu = Ref<MainMenuControllerScript>(m);
        shooting.Guns_Flashes = flashes;

        // Settings, store, exit and the two loading bars.
        m.SettingsPanel = panel(root, "SettingsPanel", false);
        Transform& settings = m.SettingsPanel->transform();
        m.SoundEnableButton = ui::MakeButton(settings, "SoundOn", "On", {40, 20});
        m.SoundDisableButton = ui::MakeButton(settings, "SoundOff", "Off", {40, 20});
        m.QualityTextBox = ui::MakeText(settings, "Quality", "", {80, 20});
        m.StorePanel = panel(root, "StorePanel", false);
        m.ExitPanel = panel(root, "ExitPanel", false);
        m.LoadingPanel = panel(root, "HuntingLoading", false);
        m.loadImage = ui::MakeImage(m.LoadingPanel->transform(), "Bar", {200, 10});
        // The fill amount only shows on a filled image; the bar starts at 0 so that any progress
        // comes from the loading code.
        m.loadImage->type = ImageType::Filled;
        m.loadImage->setFillAmount(0);
        m.dinoTransport_LoadingPanel = panel(root, "TransportLoading", false);
        m.dinoTransport_LoadImage =
            ui::MakeImage(m.dinoTransport_LoadingPanel->transform(), "Bar", {200, 10});
        m.dinoTransport_LoadImage->type = ImageType::Filled;
        m.dinoTransport_LoadImage->setFillAmount(0);

        // The label sits on the canvas, outside the controller, so its component is not held back
        // by the inactive controller.
        GameObject& cash = ui::MakeText(root, "CashLabel", "", {80, 20}).gameObject();
        cash.addComponent<ShowAvailableCashScript>();
        refs.cashLabel = Ref<Text>(cash.getComponent<Text>());

        // Has to follow all the wiring above, because the components wake here and may use any of
        // their fields. The handles below are still empty while that code runs.
        controller.setActive(true);
        refs.menu = Ref<MainMenuControllerScript>(m);
        refs.store = Ref<VehicleStoreManager>(v);
        refs.shooting = Ref<GunShootingMainMenu>(shooting);
        // Asks the class for its current manager instead of using the component added above, since
        // after a reload the kept one may be a different object.
        refs.ads = Ref<AdsCallerManager>(AdsCallerManager::Instance());
    }
};

}  // namespace wh::test
