/*
 * Keeps the whole hunting campaign as constant data and answers small questions about it. The
 * table is built once, before main runs, and HuntingLevels hands it out read-only; HerdHealth and
 * TotalGoalKills then take a herd or a row from it and derive a number without storing anything.
 * SpeciesLabel and SpeciesColor turn a species into its display text and colour through switches
 * of their own, so a new species needs a case in both. No function here changes state, so after
 * start-up they can be called in any order.
 */
#include "content/hunting/HuntingLevels.h"

#include <algorithm>

#include "content/animals/HuntingSpecies.h"

namespace wh::content::hunting {

namespace {

using S = Species;
using M = Mood;

// One row per level. The curve: grazing prey close by in the open (1-5); roaming
// herds, other-animal limits and the first countdowns (6-10); predators that stalk or
// charge, herds that defend themselves, walking levels (11-20); bigger mixed herds on
// tighter clocks (21-30); dinosaurs (31-40); the big dinosaurs and everything at once
// (41-50). The hunter stands at the south of the clear square looking north unless a
// row says otherwise. One herd per line keeps the rows readable as a table, so the
// formatter leaves them alone.
// clang-format off
const std::vector<HuntingLevel> kLevels{
    // ---- 1-5: first shots ----
    {.briefing = "A small group of gazelles grazes in the open ahead. Take one down: aim for "
                 "the head for the best score.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gazelle, .count = 3, .mood = M::Graze, .x = 0, .z = -55, .spread = 7}},
     .goals = {{S::Gazelle, 1}},
     .intro = {Shot::OverHunter, Shot::Shoulder}},
    {.briefing = "Four gazelles graze a little farther out. Bring down two of them.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gazelle, .count = 4, .mood = M::Graze, .x = 10, .z = -40, .spread = 8}},
     .goals = {{S::Gazelle, 2}}},
    {.briefing = "Buffaloes are tough: a body shot will not drop them. Two buffaloes are the job.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Buffalo, .count = 3, .mood = M::Graze, .x = -15, .z = -45, .spread = 9}},
     .goals = {{S::Buffalo, 2}},
     .intro = {Shot::OverHunter, Shot::FromHerd},
     .waves = {.points = 8}},
    {.briefing = "Only gazelles count today. The buffaloes beside them are worth nothing to the "
                 "client.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gazelle, .count = 3, .mood = M::Graze, .x = -20, .z = -50, .spread = 7},
               {.species = S::Buffalo, .count = 2, .target = false, .mood = M::Graze, .x = 25, .z = -40, .spread = 10}},
     .goals = {{S::Gazelle, 2}},
     .strict = true},
    {.briefing = "Dromedaries wander along the dunes. Wait for a clear shot and take two.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Dromedary, .count = 3, .mood = M::Roam, .x = 0, .z = -35, .spread = 10}},
     .goals = {{S::Dromedary, 2}},
     .pathRadius = 8,
     .waves = {.points = 8}},

