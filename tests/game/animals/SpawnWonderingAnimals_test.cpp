/*
 * Checks a trigger volume that spawns animals when the player enters. Each configuration that is
 * switched on runs its own sequence: the first animal appears during the trigger call, the others
 * follow one second apart, one per spawn point in list order. Settings stored on the spawn point
 * are copied to the animal's brain, which may also get a waypoint path and a place in the
 * mission's list. Most tests call the trigger handler directly after one step and then advance
 * frames of 0.02 s; one moves a player into the volume instead.
 */
#include "game/animals/SpawnWonderingAnimals.h"

#include "game/animals/AnimalAIFixture.h"
#include "game/animals/AnimalBehaviour.h"
#include "game/hunting/LevelTargetManager.h"
#include "platform/visual_extras.h"

namespace wh::test {
namespace {

class WanderingSpawner : public AnimalAIFixture {
protected:
    using Config = SpawnWonderingAnimals::AnimalSpawnConfiguration;

    /// An animal template with a switched-off brain (no thinking here) and an outline.
    GameObject& animalTemplate(const char* name) {
        GameObject& t = CreateTemplate(name);
        AnimalAIScript& ai = t.addComponent<AnimalAIScript>();
        ai.setEnabled(false);
        ai.Animal_Name = name;
        t.addComponent<Outline>().setEnabled(false);
        return t;
    }
    /// n spawn points 10 m apart along x from x0, each with a default settings record.
    std::vector<Ref<GameObject>> points(int n, float x0 = 0) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            // Built by appending: "X" + to_string trips a false -Wrestrict in GCC 12.
            std::string name = "Point";
            name += std::to_string(i);
            GameObject& p = CreateObject(name);
            p.transform().setPosition({x0 + 10.0f * i, 0, 0});
            p.addComponent<AnimalBehaviour>();
            out.emplace_back(&p);
        }
        return out;
    }
    static Config config(GameObject& animal, std::vector<Ref<GameObject>> at, int n) {
        Config c;
        c.Spawn = true;
        c.NumberOAnimals = n;
        c.AnimalName = animal.name();
        // The template's name is also its brain's Animal_Name, which is what spawnedX filters by.
        c.AnimalObject = &animal;
        c.SpawnPosition = std::move(at);
        return c;
    }
    SpawnWonderingAnimals& spawner(std::vector<Config> configs) {
        GameObject& o = CreateObject("Herd spot");
        BoxCollider& box = o.addComponent<BoxCollider>(Vec3(0), Vec3(20, 4, 20));
        box.isTrigger = true;
        SpawnWonderingAnimals& s = o.addComponent<SpawnWonderingAnimals>();
        // Configurations must be in place before a trigger arrives, since the handler works from
        // them.
        s.animConfig = std::move(configs);
        return s;
    }
    /// A collider on an object with tag, to walk into a spawner.
    Collider& visitor(const std::string& tag) {
        GameObject& o = CreateObject("Visitor " + tag);
        o.setTag(tag);
        return o.addComponent<SphereCollider>();
    }
    // X positions of the spawned animals of one species. Templates carry the same brain and name,
    // so they are skipped. Tests compare the result with ordered lists and therefore rely on the
    // search returning animals in spawn order.
    static std::vector<float> spawnedX(const std::string& species) {
        std::vector<float> xs;
        for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>(true))
            if (!ai->gameObject().isTemplate() && ai->Animal_Name == species)
                xs.push_back(ai->transform().position().x);
        return xs;
    }
};

TEST_F(WanderingSpawner, TakenThirdPointEndsTheConfigurationAfterTwoAnimalsOneSecondApart) {
    GameObject& gazelle = animalTemplate("Gazelle");
    std::vector<Ref<GameObject>> at = points(5);
    // Marks the point at x = 20 as taken. It ends the sequence rather than being skipped: the free
    // points at 30 and 40 are never used.
    at[2]->getComponent<AnimalBehaviour>()->thisIsAccopied = true;
    SpawnWonderingAnimals& s = spawner({config(gazelle, at, 5)});
    step();
    s.onTriggerEnter(visitor("Player"));
    // No frame has run since the trigger, so the first animal comes from the call itself.
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0}));
    step(48);  // 0.96 s
    EXPECT_EQ(spawnedX("Gazelle").size(), 1u);
    step(3);  // 1.02 s
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 10}));
    // Six more seconds would be ample for the remaining animals if the sequence were still
    // running.
    step(300);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 10}));
    EXPECT_EQ(s.spawnedCount(), 2);
}

