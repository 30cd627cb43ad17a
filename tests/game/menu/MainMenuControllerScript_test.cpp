/*
 * Drives the main menu controller through its public button methods and checks the panels, saved
 * keys, labels and click counts that result. The usual path is main panel, mode choice, level
 * list, gun or vehicle panel, and then a loading bar that ends in a scene load. Progress, cash and
 * graphics go through SaveStore, while the gun index and sound state are statics that outlive a
 * menu scene. Tests write saved values first and then call the method that reads them. The last
 * group feeds values outside the lists, which must neither log errors nor lock the first levels.
 */
#include "game/menu/MainMenuControllerScript.h"

#include <climits>
#include <cstdio>
#include <ostream>

#include "tests/game/menu/MenuFixture.h"

namespace wh::test {
namespace {

using Menu = MainMenuControllerScript;

// Also removes the "-wal" and "-shm" files that SQLite may keep beside a database. A missing file
// only makes std::remove fail, and that result is ignored, so this can run before the save exists.
void removeSave(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((path + suffix).c_str());
}

// ---- start ----

struct MemoryCase {
    int memoryMB;
    // Expected preset index for a first start on a device with this much memory.
    int graphics;
};
std::ostream& operator<<(std::ostream& os, const MemoryCase& c) {
    return os << "memory " << c.memoryMB << " MB";
}

class MenuFirstStart : public MenuWorld, public ::testing::WithParamInterface<MemoryCase> {};

// Runs two app starts on one save file: the first must write the defaults, and the second must
// leave the player's changes alone.
TEST_P(MenuFirstStart, WritesExactlyTheFirstLaunchValuesAndASecondStartKeepsThem) {
    // One file per case, so cases run in parallel never share a save.
    const std::string save =
        ::testing::TempDir() + "menu-first-start-" + std::to_string(GetParam().memoryMB) + ".db";
    removeSave(save);
    bootMenu(GetParam().memoryMB, save);
    // The comparison is by position, so the list is kept in key order. That is why "RewardWacthed"
    // is inserted before "Vehicle 0" here, and before both "SelectedVehicle" and "Vehicle 0" in
    // the second list.
    std::vector<std::pair<std::string, int>> expected = {
        {"Carrier_Total_Levels", 50},       {"Cash", 1000},   {"CurrentGun_Purchased_0", 1},
        {"DinoTransport_Total_Levels", 10}, {"FirstTime", 1}, {"Graphics", GetParam().graphics},
        {"PlayerChangeQualitySettings", 0}, {"Vehicle 0", 1}};
    // The ad manager resets the status of the last rewarded video when it is created.
    expected.insert(expected.end() - 1, {"RewardWacthed", 0});
    EXPECT_EQ(savedEntries(), expected);
    // Three labels are enough, because the cases expect presets 0 to 2 only.
    const char* const labels[] = {" LOW", "MEDIUM", "HIGH"};
    const char* label = labels[GetParam().graphics];
    EXPECT_EQ(menu().QualityTextBox->text(), label);

    // The player spends cash and picks a preset; the next app start must keep both.
    SaveStore::WriteInt(keys::Cash, 250);
    // Preset 4 is one that no memory case yields, so a second start that chose by memory again
    // would be noticed.
    SaveStore::WriteInt(keys::Graphics, 4);
    SaveStore::WriteInt(keys::PlayerChangeQualitySettings, 1);
    restart();
    openMenu();
    expected = {
        {"Carrier_Total_Levels", 50},       {"Cash", 250},          {"CurrentGun_Purchased_0", 1},
        {"DinoTransport_Total_Levels", 10}, {"FirstTime", 1},       {"Graphics", 4},
        {"PlayerChangeQualitySettings", 1}, {"SelectedVehicle", 0}, {"Vehicle 0", 1}};
    expected.insert(expected.end() - 2, {"RewardWacthed", 0});
    EXPECT_EQ(savedEntries(), expected) << "only the vehicle store's selection is new";
    EXPECT_EQ(menu().Quality_Index, 4);
    // The app is dropped before its save file is deleted, so nothing still works on the file.
    app_.reset();
    removeSave(save);
}

INSTANTIATE_TEST_SUITE_P(Memories, MenuFirstStart,
                         ::testing::Values(MemoryCase{512, 1}, MemoryCase{1000, 0},
                                           MemoryCase{1536, 1}, MemoryCase{2048, 1},
                                           MemoryCase{2500, 1}, MemoryCase{3072, 2}));

class MenuStart : public MenuWorld {};

TEST_F(MenuStart, RegistersShowsCursorHidesBannerAndOpensAllModes) {
    // The opposite of what the menu must set, so the cursor checks cannot pass by default.
    config_.device.cursorLocked = true;
    config_.device.cursorVisible = false;
    bootMenu();
    EXPECT_EQ(Menu::Instance.get().get(), &menu());
    EXPECT_TRUE(Device::cursorVisible());
    EXPECT_FALSE(Device::cursorLocked());
    EXPECT_FLOAT_EQ(menu().ButtonSound->volume, 1.0f);
    EXPECT_TRUE(menu().OpenworldModeButton->interactable);
    EXPECT_TRUE(menu().FreeModeButton->interactable);
    EXPECT_FALSE(active(menu().OpenworldModeButtonLock));
    EXPECT_FALSE(active(menu().FreeModeButtonLock));
    EXPECT_EQ(clicks(), 1) << "the quality label set-up clicks once";
    EXPECT_FALSE(AudioListener::pause.get());

    // Shown on purpose before the menu is opened again, so the next check proves that the menu's
    // start hides it.
    refs.ads->ShowBanner_2();
    openMenu();
    EXPECT_FALSE(refs.ads->rectangleBannerVisible());
    EXPECT_EQ(clicks(), 2);

    Scenes::Load(0);
    frames(1);
    EXPECT_FALSE(Menu::Instance.get()) << "the menu's handle dies with its scene";
}

// ---- main panel ----

struct MainButtonCase {
    // Code passed to MainMenuButtons; 1 to 6 are handled, and 0 and 7 stand for codes outside that
    // range.
    int value;
    const char* shownPanel;  // nullptr: no panel opens
    const char* address;     // nullptr: nothing opened
    int clicks;
};
std::ostream& operator<<(std::ostream& os, const MainButtonCase& c) {
    return os << "button " << c.value;
}

class MenuMainButtons : public MenuWorld, public ::testing::WithParamInterface<MainButtonCase> {};

// One body serves every code: the case names what should open, and everything else is checked to
// have stayed as it was. Only code 1 leaves the main panel.
TEST_P(MenuMainButtons, OpenTheirPanelOrPageThenClick) {
    bootMenu();
    // Opening the menu has already clicked once, so only the difference counts.
    const int before = clicks();
    menu().AppStorePageAddress = "store://wildhaul";
    menu().DeveloperPageAddress = "store://studio";
    menu().MainMenuButtons(GetParam().value);
    EXPECT_EQ(clicks() - before, GetParam().clicks);
    // Left empty when the case names no address, so the comparison also proves that no page was
    // opened by mistake.
    std::vector<std::string> opened;
    if (GetParam().address) opened.push_back(GetParam().address);
    EXPECT_EQ(app().device().openedAddresses, opened);
    const bool play = GetParam().value == 1;
    EXPECT_EQ(active(menu().ModesSelectionPanel), play);
    EXPECT_EQ(active(menu().MainMenuPanel), !play);
    EXPECT_EQ(active(menu().handImage1), !play);
    const std::string shown = GetParam().shownPanel ? GetParam().shownPanel : "";
    EXPECT_EQ(active(menu().SettingsPanel), shown == "settings");
    EXPECT_EQ(active(menu().ExitPanel), shown == "exit");
}

// Code 3 clicks but opens neither a panel nor a page, while 7 and 0 must not even click.
INSTANTIATE_TEST_SUITE_P(Codes, MenuMainButtons,
                         ::testing::Values(MainButtonCase{1, nullptr, nullptr, 1},
                                           MainButtonCase{2, nullptr, "store://wildhaul", 1},
                                           MainButtonCase{3, nullptr, nullptr, 1},
                                           MainButtonCase{4, "settings", nullptr, 1},
                                           MainButtonCase{5, "exit", nullptr, 1},
                                           MainButtonCase{6, nullptr, "store://studio", 1},
                                           MainButtonCase{7, nullptr, nullptr, 0},
                                           MainButtonCase{0, nullptr, nullptr, 0}));

TEST_F(MenuStart, ExitPanelClosesAndExitQuits) {
    bootMenu();
    menu().MainMenuButtons(5);
    menu().closeExitPanel();
    EXPECT_FALSE(active(menu().ExitPanel));
    EXPECT_FALSE(app().device().quitRequested);
    const int before = clicks();
    menu().ExitGame();
    EXPECT_TRUE(app().device().quitRequested);
    EXPECT_EQ(clicks() - before, 1);

    // Code 1 opens the store panel and code 2 closes it. Code 3 in between must leave it open.
    menu().StoreSelectionButtons(1);
    EXPECT_TRUE(active(menu().StorePanel));
    menu().StoreSelectionButtons(3);
    EXPECT_TRUE(active(menu().StorePanel));
    menu().StoreSelectionButtons(2);
    EXPECT_FALSE(active(menu().StorePanel));
}

// ---- hunting level list ----

struct PreselectCase {
    // Number of hunting levels cleared, as saved; the levels themselves count from 1.
    int cleared;
    int level;
};
std::ostream& operator<<(std::ostream& os, const PreselectCase& c) {
    return os << "cleared " << c.cleared;
}

class HuntingList : public MenuWorld, public ::testing::WithParamInterface<PreselectCase> {};

// Entering hunting selects the level after the cleared ones, capped at the last: 0 cleared gives
// level 1, 3 give level 4, and 50 of 50 stay at 50. The highlight, description and play button
// must all follow that choice.
TEST_P(HuntingList, EnteringHuntingPreselectsTheNextLevel) {
    bootMenu();
    SaveStore::WriteInt(keys::Carrier_Level_Index, GetParam().cleared);
    menu().ModeSelectionButtons(1);
    const int level = GetParam().level;
    EXPECT_EQ(Menu::Carrier_LevelIndex.get(), level);
    EXPECT_EQ(SaveStore::ReadInt(keys::ModeSelected), 1);
    EXPECT_EQ(menu().modeSelected(), 1);
    EXPECT_TRUE(menu().sniperLoading);
    EXPECT_TRUE(active(menu().CarrierMode_LevelSelectionPanel));
    EXPECT_FALSE(active(menu().Dino_LevelSelectionPanel));
    EXPECT_FALSE(active(menu().ModesSelectionPanel));
    EXPECT_TRUE(active(menu().LevelSelect_Button));
    ASSERT_TRUE(active(menu().ButtonHighLightImage));
    // Levels count from 1 but the button list from 0, so level 4 sits at LevelButtons[3].
    EXPECT_EQ(menu().ButtonHighLightImage->transform().position(),
              menu().LevelButtons[level - 1]->transform().position());
    EXPECT_EQ(refs.description1->text(), "Level " + std::to_string(level));
    EXPECT_EQ(refs.description3->text(), "Time of " + std::to_string(level));
    // Cleared levels read "Completed", the next (playable) one "Unlocked", the rest are locked.
    for (int i = 0; i < int(menu().LevelLocks.size()); ++i) {
        const int cleared = GetParam().cleared;
        EXPECT_EQ(active(menu().LevelLocks[i]), i > cleared) << "lock " << i;
        EXPECT_EQ(menu().LevelStateText[i]->text(),
                  i < cleared ? "Completed" : (i == cleared ? "Unlocked" : "Locked"))
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, HuntingList,
                         ::testing::Values(PreselectCase{0, 1}, PreselectCase{3, 4},
                                           PreselectCase{50, 50}));

// Shared by the three level lists. In the hunting and open-world lists level counts from 1, so it
// is playable up to cleared + 1; in the transport list it is an index from 0, playable up to
// cleared.
struct PlayableCase {
    int cleared;
    int level;
    bool playable;
};
std::ostream& operator<<(std::ostream& os, const PlayableCase& c) {
    return os << "cleared " << c.cleared << ", level " << c.level;
}

class HuntingLevelButton : public MenuWorld, public ::testing::WithParamInterface<PlayableCase> {};

// A locked level can still be picked: the index and the highlight move to it, and only the play
// button is withheld.
TEST_P(HuntingLevelButton, ShowsPlayOnlyForPlayableLevels) {
    bootMenu();
    SaveStore::WriteInt(keys::Carrier_Level_Index, GetParam().cleared);
    menu().ModeSelectionButtons(1);
    menu().CarrierLevelManagerMethod(GetParam().level);
    EXPECT_EQ(active(menu().LevelSelect_Button), GetParam().playable);
    EXPECT_EQ(Menu::Carrier_LevelIndex.get(), GetParam().level);
    EXPECT_EQ(menu().ButtonHighLightImage->transform().position(),
              menu().LevelButtons[GetParam().level - 1]->transform().position());
}

// With 4 cleared, level 5 is the last playable one and level 6 the first locked one. With all 50
// cleared, level 50 must stay playable.
INSTANTIATE_TEST_SUITE_P(Locks, HuntingLevelButton,
                         ::testing::Values(PlayableCase{4, 6, false}, PlayableCase{4, 5, true},
                                           PlayableCase{0, 1, true}, PlayableCase{0, 2, false},
                                           PlayableCase{50, 50, true}));

class OpenWorldLevelButton : public MenuWorld,
                             public ::testing::WithParamInterface<PlayableCase> {};

// The picked level is saved even when it is locked, as in the case of level 4 with 2 cleared; the
// missing play button is what keeps it from starting.
TEST_P(OpenWorldLevelButton, WritesTheLevelAndShowsPlayOnlyWhenPlayable) {
    bootMenu();
    SaveStore::WriteInt(keys::glumode_Level_Index, GetParam().cleared);
    menu().FreeMode_LevelManagerMethod(GetParam().level);
    EXPECT_EQ(SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel), GetParam().level);
    EXPECT_EQ(active(menu().FreeMode_LevelSelect_Button), GetParam().playable);
    EXPECT_EQ(menu().ButtonHighLight_FreeMode_Image->transform().position(),
              menu().FreeMode_LevelButtons[GetParam().level - 1]->transform().position());
    for (int i = 0; i < int(menu().FreeMode_LevelLocks.size()); ++i) {
        // The index counts from 0: with 2 cleared, entries 0, 1 and 2 are open, which are levels 1
        // to 3. Unlike the hunting list, this one has no "Completed" text.
        const bool open = i <= GetParam().cleared;
        EXPECT_EQ(active(menu().FreeMode_LevelLocks[i]), !open) << i;
        EXPECT_EQ(menu().FreeMode_LevelText[i]->text(), open ? "Unlocked" : "Locked") << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, OpenWorldLevelButton,
                         ::testing::Values(PlayableCase{2, 3, true}, PlayableCase{2, 4, false},
                                           PlayableCase{20, 20, true}));

// ---- transport level list ----

class TransportLevelButton : public MenuWorld,
                             public ::testing::WithParamInterface<PlayableCase> {};

TEST_P(TransportLevelButton, WritesTheIndexAndShowsPlayOnlyWhenPlayable) {
    bootMenu();
    SaveStore::WriteInt(keys::LevelsClearedDino, GetParam().cleared);
    // A value no case selects, so the check after entering the mode shows whether entry itself
    // overwrote it.
    SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, 7);
    menu().ModeSelectionButtons(0);
    EXPECT_EQ(SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel), 7)
        << "entering transport selects no level";
    EXPECT_FALSE(menu().sniperLoading);
    EXPECT_EQ(SaveStore::ReadInt(keys::ModeSelected), 0);
    EXPECT_TRUE(active(menu().Dino_LevelSelectionPanel));
    EXPECT_FALSE(active(menu().CarrierMode_LevelSelectionPanel));

