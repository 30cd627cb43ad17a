#include "game/hunting/WaveManager.h"

#include <algorithm>
#include <limits>
#include <set>

#include "game/hunting/HuntingFixture.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"

namespace wh::test {
namespace {

class Waves : public HuntingFixture {
protected:
    void SetUp() override {
        HuntingFixture::SetUp();
        player_ = &CreateObject("Hunter");
        // One template per species slot, named by its slot ("S0" .. "S11").
        for (int s = 0; s < 12; ++s) {
            // Built by appending: "X" + to_string trips a false -Wrestrict in GCC 12.
            std::string name = "S";
            name += std::to_string(s);
            GameObject& t = CreateTemplate(name);
            AnimalAIScript& ai = t.addComponent<AnimalAIScript>();
            ai.setEnabled(false);
            ai.Animal_Name = t.name();
            templates_.emplace_back(&t);
        }
    }

    /// n inactive wave points 20 m apart, each with a spawner of `configs` entries (one per
    /// species slot, none used) that spawns at the point itself.
    std::vector<Ref<GameObject>> wavePoints(int n, int configs = 12) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            // Built by appending: "X" + to_string trips a false -Wrestrict in GCC 12.
            std::string name = "Wave";
            name += std::to_string(i);
            GameObject& p = CreateObject(name);
            p.transform().setPosition({20.0f * i, 0, 0});
            p.setActive(false);
            LevelManagerSpawnerOrganized& s = p.addComponent<LevelManagerSpawnerOrganized>();
            // The hunter stands at his own place: the point leaves him where he is.
            s.Player = player_;
            s.PlayerPosition = player_;
            for (int k = 0; k < configs; ++k) {
                AnimalSpawnConfiguration c;
                c.AnimalName = templates_[std::size_t(k)]->name();
                c.AnimalObject = templates_[std::size_t(k)];
                c.SpawnPosition = {Ref<GameObject>(&p)};
                s.animConfig.push_back(c);
            }
            out.emplace_back(&p);
        }
        return out;
    }

    WaveManager& waves(std::vector<Ref<GameObject>> points) {
        GameObject& o = CreateObject("Waves");
        WaveManager& w = o.addComponent<WaveManager>();
        w.waypoints = std::move(points);
        return w;
    }

    /// A mission that requires the given slots.
    LevelTargetManager& missionRequiring(std::initializer_list<int> slots) {
        LevelTargetManager& m = mission();
        m.ListOfLevelObjetives.assign(15, false);
        for (int s : slots)
            m.ListOfLevelObjetives[std::size_t(s)] = true;
        return m;
    }

    /// Lists n live animals of slot 0 (not targets, not thinking) as if a spawner had.
    void listAnimals(int n, bool target = false) {
        for (int i = 0; i < n; ++i) {
            Animal a = animal("Listed", 100, {0, 0, -50.0f - i});
            a.ai->IsTarget = target;
            LevelTargetManager::All_instaitedAnimal->push_back(Ref<AnimalAIScript>(a.ai));
        }
    }

    static int activeCount(const std::vector<Ref<GameObject>>& points) {
        return int(std::count_if(points.begin(), points.end(),
                                 [](const Ref<GameObject>& p) { return p->activeSelf(); }));
    }

    /// Spawned copies (not templates) whose name starts with "S".
    static std::vector<AnimalAIScript*> spawned() {
        std::vector<AnimalAIScript*> out;
        for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>(true))
            if (!ai->gameObject().isTemplate() && ai->Animal_Name[0] == 'S') out.push_back(ai);
        return out;
    }

    GameObject* player_ = nullptr;
    std::vector<Ref<GameObject>> templates_;
};

TEST_F(Waves, PicksDistinctPointsUpToFive) {
    struct Case {
        int points, asked, expected;
    };
    for (Case c : {Case{12, 5, 5}, Case{5, 5, 5}, Case{3, 5, 3}, Case{1, 5, 1}, Case{0, 5, 0}}) {
        WaveManager& w = waves(wavePoints(c.points));
        for (int round = 0; round < 20; ++round) {
            std::vector<int> picked = w.SelectRandomWaypoints(c.asked);
            ASSERT_EQ(int(picked.size()), c.expected) << c.points << " points";
            std::set<int> distinct(picked.begin(), picked.end());
            EXPECT_EQ(int(distinct.size()), c.expected);
            for (int i : picked) {
                EXPECT_GE(i, 0);
                EXPECT_LT(i, c.points);
            }
        }
    }
}

