/*
 * Counts kills and other reports against the level's goals and decides when it is won or lost. The
 * species methods all go through HandleAnimalTarget, while cash, health and destination reports
 * mark their own slots. A report that meets its goal runs CheckingLevelMissionObjectiveAchieved,
 * which compares the required list with the achieved list and, on a match, schedules gamecomplete.
 * Running out of time or killing too many other animals leads to LevelFailed instead.
 * sortEnemyList has to build both lists first, since achieved slots are written by index.
 */
#include "game/hunting/LevelTargetManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/KillNotification.h"
#include "game/hunting/MasterController.h"
#include "game/presentation/TimeText.h"
#include "platform/rifle_kit.h"

namespace wh {

namespace {

/// Animals farther than this from the player do not join a charge, metres.
constexpr float kChargeRadius = 100.0f;
/// The largest goal a level may ask for; larger values are treated as this.
constexpr int kMaxGoal = 100000;

// Clamps a goal on its way into the remaining total; the goal field itself is not changed.
int checkedGoal(int goal, const char* species) {
    if (goal < 0 || goal > kMaxGoal) {
        Log::warning(std::string("LevelTargetManager: goal ") + std::to_string(goal) + " for " +
                     species + " is outside 0.." + std::to_string(kMaxGoal) + ", using " +
                     (goal < 0 ? "0" : std::to_string(kMaxGoal)));
        return goal < 0 ? 0 : kMaxGoal;
    }
    return goal;
}

// Signed overflow is undefined in C++, so the room left is tested before adding: INT_MAX - 1 plus
// 5 gives INT_MAX. Negative b is handled because cash and health amounts may be any int.
int saturatingAdd(int a, int b) {
    if (b > 0 && a > INT_MAX - b) return INT_MAX;
    if (b < 0 && a < INT_MIN - b) return INT_MIN;
    return a + b;
}

}  // namespace

std::string LevelTargetManager::CountdownText(float secondsLeft) {
    return presentation::FlooredTimeText(secondsLeft);
}

void LevelTargetManager::onCreate() {
    LevelTargetManager* registered = instance->get();
    if (!registered) instance = Ref<LevelTargetManager>(*this);
}

// Clears the registration only if it is this component's own, so destroying a second mission
// leaves the registered one in place.
void LevelTargetManager::onDestroy() {
    if (instance->get() == this) instance = Ref<LevelTargetManager>{};
}

// Resets the run flags and hides the kill-cam, which stays off until completion switches it on.
void LevelTargetManager::onStart() {
    LevelFailedCondition = false;
    TotalTargetToAchiveMethod();
    once = true;
    value = true;
    if (Text* timer = timerTextBox.get()) timer->gameObject().setActive(IsTimedLevel);
    if (GameObject* cam = RotatingCamera.get()) cam->setActive(false);
    LastAnimalKilled = false;
    // Looked up only here, so turning the pictures on after start leaves the reference empty and
    // no picture appears.
    if (ShowAnimalIconAfterKill) killAnimalIconObject = getComponent<KillNotification>();
}

// Adds to the current total without resetting it. Buffalo 3 and Tiger 2, both flagged, add 5; the
// goal of an unflagged species is ignored, and cash, health and destination add nothing.
void LevelTargetManager::TotalTargetToAchiveMethod() {
    struct Goal {
        bool flag;
        int goal;
        const char* name;
    };
    const Goal goals[] = {
        {Target_Buffalo, goal_Buffalo, "Buffalo"},
        {Target_cheetah, goal_cheetah, "cheetah"},
        {Target_Camel, goal_Camel, "Camel"},
        {Target_Gazelle, goal_Gazelle, "Gazelle"},
        {Target_Giraffe, goal_Giraffe, "Giraffe"},
        {Target_Hyena, goal_Hyena, "Hyena"},
        {Target_Tiger, goal_Tiger, "Tiger"},
        {Target_Gorilla, goal_Gorilla, "Gorilla"},
        {Target_Velociraptor, goal_Velociraptor, "Velociraptor"},
        {Target_Triceratops, goal_Triceratops, "Triceratops"},
        {Target_TyannosaurusRex, goal_TyannosaurusRex, "TyannosaurusRex"},
        {Target_Velociraptor_SV, goal_Velociraptor_SV, "Velociraptor_SV"},
    };
    for (const Goal& g : goals) {
        if (g.flag)
            TotalTarget_ToAchive = saturatingAdd(TotalTarget_ToAchive, checkedGoal(g.goal, g.name));
    }
}

// Nothing is sorted: the two lists are filled by position. Both must keep the order of the Slot
// enum, because reports write to them by slot index and the completion check compares them entry
// by entry.
void LevelTargetManager::sortEnemyList() {
    ListOfLevelObjetives = {Target_Buffalo,     Target_cheetah,         Target_Camel,
                            Target_Gazelle,     Target_Giraffe,         Target_Hyena,
                            Target_Tiger,       Target_Gorilla,         Target_Velociraptor,
                            Target_Triceratops, Target_TyannosaurusRex, Target_Velociraptor_SV,
                            Target_cash,        Target_health,          Target_Final_distination};
    // A rebuild keeps goals already met, since their flags are members. The destination has no
    // such member, so its last entry starts again as false.
    ListMissionObjectiveAchived = {
        goal_Buffalo_achived,     goal_cheetah_achived,         goal_Camel_achived,
        goal_Gazelle_achived,     goal_Giraffe_achived,         goal_Hyena_achived,
        goal_Tiger_achived,       goal_Gorilla_achived,         goal_Velociraptor_achived,
        goal_Triceratops_achived, goal_TyannosaurusRex_achived, goal_Velociraptor_SV_achived,
        goal_cash_achived,        goal_Health_achived,          false};
    // Repeated from onStart because IsTimedLevel may have been copied in since then.
    if (Text* timer = timerTextBox.get()) timer->gameObject().setActive(IsTimedLevel);
    // A damaged countdown length would leave the level without a readable timer.
    if (!std::isfinite(minutes) || minutes < 0 || minutes > 100000) {
        Log::warning("LevelTargetManager: countdown of " + std::to_string(minutes) +
                     " minutes is not usable, using 0");
        minutes = 0;
    }
    // For example, 2.5 minutes gives 150 seconds.
    seconds = minutes * 60.0f;
    TotalTargetToAchiveMethod();
}

void LevelTargetManager::onUpdate() {
    if (!IsTimedLevel || completed_) return;
    // Counting stops at one second, not zero. From 1.01 a frame of 0.02 s leaves 0.99, and the
    // next update shows the time-out text.
    if (seconds > 1) {
        seconds -= Time::deltaTime();
        if (Text* timer = timerTextBox.get()) timer->setText(CountdownText(seconds));
        return;
    }
    if (Text* timer = timerTextBox.get()) timer->setText("Time's Up");
    // This branch is reached on every update after the time-out, so the flag keeps the failure to
    // one call.
    if (once) {
        once = false;
        LevelFailed();
    }
}

// Each species method only picks its own counter, achieved flag, goal, slot and target flag; the
// rules are all in HandleAnimalTarget. A new species also needs a slot and an entry in both lists.
void LevelTargetManager::Buffalo_Target_Method() {
    HandleAnimalTarget(Buffalo_Killed, goal_Buffalo_achived, goal_Buffalo, SlotBuffalo,
                       Target_Buffalo);
}
void LevelTargetManager::Cheetah_Target_Method() {
    HandleAnimalTarget(cheetah_Killed, goal_cheetah_achived, goal_cheetah, SlotCheetah,
                       Target_cheetah);
}
// Reports to the Camel fields and slot, despite the different name.
void LevelTargetManager::Dromader_Target_Method() {
    HandleAnimalTarget(Camel_Killed, goal_Camel_achived, goal_Camel, SlotCamel, Target_Camel);
}
void LevelTargetManager::Gazelle_Target_Method() {
    HandleAnimalTarget(Gazelle_Killed, goal_Gazelle_achived, goal_Gazelle, SlotGazelle,
                       Target_Gazelle);
}
void LevelTargetManager::Giraffe_Target_Method() {
    HandleAnimalTarget(Giraffe_Killed, goal_Giraffe_achived, goal_Giraffe, SlotGiraffe,
                       Target_Giraffe);
}
void LevelTargetManager::Hyena_Target_Method() {
    HandleAnimalTarget(Hyena_Killed, goal_Hyena_achived, goal_Hyena, SlotHyena, Target_Hyena);
}
void LevelTargetManager::Tiger_Target_Method() {
    HandleAnimalTarget(Tiger_Killed, goal_Tiger_achived, goal_Tiger, SlotTiger, Target_Tiger);
}
void LevelTargetManager::Gorilla_Target_Method() {
    HandleAnimalTarget(Gorilla_Killed, goal_Gorilla_achived, goal_Gorilla, SlotGorilla,
                       Target_Gorilla);
}
void LevelTargetManager::Velociraptor_Target_Method() {
    HandleAnimalTarget(Velociraptor_Killed, goal_Velociraptor_achived, goal_Velociraptor,
                       SlotVelociraptor, Target_Velociraptor);
}
void LevelTargetManager::Triceratops_Target_Method() {
    HandleAnimalTarget(Triceratops_Killed, goal_Triceratops_achived, goal_Triceratops,
                       SlotTriceratops, Target_Triceratops);
}
void LevelTargetManager::TyannosaurusRex_Target_Method() {
    HandleAnimalTarget(TyannosaurusRex_Killed, goal_TyannosaurusRex_achived, goal_TyannosaurusRex,
                       SlotTyannosaurusRex, Target_TyannosaurusRex);
}
// Separate from the plain Velociraptor: kills of one do not count towards the goal of the other.
void LevelTargetManager::Velociraptor_SV_Target_Method() {
    HandleAnimalTarget(Velociraptor_SV_Killed, goal_Velociraptor_SV_achived, goal_Velociraptor_SV,
                       SlotVelociraptor_SV, Target_Velociraptor_SV);
}

// Handles one kill in order: count it, test the species goal, charge a non-target kill against the
// allowance, lower the remaining total, then show the picture and start the charge.
void LevelTargetManager::HandleAnimalTarget(int& killedCounter, bool& goalAchieved, int goal,
                                            int index, bool TargetObjective) {
    // Leaves before anything changes, so such a kill brings no count, picture or charge.
    if (!TargetObjective && StrictHunting) return;
    killedCounter = saturatingAdd(killedCounter, 1);
    TotalTarget_Kills = saturatingAdd(TotalTarget_Kills, 1);
    // With goal 3 the first two kills only count and the third meets it. A goal of 0 is met by the
    // first kill, not before.
    if (TargetObjective && killedCounter >= goal) {
        goalAchieved = true;
        // The list is empty until sortEnemyList has run, so the index is checked. The member flag
        // set above is what a later rebuild copies from.
        if (index >= 0 && index < static_cast<int>(ListMissionObjectiveAchived.size()))
            ListMissionObjectiveAchived[static_cast<std::size_t>(index)] = true;
        CheckingLevelMissionObjectiveAchieved();
    }
    if (!TargetObjective && OtherAnimal_ShootingPermission) {
        // The tally grows by the species' running count, so repeated kills of one
        // bystander species use the allowance up faster than a mix of species.
        OtherAnimalKilled = saturatingAdd(OtherAnimalKilled, killedCounter);
        // With a limit of 3, three kills of one species add 1 + 2 + 3 = 6 and fail the level,
        // while one kill each of three species adds 3 and stays within it.
        if (OtherAnimalKilled > limitOfOtherAnimalShooting)
            CallAfter("LevelFailed", 2, [this] { LevelFailed(); });
    }
    takeOneTarget();
    if (ShowAnimalIconAfterKill) {
        if (KillNotification* pictures = killAnimalIconObject.get()) pictures->showAnimal(index);
    }
    if (AttackIfAttacked) {
        MasterController* level = MasterController::Instance->get();
        // The player is found through the controller; without either, no animal charges.
        GameObject* player = level ? level->Player.get() : nullptr;
        if (player) {
            const Vec3 at = player->transform().position();
            for (const Ref<AnimalAIScript>& entry : All_instaitedAnimal.get()) {
                AnimalAIScript* animal = entry.get();
                // Entries can outlast their animals, so empty references are skipped.
                if (!animal) continue;
                // Straight-line distance, height included, and exactly 100 still counts. Species
                // does not matter, and nothing here clears Rush again.
                if (glm::length(animal->transform().position() - at) <= kChargeRadius)
                    animal->Rush = true;
            }
        }
    }
}

// Stops at 0, so reports beyond the goals cannot make the remaining total negative.
void LevelTargetManager::takeOneTarget() {
    if (TotalTarget_ToAchive > 0) --TotalTarget_ToAchive;
}

// Amounts add up across calls: with goal_cash 500, reports of 200 and 300 meet it on the second. A
// negative amount lowers the sum but does not clear a goal already met.
void LevelTargetManager::Cash_Target_Method(int cash) {
    totalcash = saturatingAdd(totalcash, cash);
    if (totalcash >= goal_cash) {
        goal_cash_achived = true;
        if (ListMissionObjectiveAchived.size() > SlotCash)
            ListMissionObjectiveAchived[SlotCash] = true;
        CheckingLevelMissionObjectiveAchieved();
    }
    takeOneTarget();
}

// goal_health is the running sum and goal_Target_health the amount to reach. Without Target_health
// the sum still grows, but the slot stays false.
void LevelTargetManager::Health_Target_Method(int health) {
    goal_health = saturatingAdd(goal_health, health);
    if (Target_health && goal_health >= goal_Target_health) {
        goal_Health_achived = true;
        if (ListMissionObjectiveAchived.size() > SlotHealth)
            ListMissionObjectiveAchived[SlotHealth] = true;
        CheckingLevelMissionObjectiveAchieved();
    }
    takeOneTarget();
}

// There is no amount to compare: a single report achieves the slot.
void LevelTargetManager::Final_Destination_Target_Method() {
    if (ListMissionObjectiveAchived.size() > SlotDestination)
        ListMissionObjectiveAchived[SlotDestination] = true;
    CheckingLevelMissionObjectiveAchieved();
    takeOneTarget();
}

// Compares the lists entry by entry. If only Buffalo is required, the lists differ at slot 0 until
// its goal is met; then all 15 entries agree and the level is won.
void LevelTargetManager::CheckingLevelMissionObjectiveAchieved() {
    // Using the shorter length keeps the loop inside both lists, even when they are empty.
    const std::size_t slots =
        std::min(ListOfLevelObjetives.size(), ListMissionObjectiveAchived.size());
    bool allMatch = true;
    for (std::size_t i = 0; i < slots; ++i) {
        if (ListOfLevelObjetives[i] != ListMissionObjectiveAchived[i]) {
            allMatch = false;
            break;
        }
    }
    if (!allMatch) {
        value = false;
    } else if (slots > 0) {
        value = true;
    }
    // A failure outranks a full match, so no kill-cam or completion is started after it.
    if (LevelFailedCondition) {
        value = false;
        return;
    }
    if (!value) return;
    if (GameObject* cam = RotatingCamera.get()) cam->setActive(true);
    // The delay leaves time for the kill-cam, with the HUD hidden meanwhile; gamecomplete makes it
    // visible again.
    CallAfter("gamecomplete", CLearLevelTime, [this] { gamecomplete(); });
    setGameplayCanvasAlpa(0);
    LastAnimalKilled = true;
}

// Each object on the way may be missing and is then skipped. The gun view is switched off whatever
// the alpha, so the call with 1 from gamecomplete brings back only the HUD.
void LevelTargetManager::setGameplayCanvasAlpa(float alpha) {
    if (CanvasGroup* hud = GameplayCanvas.get()) hud->alpha = alpha;
    if (GunHandler* guns = GunHandler::find()) {
        if (FirstPersonBody* body = guns->body.get()) {
            if (GameObject* view = body->gunViewObject.get()) view->setActive(false);
        }
    }
}

void LevelTargetManager::gamecomplete() {
    // Set before the controller is looked up, so onUpdate stops the countdown even when there is
    // none.
    completed_ = true;
    if (MasterController* level = MasterController::Instance->get())
        level->CallLevelComplete_Method();
    setGameplayCanvasAlpa(1);
}

// Reached from the time-out in onUpdate and from the delayed call after too many other kills. The
// flag is set even without a controller, so later matches are still refused.
void LevelTargetManager::LevelFailed() {
    if (MasterController* level = MasterController::Instance->get())
        level->CallLevelFailed_Method();
    LevelFailedCondition = true;
}

// Moves the kill-cam object whether or not it is showing, so the position can be set before
// completion switches it on.
void LevelTargetManager::setTargetAnimalPosition(Vec3 position) {
    KilledAnimalPosition = position;
    if (GameObject* cam = RotatingCamera.get()) cam->transform().setPosition(position);
}

// Lists the progress of the run, not the level's settings; flags are written as words.
void LevelTargetManager::describe(std::vector<std::string>& lines) const {
    lines.push_back("TotalTarget_Kills: " + std::to_string(TotalTarget_Kills));
    lines.push_back("TotalTarget_ToAchive: " + std::to_string(TotalTarget_ToAchive));
    lines.push_back("OtherAnimalKilled: " + std::to_string(OtherAnimalKilled));
    lines.push_back("seconds: " + std::to_string(seconds));
    lines.push_back(std::string("LastAnimalKilled: ") + (LastAnimalKilled ? "true" : "false"));
    lines.push_back(std::string("LevelFailedCondition: ") +
                    (LevelFailedCondition ? "true" : "false"));
}

}  // namespace wh
