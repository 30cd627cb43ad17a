/*
 * Covers the spawner that has a separate set of fields for each species: a flag, a count, a
 * template and a list of points. The tests fill these fields before the first step, then advance
 * time at 50 steps per second and look up the animals by species name. They pin down both what is
 * carried over from a spawn point and what is not, so the differences from the organized spawner
 * stay deliberate.
 */
#include "game/hunting/LevelManagerSpawner.h"

#include "game/animals/AnimalBehaviour.h"
#include "game/hunting/HuntingFixture.h"

namespace wh::test {
namespace {

class OlderSpawner : public HuntingFixture {
protected:
    GameObject& animalTemplate(const char* name) {
        GameObject& t = CreateTemplate(name);
        AnimalAIScript& ai = t.addComponent<AnimalAIScript>();
        ai.setEnabled(false);
        ai.Animal_Name = name;
        // 77 differs from the 300 set on the spawn point below, so the check can tell which of the
        // two the animal ended up with.
        t.addComponent<DamageManager>().hp = 77;
        return t;
    }
    std::vector<Ref<GameObject>> points(int n, float x0) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            GameObject& p = CreateObject(std::string("P").append(std::to_string(i)));
            p.transform().setPosition({x0 + 10.0f * i, 0, 0});
            out.emplace_back(&p);
        }
        return out;
    }
    std::vector<AnimalAIScript*> spawned(const std::string& species) {
        std::vector<AnimalAIScript*> out;
        for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>(true))
            if (ai->Animal_Name == species) out.push_back(ai);
        return out;
    }
};

TEST_F(OlderSpawner, SpawnsEachFlaggedSpeciesOnePerDelayWithASmallerCopy) {
    mission();
    GameObject& gazelle = animalTemplate("Gazelle");
    GameObject& tiger = animalTemplate("Tiger");
    LevelManagerSpawner& s = CreateObject("Level").addComponent<LevelManagerSpawner>();
    s.SpawnGazelle = true;
    s.NumberOfGazelleSpawn = 2;
    s.GazelleObject = &gazelle;
    s.SpawnPositionGazelle = points(2, 0);
    AnimalBehaviour& rec = s.SpawnPositionGazelle[0]->addComponent<AnimalBehaviour>();
    rec.Rush = true;
    rec.DetectDistance = 99;
    rec.Health = 300;
    rec.thisIsAccopied = true;  // this spawner does not honour taken points
    // Count, template and points are all valid for the tiger, so the flag alone decides that none
    // appears.
    s.SpawnTiger = false;
    s.NumberOfTigerSpawn = 3;
    s.TigerObject = &tiger;
    s.SpawnPositionTiger = points(3, 100);
    GameObject& player = CreateObject("Player");
    GameObject& start = CreateObject("Start");
    start.transform().setPosition({0, 0, 9});
    s.Player = &player;
    s.PlayerPosition = &start;
    step();
    ASSERT_EQ(spawned("Gazelle").size(), 1u);
    AnimalAIScript& first = *spawned("Gazelle")[0];
    EXPECT_TRUE(first.Rush);
    EXPECT_FLOAT_EQ(first.DetectDistance, 30.0f);  // not copied here
    EXPECT_EQ(first.gameObject().getComponent<DamageManager>()->hp, 77);
    // A mission is registered here and the list still stays empty: this spawner does not enter its
    // animals.
    EXPECT_TRUE(LevelTargetManager::All_instaitedAnimal->empty());
    EXPECT_NEAR(player.transform().position().z, 9.0f, 1e-4f);
    // The second gazelle is due one second after the first: not yet there after 48 more steps
    // (0.96 s), there after 51 (1.02 s).
    step(48);
    EXPECT_EQ(spawned("Gazelle").size(), 1u);
    step(3);
    EXPECT_EQ(spawned("Gazelle").size(), 2u);
    EXPECT_TRUE(spawned("Tiger").empty());
}

TEST_F(OlderSpawner, CountBeyondThePointsStopsAtTheLastPoint) {
    GameObject& hyena = animalTemplate("Hyena");
    LevelManagerSpawner& s = CreateObject("Level").addComponent<LevelManagerSpawner>();
    s.SpawnHyena = true;
    s.NumberOfHyenaSpawn = 9;
    s.HyenaObject = &hyena;
    s.SpawnPositionHyena = points(2, 0);
    // Flagged with a count and points but no TigerObject-style template field set: this gives an
    // error, and the hyenas are spawned all the same.
    s.SpawnBuffalo = true;
    s.NumberOfBuffaloSpawn = 2;
    s.SpawnPositionBuffalo = points(2, 50);
    step(300);
    EXPECT_EQ(spawned("Hyena").size(), 2u);
    EXPECT_EQ(
        log.count(LogLevel::Warning, "Hyena asks for 9 animals at 2 spawn points; spawning 2"), 1);
    EXPECT_EQ(log.count(LogLevel::Error, "Buffalo has no animal template"), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "needs Player and PlayerPosition"), 1);
}

}  // namespace
}  // namespace wh::test
