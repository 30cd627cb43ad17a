/*
 * Builds the drive scene's whole interface in code and wires it to the level controller. Small
 * helpers make pads, dialogs and groups; one builder per screen part creates its objects, binds
 * the buttons to controller methods and stores the results twice, in the controller's fields for
 * the game and in the returned TransportHud for the caller. BuildTransportHud calls the builders
 * in drawing order, since later siblings cover earlier ones. Play controls share one parent, so a
 * single switch hides or shows them together.
 */
#include "content/hud/TransportHud.h"

#include "content/hud/GoalArrow.h"
#include "content/hud/Speedometer.h"
#include "content/ui/ChoiceMarks.h"
#include "content/ui/Layout.h"
#include "content/ui/ScrollbarHandle.h"
#include "game/presentation/HeaderMessageTextHandler.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "game/transport/VehicleControle.h"
#include "platform/touch_controls.h"
#include "platform/vehicle.h"

namespace wh::content::hud {

namespace {

using GM = GameManager_DinoTransport;
using layout::ActionButton;
using layout::Label;
namespace colors = layout::colors;

// Dialog buttons share this size; the smaller one below is for the quality arrows.
constexpr Vec2 kButton{240, 64};
constexpr Vec2 kSmall{96, 64};

// A see-through root that covers its parent, for grouping controls.
GameObject& group(Transform& parent, std::string name) {
    // Created at the reference size and then stretched, so children placed from the centre keep
    // their offsets while the group follows its parent.
    RectTransform& r = ui::MakeRect(parent, std::move(name), layout::kReference);
    layout::Stretch(r);
    return r.gameObject();
}

constexpr Vec4 kPad{0.15f, 0.18f, 0.16f, 0.65f};

// A held on-screen control: a pad with a caption, a raycast target. With an icon the
// picture fills the pad's upper part and the caption sits small along its bottom.
Image& pad(Transform& parent, const std::string& name, const std::string& caption, Vec2 size,
           Vec2 position, Icon icon = Icon::None) {
    Image& image = ui::MakeImage(parent, name, size, position, kPad);
    if (icon == Icon::None) {
        // Captions don't take raycasts, so a touch on the text still reaches the pad that carries
        // the control component.
        Label(image.transform(), "Caption", caption, size, {0, 0}, 24).raycastTarget = false;
        return image;
    }
    // Leaves 34 units of height for the caption. GAS at 150 x 190 gives min(150, 156) * 0.8 = 120,
    // and the picture is then raised by 14 to clear the text.
    const float side = std::min(size.x, size.y - 34) * 0.8f;
    layout::IconMark(image.transform(), "Icon", icon, {side, side}, {0, 14});
    if (!caption.empty())
        Label(image.transform(), "Caption", caption, {size.x, 28}, {0, -size.y * 0.5f + 18}, 20)
            .raycastTarget = false;
    return image;
}

// A round pad holding only a picture (the steering arrows, the wheel).
Image& roundPad(Transform& parent, const std::string& name, Icon icon, float diameter,
                Vec2 position, float iconShare = 0.6f) {
    Image& image = ui::MakeImage(parent, name, {diameter, diameter}, position, kPad);
    image.round = true;
    // The picture is a share of the diameter: 130 * 0.6 = 78 for a steering arrow. The wheel
    // passes 0.86 so that it nearly fills its pad.
    layout::IconMark(image.transform(), "Icon", icon, Vec2(diameter * iconShare), {0, 0});
    return image;
}

// The speedometer at the bottom centre, between the steering and the pedals.
void speedometer(Transform& parent) {
    // The mark and needle sizes derive from this diameter, but the number and unit labels have
    // fixed places and must be adjusted by hand if it changes.
    const float d = 150;
    Image& dial =
        ui::MakeImage(parent, "Speedometer", {d, d}, {0, -275}, {0.05f, 0.06f, 0.06f, 0.8f});
    dial.round = true;
    dial.raycastTarget = false;
    // Ticks every 20 km/h along the sweep, drawn as short bars turned about the centre.
    for (int i = 0; i <= 6; ++i) {
        // The arm is as large as the dial and centred on it, so turning the arm carries its mark
        // around the rim.
        RectTransform& arm = ui::MakeRect(dial.transform(), "Tick" + std::to_string(i), {d, d});
        // Uses the needle's own end angles, so ticks and needle agree. Seven ticks lie 270 / 6 =
        // 45 degrees apart: the first at 135, the fourth upright at 60 km/h. The 20 km/h spacing
        // holds for the default full scale of 120, so a different scale needs a different tick
        // count.
        const float turn = Speedometer::kZeroDegrees +
                           (Speedometer::kFullDegrees - Speedometer::kZeroDegrees) * float(i) / 6;
        arm.transform().setLocalRotation(math::AngleAxis(turn, Vec3(0, 0, 1)));
        ui::MakeImage(arm.transform(), "Mark", {4, 14}, {0, d * 0.5f - 12},
                      {0.9f, 0.9f, 0.85f, 0.9f})
            .raycastTarget = false;
    }
    // The picture is centred on the dial, so the rotation set by Speedometer turns it about the
    // hub.
    Image& needle = layout::IconMark(dial.transform(), "Needle", Icon::Needle, {d * 0.7f, d * 0.7f},
                                     {0, 0}, {0.95f, 0.3f, 0.15f, 1});
    Text& number = Label(dial.transform(), "Speed", "0", {90, 34}, {0, -30}, 28);
    number.raycastTarget = false;
    Label(dial.transform(), "Unit", "km/h", {80, 22}, {0, -54}, 16).raycastTarget = false;
    // The vehicle reference stays empty, which makes the meter follow the level controller's
    // current truck.
    auto& meter = dial.gameObject().addComponent<Speedometer>();
    meter.needle = Ref<RectTransform>(*needle.rectTransform());
    meter.readout = number;
}

// The arrow to the next goal with its distance, under the timer.
void goalArrow(Transform& parent) {
    // The readout is information only: box, dial and text give up raycasts so that they don't
    // catch touches meant for the controls.
    GameObject& box = layout::Box(parent, "Goal", {190, 60}, {0, 250}, colors::kPanel);
    box.getComponent<Image>()->raycastTarget = false;
    // Hiding goes through alpha instead of deactivating the box, because GoalArrow sits on this
    // same object and has to keep updating to notice a new goal.
    auto& fade = box.addComponent<CanvasGroup>();
    fade.blocksRaycasts = false;
    Image& back = ui::MakeImage(box.transform(), "Dial", {52, 52}, {-64, 0}, {0, 0, 0, 0.5f});
    back.round = true;
    back.raycastTarget = false;
    Image& arrow = layout::IconMark(back.transform(), "Arrow", Icon::ArrowUp, {40, 40}, {0, 0},
                                    colors::kBarFill);
    Text& distance = Label(box.transform(), "Distance", "", {120, 40}, {28, 0}, 28);
    distance.raycastTarget = false;
    // The level reference is left empty, so GoalArrow falls back to the controller's Instance.
    auto& goal = box.addComponent<GoalArrow>();
    goal.arrow = Ref<RectTransform>(*arrow.rectTransform());
    goal.distance = distance;
    goal.fade = fade;
    // Starts invisible; the first late update that finds a goal sets alpha to 1.
    fade.alpha = 0;
}

// A dialog box in the middle of a full-screen panel, with a title.
Transform& dialog(GameObject& panel, const std::string& title) {
    // Content is placed from the middle of the 760 x 520 box, so y runs from 260 at the top to
    // -260 at the bottom. Callers get the box, not the panel, as the parent for their buttons.
    GameObject& box = layout::Box(panel.transform(), "Dialog", {760, 520}, {0, 0}, colors::kModal);
    Label(box.transform(), "Title", title, {700, 70}, {0, 200}, 44);
    return box.transform();
}

// Builds the pedals, the three steering schemes with their selector, and the speedometer under one
// group. The group itself stays active, unlike the animal's, so driving is what shows first when
// the gameplay parent opens, unless the controller has changed it.
void drivingControls(Transform& root, GM& gm, TransportHud& out) {
    GameObject& controls = group(root, "VehicleControls");
    Transform& c = controls.transform();
    pad(c, "Gas", "GAS", {150, 190}, {540, -220}, Icon::Gas)
        .gameObject()
        .addComponent<VehicleTouchButton>(VehicleButtonRole::Gas);
    pad(c, "Brake", "BRAKE", {150, 130}, {370, -250}, Icon::Brake)
        .gameObject()
        .addComponent<VehicleTouchButton>(VehicleButtonRole::Brake);
    // Placed from the centre at first, then anchored to the bottom right corner. On a 1280 x 720
    // layout that corner is (640, -360), so the centre offset (540, -50) becomes (-100, 310) with
    // no visible move. Change both sets of numbers together.
    Image& handbrake = pad(c, "Handbrake", "HAND", {110, 90}, {540, -50});
    handbrake.gameObject().addComponent<VehicleTouchButton>(VehicleButtonRole::Handbrake);
    // It sits on top of GAS, so it keeps to the same corner on tall windows.
    handbrake.rectTransform()->set({1, 0}, {1, 0}, {0.5f, 0.5f}, {110, 90}, {540 - 640, -50 + 360});

    // Left and right share a group so that the switcher can be given them as one object.
    GameObject& arrows = group(c, "Arrows");
    roundPad(arrows.transform(), "Left", Icon::ArrowLeft, 130, {-540, -240})
        .gameObject()
        .addComponent<VehicleTouchButton>(VehicleButtonRole::Left);
    roundPad(arrows.transform(), "Right", Icon::ArrowRight, 130, {-380, -240})
        .gameObject()
        .addComponent<VehicleTouchButton>(VehicleButtonRole::Right);
    Image& wheel = roundPad(c, "Wheel", Icon::SteeringWheel, 220, {-470, -200}, 0.86f);
    wheel.gameObject().addComponent<VehicleSteeringWheel>();
    // The caption object itself carries the tilt component, so text and tilt input are switched
    // together.
    GameObject& tilt = Label(c, "Tilt", "TILT TO STEER", {300, 40}, {-450, -300}, 22).gameObject();
    tilt.addComponent<VehicleTiltSteering>();
    speedometer(c);
    // Receives the three alternatives built above: arrow pair, wheel and tilt.
    auto& switcher = controls.addComponent<MobileControlsSwitcher>();
    switcher.touchButtons = arrows;
    switcher.steeringWheel = wheel.gameObject();
    switcher.tilt = tilt;

    // The steering-scheme selector re-applies the saved scheme each time the driving
    // controls show.
    GameObject& schemes = layout::Box(c, "Schemes", {420, 60}, {-420, 300}, {0, 0, 0, 0});
    // The selector belongs to the top-left corner on wide windows too.
    schemes.getComponent<RectTransform>()->set({0, 1}, {0, 1}, {0.5f, 0.5f}, {420, 60},
                                               {-420 + 640, 300 - 360});
    auto& selector = schemes.addComponent<VehicleControle>();
    // The buttons need a reference to the selector to call it, so the component is added before
    // they are made.
    Ref<VehicleControle> sel(selector);
    // The last argument is the scheme number passed on a press: 0 arrows, 1 wheel, 2 tilt. The
    // marks below must use the same numbers.
    selector.Button_Control = ActionButton<&VehicleControle::ChangeVehicleControles>(
        schemes.transform(), "Buttons", "ARROWS", {130, 50}, {-140, 0}, sel, 0);
    selector.Steering_Control = ActionButton<&VehicleControle::ChangeVehicleControles>(
        schemes.transform(), "SteeringWheel", "WHEEL", {130, 50}, {0, 0}, sel, 1);
    selector.Tilt_Control = ActionButton<&VehicleControle::ChangeVehicleControles>(
        schemes.transform(), "TiltSteering", "TILT", {130, 50}, {140, 0}, sel, 2);
    // Pairs each button with the number it passes on a press, so that its mark stands for the same
    // scheme.
    for (auto [button, scheme] :
         {std::pair{selector.Button_Control, 0}, std::pair{selector.Steering_Control, 1},
          std::pair{selector.Tilt_Control, 2}})
        if (Button* b = button.get())
            b->gameObject().addComponent<SteeringChoiceMark>().scheme = scheme;

    // ControlHandover, DrivingKeys and the controller look at this group's visibility through the
    // controller's field, so it must be the group root and not one of the pads.
    gm.vehicleControls = controls;
    out.vehicleControls = controls;
}

// Builds the walking controls, a joystick and a jump pad. They occupy the same screen area as the
// driving controls, so the two groups are meant to show in turn.
void animalControls(Transform& root, GM& gm, TransportHud& out) {
    GameObject& controls = group(root, "AnimalControls");
    Transform& c = controls.transform();
    Image& stick = ui::MakeImage(c, "Stick", {240, 240}, {-470, -200}, {0.15f, 0.18f, 0.16f, 0.5f});
    stick.round = true;
    Image& knob = ui::MakeImage(stick.transform(), "Knob", {90, 90}, {0, 0}, colors::kButton);
    knob.round = true;
    // Touches on the knob must land on the stick below it, which holds the joystick component.
    knob.raycastTarget = false;
    auto& joystick = stick.gameObject().addComponent<TouchJoystick>();
    joystick.knob = Ref<RectTransform>(*knob.rectTransform());
    joystick.deadZone = 0.05f;
    // Round like the stick it pairs with.
    Image& jump = pad(c, "Jump", "JUMP", {150, 150}, {520, -230});
    jump.round = true;
    // Presses are reported under the button name "Jump", so code that reads that name needs no
    // separate path for touch.
    jump.gameObject().addComponent<TouchButton>(std::string("Jump"));
    // Hidden by its own flag as well as by the gameplay parent, so opening the parent doesn't show
    // both groups at once.
    controls.setActive(false);
    gm.AnimalControls = controls;
    out.animalControls = controls;
}

// Builds the pause dialog: resume, restart and menu, then quality, sound and volume. The
// controller receives the quality label, the scrollbar and the panel, which it needs to reach
// after building.
void pausePanel(Transform& canvas, GM& gm, const Ref<GM>& g, TransportHud& out) {
    GameObject& panel = layout::Panel(canvas, "PausePanel", false, colors::kModal);
    Transform& d = dialog(panel, "PAUSED");
    // Code 2 resumes, while the pause button and the Esc key send 1 to the same method.
    ActionButton<&GM::LevelPause_Buttons>(d, "Resume", "RESUME", kButton, {0, 110}, g, 2);
    ActionButton<&GM::Restart>(d, "Restart", "RESTART", kButton, {-130, 30}, g);
    ActionButton<&GM::LoadMainMenu>(d, "Home", "MAIN MENU", kButton, {130, 30}, g);

    Label(d, "QualityCaption", "QUALITY", {200, 40}, {0, -40}, 24);
    ActionButton<&GM::M_Previous_QualitySettings>(d, "QualityDown", "<", kSmall, {-200, -95}, g);
    // MEDIUM is just the text at creation; the label is stored so the controller can replace it.
    gm.QualitySettings_Text = Label(d, "Quality", "MEDIUM", {260, 60}, {0, -95}, 32);
    ActionButton<&GM::M_Next_QualitySettings>(d, "QualityUp", ">", kSmall, {200, -95}, g);

    // The value passed on a press and the mark's soundOn must match, here true and below false, or
    // the wrong button would be marked.
    ActionButton<&GM::M_Sound_Method>(d, "SoundOn", "SOUND ON", {200, 56}, {-230, -180}, g, true)
        .gameObject()
        .addComponent<SoundChoiceMark>()
        .soundOn = true;
    ActionButton<&GM::M_Sound_Method>(d, "SoundOff", "SOUND OFF", {200, 56}, {-20, -180}, g, false)
        .gameObject()
        .addComponent<SoundChoiceMark>()
        .soundOn = false;
    Label(d, "VolumeCaption", "VOLUME", {220, 26}, {220, -158}, 20);
    // The bar's root holds the scrollbar, with track and handle as children. The handle is created
    // after the track so that it draws on top.
    RectTransform& barRect = ui::MakeRect(d, "Volume", {220, 24}, {220, -192});
    // The zero size is a placeholder: stretching makes the track fill the 220 x 24 bar.
    Image& track = ui::MakeImage(barRect.transform(), "Track", {0, 0}, {0, 0}, colors::kBarTrack);
    layout::Stretch(*track.rectTransform());
    auto& volume = barRect.gameObject().addComponent<Scrollbar>();
    volume.targetGraphic = Ref<Graphic>(track);
    // A short handle the player can grab, taller than the track.
    volume.setSize(0.14f);
    // Starts at full volume without announcing a change, so building the panel doesn't count as
    // the player moving the bar.
    volume.setValueWithoutNotify(1);
    Image& handle =
        ui::MakeImage(barRect.transform(), "Handle", {30, 24}, {0, 0}, colors::kBarFill);
    // Neither handle nor grip takes raycasts, so a touch there falls through to the track. The
    // handle's width of 30 is close to the bar's share of 0.14 * 220 = 30.8.
    handle.raycastTarget = false;
    // A round grip, taller than the track, that reads as something to take hold of.
    Image& grip = ui::MakeImage(handle.transform(), "Grip", {36, 36}, {0, 0}, colors::kText);
    grip.round = true;
    grip.raycastTarget = false;
    // Gives the handle the bar it belongs to; its starting place in the middle is not derived from
    // the value.
    auto& follow = handle.gameObject().addComponent<content::ScrollbarHandle>();
    follow.bar = volume;
    gm.soundScrollBar = volume;

    gm.LevelPause_Panel = panel;
    out.pausePanel = panel;
}

// Builds the success dialog. The two value labels go to the controller, which owns their content;
// the captions are fixed.
void completePanel(Transform& canvas, GM& gm, const Ref<GM>& g, TransportHud& out) {
    GameObject& panel = layout::Panel(canvas, "CompletePanel", false, colors::kModal);
    Transform& d = dialog(panel, "LEVEL COMPLETE");
    Label(d, "TimeCaption", "TIME LEFT", {300, 40}, {-150, 110}, 26);
    gm.LevelComplete_Text_Time = Label(d, "Time", "0 : 00", {300, 50}, {150, 110}, 34);
    Label(d, "DistanceCaption", "DISTANCE", {300, 40}, {-150, 40}, 26);
    gm.LevelComplete_Text_DistanceCovered = Label(d, "Distance", "", {300, 50}, {150, 40}, 34);
    // The three buttons share one method and differ by code: 1 next, 2 restart, 3 home. The codes
    // are a contract with the controller, so relabelling a button means checking its number.
    ActionButton<&GM::LevelComplete_Buttons>(d, "Next", "NEXT", kButton, {0, -70}, g, 1);
    ActionButton<&GM::LevelComplete_Buttons>(d, "Restart", "RESTART", kButton, {-130, -160}, g, 2);
    ActionButton<&GM::LevelComplete_Buttons>(d, "Home", "HOME", kButton, {130, -160}, g, 3);
    gm.LevelComplete_Panel = panel;
    out.completePanel = panel;
}

// Follows the success dialog's pattern, but with its own method and with code 1 for options.
void failedPanel(Transform& canvas, GM& gm, const Ref<GM>& g, TransportHud& out) {
    GameObject& panel = layout::Panel(canvas, "FailedPanel", false, colors::kModal);
    Transform& d = dialog(panel, "LEVEL FAILED");
    // Fixed text that the controller gets no reference to, so it reads the same for any failure.
    Label(d, "Reason", "Time's Up", {600, 50}, {0, 110}, 34);
    ActionButton<&GM::LevelFailed_Buttons>(d, "Options", "OPTIONS", kButton, {0, 10}, g, 1);
    ActionButton<&GM::LevelFailed_Buttons>(d, "Restart", "RETRY", kButton, {-130, -100}, g, 2);
    ActionButton<&GM::LevelFailed_Buttons>(d, "Home", "HOME", kButton, {130, -100}, g, 3);
    gm.LevelFailed_Panel = panel;
    out.failedPanel = panel;
}

}  // namespace

// Fills the interface fields of gm and returns references to the main parts. The controller must
// already exist, since the buttons are bound to it while they are being built.
TransportHud BuildTransportHud(GM& gm) {
    TransportHud out;
    // One shared reference for the button callbacks in the dialogs and on the pause button.
    const Ref<GM> g(gm);
    Canvas& canvas = layout::ScreenCanvas("HudCanvas", 5);
    Transform& root = canvas.transform();
    out.canvas = canvas.gameObject();

    // In-play controls, hidden until the briefing has finished.
    GameObject& gameplay = group(root, "Gameplay");
    Transform& p = gameplay.transform();
    GameObject& timerBox = layout::Box(p, "TimerBox", {220, 64}, {0, 320}, colors::kPanel);
    gm.Timer_Text = Label(timerBox.transform(), "Timer", "", {220, 64}, {0, 0}, 36);
    // The controller gets the box rather than just the text, so that panel and digits can be shown
    // together.
    gm.screenHudIndicator = timerBox;
    timerBox.setActive(false);
    // Sends code 1, which opens the pause panel. The button belongs to the gameplay group and
    // disappears with it.
    layout::IconOnButton(ActionButton<&GM::LevelPause_Buttons>(p, "PauseButton", "PAUSE", {150, 60},
                                                               {550, 310}, g, 1),
                         Icon::Pause);
    goalArrow(p);
    drivingControls(p, gm, out);
    animalControls(p, gm, out);
    // Hidden once all its children exist. While it is off neither control group is active in the
    // hierarchy, so ControlHandover gives input to neither truck nor animal.
    gameplay.setActive(false);
    gm.gamePlayControlesParent = gameplay;
    out.gameplay = gameplay;

    // The parking sign: a ring that fills clockwise on its dark backing while a
    // destination counts, with a bold P in the middle.
    Image& sign = layout::RoundGauge(root, "ParkingSign", 140, {0, 150});
    // A child of the ring, so showing or hiding the sign takes the letter along.
    Text& letter = Label(sign.transform(), "P", "P", {100, 100}, {0, 0}, 64);
    letter.raycastTarget = false;
    letter.color = colors::kBarFill;
    sign.gameObject().setActive(false);
    // The image itself is handed over, not its object, because the controller needs the ring's
    // fill. The sign hangs on the root, so hiding the play controls doesn't hide it.
    gm.Parkingsign = sign;

    // The briefing types into the header panel; it starts closed.
    GameObject& header = layout::Box(root, "HeaderPanel", {960, 170}, {0, 230}, colors::kModal);
    Text& message = Label(header.transform(), "Message", "", {920, 150}, {0, 0}, 28);
    header.setActive(false);
    // The handler sits on the panel and writes into the label inside it, so both open and close
    // together.
    header.addComponent<HeaderMessageTextHandler>().messageTextUi = message;
    out.headerPanel = header;

    // The failed panel's first button opens the pause panel over it, so pause draws last.
    completePanel(root, gm, g, out);
    // Must stay before the pause panel, which has to cover it when opened from its options button.
    failedPanel(root, gm, g, out);
    pausePanel(root, gm, g, out);

    // Added after the dialogs so that it covers them as well as the play controls.
    GameObject& loading = layout::Panel(root, "LoadingPanel", true, colors::kBackdrop);
    Label(loading.transform(), "Caption", "LOADING...", {600, 80}, {0, 0}, 48);
    gm.Loading_Panel = loading;
    // Corner controls keep to the corners of windows of any shape.
    layout::PinToEdges(root);
    // The result holds references to objects that live under the canvas, for callers that need to
    // reach them later.
    return out;
}

}  // namespace wh::content::hud
