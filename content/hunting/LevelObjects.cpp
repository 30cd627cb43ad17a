/*
 * Turns one table row into an inactive level whose parts are ready for the spawner to use when the
 * level is switched on. The row's goals and rules go to the mission sheet, and its herds become
 * spawn points laid out relative to the hunter's stand, each carrying the behaviour settings of
 * its mood. Wave points reuse the same waypoint loop and mood settings, but offer every species
 * slot. The intro shots are placed last, from the stand and the first herd, and each camera is
 * given to both the spawner and the intro sequence.
 */
#include "content/hunting/LevelObjects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/hunting/HunterStance.h"
#include "content/hunting/IntroSequence.h"
#include "game/animals/AnimalBehaviour.h"
#include "game/animals/WaypointsManager.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/LevelSpawnValueManager.h"
#include "game/hunting/WaveManager.h"
#include "platform/virtual_camera.h"

namespace wh::content::hunting {

namespace {

/// Spawn points per row of a herd; larger herds stand in several rows.
constexpr int kPointsPerRow = 8;
/// Waypoints on a level's loop.
constexpr int kPathPoints = 6;

// Gives the horizontal unit direction of v. When the horizontal length is almost zero, as when two
// points coincide, it returns +z, so callers never divide by zero and always have a direction to
// look along.
Vec3 flat(Vec3 v) {
    v.y = 0;
    const float len = std::sqrt(v.x * v.x + v.z * v.z);
    return len > 1e-4f ? v / len : Vec3(0, 0, 1);
}

Vec3 standPosition(const Stand& s) {
    return {s.x, 0, s.z};
}

// Yaw is in degrees, converted here to radians: 0 faces +z and 90 faces +x.
Vec3 facing(const Stand& s) {
    const float r = s.yaw * 0.01745329f;
    return {std::sin(r), 0, std::cos(r)};
}

// The herd's forward axis (from the hunter to the herd) and its across axis.
void herdAxes(const Stand& stand, const Herd& herd, Vec3& forward, Vec3& across) {
    // Across is forward turned a quarter circle on the ground: a herd straight ahead along +z has
    // forward (0, 0, 1) and across (1, 0, 0). Both are unit length, so distances along them are in
    // metres.
    forward = flat(Vec3(herd.x, 0, herd.z) - standPosition(stand));
    across = {forward.z, 0, -forward.x};
}

// Goals for the same species add up, and a goal of 0 or fewer kills still counts as 1: entries of
// 2 and 0 for one species add 3. A new species needs its own case here, or its goals would be
// dropped without a message.
void setMission(LevelSpawnValueManager& sheet, const HuntingLevel& row) {
    for (const Goal& g : row.goals) {
        const int kills = std::max(1, g.kills);
        switch (g.species) {
            case Species::Buffalo:
                sheet.Target_Buffalo = true, sheet.goal_Buffalo += kills;
                break;
            case Species::Cheetah:
                sheet.Target_cheetah = true, sheet.goal_cheetah += kills;
                break;
            case Species::Dromedary:
                sheet.Target_Camel = true, sheet.goal_Camel += kills;
                break;
            case Species::Gazelle:
                sheet.Target_Gazelle = true, sheet.goal_Gazelle += kills;
                break;
            case Species::Giraffe:
                sheet.Target_Giraffe = true, sheet.goal_Giraffe += kills;
                break;
            case Species::Hyena:
                sheet.Target_Hyena = true, sheet.goal_Hyena += kills;
                break;
            case Species::Tiger:
                sheet.Target_Tiger = true, sheet.goal_Tiger += kills;
                break;
            case Species::Gorilla:
                sheet.Target_Gorilla = true, sheet.goal_Gorilla += kills;
                break;
            case Species::Velociraptor:
                sheet.Target_Velociraptor = true, sheet.goal_Velociraptor += kills;
                break;
            case Species::Triceratops:
                sheet.Target_Triceratops = true, sheet.goal_Triceratops += kills;
                break;
            case Species::Tyrannosaurus:
                sheet.Target_TyannosaurusRex = true, sheet.goal_TyannosaurusRex += kills;
                break;
            case Species::VelociraptorSV:
                sheet.Target_Velociraptor_SV = true, sheet.goal_Velociraptor_SV += kills;
                break;
        }
    }
    sheet.StrictHunting = row.strict;
    // A negative otherLimit withdraws the permission and stores a limit of 0, while 0 itself keeps
    // the permission on with a limit of 0.
    sheet.OtherAnimal_ShootingPermission = row.otherLimit >= 0;
    sheet.limitOfOtherAnimalShooting = std::max(0, row.otherLimit);
    sheet.AttackIfAttacked = row.attackIfAttacked;
    // Zero or negative minutes make the level untimed.
    sheet.IsTimerLevel = row.minutes > 0;
    sheet.minutes = std::max(0.0f, row.minutes);
    sheet.isPlayerMoveable = row.walking;
    sheet.TimeToCallStartGame = 10.0f;
}

// The level's loop: a ring of waypoints around the copy's origin (each animal gets a
// copy at its own spawn point).
GameObject& path(int number, float radius) {
    // The waypoints stand 60 degrees apart, starting on +z: with a radius of 10 the first is at
    // (0, 0.1, 10) and the second near (8.7, 0.1, 5). Positions are local, so the ring moves with
    // each copy.
    GameObject& root = CreateTemplate("Path " + std::to_string(number));
    root.addComponent<WaypointsManager>();
    for (int i = 0; i < kPathPoints; ++i) {
        const float a = 6.2831853f * float(i) / float(kPathPoints);
        GameObject& p = CreateObject("Waypoint " + std::to_string(i), &root.transform());
        p.transform().setLocalPosition({std::sin(a) * radius, 0.1f, std::cos(a) * radius});
    }
    return root;
}

void introCamera(Transform& level, int index, Vec3 eye, Vec3 at, IntroSequence& sequence,
                 LevelManagerSpawnerOrganized& spawner) {
    GameObject& o = CreateObject("Intro " + std::to_string(index), &level);
    o.transform().setPositionAndRotation(eye, math::LookRotation(at - eye));
    auto& cam = o.addComponent<VirtualCamera>();
    // Earlier shots get the higher priority (30, 29, 28), so dropping one hands the view to the
    // next in order. The values start below the kill-cam's 40 and above the hunter's view at 10.
    cam.priority = 30 - index;
    cam.lens.fieldOfView = 50.0f;
    cam.lens.farClipPlane = 1500.0f;
    spawner.vrCameras.emplace_back(cam);
    sequence.cameras.emplace_back(cam);
}

// The most wave points a level may place.
constexpr int kMaxWavePoints = 24;
// Wave points keep this far inside the environment's clear square (170 m half-side).
constexpr float kWaveBound = 150.0f;

// Returns a usable value for a wave setting and logs any change. A finite value outside the range
// goes to the nearer bound, and NaN or infinity becomes the fallback, since clamping cannot repair
// NaN: for the radius, 200 gives 140 and NaN gives 45.
float checkedFloat(int number, const char* what, float value, float lo, float hi, float fallback) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
    Log::warning("Hunting level " + std::to_string(number) + ": wave " + what + " " +
                 std::to_string(value) + " is out of range; using " + std::to_string(fixed));
    return fixed;
}

// The level's wave points on a ring around its herds, each an inactive spawner with one
// configuration per species slot (all unused until a wave asks one for an animal), and
// the wave manager that switches them on.
void addWaves(int number, GameObject& level, const HuntingLevel& row, const LevelWiring& w,
              Ref<GameObject> loopTemplate) {
    int points = row.waves.points;
    // A row without wave points gets no wave manager at all.
    if (points <= 0) return;
    if (points > kMaxWavePoints) {
        Log::warning("Hunting level " + std::to_string(number) + ": " + std::to_string(points) +
                     " wave points asked; placing " + std::to_string(kMaxWavePoints));
        points = kMaxWavePoints;
    }
    const float radius = checkedFloat(number, "radius", row.waves.radius, 10, 140, 45);
    // The ring's centre is the average of the herd positions, each herd counting once whatever its
    // size. With no herds it stays at the origin, and the division is skipped.
    Vec3 centre{0, 0, 0};
    for (const Herd& h : row.herds)
        centre += Vec3(h.x, 0, h.z);
    if (!row.herds.empty()) centre /= float(row.herds.size());
    const Vec3 hunter = standPosition(row.start);

    auto& manager = level.addComponent<WaveManager>();
    manager.newWaveTime = checkedFloat(number, "first test", row.waves.firstTest, 0, 600, 20);
    manager.newWaveStartTime = checkedFloat(number, "interval", row.waves.interval, 1, 600, 5);
    for (int i = 0; i < points; ++i) {
        const float a = 6.2831853f * float(i) / float(points);
        Vec3 at = centre + Vec3(std::cos(a), 0, std::sin(a)) * radius;
        // Each axis is limited separately, so a ring near the edge is flattened against the bound:
        // a centre at x 120 with radius 45 would reach 165 and is held at 150.
        at.x = std::clamp(at.x, -kWaveBound, kWaveBound);
        at.z = std::clamp(at.z, -kWaveBound, kWaveBound);
        GameObject& point = CreateObject("Wave " + std::to_string(i + 1), &level.transform());
        // Switched off before the spawner is added, so the spawner's fields can be filled before
        // it starts.
        point.setActive(false);
        point.transform().setPosition(at);
        auto& spawner = point.addComponent<LevelManagerSpawnerOrganized>();
        // The hunter is his own start point: switching a wave on leaves him where he is.
        spawner.Player = w.player;
        spawner.PlayerPosition = w.player;
        spawner.WaypointSystem = loopTemplate;
        spawner.SceneBased_Waypoint = false;
        // A point that lands on the hunter still gets a valid turn, because flat falls back to +z.
        const Quat turn = math::LookRotation(flat(hunter - at));
        // The slot number k serves as species value, template index and position in animConfig, so
        // configurations must be added in slot order.
        for (int k = 0; k < kSpeciesCount; ++k) {
            const auto kind = Species(k);
            GameObject& spotObject = CreateObject("Spot " + std::to_string(k), &point.transform());
            spotObject.transform().setPositionAndRotation(at, turn);
            // Only species, target and mood are set; health comes from the herd's other default
            // values.
            Herd walker;
            walker.species = kind;
            walker.target = false;
            walker.mood = Mood::Roam;
            ApplyMood(spotObject.addComponent<AnimalBehaviour>(), walker);
            AnimalSpawnConfiguration config;
            config.AnimalName = SpeciesLabel(kind);
            config.AnimalObject = w.species[std::size_t(k)];
            config.SpawnPosition = {Ref<GameObject>(spotObject)};
            spawner.animConfig.push_back(std::move(config));
        }
        manager.waypoints.emplace_back(point);
    }
}

}  // namespace

