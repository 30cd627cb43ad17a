/*
 * Checks that wandering animals are placed, kept and removed around a hunter on a baked ground,
 * and that the builder sets up herds, predators and sky life. Most tests bake a ground, create the
 * hunter, then attach a PopulationKeeper to him, in that order, since the keeper needs his camera.
 * They then run 0.02 s frames or call Tick() directly and read kept() and removedCount(). The
 * later tests go through AddWanderingPopulation() instead and inspect the object tree it returns.
 */
#include "content/openworld/WanderingPopulation.h"

#include <cmath>

#include "game/animals/AnimalAIScript.h"
#include "game/animals/ObjectMove.h"
#include "game/animals/RandomNavMeshPosition.h"
#include "game/animals/RandomObjectActivator.h"
#include "game/animals/SpawnWonderingAnimals.h"
#include "game/hunting/LevelTargetManager.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "runtime/navigation/NavigationWorld.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::openworld::AddWanderingPopulation;
using content::openworld::PopulationKeeper;
using content::openworld::PopulationSettings;

class Population : public TestWorld {
protected:
    void SetUp() override { boot(); }
    // Time moves in fixed 0.02 s frames, so the timing tests can count frames: step(25) is half a
    // second.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            app().frame(0.02f);
    }
    /// A walkable ground of side metres around the origin, baked into the mesh.
    void ground(float side) {
        GameObject& g = CreateObject("Ground");
        GroundCollider& c = g.addComponent<GroundCollider>();
        c.navigationWalkable = true;
        c.navigationSize = {side, side};
        NavigationWorld::current().rebuild(true);
        ASSERT_TRUE(NavigationWorld::current().hasMesh());
    }
    /// The hunter at the origin with his camera looking along +z.
    GameObject& hunter() {
        GameObject& p = CreateObject("Player");
        p.setTag("Player");
        p.transform().setPosition({0, 1, 0});
        p.addComponent<CharacterController>();
        // The eye is a child of the player, so it follows when a test moves him. It ends up 1.7 m
        // above the ground.
        GameObject& eye = CreateObject("Eye", &p.transform());
        eye.transform().setLocalPosition({0, 0.7f, 0});
        eye.addComponent<Camera>().fieldOfView = 60;
        camera_ = &eye;
        return p;
    }
    /// A switched-off animal template (the keeper's wanderer still steers its agent).
    GameObject& animalTemplate(const char* name) {
        GameObject& t = CreateTemplate(name);
        t.addComponent<NavMeshAgent>();
        AnimalAIScript& ai = t.addComponent<AnimalAIScript>();
        ai.setEnabled(false);
        ai.Animal_Name = name;
        return t;
    }
    // Call hunter() first: it sets camera_, which is dereferenced here. The ring and distance are
    // plain fields, so a test can still overwrite them before the first frame.
    PopulationKeeper& keeper(GameObject& player, int roaming) {
        PopulationKeeper& k = CreateObject("Keeper").addComponent<PopulationKeeper>();
        k.player = player;
        k.camera = *camera_;
        k.roaming = roaming;
        // A small ring keeps the baked ground small (a large bake costs a second).
        k.spawnMin = 20;
        k.spawnMax = 40;
        // This lies 20 m beyond the ring, so a newly placed animal is not at once far enough away
        // to be removed.
        k.despawnDistance = 60;
        k.templates = {animalTemplate("Gazelle")};
        return k;
    }
    /// Degrees between the camera's forward and the direction to point.
    float offView(Vec3 point) const {
        // This is the full angle in space, including the slight downward tilt from the eye to the
        // ground. For a point less than 90 degrees to the side, that tilt only widens the angle,
        // so the 72 degree check still holds.
        return math::Angle(camera_->transform().forward(), point - camera_->transform().position());
    }
    // Null until hunter() runs; keeper() and offView() both rely on it.
    GameObject* camera_ = nullptr;
};

