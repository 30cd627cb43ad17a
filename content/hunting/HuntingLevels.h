#pragma once
// The 50 hunting levels as one table: what each level spawns, what it asks of the
// hunter, its rules and its briefing. The scene turns every row into an inactive level
// object (spawner, mission sheet, spawn points with their settings records, a waypoint
// path and intro cameras); the level chosen in the menu is switched on.
//
// World layout: the hunter starts near the middle of the environment's clear square
// (metres, y up, yaw in degrees about the vertical, 0 facing +z). Herd positions are
// world x, z on the ground; every row keeps its animals inside the clear square so no
// hill or tree of the environment stands in a line of fire.
#include <string>
#include <vector>

#include "content/animals/HuntingSpecies.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace wh::content::hunting {

/// The huntable species, in objective-slot order (slot = the enum's value).
using Species = animals::HuntingSpecies;
/// Number of species (and of species objective slots).
inline constexpr int kSpeciesCount = animals::kHuntingSpeciesCount;

/// Display name of a species ("Buffalo", "Dromedary", "Velociraptor SV" ...).
const char* SpeciesLabel(Species s);
/// The colour of the species' HUD picture (its coat).
Color SpeciesColor(Species s);

/// How a herd behaves; each mood is one settings record on its spawn points.
enum class Mood {
    /// Stands where it spawned and grazes.
    Graze,
    /// Walks the level's waypoint loop, pausing now and then.
    Roam,
    /// Walks the path to its end and back.
    PingPong,
    /// Runs the loop without pausing.
    Flee,
    /// Walks the loop; turns on the hunter when he comes within its detect distance or a
    /// kill provokes the herd (levels with the attack-if-attacked rule).
    Defend,
    /// A predator walking the loop that charges the hunter once within its detect distance.
    Stalk,
    /// A predator that goes for the hunter from the start.
    Charge,
};

/// One group of animals of one species: one spawn configuration of the level.
struct Herd {
    Species species = Species::Gazelle;
    /// Animals spawned (one spawn point each; 1..200).
    int count = 1;
    /// The animals are the level's mission targets (markers, bullet time).
    bool target = true;
    Mood mood = Mood::Graze;
    /// Centre of the herd's spawn points, world metres.
    float x = 0, z = 60;
    /// Metres between neighbouring spawn points (a row across the line of sight).
    float spread = 6;
    /// Hit points of each animal; 0 keeps the species' own.
    int health = 0;
    /// Metres within which a stalking predator notices the hunter.
    int detect = 30;
};

/// A mission objective: kills of one species.
struct Goal {
    Species species = Species::Gazelle;
    int kills = 1;
};

/// Where the hunter starts.
struct Stand {
    float x = 0, z = 0;
    /// Facing, degrees about the vertical (0 = +z).
    float yaw = 0;
};

/// One intro view, shown in order before play starts.
enum class Shot {
    /// High above and behind the hunter, looking at the first herd.
    OverHunter,
    /// Low beside the first herd, looking back at the hunter.
    FromHerd,
    /// Over the hunter's shoulder at the first herd.
    Shoulder,
};

/// Waves that keep a level's area populated once its own herds have thinned out: wave
/// points on a ring around the herds, each able to bring one animal of any species.
struct WavePlan {
    /// Wave points on the ring (0: the level has no waves; at most 24).
    int points = 0;
    /// Radius of the ring around the herds' middle, metres (10..140).
    float radius = 45;
    /// Seconds after the level shows before the first wave test, so the level's own herds
    /// stand first (0..600).
    float firstTest = 20;
    /// Seconds between wave tests once a wave is out (1..600).
    float interval = 5;
};

/// One row of the table: a level.
struct HuntingLevel {
    /// Briefing shown in the header panel during the intro.
    std::string briefing;
    Stand start;
    std::vector<Herd> herds;
    std::vector<Goal> goals;
    /// Kills of species that are not goals count for nothing.
    bool strict = false;
    /// Most kills of non-goal species allowed (the tally of the mission rules); -1 for
    /// no limit.
    int otherLimit = -1;
    /// Each counted kill makes the animals near the hunter charge.
    bool attackIfAttacked = false;
    /// Countdown in minutes; 0 for an untimed level.
    float minutes = 0;
    /// The hunter may walk (joystick layout); false aims from the stand only.
    bool walking = false;
    /// Radius of the level's waypoint loop around each animal's spawn point, metres.
    float pathRadius = 12;
    std::vector<Shot> intro{Shot::OverHunter};
    /// Waves of animals once the herds thin out (none by default).
    WavePlan waves{};
};

/// Number of hunting levels.
inline constexpr int kHuntingLevelCount = 50;

/// The table, level 1 first (index = level number − 1).
const std::vector<HuntingLevel>& HuntingLevels();

/// Hit points an animal of herd spawns with (the herd's, else the species').
int HerdHealth(const Herd& herd);

/// Kills still to make for row's goals (the sum of goal kills).
int TotalGoalKills(const HuntingLevel& row);

}  // namespace wh::content::hunting
