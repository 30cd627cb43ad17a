// The menu's level lists: hunting (50 levels in a scroll view with descriptions),
// transport (10) and open world (20, in a scroll view). Scroll views run horizontally
// so that scrolling to "cleared / total" moves towards the player's next levels.
#include "content/menu/LevelBriefs.h"
#include "content/scenes/MenuParts.h"
#include "content/ui/Layout.h"
#include "content/ui/ScrollbarHandle.h"
#include "game/menu/LevelDescriptionsScript.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/Mode_LevelsCompletedScript.h"
#include "game/menu/VehicleStoreManager.h"
#include "game/menu/scrollTargetPositionSetter.h"
#include "game/progress/sceneLoader.h"

namespace wh::content::menuparts {

using namespace layout;
using Menu = MainMenuControllerScript;

namespace {

constexpr Vec2 kSmall{200, 60};
constexpr Vec2 kLevelButton{110, 100};
constexpr Vec4 kLevelColor{0.93f, 0.78f, 0.45f, 1};

struct LevelCell {
    Button& button;
    GameObject& lock;
    Text& state;
};

// One level button labelled by its number, with its state text and lock badge.
LevelCell levelCell(Transform& parent, int number, Vec2 position) {
    Button& b = PlainButton(parent, "Level" + std::to_string(number), std::to_string(number),
                            kLevelButton, position);
    b.getComponent<Image>()->color = kLevelColor;
    b.labelText()->fontSize = 34;
    b.labelText()->rectTransform()->set({0, 0.3f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& state = Label(b.transform(), "State", "Locked", {104, 26}, {0, -34}, 16);
    state.color = {0.1f, 0.1f, 0.1f, 1};
    Image& lock = ui::MakeImage(b.transform(), "Lock", {30, 30}, {40, 35}, colors::kLock);
    lock.raycastTarget = false;
    return {b, lock.gameObject(), state};
}

struct ScrollList {
    Transform& content;
    Scrollbar& bar;
};

// A horizontal scroll view across the whole width, its content wide enough for
// columns of cells, and the scroll bar under it that drives it.
ScrollList scrollList(Transform& panel, int columns, float pitch, Vec2 position, float height) {
    RectTransform& view = ui::MakeRect(panel, "ScrollView", {kReference.x, height}, position);
    auto& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    RectTransform& viewport = ui::MakeRect(view.transform(), "Viewport", {0, 0});
    Stretch(viewport);
    // The viewport takes the drags; it is a clear graphic so the pointer finds it.
    Image& catcher = viewport.gameObject().addComponent<Image>();
    catcher.color = {0, 0, 0, 0};
    RectTransform& content = ui::MakeRect(viewport.transform(), "Content", {0, 0});
    content.set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {float(columns) * pitch + 40.0f, height}, {0, 0});
    scroll.viewport = viewport;
    scroll.content = content;

    // The bar's own object carries no Image, so a fill check on it reads the bar's value.
    RectTransform& barRect = ui::MakeRect(panel, "Scrollbar", {1200, 22},
                                          {position.x, position.y - height * 0.5f - 24.0f});
    Image& track = ui::MakeImage(barRect.transform(), "Track", {0, 0}, {0, 0}, colors::kBarTrack);
    Stretch(*track.rectTransform());
    auto& bar = barRect.gameObject().addComponent<Scrollbar>();
    bar.direction = SliderDirection::LeftToRight;
    bar.targetGraphic = Ref<Graphic>(track);
    Image& knob = ui::MakeImage(barRect.transform(), "Handle", {200, 22}, {0, 0}, colors::kButton);
    knob.raycastTarget = false;
    knob.gameObject().addComponent<ScrollbarHandle>().bar = bar;
    scroll.horizontalScrollbar = bar;
    bar.onValueChanged.add<&ScrollRect::setHorizontalNormalizedPosition>(Ref<ScrollRect>(scroll));
    return {content.transform(), bar};
}

// Centre of column-major cell index (two rows) inside a scroll content of columns.
Vec2 scrollCell(int index, int columns, float pitch) {
    float left = -(float(columns) * pitch + 40.0f) * 0.5f + 20.0f + pitch * 0.5f;
    return {left + float(index / 2) * pitch, index % 2 == 0 ? 62.0f : -62.0f};
}

Image& highlight(Transform& parent, Vec2 size) {
    Image& h = ui::MakeImage(parent, "HighLight", size, {0, 0}, colors::kHighlight);
    h.raycastTarget = false;
    h.gameObject().setActive(false);
    return h;
}

void progressLabel(Transform& panel, bool hunting) {
    Label(panel, "ProgressCaption", "CLEARED", {160, 36}, {420, 310}, 24);
    Text& label = Label(panel, "Progress", "0", {160, 40}, {560, 310}, 30);
    auto& progress = label.gameObject().addComponent<Mode_LevelsCompletedScript>();
    progress.Carrier_Mode = hunting;
    progress.GluModeType_Mode = !hunting;
    progress.levelWonText = label;
}

void huntingList(MenuScene& s, Transform& parent) {
    Menu& m = s.menu;
    const Ref<Menu> menu(m);
    GameObject& panel = Panel(parent, "CarrierMode_LevelSelectionPanel", false, {0, 0, 0, 0});
    Transform& p = panel.transform();
    m.CarrierMode_LevelSelectionPanel = panel;
    Label(p, "Title", "HUNTING", {600, 70}, {0, 300}, 56);
    progressLabel(p, true);

    constexpr int kLevels = 50;
    constexpr int kColumns = kLevels / 2;
    constexpr float kPitch = 140;
    ScrollList list = scrollList(p, kColumns, kPitch, {0, 120}, 260);
    auto& setter = list.bar.gameObject().addComponent<scrollTargetPositionSetter>();
    setter.houseLevelsSlider = list.bar;
    setter.gluMode = false;

    Box(p, "DescriptionBox", {900, 150}, {0, -180});
    Text& line1 = Label(p, "Description1", "", {860, 40}, {0, -135}, 30);
    Text& line2 = Label(p, "Description2", "", {860, 36}, {0, -180}, 24);
    Text& line3 = Label(p, "Description3", "", {860, 36}, {0, -220}, 24);

    m.ButtonHighLightImage = highlight(list.content, {128, 118}).gameObject();
    for (int k = 0; k < kLevels; ++k) {
        LevelCell cell = levelCell(list.content, k + 1, scrollCell(k, kColumns, kPitch));
        cell.button.onClick.add<&Menu::CarrierLevelManagerMethod>(menu, k + 1);
        auto& description = cell.button.gameObject().addComponent<LevelDescriptionsScript>();
        description.LevelDescription_1 = line1;
        description.LevelDescription_2 = line2;
        description.LevelDescription_3 = line3;
        auto lines = menu::HuntingLevelLines(k + 1);
        description.message_1 = lines[0];
        description.message_2 = lines[1];
        description.message_3 = lines[2];
        description.mainmenumanager = menu;
        m.LevelButtons.push_back(cell.button);
        m.LevelLocks.push_back(cell.lock);
        m.LevelStateText.push_back(cell.state);
    }
    Button& play =
        ActionButton<&Menu::LevelSelectionButtons>(p, "Play", "PLAY", kSmall, {520, -300}, menu, 0);
    play.gameObject().setActive(false);
    m.LevelSelect_Button = play;
    ActionButton<&Menu::LevelSelectionButtons>(p, "Back", "BACK", kSmall, {-520, -300}, menu, 5);
}

void transportList(MenuScene& s, Transform& parent) {
    Menu& m = s.menu;
    const Ref<Menu> menu(m);
    GameObject& panel = Panel(parent, "Dino_LevelSelectionPanel", false, {0, 0, 0, 0});
    Transform& p = panel.transform();
    m.Dino_LevelSelectionPanel = panel;
    Label(p, "Title", "TRANSPORT", {600, 70}, {0, 300}, 56);
    Label(p, "Hint", "Load the animal, beat the clock, park at the drop-off", {900, 40}, {0, 240},
          24);

    constexpr Vec2 kPitch{200, 170};
    constexpr Vec2 kFirst{-400, 120};
    m.ButtonHighLight_DinoTransport_Image = highlight(p, {160, 150}).gameObject();
    for (int i = 0; i < 10; ++i) {
        LevelCell cell = levelCell(p, i + 1, GridCell(i, 5, kPitch, kFirst));
        cell.button.getComponent<RectTransform>()->setSizeDelta({140, 130});
        cell.button.onClick.add<&Menu::DinoTransport_LevelManagerMethod>(menu, i);
        m.DinoTransport_LevelButtons.push_back(cell.button);
        m.DinoTransport_LevelLocks.push_back(cell.lock);
        m.DinoTransport_LevelText.push_back(cell.state);
    }
    // Play waits for the player's pick: entering the list chooses no level.
    Button& play = ActionButton<&Menu::DinoLevelSelectionButtons>(p, "Play", "PLAY", kSmall,
                                                                  {520, -300}, menu, 0);
    play.gameObject().setActive(false);
    m.DinoTransport_LevelSelect_Button = play;
    ActionButton<&Menu::DinoLevelSelectionButtons>(p, "Back", "BACK", kSmall, {-520, -300}, menu,
                                                   5);
}

void openWorldList(MenuScene& s) {
    Menu& m = s.menu;
    const Ref<Menu> menu(m);
    GameObject& panel = Panel(s.canvas, "OpenWorldPanel", false, {0, 0, 0, 0.35f});
    Transform& p = panel.transform();
    const Ref<GameObject> self(panel);
    Label(p, "Title", "OPEN WORLD", {600, 70}, {0, 300}, 56);
    progressLabel(p, false);

    constexpr int kLevels = 20;
    constexpr int kColumns = kLevels / 2;
    constexpr float kPitch = 140;
    ScrollList list = scrollList(p, kColumns, kPitch, {0, 100}, 260);
    auto& setter = list.bar.gameObject().addComponent<scrollTargetPositionSetter>();
    setter.houseLevelsSlider = list.bar;
    setter.gluMode = true;

    m.ButtonHighLight_FreeMode_Image = highlight(list.content, {128, 118}).gameObject();
    for (int k = 0; k < kLevels; ++k) {
        LevelCell cell = levelCell(list.content, k + 1, scrollCell(k, kColumns, kPitch));
        cell.button.onClick.add<&Menu::FreeMode_LevelManagerMethod>(menu, k + 1);
        m.FreeMode_LevelButtons.push_back(cell.button);
        m.FreeMode_LevelLocks.push_back(cell.lock);
        m.FreeMode_LevelText.push_back(cell.state);
    }
    Label(p, "Hint", "Pick a checkpoint hunt; the gun shown in the gun store goes with you",
          {1000, 36}, {0, -170}, 22);
    // The chosen level travels in "Glu_Mode_CurrentLevel"; the open-world scene reads it.
    Button& play = ActionButton<&sceneLoader::loadScene>(p, "Play", "PLAY", kSmall, {520, -300},
                                                         Ref<sceneLoader>(s.loader), 4);
    play.onClick.add<&Menu::PlayButtonSound>(menu);
    play.gameObject().setActive(false);
    m.FreeMode_LevelSelect_Button = play;
    Button& back = PlainButton(p, "Back", "BACK", kSmall, {-520, -300});
    back.onClick.add<&GameObject::setActive>(self, false);
    back.onClick.add<&GameObject::setActive>(Ref<GameObject>(m.ModesSelectionPanel), true);
    back.onClick.add<&Menu::PlayButtonSound>(menu);

    Button& open = *m.OpenworldModeButton;
    open.onClick.add<&GameObject::setActive>(Ref<GameObject>(m.ModesSelectionPanel), false);
    open.onClick.add<&GameObject::setActive>(self, true);
    open.onClick.add<&Menu::Manage_FreeMode_Locks>(menu);
    open.onClick.add<&Menu::PlayButtonSound>(menu);
}

}  // namespace

void buildLevelLists(MenuScene& s) {
    GameObject& parent = Panel(s.canvas, "LevelSelectionPanelParent", false, {0, 0, 0, 0.35f});
    s.menu.LevelSelectionPanelParent = parent;
    huntingList(s, parent.transform());
    transportList(s, parent.transform());
    openWorldList(s);
}

}  // namespace wh::content::menuparts