// Sets a peaceful baseline first, then lets the mood add to it; huntsThePlayer must run after the
// baseline, which would otherwise clear its tag and forbid attacks again. The mood flags are only
// ever turned on here, so the record should be freshly added: reusing one would keep the flags of
// its earlier mood.
void ApplyMood(AnimalBehaviour& r, const Herd& herd) {
    // The moods that turn on the hunter search for him, within the herd's sight.
    auto huntsThePlayer = [&] {
        r.DonotAttackAnyone = false;
        r.targetTags = {"Player"};
        r.DetectDistance = std::clamp(herd.detect, 1, 500);
    };
    r.Health = HerdHealth(herd);
    r.EnableOutLine = herd.target;
    r.DonotAttackAnyone = true;
    r.targetTags.clear();
    switch (herd.mood) {
        case Mood::Graze:
            r.standStillAndIdle = true;
            r.EatFood = true;
            break;
        case Mood::Roam:
            r.UseWaypointSystem = true;
            r.FollowWaypointSystem = true;
            break;
        case Mood::PingPong:
            r.UseWaypointSystem = true;
            r.FollowWaypointSystem = true;
            r.EnimalCanGoInReverse = true;
            break;
        case Mood::Flee:
            r.UseWaypointSystem = true;
            r.FollowWaypointSystem = true;
            r.RunAwayWithWaypoint = true;
            break;
        case Mood::Defend:
            // Walks its loop and turns on the hunter only when he comes close or a kill
            // provokes the herd (the level's attack-if-attacked rule sets Rush).
            r.UseWaypointSystem = true;
            r.FollowWaypointSystem = true;
            huntsThePlayer();
            break;
        // Stalk is Defend with the aggressive flag added: both walk the loop and search for the
        // hunter.
        case Mood::Stalk:
            r.AggressiveAnimal = true;
            r.UseWaypointSystem = true;
            r.FollowWaypointSystem = true;
            huntsThePlayer();
            break;
        // Charge sets no waypoint flags, unlike the other two moods that search for the hunter.
        case Mood::Charge:
            r.AggressiveAnimal = true;
            r.LeaveEveryThingAndAttack = true;
            r.Rush = true;
            huntsThePlayer();
            break;
    }
}