TEST_F(Waves, FirstTestRunsOnTheFrameAfterStart) {
    std::vector<Ref<GameObject>> points = wavePoints(3);
    WaveManager& w = waves(points);
    step();  // the manager starts; its first test waits for the next frame
    EXPECT_EQ(w.wavesLaunched(), 0);
    EXPECT_EQ(activeCount(points), 0);
    EXPECT_FLOAT_EQ(w.newWaveTime, 0.0f);
    step();
    EXPECT_EQ(w.wavesLaunched(), 1);
    EXPECT_EQ(activeCount(points), 3);
    EXPECT_FLOAT_EQ(w.newWaveTime, 5.0f);
}

TEST_F(Waves, FourAnimalsLaunchNoWaveAndThreeLeftLaunchOneWithinFiveSeconds) {
    missionRequiring({0});
    std::vector<Ref<GameObject>> points = wavePoints(12);
    WaveManager& w = waves(points);
    w.instantiat_One_time = true;  // no top-up: only the timed wave is watched here
    step(2);                       // empty list: the first wave at once
    ASSERT_EQ(w.wavesLaunched(), 1);
    step(10);  // its four extra animals are listed
    ASSERT_EQ(LevelTargetManager::All_instaitedAnimal->size(), 4u);
    step(300);  // the test 5 s after the first wave: four animals are too many
    EXPECT_EQ(w.wavesLaunched(), 1);
    // One death is pruned: the next test (every 5 s from the first wave) launches a wave.
    LevelTargetManager::All_instaitedAnimal->pop_back();
    // The first wave came at frame 2, so tests fall on frames 252, 502, 752, ...; 312 have
    // run, so the next test is at frame 502.
    step(188);  // frame 500
    EXPECT_EQ(w.wavesLaunched(), 1);
    step(4);  // frame 504
    EXPECT_EQ(w.wavesLaunched(), 2);
}

TEST_F(Waves, WaveOfTwelvePointsSwitchesOnFiveAndAsksFourSingleNonTargets) {
    missionRequiring({3});
    std::vector<Ref<GameObject>> points = wavePoints(12);
    WaveManager& w = waves(points);
    w.instantiat_One_time = true;
    step(2);
    ASSERT_EQ(w.wavesLaunched(), 1);
    EXPECT_EQ(activeCount(points), 5);
    int untouched = 0;
    for (const Ref<GameObject>& p : points) {
        if (!p->activeSelf()) continue;
        const auto& configs = p->getComponent<LevelManagerSpawnerOrganized>()->animConfig;
        int used = 0;
        for (std::size_t k = 0; k < configs.size(); ++k) {
            if (!configs[k].Spawn) continue;
            ++used;
            EXPECT_LT(k, 11u) << "species drawn from slots 0..10 only";
            EXPECT_EQ(configs[k].NumberOAnimals, 1);
            EXPECT_FALSE(configs[k].IsTarget);
        }
        EXPECT_LE(used, 1);
        if (used == 0) ++untouched;
    }
    EXPECT_EQ(untouched, 1);  // the first picked point keeps its own configuration
    step(5);
    std::vector<AnimalAIScript*> animals = spawned();
    EXPECT_EQ(animals.size(), 4u);
    for (AnimalAIScript* ai : animals)
        EXPECT_FALSE(ai->IsTarget);
    EXPECT_EQ(LevelTargetManager::All_instaitedAnimal->size(), 4u);
}

TEST_F(Waves, ReusedPointsSpawnNothingAgain) {
    missionRequiring({3});
    std::vector<Ref<GameObject>> points = wavePoints(5);
    WaveManager& w = waves(points);
    w.instantiat_One_time = true;
    step(10);
    ASSERT_EQ(spawned().size(), 4u);
    LevelTargetManager::All_instaitedAnimal->clear();
    step(260);  // the next test switches all five off and on again
    EXPECT_EQ(w.wavesLaunched(), 2);
    EXPECT_EQ(activeCount(points), 5);
    EXPECT_EQ(spawned().size(), 4u);
}

