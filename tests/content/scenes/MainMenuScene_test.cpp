/*
 * Checks that the main menu is wired up as its controllers expect: labels, actions, lists that
 * share one index, references, first visibility and the framing of the store models. Most tests
 * boot the real build list, start the menu and inspect its objects through the two controllers or
 * by path, hidden ones included. The level pictures need their save written before the menu
 * starts, so they boot on their own. The exit dialog is played through clicks, the way a player
 * reaches it.
 */
#include "content/scenes/MainMenuScene.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "content/BuildList.h"
#include "game/menu/BgMusic.h"
#include "game/menu/GunShootingMainMenu.h"
#include "game/menu/LevelDescriptionsScript.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/VehicleStoreManager.h"
#include "game/progress/SaveKeys.h"
#include "platform/render.h"
#include "runtime/scenario/ScenarioRunner.h"
#include "support/PlayedGame.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

std::string lower(std::string s) {
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can become.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

class MenuScene : public TestWorld {
protected:
    void SetUp() override {
        boot(content::buildList());
        app().start("MainMenu");
        frames(2);
        // These pointers belong to the loaded scene and are only good while it stays loaded. The
        // asserts below stop a test before its body runs if either object is missing.
        menu = FindObjectOfType<MainMenuControllerScript>();
        vehicles = FindObjectOfType<VehicleStoreManager>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(vehicles, nullptr);
    }
    GameObject& at(const std::string& path) {
        // Most panels start hidden, so a search of active objects alone would miss nearly
        // everything the tests ask for.
        GameObject* o = FindIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    MainMenuControllerScript* menu = nullptr;
    VehicleStoreManager* vehicles = nullptr;
};

TEST_F(MenuScene, EveryButtonHasALabelAndAnAction) {
    auto buttons = FindObjectsOfType<Button>(true);
    // Without a lower bound, a menu that built no buttons would pass, since the loop would have
    // nothing to check. The level lists alone bring 50 + 10 + 20 = 80.
    ASSERT_GT(buttons.size(), 100u);
    for (Button* b : buttons) {
        SCOPED_TRACE(b->gameObject().path());
        EXPECT_FALSE(b->label().empty());
        EXPECT_FALSE(b->onClick.empty());
    }
}

// Scenario commands name a button by its label, as in click "PLAY", so two equal labels on one
// screen would leave it unclear which one is meant.
TEST_F(MenuScene, LabelsAreUniqueOnEachScreen) {
    // Panels that are on screen together (dialogs open over the main panel).
    const std::vector<std::vector<std::string>> screens = {
        {"Canvas/MainMenuPanel", "Canvas/SettingsPanel"},
        {"Canvas/MainMenuPanel", "Canvas/StorePanel"},
        {"Canvas/MainMenuPanel", "Canvas/ExitPanel"},
        {"Canvas/ModesSelectionPanel"},
        {"Canvas/LevelSelectionPanelParent/CarrierMode_LevelSelectionPanel"},
        {"Canvas/LevelSelectionPanelParent/Dino_LevelSelectionPanel"},
        {"Canvas/OpenWorldPanel"},
        {"Canvas/GunSelectionPanel", "Canvas/GunNotEnoughCashPanel"},
        {"Canvas/VehicleSelectionPanel", "Canvas/VehicleNotEnoughCashPanel"},
    };
    for (const auto& screen : screens) {
        // The map spans all panels of one screen and starts empty for the next, so the same label
        // may appear on two screens that never show together.
        std::map<std::string, std::string> seen;
        for (const std::string& panel : screen)
            for (Button* b : at(panel).getComponentsInChildren<Button>(true)) {
                // Case is ignored, so "Play" and "PLAY" count as the same label.
                std::string label = lower(b->label());
                // emplace keeps the first entry when the label is already there: fresh is then
                // false and it points to the earlier button, which lets the message name both.
                auto [it, fresh] = seen.emplace(label, b->gameObject().path());
                EXPECT_TRUE(fresh)
                    << '"' << label << "\" on " << b->gameObject().path() << " and " << it->second;
            }
    }
}

TEST_F(MenuScene, LevelListsPairEachButtonWithItsLockAndState) {
    // Each mode keeps three parallel vectors in which entry k belongs to level k + 1. The
    // references look straight into the menu's own vectors, so nothing is copied and the menu has
    // to outlive the table.
    struct List {
        const char* name;
        std::vector<Ref<Button>>& buttons;
        std::vector<Ref<GameObject>>& locks;
        std::vector<Ref<Text>>& texts;
        std::size_t count;
    };
    List lists[] = {
        {"hunting", menu->LevelButtons, menu->LevelLocks, menu->LevelStateText, 50},
        {"transport", menu->DinoTransport_LevelButtons, menu->DinoTransport_LevelLocks,
         menu->DinoTransport_LevelText, 10},
        {"open world", menu->FreeMode_LevelButtons, menu->FreeMode_LevelLocks,
         menu->FreeMode_LevelText, 20},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        // The sizes are asserted because the loop below indexes all three vectors up to count.
        ASSERT_EQ(list.buttons.size(), list.count);
        ASSERT_EQ(list.locks.size(), list.count);
        ASSERT_EQ(list.texts.size(), list.count);
        for (std::size_t k = 0; k < list.count; ++k) {
            ASSERT_TRUE(list.buttons[k] && list.locks[k] && list.texts[k]) << "entry " << k;
            Transform& button = list.buttons[k]->transform();
            EXPECT_EQ(list.buttons[k]->label(), std::to_string(k + 1));
            // Equal sizes do not prove the order. If the entries at 4 and 5 were swapped in the
            // lock list, level 5 would show the lock of level 6; being a child of the same entry's
            // button rules that out.
            EXPECT_TRUE(list.locks[k]->transform().isChildOf(button)) << "entry " << k;
            EXPECT_TRUE(list.texts[k]->transform().isChildOf(button)) << "entry " << k;
        }
    }
}

TEST_F(MenuScene, LevelGridsCountAlongTheirRows) {
    const std::vector<std::string> lists = {
        "Canvas/LevelSelectionPanelParent/CarrierMode_LevelSelectionPanel/ScrollView/Viewport/"
        "Content/",
        "Canvas/OpenWorldPanel/ScrollView/Viewport/Content/",
        "Canvas/LevelSelectionPanelParent/Dino_LevelSelectionPanel/"};
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        // The cells of one list share a parent, so their local positions can be compared directly,
        // even while the panel is hidden.
        auto cell = [&](int level) {
            return at(list + "Level" + std::to_string(level)).transform().localPosition();
        };
        // 1 2 3 4 5 on the top row, left to right; 6 starts the next row under 1.
        for (int level = 2; level <= 5; ++level) {
            EXPECT_FLOAT_EQ(cell(level).y, cell(1).y) << level;
            EXPECT_GT(cell(level).x, cell(level - 1).x) << level;
        }
        // Level 6 under level 1 fixes the row length at five, and level 7 beside level 6 shows
        // that the second row also runs across and not down.
        EXPECT_FLOAT_EQ(cell(6).x, cell(1).x);
        EXPECT_LT(cell(6).y, cell(1).y);
        EXPECT_FLOAT_EQ(cell(7).y, cell(6).y);
    }
}

TEST_F(MenuScene, StoreSilencesTheMusicWhileItShows) {
    ASSERT_TRUE(BgMusic::instance.get());
    AudioSource& music = *BgMusic::instance.get()->bgMusicInstance;
    // The music has to be playing beforehand, or the silence checked below would prove nothing
    // about the store.
    ASSERT_TRUE(music.isPlaying());
    // Going by the checks here, 1 opens the store and 2 closes it. A frame follows each call so
    // that the music can react to the change.
    menu->StoreSelectionButtons(1);
    frames(1);
    EXPECT_FALSE(music.isPlaying()) << "the store's videos have the sound";
    menu->StoreSelectionButtons(2);
    frames(1);
    EXPECT_TRUE(music.isPlaying());
}

// Does not build on MenuScene, whose SetUp has already started the menu by the time a test could
// write to the save.
class MenuLevelPictures : public TestWorld {};

TEST_F(MenuLevelPictures, LevelButtonsShowLockedOpenOrClearedFromTheSave) {
    const std::string hunting =
        "Canvas/LevelSelectionPanelParent/CarrierMode_LevelSelectionPanel/ScrollView/Viewport/"
        "Content/";
    const std::string transport = "Canvas/LevelSelectionPanelParent/Dino_LevelSelectionPanel/";
    boot(content::buildList());
    SaveStore::WriteInt(keys::FirstTime, 1);
    // With n levels cleared, levels 1 to n show as cleared, n + 1 as open and the rest as locked.
    // The 2 here gives cleared, cleared, open, locked for levels 1 to 4, and the 0 below leaves
    // level 1 open and level 2 locked.
    SaveStore::WriteInt(keys::Carrier_Level_Index, 2);
    SaveStore::WriteInt(keys::LevelsClearedDino, 0);
    app().start("MainMenu");
    frames(2);
    // Both modes are chosen in turn with a frame after each, so both lists get to set their
    // pictures. One list may be hidden again by the time of the check, hence the lookup that
    // includes inactive objects.
    FindObjectOfType<MainMenuControllerScript>()->ModeSelectionButtons(1);
    frames(1);
    FindObjectOfType<MainMenuControllerScript>()->ModeSelectionButtons(0);
    frames(1);
    const std::vector<std::pair<std::string, const char*>> cases = {
        {hunting + "Level1", "ui/level_cleared"}, {hunting + "Level2", "ui/level_cleared"},
        {hunting + "Level3", "ui/level_open"},    {hunting + "Level4", "ui/level_locked"},
        {transport + "Level1", "ui/level_open"},  {transport + "Level2", "ui/level_locked"},
    };
    for (const auto& [path, sprite] : cases) {
        GameObject* button = FindIncludingInactive(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_EQ(button->getComponent<Image>()->sprite, sprite) << path;
    }
}

TEST_F(MenuScene, HuntingButtonsCarryTheirOwnDescriptions) {
    ASSERT_EQ(menu->LevelButtons.size(), 50u);
    // Filled from the first level and then compared with every other, so one button wired to a
    // different text line fails.
    Text* shared = nullptr;
    for (std::size_t k = 0; k < 50; ++k) {
        auto* d = menu->LevelButtons[k]->getComponent<LevelDescriptionsScript>();
        ASSERT_NE(d, nullptr) << "level " << k + 1;
        EXPECT_EQ(d->message_1, "LEVEL " + std::to_string(k + 1));
        EXPECT_FALSE(d->message_2.empty());
        EXPECT_FALSE(d->message_3.empty());
        EXPECT_TRUE(d->LevelDescription_1 && d->LevelDescription_2 && d->LevelDescription_3);
        EXPECT_EQ(d->mainmenumanager.get(), menu);
        // All levels write into the same three lines of the list.
        if (!shared) shared = d->LevelDescription_1.get();
        EXPECT_EQ(d->LevelDescription_1.get(), shared);
    }
}

TEST_F(MenuScene, StoreListsCoverEveryModel) {
    // The number of guns sets the size for every other list, because one gun index is used for its
    // model, stats, price and flash alike. A list that is too short would be read past its end for
    // the last guns.
    const std::size_t guns = menu->Guns.size();
    ASSERT_GE(guns, 6u);
    for (auto* list : {&menu->CurrentGun_Damage_Value, &menu->CurrentGun_Stability_Value,
                       &menu->CurrentGun_Zoom_Value, &menu->CurrentGun_Range_Value,
                       &menu->CurrentGun_ReloadTime_Value}) {
        ASSERT_EQ(list->size(), guns);
        for (float v : *list) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    ASSERT_EQ(menu->CurrentGun_Price.size(), guns);
    // The first gun costs nothing, and each later price must be strictly higher than the one
    // before; equal prices fail.
    EXPECT_EQ(menu->CurrentGun_Price[0], 0);
    auto* shooter = FindObjectOfType<GunShootingMainMenu>();
    ASSERT_NE(shooter, nullptr);
    ASSERT_EQ(shooter->Guns_Flashes.size(), guns);
    for (std::size_t i = 0; i < guns; ++i) {
        ASSERT_TRUE(menu->Guns[i] && shooter->Guns_Flashes[i]) << "gun " << i;
        // As a child of its own gun, a flash moves and hides together with it, and a flash paired
        // with the wrong gun is caught.
        EXPECT_TRUE(shooter->Guns_Flashes[i]->transform().isChildOf(menu->Guns[i]->transform()));
        EXPECT_NE(shooter->Guns_Flashes[i]->getComponent<AudioSource>(), nullptr);
        // Entry 0 has no predecessor, and i is unsigned, so i - 1 would wrap round to a huge
        // index.
        if (i > 0) {
            EXPECT_GT(menu->CurrentGun_Price[i], menu->CurrentGun_Price[i - 1]);
        }
    }

    const std::size_t trucks = vehicles->vehicles.size();
    // Trucks are chosen by a saved index, and free mode is played with 0 to 3, so the store needs
    // at least four entries.
    ASSERT_GE(trucks, 4u);
    for (auto* list :
         {&vehicles->CurrentVehicle_Damage_Value, &vehicles->CurrentVehicle_Stability_Value,
          &vehicles->CurrentVehicle_Brake_Value, &vehicles->CurrentVehicle_Handling_Value,
          &vehicles->CurrentVehicle_RoadGrip_Value})
        EXPECT_EQ(list->size(), trucks);
    ASSERT_EQ(vehicles->CurrentVehicle_Price.size(), trucks);
    EXPECT_EQ(vehicles->CurrentVehicle_Price[0], 0);
}

TEST_F(MenuScene, ControllerAndStoreReferencesAreAllSet) {
    // The references are gathered as plain flags first and checked in one loop, so a single run
    // names every unset one and does not stop at the first. Where both controllers have a field of
    // the same name, "(trucks)" marks the vehicle store's.
    const std::pair<const char*, bool> refs[] = {
        {"LoadingPanel", bool(menu->LoadingPanel)},
        {"loadImage", bool(menu->loadImage)},
        {"dinoTransport_LoadingPanel", bool(menu->dinoTransport_LoadingPanel)},
        {"dinoTransport_LoadImage", bool(menu->dinoTransport_LoadImage)},
        {"MainMenuPanel", bool(menu->MainMenuPanel)},
        {"ModesSelectionPanel", bool(menu->ModesSelectionPanel)},
        {"OpenworldModeButton", bool(menu->OpenworldModeButton)},
        {"OpenworldModeButtonLock", bool(menu->OpenworldModeButtonLock)},
        {"FreeModeButton", bool(menu->FreeModeButton)},
        {"FreeModeButtonLock", bool(menu->FreeModeButtonLock)},
        {"LevelSelectionPanelParent", bool(menu->LevelSelectionPanelParent)},
        {"CarrierMode_LevelSelectionPanel", bool(menu->CarrierMode_LevelSelectionPanel)},
        {"Dino_LevelSelectionPanel", bool(menu->Dino_LevelSelectionPanel)},
        {"ButtonHighLightImage", bool(menu->ButtonHighLightImage)},
        {"LevelSelect_Button", bool(menu->LevelSelect_Button)},
        {"FreeMode_LevelSelect_Button", bool(menu->FreeMode_LevelSelect_Button)},
        {"ButtonHighLight_FreeMode_Image", bool(menu->ButtonHighLight_FreeMode_Image)},
        {"VehicleSelectionPanel", bool(menu->VehicleSelectionPanel)},
        {"ButtonHighLight_DinoTransport_Image", bool(menu->ButtonHighLight_DinoTransport_Image)},
        {"DinoTransport_LevelSelect_Button", bool(menu->DinoTransport_LevelSelect_Button)},
        {"GunSelectionPanel", bool(menu->GunSelectionPanel)},
        {"CurrentGunPrice_Text", bool(menu->CurrentGunPrice_Text)},
        {"NotEnoughtCashPanel", bool(menu->NotEnoughtCashPanel)},
        {"Image_Damage", bool(menu->Image_Damage)},
        {"Image_Stability", bool(menu->Image_Stability)},
        {"Image_Zoom", bool(menu->Image_Zoom)},
        {"Image_Range", bool(menu->Image_Range)},
        {"Image_ReloadTime", bool(menu->Image_ReloadTime)},
        {"GunPanelPlay_Button", bool(menu->GunPanelPlay_Button)},
        {"GunPanelBuy_Button", bool(menu->GunPanelBuy_Button)},
        {"StorePanel", bool(menu->StorePanel)},
        {"SettingsPanel", bool(menu->SettingsPanel)},
        {"SoundEnableButton", bool(menu->SoundEnableButton)},
        {"SoundDisableButton", bool(menu->SoundDisableButton)},
        {"QualityTextBox", bool(menu->QualityTextBox)},
        {"ExitPanel", bool(menu->ExitPanel)},
        {"ButtonSound", bool(menu->ButtonSound)},
        {"handImage1", bool(menu->handImage1)},
        {"vehicleStore", bool(vehicles->vehicleStore)},
        {"gunsStore", bool(vehicles->gunsStore)},
        {"mainMenuManager", bool(vehicles->mainMenuManager)},
        {"Image_Speed", bool(vehicles->Image_Speed)},
        {"Image_Stability (trucks)", bool(vehicles->Image_Stability)},
        {"Image_brake", bool(vehicles->Image_brake)},
        {"Image_Handling", bool(vehicles->Image_Handling)},
        {"Image_RoadGrip", bool(vehicles->Image_RoadGrip)},
        {"VehicleStorePanelPlay_Button", bool(vehicles->VehicleStorePanelPlay_Button)},
        {"VehicleStorePanelBuy_Button", bool(vehicles->VehicleStorePanelBuy_Button)},
        {"CurrentVehiclePrice_Text", bool(vehicles->CurrentVehiclePrice_Text)},
        {"AvailableCash_Text", bool(vehicles->AvailableCash_Text)},
        {"NotEnoughtCashPanel (trucks)", bool(vehicles->NotEnoughtCashPanel)},
    };
    for (auto& [name, set] : refs)
        EXPECT_TRUE(set) << name;
    // The two stores' dialogs are separate panels.
    EXPECT_NE(menu->NotEnoughtCashPanel.get(), vehicles->NotEnoughtCashPanel.get());
}

TEST_F(MenuScene, OnlyTheMainPanelShowsAtFirst) {
    // Visibility is read through the whole hierarchy, so a panel also counts as hidden when only
    // its parent is switched off. A new panel needs a line here, or its first state goes
    // unchecked.
    const std::pair<const char*, bool> panels[] = {
        {"Canvas/MainMenuPanel", true},
        {"Canvas/ModesSelectionPanel", false},
        {"Canvas/LevelSelectionPanelParent", false},
        {"Canvas/OpenWorldPanel", false},
        {"Canvas/GunSelectionPanel", false},
        {"Canvas/VehicleSelectionPanel", false},
        {"Canvas/SettingsPanel", false},
        {"Canvas/StorePanel", false},
        {"Canvas/ExitPanel", false},
        {"Canvas/GunNotEnoughCashPanel", false},
        {"Canvas/VehicleNotEnoughCashPanel", false},
        {"LoadingCanvas/LoadingPanel", false},
        {"LoadingCanvas/DinoTransportLoadingPanel", false},
        {"Main Camera/GunStage", false},
        {"Backdrop/VehicleStage", false},
    };
    for (auto& [path, shown] : panels)
        EXPECT_EQ(at(path).activeInHierarchy(), shown) << path;
}

TEST_F(MenuScene, StoreModelsShowInViewBesideTheStats) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // Both stages are hidden when the menu opens, so the test shows them itself, without going
    // through the store panels.
    at("Main Camera/GunStage").setActive(true);
    at("Backdrop/VehicleStage").setActive(true);
    frames(1);
    // Every part's centre lands on screen, right of the stat box (which ends at x 430).
    auto inView = [&](GameObject& model) {
        // Inactive parts are included, so every model is checked and not only the one its store
        // has on show.
        for (MeshRenderer* part : model.getComponentsInChildren<MeshRenderer>(true)) {
            Vec3 p = camera->worldToScreenPoint(part->transform().position());
            SCOPED_TRACE(part->gameObject().path());
            // A positive z means the point lies in front of the camera. Without this check, a part
            // behind it could still project to x and y values within the limits.
            EXPECT_GT(p.z, 0.0f);
            EXPECT_GT(p.x, 430.0f);
            // The limits are those of a 1280 by 720 screen. Only the centre of each part is
            // tested, so the edges of a large part may still reach beyond them.
            EXPECT_LT(p.x, 1280.0f);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, 720.0f);
        }
    };
    for (auto& gun : menu->Guns)
        inView(*gun);
    for (auto& truck : vehicles->vehicles)
        inView(*truck);
}

// The exit dialog's answers, played through the real scenes as a player clicks them.
class ExitDialog : public PlayedGame {
protected:
    // Leaves each test with the exit dialog open over the main panel, one click away from either
    // answer.
    void SetUp() override {
        startGame("MainMenu");
        run("frames 2");
        run("click \"EXIT\"");
    }
};

TEST_F(ExitDialog, YesQuitsTheGame) {
    // Read before the click as well, so that the true below can only come from answering YES.
    EXPECT_FALSE(runner->app()->device().quitRequested);
    run("click \"YES\"");
    EXPECT_TRUE(runner->app()->device().quitRequested);
}

TEST_F(ExitDialog, NoClosesTheDialogAndKeepsPlaying) {
    run("click \"NO\"");
    EXPECT_FALSE(runner->app()->device().quitRequested);
    run("expect active Canvas/ExitPanel false");
    // A closed dialog is not enough: the main panel must take clicks again, which opening the mode
    // selection proves.
    run("click \"PLAY\"");
    run("expect active Canvas/ModesSelectionPanel true");
}

}  // namespace
}  // namespace wh::test
