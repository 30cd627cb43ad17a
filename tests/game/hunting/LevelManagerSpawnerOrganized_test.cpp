/*
 * Runs the level's animal spawner on small made-up levels and reads the result back from the
 * animals found in the scene. Each test builds templates and spawn points, wraps them in
 * configurations, hands these to a spawner on a new object and advances time in fixed steps. Fifty
 * steps make one second. The spawner begins in the first step after its creation, so whatever it
 * needs at the start has to be set before that step. Where an animal was placed is read off its x
 * position, as the points lie 10 m apart.
 */
#include "game/hunting/LevelManagerSpawnerOrganized.h"

#include <algorithm>

#include "game/animals/AnimalBehaviour.h"
#include "game/animals/WaypointsManager.h"
#include "game/hunting/HuntingFixture.h"
#include "platform/visual_extras.h"

namespace wh::test {
namespace {

class OrganizedSpawner : public HuntingFixture {
protected:
    /// An animal template: a switched-off AI (no thinking in these tests), health, outline.
    GameObject& animalTemplate(const char* name) {
        GameObject& t = CreateTemplate(name);
        AnimalAIScript& ai = t.addComponent<AnimalAIScript>();
        ai.setEnabled(false);
        ai.Animal_Name = name;
        t.addComponent<DamageManager>();
        Outline& o = t.addComponent<Outline>();
        o.setEnabled(false);
        return t;
    }
    /// n spawn points 10 m apart along x, starting at x0.
    std::vector<Ref<GameObject>> points(int n, float x0 = 0) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            GameObject& p = CreateObject("Point" + std::to_string(i));
            p.transform().setPosition({x0 + 10.0f * i, 0, 0});
            out.emplace_back(&p);
        }
        return out;
    }
    // The point list is taken by value, so a test can keep its own list; the copied references
    // still lead to the same point objects.
    AnimalSpawnConfiguration config(GameObject& animal, std::vector<Ref<GameObject>> at, int n) {
        AnimalSpawnConfiguration c;
        c.Spawn = true;
        c.NumberOAnimals = n;
        c.AnimalName = animal.name();
        c.AnimalObject = &animal;
        c.SpawnPosition = std::move(at);
        return c;
    }
    LevelManagerSpawnerOrganized& spawner(std::vector<AnimalSpawnConfiguration> configs) {
        GameObject& level = CreateObject("Level");
        LevelManagerSpawnerOrganized& s = level.addComponent<LevelManagerSpawnerOrganized>();
        // The entries go in before the next step, because that step starts the level and places
        // the first animals.
        s.animConfig = std::move(configs);
        return s;
    }
    /// The spawned animals' x positions, in creation order, for one species.
    std::vector<float> spawnedX(const std::string& species) {
        std::vector<float> xs;
        // The template carries the same Animal_Name but must not turn up here: the tests expect a
        // list of one after the first spawn.
        for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>(true))
            if (ai->Animal_Name == species) xs.push_back(ai->transform().position().x);
        return xs;
    }
};

TEST_F(OrganizedSpawner, OneAnimalPerSecondAtPointsInOrder) {
    GameObject& gazelle = animalTemplate("Gazelle");
    spawner({config(gazelle, points(4), 4)});
    step();  // the level starts: first animal at once
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0}));
    step(48);  // 0.96 s
    EXPECT_EQ(spawnedX("Gazelle").size(), 1u);
    step(3);  // 1.02 s
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 10}));
    // Every further 50 steps add one second: the third animal is out at 2.02 s and the fourth at
    // 3.02 s.
    step(50);
    EXPECT_EQ(spawnedX("Gazelle").size(), 3u);
    step(50);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 10, 20, 30}));
    // Four more seconds would be time for four more animals, so a size still at 4 shows that the
    // spawner stops at its count.
    step(200);
    EXPECT_EQ(spawnedX("Gazelle").size(), 4u);
}

TEST_F(OrganizedSpawner, TakenPointIsSkippedWithTheNextOne) {
    GameObject& gazelle = animalTemplate("Gazelle");
    std::vector<Ref<GameObject>> at = points(4);
    // Only point 1 (x = 10) is marked as taken, yet point 2 (x = 20) stays empty too: a taken
    // point uses up its own turn and the next one. Of 0, 10, 20, 30 that leaves 0 and 30.
    at[1]->addComponent<AnimalBehaviour>().thisIsAccopied = true;
    spawner({config(gazelle, at, 4)});
    // Six seconds are well beyond four turns of one second, so the two absent animals are skipped
    // and not just late.
    step(300);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 30}));
}

TEST_F(OrganizedSpawner, SamePointModeUsesThePointZeroEverySecond) {
    GameObject& gazelle = animalTemplate("Gazelle");
    AnimalSpawnConfiguration c = config(gazelle, points(1, 5), 4);
    // In this mode the number of points does not limit the count: four animals come out of a
    // single point, where a normal entry would be cut down to one.
    c.SpawnOnSamePoint = true;
    spawner({c});
    step();
    EXPECT_EQ(spawnedX("Gazelle").size(), 1u);
    step(51);
    EXPECT_EQ(spawnedX("Gazelle").size(), 2u);
    step(150);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{5, 5, 5, 5}));
    // The count covers warnings of any text, so it also shows that asking for 4 animals at 1 point
    // is not reported in this mode.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);  // only the missing player
}

