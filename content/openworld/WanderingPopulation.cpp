#include "content/openworld/WanderingPopulation.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "game/animals/AnimalAIScript.h"
#include "game/animals/AnimalBehaviour.h"
#include "game/animals/ObjectMove.h"
#include "game/animals/RandomMovement.h"
#include "game/animals/RandomNavMeshPosition.h"
#include "game/animals/RandomObjectActivator.h"
#include "game/animals/SpawnWonderingAnimals.h"
#include "game/animals/WaypointsManager.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace wh::content::openworld {

namespace {

using animals::HuntingSpecies;

// Grazers the herds and the keeper bring, and the predators that roam.
constexpr HuntingSpecies kGrazers[] = {HuntingSpecies::Gazelle, HuntingSpecies::Buffalo,
                                       HuntingSpecies::Dromedary, HuntingSpecies::Giraffe};
constexpr HuntingSpecies kPredators[] = {HuntingSpecies::Hyena, HuntingSpecies::Cheetah,
                                         HuntingSpecies::Tiger};
// The keeper's mix: mostly grazers, now and then a predator.
constexpr HuntingSpecies kKept[] = {HuntingSpecies::Gazelle, HuntingSpecies::Buffalo,
                                    HuntingSpecies::Gazelle, HuntingSpecies::Dromedary,
                                    HuntingSpecies::Hyena,   HuntingSpecies::Giraffe,
                                    HuntingSpecies::Gazelle, HuntingSpecies::Cheetah};

// Widest screen the game runs on (20:9): the camera's horizontal half-angle follows from it.
constexpr float kWidestAspect = 20.0f / 9.0f;
// Metres a ring point may be moved onto the navigation mesh.
constexpr float kSnapReach = 12.0f;
// Tries per placement before the keeper waits for the next tick.
constexpr int kPlacementTries = 6;
// Height of the birds' loop: above the 100 m the waypoint container reaches down to the
// mesh, so the loop stays in the sky.
constexpr float kSkyHeight = 110.0f;

int clampInt(const char* what, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return value;
    const int fixed = std::clamp(value, lo, hi);
    Log::warning(std::string("WanderingPopulation: ") + what + " " + std::to_string(value) +
                 " is out of range; using " + std::to_string(fixed));
    return fixed;
}

float clampFloat(const char* what, float value, float lo, float hi, float fallback) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
    Log::warning(std::string("WanderingPopulation: ") + what + " " + std::to_string(value) +
                 " is out of range; using " + std::to_string(fixed));
    return fixed;
}

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

std::string numbered(const char* stem, int i) {
    std::string name = stem;
    name += ' ';
    name += std::to_string(i);
    return name;
}

// The layout's own generator, so the same seed lays the same map out whatever the game's
// random draws were before.
class Layout {
public:
    explicit Layout(std::uint64_t seed) : rng_(seed) {}
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }

private:
    std::mt19937_64 rng_;
};

// A loop of n waypoints on a circle of radius around centre (world metres), under parent.
GameObject& loop(Transform& parent, const char* name, Vec3 centre, float radius, int n) {
    GameObject& root = CreateObject(name, &parent);
    root.transform().setPosition(centre);
    for (int i = 0; i < n; ++i) {
        const float a = glm::radians(360.0f * float(i) / float(n));
        GameObject& w = CreateObject(numbered("Waypoint", i + 1), &root.transform());
        w.transform().setPosition(centre + Vec3(std::cos(a), 0, std::sin(a)) * radius);
    }
    root.addComponent<WaypointsManager>();
    return root;
}

