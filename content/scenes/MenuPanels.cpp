// The menu's main panel, mode panel and its dialogs (settings, store, exit).
#include "content/scenes/MenuParts.h"
#include "content/ui/ChoiceMarks.h"
#include "content/ui/Layout.h"
#include "game/menu/BgMusicOnOff.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/ShowAvailableCashScript.h"
#include "game/menu/VehicleStoreManager.h"
#include "game/presentation/OnDisableEvent.h"
#include "game/presentation/TextFader.h"
#include "game/progress/SavedQualityApplier.h"

namespace wh::content::menuparts {

using namespace layout;
using Menu = MainMenuControllerScript;

namespace {

constexpr Vec2 kWide{260, 72};
constexpr Vec2 kSmall{200, 60};

// A lock badge over a corner of a button, shown until the controller opens the mode.
GameObject& lockBadge(Button& button) {
    Image& lock = ui::MakeImage(button.transform(), "Lock", {44, 44}, {100, 50}, colors::kLock);
    lock.raycastTarget = false;
    Label(lock.transform(), "Icon", "LOCK", {44, 44}, {0, 0}, 12);
    return lock.gameObject();
}

// The elements that belong in a corner of the window.
bool cornerElement(const std::string& name) {
    for (const char* n :
         {"Exit", "Settings", "CashCaption", "Cash", "ProgressCaption", "Progress", "Back", "Play"})
        if (name == n) return true;
    return false;
}

bool stretched(const RectTransform& r) {
    return r.anchorMin() == Vec2(0, 0) && r.anchorMax() == Vec2(1, 1) &&
           r.sizeDelta() == Vec2(0, 0);
}

// Every element under node (through full-screen panels) that stays where it is.
void keepInPlace(Transform& node, std::vector<const Transform*>& keep) {
    for (int i = 0; i < node.childCount(); ++i) {
        Transform& child = node.child(i);
        auto* rt = child.gameObject().getComponent<RectTransform>();
        if (rt && stretched(*rt))
            keepInPlace(child, keep);
        else if (!cornerElement(child.gameObject().name()))
            keep.push_back(&child);
    }
}

}  // namespace

Text& CashLabel(Transform& panel, Vec2 caption) {
    Label(panel, "CashCaption", "CASH", {120, 40}, caption, 26);
    // The amount starts right after the caption and grows to the right.
    Text& amount = Label(panel, "Cash", "0", {200, 40}, {caption.x + 165, caption.y}, 30);
    amount.alignment = TextAnchor::MiddleLeft;
    return amount;
}

void PinCorners(Transform& canvas) {
    std::vector<const Transform*> keep;
    keepInPlace(canvas, keep);
    PinToEdges(canvas, keep);
}

void buildMainPanels(MenuScene& s) {
    Menu& m = s.menu;
    const Ref<Menu> menu(m);

    GameObject& main = Panel(s.canvas, "MainMenuPanel", true, {0, 0, 0, 0.25f});
    Transform& mp = main.transform();
    m.MainMenuPanel = main;
    // The title fades in letter by letter each time the main panel comes back.
    Label(mp, "Title", "WILDHAUL", {640, 110}, {0, 210}, 96)
        .gameObject()
        .addComponent<TextFader>()
        .CharFadeDuration = 0.12f;
    CashLabel(mp).gameObject().addComponent<ShowAvailableCashScript>();
    ActionButton<&Menu::MainMenuButtons>(mp, "Play", "PLAY", {320, 100}, {0, 30}, menu, 1);
    Image& hand = ui::MakeImage(mp, "HandPointer", {70, 70}, {210, 10}, {1, 0.85f, 0.6f, 1});
    hand.raycastTarget = false;
    // A round mark with an arrow at PLAY reads as "start here"; a plain square read as a
    // stray box beside the button.
    hand.round = true;
    hand.icon = Icon::ArrowLeft;
    hand.iconColor = {0.25f, 0.16f, 0.05f, 1};
    m.handImage1 = hand.gameObject();
    // SETTINGS waits in the bottom-left corner; the row keeps the things to try.
    ActionButton<&Menu::MainMenuButtons>(mp, "Settings", "SETTINGS", kWide, {-490, -300}, menu, 4);
    ActionButton<&Menu::MainMenuButtons>(mp, "RateUs", "RATE US", kWide, {-300, -170}, menu, 2);
    ActionButton<&Menu::MainMenuButtons>(mp, "MoreGames", "MORE GAMES", kWide, {0, -170}, menu, 6);
    ActionButton<&Menu::StoreSelectionButtons>(mp, "Store", "STORE", kWide, {300, -170}, menu, 1);
    ActionButton<&Menu::MainMenuButtons>(mp, "Exit", "EXIT", {160, 60}, {-540, 310}, menu, 5);

    GameObject& modes = Panel(s.canvas, "ModesSelectionPanel", false, {0, 0, 0, 0.35f});
    Transform& mo = modes.transform();
    m.ModesSelectionPanel = modes;
    Label(mo, "Title", "SELECT MODE", {640, 80}, {0, 250}, 60);
    CashLabel(mo).gameObject().addComponent<ShowAvailableCashScript>();
    const Vec2 tile{270, 180};
    ActionButton<&Menu::ModeSelectionButtons>(mo, "Transport", "TRANSPORT", tile, {-450, 20}, menu,
                                              0);
    ActionButton<&Menu::ModeSelectionButtons>(mo, "Hunting", "HUNTING", tile, {-150, 20}, menu, 1);
    Button& free = ActionButton<&Menu::ModeSelectionButtons>(mo, "FreeMode", "FREE MODE", tile,
                                                             {150, 20}, menu, 2);
    m.FreeModeButton = free;
    m.FreeModeButtonLock = lockBadge(free);
    // What the open-world button does is the menu's own layout: it opens the open-world
    // level list (built with the other lists) in place of this panel.
    Button& open = PlainButton(mo, "OpenWorld", "OPEN WORLD", tile, {450, 20});
    m.OpenworldModeButton = open;
    m.OpenworldModeButtonLock = lockBadge(open);
    Label(mo, "TransportHint", "Deliver animals", {270, 36}, {-450, -100}, 22);
    Label(mo, "HuntingHint", "Sniper missions", {270, 36}, {-150, -100}, 22);
    Label(mo, "FreeHint", "Roam the map", {270, 36}, {150, -100}, 22);
    Label(mo, "OpenHint", "Checkpoint hunts", {270, 36}, {450, -100}, 22);
    ActionButton<&Menu::ModeSelectionButtons>(mo, "Back", "BACK", kSmall, {-520, -300}, menu, 5);
}

void buildDialogs(MenuScene& s) {
    Menu& m = s.menu;
    const Ref<Menu> menu(m);

    GameObject& settings = Panel(s.canvas, "SettingsPanel", false, colors::kModal);
    Transform& st = settings.transform();
    m.SettingsPanel = settings;
    Box(st, "Frame", {760, 480}, {0, 0});
    Label(st, "Title", "SETTINGS", {600, 70}, {0, 190}, 52);
    Label(st, "SoundCaption", "SOUND", {200, 50}, {-250, 80}, 30);
    m.SoundEnableButton =
        ActionButton<&Menu::M_Sound_Method>(st, "SoundOn", "SOUND ON", kSmall, {0, 80}, menu, true);
    m.SoundDisableButton = ActionButton<&Menu::M_Sound_Method>(st, "SoundOff", "SOUND OFF", kSmall,
                                                               {230, 80}, menu, false);
    for (auto [button, on] :
         {std::pair{m.SoundEnableButton, true}, std::pair{m.SoundDisableButton, false}})
        if (Button* b = button.get()) b->gameObject().addComponent<SoundChoiceMark>().soundOn = on;
    Label(st, "QualityCaption", "QUALITY", {200, 50}, {-250, -30}, 30);
    ActionButton<&Menu::M_Previous_QualitySettings>(st, "QualityPrevious", "PREVIOUS", {160, 60},
                                                    {-60, -30}, menu);
    m.QualityTextBox = Label(st, "Quality", "HIGH", {200, 50}, {110, -30}, 30);
    ActionButton<&Menu::M_Next_QualitySettings>(st, "QualityNext", "NEXT", {160, 60}, {280, -30},
                                                menu);
    Button& back = PlainButton(st, "Back", "BACK", kSmall, {0, -170});
    back.onClick.add<&GameObject::setActive>(Ref<GameObject>(settings), false);
    back.onClick.add<&Menu::PlayButtonSound>(menu);
    // The preset stepped to here is saved at once; closing the panel hands it to the
    // engine, so the menu behind it is drawn the way the player just chose.
    auto& quality = CreateObject("SavedQuality").addComponent<SavedQualityApplier>();
    settings.addComponent<OnDisableEvent>().TaskToPerform.add<&SavedQualityApplier::Apply>(
        Ref<SavedQualityApplier>(quality));

    // The store's offers are added by the ads side; the panel itself is the menu's.
    GameObject& store = Panel(s.canvas, "StorePanel", false, colors::kModal);
    Transform& so = store.transform();
    m.StorePanel = store;
    // The offers play videos with their own sound: the music rests while the store shows.
    store.addComponent<BgMusicOnOff>();
    Box(so, "Frame", {900, 520}, {0, 0});
    Label(so, "Title", "STORE", {600, 70}, {0, 210}, 56);
    // In the store the cash reads inside the frame, beside the offers it pays for.
    CashLabel(so, {-200, 140}).gameObject().addComponent<ShowAvailableCashScript>();
    ActionButton<&Menu::StoreSelectionButtons>(so, "Close", "CLOSE", kSmall, {0, -210}, menu, 2);

    GameObject& exit = Panel(s.canvas, "ExitPanel", false, colors::kModal);
    Transform& ex = exit.transform();
    m.ExitPanel = exit;
    Box(ex, "Frame", {640, 320}, {0, 0});
    Label(ex, "Question", "EXIT THE GAME?", {560, 70}, {0, 70}, 44);
    ActionButton<&Menu::ExitGame>(ex, "Yes", "YES", kSmall, {-140, -70}, menu);
    ActionButton<&Menu::closeExitPanel>(ex, "No", "NO", kSmall, {140, -70}, menu);
}

}  // namespace wh::content::menuparts
