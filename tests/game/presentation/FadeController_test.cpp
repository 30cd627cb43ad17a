/*
 * Exercises the single screen fader: how Instance() builds it, how alpha steps, when IsFinish()
 * and the stored action fire, and how time scale and scene loads affect a running fade. FadeOut()
 * and FadeIn() take their first step inside the call and the rest on later frames, so the expected
 * values count one step more than the frames run. The panel, canvas, colour and action slot are
 * shared by all fades, which is why overlapping calls influence each other.
 */
#include "game/presentation/FadeController.h"

#include "runtime/ui/UiService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Fader : public TestWorld {
protected:
    void SetUp() override {
        // "Other" holds a marker object, so a test can prove that the load really happened before
        // it judges what survived it.
        boot({scene("Level"), scene("Other", [] { CreateObject("OtherThing"); })});
        frames(1);
    }
    // Reads through a static reference that is null until the fader is built, so a test has to
    // call Instance() before panel() or alpha().
    static Vec4 panel() { return FadeController::m_fadePanel->get()->color; }
    static float alpha() { return panel().w; }
};

TEST_F(Fader, InstanceBuildsOneKeptOverlayThatSurvivesLoads) {
    FadeController& fader = FadeController::Instance();
    EXPECT_EQ(&FadeController::Instance(), &fader) << "a second read makes no second fader";
    EXPECT_EQ(FindObjectsOfType<FadeController>().size(), 1u);

    GameObject* root = Find("FadeControllerObject");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&fader.gameObject(), root);
    EXPECT_EQ(root->scene(), kKeptScene);
    GameObject* canvasObject = Find("FadeControllerObject/FadeCnavas");
    GameObject* panelObject = Find("FadeControllerObject/FadeCnavas/FadePanel");
    ASSERT_NE(canvasObject, nullptr);
    ASSERT_NE(panelObject, nullptr);
    EXPECT_EQ(FadeController::m_canvasComp->get(), canvasObject->getComponent<Canvas>());
    EXPECT_EQ(FadeController::m_fadePanel->get(), panelObject->getComponent<Image>());
    EXPECT_EQ(canvasObject->getComponent<Canvas>()->sortingOrder, 0);

    // Anchors at both corners with a zero size delta stretch the panel to its parent, so it takes
    // the full 1280 x 720 without a size of its own.
    RectTransform& panelRect = *panelObject->getComponent<RectTransform>();
    EXPECT_EQ(panelRect.anchorMin(), Vec2(0, 0));
    EXPECT_EQ(panelRect.anchorMax(), Vec2(1, 1));
    EXPECT_EQ(panelRect.sizeDelta(), Vec2(0, 0));
    EXPECT_EQ(panelRect.screenRect(), (Rect{0, 0, 1280, 720})) << "covers the whole screen";

    EXPECT_TRUE(FadeController::m_fadePanel->get()->raycastTarget);
    EXPECT_EQ(alpha(), 0.0f) << "nothing is covered before the first fade";
    frames(1);
    EXPECT_FALSE(FadeController::m_fadePanel->get()->raycastTarget)
        << "after its first frame taps pass through";
    // Still false although no fade has been started, so false alone does not mean that a fade is
    // in progress.
    EXPECT_FALSE(fader.IsFinish());

    fader.FadeOut(0.2f);
    advance(0.5);
    // Ref turns false once its object is destroyed, so these two can be tested after the load,
    // where a plain reference could dangle.
    Ref<FadeController> faderRef = fader;
    Ref<Image> panelRef = *FadeController::m_fadePanel->get();
    Scenes::Load("Other");
    frames(2);
    ASSERT_NE(Find("OtherThing"), nullptr);
    EXPECT_TRUE(faderRef);
    EXPECT_TRUE(panelRef);
    EXPECT_EQ(&FadeController::Instance(), faderRef.get());
    EXPECT_EQ(alpha(), 1.0f) << "the last panel colour stays after the load";
}