    // ---- 6-10: moving herds, limits, the first clock ----
    {.briefing = "Giraffes only. The gazelles must be spared: shoot more than two of them and "
                 "the hunt is called off.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Giraffe, .count = 3, .mood = M::Roam, .x = 20, .z = -20, .spread = 12},
               {.species = S::Gazelle, .count = 4, .target = false, .mood = M::Graze, .x = -30, .z = -50, .spread = 6}},
     .goals = {{S::Giraffe, 2}},
     .otherLimit = 2,
     .pathRadius = 10},
    {.briefing = "A gazelle herd is on the run. Lead your shots and bring down three.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gazelle, .count = 8, .mood = M::Flee, .x = 0, .z = -40, .spread = 6}},
     .goals = {{S::Gazelle, 3}},
     .pathRadius = 14,
     .intro = {Shot::FromHerd, Shot::Shoulder}},
    {.briefing = "Three buffaloes before the light goes. You have three minutes.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Buffalo, .count = 5, .mood = M::Roam, .x = 0, .z = -30, .spread = 9}},
     .goals = {{S::Buffalo, 3}},
     .minutes = 3},
    {.briefing = "Hyenas prowl around the gazelles. They will come for you if you let them "
                 "close: kill two hyenas.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Hyena, .count = 3, .mood = M::Stalk, .x = 0, .z = -30, .spread = 10, .detect = 25},
               {.species = S::Gazelle, .count = 3, .target = false, .mood = M::Graze, .x = 40, .z = -45, .spread = 6}},
     .goals = {{S::Hyena, 2}},
     .strict = true,
     .pathRadius = 10},
    {.briefing = "On foot today. One giraffe and one dromedary, and leave at most one other "
                 "animal on the ground.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Giraffe, .count = 2, .mood = M::Roam, .x = -30, .z = -10, .spread = 12},
               {.species = S::Dromedary, .count = 3, .mood = M::Roam, .x = 30, .z = -20, .spread = 10},
               {.species = S::Gazelle, .count = 4, .target = false, .mood = M::Graze, .x = 0, .z = -60, .spread = 7}},
     .goals = {{S::Giraffe, 1}, {S::Dromedary, 1}},
     .otherLimit = 1,
     .walking = true},

    // ---- 11-20: predators ----
    {.briefing = "Two cheetahs stalk the gazelles. Stop them before they notice you.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Cheetah, .count = 2, .mood = M::Stalk, .x = 0, .z = -10, .spread = 14, .detect = 30},
               {.species = S::Gazelle, .count = 6, .target = false, .mood = M::Graze, .x = -35, .z = -40, .spread = 6}},
     .goals = {{S::Cheetah, 2}},
     .strict = true,
     .intro = {Shot::FromHerd, Shot::OverHunter}},
    {.briefing = "A hyena pack has your scent and is coming straight at you. Four hyenas, "
                 "before they reach you.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Hyena, .count = 4, .mood = M::Charge, .x = 0, .z = 150, .spread = 8}},
     .goals = {{S::Hyena, 4}},
     .intro = {Shot::FromHerd, Shot::Shoulder}},
    {.briefing = "Buffaloes defend the herd: every kill makes those near you charge. Three "
                 "buffaloes in four minutes.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Buffalo, .count = 8, .mood = M::Defend, .x = 0, .z = 20, .spread = 8, .detect = 15}},
     .goals = {{S::Buffalo, 3}},
     .attackIfAttacked = true,
     .minutes = 4},
    {.briefing = "Two tigers hunt along the river bed. Move carefully and take them both.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Tiger, .count = 2, .mood = M::Stalk, .x = 10, .z = 30, .spread = 16, .detect = 30}},
     .goals = {{S::Tiger, 2}},
     .walking = true,
     .pathRadius = 14},
    {.briefing = "Gorillas guard their clearing. Two of them; nothing else counts.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gorilla, .count = 3, .mood = M::Defend, .x = -10, .z = -20, .spread = 9, .detect = 20},
               {.species = S::Gazelle, .count = 3, .target = false, .mood = M::Roam, .x = 40, .z = -30, .spread = 8}},
     .goals = {{S::Gorilla, 2}},
     .strict = true},
    {.briefing = "A cheetah is already sprinting for you, and its mate waits in the grass. "
                 "Kill both.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Cheetah, .count = 1, .mood = M::Charge, .x = 0, .z = 150, .spread = 8},
               {.species = S::Cheetah, .count = 1, .mood = M::Graze, .x = -40, .z = 20, .spread = 8}},
     .goals = {{S::Cheetah, 2}}},
    {.briefing = "Mixed herd on the plain: three gazelles and two buffaloes in five minutes. "
                 "Spare the giraffes.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gazelle, .count = 6, .mood = M::Roam, .x = -30, .z = -30, .spread = 6},
               {.species = S::Buffalo, .count = 4, .mood = M::Roam, .x = 30, .z = 0, .spread = 9},
               {.species = S::Giraffe, .count = 2, .target = false, .mood = M::Roam, .x = 0, .z = 40, .spread = 12}},
     .goals = {{S::Gazelle, 3}, {S::Buffalo, 2}},
     .otherLimit = 0,
     .minutes = 5,
     .waves = {.points = 10, .radius = 60}},
    {.briefing = "Tigers and hyenas share this valley. Three hyenas and one tiger; walk if you "
                 "need a better angle.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Hyena, .count = 4, .mood = M::Stalk, .x = -25, .z = 0, .spread = 9, .detect = 25},
               {.species = S::Tiger, .count = 2, .mood = M::Stalk, .x = 30, .z = 20, .spread = 14, .detect = 30}},
     .goals = {{S::Hyena, 3}, {S::Tiger, 1}},
     .walking = true},
    {.briefing = "The dromedary caravan runs from the storm. Three of them in three minutes.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Dromedary, .count = 6, .mood = M::Flee, .x = 0, .z = 0, .spread = 10}},
     .goals = {{S::Dromedary, 3}},
     .minutes = 3,
     .pathRadius = 16},
    {.briefing = "A gorilla troop and a charging tiger. Two gorillas, and stay alive.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Gorilla, .count = 4, .mood = M::Defend, .x = 20, .z = -40, .spread = 8, .detect = 20},
               {.species = S::Tiger, .count = 1, .target = false, .mood = M::Charge, .x = -60, .z = 150, .spread = 8}},
     .goals = {{S::Gorilla, 2}},
     .strict = true},

    // ---- 21-30: big herds, tighter clocks ----
    {.briefing = "A large gazelle herd crosses the plain. Five gazelles in four minutes.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gazelle, .count = 14, .mood = M::Roam, .x = 0, .z = -10, .spread = 6}},
     .goals = {{S::Gazelle, 5}},
     .minutes = 4,
     .pathRadius = 16},
    {.briefing = "Buffalo stampede. They charge when one falls: four buffaloes, no more than "
                 "two other animals.",
     .start = {0, -140, 0},
     .herds = {{.species = S::Buffalo, .count = 10, .mood = M::Defend, .x = 0, .z = 30, .spread = 8, .detect = 20},
               {.species = S::Gazelle, .count = 4, .target = false, .mood = M::Graze, .x = -50, .z = -60, .spread = 6}},
     .goals = {{S::Buffalo, 4}},
     .otherLimit = 2,
     .attackIfAttacked = true},
    {.briefing = "Hyenas from two sides. Six of them before they bring you down.",
     .start = {0, -160, 0},
     .herds = {{.species = S::Hyena, .count = 3, .mood = M::Charge, .x = -80, .z = 150, .spread = 8},
               {.species = S::Hyena, .count = 3, .mood = M::Charge, .x = 80, .z = 150, .spread = 8}},
     .goals = {{S::Hyena, 6}}},
    {.briefing = "The giraffes are moving on. Three giraffes in three minutes, on foot.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Giraffe, .count = 6, .mood = M::PingPong, .x = 0, .z = 20, .spread = 12}},
     .goals = {{S::Giraffe, 3}},
     .minutes = 3,
     .walking = true,
     .pathRadius = 20},
    {.briefing = "Cheetahs hunt the herd. Two cheetahs and two gazelles; strict hunt.",
     .start = {0, -120, 0},
     .herds =
         {
               {.species = S::Cheetah, .count = 3, .mood = M::Stalk, .x = 20, .z = 10, .spread = 12, .detect = 30},
               {.species = S::Gazelle, .count = 8, .mood = M::Flee, .x = -20, .z = -20, .spread = 6},
               {.species = S::Buffalo, .count = 3, .target = false, .mood = M::Graze, .x = 60, .z = -50, .spread = 9}},
     .goals = {{S::Cheetah, 2}, {S::Gazelle, 2}},
     .strict = true},
    {.briefing = "Tiger country. Three tigers; the last one is already coming for you.",
     .start = {0, -150, 0},
     .herds =
         {
               {.species = S::Tiger, .count = 2, .mood = M::Stalk, .x = -30, .z = 20, .spread = 16, .detect = 30},
               {.species = S::Tiger, .count = 1, .mood = M::Charge, .x = 60, .z = 150, .spread = 8}},
     .goals = {{S::Tiger, 3}},
     .intro = {Shot::FromHerd, Shot::OverHunter}},
    {.briefing = "Five dromedaries and two giraffes in five minutes. Nothing else may fall.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Dromedary, .count = 8, .mood = M::Roam, .x = -30, .z = 0, .spread = 9},
               {.species = S::Giraffe, .count = 3, .mood = M::Roam, .x = 40, .z = 30, .spread = 12},
               {.species = S::Gazelle, .count = 5, .target = false, .mood = M::Graze, .x = 0, .z = -60, .spread = 6}},
     .goals = {{S::Dromedary, 5}, {S::Giraffe, 2}},
     .otherLimit = 0,
     .minutes = 5},
    {.briefing = "The gorillas have had enough of you. Three of them; they charge when one "
                 "falls.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Gorilla, .count = 6, .mood = M::Defend, .x = 0, .z = 0, .spread = 8, .detect = 20}},
     .goals = {{S::Gorilla, 3}},
     .attackIfAttacked = true,
     .walking = true},
    {.briefing = "A hunt against the clock: four hyenas and two cheetahs in four minutes.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Hyena, .count = 4, .mood = M::Charge, .x = 0, .z = 150, .spread = 8},
               {.species = S::Cheetah, .count = 3, .mood = M::Stalk, .x = 40, .z = 0, .spread = 12, .detect = 30}},
     .goals = {{S::Hyena, 4}, {S::Cheetah, 2}},
     .minutes = 4,
     .waves = {.points = 8, .radius = 50}},
    {.briefing = "The savannah's full line-up. One of each: buffalo, gazelle, giraffe, tiger.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Buffalo, .count = 3, .mood = M::Roam, .x = -50, .z = -10, .spread = 9},
               {.species = S::Gazelle, .count = 4, .mood = M::Roam, .x = -15, .z = -40, .spread = 6},
               {.species = S::Giraffe, .count = 2, .mood = M::Roam, .x = 25, .z = 20, .spread = 12},
               {.species = S::Tiger, .count = 2, .mood = M::Stalk, .x = 60, .z = -20, .spread = 14, .detect = 30}},
     .goals = {{S::Buffalo, 1}, {S::Gazelle, 1}, {S::Giraffe, 1}, {S::Tiger, 1}},
     .minutes = 6,
     .walking = true},

    // ---- 31-40: dinosaurs ----
    {.briefing = "Something older walks here. Two velociraptors are on the prowl: take them "
                 "down.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Velociraptor, .count = 2, .mood = M::Stalk, .x = 0, .z = 0, .spread = 12, .detect = 30}},
     .goals = {{S::Velociraptor, 2}},
     .intro = {Shot::FromHerd, Shot::OverHunter}},
    {.briefing = "A triceratops herd grazes by the lake. Their hide is thick: bring down one.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Triceratops, .count = 3, .mood = M::Graze, .x = 0, .z = -30, .spread = 14}},
     .goals = {{S::Triceratops, 1}},
     .intro = {Shot::OverHunter, Shot::FromHerd}},
    {.briefing = "A raptor pack has seen you. Four velociraptors, fast.",
     .start = {0, -160, 0},
     .herds = {{.species = S::Velociraptor, .count = 4, .mood = M::Charge, .x = 0, .z = 150, .spread = 7}},
     .goals = {{S::Velociraptor, 4}}},
    {.briefing = "The striped raptors are a rarer kind. Two of them; the common raptors do not "
                 "count.",
     .start = {0, -120, 0},
     .herds = {{.species = S::VelociraptorSV, .count = 2, .mood = M::Roam, .x = 20, .z = 0, .spread = 12},
               {.species = S::Velociraptor, .count = 3, .target = false, .mood = M::Stalk, .x = -30, .z = 20, .spread = 10, .detect = 25}},
     .goals = {{S::VelociraptorSV, 2}},
     .strict = true},
    {.briefing = "Triceratops defend their young. Two of them in five minutes; they charge if "
                 "provoked.",
     .start = {0, -130, 0},
     .herds = {{.species = S::Triceratops, .count = 4, .mood = M::Defend, .x = 0, .z = 10, .spread = 14, .detect = 20}},
     .goals = {{S::Triceratops, 2}},
     .attackIfAttacked = true,
     .minutes = 5},
    {.briefing = "Raptors among the buffaloes. Three raptors; spare the buffaloes, no more than "
                 "one may fall.",
     .start = {0, -120, 0},
     .herds = {{.species = S::Velociraptor, .count = 4, .mood = M::Stalk, .x = 10, .z = 10, .spread = 10, .detect = 30},
               {.species = S::Buffalo, .count = 5, .target = false, .mood = M::Graze, .x = -40, .z = -40, .spread = 9}},
     .goals = {{S::Velociraptor, 3}},
     .otherLimit = 1,
     .walking = true},
    {.briefing = "Two raptor kinds hunt together. Two of each, in four minutes.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Velociraptor, .count = 3, .mood = M::Charge, .x = -40, .z = 150, .spread = 8},
               {.species = S::VelociraptorSV, .count = 3, .mood = M::Stalk, .x = 30, .z = 0, .spread = 10, .detect = 30}},
     .goals = {{S::Velociraptor, 2}, {S::VelociraptorSV, 2}},
     .minutes = 4},
    {.briefing = "The triceratops are on the move. Three of them before they leave the valley.",
     .start = {0, -130, 0},
     .herds = {{.species = S::Triceratops, .count = 5, .mood = M::PingPong, .x = 0, .z = 20, .spread = 14}},
     .goals = {{S::Triceratops, 3}},
     .minutes = 5,
     .pathRadius = 20},
    {.briefing = "Raptors stalk a gazelle herd. Three raptors and two gazelles; nothing else.",
     .start = {0, -120, 0},
     .herds =
         {
               {.species = S::Velociraptor, .count = 4, .mood = M::Stalk, .x = 30, .z = 10, .spread = 10, .detect = 30},
               {.species = S::Gazelle, .count = 8, .mood = M::Flee, .x = -20, .z = -30, .spread = 6},
               {.species = S::Giraffe, .count = 2, .target = false, .mood = M::Roam, .x = -60, .z = 30, .spread = 12}},
     .goals = {{S::Velociraptor, 3}, {S::Gazelle, 2}},
     .otherLimit = 0},
    {.briefing = "The ground shakes. A tyrannosaurus walks the plain: bring it down.",
     .start = {0, -140, 0},
     .herds = {{.species = S::Tyrannosaurus, .count = 1, .mood = M::Roam, .x = 0, .z = 30, .spread = 8}},
     .goals = {{S::Tyrannosaurus, 1}},
     .pathRadius = 18,
     .intro = {Shot::FromHerd, Shot::OverHunter, Shot::Shoulder}},

    // ---- 41-50: the big ones ----
    {.briefing = "A tyrannosaurus has found you. Kill it before it reaches you.",
     .start = {0, -160, 0},
     .herds = {{.species = S::Tyrannosaurus, .count = 1, .mood = M::Charge, .x = 0, .z = 150, .spread = 8}},
     .goals = {{S::Tyrannosaurus, 1}},
     .intro = {Shot::FromHerd, Shot::Shoulder}},
    {.briefing = "Triceratops and raptors at the water. Two triceratops and two raptors in six "
                 "minutes.",
     .start = {0, -140, 0},
     .herds = {{.species = S::Triceratops, .count = 4, .mood = M::Roam, .x = -30, .z = 10, .spread = 14},
               {.species = S::Velociraptor, .count = 4, .mood = M::Stalk, .x = 40, .z = 0, .spread = 10, .detect = 30}},
     .goals = {{S::Triceratops, 2}, {S::Velociraptor, 2}},
     .minutes = 6},
    {.briefing = "Striped raptors charge from the ridge. Five of them.",
     .start = {0, -160, 0},
     .herds = {{.species = S::VelociraptorSV, .count = 5, .mood = M::Charge, .x = 0, .z = 150, .spread = 7}},
     .goals = {{S::VelociraptorSV, 5}}},
    {.briefing = "Two tyrannosaurs share the valley. Take both; walk for a better line.",
     .start = {0, -140, 0},
     .herds = {{.species = S::Tyrannosaurus, .count = 2, .mood = M::Stalk, .x = 0, .z = 40, .spread = 30, .detect = 40}},
     .goals = {{S::Tyrannosaurus, 2}},
     .walking = true,
     .pathRadius = 18,
     .waves = {.points = 8, .radius = 60, .firstTest = 30}},
    {.briefing = "A great triceratops herd. Four of them in six minutes; they defend each "
                 "other.",
     .start = {0, -140, 0},
     .herds = {{.species = S::Triceratops, .count = 8, .mood = M::Defend, .x = 0, .z = 20, .spread = 12, .detect = 20}},
     .goals = {{S::Triceratops, 4}},
     .attackIfAttacked = true,
     .minutes = 6},
    {.briefing = "Everything with teeth: three hyenas, two tigers and two raptors.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Hyena, .count = 4, .mood = M::Stalk, .x = -40, .z = 0, .spread = 9, .detect = 25},
               {.species = S::Tiger, .count = 2, .mood = M::Stalk, .x = 30, .z = 20, .spread = 14, .detect = 30},
               {.species = S::Velociraptor, .count = 2, .mood = M::Charge, .x = 0, .z = 150, .spread = 8}},
     .goals = {{S::Hyena, 3}, {S::Tiger, 2}, {S::Velociraptor, 2}},
     .minutes = 6},
    {.briefing = "A tyrannosaurus hunts the raptors. Kill the tyrannosaurus and three raptors; "
                 "the striped ones do not count.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Tyrannosaurus, .count = 1, .mood = M::Stalk, .x = 0, .z = 50, .spread = 8, .detect = 40},
               {.species = S::Velociraptor, .count = 4, .mood = M::Roam, .x = -40, .z = 0, .spread = 10},
               {.species = S::VelociraptorSV, .count = 3, .target = false, .mood = M::Roam, .x = 50, .z = -20, .spread = 10}},
     .goals = {{S::Tyrannosaurus, 1}, {S::Velociraptor, 3}},
     .strict = true},
    {.briefing = "Dinosaur herd on the plain: two triceratops, two striped raptors, one "
                 "tyrannosaurus. Seven minutes.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Triceratops, .count = 4, .mood = M::Roam, .x = -40, .z = 10, .spread = 14},
               {.species = S::VelociraptorSV, .count = 3, .mood = M::Stalk, .x = 30, .z = -10, .spread = 10, .detect = 30},
               {.species = S::Tyrannosaurus, .count = 1, .mood = M::Roam, .x = 10, .z = 60, .spread = 8}},
     .goals = {{S::Triceratops, 2}, {S::VelociraptorSV, 2}, {S::Tyrannosaurus, 1}},
     .minutes = 7},
    {.briefing = "Two tyrannosaurs and a raptor pack are coming. Survive and kill them all.",
     .start = {0, -160, 0},
     .herds = {{.species = S::Tyrannosaurus, .count = 2, .mood = M::Charge, .x = 0, .z = 150, .spread = 24},
               {.species = S::Velociraptor, .count = 3, .mood = M::Charge, .x = -70, .z = 150, .spread = 8}},
     .goals = {{S::Tyrannosaurus, 2}, {S::Velociraptor, 3}}},
    {.briefing = "The last hunt: the whole valley. A buffalo, a tiger, a gorilla, a "
                 "triceratops and a tyrannosaurus in eight minutes; spare the giraffes.",
     .start = {0, -150, 0},
     .herds = {{.species = S::Buffalo, .count = 4, .mood = M::Defend, .x = -60, .z = -20, .spread = 9, .detect = 15},
               {.species = S::Tiger, .count = 2, .mood = M::Stalk, .x = 60, .z = -10, .spread = 14, .detect = 30},
               {.species = S::Gorilla, .count = 3, .mood = M::Defend, .x = -20, .z = 20, .spread = 8, .detect = 20},
               {.species = S::Triceratops, .count = 3, .mood = M::Roam, .x = 30, .z = 40, .spread = 14},
               {.species = S::Tyrannosaurus, .count = 1, .mood = M::Roam, .x = 0, .z = 90, .spread = 8},
               {.species = S::Giraffe, .count = 3, .target = false, .mood = M::Roam, .x = 80, .z = 60, .spread = 12}},
     .goals = {{S::Buffalo, 1},
               {S::Tiger, 1},
               {S::Gorilla, 1},
               {S::Triceratops, 1},
               {S::Tyrannosaurus, 1}},
     .otherLimit = 0,
     .minutes = 8,
     .walking = true,
     .intro = {Shot::OverHunter, Shot::FromHerd, Shot::Shoulder}},
};