    menu().DinoTransport_LevelManagerMethod(GetParam().level);
    EXPECT_EQ(SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel), GetParam().level);
    EXPECT_EQ(active(menu().DinoTransport_LevelSelect_Button), GetParam().playable);
    // The transport level is already an index, so the button is looked up without subtracting one.
    EXPECT_EQ(menu().ButtonHighLight_DinoTransport_Image->transform().position(),
              menu().DinoTransport_LevelButtons[GetParam().level]->transform().position());
    for (int i = 0; i < int(menu().DinoTransport_LevelLocks.size()); ++i) {
        const bool open = i <= GetParam().cleared;
        EXPECT_EQ(active(menu().DinoTransport_LevelLocks[i]), !open) << i;
        EXPECT_EQ(menu().DinoTransport_LevelText[i]->text(), open ? "Unlocked" : "Locked") << i;
    }
}

// With 2 cleared, index 2 is the next playable level and index 3 is locked. Ten cleared must still
// leave index 9 playable.
INSTANTIATE_TEST_SUITE_P(Locks, TransportLevelButton,
                         ::testing::Values(PlayableCase{2, 2, true}, PlayableCase{2, 3, false},
                                           PlayableCase{0, 0, true}, PlayableCase{10, 9, true}));

// ---- launch and the menu loading bar ----