TEST_F(Fader, FadeGoesOnAcrossASceneLoad) {
    FadeController& fader = FadeController::Instance();
    int calls = 0;
    fader.FadeOut(1, [&] { ++calls; });
    // Leaves the fade at 31/60 when the load comes; a fade restarted by the load would fall below
    // the 0.5 checked afterwards.
    advance(0.5);
    Scenes::Load("Other");
    frames(1);
    ASSERT_NE(Find("OtherThing"), nullptr);
    EXPECT_FALSE(fader.IsFinish());
    EXPECT_GT(alpha(), 0.5f);
    advance(0.6);
    EXPECT_TRUE(fader.IsFinish());
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Fader, FadeOutEndsOpaqueThenFadeInEndsClear) {
    FadeController& fader = FadeController::Instance();
    fader.FadeOut(1);
    EXPECT_FALSE(fader.IsFinish());
    EXPECT_NEAR(alpha(), 1.0f / 60, 1e-4f) << "the first step runs at the call";
    advance(0.5);
    // The step at the call plus the 30 frames in 0.5 s make 31 steps of 1/60.
    EXPECT_NEAR(alpha(), 31.0f / 60, 1e-3f) << "alpha steps by dt / d";
    // 27 more frames bring the count to about 58 of 60 steps, just short of the end; the next 0.1
    // s crosses it.
    advance(0.45);
    EXPECT_FALSE(fader.IsFinish());
    EXPECT_LT(alpha(), 1.0f);
    advance(0.1);
    EXPECT_TRUE(fader.IsFinish());
    EXPECT_EQ(panel(), Vec4(0, 0, 0, 1));
    std::vector<std::string> dump;
    fader.describe(dump);
    EXPECT_EQ(dump, (std::vector<std::string>{"IsFinish: true", "m_color: 0 0 0"}));

    fader.FadeIn(1);
    EXPECT_FALSE(fader.IsFinish());
    // FadeIn() also steps at the call, downwards: 1 - 1/60 = 59/60.
    EXPECT_NEAR(alpha(), 59.0f / 60, 1e-4f);
    advance(0.95);
    EXPECT_FALSE(fader.IsFinish());
    EXPECT_GT(alpha(), 0.0f);
    advance(0.1);
    EXPECT_TRUE(fader.IsFinish());
    EXPECT_EQ(panel(), Vec4(0, 0, 0, 0));
}

TEST_F(Fader, CallbackRunsOnceAndAFadeWithoutOneRunsNone) {
    FadeController& fader = FadeController::Instance();
    int calls = 0;
    fader.FadeOut(0.5f, [&] { ++calls; });
    // About 28 of the 30 steps are done here, so an action run too early would be caught.
    advance(0.45);
    EXPECT_EQ(calls, 0);
    advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fader.m_callBack) << "the slot is consumed";
    advance(1.0);
    EXPECT_EQ(calls, 1);

    fader.FadeIn(0.5f);
    advance(1.0);
    EXPECT_TRUE(fader.IsFinish());
    EXPECT_EQ(calls, 1);
}

// Both fades run side by side but share one action slot. The first, begun at 0 s, ends near 1.0 s
// and takes "second", the action stored at 0.3 s; "first" was overwritten and never runs. The
// second fade ends near 1.3 s and finds the slot empty.
TEST_F(Fader, LaterActionReplacesTheStoredOneAndTheFirstTransitionToEndTakesIt) {
    FadeController& fader = FadeController::Instance();
    std::vector<std::string> calls;
    fader.FadeOut(1, [&] { calls.push_back("first"); });
    advance(0.3);
    fader.FadeOut(1, Color(1, 0, 0), [&] { calls.push_back("second"); });
    advance(0.65);
    EXPECT_TRUE(calls.empty());
    advance(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << "the earlier fade ended first";
    // True while the later fade still has about a quarter of a second to go: the flag follows
    // whichever transition ends, not the last one started.
    EXPECT_TRUE(fader.IsFinish());
    advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"})) << "the later fade finds no action";
    // Red comes from the later call, because both fades paint with the one stored colour.
    EXPECT_EQ(panel(), Vec4(1, 0, 0, 1));
}

// The slot has to be emptied before the action is called. Clearing it afterwards would wipe the
// "shown" action that the inner FadeIn() has just stored.
TEST_F(Fader, ActionStartingTheNextFadeKeepsItsOwnAction) {
    FadeController& fader = FadeController::Instance();
    std::vector<std::string> calls;
    fader.FadeOut(0.2f, [&] {
        calls.push_back("covered");
        fader.FadeIn(0.2f, [&] { calls.push_back("shown"); });
    });
    advance(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered"}));
    advance(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"covered", "shown"}));
    EXPECT_EQ(alpha(), 0.0f);
    advance(0.5);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Fader, ColourChangedMidFadeAppliesFromTheNextStep) {
    FadeController& fader = FadeController::Instance();
    fader.FadeOut(1, Color(1, 0, 0));
    advance(0.5);
    EXPECT_EQ(Vec3(panel()), Vec3(1, 0, 0));
    const float before = alpha();
    // An alpha of 0.25 is far from the running value of about 0.52, so a step that took it over
    // would show at once.
    fader.SetColor(Color(0, 0, 1, 0.25f));
    EXPECT_EQ(Vec3(panel()), Vec3(1, 0, 0)) << "not before the next step";
    frames(1);
    EXPECT_EQ(Vec3(panel()), Vec3(0, 0, 1));
    EXPECT_NEAR(alpha(), before + 1.0f / 60, 1e-4f) << "the colour's own alpha is ignored";
    advance(1.0);
    EXPECT_EQ(panel(), Vec4(0, 0, 1, 1));
}

