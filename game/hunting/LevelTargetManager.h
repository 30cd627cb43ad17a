#pragma once
// The mission of the hunting level being played: which species must be killed and
// how many, optional cash, health and destination objectives, the countdown, and the
// rules for animals that are not targets. Dying animals report their kill through the
// species operations; when every objective slot matches, a short kill-cam runs and the
// level controller is asked for the complete panel.
//
// Design note: objectives live in 15 fixed slots (twelve species, cash, health,
// destination). A level is complete only when every slot's target flag equals its
// achieved flag, so an objective reached that the level does not ask for blocks
// completion. A failure blocks any later kill-cam, but a completion already scheduled
// still runs.
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace wh {

class AnimalAIScript;
class KillNotification;

class LevelTargetManager : public Component {
    WH_COMPONENT(LevelTargetManager)
public:
    LevelTargetManager() = default;

    /// The scene's mission, registered when created unless a live one is registered.
    static inline AppStatic<Ref<LevelTargetManager>> instance{};
    /// The animal AIs spawned in this run of the program: spawners append, the damage
    /// component prunes entries whose animal no longer exists. Test each Ref.
    static inline AppStatic<std::vector<Ref<AnimalAIScript>>> All_instaitedAnimal{};

    /// Number of objective slots (twelve species, cash, health, destination).
    static constexpr int kSlotCount = 15;
    /// Objective slots in their fixed order.
    enum Slot : int {
        SlotBuffalo = 0,
        SlotCheetah = 1,
        SlotCamel = 2,
        SlotGazelle = 3,
        SlotGiraffe = 4,
        SlotHyena = 5,
        SlotTiger = 6,
        SlotGorilla = 7,
        SlotVelociraptor = 8,
        SlotTriceratops = 9,
        SlotTyannosaurusRex = 10,
        SlotVelociraptor_SV = 11,
        SlotCash = 12,
        SlotHealth = 13,
        SlotDestination = 14,
    };

    // ---- species objectives: target flag, kills needed, kills counted, achieved ----
    /// The level requires killing buffaloes.
    bool Target_Buffalo = false;
    /// Buffaloes to kill (usually 1..10).
    int goal_Buffalo = 0;
    /// Buffaloes killed and counted so far.
    int Buffalo_Killed = 0;
    /// The buffaloes goal is met.
    bool goal_Buffalo_achived = false;

    /// The level requires killing cheetahs.
    bool Target_cheetah = false;
    /// Cheetahs to kill (usually 1..10).
    int goal_cheetah = 0;
    /// Cheetahs killed and counted so far.
    int cheetah_Killed = 0;
    /// The cheetahs goal is met.
    bool goal_cheetah_achived = false;

    /// The level requires killing dromedaries.
    bool Target_Camel = false;
    /// Dromedaries to kill (usually 1..10).
    int goal_Camel = 0;
    /// Dromedaries killed and counted so far.
    int Camel_Killed = 0;
    /// The dromedaries goal is met.
    bool goal_Camel_achived = false;

    /// The level requires killing gazelles.
    bool Target_Gazelle = false;
    /// Gazelles to kill (usually 1..10).
    int goal_Gazelle = 0;
    /// Gazelles killed and counted so far.
    int Gazelle_Killed = 0;
    /// The gazelles goal is met.
    bool goal_Gazelle_achived = false;

    /// The level requires killing giraffes.
    bool Target_Giraffe = false;
    /// Giraffes to kill (usually 1..10).
    int goal_Giraffe = 0;
    /// Giraffes killed and counted so far.
    int Giraffe_Killed = 0;
    /// The giraffes goal is met.
    bool goal_Giraffe_achived = false;

    /// The level requires killing hyenas.
    bool Target_Hyena = false;
    /// Hyenas to kill (usually 1..10).
    int goal_Hyena = 0;
    /// Hyenas killed and counted so far.
    int Hyena_Killed = 0;
    /// The hyenas goal is met.
    bool goal_Hyena_achived = false;

    /// The level requires killing tigers.
    bool Target_Tiger = false;
    /// Tigers to kill (usually 1..10).
    int goal_Tiger = 0;
    /// Tigers killed and counted so far.
    int Tiger_Killed = 0;
    /// The tigers goal is met.
    bool goal_Tiger_achived = false;

    /// The level requires killing gorillas.
    bool Target_Gorilla = false;
    /// Gorillas to kill (usually 1..10).
    int goal_Gorilla = 0;
    /// Gorillas killed and counted so far.
    int Gorilla_Killed = 0;
    /// The gorillas goal is met.
    bool goal_Gorilla_achived = false;

    /// The level requires killing velociraptors.
    bool Target_Velociraptor = false;
    /// Velociraptors to kill (usually 1..10).
    int goal_Velociraptor = 0;
    /// Velociraptors killed and counted so far.
    int Velociraptor_Killed = 0;
    /// The velociraptors goal is met.
    bool goal_Velociraptor_achived = false;

    /// The level requires killing triceratops.
    bool Target_Triceratops = false;
    /// Triceratops to kill (usually 1..10).
    int goal_Triceratops = 0;
    /// Triceratops killed and counted so far.
    int Triceratops_Killed = 0;
    /// The triceratops goal is met.
    bool goal_Triceratops_achived = false;

    /// The level requires killing tyrannosaurs.
    bool Target_TyannosaurusRex = false;
    /// Tyrannosaurs to kill (usually 1..10).
    int goal_TyannosaurusRex = 0;
    /// Tyrannosaurs killed and counted so far.
    int TyannosaurusRex_Killed = 0;
    /// The tyrannosaurs goal is met.
    bool goal_TyannosaurusRex_achived = false;

    /// The level requires killing velociraptor variants.
    bool Target_Velociraptor_SV = false;
    /// Velociraptor variants to kill (usually 1..10).
    int goal_Velociraptor_SV = 0;
    /// Velociraptor variants killed and counted so far.
    int Velociraptor_SV_Killed = 0;
    /// The velociraptor variants goal is met.
    bool goal_Velociraptor_SV_achived = false;

    /// Birds: copied in by the level's values; no objective slot uses them.
    bool Target_Bird = false;
    /// Birds to kill (unused by the mission).
    int goal_Bird = 0;

    // ---- cash, health, destination ----
    /// The level requires collecting cash.
    bool Target_cash = false;
    /// Cash to collect.
    int goal_cash = 0;
    /// Cash reported so far.
    int totalcash = 0;
    /// The cash goal is met.
    bool goal_cash_achived = false;
    /// The level requires reaching a health amount.
    bool Target_health = false;
    /// Health to reach.
    int goal_Target_health = 0;
    /// Health reported so far.
    int goal_health = 0;
    /// The health goal is met.
    bool goal_Health_achived = false;
    /// The level requires reaching the final destination.
    bool Target_Final_distination = false;

    // ---- the slot lists (rebuilt by sortEnemyList) ----
    /// Which slots this level requires, in slot order (15 entries once the mission arrived).
    std::vector<bool> ListOfLevelObjetives;
    /// Which slots are achieved, in slot order.
    std::vector<bool> ListMissionObjectiveAchived;

    // ---- counters and rules ----
    /// Targets still to get; the HUD shows it.
    int TotalTarget_ToAchive = 0;
    /// Kills counted; the HUD shows it.
    int TotalTarget_Kills = 0;
    /// Kills of species that are not objectives are ignored entirely.
    bool StrictHunting = false;
    /// Kills of non-objective species are limited by limitOfOtherAnimalShooting.
    bool OtherAnimal_ShootingPermission = false;
    /// The limit of that tally; above it the level fails 2 s later.
    int limitOfOtherAnimalShooting = 0;
    /// Tally of non-objective kills (each adds its species' running count).
    int OtherAnimalKilled = 0;
    /// Each counted kill makes the animals within 100 m of the player charge.
    bool AttackIfAttacked = false;
    /// The level has a countdown (switched on by the level's values).
    bool IsTimedLevel = false;
    /// Countdown length, minutes.
    float minutes = 0;
    /// Countdown seconds left (scaled game time).
    float seconds = 0;
    /// Seconds of kill-cam between the last needed kill and the complete panel (usually 2).
    float CLearLevelTime = 2;
    /// Show the killed animal's picture.
    bool ShowAnimalIconAfterKill = false;
    /// The KillNotification on this object, taken at start when pictures are on.
    Ref<KillNotification> killAnimalIconObject;
    /// Countdown text ("2 : 05", "Time's Up").
    Ref<Text> timerTextBox;
    /// Kill-cam object, shown at completion at the last kill position.
    Ref<GameObject> RotatingCamera;
    /// The gameplay HUD, faded out during the kill-cam.
    Ref<CanvasGroup> GameplayCanvas;
    /// Where the last animal died.
    Vec3 KilledAnimalPosition{0, 0, 0};
    /// Completion has been reached (the kill-cam runs).
    bool LastAnimalKilled = false;
    /// The level has been failed; blocks any later completion.
    bool LevelFailedCondition = false;
    /// Result of the last completion test.
    bool value = true;
    /// The time-out has not fired yet.
    bool once = true;

    // ---- mission set-up ----
    /// Rebuilds the slot lists and the countdown from the copied-in values and adds the
    /// goals to TotalTarget_ToAchive (again, when called twice).
    void sortEnemyList();
    /// Adds the goals of the flagged species to TotalTarget_ToAchive.
    void TotalTargetToAchiveMethod();

    // ---- kill reports (one per species) ----
    /// A buffalo died: counts it for its objective slot.
    void Buffalo_Target_Method();
    /// A cheetah died: counts it for its objective slot.
    void Cheetah_Target_Method();
    /// A dromedary died: counts it for its objective slot.
    void Dromader_Target_Method();
    /// A gazelle died: counts it for its objective slot.
    void Gazelle_Target_Method();
    /// A giraffe died: counts it for its objective slot.
    void Giraffe_Target_Method();
    /// A hyena died: counts it for its objective slot.
    void Hyena_Target_Method();
    /// A tiger died: counts it for its objective slot.
    void Tiger_Target_Method();
    /// A gorilla died: counts it for its objective slot.
    void Gorilla_Target_Method();
    /// A velociraptor died: counts it for its objective slot.
    void Velociraptor_Target_Method();
    /// A triceratops died: counts it for its objective slot.
    void Triceratops_Target_Method();
    /// A tyrannosaur died: counts it for its objective slot.
    void TyannosaurusRex_Target_Method();
    /// A velociraptor variant died: counts it for its objective slot.
    void Velociraptor_SV_Target_Method();
    /// Counts one kill of the species in slot `index`: counter and achieved flag are the
    /// species' own, updated in place.
    void HandleAnimalTarget(int& killedCounter, bool& goalAchieved, int goal, int index,
                            bool TargetObjective);

    // ---- other reports (scene events) ----
    /// Cash collected (value may be any amount; slot 12 achieved at goal_cash).
    void Cash_Target_Method(int value);
    /// Health reached (slot 13 achieved at goal_Target_health when required).
    void Health_Target_Method(int value);
    /// The final destination was reached (slot 14).
    /// One Final_Destination died: counts it for its objective slot.
    void Final_Destination_Target_Method();

    /// Every slot's target flag equals its achieved flag: start the kill-cam and schedule
    /// the completion, unless the level was failed.
    void CheckingLevelMissionObjectiveAchieved();
    /// Stores where the animal died and moves the kill-cam there.
    void setTargetAnimalPosition(Vec3 position);
    /// Fails the level (failed panel) and blocks any later completion.
    void LevelFailed();
    /// Completes the level (complete panel) and brings the HUD back.
    void gamecomplete();
    /// Alpha of the gameplay HUD; also hides the first-person gun view.
    void setGameplayCanvasAlpa(float alpha);

    /// The countdown readout: whole minutes, " : 0" or " : ", then the whole seconds of
    /// the minute (125 s -> "2 : 05").
    static std::string CountdownText(float secondsLeft);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(std::vector<std::string>& lines) const override;

private:
    void takeOneTarget();
    /// The complete panel has been asked for: the countdown stops, so a won level is
    /// never failed by its timer afterwards.
    bool completed_ = false;
};

}  // namespace wh
