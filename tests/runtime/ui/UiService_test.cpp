/*
 * Drives the UI service with presses, moves and releases at screen points and checks which element
 * reacts. The fixture boots an 800 x 600 world and a shared click counter, which the buttons made
 * through its helper bump. Most cases call the service directly and see the effect at once; one
 * feeds the input service instead, where the effect waits for the next frame. Other cases read the
 * draw list, ask whether a panel covers an element, and check that copied panels keep their
 * buttons wired to themselves.
 */
#include "runtime/ui/UiService.h"

#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Counts clicks bound through a button's action list, and records pointer hooks.
class ClickCounter : public Component {
    WH_COMPONENT(ClickCounter)
public:
    int clicks = 0;
    void bump() { ++clicks; }
};

// Writes down each hook as it arrives, so that a case can compare the whole sequence and not just
// whether a hook ran.
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public DragHandler {
    WH_COMPONENT(PointerLog)
public:
    std::vector<std::string> seen;
    // Sum of the movement reported by the drag hooks.
    Vec2 dragged{0, 0};
    void onPointerDown(const PointerEvent&) override { seen.push_back("down"); }
    void onPointerUp(const PointerEvent&) override { seen.push_back("up"); }
    void onPointerClick(const PointerEvent&) override { seen.push_back("click"); }
    void onBeginDrag(const PointerEvent&) override { seen.push_back("begin"); }
    void onDrag(const PointerEvent& e) override {
        // Drag hooks in a row leave a single entry, so the expected sequence does not depend on
        // how many moves were sent.
        if (seen.empty() || seen.back() != "drag") seen.push_back("drag");
        dragged += e.delta;
    }
    void onEndDrag(const PointerEvent&) override { seen.push_back("end"); }
};

class Pointer : public TestWorld {
protected:
    // With this size the screen centre, where elements land by default, is (400, 300).
    void SetUp() override {
        config_.device.screenWidth = 800;
        config_.device.screenHeight = 600;
        boot();
        counter = &CreateObject("Counter").addComponent<ClickCounter>();
    }
    // Makes a 100 x 50 button whose offset is counted from the parent's centre. Under a canvas,
    // {-200, 0} puts it around (200, 300), covering x 150 to 250. Its clicks go to the shared
    // counter, so two such buttons cannot be told apart by the count.
    Button& button(Transform& parent, const char* name, Vec2 pos = {0, 0}) {
        Button& b = ui::MakeButton(parent, name, name, {100, 50}, pos);
        b.onClick.add<&ClickCounter::bump>(*counter);
        return b;
    }
    UiService& ui() { return UiService::get(); }
    // Presses and releases at one point with no move between, so it cannot turn into a drag.
    // Pointer -1 is the mouse.
    void click(Vec2 at) {
        ui().pointerDown(-1, at);
        ui().pointerUp(-1, at);
    }
    ClickCounter* counter = nullptr;
};

// Which of two stacked buttons at the screen centre gets the click, for each way of
// covering, hiding or locking them.
enum class Setup {
    Plain,
    LaterSiblingOnTop,
    CoveringPanel,
    CoveringPanelNotTarget,
    CoveringPanelGroupPassesThrough,
    NotInteractable,
    GroupNotInteractable,
    HigherCanvasFirst,
    LowerCanvasCreatedLater,
    LabelOnlyHit,
};
struct StackCase {
    const char* name;
    Setup setup;
    // Zero for both means the click reached neither button.
    int bottomClicks, topClicks;
};