struct LaunchCase {
    int mode;
    const char* scene;
    // True when the hunting loading panel and image are used; the other two modes share the
    // transport ones.
    bool huntingBar;
    // Whether the launch must leave PauseAdCallDB at 1.
    bool interstitial;
};
std::ostream& operator<<(std::ostream& os, const LaunchCase& c) {
    return os << "mode " << c.mode;
}

class MenuLaunch : public MenuWorld, public ::testing::WithParamInterface<LaunchCase> {};

// Follows each mode from the main panel to its scene. Each frame adds 0.25 s and the first draws
// zero, so frame 40 shows 39 x 0.25 = 9.75 s, or 0.975. Frame 41 shows exactly 10 s and a full
// bar, and frame 42 goes past it and starts the load.
TEST_P(MenuLaunch, BarRunsItsTenSecondsThenLoadsTheModesScene) {
    // Quarter-second frames add up exactly, so the 10 s edge falls on a known frame.
    config_.frameDelta = 0.25f;
    bootMenu();
    const LaunchCase& c = GetParam();
    menu().MainMenuButtons(1);
    menu().ModeSelectionButtons(c.mode);
    // The routes differ: hunting goes from its level list to the gun panel, transport from its
    // list to the vehicle panel, and free mode straight to the vehicle panel.
    if (c.mode == 1) {
        menu().LevelSelectionButtons(0);
        EXPECT_TRUE(active(menu().GunSelectionPanel));
        // Code 1 is the play button on both the gun and the vehicle panel, and it starts the
        // loading bar.
        menu().GunSelectionPanel_Buttons(1);
        EXPECT_FALSE(active(menu().GunSelectionPanel));
    } else {
        if (c.mode == 0) {
            menu().DinoTransport_LevelManagerMethod(0);
            menu().DinoLevelSelectionButtons(0);
        }
        EXPECT_TRUE(active(menu().VehicleSelectionPanel));
        EXPECT_TRUE(active(store().vehicleStore));
        menu().VehiclePanel_Buttons(1);
        EXPECT_FALSE(active(menu().VehicleSelectionPanel));
    }
    EXPECT_FALSE(active(menu().LevelSelectionPanelParent));
    EXPECT_EQ(SaveStore::ReadInt(keys::PauseAdCallDB), c.interstitial ? 1 : 0);
    EXPECT_TRUE(menu().Start_Loading);
    EXPECT_TRUE(refs.ads->rectangleBannerVisible()) << "banner shows during the bar";

    Image& bar = c.huntingBar ? *menu().loadImage : *menu().dinoTransport_LoadImage;
    frames(40);  // 9.75 s of bar time have been drawn
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.975f);
    EXPECT_TRUE(menu().Start_Loading);
    EXPECT_EQ(active(menu().LoadingPanel), c.huntingBar);
    EXPECT_EQ(active(menu().dinoTransport_LoadingPanel), !c.huntingBar);
    frames(1);  // the step at exactly 10 s fills the bar
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(menu().valueToLerp, 1.0f);
    EXPECT_TRUE(menu().Start_Loading);
    EXPECT_TRUE(refs.ads->rectangleBannerVisible());
    frames(1);  // past 10 s: the level load starts and the banner hides
    EXPECT_FALSE(menu().Start_Loading);
    EXPECT_FALSE(refs.ads->rectangleBannerVisible());
    EXPECT_EQ(builds[c.scene], 0) << "the load is asynchronous";
    frames(3);
    EXPECT_EQ(Scenes::Active().name, c.scene);
    EXPECT_EQ(builds[c.scene], 1);
    // The sum over the three mode scenes must be one, so the launch built the right scene once and
    // neither of the others.
    EXPECT_EQ(builds["Level_Vistarig"] + builds["ProtoType_DinoTransportaion"] + builds["FreeMode"],
              1);
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuLaunch,
                         ::testing::Values(LaunchCase{1, "Level_Vistarig", true, true},
                                           LaunchCase{0, "ProtoType_DinoTransportaion", false,
                                                      true},
                                           LaunchCase{2, "FreeMode", false, false}));