// A proximity spawner at centre whose trigger reaches `reach` metres out, spawning `count`
// animals of template at points around centre, each walking the spot's loop.
SpawnWonderingAnimals& spot(Transform& parent, const std::string& name, Vec3 centre, float reach,
                            GameObject& animalTemplate, int count, float loopRadius, bool hunter,
                            int health) {
    GameObject& o = CreateObject(name, &parent);
    o.transform().setPosition(centre);
    BoxCollider& volume = o.addComponent<BoxCollider>(Vec3(0), Vec3(reach * 2, 40, reach * 2));
    volume.isTrigger = true;
    auto& spawner = o.addComponent<SpawnWonderingAnimals>();
    spawner.SceneBased_Waypoint = true;
    spawner.WaypointSystem = loop(o.transform(), "Loop", centre, loopRadius, 6);
    spawner.SpawnDelay = 0.3f;
    SpawnWonderingAnimals::AnimalSpawnConfiguration config;
    config.Spawn = true;
    config.NumberOAnimals = count;
    config.AnimalName = animalTemplate.name();
    config.AnimalObject = animalTemplate;
    for (int j = 0; j < count; ++j) {
        const float a = glm::radians(360.0f * float(j) / float(std::max(count, 1)));
        GameObject& p = CreateObject(numbered("Point", j + 1), &o.transform());
        p.transform().setPositionAndRotation(centre + Vec3(std::cos(a), 0, std::sin(a)) * 4.0f,
                                             math::AngleAxis(float(j) * 73.0f, kUp));
        auto& record = p.addComponent<AnimalBehaviour>();
        record.UseWaypointSystem = true;
        record.FollowWaypointSystem = true;
        record.Health = health;
        if (hunter) {
            // Walks its beat and goes for the hunter once he comes within sight.
            record.AggressiveAnimal = true;
            record.DonotAttackAnyone = false;
            record.targetTags = {"Player"};
            record.DetectDistance = 30;
        } else {
            record.EatFood = true;
        }
        config.SpawnPosition.emplace_back(p);
    }
    spawner.animConfig.push_back(std::move(config));
    return spawner;
}

// A small bird built from primitives.
GameObject& bird(Transform& parent, const std::string& name, Vec3 local, const Material& feathers) {
    GameObject& b = CreateObject(name, &parent);
    b.transform().setLocalPosition(local);
    b.addComponent<MeshRenderer>(PrimitiveShape::Sphere, feathers);
    b.transform().setLocalScale({0.6f, 0.3f, 1.0f});
    GameObject& wings = CreateObject("Wings", &b.transform());
    wings.addComponent<MeshRenderer>(PrimitiveShape::Box, feathers);
    wings.transform().setLocalScale({4.0f, 0.1f, 0.8f});
    return b;
}

// A hare: a ground critter that strolls its own few waypoints.
GameObject& hare(Transform& parent, const std::string& name, Vec3 at, Layout& layout,
                 const Material& fur) {
    GameObject& h = CreateObject(name, &parent);
    h.transform().setPosition(at + Vec3(0, 0.25f, 0));
    GameObject& body = CreateObject("Body", &h.transform());
    body.addComponent<MeshRenderer>(PrimitiveShape::Sphere, fur);
    body.transform().setLocalScale({0.35f, 0.3f, 0.55f});
    GameObject& head = CreateObject("Head", &h.transform());
    head.addComponent<MeshRenderer>(PrimitiveShape::Sphere, fur);
    head.transform().setLocalPosition({0, 0.15f, 0.3f});
    head.transform().setLocalScale({0.2f, 0.2f, 0.25f});
    auto& walk = h.addComponent<RandomMovement>();
    walk.moveSpeed = 1.5f;
    for (int i = 0; i < 4; ++i) {
        GameObject& w = CreateObject(numbered(name.c_str(), i + 1) + " stop", &parent);
        w.transform().setPosition(at +
                                  Vec3(layout.uniform(-12, 12), 0.25f, layout.uniform(-12, 12)));
        walk.waypoints.emplace_back(w);
    }
    return h;
}

}  // namespace

void PopulationKeeper::checkSettings() {
    if (checked_) return;
    checked_ = true;
    roaming = clampInt("roaming", roaming, 0, 2000);
    spawnPerTick = clampInt("spawnPerTick", spawnPerTick, 1, 200);
    spawnMin = clampFloat("spawnMin", spawnMin, 10, 1000, 70);
    spawnMax = clampFloat("spawnMax", spawnMax, spawnMin, 1000, spawnMin + 80);
    despawnDistance =
        clampFloat("despawnDistance", despawnDistance, spawnMax + 10, 5000, spawnMax + 70);
    tickSeconds = clampFloat("tickSeconds", tickSeconds, 0.02f, 60, 0.5f);
    viewMargin = clampFloat("viewMargin", viewMargin, 0, 90, 20);
}

void PopulationKeeper::onStart() {
    checkSettings();
    if (GameObject* sleeping = wakeOnStart.get()) sleeping->setActive(true);
}

void PopulationKeeper::onUpdate() {
    untilTick_ -= Time::deltaTime();
    if (untilTick_ > 0) return;
    untilTick_ += tickSeconds;
    // A long frame does not buy a burst of ticks.
    if (untilTick_ < 0) untilTick_ = 0;
    Tick();
}

