#include "content/scenes/BootScene.h"

#include "content/scenes/Music.h"
#include "content/ui/FillPercentLabel.h"
#include "content/ui/Layout.h"
#include "game/ads/AdsCallerManager.h"
#include "game/presentation/MouseVisibility.h"
#include "game/presentation/SplitText.h"
#include "game/progress/SavedQualityApplier.h"
#include "game/progress/firstSceneScript.h"
#include "platform/render.h"

namespace wh::content {

using namespace layout;

void buildBoot() {
    // The saved quality preset reaches the engine before anything is drawn, so the
    // setting chosen in the menu shows from the first frame of every run.
    CreateObject("SavedQuality").addComponent<SavedQualityApplier>();

    GameObject& camera = CreateObject("Main Camera");
    camera.setTag("MainCamera");
    auto& view = camera.addComponent<Camera>();
    view.clearToSky = false;
    view.backgroundColor = Color{0.05f, 0.06f, 0.05f};

    Canvas& canvas = ScreenCanvas("Canvas");
    Transform& root = canvas.transform();
    Panel(root, "Background", true, colors::kBackdrop).getComponent<Image>()->raycastTarget = false;
    Label(root, "Title", "WILDHAUL", {900, 120}, {0, 140}, 96);
    // The strapline spells itself out, one letter a frame, under the title.
    Label(root, "Subtitle", "Haul. Hunt. Roam.", {900, 50}, {0, 60}, 30)
        .gameObject()
        .addComponent<SplitText>();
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
    // A level may have hidden the pointer for looking; every way back to the menu
    // passes through here, where it is shown again for the panels.
    loader.addComponent<MouseVisibility>();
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