TEST_F(WanderingSpawner, UsedConfigurationsSpawnSideBySideAndUnusedOnesNot) {
    GameObject& gazelle = animalTemplate("Gazelle");
    GameObject& hyena = animalTemplate("Hyena");
    GameObject& tiger = animalTemplate("Tiger");
    // This configuration is complete and valid, so only its cleared Spawn flag can keep the tigers
    // away.
    Config off = config(tiger, points(2, 200), 2);
    off.Spawn = false;
    SpawnWonderingAnimals& s =
        spawner({config(gazelle, points(3), 3), off, config(hyena, points(3, 100), 3)});
    step();
    s.onTriggerEnter(visitor("Player"));
    // Both herds have their first animal at once; neither waits for the other to finish.
    EXPECT_EQ(spawnedX("Gazelle").size(), 1u);
    EXPECT_EQ(spawnedX("Hyena").size(), 1u);
    // Three animals need two seconds after the trigger, and 150 frames give three.
    step(150);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{0, 10, 20}));
    EXPECT_EQ(spawnedX("Hyena"), (std::vector<float>{100, 110, 120}));
    EXPECT_TRUE(spawnedX("Tiger").empty());
}

TEST_F(WanderingSpawner, OnlyThePlayerTagWakesItAndEveryEntrySpawnsAgain) {
    GameObject& gazelle = animalTemplate("Gazelle");
    SpawnWonderingAnimals& s = spawner({config(gazelle, points(1), 1)});
    // An empty entry serves as a marker: it must survive a visitor with another tag and vanish
    // when the player's entry clears the list.
    s.List_animalAIScripts.emplace_back();
    step();
    s.onTriggerEnter(visitor("Nonaggressive"));
    step(60);
    EXPECT_TRUE(spawnedX("Gazelle").empty());
    EXPECT_EQ(s.List_animalAIScripts.size(), 1u);
    Collider& player = visitor("Player");
    s.onTriggerEnter(player);
    EXPECT_TRUE(s.List_animalAIScripts.empty());
    step(60);
    // The second entry spawns at the same single point, so having spawned there before does not
    // block it.
    s.onTriggerEnter(player);
    step(60);
    EXPECT_EQ(spawnedX("Gazelle").size(), 2u);
}

TEST_F(WanderingSpawner, PlayerWalkingIntoTheVolumeSpawns) {
    GameObject& gazelle = animalTemplate("Gazelle");
    // The handler is not called here; the spawn has to come from the physics overlap once the
    // player is moved from x = 40 into the box around the origin.
    spawner({config(gazelle, points(1, 3), 1)});
    GameObject& player = walker("Hunter", {40, 0, 0});
    player.setTag("Player");
    step(5);
    EXPECT_TRUE(spawnedX("Gazelle").empty());
    player.transform().setPosition({2, 1, 0});
    step(5);
    EXPECT_EQ(spawnedX("Gazelle"), (std::vector<float>{3}));
}

TEST_F(WanderingSpawner, SpawnPointSettingsReachTheBrain) {
    GameObject& tiger = animalTemplate("Tiger");
    std::vector<Ref<GameObject>> at = points(1);
    // The record sits on the spawn point, not on the template, so two animals of one species can
    // behave differently. Several fields have a slightly different name on the brain, such as
    // targetTags and TargetTag, or EatFood and EatingFood.
    AnimalBehaviour& rec = *at[0]->getComponent<AnimalBehaviour>();
    rec.AggressiveAnimal = true;
    rec.targetTags = {"Player"};
    rec.Rush = true;
    rec.DetectDistance = 45;
    // Bits 4 and 5 are set; the mask must arrive unchanged.
    rec.TargetLayer = 0x30;
    rec.UseWaypointSystem = true;
    rec.FollowWaypointSystem = true;
    rec.RunAwayWithWaypoint = true;
    rec.LeaveEveryThingAndAttack = true;
    rec.DonotAttackAnyone = false;
    rec.EnableOutLine = true;
    rec.EatFood = true;
    // Not passed on by this spawner:
    rec.EnimalCanGoInReverse = true;
    rec.Health = 5;
    SpawnWonderingAnimals& s = spawner({config(tiger, at, 1)});
    step();
    s.onTriggerEnter(visitor("Player"));
    std::vector<AnimalAIScript*> ais;
    for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>(true))
        if (!ai->gameObject().isTemplate()) ais.push_back(ai);
    ASSERT_EQ(ais.size(), 1u);
    const AnimalAIScript& ai = *ais[0];
    EXPECT_TRUE(ai.AggressiveAnimal);
    EXPECT_EQ(ai.TargetTag, (std::vector<std::string>{"Player"}));
    EXPECT_TRUE(ai.Rush);
    EXPECT_FLOAT_EQ(ai.DetectDistance, 45.0f);
    EXPECT_EQ(ai.TargetLayer, 0x30u);
    EXPECT_TRUE(ai.useWaypointSystem);
    EXPECT_TRUE(ai.FollowWaypointSystem);
    EXPECT_TRUE(ai.RunAwayWithWaypoints);
    EXPECT_TRUE(ai.LeaveEveryThingAndAttack);
    EXPECT_FALSE(ai.DoNotAttackAnyOne);
    EXPECT_TRUE(ai.EatingFood);
    // EnimalCanGoInReverse was set on the record but must not show up here.
    EXPECT_FALSE(ai.ReverseFromLastIndex);
    ASSERT_TRUE(ai.outlineFillShare);
    // The template's outline is switched off, so an enabled one shows that EnableOutLine was
    // applied to the spawned animal.
    EXPECT_TRUE(ai.outlineFillShare->enabled());
    // Without a mission in the scene the animal is not listed.
    EXPECT_TRUE(LevelTargetManager::All_instaitedAnimal->empty());
}