TEST_F(OrganizedSpawner, TwoKindsSpawnSideBySide) {
    GameObject& gazelle = animalTemplate("Gazelle");
    GameObject& tiger = animalTemplate("Tiger");
    spawner({config(gazelle, points(2), 2), config(tiger, points(2, 100), 2)});
    step();
    EXPECT_EQ(spawnedX("Gazelle").size(), 1u);
    EXPECT_EQ(spawnedX("Tiger").size(), 1u);
    // Both second animals are due at 1.02 s. If the entries ran one after the other, the tigers
    // would still be waiting for the gazelles.
    step(51);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 10}));
    EXPECT_EQ(spawnedX("Tiger"), (std::vector<float>{100, 110}));
}

TEST_F(OrganizedSpawner, SpawnPointSettingsReachTheAnimal) {
    // Needed for the check of All_instaitedAnimal below: without a registered mission a spawned
    // animal is not entered there.
    mission();
    GameObject& tiger = animalTemplate("Tiger");
    std::vector<Ref<GameObject>> at = points(1);
    AnimalBehaviour& rec = at[0]->addComponent<AnimalBehaviour>();
    rec.Health = 180;
    rec.DetectDistance = 45;
    rec.Rush = true;
    rec.targetTags = {"Player"};
    rec.DonotAttackAnyone = false;
    // The template's outline is switched off, so an enabled outline on the spawned animal can come
    // only from this flag.
    rec.EnableOutLine = true;
    rec.EatFood = true;
    rec.EnimalCanGoInReverse = true;
    rec.UseWaypointSystem = true;
    AnimalSpawnConfiguration c = config(tiger, at, 1);
    // This flag belongs to the configuration entry, unlike the settings above, which sit on the
    // spawn point.
    c.IsTarget = true;
    GameObject& path = CreateObject("Path");
    path.addComponent<WaypointsManager>();
    CreateObject("W0", &path.transform());
    LevelManagerSpawnerOrganized& s = spawner({c});
    // Path, player and start position are assigned after the spawner is created but before the
    // first step, which is when they are used.
    s.WaypointSystem = &path;
    GameObject& player = CreateObject("Player");
    GameObject& start = CreateObject("Start");
    start.transform().setPosition({7, 0, -3});
    s.Player = &player;
    s.PlayerPosition = &start;
    step();
    std::vector<AnimalAIScript*> ais = FindObjectsOfType<AnimalAIScript>(true);
    ASSERT_EQ(ais.size(), 1u);
    AnimalAIScript& ai = *ais[0];
    EXPECT_EQ(ai.gameObject().getComponent<DamageManager>()->hp, 180);
    EXPECT_FLOAT_EQ(ai.DetectDistance, 45.0f);
    EXPECT_TRUE(ai.Rush);
    EXPECT_EQ(ai.TargetTag, (std::vector<std::string>{"Player"}));
    EXPECT_FALSE(ai.DoNotAttackAnyOne);
    EXPECT_TRUE(ai.EatingFood);
    EXPECT_TRUE(ai.ReverseFromLastIndex);
    EXPECT_TRUE(ai.useWaypointSystem);
    EXPECT_TRUE(ai.IsTarget);
    EXPECT_TRUE(ai.gameObject().getComponent<Outline>()->enabled());
    // A copy of the path per animal, not the scene's own.
    ASSERT_TRUE(ai.WaypointSystem);
    EXPECT_NE(&ai.WaypointSystem->gameObject(), &path);
    ASSERT_EQ(LevelTargetManager::All_instaitedAnimal->size(), 1u);
    EXPECT_EQ(LevelTargetManager::All_instaitedAnimal.get()[0].get(), &ai);
    EXPECT_NEAR(glm::length(player.transform().position() - Vec3(7, 0, -3)), 0, 1e-4f);
    EXPECT_FALSE(log.contains("Please Drage Player and Player Position First"));
}

TEST_F(OrganizedSpawner, WithoutMissionAnimalsAreNotListed) {
    GameObject& gazelle = animalTemplate("Gazelle");
    spawner({config(gazelle, points(1), 1)});
    step();
    EXPECT_EQ(spawnedX("Gazelle").size(), 1u);
    // The animal itself still appears; a missing mission only keeps it out of the list, and the
    // missing player costs one warning.
    EXPECT_TRUE(LevelTargetManager::All_instaitedAnimal->empty());
    EXPECT_EQ(log.count(LogLevel::Warning, "Please Drage Player and Player Position First"), 1);
}