// The mode in use belongs to the menu object and starts at 0 with each load, whereas the saved key
// keeps the last choice. A launch goes by the former.
TEST_F(MenuStart, ModeStartsAtTransportWithEveryMenuLoad) {
    bootMenu();
    menu().ModeSelectionButtons(2);
    EXPECT_EQ(menu().modeSelected(), 2);
    openMenu();
    EXPECT_EQ(menu().modeSelected(), 0);
    EXPECT_EQ(SaveStore::ReadInt(keys::ModeSelected), 2) << "the key keeps the last choice";
    // Not a mode this method accepts, so the mode stays at 0.
    menu().ModeSelectionButtons(3);
    EXPECT_EQ(menu().modeSelected(), 0);
    // The saved key still says 2, yet the transport scene must load, which shows that the menu's
    // own mode decides.
    menu().LoadLevelScene();
    frames(3);
    EXPECT_EQ(builds["ProtoType_DinoTransportaion"], 1);
}

// Code 5 means back on every panel used here. Hunting and transport return through their level
// list before they reach the mode choice.
TEST_F(MenuStart, BackButtonsReturnToTheModePanel) {
    bootMenu();
    menu().ModeSelectionButtons(1);
    menu().LevelSelectionButtons(0);
    menu().GunSelectionPanel_Buttons(5);
    EXPECT_TRUE(active(menu().LevelSelectionPanelParent));
    EXPECT_FALSE(active(menu().GunSelectionPanel));
    menu().LevelSelectionButtons(5);
    EXPECT_FALSE(active(menu().LevelSelectionPanelParent));
    EXPECT_TRUE(active(menu().ModesSelectionPanel));
    menu().ModeSelectionButtons(0);
    menu().DinoLevelSelectionButtons(0);
    menu().VehiclePanel_Buttons(5);
    EXPECT_TRUE(active(menu().LevelSelectionPanelParent));
    EXPECT_FALSE(active(menu().VehicleSelectionPanel));
    // The vehicle store opens together with its panel, so going back has to close both.
    EXPECT_FALSE(active(store().vehicleStore));
    menu().DinoLevelSelectionButtons(5);
    EXPECT_TRUE(active(menu().ModesSelectionPanel));
    menu().ModeSelectionButtons(5);
    EXPECT_TRUE(active(menu().MainMenuPanel));
    EXPECT_FALSE(active(menu().ModesSelectionPanel));
    EXPECT_FALSE(menu().Start_Loading);
}

