/*
 * Fills a scene with just enough to run: a marker object, a tagged camera and a canvas with
 * captions and one button. The marker carries both the name component and the sceneLoader, so the
 * button works through that same object.
 */
#include "content/scenes/StandIns.h"

#include "content/ui/Layout.h"
#include "game/progress/sceneLoader.h"
#include "platform/render.h"

namespace wh::content {

using namespace layout;

void StandInScene::onStart() {
    Log::info("Placeholder scene: " + sceneName);
}
void StandInScene::describe(std::vector<std::string>& lines) const {
    lines.push_back("sceneName: " + sceneName);
}

void buildStandIn(const std::string& sceneName) {
    GameObject& marker = CreateObject(sceneName);
    marker.addComponent<StandInScene>().sceneName = sceneName;
    auto& loader = marker.addComponent<sceneLoader>();

    GameObject& camera = CreateObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();

    Canvas& canvas = ScreenCanvas("Canvas");
    Transform& root = canvas.transform();
    Label(root, "SceneName", sceneName, {1100, 80}, {0, 120}, 56);
    Label(root, "Placeholder", "PLACEHOLDER - this level is not built yet", {1100, 50}, {0, 40},
          28);
    // The bound 0 is what loadScene receives on a click.
    ActionButton<&sceneLoader::loadScene>(root, "MainMenu", "MAIN MENU", {300, 80}, {0, -120},
                                          Ref<sceneLoader>(loader), 0);
}

}  // namespace wh::content
