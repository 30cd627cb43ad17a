#include "content/hunting/HuntingHud.h"

#include <cmath>

#include "content/hunting/ChildTint.h"
#include "content/hunting/HudParts.h"
#include "content/hunting/HuntControls.h"
#include "content/hunting/HuntingLevels.h"
#include "content/ui/HideUnderPanels.h"
#include "content/ui/ShowWithPanel.h"
#include "game/hunting/AimAndScopeManager.h"
#include "game/hunting/FPSInputController.h"
#include "game/hunting/GamePlayTargetImage.h"
#include "game/hunting/GamePlayUIComponents.h"
#include "game/hunting/HealthBarManager.h"
#include "game/hunting/KillNotification.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/ScoreManager.h"
#include "platform/rifle_kit.h"
#include "platform/touch_controls.h"

namespace wh::content::hunting {

namespace {

using namespace hudparts;
using layout::ActionButton;
using layout::Label;
namespace colors = layout::colors;

constexpr Vec4 kClear{0, 0, 0, 0};
constexpr Vec4 kScopeDark{0.01f, 0.01f, 0.012f, 0.97f};
constexpr Vec4 kScopeRim{0.1f, 0.1f, 0.11f, 1};
constexpr Vec4 kReticle{0.02f, 0.02f, 0.02f, 0.95f};
constexpr Vec4 kReticleRed{0.95f, 0.12f, 0.08f, 0.95f};
constexpr Vec4 kPadColor{0.1f, 0.12f, 0.11f, 0.55f};
constexpr Vec4 kGlass{0.07f, 0.09f, 0.08f, 0.72f};
/// Radius of the scope's round window, canvas units.
constexpr float kScopeRadius = 330;
/// Height of one band of the scope's surround; the window's edge steps by this much.
constexpr float kScopeBand = 12;
/// Far enough out to cover a canvas wider than the reference (ultra-wide windows).
constexpr float kFar = 1400;

// A plus of four ticks around a centre dot; the dot is the image the aiming HUD tints,
// the ticks follow it.
Image& crosshair(Transform& parent, const std::string& name, Vec4 color) {
    Image& dot = Mark(parent, name, {6, 6}, {0, 0}, color);
    auto& tint = dot.gameObject().addComponent<ChildTint>();
    const Vec2 sizes[4] = {{22, 3}, {22, 3}, {3, 22}, {3, 22}};
    const Vec2 places[4] = {{-21, 0}, {21, 0}, {0, -21}, {0, 21}};
    for (int i = 0; i < 4; ++i) {
        // A dark edge under each tick keeps a pale crosshair readable over snow and sky.
        Mark(dot.transform(), "TickEdge" + std::to_string(i), sizes[i] + Vec2(2, 2), places[i],
             {0, 0, 0, 0.55f});
        tint.marks.emplace_back(
            Mark(dot.transform(), "Tick" + std::to_string(i), sizes[i], places[i], color));
    }
    return dot;
}

// The dark surround of the scope: bands left and right of a round window, a rim along
// the window's edge, and full blocks above and below it.
GameObject& scopeSurround(Transform& parent) {
    GameObject& surround = Group(parent, "Surround");
    Transform& s = surround.transform();
    const float r = kScopeRadius;
    Mark(s, "Top", {2 * kFar, kFar}, {0, r + kFar * 0.5f}, kScopeDark);
    Mark(s, "Bottom", {2 * kFar, kFar}, {0, -r - kFar * 0.5f}, kScopeDark);
    const int bands = int(2 * r / kScopeBand);
    for (int i = 0; i < bands; ++i) {
        const float y = -r + kScopeBand * (float(i) + 0.5f);
        const float half = std::sqrt(std::max(0.0f, r * r - y * y));
        const float width = kFar - half;
        const std::string n = std::to_string(i);
        Mark(s, "L" + n, {width, kScopeBand + 0.5f}, {-half - width * 0.5f, y}, kScopeDark);
        Mark(s, "R" + n, {width, kScopeBand + 0.5f}, {half + width * 0.5f, y}, kScopeDark);
        Mark(s, "RimL" + n, {10, kScopeBand + 0.5f}, {-half + 5, y}, kScopeRim);
        Mark(s, "RimR" + n, {10, kScopeBand + 0.5f}, {half - 5, y}, kScopeRim);
    }
    // A smooth round rim over the bands' stepped ends: the steps lie within a band's
    // height of the circle, which the rim's width covers.
    const float edge = 2 * r + 28;
    Image& ring = Mark(s, "Ring", {edge, edge}, {0, 0}, kClear);
    ring.icon = Icon::Ring;
    ring.iconColor = kScopeRim;
    return surround;
}

// A duplex reticle: thin cross hairs over the window, thick posts towards the rim, and
// hold-over dots below the centre.
Image& reticle(Transform& parent, const std::string& name, Vec4 color) {
    const float r = kScopeRadius;
    Image& root = Mark(parent, name, {2 * r, 2 * r}, {0, 0}, kClear);
    Transform& t = root.transform();
    Mark(t, "Horizontal", {2 * r, 2}, {0, 0}, color);
    Mark(t, "Vertical", {2, 2 * r}, {0, 0}, color);
    const float post = r * 0.62f;
    Mark(t, "PostLeft", {post, 9}, {-r + post * 0.5f, 0}, color);
    Mark(t, "PostRight", {post, 9}, {r - post * 0.5f, 0}, color);
    Mark(t, "PostBottom", {9, post}, {0, -r + post * 0.5f}, color);
    for (int i = 1; i <= 4; ++i)
        Mark(t, "Dot" + std::to_string(i), {7, 7}, {0, -24.0f * float(i)}, color);
    return root;
}

// A species picture: a coloured tile with the species' name.
GameObject& picture(Transform& parent, Species s, Vec2 size) {
    const Color c = SpeciesColor(s);
    Image& tile = Mark(parent, SpeciesLabel(s), size, {0, 0}, {c.r, c.g, c.b, c.a});
    Caption(tile.transform(), "Name", SpeciesLabel(s), {size.x, 28}, {0, -size.y * 0.5f + 14}, 14)
        .color = {1, 1, 1, 1};
    tile.gameObject().setActive(false);
    return tile.gameObject();
}

std::vector<AnimalPictureEntry> pictures(Transform& parent, Vec2 size) {
    std::vector<AnimalPictureEntry> out;
    for (int i = 0; i < kSpeciesCount; ++i) {
        const Species s = Species(i);
        out.push_back({SpeciesLabel(s), Ref<GameObject>(picture(parent, s, size))});
    }
    return out;
}

// A held pad of the touch layout (not a Button: it holds a named axis or button).
Image& pad(Transform& parent, const std::string& name, const std::string& caption, Vec2 size,
           Vec2 position) {
    Image& image = ui::MakeImage(parent, name, size, position, kPadColor);
    Caption(image.transform(), "Caption", caption, {size.x, 30}, {0, size.y * 0.5f - 18}, 22);
    return image;
}

// The rifle buttons over the view: dark glass with white captions, readable on snow,
// sand and grass alike.
template <auto Method, class T>
Button& hudButton(Transform& parent, std::string name, std::string label, Vec2 size, Vec2 position,
                  const Ref<T>& target, MessageArg arg = {}) {
    Button& b = ActionButton<Method>(parent, std::move(name), std::move(label), size, position,
                                     target, std::move(arg));
    b.gameObject().getComponent<Image>()->color = kGlass;
    if (Text* t = b.labelText()) {
        t->color = {1, 1, 1, 1};
        t->fontSize = 24;
        t->alignment = TextAnchor::MiddleCenter;
    }
    return b;
}

TouchJoystick& stick(Transform& parent, const std::string& name, const std::string& caption,
                     Vec2 position, const char* horizontal, const char* vertical) {
    Image& base = pad(parent, name, caption, {220, 220}, position);
    base.round = true;
    Image& knob = Mark(base.transform(), "Knob", {80, 80}, {0, 0}, colors::kButton);
    knob.round = true;
    auto& joystick = base.gameObject().addComponent<TouchJoystick>();
    joystick.horizontalAxis = horizontal;
    joystick.verticalAxis = vertical;
    joystick.knob = Ref<RectTransform>(*knob.rectTransform());
    joystick.deadZone = 0.05f;
    return joystick;
}

void scope(Transform& p, AimAndScopeManager& aim) {
    GameObject& scopeGroup = Group(p, "Scope");
    Transform& s = scopeGroup.transform();
    GameObject& surround = scopeSurround(s);
    surround.setActive(false);
    aim.ScopeImageBackground = surround;
    Image& plain = reticle(s, "Reticle", kReticle);
    plain.gameObject().setActive(false);
    aim.ScopeZoomImage = plain;
    // The red variant lives inside the plain one, so it can only show while the scope does.
    Image& red = reticle(plain.transform(), "ReticleRed", kReticleRed);
    red.gameObject().setActive(false);
    aim.ScopeZoomRedAlert = red;

    Image& cross = crosshair(p, "Crosshair", {1, 1, 1, 1});
    aim.AimImage = cross;
    Image& crossRed = crosshair(cross.transform(), "CrosshairRed", kReticleRed);
    crossRed.gameObject().setActive(false);
    aim.AimImage_Alert = crossRed;
}

// The zoom slider (steps 0..5, closer upwards) with its dial, text and step buttons.
void zoom(Transform& p, AimAndScopeManager& aim, HuntControls& relay) {
    GameObject& box = layout::Box(p, "Zoom", {100, 300}, {580, 110}, {0.05f, 0.06f, 0.06f, 0.45f});
    Transform& z = box.transform();
    RectTransform& rect = ui::MakeRect(z, "Slider", {34, 180}, {0, 0});
    Image& track = ui::MakeImage(rect.transform(), "Track", {34, 180}, {0, 0}, colors::kBarTrack);
    layout::Stretch(*track.rectTransform());
    Image& fill = Mark(rect.transform(), "Fill", {34, 180}, {0, 0}, colors::kBarFill);
    layout::Stretch(*fill.rectTransform());
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Vertical;
    fill.setFillAmount(0);
    auto& slider = rect.gameObject().addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 5;
    slider.wholeNumbers = true;
    slider.direction = SliderDirection::BottomToTop;
    slider.fillImage = fill;
    slider.targetGraphic = Ref<Graphic>(track);
    slider.setValueWithoutNotify(0);
    aim.SliderObject = slider;
    relay.zoomSlider = slider;
    const Ref<HuntControls> r(relay);
    hudButton<&HuntControls::ZoomStep>(z, "Closer", "+", {60, 46}, {0, 123}, r, 1);
    hudButton<&HuntControls::ZoomStep>(z, "Wider", "-", {60, 46}, {0, -123}, r, -1);
    aim.scopeZoomLimitText = Caption(z, "Text", "", {100, 36}, {0, -175}, 28);
    // The dial turns with the step: a disc with a notch.
    Image& dial = Mark(z, "Dial", {40, 40}, {-85, 0}, colors::kButtonQuiet);
    dial.round = true;
    Mark(dial.transform(), "Notch", {6, 18}, {0, 11}, colors::kBarFill);
    aim.scopeStabalizer = dial.gameObject();
}

void targets(Transform& p, const HudTargets& t) {
    GameObject& box = layout::Box(p, "Targets", {250, 110}, {-500, 290}, colors::kPanel);
    Transform& b = box.transform();
    Caption(b, "KillsCaption", "KILLS", {90, 30}, {10, 30}, 20);
    t.controller.AllTargets_Text = Caption(b, "Kills", "0", {70, 36}, {85, 30}, 30);
    Caption(b, "LeftCaption", "LEFT", {90, 30}, {10, -25}, 20);
    t.controller.GameplayCountTargets_Text = Caption(b, "Left", "0", {70, 36}, {85, -25}, 30);
    // The picture of the first required species, 2 s after start.
    Image& frame = Mark(b, "Picture", {96, 96}, {-70, 0}, {0, 0, 0, 0.35f});
    auto& targetPicture = frame.gameObject().addComponent<GamePlayTargetImage>();
    targetPicture.animalObject = pictures(frame.transform(), {90, 90});
}

void health(Transform& p, const HudTargets& t) {
    GameObject& box = layout::Box(p, "Health", {250, 40}, {-500, 210}, colors::kPanel);
    Image& bar =
        layout::FillBar(box.transform(), "Bar", {170, 18}, {-30, 0}, 1, {0.2f, 0.85f, 0.3f, 1});
    t.healthBar.HealthBar = bar;
    t.healthBar.HealthBar_Text = Caption(box.transform(), "Text", "100%", {70, 30}, {88, 0}, 20);
}

// The score keeper's popups: running score, distance of the last kill, hit type, and
// the frame of the killed animal's picture.
void scorePopups(Transform& p, const HudTargets& t) {
    GameObject& scoreBox = layout::Box(p, "Score", {200, 56}, {340, 315}, colors::kPanel);
    t.score.tmp_text = Caption(scoreBox.transform(), "Value", "0", {190, 50}, {0, 0}, 30);
    t.score.tmp_parent_object = scoreBox;
    scoreBox.setActive(false);

    GameObject& distance = layout::Box(p, "Distance", {200, 44}, {0, 140}, colors::kPanel);
    t.score.Distance_Text = Caption(distance.transform(), "Value", "", {190, 40}, {0, 0}, 26);
    t.score.DistanceObject = distance;
    distance.setActive(false);

    GameObject& hitType = layout::Box(p, "HitType", {260, 50}, {0, 195}, colors::kPanel);
    t.score.tmp_text_hitType = Caption(hitType.transform(), "Value", "", {250, 46}, {0, 0}, 30);
    t.score.tmp_parentObject_HitType = hitType;
    hitType.setActive(false);

    GameObject& killFrame = layout::Box(p, "KillFrame", {110, 110}, {-500, 110}, colors::kPanel);
    t.killPicture.animalObject = pictures(killFrame.transform(), {96, 96});
    t.killPicture.ShowAnimalImageParentObject = killFrame;
    killFrame.setActive(false);
}

// FIRE, ZOOM, RELOAD, SWITCH and AUTO, shared by both layouts; then the two layouts:
// a move stick, a look stick and JUMP where the level lets the hunter walk, a look
// stick alone where it only aims.
void controls(Transform& p, const HudTargets& t, HuntControls& relay) {
    GameObject& group = Group(p, "Controls");
    Transform& c = group.transform();
    GameObject& buttons = Group(c, "Buttons");
    Transform& b = buttons.transform();
    const Ref<HuntControls> r(relay);
    Button& fire = hudButton<&HuntControls::Fire>(b, "Fire", "FIRE", {170, 150}, {540, -240}, r);
    // The sight above the word: the rifle's trigger at a glance.
    layout::IconMark(fire.transform(), "Icon", Icon::Fire, {78, 78}, {0, 22});
    if (Text* label = fire.labelText())
        label->rectTransform()->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {170, 36}, {0, -50});
    // Holding it keeps "Fire1" down for the shooting input (repeat fire by touch).
    fire.gameObject().addComponent<TouchButton>(std::string("Fire1"));
    fire.gameObject().getComponent<Image>()->color = {0.8f, 0.22f, 0.14f, 1};
    // The four small rifle buttons stay one column beside FIRE in the bottom-right
    // corner, whatever the window's shape (pinned one by one, a tall window would pull
    // the column apart).
    RectTransform& column = ui::MakeRect(b, "Column", {140, 270});
    column.set({1, 0}, {1, 0}, {0.5f, 0.5f}, {140, 270}, {370 - 640, -185 + 360});
    Transform& k = column.transform();
    layout::IconOnButton(
        hudButton<&HuntControls::ZoomToggle>(k, "ZoomButton", "ZOOM", {140, 60}, {0, -105}, r),
        Icon::Zoom);
    hudButton<&HuntControls::Reload>(k, "Reload", "RELOAD", {140, 60}, {0, -35}, r);
    hudButton<&HuntControls::Switch>(k, "Switch", "SWITCH", {140, 60}, {0, 35}, r);
    Button& autoFire =
        hudButton<&HuntControls::ToggleAutoFire>(k, "Auto", "AUTO", {140, 60}, {0, 105}, r);
    relay.autoFireImage = *autoFire.gameObject().getComponent<Image>();

