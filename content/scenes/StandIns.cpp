#include "content/scenes/StandIns.h"

namespace wh::content {

void StandInScene::onStart() {
    Log::info("Placeholder scene: " + sceneName);
}
void StandInScene::describe(std::vector<std::string>& lines) const {
    lines.push_back("sceneName: " + sceneName);
}

void buildStandIn(const std::string& sceneName) {
    GameObject& root = CreateObject(sceneName);
    root.addComponent<StandInScene>().sceneName = sceneName;
}

namespace {
class BootStandIn : public Component {
    WH_COMPONENT(BootStandIn)
public:
    void onCreate() override {
        Time::setTimeScale(1);
        CallAfter("LoadMenu", 10.0f, [] { Scenes::LoadAsync(1); });
    }
};
}  // namespace

void buildBootStandIn() {
    buildStandIn("Boot");
    CreateObject("BootLoader").addComponent<BootStandIn>();
}

}  // namespace wh::content
