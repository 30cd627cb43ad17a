/*
 * Holds the open-world hunts as one table, built on the first call and shared by reference
 * afterwards. Each row pairs a place name with a HuntingLevel; a helper then adds the checkpoint,
 * taken from the row's index, and the time text, taken from the hunt's minutes. The briefings are
 * plain strings, so counts and minutes quoted in them must be changed by hand along with the row's
 * values.
 */
#include "content/openworld/OpenWorldLevels.h"

#include <cmath>

namespace wh::content::openworld {

namespace {

using hunting::Goal;
using hunting::Herd;
using hunting::HuntingLevel;
using hunting::Shot;
using S = hunting::Species;
using M = hunting::Mood;

// A checkpoint's spot: on a ring round the map's middle, one step per level, so the
// player walking the ring meets them in order.
struct Spot {
    float x, z;
};
// Even indexes use the inner ring of 60 and odd ones the outer ring of 95. Angle 0 points along +z
// and grows towards +x: index 0 is at (0, 60), and with twenty levels index 5 is a quarter turn
// on, at about (95, 0). Integer division would leave every index below the count at angle 0.
Spot ringSpot(int index) {
    const float a = 6.2831853f * float(index) / float(kOpenWorldLevelCount);
    const float radius = index % 2 == 0 ? 60.0f : 95.0f;
    return {std::sin(a) * radius, std::cos(a) * radius};
}

// The time text is made before hunt is moved into the result, so it reads a value that is still
// intact.
OpenWorldLevel row(int index, std::string place, HuntingLevel hunt) {
    const Spot at = ringSpot(index);
    OpenWorldLevel out;
    out.completionTime = CompletionTimeText(hunt.minutes);
    out.hunt = std::move(hunt);
    out.place = std::move(place);
    out.checkpointX = at.x;
    out.checkpointZ = at.z;
    return out;
}

// One row per level; the curve climbs faster than the hunting levels': walking hunts
// from the start, countdowns from level 4, predators from level 6, dinosaurs from 14.
// One herd per line keeps the rows readable as a table, so the formatter leaves them.
// clang-format off
std::vector<OpenWorldLevel> makeLevels() {
    // Each row advances i once, so i matches the position in t, and inserting a row shifts the
    // checkpoints of those after it. Designated initialisers must follow the order in which the
    // struct declares its members; members left out keep their defaults.
    int i = 0;
    std::vector<OpenWorldLevel> t;
    t.push_back(row(i++, "Acacia Flats",
        {.briefing = "Gazelles graze on the flats. Walk up on them and take two.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Gazelle, .count = 4, .mood = M::Graze, .x = 0, .z = -50, .spread = 7}},
         .goals = {{S::Gazelle, 2}},
         .walking = true,
         .intro = {Shot::OverHunter, Shot::Shoulder}}));
    t.push_back(row(i++, "Dry River",
        {.briefing = "Dromedaries follow the dry river bed. Bring down two of them.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Dromedary, .count = 4, .mood = M::Roam, .x = 10, .z = -40, .spread = 10}},
         .goals = {{S::Dromedary, 2}},
         .walking = true,
         .pathRadius = 10}));
    // The gazelles carry target = false and appear in no goal; together with strict this expresses
    // the briefing's rule. Three buffaloes for a goal of two leave one spare.
    t.push_back(row(i++, "Red Dunes",
        {.briefing = "Only buffaloes count. Leave the gazelles beside them alone.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Buffalo, .count = 3, .mood = M::Graze, .x = -15, .z = -45, .spread = 9},
                   {.species = S::Gazelle, .count = 3, .target = false, .mood = M::Graze, .x = 30, .z = -50, .spread = 7}},
         .goals = {{S::Buffalo, 2}},
         .strict = true}));
    // The minutes value also becomes the text "Finish within 4 minutes", so the briefing's four
    // minutes has to change with it.
    t.push_back(row(i++, "Thorn Valley",
        {.briefing = "Three giraffes before sunset. You have four minutes.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Giraffe, .count = 5, .mood = M::Roam, .x = 20, .z = -20, .spread = 12}},
         .goals = {{S::Giraffe, 3}},
         .minutes = 4,
         .walking = true,
         .pathRadius = 10}));
    t.push_back(row(i++, "Salt Pan",
        {.briefing = "A gazelle herd is on the run across the salt. Three of them in three "
                     "minutes.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Gazelle, .count = 8, .mood = M::Flee, .x = 0, .z = -40, .spread = 6}},
         .goals = {{S::Gazelle, 3}},
         .minutes = 3,
         .pathRadius = 14,
         .intro = {Shot::FromHerd, Shot::Shoulder}}));
    // The pack's centre is 90 from the start, well over the detect value of 25, which fits the
    // briefing's warning about letting them close.
    t.push_back(row(i++, "Hyena Rocks",
        {.briefing = "Hyenas prowl the rocks and will come for you if you let them close. Kill "
                     "three.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Hyena, .count = 4, .mood = M::Stalk, .x = 0, .z = -30, .spread = 10, .detect = 25}},
         .goals = {{S::Hyena, 3}},
         .walking = true}));
    // An otherLimit of 2 stands for the briefing's "more than two". The herd holds just the two
    // cheetahs the goal asks for, so there is no spare.
    t.push_back(row(i++, "Long Grass",
        {.briefing = "Two cheetahs hide in the long grass. Spare the gazelles: more than two "
                     "of them and the hunt is off.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Cheetah, .count = 2, .mood = M::Stalk, .x = 0, .z = -10, .spread = 14, .detect = 30},
                   {.species = S::Gazelle, .count = 5, .target = false, .mood = M::Graze, .x = -35, .z = -40, .spread = 6}},
         .goals = {{S::Cheetah, 2}},
         .otherLimit = 2,
         .intro = {Shot::FromHerd, Shot::OverHunter}}));
    t.push_back(row(i++, "Buffalo Ford",
        {.briefing = "The buffaloes at the ford defend each other: every kill makes those near "
                     "you charge. Three in five minutes.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Buffalo, .count = 7, .mood = M::Defend, .x = 0, .z = 20, .spread = 8, .detect = 15}},
         .goals = {{S::Buffalo, 3}},
         .attackIfAttacked = true,
         .minutes = 5}));
    t.push_back(row(i++, "Tiger Gorge",
        {.briefing = "Two tigers hunt along the gorge. Move carefully and take them both.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Tiger, .count = 2, .mood = M::Stalk, .x = 10, .z = 30, .spread = 16, .detect = 30}},
         .goals = {{S::Tiger, 2}},
         .walking = true,
         .pathRadius = 14}));
    t.push_back(row(i++, "Misty Clearing",
        {.briefing = "Gorillas guard the clearing. Two of them; nothing else counts.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Gorilla, .count = 3, .mood = M::Defend, .x = -10, .z = -20, .spread = 9, .detect = 20},
                   {.species = S::Dromedary, .count = 2, .target = false, .mood = M::Roam, .x = 40, .z = -30, .spread = 8}},
         .goals = {{S::Gorilla, 2}},
         .strict = true}));
    // Start and herd lie at z -150 and 150, a gap of 300 that gives the hunter time to shoot while
    // the pack charges.
    t.push_back(row(i++, "Open Plain",
        {.briefing = "A hyena pack is coming straight at you across the plain. Four hyenas "
                     "before they reach you.",
         .start = {0, -150, 0},
         .herds = {{.species = S::Hyena, .count = 4, .mood = M::Charge, .x = 0, .z = 150, .spread = 8}},
         .goals = {{S::Hyena, 4}},
         .intro = {Shot::FromHerd, Shot::Shoulder}}));
    // Each goal draws on its own herd of three, leaving one spare. Only the gazelles are marked as
    // non-targets, and otherLimit matches the one other animal the briefing allows.
    t.push_back(row(i++, "Baobab Hill",
        {.briefing = "Mixed herd by the baobabs: two giraffes and two dromedaries in four "
                     "minutes. Leave at most one other animal down.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Giraffe, .count = 3, .mood = M::Roam, .x = -30, .z = -10, .spread = 12},
                   {.species = S::Dromedary, .count = 3, .mood = M::Roam, .x = 30, .z = -20, .spread = 10},
                   {.species = S::Gazelle, .count = 4, .target = false, .mood = M::Graze, .x = 0, .z = -60, .spread = 7}},
         .goals = {{S::Giraffe, 2}, {S::Dromedary, 2}},
         .otherLimit = 1,
         .minutes = 4,
         .walking = true}));
    // Two herds of one give each cat its own mood: the cheetah charges from 300 away while the
    // tiger grazes at its spot.
    t.push_back(row(i++, "Cat Country",
        {.briefing = "A cheetah sprints for you while a tiger waits in the grass. Kill both in "
                     "three minutes.",
         .start = {0, -150, 0},
         .herds = {{.species = S::Cheetah, .count = 1, .mood = M::Charge, .x = 0, .z = 150, .spread = 8},
                   {.species = S::Tiger, .count = 1, .mood = M::Graze, .x = -40, .z = 20, .spread = 8}},
         .goals = {{S::Cheetah, 1}, {S::Tiger, 1}},
         .minutes = 3}));
    t.push_back(row(i++, "Fern Basin",
        {.briefing = "Velociraptors hunt in the ferns. Three of them, and watch your back.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Velociraptor, .count = 4, .mood = M::Stalk, .x = 0, .z = -20, .spread = 10, .detect = 30}},
         .goals = {{S::Velociraptor, 3}},
         .walking = true,
         .intro = {Shot::FromHerd, Shot::OverHunter}}));
    t.push_back(row(i++, "Horn Meadow",
        {.briefing = "Triceratops graze the meadow. Their hide is thick: two of them.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Triceratops, .count = 3, .mood = M::Graze, .x = 10, .z = -30, .spread = 14}},
         .goals = {{S::Triceratops, 2}}}));
    // Herd and goal both name VelociraptorSV, a different species value from the Velociraptor of
    // the other raptor rows. They must change together, or the goal would ask for an animal the
    // level does not place.
    t.push_back(row(i++, "Raptor Ridge",
        {.briefing = "A raptor pack charges from the ridge. Four raptors before they reach "
                     "you.",
         .start = {0, -150, 0},
         .herds = {{.species = S::VelociraptorSV, .count = 4, .mood = M::Charge, .x = 0, .z = 140, .spread = 8}},
         .goals = {{S::VelociraptorSV, 4}},
         .intro = {Shot::FromHerd, Shot::Shoulder}}));
    t.push_back(row(i++, "Old Crater",
        {.briefing = "Triceratops defend the crater: each kill sets those near you charging. "
                     "Two in five minutes.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Triceratops, .count = 4, .mood = M::Defend, .x = 0, .z = 10, .spread = 14, .detect = 20}},
         .goals = {{S::Triceratops, 2}},
         .attackIfAttacked = true,
         .minutes = 5}));
    t.push_back(row(i++, "King's Path",
        {.briefing = "A tyrannosaurus walks the old path. One shot will not do: bring it "
                     "down.",
         .start = {0, -140, 0},
         .herds = {{.species = S::Tyrannosaurus, .count = 1, .mood = M::Stalk, .x = 0, .z = 0, .spread = 10, .detect = 40}},
         .goals = {{S::Tyrannosaurus, 1}},
         .walking = true,
         .pathRadius = 16,
         .intro = {Shot::FromHerd, Shot::OverHunter}}));
    t.push_back(row(i++, "Lost Lagoon",
        {.briefing = "Raptors among the gazelles by the lagoon. Three raptors; only raptors "
                     "count.",
         .start = {0, -120, 0},
         .herds = {{.species = S::Velociraptor, .count = 3, .mood = M::Stalk, .x = -10, .z = -10, .spread = 10, .detect = 25},
                   {.species = S::Gazelle, .count = 5, .target = false, .mood = M::Graze, .x = 35, .z = -40, .spread = 6}},
         .goals = {{S::Velociraptor, 3}},
         .strict = true,
         .minutes = 4}));
    // The goals add up to 1 + 2 + 2 = 5, exactly the animals placed, so lowering a herd's count
    // puts its goal out of reach unless the goal is lowered too.
    t.push_back(row(i++, "Giants' Field",
        {.briefing = "Everything at once: a tyrannosaurus, two triceratops and the raptors "
                     "that follow them, in six minutes.",
         .start = {0, -140, 0},
         .herds = {{.species = S::Tyrannosaurus, .count = 1, .mood = M::Stalk, .x = 0, .z = 20, .spread = 10, .detect = 40},
                   {.species = S::Triceratops, .count = 2, .mood = M::Graze, .x = -40, .z = -20, .spread = 14},
                   {.species = S::Velociraptor, .count = 2, .mood = M::Stalk, .x = 40, .z = -10, .spread = 10, .detect = 30}},
         .goals = {{S::Tyrannosaurus, 1}, {S::Triceratops, 2}, {S::Velociraptor, 2}},
         .minutes = 6,
         .walking = true}));
    return t;
}
// clang-format on

}  // namespace