// clang-format on
}  // namespace

// Maps a species to display text by enumerator name, not by numeric value, so reordering the enum
// leaves the labels right even though the objective slots follow the enum's values. The result
// points to a string literal: it lives for the whole program, the caller must not free it, and it
// is never null, even for a value with no case.
const char* SpeciesLabel(Species s) {
    // The switch has no default on purpose of checking: compilers that warn about unhandled
    // enumerators can then point at a species added to the enum but not here. A default label
    // would silence that warning, and the new animal would quietly go by the generic name.
    switch (s) {
        case S::Buffalo:
            return "Buffalo";
        case S::Cheetah:
            return "Cheetah";
        case S::Dromedary:
            return "Dromedary";
        case S::Gazelle:
            return "Gazelle";
        case S::Giraffe:
            return "Giraffe";
        case S::Hyena:
            return "Hyena";
        case S::Tiger:
            return "Tiger";
        case S::Gorilla:
            return "Gorilla";
        case S::Velociraptor:
            return "Velociraptor";
        case S::Triceratops:
            return "Triceratops";
        case S::Tyrannosaurus:
            return "Tyrannosaurus";
        // This is the one label that differs from its enumerator. The briefings call these animals
        // striped raptors, for example in levels 34, 43 and 48, so the label has to use the same
        // words for the player to match an objective to its animal. If the wording changes here,
        // change it in those briefings as well.
        case S::VelociraptorSV:
            return "Striped raptor";
    }
    // Reached only when the value matches no case, such as an integer cast to Species that is out
    // of range. It also gives every path a return value, because an enum variable may hold a
    // number that none of its enumerators has.
    return "Animal";
}

