// The menu's level lists: hunting (50 levels in a scroll view with descriptions),
// transport (10) and open world (20, in a scroll view). Every grid counts along its
// rows, like a page; the scroll views run down the rows, so scrolling to
// "cleared / total" from the top brings the player's next levels into view.
// The highlighted level is brought to the middle of its list when it is picked (and
// when the list is shown again), and each list's scroll-bar handle can be dragged:
// the hunting handle stays on its track by itself, the open-world handle follows the
// pointer's height and the bar puts it back on the track.
#include "content/menu/LevelBriefs.h"
#include "content/openworld/OpenWorldScene.h"
#include "content/scenes/MenuParts.h"
#include "content/ui/Layout.h"
#include "content/ui/ScrollbarHandle.h"
#include "game/menu/LevelButtonImageReplacerScript.h"
#include "game/menu/LevelDescriptionsScript.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/Mode_LevelsCompletedScript.h"
#include "game/menu/MoveAndClampImage.h"
#include "game/menu/MoveImage.h"
#include "game/menu/ScrollRectFocus.h"
#include "game/menu/VehicleStoreManager.h"
#include "game/menu/scrollTargetPositionSetter.h"
#include "game/presentation/ButtonMessageHandler.h"
#include "game/presentation/TextFader.h"
#include "game/progress/SaveKeys.h"
#include "game/progress/SavedCounter.h"
#include "game/progress/sceneLoader.h"
#include "platform/save_store.h"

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

// The button's picture follows the saved progress: locked, open (playable) or
// cleared; the replacer shows the last flagged entry, so cleared wins over open.
void levelPicture(Button& button, int index, int cleared) {
    auto& pictures = button.gameObject().addComponent<LevelButtonImageReplacerScript>();
    pictures.LevelImages = {{true, "ui/level_locked"},
                            {index <= cleared, "ui/level_open"},
                            {index < cleared, "ui/level_cleared"}};
}

struct ScrollList {
    Transform& content;
    Scrollbar& bar;
    ScrollRect& view;
    ScrollbarHandle& handle;
};

// Columns of a level grid; levels count along each row, rows run down the list.
constexpr int kGridColumns = 5;
constexpr Vec2 kGridPitch{140, 125};

// A vertical scroll view of rows of level cells, its content tall enough for every
// row, and the scroll bar beside it that drives it (value 1 shows the top row).
ScrollList scrollList(Transform& panel, int rows, Vec2 position, float height) {
    const float width = float(kGridColumns) * kGridPitch.x + 40.0f;
    RectTransform& view = ui::MakeRect(panel, "ScrollView", {width, height}, position);
    auto& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    RectTransform& viewport = ui::MakeRect(view.transform(), "Viewport", {0, 0});
    Stretch(viewport);
    // The viewport takes the drags; it is a clear graphic so the pointer finds it.
    Image& catcher = viewport.gameObject().addComponent<Image>();
    catcher.color = {0, 0, 0, 0};
    RectTransform& content = ui::MakeRect(viewport.transform(), "Content", {0, 0});
    content.set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {width, float(rows) * kGridPitch.y + 20.0f},
                {0, 0});
    scroll.viewport = viewport;
    scroll.content = content;

    // The bar's own object carries no Image, so a fill check on it reads the bar's value.
    RectTransform& barRect = ui::MakeRect(panel, "Scrollbar", {22, height},
                                          {position.x + width * 0.5f + 24.0f, position.y});
    Image& track = ui::MakeImage(barRect.transform(), "Track", {0, 0}, {0, 0}, colors::kBarTrack);
    Stretch(*track.rectTransform());
    auto& bar = barRect.gameObject().addComponent<Scrollbar>();
    bar.direction = SliderDirection::BottomToTop;
    bar.targetGraphic = Ref<Graphic>(track);
    Image& knob = ui::MakeImage(barRect.transform(), "Handle", {22, 60}, {0, 0}, colors::kButton);
    auto& handle = knob.gameObject().addComponent<ScrollbarHandle>();
    handle.bar = bar;
    scroll.verticalScrollbar = bar;
    bar.onValueChanged.add<&ScrollRect::setVerticalNormalizedPosition>(Ref<ScrollRect>(scroll));
    return {content.transform(), bar, scroll, handle};
}

