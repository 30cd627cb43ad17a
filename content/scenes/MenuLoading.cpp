// The menu's two timed loading bars: one before a hunt, one before a drive.
#include "content/scenes/MenuParts.h"
#include "content/ui/FillPercentLabel.h"
#include "content/ui/Layout.h"
#include "game/menu/MainMenuControllerScript.h"

namespace wh::content::menuparts {

using namespace layout;

namespace {

// Carries the two objects the controller needs from a freshly built panel: the root and the bar
// image. Both are references to scene objects, so the struct owns nothing and is only a
// short-lived return value.
struct LoadingPanel {
    GameObject& panel;
    Image& fill;
};

// Builds one panel under the given canvas, created inactive with its bar at 0. The percent label
// takes the bar's own image as its source, so the number has no separate value to keep in step.
LoadingPanel loadingPanel(Transform& canvas, std::string name, std::string title,
                          std::string hint) {
    GameObject& panel = Panel(canvas, std::move(name), false, colors::kBackdrop);
    Transform& p = panel.transform();
    Label(p, "Title", std::move(title), {1000, 90}, {0, 150}, 64);
    Label(p, "Hint", std::move(hint), {1000, 40}, {0, 60}, 26);
    Image& fill = FillBar(p, "LoadingBar", {760, 28}, {0, -170}, 0);
    Text& percent = Label(p, "Percent", "0%", {200, 40}, {0, -215}, 26);
    percent.gameObject().addComponent<FillPercentLabel>().source = fill;
    return {panel, fill};
}

}  // namespace

// Both panels go on the loading canvas, which is drawn over the menu canvas, so a shown panel
// covers the menu. Nothing here shows a panel or advances a bar; the controller only receives the
// references.
void buildLoadingPanels(MenuScene& s) {
    LoadingPanel hunt = loadingPanel(s.loadingCanvas, "LoadingPanel", "HEADING OUT TO HUNT",
                                     "Steady breathing: the shot is taken between heartbeats");
    s.menu.LoadingPanel = hunt.panel;
    s.menu.loadImage = hunt.fill;
    LoadingPanel drive =
        loadingPanel(s.loadingCanvas, "DinoTransportLoadingPanel", "STARTING THE ENGINE",
                     "Close the trailer door before you drive off");
    s.menu.dinoTransport_LoadingPanel = drive.panel;
    s.menu.dinoTransport_LoadImage = drive.fill;
    s.menu.lerpDuration = 10;
}

}  // namespace wh::content::menuparts
