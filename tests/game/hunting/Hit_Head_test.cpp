/*
 * Checks a head hit from zone to score: the zone registers itself on the animal's health, its
 * multiplier makes the shot fatal, and the score names it a head shot.
 */
#include "game/hunting/Hit_Head.h"

#include "game/hunting/HuntingFixture.h"

namespace wh::test {
namespace {

class HeadZone : public HuntingFixture {};

TEST_F(HeadZone, RegistersOnTheHealthAndKillsWithOneShot) {
    mission();
    ScoreManager& score = CreateObject("Score").addComponent<ScoreManager>();
    Animal a = animal("Gazelle", 100);
    step();
    EXPECT_FALSE(a.health->hit_Head);
    // The head multiplier of 3 turns 40 damage into 120, so 100 hit points end at -20, not at a
    // floor of 0.
    shoot(*a.head, 40, {0, 0, -250}, {0, 0, 0});
    EXPECT_EQ(a.health->hit_Head.get(), a.head);
    EXPECT_EQ(a.health->hp, -20);
    EXPECT_EQ(a.health->deadsuffix, 1);
    step();
    EXPECT_EQ(score.hitType, "Head shot");
    EXPECT_EQ(score.Score, 260);
    // The death removed the registered head zone with the body zones.
    step();
    EXPECT_EQ(a.root->getComponentInChildren<Hit_Head>(true), nullptr);
    EXPECT_EQ(a.root->getComponentInChildren<Hit_Body>(true), nullptr);
}

TEST_F(HeadZone, StoresMissionForItsCheck) {
    LevelTargetManager& m = mission();
    Animal a = animal();
    step();
    EXPECT_EQ(a.head->levelManager.get(), &m);
}

}  // namespace
}  // namespace wh::test
