// The gun store and the truck store of the menu, and the not-enough-cash dialog of
// each. The models come from the store tables; the panels show them on their stages.
#include "content/menu/DisplayModels.h"
#include "content/menu/MenuAudio.h"
#include "content/menu/StoreTables.h"
#include "content/scenes/MenuParts.h"
#include "content/ui/Layout.h"
#include "content/ui/ShowWithPanel.h"
#include "game/ads/RewardedOffers.h"
#include "game/menu/GunShootingMainMenu.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/menu/ShowAvailableCashScript.h"
#include "game/menu/SoundManager.h"
#include "game/menu/VehicleStoreManager.h"

namespace wh::content::menuparts {

using namespace layout;
using Menu = MainMenuControllerScript;
using Store = VehicleStoreManager;

namespace {

constexpr Vec2 kSmall{200, 64};

// The five stat bars of a store in a box on the left; returns the fill images in order.
std::array<Image*, 5> statBars(Transform& panel, const std::array<const char*, 5>& captions) {
    // The children's positions below are relative to this box, so moving it moves all five rows
    // together.
    Transform& box = Box(panel, "Stats", {380, 340}, {-430, 60}).transform();
    std::array<Image*, 5> bars{};
    for (int i = 0; i < 5; ++i) {
        // Rows step down 62 units from 130, giving 130, 68, 6, -56 and -118. The caption sits 4
        // above its row and the bar 20 below it, so the first pair lies at 134 and 110.
        float y = 130.0f - float(i) * 62.0f;
        Label(box, std::string("Caption") + std::to_string(i), captions[i], {320, 26}, {0, y + 4},
              20)
            .alignment = TextAnchor::MiddleLeft;
        // The bar object takes the caption text as its name, while its label is named Caption0 to
        // Caption4, so the two stay distinct under the same box.
        bars[i] = &FillBar(box, captions[i], {320, 16}, {0, y - 20}, 0);
    }
    return bars;
}

// Both stores build their dialog here on the same canvas, so the caller passes a distinct name for
// each. The returned panel is what a store controller keeps to raise its own dialog.
GameObject& notEnoughCashPanel(Transform& canvas, std::string name) {
    GameObject& panel = Panel(canvas, std::move(name), false, colors::kModal);
    Transform& p = panel.transform();
    Box(p, "Frame", {640, 320}, {0, 0});
    Label(p, "Title", "NOT ENOUGH CASH", {560, 60}, {0, 90}, 44);
    Label(p, "Hint", "Earn cash on hunts or watch a video in the store", {600, 40}, {0, 20}, 22);
    Button& ok = PlainButton(p, "Ok", "OK", {200, 64}, {0, -90});
    // OK closes the dialog by switching the panel itself off; the object is kept, so it can be
    // shown again.
    ok.onClick.add<&GameObject::setActive>(Ref<GameObject>(panel), false);
    // A short buzz each time the dialog comes up.
    auto& source = panel.addComponent<AudioSource>();
    // The source is given no clip and does not start by itself; the buzz is in the SoundManager's
    // list instead.
    source.playOnAwake = false;
    auto& buzz = panel.addComponent<SoundManager>();
    buzz.sounds = {menu::DeniedClip()};
    return panel;
}

// Builds the gun panel and fills two controllers from the same table: the menu gets models, prices
// and stats, the shooter gets the muzzle effects. The panel's child names matter, because
// buildRewardedOffers later finds the buttons by name.
GameObject& gunStore(MenuScene& s) {
    Menu& m = s.menu;
    const Ref<Menu> menu(m);
    GameObject& panel = Panel(s.canvas, "GunSelectionPanel", false, {0, 0, 0, 0});
    Transform& p = panel.transform();
    // buildRewardedOffers reads this field to hook its refresh, so the gun store has to be built
    // before the offers.
    m.GunSelectionPanel = panel;
    // The models hang under the stage and not under this panel, so the stage has to be tied to the
    // panel separately.
    panel.addComponent<ShowWithPanel>().target = s.gunStage.gameObject();
    Label(p, "Title", "GUN STORE", {600, 70}, {0, 300}, 56);
    CashLabel(p).gameObject().addComponent<ShowAvailableCashScript>();

    // The caption order must match the index assignments that follow: bars[3] is the RANGE bar and
    // goes to Image_Range.
    auto bars = statBars(p, {"DAMAGE", "STABILITY", "ZOOM", "RANGE", "RELOAD TIME"});
    m.Image_Damage = bars[0];
    m.Image_Stability = bars[1];
    m.Image_Zoom = bars[2];
    m.Image_Range = bars[3];
    m.Image_ReloadTime = bars[4];

    // Each pass appends one entry to every list, so an index means the same gun in Guns, the
    // prices, the stats and the shooter's Guns_Flashes. Skipping a push for one gun would shift
    // all later guns in that list.
    for (int i = 0; i < int(menu::kGuns.size()); ++i) {
        const menu::GunEntry& gun = menu::kGuns[std::size_t(i)];
        GameObject& model = menu::BuildGunModel(&s.gunStage, gun, i);
        m.Guns.push_back(model);
        m.CurrentGun_Price.push_back(gun.price);
        m.CurrentGun_Damage_Value.push_back(gun.damage);
        m.CurrentGun_Stability_Value.push_back(gun.stability);
        m.CurrentGun_Zoom_Value.push_back(gun.zoom);
        m.CurrentGun_Range_Value.push_back(gun.range);
        m.CurrentGun_ReloadTime_Value.push_back(gun.reloadTime);
        // Each gun model must have a child named "Flash" that holds the particle system, since the
        // result is used directly.
        Transform* flash = model.transform().find("Flash");
        s.shooter.Guns_Flashes.push_back(flash->gameObject().getComponent<ParticleSystem>());
    }

    // The label starts empty; the menu controller holds it so the price can be written later.
    m.CurrentGunPrice_Text = Label(p, "Price", "", {400, 50}, {0, -160}, 36);
    m.GunPanelBuy_Button =
        ActionButton<&Menu::PurchaseCurrentGun>(p, "Buy", "BUY", kSmall, {0, -235}, menu);
    ActionButton<&Menu::M_Previous_Guns>(p, "Previous", "PREVIOUS", kSmall, {-250, -235}, menu);
    ActionButton<&Menu::M_Next_Guns>(p, "Next", "NEXT", kSmall, {250, -235}, menu);
    // Fire goes to the shooter, unlike the other buttons of this panel, which call the menu
    // controller.
    ActionButton<&GunShootingMainMenu::shootGun>(p, "Fire", "FIRE", {160, 64}, {450, 150},
                                                 Ref<GunShootingMainMenu>(s.shooter));
    // Play and Back share one handler and are told apart only by the bound number, 1 for Play and
    // 5 for Back.
    m.GunPanelPlay_Button = ActionButton<&Menu::GunSelectionPanel_Buttons>(
        p, "Play", "PLAY", kSmall, {520, -300}, menu, 1);
    ActionButton<&Menu::GunSelectionPanel_Buttons>(p, "Back", "BACK", kSmall, {-520, -300}, menu,
                                                   5);
    return panel;
}

// Takes the finished gun panel because the vehicle store keeps a reference to it as well as to its
// own panel. Buying and stepping are handled by the vehicle store, while Play and Back go to the
// menu controller.
GameObject& vehicleStore(MenuScene& s, GameObject& guns) {
    Menu& m = s.menu;
    Store& v = s.vehicles;
    const Ref<Menu> menu(m);
    const Ref<Store> store(v);
    GameObject& panel = Panel(s.canvas, "VehicleSelectionPanel", false, {0, 0, 0, 0});
    Transform& p = panel.transform();
    m.VehicleSelectionPanel = panel;
    v.vehicleStore = panel;
    v.gunsStore = guns;
    panel.addComponent<ShowWithPanel>().target = s.vehicleStage.gameObject();
    Label(p, "Title", "TRUCK STORE", {600, 70}, {0, 300}, 56);
    // The vehicle store holds this cash label itself, whereas the gun store's label carries a
    // ShowAvailableCashScript.
    v.AvailableCash_Text = CashLabel(p);

    auto bars = statBars(p, {"SPEED", "STABILITY", "BRAKE", "HANDLING", "ROAD GRIP"});
    v.Image_Speed = bars[0];
    v.Image_Stability = bars[1];
    v.Image_brake = bars[2];
    v.Image_Handling = bars[3];
    v.Image_RoadGrip = bars[4];

    // As with the guns, one push per list and truck keeps the indices aligned with the order of
    // kTrucks.
    for (int i = 0; i < int(menu::kTrucks.size()); ++i) {
        const menu::TruckEntry& truck = menu::kTrucks[std::size_t(i)];
        v.vehicles.push_back(menu::BuildTruckModel(&s.vehicleStage, truck, i));
        v.CurrentVehicle_Price.push_back(truck.price);
        // The list named Damage holds the truck's speed; no list filled here is named for speed.
        v.CurrentVehicle_Damage_Value.push_back(truck.speed);
        v.CurrentVehicle_Stability_Value.push_back(truck.stability);
        v.CurrentVehicle_Brake_Value.push_back(truck.brake);
        v.CurrentVehicle_Handling_Value.push_back(truck.handling);
        v.CurrentVehicle_RoadGrip_Value.push_back(truck.roadGrip);
    }

    v.CurrentVehiclePrice_Text = Label(p, "Price", "", {400, 50}, {0, -160}, 36);
    v.VehicleStorePanelBuy_Button =
        ActionButton<&Store::PurchaseCurrentVehicle>(p, "Buy", "BUY", kSmall, {0, -235}, store);
    ActionButton<&Store::PreviousVehicle>(p, "Previous", "PREVIOUS", kSmall, {-250, -235}, store);
    ActionButton<&Store::NextVehicle>(p, "Next", "NEXT", kSmall, {250, -235}, store);
    v.VehicleStorePanelPlay_Button =
        ActionButton<&Menu::VehiclePanel_Buttons>(p, "Play", "PLAY", kSmall, {520, -300}, menu, 1);
    ActionButton<&Menu::VehiclePanel_Buttons>(p, "Back", "BACK", kSmall, {-520, -300}, menu, 5);
    return panel;
}

// Videos a player watches to unlock each gun of the store, in the store's order; the
// starter is owned from the first launch and needs none.
constexpr std::array<int, menu::kGuns.size()> kGunVideos{0, 2, 3, 4, 5, 6};

}  // namespace

// Expects the menu's panels to be set already. A missing panel or button is passed over silently,
// leaving that part of the offer unwired.
void buildRewardedOffers(MenuScene& s) {
    Menu& m = s.menu;
    auto& offers = m.gameObject().addComponent<RewardedOffers>();
    offers.mainMenu = m;
    // One limit per gun, in table order: index 0 gets 0 videos and index 5 gets 6. The array is
    // sized by kGuns, so the list has as many entries as the store has guns.
    offers.rewardedVideoLimit.assign(kGunVideos.begin(), kGunVideos.end());
    const Ref<RewardedOffers> ref(offers);

    // Without a store panel the offer buttons and the counter stay unset, but the refresh hooks
    // below are still added.
    if (GameObject* store = m.StorePanel.get()) {
        Transform& so = store->transform();
        // Both offers call callRewardedAd; the bound number picks the reward, 1 for cash and 2 for
        // a gun.
        offers.CashRewardButton = ActionButton<&RewardedOffers::callRewardedAd>(
            so, "CashVideo", "WATCH VIDEO: +1000 CASH", {380, 84}, {-210, 50}, ref, 1);
        offers.GunsRewardButton = ActionButton<&RewardedOffers::callRewardedAd>(
            so, "GunVideo", "WATCH VIDEO: UNLOCK GUN", {380, 84}, {210, 50}, ref, 2);
        Label(so, "VideosLeftCaption", "VIDEOS LEFT FOR THE SELECTED GUN", {420, 30}, {210, -30},
              20);
        offers._textrewardVidoRemaingForSingleGun =
            Label(so, "VideosLeft", "0", {200, 50}, {210, -75}, 40);
        Label(so, "CashVideoHint", "EVERY VIDEO WATCHED TO THE END PAYS", {420, 30}, {-210, -30},
              20);
    }
    // The offer follows the gun on show: opening the store, stepping or buying in the gun
    // store refreshes it.
    auto refreshOn = [&](const Ref<GameObject>& panel, const char* name) {
        // The lookup is by object name, so renaming a button in its builder drops the refresh
        // without any error.
        Transform* t = panel ? panel->transform().find(name) : nullptr;
        Button* b = t ? t->gameObject().getComponent<Button>() : nullptr;
        // Adds to the button's existing actions, so a click on Next still steps the gun and also
        // refreshes the offer.
        if (b) b->onClick.add<&RewardedOffers::RefreshGunRewardButton>(ref);
    };
    refreshOn(m.MainMenuPanel, "Store");
    for (const char* name : {"Next", "Previous", "Buy"})
        refreshOn(m.GunSelectionPanel, name);
}

void buildStores(MenuScene& s) {
    // The gun store comes first because vehicleStore needs its panel.
    GameObject& guns = gunStore(s);
    vehicleStore(s, guns);
    s.menu.NotEnoughtCashPanel = notEnoughCashPanel(s.canvas, "GunNotEnoughCashPanel");
    s.vehicles.NotEnoughtCashPanel = notEnoughCashPanel(s.canvas, "VehicleNotEnoughCashPanel");
}

}  // namespace wh::content::menuparts