class ClickRouting : public Pointer, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ClickRouting, OnlyTheTopmostInteractableButtonFires) {
    // The upper button needs its own counter, because button() binds to the shared one.
    ClickCounter* top = &CreateObject("TopCounter").addComponent<ClickCounter>();
    Canvas& a = ui::MakeCanvas("A", 0);
    Button& bottom = button(a.transform(), "Bottom");
    Button* upper = nullptr;
    auto topButton = [&](Transform& parent) {
        upper = &ui::MakeButton(parent, "Top", "Top", {100, 50});
        upper->onClick.add<&ClickCounter::bump>(*top);
    };
    switch (GetParam().setup) {
        case Setup::Plain:
            break;
        case Setup::LaterSiblingOnTop:
            topButton(a.transform());
            break;
        case Setup::CoveringPanel:
            // The panel is made after the button, so it lies on top. It has no click handler, yet
            // it still stops the pointer.
            ui::MakeImage(a.transform(), "Panel", {800, 600});
            break;
        case Setup::CoveringPanelNotTarget:
            ui::MakeImage(a.transform(), "Panel", {800, 600}).raycastTarget = false;
            break;
        case Setup::CoveringPanelGroupPassesThrough:
            // The image stays a raycast target; the group on it is what lets the pointer pass.
            ui::MakeImage(a.transform(), "Panel", {800, 600})
                .gameObject()
                .addComponent<CanvasGroup>()
                .blocksRaycasts = false;
            break;
        case Setup::NotInteractable:
            // The button is still under the pointer but must not fire.
            bottom.interactable = false;
            break;
        case Setup::GroupNotInteractable:
            // A group on the canvas locks the buttons below it, though the button's own flag is
            // still on.
            a.gameObject().addComponent<CanvasGroup>().interactable = false;
            break;
        case Setup::HigherCanvasFirst: {
            // Created first but sorted above: it gets the pointer.
            Canvas& b = ui::MakeCanvas("B", 5);
            topButton(b.transform());
            // Raising the first canvas from 0 to 1 still leaves it under the 5 of the other.
            a.sortingOrder = 1;
            break;
        }
        case Setup::LowerCanvasCreatedLater: {
            // Made later but sorted at -1, below the 0 of the first canvas, so creation order must
            // not win.
            Canvas& b = ui::MakeCanvas("B", -1);
            topButton(b.transform());
            break;
        }
        case Setup::LabelOnlyHit:
            // The label is not a raycast target and the background is switched off.
            bottom.gameObject().getComponent<Image>()->raycastTarget = false;
            break;
    }
    click({400, 300});
    EXPECT_EQ(counter->clicks, GetParam().bottomClicks);
    EXPECT_EQ(top->clicks, GetParam().topClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRouting,
    ::testing::Values(StackCase{"Plain", Setup::Plain, 1, 0},
                      StackCase{"LaterSiblingOnTop", Setup::LaterSiblingOnTop, 0, 1},
                      StackCase{"CoveringPanel", Setup::CoveringPanel, 0, 0},
                      StackCase{"CoveringPanelNotTarget", Setup::CoveringPanelNotTarget, 1, 0},
                      StackCase{"GroupPassesThrough", Setup::CoveringPanelGroupPassesThrough, 1, 0},
                      StackCase{"NotInteractable", Setup::NotInteractable, 0, 0},
                      StackCase{"GroupNotInteractable", Setup::GroupNotInteractable, 0, 0},
                      StackCase{"HigherCanvasFirst", Setup::HigherCanvasFirst, 0, 1},
                      StackCase{"LowerCanvasCreatedLater", Setup::LowerCanvasCreatedLater, 1, 0},
                      StackCase{"LabelOnlyHit", Setup::LabelOnlyHit, 0, 0}),
    [](const ::testing::TestParamInfo<StackCase>& p) { return std::string(p.param.name); });

TEST_F(Pointer, ClickNeedsPressAndReleaseOverTheSameButton) {
    Canvas& c = ui::MakeCanvas("C");
    button(c.transform(), "Left", {-200, 0});
    button(c.transform(), "Right", {200, 0});
    ui().pointerDown(-1, {200, 300});
    // The release lands on the other button. Both feed one counter, so zero shows that neither the
    // pressed nor the released one fired.
    ui().pointerUp(-1, {600, 300});
    EXPECT_EQ(counter->clicks, 0);
    ui().pointerDown(-1, {200, 300});
    ui().pointerUp(-1, {203, 300});  // a small wobble is still a click
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(Pointer, InactiveOrDisabledButtonLetsThePointerThrough) {
    Canvas& c = ui::MakeCanvas("C");
    button(c.transform(), "Under");
    Button& over = ui::MakeButton(c.transform(), "Over", "Over", {100, 50});
    // An inactive button must not block the one beneath it.
    over.gameObject().setActive(false);
    click({400, 300});
    EXPECT_EQ(counter->clicks, 1);
    over.gameObject().setActive(true);
    c.gameObject().setActive(false);
    click({400, 300});
    EXPECT_EQ(counter->clicks, 1);
    // The upper button is active again and has no action bound, so the unchanged count alone would
    // not prove much. The null raycast shows that nothing under an inactive canvas is hit.
    EXPECT_EQ(ui().raycast({400, 300}), nullptr);
}

TEST_F(Pointer, HooksBubbleToTheNearestHandlerInOrder) {
    Canvas& c = ui::MakeCanvas("C");
    Image& panel = ui::MakeImage(c.transform(), "Panel", {300, 300});
    PointerLog& hooks = panel.gameObject().addComponent<PointerLog>();
    ui::MakeImage(panel.transform(), "Icon", {50, 50});  // no handler: events go to Panel
    ui().pointerDown(-1, {400, 300});
    ui().pointerUp(-1, {400, 300});
    EXPECT_EQ(hooks.seen, (std::vector<std::string>{"down", "up", "click"}));
    hooks.seen.clear();
    ui().pointerDown(-1, {400, 300});
    ui().pointerMove(-1, {403, 300});  // under the threshold: no drag yet
    // The two counted moves are (17, 10) from (403, 300) and then (10, 0), which add up to (27,
    // 10).
    ui().pointerMove(-1, {420, 310});
    ui().pointerMove(-1, {430, 310});
    ui().pointerUp(-1, {430, 310});
    // Press and drag on the same object still click, as a drag handle is also a button.
    EXPECT_EQ(hooks.seen,
              (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));
    EXPECT_EQ(hooks.dragged, Vec2(27, 10));  // from the last position, past the wobble
}

TEST_F(Pointer, DraggingAListUnderAButtonScrollsWithoutClicking) {
    Canvas& c = ui::MakeCanvas("C");
    Image& view = ui::MakeImage(c.transform(), "View", {200, 200});
    ScrollRect& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.horizontal = false;
    RectTransform& content = ui::MakeRect(view.transform(), "Content", {200, 600});
    // The content hangs from the top edge with its pivot there, so its anchored y equals the
    // distance scrolled. With 600 units of content in a 200-unit view, that distance runs from 0
    // to 400.
    content.set({0, 1}, {1, 1}, {0.5f, 1}, {0, 600}, {0, 0});
    scroll.content = Ref<RectTransform>(content);
    button(content.transform(), "Item", {0, -100});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4);  // at the top
    ui().pointerDown(-1, {400, 300});
    // This first move of 50 already passes the threshold and counts in full.
    ui().pointerMove(-1, {400, 350});
    ui().pointerMove(-1, {400, 500});
    ui().pointerUp(-1, {400, 500});
    EXPECT_EQ(counter->clicks, 0);
    // Dragging from y 300 to 500 raises the content by 200, half of the 400 available. The
    // normalized position runs from 1 at the top to 0 at the bottom, hence 0.5.
    EXPECT_NEAR(content.anchoredPosition().y, 200, 1e-3);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4);
    // Past the end the content stops at the bottom.
    ui().pointerDown(-1, {400, 300});
    // 600 more would bring the offset to 800, so it is held at 400.
    ui().pointerMove(-1, {400, 900});
    ui().pointerUp(-1, {400, 900});
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4);
    scroll.setVerticalNormalizedPosition(0.25f);
    // A quarter from the bottom is three quarters of the way down: 0.75 x 400 = 300.
    EXPECT_NEAR(content.anchoredPosition().y, 300, 1e-3);
}

