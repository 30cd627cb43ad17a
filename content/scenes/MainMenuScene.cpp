/*
 * Assembles the menu scene in dependency order: first the backdrop with its two display stages,
 * then the controller, stores and scene loader on one inactive object, then the panels that are
 * wired to them. MenuScene bundles the canvases, components and stages so that each panel builder
 * receives the same set. Switching the manager on comes last.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/menu/MenuAudio.h"
#include "content/scenes/MenuParts.h"
#include "content/scenes/Music.h"
#include "content/ui/Layout.h"
#include "game/menu/GunShootingMainMenu.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/VehicleStoreManager.h"
#include "game/progress/sceneLoader.h"

namespace wh::content {

void buildMainMenu() {
    using namespace menuparts;

    // buildBackdrop takes both pointers by reference and fills them; they are dereferenced for
    // MenuScene below, so it has to run first.
    Transform* gunStage = nullptr;
    Transform* vehicleStage = nullptr;
    buildBackdrop(gunStage, vehicleStage);

    // The controller and the stores on its object read their fields when they are
    // created, so the object stays inactive until every panel has been wired.
    GameObject& manager = CreateObject("MenuManager");
    manager.setActive(false);
    auto& menu = manager.addComponent<MainMenuControllerScript>();
    auto& vehicles = manager.addComponent<VehicleStoreManager>();
    auto& shooter = manager.addComponent<GunShootingMainMenu>();
    auto& loader = manager.addComponent<sceneLoader>();
    shooter.mainMenu = menu;
    vehicles.mainMenuManager = menu;

    GameObject& click = CreateObject("ButtonSound");
    auto& clickSource = click.addComponent<AudioSource>();
    clickSource.clip = menu::ClickClip();
    // Without this the click would sound once as the menu loads.
    clickSource.playOnAwake = false;
    menu.ButtonSound = clickSource;

    Canvas& canvas = layout::ScreenCanvas("Canvas", 0);
    Canvas& loading = layout::ScreenCanvas("LoadingCanvas", 10);
    MenuScene scene{canvas.transform(), loading.transform(), menu, vehicles, shooter, loader,
                    *gunStage,          *vehicleStage};
    buildMainPanels(scene);
    buildLevelLists(scene);
    buildStores(scene);
    buildDialogs(scene);
    buildRewardedOffers(scene);
    buildLoadingPanels(scene);
    PinCorners(canvas.transform());

    buildMusic("MenuMusic");
    manager.setActive(true);
}

}  // namespace wh::content
