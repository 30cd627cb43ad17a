/*
 * Checks that the menu's cash label follows the saved cash within one frame of each write, down to
 * 0, without the menu being opened again.
 */
#include "game/menu/ShowAvailableCashScript.h"

#include "tests/game/menu/MenuFixture.h"

namespace wh::test {
namespace {

class CashLabel : public MenuWorld {};

TEST_F(CashLabel, ShowsChangedCashByTheNextFrame) {
    bootMenu();
    frames(1);
    EXPECT_EQ(refs.cashLabel->text(), "1000");
    SaveStore::WriteInt(keys::Cash, 12345);
    frames(1);
    EXPECT_EQ(refs.cashLabel->text(), "12345");
    SaveStore::WriteInt(keys::Cash, 0);
    frames(1);
    EXPECT_EQ(refs.cashLabel->text(), "0");
}

}  // namespace
}  // namespace wh::test