TEST_F(Pointer, PressSelectsTheControlAndEmptySpaceClearsIt) {
    Canvas& c = ui::MakeCanvas("C");
    Button& b = button(c.transform(), "Play");
    click({400, 300});
    EXPECT_EQ(ui::selected(), &b.gameObject());
    // Far outside the button, which covers x 350 to 450, so the press hits nothing and the
    // selection is dropped.
    click({10, 10});
    EXPECT_EQ(ui::selected(), nullptr);
}

TEST_F(Pointer, MouseFedBetweenFramesIsRoutedAtTheNextFrame) {
    Canvas& c = ui::MakeCanvas("C");
    button(c.transform(), "Play");
    InputService& input = InputService::get();
    input.feedPointerPosition({400, 300});
    input.feedMouseButton(0, true);
    // Feeding input only records it; the service does not know of the press until a frame has run.
    EXPECT_FALSE(ui().pointerPressed(-1));
    frames(1);
    EXPECT_TRUE(ui().pointerPressed(-1));
    EXPECT_TRUE(ui::isPointerOverUI());
    input.feedMouseButton(0, false);
    // The release has been fed but not routed yet, so the click is still to come.
    EXPECT_EQ(counter->clicks, 0);
    frames(1);
    EXPECT_EQ(counter->clicks, 1);
    input.feedPointerPosition({10, 10});
    frames(1);
    EXPECT_FALSE(ui::isPointerOverUI());
}