// Returns a fixed colour by value, so a caller may tint or fade its copy without touching other
// users. Each channel is a float between 0 and 1, not 0 to 255, and the fourth component is 1 in
// every entry, the fallback included. Keep new entries in that range.
Color SpeciesColor(Species s) {
    switch (s) {
        // Buffalo and gorilla are the closest pair in this list: their green is equal at 0.18, and
        // red and blue differ by only 0.06 each. What separates them is the tint, since the
        // buffalo has more red than blue (0.24 against 0.14) and the gorilla slightly more blue
        // than red (0.2 against 0.18). Level 50 asks for one of each, so darkening either of them
        // further would make the two hard to tell apart.
        case S::Buffalo:
            return {0.24f, 0.18f, 0.14f, 1};
        case S::Cheetah:
            return {0.86f, 0.68f, 0.3f, 1};
        case S::Dromedary:
            return {0.78f, 0.62f, 0.4f, 1};
        case S::Gazelle:
            return {0.72f, 0.5f, 0.3f, 1};
        case S::Giraffe:
            return {0.9f, 0.75f, 0.35f, 1};
        case S::Hyena:
            return {0.55f, 0.48f, 0.36f, 1};
        case S::Tiger:
            return {0.9f, 0.5f, 0.12f, 1};
        case S::Gorilla:
            return {0.18f, 0.18f, 0.2f, 1};
        // Green is the strongest channel here at 0.5, while the striped kind below leads with blue
        // at 0.55. Keep that contrast: level 37 wants two of each kind, and levels 34 and 47 count
        // one kind but not the other, so the player has to see which of the two is meant.
        case S::Velociraptor:
            return {0.4f, 0.5f, 0.3f, 1};
        case S::Triceratops:
            return {0.45f, 0.42f, 0.5f, 1};
        case S::Tyrannosaurus:
            return {0.35f, 0.32f, 0.25f, 1};
        case S::VelociraptorSV:
            return {0.3f, 0.42f, 0.55f, 1};
    }
    // A neutral mid grey for values without a case. It is opaque like the other entries, so an
    // unlisted species still gets a visible colour instead of a transparent one.
    return {0.5f, 0.5f, 0.5f, 1};
}

