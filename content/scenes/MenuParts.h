#pragma once
// The pieces the menu scene is assembled from. Each builder adds its panels under the
// menu canvas and wires the controller's fields for them; buildMainMenu calls them in
// draw order and switches the controller on last, once every field is set.
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {
class MainMenuControllerScript;
class VehicleStoreManager;
class GunShootingMainMenu;
class sceneLoader;
}  // namespace wh

namespace wh::content::menuparts {

struct MenuScene {
    /// The menu canvas (1280×720 reference) and the loading canvas drawn over it.
    Transform& canvas;
    Transform& loadingCanvas;
    /// The controller object's components (inactive until the whole menu is wired).
    MainMenuControllerScript& menu;
    VehicleStoreManager& vehicles;
    GunShootingMainMenu& shooter;
    sceneLoader& loader;
    /// Where the gun models sit (follows the camera) and where the trucks sit.
    Transform& gunStage;
    Transform& vehicleStage;
};

/// The camera, light, ground, scenery, orbit target, store stages and the stag.
/// Returns the gun stage and vehicle stage through the out parameters.
void buildBackdrop(Transform*& gunStage, Transform*& vehicleStage);
/// Main panel and mode panel.
void buildMainPanels(MenuScene& s);
/// Settings, store and exit dialogs (drawn over everything else on the menu canvas).
void buildDialogs(MenuScene& s);
/// The hunting, transport and open-world level lists.
void buildLevelLists(MenuScene& s);
/// The gun and truck stores with their models and not-enough-cash panels.
void buildStores(MenuScene& s);
/// The rewarded-video offers on the menu object and their buttons in the store panel
/// (after buildDialogs, which makes that panel).
void buildRewardedOffers(MenuScene& s);
/// The hunting and the transport loading bars.
void buildLoadingPanels(MenuScene& s);

/// Where a panel's cash reads: the top-left corner under EXIT, clear of the banner
/// that takes the top-right corner (320 x 50 pixels at any window size).
inline constexpr Vec2 kCashCorner{-560, 250};
/// The "CASH" caption and the live amount beside it (at caption, canvas units from the
/// panel's centre). Returns the amount's label.
Text& CashLabel(Transform& panel, Vec2 caption = kCashCorner);
/// Pins the menu's corner elements (EXIT, SETTINGS, the cash, the lists' cleared
/// counts, every panel's BACK and PLAY) to the window's corners; everything else keeps its place
/// around the middle. Call once the whole menu is built.
void PinCorners(Transform& canvas);

}  // namespace wh::content::menuparts