// The handle takes the press itself (a press on the track elsewhere still jumps the
// bar): while it is held, Drag moves it with the pointer and the bar follows it.
template <class Drag>
Drag& draggableHandle(ScrollList& list) {
    GameObject& knob = list.handle.gameObject();
    knob.getComponent<Image>()->raycastTarget = true;
    auto& drag = knob.addComponent<Drag>();
    const Ref<Drag> dragRef(drag);
    const Ref<ScrollbarHandle> handleRef(list.handle);
    auto& events = knob.addComponent<PointerEvents>();
    events.onDown.add<&Drag::OnPointerDown>(dragRef);
    events.onDown.add<&ScrollbarHandle::BeginHandleDrag>(handleRef);
    events.onUp.add<&Drag::OnPointerUp>(dragRef);
    events.onUp.add<&ScrollbarHandle::EndHandleDrag>(handleRef);
    return drag;
}

// The highlight marks the picked level; the focus on it centres that level in the
// list each time the highlight is shown (the list opening again) and on each pick.
ScrollRectFocus& focusOnHighlight(ScrollList& list, Image& highlight) {
    auto& focus = highlight.gameObject().addComponent<ScrollRectFocus>();
    focus.scrollRect = list.view;
    focus.selectedRectTransform = Ref<RectTransform>(*highlight.rectTransform());
    return focus;
}

// Centre of level cell index (0-based) from the top centre of a list's content,
// counted along rows: 1 2 3 4 5 on the top row, 6 .. 10 on the next.
Vec2 gridCell(int index) {
    const int column = index % kGridColumns;
    const int row = index / kGridColumns;
    const float left = -float(kGridColumns - 1) * 0.5f * kGridPitch.x;
    return {left + float(column) * kGridPitch.x, -10.0f - kGridPitch.y * (float(row) + 0.5f)};
}

// A level cell of a scroll list, placed by gridCell from the content's top edge: the
// content grows downwards from the top of the view, so cells anchored at its centre
// would start half the content down and the last rows would hang below its end,
// where no scrolling reaches them.
LevelCell listCell(Transform& content, int index) {
    LevelCell cell = levelCell(content, index + 1, gridCell(index));
    RectTransform& r = *cell.button.getComponent<RectTransform>();
    r.setAnchorMin({0.5f, 1});
    r.setAnchorMax({0.5f, 1});
    return cell;
}

Image& highlight(Transform& parent, Vec2 size) {
    Image& h = ui::MakeImage(parent, "HighLight", size, {0, 0}, colors::kHighlight);
    h.raycastTarget = false;
    h.gameObject().setActive(false);
    return h;
}

