/*
 * Builds single level objects with BuildLevelObject(), without the hunting scene, and checks the
 * wave points around the herds. SetUp() prepares the wiring with a hunter and one template per
 * species, row() gives a small valid level, and a test then changes the wave values before
 * building. The results are read back from the level's WaveManager and from its "Wave " children,
 * which must describe the same points in the same order.
 */
#include "content/hunting/LevelObjects.h"

#include <cmath>

#include "game/animals/AnimalBehaviour.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/WaveManager.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::hunting::BuildLevelObject;
using content::hunting::Herd;
using content::hunting::HuntingLevel;
using content::hunting::LevelWiring;
using content::hunting::Species;

// The wiring is filled anew for each test and passed to the builder, so the checks can compare
// object identity with what was handed in.
class WaveLevelObject : public TestWorld {
protected:
    void SetUp() override {
        boot();
        wiring.player = CreateObject("Hunter");
        for (int k = 0; k < content::hunting::kSpeciesCount; ++k) {
            // Built by appending: "X" + to_string trips a false -Wrestrict in GCC 12.
            std::string name = "Species";
            name += std::to_string(k);
            wiring.species[std::size_t(k)] = CreateTemplate(name);
        }
    }
    // A valid level with two herds at (20, -40) and (-20, -20), whose middle is (0, -30). The
    // tests measure the ring from that middle, so moving a herd here changes their numbers. With
    // wavePoints 0 the level has no waves.
    static HuntingLevel row(int wavePoints) {
        HuntingLevel r;
        r.briefing = "Test.";
        r.start = {0, -120, 0};
        Herd h;
        h.species = Species::Gazelle;
        h.count = 2;
        h.x = 20;
        h.z = -40;
        // Copied from the gazelles, so the count of 2 carries over; species and place are
        // replaced.
        Herd b = h;
        b.species = Species::Buffalo;
        b.x = -20;
        b.z = -20;
        r.herds = {h, b};
        r.goals = {{Species::Gazelle, 1}};
        r.waves.points = wavePoints;
        return r;
    }
    // Collects direct children whose name begins with "Wave " (rfind with position 0 tests the
    // prefix), in child order, which the ring test matches with the manager's waypoints by index.
    static std::vector<GameObject*> wavePoints(GameObject& level) {
        std::vector<GameObject*> out;
        for (Transform* c : level.transform().children())
            if (c->gameObject().name().rfind("Wave ", 0) == 0) out.push_back(&c->gameObject());
        return out;
    }
    LevelWiring wiring;
};

TEST_F(WaveLevelObject, LevelWithoutWavesHasNoWavePoints) {
    GameObject& level = BuildLevelObject(1, row(0), wiring);
    EXPECT_FALSE(level.getComponent<WaveManager>());
    EXPECT_TRUE(wavePoints(level).empty());
}

TEST_F(WaveLevelObject, WavePointsRingTheHerdsWithOneUnusedEntryPerSpecies) {
    HuntingLevel r = row(8);
    r.waves.radius = 40;
    r.waves.firstTest = 25;
    r.waves.interval = 6;
    GameObject& level = BuildLevelObject(3, r, wiring);
    WaveManager* manager = level.getComponent<WaveManager>();
    ASSERT_TRUE(manager);
    EXPECT_FLOAT_EQ(manager->newWaveTime, 25.0f);
    EXPECT_FLOAT_EQ(manager->newWaveStartTime, 6.0f);
    std::vector<GameObject*> points = wavePoints(level);
    ASSERT_EQ(points.size(), 8u);
    ASSERT_EQ(manager->waypoints.size(), 8u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& p = *points[i];
        // The manager must point at the children themselves, in order, and they start switched
        // off.
        EXPECT_EQ(manager->waypoints[i].get(), &p);
        EXPECT_FALSE(p.activeSelf());
        // 40 m from the herds' middle, (0, -30).
        const Vec3 at = p.transform().position();
        EXPECT_NEAR(std::hypot(at.x, at.z + 30.0f), 40.0f, 1e-3f);
        auto* spawner = p.getComponent<LevelManagerSpawnerOrganized>();
        ASSERT_TRUE(spawner);
        // The hunter is the point's own start: switching it on leaves him where he stands.
        EXPECT_EQ(spawner->Player.get(), wiring.player.get());
        EXPECT_EQ(spawner->PlayerPosition.get(), wiring.player.get());
        ASSERT_EQ(spawner->animConfig.size(), 12u);
        for (int k = 0; k < 12; ++k) {
            // Entry k belongs to species k whether or not the level has such a herd: its template
            // is wired but Spawn is off.
            const AnimalSpawnConfiguration& c = spawner->animConfig[std::size_t(k)];
            EXPECT_FALSE(c.Spawn);
            EXPECT_EQ(c.AnimalObject.get(), wiring.species[std::size_t(k)].get());
            ASSERT_EQ(c.SpawnPosition.size(), 1u);
            const AnimalBehaviour* record = c.SpawnPosition[0]->getComponent<AnimalBehaviour>();
            ASSERT_TRUE(record);
            EXPECT_TRUE(record->UseWaypointSystem);
            EXPECT_TRUE(record->DonotAttackAnyone);
        }
    }
}

// Three values are out of range: 40 points become 24, the radius that is not a number gives way to
// the default, and interval 0 becomes 1. That makes the three warnings, one per value.
TEST_F(WaveLevelObject, OutOfRangeWaveValuesAreCheckedWithAWarning) {
    HuntingLevel r = row(40);
    r.waves.radius = std::nanf("");
    r.waves.interval = 0;
    GameObject& level = BuildLevelObject(7, r, wiring);
    EXPECT_EQ(wavePoints(level).size(), 24u);
    WaveManager* manager = level.getComponent<WaveManager>();
    ASSERT_TRUE(manager);
    EXPECT_FLOAT_EQ(manager->newWaveStartTime, 1.0f);
    EXPECT_EQ(log.count(LogLevel::Warning, "Hunting level 7"), 3);
    // The ring is 45 m by default; every point stays inside the clear square.
    for (GameObject* p : wavePoints(level)) {
        const Vec3 at = p->transform().position();
        EXPECT_LE(std::abs(at.x), 150.0f);
        EXPECT_LE(std::abs(at.z), 150.0f);
    }
}

}  // namespace
}  // namespace wh::test