TEST_F(Pointer, HandlerDestroyedMidPressIsSkipped) {
    Canvas& c = ui::MakeCanvas("C");
    Image& panel = ui::MakeImage(c.transform(), "Panel", {300, 300});
    panel.gameObject().addComponent<PointerLog>();
    ui().pointerDown(-1, {400, 300});
    // The object goes away between press and release with no frame in between, so the release has
    // to cope with a remembered target that no longer exists.
    DestroyImmediate(panel.gameObject());
    ui().pointerUp(-1, {400, 300});
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// A scroll view shows and takes presses only inside its own rectangle: a button that
// scrolled out above it is neither drawn there nor clicked.
TEST_F(Pointer, ScrollViewCutsItsContentToItsRectangle) {
    Canvas& c = ui::MakeCanvas("C");
    // The view covers (300, 250) to (500, 350). The second button is centred at (400, 450), wholly
    // above it.
    RectTransform& view = ui::MakeRect(c.transform(), "View", {200, 100});
    view.gameObject().addComponent<ScrollRect>();
    Button& inside = button(view.transform(), "Inside");
    Button& outside = button(view.transform(), "Outside", {0, 150});
    click({400, 300});
    EXPECT_EQ(counter->clicks, 1);
    click({400, 450});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(ui().raycast({400, 450}), nullptr);
    bool sawInside = false, sawOutside = false;
    // Cut-off content stays in the draw list and carries the view's rectangle as its clip; it is
    // not left out.
    for (auto& item : ui().drawList()) {
        const GameObject& o = item.graphic->gameObject();
        // Only the two button backgrounds are compared; graphics on other objects are skipped.
        if (&o != &inside.gameObject() && &o != &outside.gameObject()) continue;
        // An assert and not an expect, because the next check dereferences the optional.
        ASSERT_TRUE(item.clip.has_value()) << o.name();
        EXPECT_EQ(*item.clip, (Rect{300, 250, 200, 100})) << o.name();
        (&o == &inside.gameObject() ? sawInside : sawOutside) = true;
    }
    // Without this the loop would pass even if neither button had been in the list.
    EXPECT_TRUE(sawInside && sawOutside);
}

// The list runs from back to front: lower canvases first, and within a canvas a parent, then its
// children, then the next sibling. The higher canvas is made first here so that creation order
// cannot give the right answer by chance.
TEST_F(Pointer, DrawListFollowsCanvasOrderThenTree) {
    Canvas& high = ui::MakeCanvas("High", 2);
    ui::MakeImage(high.transform(), "H1", {10, 10});
    Canvas& low = ui::MakeCanvas("Low", 0);
    Image& parent = ui::MakeImage(low.transform(), "L1", {10, 10});
    ui::MakeImage(parent.transform(), "L1Child", {10, 10});
    ui::MakeImage(low.transform(), "L2", {10, 10});
    Image& faded = ui::MakeImage(low.transform(), "Faded", {10, 10}, {0, 0}, {1, 0, 0, 0.5f});
    faded.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
    std::vector<std::string> order;
    // Stays at -1 if the image is missing from the list, which then fails the check below.
    float fadedAlpha = -1;
    for (auto& item : ui().drawList()) {
        order.push_back(item.graphic->gameObject().name());
        if (item.graphic.get() == &faded) fadedAlpha = item.color.w;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"L1", "L1Child", "L2", "Faded", "H1"}));
    // The colour's alpha of 0.5 times the group's 0.5.
    EXPECT_FLOAT_EQ(fadedAlpha, 0.25f);
}