TEST_F(Population, SpawnSpotsLieInTheRingAndOutsideTheView) {
    GameObject& player = hunter();
    // No animals are wanted and no frame is run: IsSpawnSpot() is asked directly, with the ring
    // set to 70 to 150 m below.
    PopulationKeeper& k = keeper(player, 0);
    k.spawnMin = 70;
    k.spawnMax = 150;
    // Half the view across at 20:9 is 52 degrees, plus the 20 degree margin: 72 degrees.
    struct Case {
        float yawDegrees, distance;
        bool spot;
    };
    // The pairs straddle each limit: 69 and 71 m around the near edge, 149 and 151 m around the
    // far one. Yaw 60 is outside the 52 degree half view but inside the margin, so it must still
    // be refused.
    for (Case c : {Case{0, 100, false}, Case{60, 100, false}, Case{80, 100, true},
                   Case{180, 100, true}, Case{180, 69, false}, Case{180, 71, true},
                   Case{180, 149, true}, Case{180, 151, false}, Case{-90, 120, true}}) {
        const float a = glm::radians(c.yawDegrees);
        // Yaw is measured from +z towards +x, so -90 degrees at 120 m gives about (-120, 0, 0),
        // directly to the hunter's left.
        const Vec3 point{std::sin(a) * c.distance, 0, std::cos(a) * c.distance};
        EXPECT_EQ(k.IsSpawnSpot(point), c.spot) << c.yawDegrees << " deg, " << c.distance << " m";
    }
}

TEST_F(Population, NewAnimalsStandOnTheMeshOutOfSightAroundThePlayer) {
    // A side of 100 m reaches 50 m from the origin, so the whole 40 m ring has mesh under it.
    ground(100);
    GameObject& player = hunter();
    PopulationKeeper& k = keeper(player, 40);
    step();
    // At eight animals a tick, 40 need five ticks, which leaves room for attempts that find no
    // spot. Calling Tick() directly runs no frames in between, so the animals get no frame time to
    // wander out of the ring.
    for (int i = 0; i < 10; ++i)
        k.Tick();
    ASSERT_EQ(k.kept().size(), 40u);
    for (const Ref<GameObject>& animal : k.kept()) {
        const Vec3 p = animal->transform().position();
        const auto hit = NavMesh::samplePosition(p, 1.0f);
        ASSERT_TRUE(hit);
        EXPECT_LT(hit->distance, 0.3f);
        // The hunter stands at the origin, so the length of x and z is the flat distance to him.
        const float d = std::hypot(p.x, p.z);
        EXPECT_GE(d, 20.0f);
        EXPECT_LE(d, 40.0f);
        EXPECT_GT(offView(p), 72.0f);
        EXPECT_TRUE(animal->getComponent<RandomNavMeshPosition>());
    }
}

TEST_F(Population, PlacesAFewPerTickOnItsTimer) {
    ground(100);
    GameObject& player = hunter();
    PopulationKeeper& k = keeper(player, 30);
    step();  // first tick: 8 at most
    EXPECT_EQ(k.kept().size(), 8u);
    step(23);  // 0.48 s: the next tick is not due yet
    EXPECT_EQ(k.kept().size(), 8u);
    // This makes 26 frames, or 0.52 s, just past the half second at which the second batch of
    // eight is due.
    step(2);
    EXPECT_EQ(k.kept().size(), 16u);
    // By 2.52 s more ticks have passed than are needed: one brings the count to 24, and the next
    // adds just the six still lacking.
    step(100);
    EXPECT_EQ(k.kept().size(), 30u);
}