// Resolves the hit points for one herd, not for a whole species, so two herds of the same species
// in one level can differ. Level 16, for instance, has two separate cheetah herds, and giving one
// of them its own health would leave the other on the species' value.
int HerdHealth(const Herd& herd) {
    // Any positive value in the row wins: a herd with health 250 gives 250 whatever its species.
    // The test is greater than zero rather than not equal to zero, so a negative entry is treated
    // like 0 and falls through to the species' value instead of spawning animals with negative hit
    // points.
    if (herd.health > 0) return herd.health;
    // No row of the table sets health at present, so each herd in it takes this path; level 1's
    // gazelles have health 0 and get the gazelle's own hp. Changing a species' hp in the animal
    // stats therefore shifts the difficulty of every level where that species appears. To tune a
    // single level, set health on its herd instead.
    return animals::StatsOf(herd.species).hp;
}

// Returns a reference to the one shared table, so no briefing or herd list is copied, and the
// reference stays valid until the program shuts down. Do not call it from the initializer of a
// global in another source file: the vector is filled during static initialization, whose order
// between files is not fixed, so it might not be built yet. The index is the level number minus
// one, and operator[] does not check it. The number of rows and kHuntingLevelCount are kept
// separately, so adding or removing a row means changing both.
const std::vector<HuntingLevel>& HuntingLevels() {
    // The rows keep rules that no code here checks. Each goal's kills are covered by the herds of
    // that species: level 23 asks for six hyenas and spawns 3 + 3. Herds with target left true are
    // of goal species, and those with target false are not, so a changed goal may need its herds'
    // flags changed too. Briefings spell out kill counts and minutes in words and must be edited
    // along with the numbers. Leaving out otherLimit means no limit (-1), whereas 0 means that not
    // one other animal may fall.
    return kLevels;
}

// Adds up what the row asks for; it knows nothing of kills already made, so the result is the full
// requirement of the level and stays the same during play. Level 17 wants three gazelles and two
// buffaloes and gives 5, and level 46 gives 3 + 2 + 2 = 7. The herds are not looked at, so animals
// spawned beyond the goals do not raise the total.
int TotalGoalKills(const HuntingLevel& row) {
    // A plain int is ample: the largest total in the table is 7, reached by levels 27 and 46.
    // Starting from zero also settles the case of a row without goals, where the loop body never
    // runs.
    int sum = 0;
    // Each goal is clamped on its own, before it is added, so a negative count adds nothing and
    // cannot cancel another goal: kills of 3 and -2 give 3, not 1. Clamping only the final sum
    // would lose that. Two goals for the same species are simply added together. Both arguments of
    // std::max must have the same type, so if kills stops being an int, the literal 0 has to
    // change with it.
    for (const Goal& g : row.goals)
        sum += std::max(0, g.kills);
    // Never negative, but 0 when the row has no goals or none with a positive count. A caller that
    // divides by this total, for a progress fraction for example, has to handle 0 first.
    return sum;
}

}  // namespace wh::content::hunting
