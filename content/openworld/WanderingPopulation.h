#pragma once
// The open world's living population, added under one parent object of the lobby:
//   - herds of grazers, each a proximity spawner at a spot of the map that places its
//     animals when the player arrives; they graze, then walk their own loop;
//   - predators that roam the map along a loop of their own and charge the hunter
//     once he comes within their detect distance;
//   - a keeper that holds a number of animals around the player: it places new ones
//     on the navigation mesh in a ring around him, never inside the camera's view, and
//     removes those that have fallen far behind;
//   - a few decorative wanderers (birds circling over the map, grazers that stroll to
//     random mesh points).
//
// Design note: the keeper works in ticks (a few spawns per tick), so a thousand animals
// never all appear in one frame. Every number of the settings is checked where it
// enters (clamped into range with one warning line).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/animals/HuntingSpecies.h"
#include "platform/engine.h"

namespace wh {
class SpawnWonderingAnimals;
}  // namespace wh

namespace wh::content::openworld {

/// How the population is laid out; the defaults suit the lobby map.
struct PopulationSettings {
    /// Herds of grazers placed on the map (0..64).
    int herds = 6;
    /// Animals per herd (1..40).
    int herdSize = 5;
    /// Predators roaming the map from the start (0..200).
    int predators = 3;
    /// Animals the keeper holds around the player (0..2000).
    int roaming = 24;
    /// Ring around the player where the keeper places animals, metres (10..1000).
    float spawnMin = 70.0f, spawnMax = 150.0f;
    /// Distance from the player beyond which a kept animal is removed, metres; at least
    /// spawnMax + 10 so new animals are not removed at once.
    float despawnDistance = 220.0f;
    /// Half-size of the square the herds and predators are spread over, metres, around
    /// centre (10..5000).
    float mapHalfSize = 300.0f;
    /// Centre of that square, world metres (x, z).
    float centreX = 0.0f, centreZ = 0.0f;
    /// Decorative wanderers (0..200).
    int wanderers = 4;
    /// Seed of the layout; the same seed lays the same map out.
    std::uint64_t seed = 12;
    /// The species templates by objective slot; missing ones are built under the parent.
    std::array<Ref<GameObject>, animals::kHuntingSpeciesCount> species{};
};

/// Holds `roaming` animals around the player: each tick it removes kept animals farther
/// than despawnDistance from the player (and forgets dead or destroyed ones), then places
/// up to spawnPerTick new ones at random mesh points of the ring around the player that
/// lie outside the camera's view.
class PopulationKeeper : public Component {
    WH_COMPONENT(PopulationKeeper)
public:
    PopulationKeeper() = default;

    /// The player object; nothing is placed or removed without it.
    Ref<GameObject> player;
    /// The camera object whose view new animals stay out of; without it the main camera
    /// is used, and without any camera only the ring rule holds.
    Ref<GameObject> camera;
    /// Templates placed in turn (each carries an AnimalAIScript).
    std::vector<Ref<GameObject>> templates;
    /// Animals held around the player (0..2000).
    int roaming = 24;
    /// Ring where new animals appear, metres from the player.
    float spawnMin = 70.0f, spawnMax = 150.0f;
    /// Kept animals beyond this many metres from the player are removed.
    float despawnDistance = 220.0f;
    /// Seconds of scaled time between ticks.
    float tickSeconds = 0.5f;
    /// Most new animals per tick.
    int spawnPerTick = 8;
    /// Degrees added to half the camera's field of view: a spawn point must lie at least
    /// this far outside the view cone.
    float viewMargin = 20.0f;
    /// The herds' proximity spawners: each one's trigger volume is closed after its first
    /// spawn, so a herd comes once.
    std::vector<Ref<SpawnWonderingAnimals>> spots;
    /// Switched on when the keeper starts: the parts whose waypoint loops look at the
    /// navigation mesh when they are created, so they wait for the scene's own bake
    /// instead of forcing one while the scene is still being built.
    Ref<GameObject> wakeOnStart;

    /// Runs one tick now (what the timer does every tickSeconds).
    void Tick();
    /// True when a point (world metres) may receive a new animal: between spawnMin and
    /// spawnMax from the player horizontally and outside the camera's view cone.
    bool IsSpawnSpot(Vec3 point) const;
    /// The animals kept now.
    const std::vector<Ref<GameObject>>& kept() const { return kept_; }
    /// Animals placed and removed so far.
    int placedCount() const { return placed_; }
    int removedCount() const { return removed_; }

    void onStart() override;
    void onUpdate() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void checkSettings();
    bool placeOne();
    std::vector<Ref<GameObject>> kept_;
    std::size_t nextTemplate_ = 0;
    float untilTick_ = 0.0f;
    int placed_ = 0;
    int removed_ = 0;
    bool checked_ = false;
};

/// Adds the population under parent and returns its root object ("Wandering Population").
/// player is the object the keeper and the herds' trigger volumes answer to.
GameObject& AddWanderingPopulation(Transform& parent, Ref<GameObject> player,
                                   const PopulationSettings& settings = {});

}  // namespace wh::content::openworld