class FaderAtScale : public Fader, public ::testing::WithParamInterface<float> {};

// Also on a frozen frame, where the step's dt / d would be 0 / 0.
TEST_P(FaderAtScale, ZeroSecondFadesEndAfterOneStep) {
    FadeController& fader = FadeController::Instance();
    Time::setTimeScale(GetParam());
    // Lets a frame run at the new scale first, because FadeOut() steps inside the call with the
    // delta of the current frame.
    frames(1);
    fader.FadeOut(0);
    EXPECT_EQ(alpha(), 1.0f);
    // The end value is reached at the call, but the finish is reported only on the next frame,
    // even for zero seconds.
    EXPECT_FALSE(fader.IsFinish());
    frames(1);
    EXPECT_TRUE(fader.IsFinish());

    fader.FadeIn(0, Color(0, 1, 0));
    EXPECT_EQ(panel(), Vec4(0, 1, 0, 0));
    EXPECT_FALSE(fader.IsFinish());
    frames(1);
    EXPECT_TRUE(fader.IsFinish());
    EXPECT_EQ(panel(), Vec4(0, 1, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FaderAtScale, ::testing::Values(1.0f, 0.0f));

TEST_F(Fader, TimeScaleZeroFreezesAFadeUntilTimeRunsAgain) {
    FadeController& fader = FadeController::Instance();
    int calls = 0;
    fader.FadeOut(1, [&] { ++calls; });
    advance(0.5);
    Time::setTimeScale(0);
    // Alpha is sampled after one frozen frame, so the 31/60 also shows that this frame added no
    // step.
    frames(1);
    const float frozen = alpha();
    EXPECT_NEAR(frozen, 31.0f / 60, 1e-3f);
    advance(5.0);
    EXPECT_EQ(alpha(), frozen);
    EXPECT_FALSE(fader.IsFinish());
    EXPECT_EQ(calls, 0);

    Time::setTimeScale(1);
    // The count resumes at 31 steps; 27 more give 58 of 60, so none of the 5 s spent frozen was
    // credited.
    advance(0.45);
    EXPECT_FALSE(fader.IsFinish());
    EXPECT_EQ(calls, 0);
    advance(0.1);
    EXPECT_TRUE(fader.IsFinish());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(Fader, FadeLastsItsDurationInScaledTime) {
    FadeController& fader = FadeController::Instance();
    struct Case {
        float scale;
        double realSeconds;
    };
    // A one-second fade needs 1 / scale real seconds: 2 s at half speed, 0.5 s at double. Each
    // case is checked 0.05 s before and after that moment.
    for (Case c : {Case{0.5f, 2.0}, Case{2.0f, 0.5}}) {
        Time::setTimeScale(c.scale);
        frames(1);
        fader.FadeOut(1);
        advance(c.realSeconds - 0.05);
        EXPECT_FALSE(fader.IsFinish()) << "scale " << c.scale;
        EXPECT_LT(alpha(), 1.0f);
        advance(0.1);
        EXPECT_TRUE(fader.IsFinish()) << "scale " << c.scale;
        EXPECT_EQ(alpha(), 1.0f);
        // Clears the panel and lets this fade finish, so the next case starts without a fade still
        // running.
        fader.FadeIn(0);
        frames(1);
    }
}

TEST_F(Fader, SortingOrderPlacesTheFadeCanvasAmongOverlays) {
    FadeController& fader = FadeController::Instance();
    Canvas& hud = ui::MakeCanvas("Hud", 3);
    Image& hudImage = ui::MakeImage(hud.transform(), "Badge", {50, 50});
    fader.FadeOut(0);
    struct Case {
        int order;
        bool fadeOnTop;
    };
    // The HUD canvas sits at order 3. Going from 7 down to 1 and up to 4 shows that the draw list
    // follows every change, not just the first. The last item in the list is drawn on top.
    for (Case c : {Case{7, true}, Case{1, false}, Case{4, true}}) {
        fader.SetSortingOrder(c.order);
        EXPECT_EQ(FadeController::m_canvasComp->get()->sortingOrder, c.order);
        auto items = UiService::get().drawList();
        ASSERT_FALSE(items.empty());
        const Graphic* top = items.back().graphic.get();
        EXPECT_EQ(top, c.fadeOnTop ? static_cast<Graphic*>(FadeController::m_fadePanel->get())
                                   : static_cast<Graphic*>(&hudImage))
            << "order " << c.order;
    }
}

}  // namespace
}  // namespace wh::test