// The level is switched off before any component is added, so nothing in it starts while it is
// half built.
GameObject& BuildLevelObject(int number, const HuntingLevel& row, const LevelWiring& w) {
    GameObject& level = CreateObject("Level " + std::to_string(number));
    level.setActive(false);
    Transform& t = level.transform();

    auto& sheet = level.addComponent<LevelSpawnValueManager>();
    setMission(sheet, row);
    auto& stance = level.addComponent<HunterStance>();
    stance.body = w.body;
    stance.walking = row.walking;

    auto& spawner = level.addComponent<LevelManagerSpawnerOrganized>();
    spawner.Player = w.player;
    GameObject& stand = CreateObject("Stand", &t);
    stand.transform().setPositionAndRotation(standPosition(row.start),
                                             math::AngleAxis(row.start.yaw, kUp));
    spawner.PlayerPosition = stand;
    spawner.SpawnDelay = 0.25f;
    // The radius is held to at least 2 m, so a zero or negative value cannot collapse the ring.
    // This template must exist before addWaves, which passes it on to each wave point's spawner.
    spawner.WaypointSystem = path(number, std::max(2.0f, row.pathRadius));
    spawner.SceneBased_Waypoint = false;
    addWaves(number, level, row, w, spawner.WaypointSystem);

    for (int h = 0; h < int(row.herds.size()); ++h) {
        const Herd& herd = row.herds[std::size_t(h)];
        GameObject& group = CreateObject("Herd " + std::to_string(h + 1), &t);
        Vec3 forward, across;
        herdAxes(row.start, herd, forward, across);
        // A negative count becomes 0, which leaves the herd's configuration with no points, and
        // 1000 is the ceiling. perRow stays at least 1 because it is used as a divisor below.
        const int count = std::clamp(herd.count, 0, 1000);
        const int perRow = std::max(1, std::min(count, kPointsPerRow));
        AnimalSpawnConfiguration config;
        config.Spawn = true;
        config.NumberOAnimals = count;
        config.AnimalName = SpeciesLabel(herd.species);
        config.AnimalObject = w.species[std::size_t(herd.species)];
        config.IsTarget = herd.target;
        // Prey stands broadside to the hunter; predators face him.
        const bool predator = herd.mood == Mood::Charge || herd.mood == Mood::Stalk;
        const Quat turn = predator ? math::LookRotation(-forward) : math::LookRotation(across);
        for (int j = 0; j < count; ++j) {
            // Rows are centred on the herd's position and further rows stand behind the first,
            // away from the hunter. Ten animals with a spread of 4 put eight in front, at sides
            // -14 to 14; the last two stand 4 m back at -14 and -10, so a part-filled row starts
            // at one end and is not centred.
            const float side = (float(j % perRow) - float(perRow - 1) * 0.5f) * herd.spread;
            const float back = float(j / perRow) * herd.spread;
            const Vec3 at = Vec3(herd.x, 0, herd.z) + across * side + forward * back;
            GameObject& point = CreateObject("Point " + std::to_string(j + 1), &group.transform());
            point.transform().setPositionAndRotation(at, turn);
            ApplyMood(point.addComponent<AnimalBehaviour>(), herd);
            config.SpawnPosition.emplace_back(point);
        }
        spawner.animConfig.push_back(std::move(config));
    }

    // The intro looks at the first herd (the stand itself when the row has none).
    const Vec3 s = standPosition(row.start);
    // Without herds the cameras aim at a spot 40 m ahead of the stand along its yaw, so every shot
    // still has a target.
    const Vec3 herdAt =
        row.herds.empty() ? s + facing(row.start) * 40.0f : Vec3(row.herds[0].x, 0, row.herds[0].z);
    const Vec3 forward = flat(herdAt - s);
    const Vec3 across{forward.z, 0, -forward.x};
    auto& sequence = level.addComponent<IntroSequence>();
    for (int i = 0; i < int(row.intro.size()); ++i) {
        Vec3 eye, at;
        // All the shots look 1 m above the herd's ground position. With the hunter at the origin
        // and the herd at (0, 0, 40), the eye is at (0, 9, -12) for OverHunter, (14, 3, 32) for
        // FromHerd and (1.2, 2.8, -3.5) for Shoulder.
        switch (row.intro[std::size_t(i)]) {
            case Shot::OverHunter:
                eye = s - forward * 12.0f + Vec3(0, 9, 0);
                at = herdAt + Vec3(0, 1, 0);
                break;
            case Shot::FromHerd:
                eye = herdAt + across * 14.0f - forward * 8.0f + Vec3(0, 3, 0);
                at = herdAt + Vec3(0, 1, 0);
                break;
            case Shot::Shoulder:
                eye = s + across * 1.2f - forward * 3.5f + Vec3(0, 2.8f, 0);
                at = herdAt + Vec3(0, 1, 0);
                break;
        }
        // The shot's place in the row sets its priority, and so the showing order.
        introCamera(t, i, eye, at, sequence, spawner);
    }
    return level;
}

}  // namespace wh::content::hunting
