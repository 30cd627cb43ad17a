/*
 * Checks that a button wired to loadScene switches to the scene with the given build index at the
 * next frame, not inside the click.
 */
#include "game/progress/sceneLoader.h"

#include "platform/ui.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class SceneButton : public TestWorld {};

TEST_F(SceneButton, LoadsTheBuildIndexAtTheNextFrame) {
    Ref<Button> button;
    // Build indices follow the order of this list, so 2 is "Target"; "Other" in between keeps a
    // load of merely the next scene from passing.
    boot({scene("Level",
                [&] {
                    Canvas& canvas = ui::MakeCanvas("Canvas");
                    Button& b = ui::MakeButton(canvas.transform(), "Home", "Home", {80, 30});
                    auto& loader = b.gameObject().addComponent<sceneLoader>();
                    b.onClick.add<&sceneLoader::loadScene>(Ref<sceneLoader>(loader), 2);
                    button = Ref<Button>(b);
                }),
          scene("Other"), scene("Target")});
    frames(1);
    button->onClick.invoke();
    EXPECT_EQ(Scenes::Active().name, "Level");
    frames(1);
    EXPECT_EQ(Scenes::Active().name, "Target");
    EXPECT_EQ(Scenes::Active().buildIndex, 2);
    EXPECT_FALSE(button) << "the load replaces the scene";
}

}  // namespace
}  // namespace wh::test