TEST_F(OrganizedSpawner, BadCountsArePlacedSafelyWithOneLineEach) {
    GameObject& gazelle = animalTemplate("Gazelle");
    GameObject& tiger = animalTemplate("Tiger");
    GameObject& hyena = animalTemplate("Hyena");
    GameObject& buffalo = animalTemplate("Buffalo");
    // Same-point mode lifts the limit set by the points, so this entry runs into the cap of 1000
    // instead.
    AnimalSpawnConfiguration same = config(buffalo, points(1, 500), 5000);
    same.SpawnOnSamePoint = true;
    spawner({config(gazelle, points(3), -4), config(tiger, points(2, 100), 1000000),
             config(hyena, {}, 3), same});
    GameObject& start = CreateObject("Start");
    LevelManagerSpawnerOrganized& s = *FindObjectOfType<LevelManagerSpawnerOrganized>();
    s.PlayerPosition = &start;
    // With 0.1 s between animals, the 110 steps of this test (2.2 s) leave room for about 22
    // buffaloes, which is why more than 15 are expected at the end.
    s.SpawnDelay = 0.1f;
    step(10);
    // One line per bad entry, saying what was asked, what there is and what is done.
    struct Line {
        const char* species;
        const char* text;
    };
    // The limit by points is the one reported when both apply: the tigers ask for 1000000, far
    // above the cap, but with 2 points the reason given is the points and the result is 2.
    const Line lines[] = {
        {"\"Gazelle\" asks",
         "asks for -4 animals at 3 spawn points (a negative count); spawning 0"},
        {"\"Tiger\" asks",
         "asks for 1000000 animals at 2 spawn points (fewer spawn points); spawning 2"},
        {"\"Hyena\" asks", "asks for 3 animals at 0 spawn points (no spawn points); spawning 0"},
        {"\"Buffalo\" asks",
         "asks for 5000 animals at 1 spawn points (more than the cap); spawning 1000"},
    };
    for (const Line& l : lines) {
        // Counting by the quoted name catches a second line for the same entry, even if its
        // wording differs from the text checked next.
        EXPECT_EQ(log.count(LogLevel::Warning, l.species), 1) << l.species;
        EXPECT_TRUE(log.contains(l.text)) << l.text;
    }
    step(100);
    EXPECT_TRUE(spawnedX("Gazelle").empty());
    EXPECT_EQ(spawnedX("Tiger"), (std::vector<float>{100, 110}));
    EXPECT_TRUE(spawnedX("Hyena").empty());
    // One every 0.1 s at the single point, still going.
    EXPECT_GT(spawnedX("Buffalo").size(), 15u);
}

TEST_F(OrganizedSpawner, MissingTemplateSkipsOnlyItsEntry) {
    GameObject& gazelle = animalTemplate("Gazelle");
    AnimalSpawnConfiguration broken = config(gazelle, points(2), 2);
    broken.AnimalObject = nullptr;
    // The error has to name the entry by this field, as there is no template object to take a name
    // from.
    broken.AnimalName = "Ghost";
    AnimalSpawnConfiguration off = config(gazelle, points(2), 2);
    // This entry has a valid template and points at x = 0 and 10, so only the flag keeps it out; a
    // gazelle at either place would break the final check.
    off.Spawn = false;
    spawner({broken, off, config(gazelle, points(1, 50), 1)});
    step(200);
    EXPECT_EQ(log.count(LogLevel::Error, "\"Ghost\" has no animal template"), 1);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{50}));
}

TEST_F(OrganizedSpawner, MissingSpawnPointIsSkippedNotRead) {
    GameObject& gazelle = animalTemplate("Gazelle");
    std::vector<Ref<GameObject>> at = points(3);
    // The list still holds an entry for the destroyed point when the level starts. Unlike a taken
    // point, a missing one costs only its own turn: points 0 and 2 are used, giving 0 and 20.
    Destroy(*at[1]);
    step();
    spawner({config(gazelle, at, 3)});
    step(200);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 20}));
    EXPECT_EQ(log.count(LogLevel::Warning, "spawn point 1 is missing"), 1);
}

TEST_F(OrganizedSpawner, SpawnPointHealthOfOneOrLessKeepsTheTemplatesHitPoints) {
    GameObject& gazelle = animalTemplate("Gazelle");
    gazelle.getComponent<DamageManager>()->hp = 120;
    std::vector<Ref<GameObject>> at = points(2);
    // The two values lie on either side of the limit of 1: 0 is refused with a warning and the
    // animal stays at the template's 120, while 2 is taken over as it is.
    at[0]->addComponent<AnimalBehaviour>().Health = 0;
    at[1]->addComponent<AnimalBehaviour>().Health = 2;
    spawner({config(gazelle, at, 2)});
    step(60);
    std::vector<int> hps;
    for (DamageManager* d : FindObjectsOfType<DamageManager>(true))
        hps.push_back(d->hp);
    // Sorting makes the comparison independent of the order in which the search returns the
    // animals.
    std::sort(hps.begin(), hps.end());
    EXPECT_EQ(hps, (std::vector<int>{2, 120}));
    EXPECT_EQ(log.count(LogLevel::Warning, "gives 0 hit points; the animal keeps its own 120"), 1);
}

}  // namespace
}  // namespace wh::test