bool PopulationKeeper::IsSpawnSpot(Vec3 point) const {
    const GameObject* who = player.get();
    if (!who) return false;
    const float d = glm::length(flat(point - who->transform().position()));
    if (d < spawnMin || d > spawnMax) return false;
    const GameObject* eye = camera.get();
    const Camera* lens = eye ? eye->getComponent<Camera>() : Camera::main();
    if (!eye && lens) eye = &lens->gameObject();
    if (!eye) return true;
    const Vec3 to = point - eye->transform().position();
    if (glm::dot(to, to) < 1e-6f) return false;
    const float fov = lens ? std::clamp(lens->fieldOfView, 1.0f, 179.0f) : 60.0f;
    const float half = glm::degrees(std::atan(std::tan(glm::radians(fov * 0.5f)) * kWidestAspect));
    return math::Angle(eye->transform().forward(), to) > half + viewMargin;
}

void PopulationKeeper::Tick() {
    checkSettings();
    const GameObject* who = player.get();
    if (!who) return;
    const Vec3 at = who->transform().position();
    // Forget the gone and the dead (their bodies are the death sequence's), remove the far.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        GameObject* animal = kept_[i].get();
        if (!animal || animal->destroyPending()) continue;
        const AnimalAIScript* ai = animal->getComponent<AnimalAIScript>();
        if (!ai || ai->isDead) continue;
        if (glm::length(flat(animal->transform().position() - at)) > despawnDistance) {
            Destroy(*animal);
            ++removed_;
            continue;
        }
        kept_[keep++] = kept_[i];
    }
    kept_.resize(keep);
    // A herd comes once: its volume is closed after its first spawn, so walking in and out
    // does not pile up copies of it.
    for (const Ref<SpawnWonderingAnimals>& spawner : spots)
        if (SpawnWonderingAnimals* sp = spawner.get(); sp && sp->spawnedCount() > 0)
            if (Collider* volume = sp->getComponent<Collider>(); volume && volume->enabled())
                volume->setEnabled(false);
    for (int n = 0; n < spawnPerTick && int(kept_.size()) < roaming; ++n)
        if (!placeOne()) break;
}

bool PopulationKeeper::placeOne() {
    if (templates.empty()) return false;
    const GameObject* who = player.get();
    if (!who) return false;
    const Vec3 centre = who->transform().position();
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        // Uniform over the ring's area, not bunched at its inner edge.
        const float r2 = Random::Range(spawnMin * spawnMin, spawnMax * spawnMax);
        const float r = std::sqrt(r2);
        const float a = glm::radians(Random::Range(0.0f, 360.0f));
        const Vec3 probe = centre + Vec3(std::cos(a) * r, 0, std::sin(a) * r);
        if (!IsSpawnSpot(probe)) continue;
        const auto hit = NavMesh::samplePosition(probe, kSnapReach);
        if (!hit || !IsSpawnSpot(hit->position)) continue;
        GameObject* animalTemplate = templates[nextTemplate_ % templates.size()].get();
        ++nextTemplate_;
        if (!animalTemplate) continue;
        GameObject& animal = Instantiate(*animalTemplate, hit->position,
                                         math::AngleAxis(Random::Range(0.0f, 360.0f), kUp));
        if (AnimalAIScript* ai = animal.getComponent<AnimalAIScript>()) {
            const int slot = animals::SpeciesSlot(ai->Animal_Name);
            if (slot >= 0 && animals::StatsOf(HuntingSpecies(slot)).predator) {
                ai->DoNotAttackAnyOne = false;
                ai->TargetTag = {"Player"};
                ai->DetectDistance = 25.0f;
            }
            // Kept animals stay off the mission's animal list: the keeper removes them by
            // the hundred, and the list only sheds entries when an animal dies.
        }
        // Without a waypoint container the brain leaves the agent's destination alone, so
        // the wanderer's random mesh points steer it.
        auto& wander = animal.addComponent<RandomNavMeshPosition>();
        wander.maxDistance = 40.0f;
        kept_.emplace_back(animal);
        ++placed_;
        return true;
    }
    return false;
}

void PopulationKeeper::describe(std::vector<std::string>& lines) const {
    lines.push_back("roaming: " + std::to_string(roaming));
    lines.push_back("kept: " + std::to_string(kept_.size()));
    lines.push_back("placed: " + std::to_string(placed_));
    lines.push_back("removed: " + std::to_string(removed_));
}