// Runs on a save without progress, where a cleared count that was never written must count as zero
// in all three lists.
TEST_F(MenuStart, NewSaveShowsTheFirstLevelOfEachListOpenAndTheSecondLocked) {
    bootMenu();
    menu().ModeSelectionButtons(1);
    EXPECT_FALSE(active(menu().LevelLocks[0]));
    EXPECT_EQ(menu().LevelStateText[0]->text(), "Unlocked");
    EXPECT_TRUE(active(menu().LevelLocks[1]));
    EXPECT_EQ(menu().LevelStateText[1]->text(), "Locked");
    menu().ModeSelectionButtons(0);
    EXPECT_FALSE(active(menu().DinoTransport_LevelLocks[0]));
    EXPECT_EQ(menu().DinoTransport_LevelText[0]->text(), "Unlocked");
    EXPECT_TRUE(active(menu().DinoTransport_LevelLocks[1]));
    menu().Manage_FreeMode_Locks();
    EXPECT_FALSE(active(menu().FreeMode_LevelLocks[0]));
    EXPECT_EQ(menu().FreeMode_LevelText[0]->text(), "Unlocked");
    EXPECT_TRUE(active(menu().FreeMode_LevelLocks[1]));
}

// The same back code leads to the level list in transport mode, so VehiclePanel_Buttons has to
// look at the mode before it chooses where to go.
TEST_F(MenuStart, FreeModeStoreBackReturnsToTheModeChoice) {
    bootMenu();
    menu().ModeSelectionButtons(2);
    ASSERT_TRUE(active(menu().VehicleSelectionPanel));
    menu().VehiclePanel_Buttons(5);
    EXPECT_FALSE(active(menu().VehicleSelectionPanel));
    EXPECT_FALSE(active(menu().LevelSelectionPanelParent)) << "free mode has no level list";
    EXPECT_TRUE(active(menu().ModesSelectionPanel));
}

struct ListPlayCase {
    // Mode whose level list is opened first and whose play button is pressed at the end.
    int listMode;
    int mode;
    bool huntingBar;
};

// Opens a level list, picks free mode over it, then presses play on the list. The play button must
// set its own mode again in the menu, in the save and in sniperLoading, or the free-mode choice
// would decide what is launched.
TEST_F(MenuStart, ListPlayStartsItsOwnModeAfterFreeModeWasPicked) {
    bootMenu();
    for (const ListPlayCase c : {ListPlayCase{0, 0, false}, ListPlayCase{1, 1, true}}) {
        SCOPED_TRACE(c.listMode);
        // A fresh menu for each case, so the mode left by the one before cannot help it pass.
        openMenu();
        menu().ModeSelectionButtons(c.listMode);
        menu().ModeSelectionButtons(2);
        ASSERT_EQ(menu().modeSelected(), 2);
        if (c.listMode == 0)
            menu().DinoLevelSelectionButtons(0);
        else
            menu().LevelSelectionButtons(0);
        EXPECT_EQ(menu().modeSelected(), c.mode);
        EXPECT_EQ(SaveStore::ReadInt(keys::ModeSelected), c.mode);
        EXPECT_EQ(menu().sniperLoading, c.huntingBar);
    }
}

// ModeSelectionButtons does not accept 3, so the open-world play button has to set that mode
// itself, in the menu and in the save. It must also clear the hunting bar flag that an earlier
// choice of mode 1 leaves set.
TEST_F(MenuStart, OpenWorldPlayRunsAsModeThreeWhateverWasPickedBefore) {
    bootMenu();
    for (int earlier : {0, 1, 2}) {
        SCOPED_TRACE(earlier);
        openMenu();
        menu().ModeSelectionButtons(earlier);
        menu().FreeMode_LevelManagerMethod(1);
        menu().FreeMode_LevelPlay();
        EXPECT_EQ(SaveStore::ReadInt(keys::ModeSelected), 3);
        EXPECT_EQ(menu().modeSelected(), 3);
        EXPECT_FALSE(menu().sniperLoading);
        EXPECT_FALSE(menu().Start_Loading) << "the open-world scene loads by its own button";
    }
}

