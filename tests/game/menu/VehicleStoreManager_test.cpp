/*
 * Checks the vehicle store panel: browsing the models, buying one and recording the selection. The
 * tests step or set the current index, call the store's methods and compare the widgets with the
 * saved keys, which hold cash, ownership and selection. Showing an owned vehicle also selects it
 * in the save, while showing one not owned leaves the selection alone. Cash is read from the save
 * at the moment of purchase, so tests write it directly just before buying.
 */
#include "game/menu/VehicleStoreManager.h"

#include <ostream>

#include "tests/game/menu/MenuFixture.h"

namespace wh::test {
namespace {

class VehicleStore : public MenuWorld {};

TEST_F(VehicleStore, FreshGameShowsVehicleZeroUnlockedWhenThePanelOpens) {
    bootMenu();
    menu().ModeSelectionButtons(2);
    EXPECT_TRUE(active(menu().VehicleSelectionPanel));
    EXPECT_TRUE(active(store().vehicleStore));
    EXPECT_FALSE(active(store().gunsStore));
    EXPECT_EQ(shownModel(store().vehicles), 0);
    EXPECT_EQ(store().CurrentVehiclePrice_Text->text(), "UNLOCKED");
    EXPECT_TRUE(store().VehicleStorePanelPlay_Button->interactable);
    EXPECT_FALSE(active(store().VehicleStorePanelBuy_Button));
    EXPECT_EQ(store().AvailableCash_Text->text(), "1000");
    EXPECT_FLOAT_EQ(store().Image_Speed->fillAmount(), 0.15f);
    EXPECT_FLOAT_EQ(store().Image_RoadGrip->fillAmount(), 0.55f);
    EXPECT_EQ(SaveStore::ReadInt(keys::SelectedVehicle), 0);
    EXPECT_EQ(store().mainMenuManager.get(), &menu());
}

TEST_F(VehicleStore, CarouselWrapsBothWays) {
    bootMenu();
    const int before = clicks();
    // There are three vehicles, so one step back from 0 lands on 2.
    store().PreviousVehicle();
    EXPECT_EQ(store().currentVehicleIndex, 2);
    EXPECT_EQ(shownModel(store().vehicles), 2);
    EXPECT_EQ(store().CurrentVehiclePrice_Text->text(), "2000");
    EXPECT_FALSE(store().VehicleStorePanelPlay_Button->interactable);
    EXPECT_TRUE(active(store().VehicleStorePanelBuy_Button));
    EXPECT_FLOAT_EQ(store().Image_brake->fillAmount(), 0.55f);
    store().NextVehicle();
    EXPECT_EQ(store().currentVehicleIndex, 0);
    EXPECT_EQ(shownModel(store().vehicles), 0);
    store().NextVehicle();
    EXPECT_EQ(shownModel(store().vehicles), 1);
    EXPECT_FLOAT_EQ(store().Image_Handling->fillAmount(), 0.55f);
    EXPECT_EQ(clicks() - before, 3) << "each step clicks through the menu";
}

struct BuyCase {
    int cash;
    bool bought;
};
// Lets GoogleTest name a failing case by its cash amount.
std::ostream& operator<<(std::ostream& os, const BuyCase& c) {
    return os << "cash " << c.cash;
}

class VehiclePurchase : public MenuWorld, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(VehiclePurchase, BuysOnlyWithEnoughCash) {
    bootMenu();
    store().NextVehicle();  // vehicle 1 costs 800
    // Written after the panel was drawn, so its cash label still shows the starting 1000 until a
    // purchase redraws it.
    SaveStore::WriteInt(keys::Cash, GetParam().cash);
    store().PurchaseCurrentVehicle();
    const bool bought = GetParam().bought;
    EXPECT_EQ(SaveStore::ReadInt(keys::Vehicle(1)), bought ? 1 : 0);
    EXPECT_EQ(SaveStore::ReadInt(keys::Cash), bought ? GetParam().cash - 800 : GetParam().cash);
    EXPECT_EQ(active(store().NotEnoughtCashPanel), !bought);
    EXPECT_EQ(store().CurrentVehiclePrice_Text->text(), bought ? "UNLOCKED" : "800");
    EXPECT_EQ(store().VehicleStorePanelPlay_Button->interactable, bought);
    // Stepping to vehicle 1 did not select it, since it was not owned; the purchase does, and a
    // failed one leaves 0.
    EXPECT_EQ(SaveStore::ReadInt(keys::SelectedVehicle), bought ? 1 : 0);
    // A failed purchase leaves the panel as it was, cash label included.
    EXPECT_EQ(store().AvailableCash_Text->text(),
              std::to_string(bought ? GetParam().cash - 800 : 1000));
}

// 800 and 799 sit on either side of the price: the exact amount buys and leaves 0, one less is
// refused. 5000 shows that only the price is taken, leaving 4200.
INSTANTIATE_TEST_SUITE_P(Cash, VehiclePurchase,
                         ::testing::Values(BuyCase{800, true}, BuyCase{799, false},
                                           BuyCase{0, false}, BuyCase{5000, true}));

TEST_F(VehicleStore, SelectionFollowsTheLastOwnedVehicleShown) {
    bootMenu();
    // Exactly the price of vehicle 2, so the purchase empties the cash.
    SaveStore::WriteInt(keys::Cash, 2000);
    store().PreviousVehicle();
    store().PurchaseCurrentVehicle();
    EXPECT_EQ(SaveStore::ReadInt(keys::Cash), 0);
    EXPECT_EQ(SaveStore::ReadInt(keys::SelectedVehicle), 2);

    store().PreviousVehicle();  // vehicle 1, not owned
    EXPECT_EQ(SaveStore::ReadInt(keys::SelectedVehicle), 2) << "a vehicle not owned is not taken";

    openMenu();
    EXPECT_EQ(store().currentVehicleIndex, 0);
    EXPECT_EQ(SaveStore::ReadInt(keys::SelectedVehicle), 0) << "each menu load starts on vehicle 0";
    // Vehicle 2 is still owned after the menu loads again, so stepping back to it selects it
    // without another purchase.
    store().PreviousVehicle();
    EXPECT_EQ(SaveStore::ReadInt(keys::SelectedVehicle), 2);
}

TEST_F(VehicleStore, BuyingAnOwnedVehicleChargesNothing) {
    bootMenu();
    store().PurchaseCurrentVehicle();
    EXPECT_EQ(SaveStore::ReadInt(keys::Cash), 1000);
    EXPECT_TRUE(active(store().NotEnoughtCashPanel));
}

TEST_F(VehicleStore, IndexOutsideTheListSelectsNothing) {
    bootMenu();
    // A selection other than 0 shows that an invalid index leaves the key untouched and does not
    // reset it.
    SaveStore::WriteInt(keys::SelectedVehicle, 1);
    store().currentVehicleIndex = 7;
    store().ManageVehicle();
    // The helper gives -1 when no model is shown, so the previously shown vehicle must have been
    // hidden as well.
    EXPECT_EQ(shownModel(store().vehicles), -1);
    EXPECT_FALSE(store().VehicleStorePanelPlay_Button->interactable);
    EXPECT_FALSE(active(store().VehicleStorePanelBuy_Button));
    store().PurchaseCurrentVehicle();
    EXPECT_EQ(SaveStore::ReadInt(keys::Cash), 1000);
    // Not even an ownership key may appear for a vehicle that does not exist.
    EXPECT_FALSE(SaveStore::HasKey(keys::Vehicle(7)));
    EXPECT_EQ(SaveStore::ReadInt(keys::SelectedVehicle), 1);
    // Stepping from outside the list returns to a valid index: forward from 7 gives 0, the first,
    // and back from -3 gives 2, the last.
    store().NextVehicle();
    EXPECT_EQ(store().currentVehicleIndex, 0);
    store().currentVehicleIndex = -3;
    store().PreviousVehicle();
    EXPECT_EQ(store().currentVehicleIndex, 2);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wh::test
