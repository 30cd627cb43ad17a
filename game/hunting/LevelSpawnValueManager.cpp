/*
 * Pushes the values set on a level object into the shared LevelTargetManager and MasterController,
 * pulling out-of-range numbers back and logging a warning for them. onCreate keeps a reference to
 * the mission and hands over the start delay. onEnable copies the objectives and rules on every
 * activation, then has the mission rebuild its slot lists. The copying must come first, because
 * sortEnemyList reads the fields just written. When no mission is found, both methods return
 * without touching the controller.
 */
#include "game/hunting/LevelSpawnValueManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"

namespace wh {

namespace {

// Kills or amounts needed: never negative, and small enough that the remaining-target
// sum of all slots cannot overflow.
constexpr int kMaxGoal = 10000;
// Well under the 100000 minutes that sortEnemyList accepts, so a value clamped here passes there
// unchanged.
constexpr float kMaxMinutes = 600.0f;

// Returns the nearest allowed value: -3 becomes 0 and 25000 becomes 10000. The warning carries the
// level's path and the field name so the bad setting can be found.
int checkedGoal(const GameObject& level, const char* name, int goal) {
    if (goal >= 0 && goal <= kMaxGoal) return goal;
    const int safe = goal < 0 ? 0 : kMaxGoal;
    Log::warning("LevelSpawnValueManager: " + level.path() + " " + name + " " +
                 std::to_string(goal) + " is outside 0.." + std::to_string(kMaxGoal) + "; using " +
                 std::to_string(safe));
    return safe;
}

}  // namespace

void LevelSpawnValueManager::onCreate() {
    LevelTargetManager* mission = LevelTargetManager::instance->get();
    if (!mission) return;
    LevelManager_ = mission;
    // The isfinite test is needed because NaN < 0 is false, so the comparison alone would let NaN
    // through.
    if (!std::isfinite(TimeToCallStartGame) || TimeToCallStartGame < 0) {
        Log::warning("LevelSpawnValueManager: " + gameObject().path() +
                     " TimeToCallStartGame is not a delay; using 10 s");
        TimeToCallStartGame = 10.0f;
    }
    if (MasterController* controller = MasterController::Instance->get())
        controller->TimeToCallStartGame = TimeToCallStartGame;
}

void LevelSpawnValueManager::onEnable() {
    LevelTargetManager* mission = LevelManager_.get();
    // The reference from onCreate is empty if no mission was registered at that moment, so look it
    // up again.
    if (!mission) mission = LevelTargetManager::instance->get();
    if (!mission) return;
    const GameObject& level = gameObject();
    LevelTargetManager& m = *mission;

    // One table row per species: the level's own values beside pointers to the mission fields they
    // go to, so a single loop can clamp, copy and tally.
    struct Species {
        const char* name;
        bool target;
        int goal;
        bool* toTarget;
        int* toGoal;
    };
    const Species species[] = {
        {"goal_Buffalo", Target_Buffalo, goal_Buffalo, &m.Target_Buffalo, &m.goal_Buffalo},
        {"goal_cheetah", Target_cheetah, goal_cheetah, &m.Target_cheetah, &m.goal_cheetah},
        {"goal_Camel", Target_Camel, goal_Camel, &m.Target_Camel, &m.goal_Camel},
        {"goal_Gazelle", Target_Gazelle, goal_Gazelle, &m.Target_Gazelle, &m.goal_Gazelle},
        {"goal_Giraffe", Target_Giraffe, goal_Giraffe, &m.Target_Giraffe, &m.goal_Giraffe},
        {"goal_Hyena", Target_Hyena, goal_Hyena, &m.Target_Hyena, &m.goal_Hyena},
        {"goal_Tiger", Target_Tiger, goal_Tiger, &m.Target_Tiger, &m.goal_Tiger},
        {"goal_Gorilla", Target_Gorilla, goal_Gorilla, &m.Target_Gorilla, &m.goal_Gorilla},
        {"goal_Velociraptor", Target_Velociraptor, goal_Velociraptor, &m.Target_Velociraptor,
         &m.goal_Velociraptor},
        {"goal_Triceratops", Target_Triceratops, goal_Triceratops, &m.Target_Triceratops,
         &m.goal_Triceratops},
        {"goal_TyannosaurusRex", Target_TyannosaurusRex, goal_TyannosaurusRex,
         &m.Target_TyannosaurusRex, &m.goal_TyannosaurusRex},
        {"goal_Velociraptor_SV", Target_Velociraptor_SV, goal_Velociraptor_SV,
         &m.Target_Velociraptor_SV, &m.goal_Velociraptor_SV},
    };
    // At most 12 * 10000 = 120000, so plain addition cannot overflow.
    int wanted = 0;
    bool anyObjective = false;
    std::vector<const char*> zeroGoals;
    // Goals are clamped and copied for unflagged species too, but only flagged ones count towards
    // the checks below.
    for (const Species& s : species) {
        *s.toTarget = s.target;
        *s.toGoal = checkedGoal(level, s.name, s.goal);
        if (s.target) {
            anyObjective = true;
            wanted += *s.toGoal;
            if (*s.toGoal == 0) zeroGoals.push_back(s.name);
        }
    }
    // Birds stay out of the table so that they do not count as an objective in the checks below.
    m.Target_Bird = Target_Bird;
    m.goal_Bird = checkedGoal(level, "goal_Bird", goal_Bird);
    m.Target_cash = Target_cash;
    m.goal_cash = checkedGoal(level, "goal_cash", goal_cash);
    m.Target_health = Target_health;
    m.goal_Target_health = checkedGoal(level, "goal_Target_health", goal_Target_health);
    m.Target_Final_distination = Target_Final_distination;
    m.OtherAnimal_ShootingPermission = OtherAnimal_ShootingPermission;
    // A negative limit becomes 0, and with the permission on, the first non-target kill then
    // exceeds it.
    m.limitOfOtherAnimalShooting =
        checkedGoal(level, "limitOfOtherAnimalShooting", limitOfOtherAnimalShooting);
    m.IsTimedLevel = IsTimerLevel;
    float safeMinutes = minutes;
    if (!std::isfinite(safeMinutes) || safeMinutes < 0 || safeMinutes > kMaxMinutes) {
        // Only a finite value above the range becomes 600, such as 700; NaN, either infinity and
        // negatives become 0. A timed level with 0 minutes runs out at its first update.
        safeMinutes = std::isfinite(safeMinutes) && safeMinutes > kMaxMinutes ? kMaxMinutes : 0.0f;
        Log::warning("LevelSpawnValueManager: " + level.path() + " minutes " +
                     std::to_string(minutes) + " is outside 0.." +
                     std::to_string(int(kMaxMinutes)) + "; using " +
                     std::to_string(int(safeMinutes)));
    }
    m.minutes = safeMinutes;
    m.StrictHunting = StrictHunting;
    m.AttackIfAttacked = AttackIfAttacked;
    anyObjective = anyObjective || Target_cash || Target_health || Target_Final_distination;
    // At most one of these cases is logged, and none stops the level. Buffalo alone with goal 0
    // gives the count warning; Buffalo 0 beside Tiger 3 makes wanted 3, so goal_Buffalo is named
    // instead.
    if (!anyObjective)
        Log::warning("LevelSpawnValueManager: " + level.path() + " sets no objective");
    else if (wanted == 0 && !Target_cash && !Target_health && !Target_Final_distination)
        Log::warning("LevelSpawnValueManager: " + level.path() + " has a target count of 0");
    else
        for (const char* name : zeroGoals)
            Log::warning("LevelSpawnValueManager: " + level.path() + " " + name +
                         " is 0 for a species it asks for");

    MasterController* controller = MasterController::Instance->get();
    if (controller) controller->isPlayerMoveable = isPlayerMoveable;
    // Must follow every copy above: it takes a snapshot of the flags and turns minutes into
    // seconds, so a later write would not reach the lists or the countdown.
    m.sortEnemyList();
    if (controller) controller->makeLevelMoveable_method();
}

// Flags print as 1 or 0, and minutes is the level's own setting, not the clamped copy given to the
// mission.
void LevelSpawnValueManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("isPlayerMoveable: " + std::to_string(isPlayerMoveable));
    lines.push_back("IsTimerLevel: " + std::to_string(IsTimerLevel) +
                    " minutes: " + std::to_string(minutes));
    lines.push_back("StrictHunting: " + std::to_string(StrictHunting));
}

}  // namespace wh