// ---- gun panel ----

TEST_F(MenuStart, GunCarouselWrapsBothWays) {
    bootMenu();
    // Gun 0 is owned from the first launch on, so it can be played and shows no price.
    EXPECT_EQ(shownModel(menu().Guns), 0);
    EXPECT_EQ(menu().CurrentGunPrice_Text->text(), "UNLOCKED");
    EXPECT_TRUE(menu().GunPanelPlay_Button->interactable);
    EXPECT_FALSE(active(menu().GunPanelBuy_Button));

    const int before = clicks();
    // One step back from gun 0 wraps to the last of three guns, index 2, which is not owned and so
    // shows its price and the buy button.
    menu().M_Previous_Guns();
    EXPECT_EQ(Menu::CurrentGun_Index.get(), 2);
    EXPECT_EQ(shownModel(menu().Guns), 2);
    EXPECT_EQ(menu().CurrentGunPrice_Text->text(), "1500");
    EXPECT_FALSE(menu().GunPanelPlay_Button->interactable);
    EXPECT_TRUE(active(menu().GunPanelBuy_Button));
    EXPECT_FLOAT_EQ(menu().Image_Damage->fillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(menu().Image_ReloadTime->fillAmount(), 0.7f);
    menu().M_Next_Guns();
    EXPECT_EQ(Menu::CurrentGun_Index.get(), 0);
    EXPECT_EQ(shownModel(menu().Guns), 0);
    EXPECT_FLOAT_EQ(menu().Image_Zoom->fillAmount(), 0.3f);
    menu().M_Next_Guns();
    EXPECT_EQ(shownModel(menu().Guns), 1);
    EXPECT_EQ(clicks() - before, 3);

    // The gun index is static, so a new menu must show the gun picked in the old one.
    openMenu();
    EXPECT_EQ(shownModel(menu().Guns), 1) << "the gun index outlives the menu";
}

struct BuyCase {
    int cash;
    bool bought;
};
std::ostream& operator<<(std::ostream& os, const BuyCase& c) {
    return os << "cash " << c.cash;
}

class GunPurchase : public MenuWorld, public ::testing::WithParamInterface<BuyCase> {};

// The price itself is the edge: 500 buys the gun and leaves 0, 499 is refused, and 1200 leaves
// 700. A refused purchase must change neither the cash nor the ownership key.
TEST_P(GunPurchase, BuysOnlyWithEnoughCash) {
    bootMenu();
    menu().M_Next_Guns();  // gun 1 costs 500
    // Written after the gun is selected, so the purchase has to read the cash at the moment of the
    // call.
    SaveStore::WriteInt(keys::Cash, GetParam().cash);
    menu().PurchaseCurrentGun();
    const bool bought = GetParam().bought;
    EXPECT_EQ(SaveStore::ReadInt(keys::CurrentGun_Purchased(1)), bought ? 1 : 0);
    EXPECT_EQ(SaveStore::ReadInt(keys::Cash), bought ? GetParam().cash - 500 : GetParam().cash);
    EXPECT_EQ(active(menu().NotEnoughtCashPanel), !bought);
    EXPECT_EQ(menu().CurrentGunPrice_Text->text(), bought ? "UNLOCKED" : "500");
    EXPECT_EQ(menu().GunPanelPlay_Button->interactable, bought);
    EXPECT_EQ(active(menu().GunPanelBuy_Button), !bought);
}

INSTANTIATE_TEST_SUITE_P(Cash, GunPurchase,
                         ::testing::Values(BuyCase{500, true}, BuyCase{499, false},
                                           BuyCase{0, false}, BuyCase{1200, true}));

// Gun 0 is already owned, so the request takes the refused path: the panel opens and the
// first-launch cash of 1000 stays whole.
TEST_F(MenuStart, BuyingAnOwnedGunChargesNothing) {
    bootMenu();
    menu().PurchaseCurrentGun();
    EXPECT_EQ(SaveStore::ReadInt(keys::Cash), 1000);
    EXPECT_TRUE(active(menu().NotEnoughtCashPanel));
    EXPECT_EQ(menu().CurrentGunPrice_Text->text(), "UNLOCKED");
}

// ---- settings ----

struct QualityCase {
    // Preset before the step; presets run from 0 to 4.
    int from;
    bool next;
    int to;
    const char* label;
};
std::ostream& operator<<(std::ostream& os, const QualityCase& c) {
    return os << "from " << c.from << (c.next ? " next" : " previous");
}

class QualitySteps : public MenuWorld, public ::testing::WithParamInterface<QualityCase> {};

// A step past either end wraps: next from 4 gives 0, and previous from 0 gives 4. Each step also
// saves the preset and the flag that marks it as the player's own choice.
TEST_P(QualitySteps, WrapAtBothEndsWithTheirLabels) {
    bootMenu();
    menu().Quality_Index = GetParam().from;
    const int before = clicks();
    if (GetParam().next) {
        menu().M_Next_QualitySettings();
    } else {
        menu().M_Previous_QualitySettings();
    }
    EXPECT_EQ(menu().Quality_Index, GetParam().to);
    EXPECT_EQ(menu().QualityTextBox->text(), GetParam().label);
    EXPECT_EQ(SaveStore::ReadInt(keys::Graphics), GetParam().to);
    EXPECT_EQ(SaveStore::ReadInt(keys::PlayerChangeQualitySettings), 1);
    EXPECT_EQ(clicks() - before, 1);
}

INSTANTIATE_TEST_SUITE_P(Presets, QualitySteps,
                         ::testing::Values(QualityCase{4, true, 0, " LOW"},
                                           QualityCase{0, false, 4, "FANTASTIC"},
                                           QualityCase{2, true, 3, "ULTRA"},
                                           QualityCase{3, false, 2, "HIGH"},
                                           QualityCase{1, false, 0, " LOW"}));

// The sound choice is a static, not a saved value: it lasts through scene loads, but a restart of
// the app brings the sound back on. The button for the current state is the one that cannot be
// pressed.
TEST_F(MenuStart, SoundOffSurvivesReloadsAndEndsWithTheRun) {
    bootMenu();
    EXPECT_FALSE(menu().SoundEnableButton->interactable);
    EXPECT_TRUE(menu().SoundDisableButton->interactable);
    const int before = clicks();
    menu().M_Sound_Method(false);
    EXPECT_EQ(clicks(), before) << "sound buttons do not click";
    EXPECT_TRUE(AudioListener::pause.get());

    Scenes::Load(2);  // a level, then back through the boot scene
    frames(2);
    Scenes::Load(0);
    frames(2);
    openMenu();
    EXPECT_FALSE(Menu::soundCondition.get());
    EXPECT_TRUE(AudioListener::pause.get());
    EXPECT_TRUE(menu().SoundEnableButton->interactable);
    EXPECT_FALSE(menu().SoundDisableButton->interactable);

    restart();
    openMenu();
    EXPECT_TRUE(Menu::soundCondition.get());
    EXPECT_FALSE(AudioListener::pause.get());
    EXPECT_FALSE(menu().SoundEnableButton->interactable);
}

// ---- values outside their lists ----

struct GraphicsCase {
    // Value found in the save, which may lie outside the presets 0 to 4.
    int saved;
    int preset;
    const char* label;
};
std::ostream& operator<<(std::ostream& os, const GraphicsCase& c) {
    return os << "Graphics " << c.saved;
}

class DamagedGraphics : public MenuWorld, public ::testing::WithParamInterface<GraphicsCase> {};

// The menu's start limits the saved preset to 0 to 4, so 7 and 5 become 4 and -3 becomes 0. It
// writes the result back, so the save is repaired as well.
TEST_P(DamagedGraphics, TakesTheNearestRealPreset) {
    bootMenu();
    SaveStore::WriteInt(keys::Graphics, GetParam().saved);
    openMenu();
    EXPECT_EQ(menu().Quality_Index, GetParam().preset);
    EXPECT_EQ(menu().QualityTextBox->text(), GetParam().label);
    EXPECT_EQ(SaveStore::ReadInt(keys::Graphics), GetParam().preset);
    menu().M_Next_QualitySettings();
    // Stepping on from the limited value: 4 wraps to 0, and 0 goes to 1.
    EXPECT_EQ(menu().Quality_Index, GetParam().preset == 4 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Saved, DamagedGraphics,
                         ::testing::Values(GraphicsCase{7, 4, "FANTASTIC"},
                                           GraphicsCase{-3, 0, " LOW"},
                                           GraphicsCase{5, 4, "FANTASTIC"}));

// With two labels, preset 2 has no text. The step from 3 to 2 must still take effect and be saved,
// while the label keeps its old words instead of being read past the end of the list.
TEST_F(MenuStart, ShortQualityLabelListLeavesTheLabel) {
    bootMenu();
    menu().qualitySettings = {" LOW", "MEDIUM"};
    menu().QualityTextBox->setText("before");
    menu().Quality_Index = 3;
    menu().M_Previous_QualitySettings();
    EXPECT_EQ(menu().Quality_Index, 2);
    EXPECT_EQ(menu().QualityTextBox->text(), "before");
    EXPECT_EQ(SaveStore::ReadInt(keys::Graphics), 2);
}

TEST_F(MenuStart, GunIndexOutsideTheListSelectsNothing) {
    bootMenu();
    // Set before the menu opens, so its start has to cope with an index that has no gun.
    Menu::CurrentGun_Index = 9;
    openMenu();
    // -1 means that no gun model is shown.
    EXPECT_EQ(shownModel(menu().Guns), -1);
    EXPECT_FALSE(menu().GunPanelPlay_Button->interactable);
    EXPECT_FALSE(active(menu().GunPanelBuy_Button));
    // There is no gun to buy, so this must return before any cash, ownership key or panel is
    // touched.
    menu().PurchaseCurrentGun();
    EXPECT_EQ(SaveStore::ReadInt(keys::Cash), 1000);
    EXPECT_FALSE(SaveStore::HasKey(keys::CurrentGun_Purchased(9)));
    EXPECT_FALSE(active(menu().NotEnoughtCashPanel));
    refs.shooting->shootGun();
    EXPECT_FALSE(refs.shooting->gunAnimator);
    // From outside the list, next goes to the first gun and previous to the last: 9 becomes 0, and
    // -4 below becomes 2.
    menu().M_Next_Guns();
    EXPECT_EQ(Menu::CurrentGun_Index.get(), 0);
    Menu::CurrentGun_Index = -4;
    menu().M_Previous_Guns();
    EXPECT_EQ(Menu::CurrentGun_Index.get(), 2);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(MenuStart, ProgressBeyondTheListsStopsAtTheirEnd) {
    // Has to be set before bootMenu, which builds the buttons from the layout.
    layout.huntingButtons = 5;
    bootMenu();
    // Raised from 50, because the cap on the level count would otherwise pick 50 and not 81.
    SaveStore::WriteInt(keys::Carrier_Total_Levels, 90);
    SaveStore::WriteInt(keys::Carrier_Level_Index, 80);
    SaveStore::WriteInt(keys::LevelsClearedDino, 99);
    SaveStore::WriteInt(keys::glumode_Level_Index, 40);
    const Vec3 highlight = menu().ButtonHighLightImage->transform().position();
    menu().ModeSelectionButtons(1);
    EXPECT_EQ(Menu::Carrier_LevelIndex.get(), 81);
    EXPECT_TRUE(active(menu().ButtonHighLightImage));
    EXPECT_EQ(menu().ButtonHighLightImage->transform().position(), highlight)
        << "no button for level 81: the highlight stays";
    for (const auto& lock : menu().LevelLocks)
        EXPECT_FALSE(active(lock));
    menu().ModeSelectionButtons(0);
    // No button has this index, but with 99 cleared it still counts as playable, so play is shown
    // without a highlight to move to.
    menu().DinoTransport_LevelManagerMethod(30);
    EXPECT_TRUE(active(menu().DinoTransport_LevelSelect_Button));
    menu().FreeMode_LevelManagerMethod(33);
    for (const auto& lock : menu().DinoTransport_LevelLocks)
        EXPECT_FALSE(active(lock));
    for (const auto& lock : menu().FreeMode_LevelLocks)
        EXPECT_FALSE(active(lock));

    // A negative count must act as zero, which makes level 1 the next level.
    SaveStore::WriteInt(keys::Carrier_Level_Index, -6);
    menu().ModeSelectionButtons(1);
    EXPECT_EQ(Menu::Carrier_LevelIndex.get(), 1) << "a damaged save still picks level 1";
    EXPECT_TRUE(active(menu().LevelSelect_Button)) << "and level 1 stays playable";
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Any negative count must behave like zero in the three lists: the first level is open and
// playable, the second locked. INT_MIN is included because it is the one value whose negation
// overflows.
TEST_F(MenuStart, NegativeClearedCountsStillOpenTheFirstLevelOfEachList) {
    bootMenu();
    for (const int cleared : {-1, -6, INT_MIN}) {
        SaveStore::WriteInt(keys::Carrier_Level_Index, cleared);
        SaveStore::WriteInt(keys::LevelsClearedDino, cleared);
        SaveStore::WriteInt(keys::glumode_Level_Index, cleared);

        menu().ModeSelectionButtons(1);
        EXPECT_TRUE(active(menu().LevelSelect_Button)) << cleared;
        EXPECT_FALSE(active(menu().LevelLocks[0])) << cleared;
        EXPECT_TRUE(active(menu().LevelLocks[1])) << cleared;
        menu().CarrierLevelManagerMethod(2);
        EXPECT_FALSE(active(menu().LevelSelect_Button)) << "level 2 needs level 1 cleared";

        // The transport list counts from 0, so index 0 is its first level and index 1 the locked
        // second one; the open-world list below uses 1 and 2.
        menu().DinoTransport_LevelManagerMethod(0);
        EXPECT_TRUE(active(menu().DinoTransport_LevelSelect_Button)) << cleared;
        EXPECT_FALSE(active(menu().DinoTransport_LevelLocks[0])) << cleared;
        EXPECT_TRUE(active(menu().DinoTransport_LevelLocks[1])) << cleared;
        menu().DinoTransport_LevelManagerMethod(1);
        EXPECT_FALSE(active(menu().DinoTransport_LevelSelect_Button)) << cleared;

        menu().FreeMode_LevelManagerMethod(1);
        EXPECT_TRUE(active(menu().FreeMode_LevelSelect_Button)) << cleared;
        EXPECT_FALSE(active(menu().FreeMode_LevelLocks[0])) << cleared;
        EXPECT_TRUE(active(menu().FreeMode_LevelLocks[1])) << cleared;
        menu().FreeMode_LevelManagerMethod(2);
        EXPECT_FALSE(active(menu().FreeMode_LevelSelect_Button)) << cleared;

        EXPECT_EQ(SaveStore::ReadInt(keys::Carrier_Level_Index), cleared)
            << "the lists read the count; they do not rewrite it";
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(MenuStart, HuntingListOpenedAtTheTopOfTheRangePicksTheLastLevel) {
    bootMenu();
    struct Case {
        // The pick for 48 cleared of 50 is 49, and for 49 it is 50. Adding one to INT_MAX would
        // overflow, so the cap has to apply before the addition.
        int cleared, total, picked;
    };
    // The pick is the level after the cleared ones, capped by the level count: a count
    // at INT_MAX never wraps round to a negative level.
    for (const Case c : {Case{INT_MAX, 50, 50}, Case{INT_MAX, INT_MAX, INT_MAX},
                         Case{INT_MAX - 1, INT_MAX, INT_MAX}, Case{49, 50, 50}, Case{48, 50, 49},
                         Case{INT_MIN, 50, 1}}) {
        SaveStore::WriteInt(keys::Carrier_Total_Levels, c.total);
        SaveStore::WriteInt(keys::Carrier_Level_Index, c.cleared);
        menu().ModeSelectionButtons(1);
        EXPECT_EQ(Menu::Carrier_LevelIndex.get(), c.picked) << c.cleared << " of " << c.total;
        EXPECT_EQ(SaveStore::ReadInt(keys::Carrier_Level_Index), c.cleared)
            << "opening the list writes no progress";
        // Back to the mode choice, so each case enters the list anew.
        menu().LevelSelectionButtons(5);
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
