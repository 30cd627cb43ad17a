#include "content/scenes/BootScene.h"

#include "content/scenes/Music.h"
#include "content/ui/FillPercentLabel.h"
#include "content/ui/Layout.h"
#include "game/ads/AdsCallerManager.h"
#include "game/progress/firstSceneScript.h"
#include "platform/render.h"

namespace wh::content {

using namespace layout;

void buildBoot() {
    GameObject& camera = CreateObject("Main Camera");
    camera.setTag("MainCamera");
    auto& view = camera.addComponent<Camera>();
    view.clearToSky = false;
    view.backgroundColor = Color{0.05f, 0.06f, 0.05f};

    Canvas& canvas = ScreenCanvas("Canvas");
    Transform& root = canvas.transform();
    Panel(root, "Background", true, colors::kBackdrop).getComponent<Image>()->raycastTarget = false;
    Label(root, "Title", "WILDHAUL", {900, 120}, {0, 140}, 96);
    Label(root, "Subtitle", "Haul. Hunt. Roam.", {900, 50}, {0, 60}, 30);
    Image& fill = FillBar(root, "LoadingBar", {760, 28}, {-0.0f, -170}, 0);
    Label(root, "LoadingText", "LOADING", {300, 40}, {0, -125}, 26);
    Text& percent = Label(root, "Percent", "0%", {200, 40}, {0, -215}, 26);
    auto& mirror = percent.gameObject().addComponent<FillPercentLabel>();
    mirror.source = fill;

    // The bar script reads its image when it is created, so it is wired while its
    // object is still inactive and switched on last.
    GameObject& loader = CreateObject("BootLoader");
    loader.setActive(false);
    auto& bar = loader.addComponent<firstSceneScript>();
    bar.loadImage = fill;
    bar.lerpDuration = 10;
    loader.setActive(true);

    buildMusic("BootMusic");

    // The ad manager lives from here to the end of the run; the copy a later boot
    // brings destroys itself. Banners on, the rectangle banner too.
    GameObject& ads = CreateObject("AdsCallerManager");
    auto& manager = ads.addComponent<AdsCallerManager>();
    manager.UseBanner = true;
    manager.Use2ndBannerBool = true;
}

}  // namespace wh::content