void progressLabel(Transform& panel, bool hunting) {
    // Top left, like the cash on the other screens: the top-right corner is the banner's.
    Label(panel, "ProgressCaption", "CLEARED", {140, 36}, {-560, 310}, 24);
    Text& label = Label(panel, "Progress", "0", {160, 40}, {-400, 310}, 30);
    label.alignment = TextAnchor::MiddleLeft;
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
    ScrollList list = scrollList(p, kLevels / kGridColumns, {0, 120}, 260);
    auto& setter = list.bar.gameObject().addComponent<scrollTargetPositionSetter>();
    setter.houseLevelsSlider = list.bar;
    setter.gluMode = false;
    setter.fromTop = true;
    draggableHandle<MoveAndClampImage>(list);

    Box(p, "DescriptionBox", {900, 150}, {0, -180});
    Text& line1 = Label(p, "Description1", "", {860, 40}, {0, -135}, 30);
    Text& line2 = Label(p, "Description2", "", {860, 36}, {0, -180}, 24);
    Text& line3 = Label(p, "Description3", "", {860, 36}, {0, -220}, 24);

    Image& mark = highlight(list.content, {128, 118});
    m.ButtonHighLightImage = mark.gameObject();
    const Ref<ScrollRectFocus> focus(focusOnHighlight(list, mark));
    for (int k = 0; k < kLevels; ++k) {
        LevelCell cell = listCell(list.content, k);
        levelPicture(cell.button, k, progress::ReadClearedCount(keys::Carrier_Level_Index));
        cell.button.onClick.add<&Menu::CarrierLevelManagerMethod>(menu, k + 1);
        cell.button.onClick.add<&ScrollRectFocus::FocusOnSelected>(focus);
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
    // Entering hunting mode pre-selects the player's next level: bring it to the middle.
    Transform* mode =
        m.ModesSelectionPanel ? m.ModesSelectionPanel->transform().find("Hunting") : nullptr;
    if (Button* enter = mode ? mode->gameObject().getComponent<Button>() : nullptr)
        enter->onClick.add<&ScrollRectFocus::FocusOnSelected>(focus);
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
    // The picked level's briefing: three lines under the grid, the first fading in
    // letter by letter on each pick.
    Box(p, "DescriptionBox", {900, 120}, {0, -195});
    auto& briefs = p.gameObject().addComponent<ButtonMessageHandler>();
    briefs.mainMenuManager = menu;
    const char* names[] = {"Description1", "Description2", "Description3"};
    for (int k = 0; k < 3; ++k)
        briefs.levelDescriptionTexts.emplace_back(Label(p, names[k], k == 0 ? "PICK A LEVEL" : "",
                                                        {860, 34}, {0, -160 - 35 * float(k)},
                                                        k == 0 ? 28 : 22));
    auto& fader = briefs.levelDescriptionTexts[0]->gameObject().addComponent<TextFader>();
    fader.CharFadeDuration = 0.04f;
    for (int i = 0; i < 10; ++i) {
        LevelCell cell = levelCell(p, i + 1, GridCell(i, 5, kPitch, kFirst));
        cell.button.getComponent<RectTransform>()->setSizeDelta({140, 130});
        levelPicture(cell.button, i, progress::ReadClearedCount(keys::LevelsClearedDino));
        cell.button.onClick.add<&Menu::DinoTransport_LevelManagerMethod>(menu, i);
        auto lines = menu::TransportLevelLines(i);
        briefs._descriptions.push_back({cell.button, lines[0], lines[1], lines[2]});
        m.DinoTransport_LevelButtons.push_back(cell.button);
        m.DinoTransport_LevelLocks.push_back(cell.lock);
        m.DinoTransport_LevelText.push_back(cell.state);
    }
    // The buttons get their description click now, before the fade's restart (enabling
    // the list later registers nothing twice). The fade switches itself off when done,
    // so each pick switches it on again.
    briefs.RegisterButtons();
    const Ref<TextFader> fade(fader);
    for (const Descriptions& d : briefs._descriptions) {
        d.button->onClick.add<&TextFader::PerformAnimation>(fade);
        d.button->onClick.add<&Component::setEnabled>(fade, true);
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
    ScrollList list = scrollList(p, kLevels / kGridColumns, {0, 100}, 260);
    auto& setter = list.bar.gameObject().addComponent<scrollTargetPositionSetter>();
    setter.houseLevelsSlider = list.bar;
    setter.gluMode = true;
    setter.fromTop = true;
    draggableHandle<MoveImage>(list);

    Image& mark = highlight(list.content, {128, 118});
    m.ButtonHighLight_FreeMode_Image = mark.gameObject();
    const Ref<ScrollRectFocus> focus(focusOnHighlight(list, mark));
    for (int k = 0; k < kLevels; ++k) {
        LevelCell cell = listCell(list.content, k);
        levelPicture(cell.button, k, progress::ReadClearedCount(keys::glumode_Level_Index));
        cell.button.onClick.add<&Menu::FreeMode_LevelManagerMethod>(menu, k + 1);
        cell.button.onClick.add<&ScrollRectFocus::FocusOnSelected>(focus);
        m.FreeMode_LevelButtons.push_back(cell.button);
        m.FreeMode_LevelLocks.push_back(cell.lock);
        m.FreeMode_LevelText.push_back(cell.state);
    }
    Label(p, "Hint", "Pick a numbered hunt, or explore the map and walk into its beacons",
          {1000, 36}, {0, -170}, 22);
    // The chosen level travels in "Glu_Mode_CurrentLevel"; the open-world scene reads it.
    // The open world's levels and its map run as mode 3, so their progress counts.
    auto& gate = panel.addComponent<openworld::OpenWorldGate>();
    const Ref<openworld::OpenWorldGate> gateRef(gate);
    Button& play =
        ActionButton<&Menu::FreeMode_LevelPlay>(p, "Play", "PLAY", kSmall, {520, -300}, menu);
    play.onClick.add<&openworld::OpenWorldGate::ChooseNumberedLevel>(gateRef);
    play.onClick.add<&sceneLoader::loadScene>(Ref<sceneLoader>(s.loader), 4);
    play.onClick.add<&Menu::PlayButtonSound>(menu);
    Button& map = ActionButton<&Menu::FreeMode_LevelPlay>(p, "Map", "EXPLORE MAP", {260, 60},
                                                          {0, -300}, menu);
    map.onClick.add<&openworld::OpenWorldGate::ChooseMap>(gateRef);
    map.onClick.add<&sceneLoader::loadScene>(Ref<sceneLoader>(s.loader), 4);
    map.onClick.add<&Menu::PlayButtonSound>(menu);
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
    // Shown again after a pick, the list opens on the picked level.
    open.onClick.add<&ScrollRectFocus::FocusOnSelected>(focus);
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