    GameObject& with = Group(c, "WithJoystick");
    stick(with.transform(), "Stick", "MOVE", {-480, -210}, "Horizontal", "Vertical");
    stick(with.transform(), "Look", "LOOK", {-200, -230}, "Mouse X", "Mouse Y");
    pad(with.transform(), "Jump", "JUMP", {140, 70}, {-480, -55})
        .gameObject()
        .addComponent<TouchButton>(std::string("Jump"));
    with.setActive(false);
    GameObject& without = Group(c, "WithoutJoystick");
    stick(without.transform(), "Look", "LOOK", {-480, -210}, "Mouse X", "Mouse Y");
    without.setActive(false);

    t.controller.GameControls = group;
    t.controller.ButtonsWithJoyStick = with;
    t.controller.ButtonsWithOutJoyStick = without;
    group.setActive(false);
}

void gameplay(Transform& root, const HudTargets& t, HuntingHud& out) {
    MasterController& mc = t.controller;
    GameObject& gameplay = Group(root, "Gameplay");
    Transform& p = gameplay.transform();
    auto& group = gameplay.addComponent<CanvasGroup>();
    mc.GameplayCanvs = group;
    t.mission.GameplayCanvas = group;
    gameplay.addComponent<GamePlayUIComponents>();

    auto& aim = gameplay.addComponent<AimAndScopeManager>();
    aim.Player = t.body;
    auto& relay = gameplay.addComponent<HuntControls>();
    relay.guns = t.guns;
    relay.input = t.input;
    relay.controller = t.controller;

    // Drawn first, so the buttons stay visible over the dark surround.
    scope(p, aim);
    zoom(p, aim, relay);
    targets(p, t);
    health(p, t);
    scorePopups(p, t);

    // The mission shows the countdown's text only on timed levels; its box follows it.
    RectTransform& timerBox = ui::MakeRect(p, "TimerBox", {220, 60}, {0, 320});
    GameObject& back = layout::Box(timerBox.transform(), "Back", {220, 60}, {0, 0}, colors::kPanel);
    back.getComponent<Image>()->raycastTarget = false;
    back.setActive(false);
    Text& timer = Caption(timerBox.transform(), "Timer", "", {220, 60}, {0, 0}, 36);
    timer.gameObject().addComponent<ShowWithPanel>().target = back;
    timer.gameObject().setActive(false);
    t.mission.timerTextBox = timer;

    layout::IconOnButton(
        hudButton<&MasterController::LevelPause_Buttons>(p, "PauseButton", "PAUSE", {150, 56},
                                                         {550, 315}, Ref<MasterController>(mc), 1),
        Icon::Pause);
    controls(p, t, relay);

    GameObject& alert = layout::Box(p, "Alert", {560, 56}, {0, 250}, {0.75f, 0.1f, 0.06f, 0.85f});
    alert.getComponent<Image>()->raycastTarget = false;
    Caption(alert.transform(), "Text", "AN ANIMAL IS ATTACKING YOU!", {540, 50}, {0, 0}, 28);
    alert.setActive(false);
    mc.AttackedByAnimalUI = alert;

    GameObject& hand = layout::Box(p, "Hand", {150, 44}, {540, -110}, colors::kButton);
    // It points down at FIRE, so it keeps to the same corner.
    hand.getComponent<RectTransform>()->set({1, 0}, {1, 0}, {0.5f, 0.5f}, {150, 44},
                                            {540 - 640, -110 + 360});
    hand.getComponent<Image>()->raycastTarget = false;
    Caption(hand.transform(), "Text", "TAP FIRE", {150, 40}, {0, 0}, 24).color = {0.1f, 0.06f,
                                                                                  0.02f, 1};
    Mark(hand.transform(), "Pointer", {14, 26}, {0, -36}, colors::kButton);
    // The hint never shows through a dialog opened over the play (a checkpoint's
    // description, the pause panel).
    hand.addComponent<HideUnderPanels>();
    hand.setActive(false);
    mc.HandImage = hand;

    // The minimap's fade group (the markers are drawn by the minimap itself).
    GameObject& minimap = Group(p, "Minimap");
    mc.MinimapCanvs = minimap.addComponent<CanvasGroup>();

    Image& blood = Mark(p, "Blood", layout::kReference, {0, 0}, {0.7f, 0.02f, 0.02f, 0.38f});
    layout::Stretch(*blood.rectTransform());
    blood.gameObject().setActive(false);
    mc.DamagePanel = blood.gameObject();

    mc.screenHudIndicator = gameplay;
    out.gameplay = gameplay;
}

}  // namespace