TEST_F(Waves, TargetTopUpWithinThreeSecondsOfTheLastTargetsDeath) {
    missionRequiring({3, 5});
    std::vector<Ref<GameObject>> points = wavePoints(12);
    WaveManager& w = waves(points);
    listAnimals(4);  // four non-targets: no timed wave, and no live target
    step(148);       // 2.96 s
    EXPECT_EQ(w.topUps(), 0);
    EXPECT_TRUE(spawned().empty());
    step(4);  // 3.04 s
    EXPECT_EQ(w.topUps(), 1);
    EXPECT_EQ(activeCount(points), 1);
    step(2);
    std::vector<AnimalAIScript*> animals = spawned();
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_EQ(animals[0]->Animal_Name, "S3");  // the first required species
    EXPECT_TRUE(animals[0]->IsTarget);
    step(500);  // a live target is listed now: no further top-up
    EXPECT_EQ(w.topUps(), 1);
    EXPECT_EQ(w.wavesLaunched(), 0);
}

TEST_F(Waves, LiveTargetOrOneTimeLevelMeansNoTopUp) {
    missionRequiring({3});
    {
        WaveManager& w = waves(wavePoints(6));
        listAnimals(4);
        listAnimals(1, true);
        step(400);
        EXPECT_EQ(w.topUps(), 0);
    }
    LevelTargetManager::All_instaitedAnimal->clear();
    listAnimals(4);
    WaveManager& once = waves(wavePoints(6));
    once.instantiat_One_time = true;
    step(400);
    EXPECT_EQ(once.topUps(), 0);
}

TEST_F(Waves, DeadTargetDoesNotHoldOffTheTopUp) {
    missionRequiring({3});
    WaveManager& w = waves(wavePoints(6));
    listAnimals(4);
    listAnimals(1, true);
    LevelTargetManager::All_instaitedAnimal->back()->isDead = true;
    step(152);
    EXPECT_EQ(w.topUps(), 1);
}

TEST_F(Waves, CashOnlyLevelTopsUpNothing) {
    // Cash names no animal: with no species required there is nothing to spawn, and no
    // configuration past the species entries is read.
    missionRequiring({12});
    WaveManager& cashOnly = waves(wavePoints(6));
    listAnimals(4);
    step(200);
    EXPECT_EQ(cashOnly.topUps(), 0);
    EXPECT_TRUE(spawned().empty());
}

TEST_F(Waves, SpawnerWithTooFewConfigurationsIsSkippedWithAWarning) {
    missionRequiring({11});  // the velociraptor variant: entry 11
    std::vector<Ref<GameObject>> points = wavePoints(3, 11);
    WaveManager& w = waves(points);
    listAnimals(4);
    step(152);
    EXPECT_EQ(w.topUps(), 0);
    EXPECT_TRUE(log.contains("none for species 11"));
    EXPECT_TRUE(spawned().empty());
}

TEST_F(Waves, NoWavePointsLaunchesEmptyWavesAndTopsUpNothing) {
    missionRequiring({0});
    WaveManager& w = waves({});
    step(400);
    EXPECT_EQ(w.wavesLaunched(), 2);  // at frame 2 and 5 s later
    EXPECT_EQ(w.topUps(), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Waves, WaveIntervalFromSceneEventsIsChecked) {
    WaveManager& w = waves(wavePoints(2));
    w.setNewWaveTime(2.5f);
    EXPECT_FLOAT_EQ(w.newWaveTime, 2.5f);
    w.setNewWaveTime(-1.0f);
    EXPECT_FLOAT_EQ(w.newWaveTime, 2.5f);
    w.setNewWaveTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(w.newWaveTime, 2.5f);
    EXPECT_EQ(log.count(LogLevel::Warning, "WaveManager"), 2);
}

}  // namespace
}  // namespace wh::test