GameObject& AddWanderingPopulation(Transform& parent, Ref<GameObject> player,
                                   const PopulationSettings& given) {
    PopulationSettings s = given;
    s.herds = clampInt("herds", s.herds, 0, 64);
    s.herdSize = clampInt("herdSize", s.herdSize, 1, 40);
    s.predators = clampInt("predators", s.predators, 0, 200);
    s.wanderers = clampInt("wanderers", s.wanderers, 0, 200);
    s.mapHalfSize = clampFloat("mapHalfSize", s.mapHalfSize, 10, 5000, 300);
    s.centreX = clampFloat("centreX", s.centreX, -10000, 10000, 0);
    s.centreZ = clampFloat("centreZ", s.centreZ, -10000, 10000, 0);

    GameObject& root = CreateObject("Wandering Population", &parent);
    Transform& r = root.transform();
    Layout layout(s.seed);
    auto anywhere = [&] {
        return Vec3(s.centreX + layout.uniform(-s.mapHalfSize, s.mapHalfSize), 0,
                    s.centreZ + layout.uniform(-s.mapHalfSize, s.mapHalfSize));
    };
    std::array<Ref<GameObject>, animals::kHuntingSpeciesCount> species = s.species;
    auto templateOf = [&](HuntingSpecies kind) -> GameObject& {
        Ref<GameObject>& slot = species[std::size_t(kind)];
        if (!slot) slot = animals::MakeHuntingSpecies(kind);
        return *slot;
    };

    // Everything with a waypoint loop sleeps until the keeper starts (see wakeOnStart).
    GameObject& sleeping = CreateObject("Herds", &r);
    sleeping.setActive(false);
    Transform& z = sleeping.transform();
    std::vector<Ref<SpawnWonderingAnimals>> spots;
    for (int h = 0; h < s.herds; ++h) {
        const HuntingSpecies kind = kGrazers[std::size_t(h) % std::size(kGrazers)];
        spots.emplace_back(spot(z, numbered("Herd", h + 1), anywhere(), 60.0f, templateOf(kind),
                                s.herdSize, 14.0f, false, animals::StatsOf(kind).hp));
    }
    // Predators hunt in pairs; each pair walks a wide beat.
    for (int left = s.predators, d = 0; left > 0; left -= 2, ++d) {
        const HuntingSpecies kind = kPredators[std::size_t(d) % std::size(kPredators)];
        spots.emplace_back(spot(z, numbered("Den", d + 1), anywhere(), 90.0f, templateOf(kind),
                                std::min(left, 2), 35.0f, true, animals::StatsOf(kind).hp));
    }

    GameObject& keeperObject = CreateObject("Keeper", &r);
    auto& keeper = keeperObject.addComponent<PopulationKeeper>();
    keeper.player = player;
    keeper.roaming = s.roaming;
    keeper.spawnMin = s.spawnMin;
    keeper.spawnMax = s.spawnMax;
    keeper.despawnDistance = s.despawnDistance;
    keeper.spots = std::move(spots);
    keeper.wakeOnStart = sleeping;
    for (HuntingSpecies kind : kKept)
        keeper.templates.emplace_back(templateOf(kind));

    // Decorative life. Hares stroll their own stops; a flock circles over the map, picked
    // at random from a few; a lone bird loops the sky path, which is built last so it is
    // the newest waypoint container when the bird starts.
    const Material fur("Hare", Color{0.55f, 0.45f, 0.32f, 1});
    const Material feathers("Bird", Color{0.12f, 0.1f, 0.1f, 1});
    GameObject& critters = CreateObject("Critters", &r);
    for (int i = 0; i < s.wanderers; ++i)
        hare(critters.transform(), numbered("Hare", i + 1), anywhere(), layout, fur);
    GameObject& sky = CreateObject("Sky", &r);
    sky.setActive(false);
    auto& flocks = sky.addComponent<RandomObjectActivator>();
    for (int f = 0; f < 3; ++f) {
        GameObject& flock = CreateObject(numbered("Flock", f + 1), &sky.transform());
        flock.setActive(false);
        flock.transform().setPosition(anywhere() + Vec3(0, 60.0f + 10.0f * float(f), 0));
        for (int b = 0; b < 5 + f; ++b) {
            const float a = glm::radians(360.0f * float(b) / float(5 + f));
            bird(flock.transform(), numbered("Bird", b + 1),
                 Vec3(std::cos(a), 0.1f * float(b % 2), std::sin(a)) * (25.0f + 5.0f * float(f)),
                 feathers);
        }
        flocks.objectsToActivate.emplace_back(flock);
    }
    sky.setActive(true);
    loop(z, "Sky Path", Vec3(s.centreX, kSkyHeight, s.centreZ), s.mapHalfSize * 0.6f, 8);
    GameObject& lone = bird(z, "Lone Bird", Vec3(0), feathers);
    lone.transform().setPosition(Vec3(s.centreX, kSkyHeight, s.centreZ));
    lone.addComponent<ObjectMove>();
    return root;
}

}  // namespace wh::content::openworld