HuntingHud BuildHuntingHud(const HudTargets& t) {
    HuntingHud out;
    MasterController& mc = t.controller;
    Canvas& canvas = layout::ScreenCanvas("HudCanvas", 5);
    Transform& root = canvas.transform();
    out.canvas = canvas.gameObject();

    gameplay(root, t, out);

    // The briefing shows during the intro; SKIP starts play at once.
    GameObject& header = layout::Box(root, "HeaderPanel", {980, 190}, {0, 215}, colors::kModal);
    Text& message = Label(header.transform(), "Message", "", {930, 130}, {0, 20}, 28);
    message.raycastTarget = false;
    mc.LevelDescription_TextBox = message;
    ActionButton<&MasterController::StartGame>(header.transform(), "Skip", "SKIP", {150, 48},
                                               {380, -62}, Ref<MasterController>(mc));
    header.setActive(false);
    mc.HeaderPanel = header;

    BuildPanels(root, t, out);

    // Last, so it covers everything while the scene settles.
    GameObject& loading = layout::Panel(root, "LoadingPanel", true, colors::kBackdrop);
    Label(loading.transform(), "Caption", "LOADING...", {600, 80}, {0, 0}, 48);
    loading.addComponent<CameraList>();
    mc.Loading_Panel = loading;
    out.loadingPanel = loading;
    // Corner controls keep to the corners of windows of any shape; the sight stays
    // centred with its surround.
    layout::PinToEdges(root, {root.find("Gameplay/Scope")});
    return out;
}

}  // namespace wh::content::hunting