TEST_F(WanderingSpawner, AnimalsAreListedWhenAMissionExists) {
    // The mission has to exist before the animals spawn, because they are listed only if there is
    // one.
    CreateObject("Mission").addComponent<LevelTargetManager>();
    GameObject& gazelle = animalTemplate("Gazelle");
    SpawnWonderingAnimals& s = spawner({config(gazelle, points(2), 2)});
    step();
    s.onTriggerEnter(visitor("Player"));
    step(60);
    ASSERT_EQ(LevelTargetManager::All_instaitedAnimal->size(), 2u);
    // The list keeps spawn order: the second entry is the animal from the point at x = 10.
    EXPECT_EQ(LevelTargetManager::All_instaitedAnimal.get()[1]->transform().position().x, 10.0f);
}

TEST_F(WanderingSpawner, EachAnimalGetsItsOwnWaypointCopyUnlessSceneBased) {
    GameObject& gazelle = animalTemplate("Gazelle");
    WaypointsManager& path = waypoints({{0, 0, 5}, {0, 0, 10}});
    // The first round gives each animal its own copy, at x = 0 and 10; the second shares the
    // scene's path, at x = 100 and 110. The position later tells which round an animal belongs to.
    for (bool shared : {false, true}) {
        SpawnWonderingAnimals& s = spawner({config(gazelle, points(2, shared ? 100.0f : 0.0f), 2)});
        s.WaypointSystem = &path.gameObject();
        s.SceneBased_Waypoint = shared;
        step();
        s.onTriggerEnter(visitor("Player"));
        step(60);
    }
    std::vector<WaypointsManager*> managers;
    for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>(true)) {
        if (ai->gameObject().isTemplate()) continue;
        ASSERT_TRUE(ai->WaypointSystem);
        const bool shared = ai->transform().position().x >= 100;
        if (shared)
            EXPECT_EQ(ai->WaypointSystem.get(), &path);
        else {
            EXPECT_NE(ai->WaypointSystem.get(), &path);
            // The copy stands at the animal's spawn point.
            EXPECT_EQ(ai->WaypointSystem->transform().position(), ai->transform().position());
            managers.push_back(ai->WaypointSystem.get());
        }
    }
    // Only the copies of the first round were collected, and the two animals must not share one.
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_NE(managers[0], managers[1]);
}

TEST_F(WanderingSpawner, CountsBeyondThePointsOrRangeStopWithAWarning) {
    struct Case {
        int asked, points, expected;
    };
    // Asking for 3 with 2 points yields 2 animals, while a negative count or an empty point list
    // yields none; each of these logs one warning. Asking for 2 with 2 points is met in full and
    // stays silent.
    for (Case c : {Case{3, 2, 2}, Case{-4, 2, 0}, Case{2, 0, 0}, Case{2, 2, 2}}) {
        reboot();
        GameObject& t = animalTemplate("Gazelle");
        SpawnWonderingAnimals& s = spawner({config(t, points(c.points), c.asked)});
        step();
        s.onTriggerEnter(visitor("Player"));
        // Four seconds, longer than even three animals at one-second gaps would take.
        step(200);
        EXPECT_EQ(int(spawnedX("Gazelle").size()), c.expected) << c.asked << " at " << c.points;
        EXPECT_EQ(log.count(LogLevel::Warning, "SpawnWonderingAnimals"),
                  c.expected == c.asked ? 0 : 1)
            << c.asked << " at " << c.points;
    }
}

}  // namespace
}  // namespace wh::test