TEST_F(Population, RemovesAnimalsBeyondTheDespawnDistanceOnly) {
    ground(100);
    GameObject& player = hunter();
    PopulationKeeper& k = keeper(player, 1);
    step();
    k.Tick();
    ASSERT_EQ(k.kept().size(), 1u);
    // A separate Ref is kept because the keeper's list drops its entry later, while the test still
    // has to watch the object.
    Ref<GameObject> first = k.kept()[0];
    const Vec3 at = first->transform().position();
    // The flat direction from the origin to the animal. Stepping back along it sets the hunter at
    // a chosen distance; his 1 m of height barely matters, as 59 m becomes about 59.01 m.
    const Vec3 away = glm::normalize(Vec3(at.x, 0, at.z));
    // 59 m away it stays; 61 m away it goes (none is asked to take its place, so the
    // hunter may stand off the ground's mesh).
    player.transform().setPosition(at - away * 59.0f + Vec3(0, 1, 0));
    k.Tick();
    EXPECT_EQ(k.removedCount(), 0);
    EXPECT_EQ(k.kept()[0].get(), first.get());
    player.transform().setPosition(at - away * 61.0f + Vec3(0, 1, 0));
    k.roaming = 0;
    k.Tick();
    EXPECT_EQ(k.removedCount(), 1);
    // Removal is only marked at this point. The object still exists until the next frame has run,
    // after which the Ref reads false.
    EXPECT_TRUE(first->destroyPending());
    EXPECT_TRUE(k.kept().empty());
    step();
    EXPECT_FALSE(first);
}

TEST_F(Population, DeadAnimalsAreForgottenNotRemoved) {
    ground(100);
    GameObject& player = hunter();
    PopulationKeeper& k = keeper(player, 1);
    step();
    k.Tick();
    ASSERT_EQ(k.kept().size(), 1u);
    Ref<GameObject> body = k.kept()[0];
    body->getComponent<AnimalAIScript>()->isDead = true;
    // One tick both drops the dead animal from the list and fills its place, so the count stays at
    // one but the entry is a different object.
    k.Tick();
    EXPECT_FALSE(body->destroyPending());
    EXPECT_EQ(k.removedCount(), 0);
    ASSERT_EQ(k.kept().size(), 1u);
    EXPECT_NE(k.kept()[0].get(), body.get());
}

TEST_F(Population, KeptAnimalsStayOffTheMissionList) {
    ground(100);
    CreateObject("Mission").addComponent<LevelTargetManager>();
    GameObject& player = hunter();
    PopulationKeeper& k = keeper(player, 6);
    step();
    // Six is below the eight allowed per tick, so one frame places them all. Without this check
    // the empty mission list could pass simply because no animal existed.
    ASSERT_EQ(k.kept().size(), 6u);
    EXPECT_TRUE(LevelTargetManager::All_instaitedAnimal->empty());
}

