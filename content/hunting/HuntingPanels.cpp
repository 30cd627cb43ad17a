// The hunting panels: pause, complete, failed and wasted. Buttons call the level
// controller's panel operations with their codes; labels follow the transport panels
// where the meaning is the same.
#include "content/hunting/HudParts.h"
#include "content/ui/ChoiceMarks.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/ScoreManager.h"
#include "game/presentation/MouseVisibility.h"
#include "game/presentation/OnEnableEvent.h"
#include "game/presentation/SplitText.h"
#include "game/presentation/TextAnimatorScript.h"

namespace wh::content::hunting::hudparts {

namespace {

using layout::ActionButton;
using layout::Label;
namespace colors = layout::colors;
using MC = MasterController;

// A result panel's header types itself out each time the panel opens (result panels
// run at full game speed), and the pointer is shown for its buttons.
void typedHeader(GameObject& panel, Transform& dialog) {
    // The lookup depends on the name "Title" that Dialog gives the header. Without such a child
    // the panel gets neither the typing nor the pointer component, because both are added after
    // this return.
    Transform* title = dialog.find("Title");
    if (!title) return;
    auto& typing = title->gameObject().addComponent<TextAnimatorScript>();
    typing.AnimationSpeed = 0.05f;
    // The event sits on the panel and not on the title, so it is the panel being switched on that
    // restarts the typing; the delay of 0 asks for no wait before it.
    auto& opened = panel.addComponent<OnEnableEvent>();
    opened.TimeDelayToExecute = 0;
    opened.TaskToPerform.add<&TextAnimatorScript::Starts>(Ref<TextAnimatorScript>(typing));
    panel.addComponent<MouseVisibility>();
}

// The codes belong to each operation and are not shared between panels: 3 is sent by RESTART here,
// but by HOME on the complete and failed panels. A button copied to another panel needs that
// panel's code.
void pausePanel(Transform& canvas, const HudTargets& t, const Ref<MC>& c, HuntingHud& out) {
    GameObject& panel = layout::Panel(canvas, "PausePanel", false, colors::kModal);
    Transform& d = Dialog(panel, "PAUSED");
    ActionButton<&MC::LevelPause_Buttons>(d, "Resume", "RESUME", kButton, {0, 120}, c, 2);
    ActionButton<&MC::LevelPause_Buttons>(d, "Restart", "RESTART", kButton, {-130, 40}, c, 3);
    ActionButton<&MC::LevelPause_Buttons>(d, "Home", "MAIN MENU", kButton, {130, 40}, c, 4);

    Label(d, "QualityCaption", "QUALITY", {200, 40}, {0, -35}, 24);
    ActionButton<&MC::M_Previous_QualitySettings>(d, "QualityDown", "<", kSmall, {-200, -90}, c);
    // The controller holds this label so that it can rewrite the text between the arrows; MEDIUM
    // is only the text it is built with.
    t.controller.QualitySettings_Text = Label(d, "Quality", "MEDIUM", {260, 60}, {0, -90}, 32);
    ActionButton<&MC::M_Next_QualitySettings>(d, "QualityUp", ">", kSmall, {200, -90}, c);

    // Both sound buttons call the same operation and differ only in the bool they pass. The mark's
    // soundOn repeats that bool, so the two must be changed together or the mark would stand for
    // the other choice.
    ActionButton<&MC::M_Sound_Method>(d, "SoundOn", "SOUND ON", {220, 56}, {-120, -180}, c, true)
        .gameObject()
        .addComponent<SoundChoiceMark>()
        .soundOn = true;
    ActionButton<&MC::M_Sound_Method>(d, "SoundOff", "SOUND OFF", {220, 56}, {120, -180}, c, false)
        .gameObject()
        .addComponent<SoundChoiceMark>()
        .soundOn = false;
    t.controller.LevelPause_Panel = panel;
    out.pausePanel = panel;
}

// Each result row pairs a caption at x -150 with a value at x 150. Both are 300 wide, so they sit
// side by side without overlapping, and a shared y (130, 75 or 20) keeps them level.
void completePanel(Transform& canvas, const HudTargets& t, const Ref<MC>& c, HuntingHud& out) {
    GameObject& panel = layout::Panel(canvas, "CompletePanel", false, colors::kModal);
    Transform& d = Dialog(panel, "LEVEL COMPLETE");
    Label(d, "TimeCaption", "TIME", {300, 40}, {-150, 130}, 26);
    // The result labels have two owners: the time goes to the controller, while the score and
    // distance go to the score keeper.
    t.controller.LevelComplete_Text = Label(d, "Time", "0 : 00", {300, 50}, {150, 130}, 34);
    Label(d, "ScoreCaption", "SCORE", {300, 40}, {-150, 75}, 26);
    t.score.scoreText = Label(d, "Score", "0", {300, 50}, {150, 75}, 34);
    Label(d, "DistanceCaption", "DISTANCE", {300, 40}, {-150, 20}, 26);
    t.score.levelCompleteTextBox = Label(d, "Distance", "- M", {300, 50}, {150, 20}, 34);
    ActionButton<&MC::LevelComplete_Buttons>(d, "Next", "NEXT", kButton, {0, -80}, c, 1);
    ActionButton<&MC::LevelComplete_Buttons>(d, "Restart", "RESTART", kButton, {-130, -170}, c, 2);
    ActionButton<&MC::LevelComplete_Buttons>(d, "Home", "HOME", kButton, {130, -170}, c, 3);
    // Must follow Dialog, which creates the header this looks up.
    typedHeader(panel, d);
    t.controller.LevelComplete_Panel = panel;
    out.completePanel = panel;
}

void failedPanel(Transform& canvas, const HudTargets& t, const Ref<MC>& c, HuntingHud& out) {
    GameObject& panel = layout::Panel(canvas, "FailedPanel", false, colors::kModal);
    Transform& d = Dialog(panel, "LEVEL FAILED");
    Label(d, "DistanceCaption", "LAST SHOT", {300, 40}, {-150, 120}, 26);
    t.score.LevelFailedTextBox = Label(d, "Distance", "- M", {300, 50}, {150, 120}, 34);
    ActionButton<&MC::LevelFailed_Buttons>(d, "Options", "OPTIONS", kButton, {0, 20}, c, 1);
    ActionButton<&MC::LevelFailed_Buttons>(d, "Restart", "RETRY", kButton, {-130, -90}, c, 2);
    ActionButton<&MC::LevelFailed_Buttons>(d, "Home", "HOME", kButton, {130, -90}, c, 3);
    typedHeader(panel, d);
    t.controller.LevelFailed_Panel = panel;
    out.failedPanel = panel;
}

// Shown at the player's death until the failed panel follows; it has no buttons and
// lets the pointer through to nothing (the HUD below is covered by it).
void wastedPanel(Transform& canvas, const HudTargets& t, HuntingHud& out) {
    GameObject& panel = layout::Panel(canvas, "WastedPanel", false, {0.35f, 0.02f, 0.02f, 0.55f});
    Caption(panel.transform(), "Title", "WASTED", {900, 160}, {0, 40}, 110).color = {0.95f, 0.1f,
                                                                                     0.08f, 1};
    // The verdict lands one letter a frame.
    panel.transform().find("Title")->gameObject().addComponent<SplitText>();
    Caption(panel.transform(), "Subtitle", "The hunter has been killed", {900, 50}, {0, -70}, 30);
    t.controller.wasted_Panel = panel;
    out.wastedPanel = panel;
}

}  // namespace

// The rect starts at the reference size and is then stretched over its parent, so the group itself
// adds no offset of its own to what is placed in it.
GameObject& Group(Transform& parent, std::string name) {
    RectTransform& r = ui::MakeRect(parent, std::move(name), layout::kReference);
    layout::Stretch(r);
    return r.gameObject();
}

// With raycastTarget off, the image cannot take the pointer from a button it covers.
Image& Mark(Transform& parent, std::string name, Vec2 size, Vec2 position, Vec4 color) {
    Image& image = ui::MakeImage(parent, std::move(name), size, position, color);
    image.raycastTarget = false;
    return image;
}

Text& Caption(Transform& parent, std::string name, std::string text, Vec2 size, Vec2 position,
              int fontSize) {
    Text& label = Label(parent, std::move(name), std::move(text), size, position, fontSize);
    label.raycastTarget = false;
    return label;
}

// Returns the box's transform and not the panel's, so callers place labels and buttons relative to
// the box. The header follows the size: a 700 by 600 box gets a title 640 wide at y 240, which is
// half the height less 60.
Transform& Dialog(GameObject& panel, const std::string& title, Vec2 size) {
    GameObject& box = layout::Box(panel.transform(), "Dialog", size, {0, 0}, colors::kModal);
    Label(box.transform(), "Title", title, {size.x - 60, 70}, {0, size.y * 0.5f - 60}, 44);
    return box.transform();
}

void BuildPanels(Transform& canvas, const HudTargets& t, HuntingHud& out) {
    // One reference to the controller serves the three panels that have buttons; the wasted panel
    // needs none.
    const Ref<MC> c(t.controller);
    wastedPanel(canvas, t, out);
    completePanel(canvas, t, c, out);
    failedPanel(canvas, t, c, out);
    // The failed panel's OPTIONS opens the pause panel over it.
    pausePanel(canvas, t, c, out);
}

}  // namespace wh::content::hunting::hudparts
