/*
 * Checks that the registry publishes itself through the static Instance in its first frame, not
 * when it is added, and that Instance reads null a frame after its object is destroyed.
 */
#include "game/hunting/GamePlayUIComponents.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class HudRegistry : public TestWorld {};

TEST_F(HudRegistry, RegistersWhenItStarts) {
    boot();
    GameObject& hud = CreateObject("Hud");
    auto& registry = hud.addComponent<GamePlayUIComponents>();
    EXPECT_EQ(GamePlayUIComponents::Instance->get(), nullptr) << "not before its first frame";
    frames(1);
    EXPECT_EQ(GamePlayUIComponents::Instance->get(), &registry);
    Destroy(hud);
    frames(1);
    EXPECT_EQ(GamePlayUIComponents::Instance->get(), nullptr);
}

}  // namespace
}  // namespace wh::test
