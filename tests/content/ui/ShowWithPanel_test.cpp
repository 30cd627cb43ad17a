/*
 * Checks that a component on one object switches its target object on and off with the panel,
 * whether the panel's own flag or its parent's changes. No test steps a frame after boot(), so the
 * switch has to happen inside setActive() itself.
 */
#include "content/ui/ShowWithPanel.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class ShowWithPanelScene : public TestWorld {};

TEST_F(ShowWithPanelScene, TargetShowsExactlyWhilePanelIsActive) {
    boot();
    GameObject& stage = CreateObject("Stage");
    stage.setActive(false);
    GameObject& panel = CreateObject("Panel");
    panel.setActive(false);
    panel.addComponent<content::ShowWithPanel>().target = stage;
    EXPECT_FALSE(stage.activeSelf());
    panel.setActive(true);
    EXPECT_TRUE(stage.activeSelf());
    panel.setActive(false);
    EXPECT_FALSE(stage.activeSelf());
}

TEST_F(ShowWithPanelScene, FollowsTheParentOfThePanelToo) {
    boot();
    GameObject& stage = CreateObject("Stage");
    GameObject& screen = CreateObject("Screen");
    GameObject& panel = CreateObject("Panel", &screen.transform());
    panel.addComponent<content::ShowWithPanel>().target = stage;
    screen.setActive(false);
    EXPECT_FALSE(stage.activeSelf());
    screen.setActive(true);
    EXPECT_TRUE(stage.activeSelf());
}

TEST_F(ShowWithPanelScene, MissingTargetIsSkipped) {
    boot();
    GameObject& stage = CreateObject("Stage");
    GameObject& panel = CreateObject("Panel");
    panel.addComponent<content::ShowWithPanel>().target = stage;
    // The target dies while the component still refers to it, so the two toggles below run both
    // the hiding and the showing with nothing to switch.
    DestroyImmediate(stage);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