TEST_F(Population, WithoutAPlayerNothingHappens) {
    ground(100);
    // A tagged player is in the scene but is not handed to the keeper, whose player field stays
    // unset.
    hunter();
    PopulationKeeper& k = CreateObject("Keeper").addComponent<PopulationKeeper>();
    k.templates = {animalTemplate("Gazelle")};
    step(60);
    EXPECT_TRUE(k.kept().empty());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(Population, OutOfRangeSettingsAreClampedWithAWarning) {
    GameObject& player = hunter();
    PopulationKeeper& k = keeper(player, 5000);
    // NaN fails every ordered comparison, so a simple range test can let it through; here it must
    // fall back to 70.
    k.spawnMin = std::numeric_limits<float>::quiet_NaN();
    k.spawnMax = 150;
    k.despawnDistance = 20;
    step();
    EXPECT_EQ(k.roaming, 2000);
    EXPECT_FLOAT_EQ(k.spawnMin, 70.0f);
    // The ring ends at 150 m, so the smallest accepted distance is 150 + 10 = 160 m.
    EXPECT_FLOAT_EQ(k.despawnDistance, 160.0f);  // at least 10 m past the ring
    EXPECT_EQ(log.count(LogLevel::Warning, "WanderingPopulation"), 3);
}

TEST_F(Population, BuildsHerdsDensKeeperAndDecorativeLife) {
    ground(100);
    GameObject& player = hunter();
    GameObject& parent = CreateObject("Lobby");
    PopulationSettings s;
    s.herds = 3;
    s.herdSize = 4;
    s.predators = 3;
    s.wanderers = 2;
    s.roaming = 0;
    s.mapHalfSize = 30;
    GameObject& root = AddWanderingPopulation(parent.transform(), player, s);
    EXPECT_EQ(root.transform().parent(), &parent.transform());
    // The search must include inactive objects, since the herd group is still switched off at this
    // point.
    std::vector<SpawnWonderingAnimals*> spots =
        root.getComponentsInChildren<SpawnWonderingAnimals>(true);
    // Three herds of four, and the three predators as a pair and a single.
    ASSERT_EQ(spots.size(), 5u);
    int herdAnimals = 0, predators = 0;
    for (SpawnWonderingAnimals* sp : spots) {
        ASSERT_EQ(sp->animConfig.size(), 1u);
        // rfind with position 0 can match only at the start, which makes this a test for names
        // beginning with "Herd".
        if (sp->gameObject().name().rfind("Herd", 0) == 0)
            herdAnimals += sp->animConfig[0].NumberOAnimals;
        else
            predators += sp->animConfig[0].NumberOAnimals;
    }
    EXPECT_EQ(herdAnimals, 12);
    EXPECT_EQ(predators, 3);
    EXPECT_TRUE(root.transform().find("Keeper"));
    EXPECT_EQ(root.getComponentsInChildren<RandomObjectActivator>().size(), 1u);
    EXPECT_EQ(root.getComponentsInChildren<ObjectMove>(true).size(), 1u);
    // The herds wait for the keeper's start.
    EXPECT_FALSE(root.transform().find("Herds")->gameObject().activeSelf());
    step();
    EXPECT_TRUE(root.transform().find("Herds")->gameObject().activeSelf());
    // The flock picked at random is the only one shown.
    int flocks = 0;
    for (Transform* f : root.transform().find("Sky")->children())
        flocks += f->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(flocks, 1);
}

TEST_F(Population, BuildingLeavesTheMeshBakeToTheScene) {
    // A walkable ground that nothing has baked yet: building the population must not bake
    // it (the scene bakes once when it is built).
    GameObject& g = CreateObject("Ground");
    GroundCollider& c = g.addComponent<GroundCollider>();
    c.navigationWalkable = true;
    c.navigationSize = {100, 100};
    GameObject& player = hunter();
    PopulationSettings s;
    s.mapHalfSize = 40;
    AddWanderingPopulation(CreateObject("Lobby").transform(), player, s);
    // No frame has run, so a mesh found here could only have come from the build call.
    EXPECT_FALSE(NavigationWorld::current().hasMesh());
}

TEST_F(Population, AHerdComesOnceWhenThePlayerWalksIn) {
    ground(100);
    GameObject& player = hunter();
    PopulationSettings s;
    s.herds = 1;
    s.herdSize = 3;
    s.predators = 0;
    s.roaming = 0;
    s.wanderers = 0;
    s.mapHalfSize = 10;
    GameObject& root = AddWanderingPopulation(CreateObject("Lobby").transform(), player, s);
    SpawnWonderingAnimals& herd = *root.getComponentInChildren<SpawnWonderingAnimals>(true);
    // Templates carry the same script and must not be counted. Predators, roaming animals and
    // wanderers are all set to zero, so what remains is the herd.
    auto spawned = [] {
        int n = 0;
        for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>(true))
            n += ai->gameObject().isTemplate() ? 0 : 1;
        return n;
    };
    player.transform().setPosition({300, 1, 0});  // far outside the herd's volume
    step(5);
    EXPECT_EQ(spawned(), 0);
    const Vec3 spot = herd.transform().position();
    player.transform().setPosition(spot + Vec3(0, 1, 10));
    step(60);
    EXPECT_EQ(spawned(), 3);
    player.transform().setPosition(spot + Vec3(300, 1, 0));
    step(30);
    // The second visit lasts as long as the first, 60 frames, so a herd that could come again
    // would have had time to do so and raise the count above three.
    player.transform().setPosition(spot + Vec3(0, 1, 10));
    step(60);
    EXPECT_EQ(spawned(), 3);
}

}  // namespace
}  // namespace wh::test
