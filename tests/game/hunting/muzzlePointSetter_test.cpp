/*
 * Checks that muzzlePointSetter shows its muzzle object when enabled, hides it when disabled, and
 * lets mzPoint set it directly.
 */
#include "game/hunting/muzzlePointSetter.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class MuzzlePoint : public TestWorld {};

TEST_F(MuzzlePoint, ShownWhileEnabledAndByTheBinding) {
    boot();
    GameObject& point = CreateObject("Muzzle");
    point.setActive(false);
    GameObject& holder = CreateObject("Holder");
    holder.setActive(false);
    auto& setter = holder.addComponent<muzzlePointSetter>();
    setter.MuzzlePoint = point;
    holder.setActive(true);
    EXPECT_TRUE(point.activeSelf());
    setter.setEnabled(false);
    EXPECT_FALSE(point.activeSelf());
    // The component is still disabled here, so mzPoint has to work without it being enabled.
    setter.mzPoint(true);
    EXPECT_TRUE(point.activeSelf());
    setter.mzPoint(false);
    EXPECT_FALSE(point.activeSelf());
}

}  // namespace
}  // namespace wh::test