// A hint (100 x 40 at the screen's centre) and what may lie over or under it.
TEST_F(Pointer, OnlyAVisibleBlockingPanelDrawnOverAnElementCoversIt) {
    enum class Over {
        Nothing,
        PanelAbove,
        PanelBelow,
        SeeThrough,
        NotTarget,
        Smaller,
        Child,
        HigherCanvas,
        LowerCanvas
    };
    struct Case {
        const char* name;
        Over over;
        bool covered;
    };
    const Case cases[] = {
        {"nothing", Over::Nothing, false},
        {"a full panel drawn later", Over::PanelAbove, true},
        {"a full panel drawn earlier", Over::PanelBelow, false},
        {"a panel at alpha 0", Over::SeeThrough, false},
        {"a panel the pointer passes", Over::NotTarget, false},
        {"a box smaller than the hint", Over::Smaller, false},
        {"the hint's own child", Over::Child, false},
        {"a panel on a canvas above", Over::HigherCanvas, true},
        {"a panel on a canvas below", Over::LowerCanvas, false},
    };
    // Each case builds its own canvases and removes them at the end, so that panels from one case
    // cannot cover the hint of the next.
    for (const Case& c : cases) {
        Canvas& canvas = ui::MakeCanvas("Hud", 5);
        // Made before the hint, so it is drawn beneath it.
        if (c.over == Over::PanelBelow) ui::MakeImage(canvas.transform(), "Under", {800, 600});
        Image& hint = ui::MakeImage(canvas.transform(), "Hint", {100, 40});
        // The hint takes no pointer itself, yet the question of what covers it must still be
        // answered.
        hint.raycastTarget = false;
        Canvas* other = nullptr;
        switch (c.over) {
            case Over::Nothing:
            case Over::PanelBelow:
                break;
            case Over::PanelAbove:
                // Partly see-through still counts as covering; only the case at alpha 0 does not.
                ui::MakeImage(canvas.transform(), "Panel", {800, 600}, {0, 0}, {0, 0, 0, 0.45f});
                break;
            case Over::SeeThrough:
                ui::MakeImage(canvas.transform(), "Panel", {800, 600}, {0, 0}, {0, 0, 0, 0});
                break;
            case Over::NotTarget:
                ui::MakeImage(canvas.transform(), "Panel", {800, 600}).raycastTarget = false;
                break;
            case Over::Smaller:
                // One unit narrower than the hint, so it leaves half a unit bare at each side
                // although it is far taller.
                ui::MakeImage(canvas.transform(), "Box", {99, 600});
                break;
            case Over::Child:
                // Drawn over the hint and larger than it, but part of the hint itself, so it does
                // not count.
                ui::MakeImage(hint.transform(), "Part", {800, 600});
                break;
            case Over::HigherCanvas:
                // The hint's canvas is sorted at 5, so 6 lies above it and the 4 used below lies
                // under it.
                other = &ui::MakeCanvas("Dialogs", 6);
                ui::MakeImage(other->transform(), "Panel", {800, 600});
                break;
            case Over::LowerCanvas:
                other = &ui::MakeCanvas("World", 4);
                ui::MakeImage(other->transform(), "Panel", {800, 600});
                break;
        }
        EXPECT_EQ(ui::coveredByPanel(hint.gameObject()), c.covered) << c.name;
        Destroy(canvas.gameObject());
        if (other) Destroy(other->gameObject());
        // Runs a frame so that the destroyed canvases are gone before the next case starts.
        frames(1);
    }
}

}  // namespace
}  // namespace wh::test

namespace wh::test {
namespace {

// A panel template with a counter and a button wired to it: each copy's button must
// drive its own copy's counter.
TEST_F(Pointer, CopiedPanelButtonsDriveTheirOwnCopies) {
    Canvas& c = ui::MakeCanvas("C");
    GameObject& tpl = CreateTemplate("Panel");
    tpl.addComponent<RectTransform>().set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100},
                                          {0, 0});
    ClickCounter& own = tpl.addComponent<ClickCounter>();
    Button& b = ui::MakeButton(tpl.transform(), "Ok", "OK", {100, 50});
    // The action is bound to the template's own counter. Copying must point it at the counter of
    // the copy, or clicks on either copy would end up here.
    b.onClick.add<&ClickCounter::bump>(own);
    GameObject& left = Instantiate(tpl, &c.transform());
    // The copies are moved apart to centres (200, 300) and (600, 300), so each click point hits
    // just one.
    left.getComponent<RectTransform>()->setAnchoredPosition({-200, 0});
    GameObject& right = Instantiate(tpl, &c.transform());
    right.getComponent<RectTransform>()->setAnchoredPosition({200, 0});
    // Two clicks on the right and one on the left, so that swapped wiring would show in the
    // counts.
    click({600, 300});
    click({600, 300});
    click({200, 300});
    EXPECT_EQ(right.getComponent<ClickCounter>()->clicks, 2);
    EXPECT_EQ(left.getComponent<ClickCounter>()->clicks, 1);
    // Would be above zero if a copy still called the template's counter.
    EXPECT_EQ(own.clicks, 0);
    std::vector<std::string> lines;
    // The child is looked up by its object name "Ok", while the description shows its label "OK".
    right.transform().find("Ok")->gameObject().getComponent<Button>()->describe(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"label: \"OK\" (interactable)"}));
}

}  // namespace
}  // namespace wh::test
