/*
 * Checks that enabling the lobby object moves the player to a spot drawn at random from the first
 * three entries of PlayerPos, taking both position and rotation. The fixture keeps the object
 * inactive while spots are added, since the draw happens on enabling, with no frame needed in
 * between. With fewer than three spots the component logs a warning and draws from what is there.
 */
#include "game/presentation/GameplayLobbyPlayerRandomPos.h"

#include <map>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class LobbySpots : public TestWorld {
protected:
    void SetUp() override {
        boot();
        frames(1);
        player = &CreateObject("Player");
        GameObject& o = CreateObject("Lobby");
        // Switched off before the component is added; otherwise it would enable at once, with no
        // player and no spots.
        o.setActive(false);
        lobby = &o.addComponent<GameplayLobbyPlayerRandomPos>();
        lobby->Player = Ref<GameObject>(*player);
    }
    GameObject& spot(float x, float yaw) {
        GameObject& s = CreateObject("Spot");
        s.transform().setPosition({x, 0, 0});
        s.transform().setEulerAngles({0, yaw, 0});
        lobby->PlayerPos.push_back(Ref<GameObject>(s));
        return s;
    }
    GameObject* player = nullptr;
    GameplayLobbyPlayerRandomPos* lobby = nullptr;
};

TEST_F(LobbySpots, EachEnablingDrawsOneOfTheFirstThree) {
    spot(1, 10);
    spot(2, 20);
    spot(3, 30);
    spot(4, 40);
    std::map<int, int> drawn;
    for (int i = 0; i < 300; ++i) {
        lobby->gameObject().setActive(true);
        const Vec3 p = player->transform().position();
        const int x = int(std::lround(p.x));
        ++drawn[x];
        // Yaw is ten times x at every spot, so this fails if position and rotation came from
        // different spots.
        EXPECT_NEAR(player->transform().eulerAngles().y, float(x * 10), 1e-3f);
        lobby->gameObject().setActive(false);
    }
    EXPECT_EQ(drawn.size(), 3u) << "the fourth spot is never used";
    // An even draw gives each spot about 100 of the 300, so a floor of 60 leaves wide room for
    // chance.
    for (int x = 1; x <= 3; ++x)
        EXPECT_GT(drawn[x], 60) << "spot " << x;
}

TEST_F(LobbySpots, FewerSpotsDrawAmongThoseThere) {
    spot(7, 70);
    lobby->gameObject().setActive(true);
    EXPECT_EQ(player->transform().position(), Vec3(7, 0, 0));
    EXPECT_EQ(log.count(LogLevel::Warning, "1 of 3 player spots"), 1);
}

TEST_F(LobbySpots, NoSpotsLeaveThePlayerAlone) {
    player->transform().setPosition({5, 5, 5});
    lobby->gameObject().setActive(true);
    EXPECT_EQ(player->transform().position(), Vec3(5, 5, 5));
    EXPECT_EQ(log.count(LogLevel::Warning, "0 of 3 player spots"), 1);
}

}  // namespace
}  // namespace wh::test