// The isfinite test is needed besides the comparison: not-a-number is never <= 0, so it would
// otherwise go on to lround, whose result is then unspecified.
std::string CompletionTimeText(float minutes) {
    if (!std::isfinite(minutes) || minutes <= 0) return "No time limit";
    // Rounding to whole seconds before the split keeps the remainder within 0 to 59: 1.999 minutes
    // is 119.94 seconds, so 120, and reads "2 minutes". The cap gives at most 360000 seconds,
    // which fits an int.
    const int total = int(std::lround(std::min(minutes, 6000.0f) * 60.0f));
    const int whole = total / 60, rest = total % 60;
    // Only a remainder needs the clock form: 2.5 minutes gives 150 seconds and "2:30", while 1.1
    // gives 66 and "1:06" with the padded zero.
    if (rest != 0) {
        const std::string s = std::to_string(rest);
        return "Finish within " + std::to_string(whole) + ":" + (rest < 10 ? "0" + s : s);
    }
    return "Finish within " + std::to_string(whole) + (whole == 1 ? " minute" : " minutes");
}

const std::vector<OpenWorldLevel>& OpenWorldLevels() {
    // A function-local static is initialised once, even when several threads make the first call
    // together, and lives until the program ends, so the returned reference stays valid.
    static const std::vector<OpenWorldLevel> levels = makeLevels();
    return levels;
}

}  // namespace wh::content::openworld
