#pragma once
// The mission sheet of one hunting level object: copies the level's objectives,
// countdown and rules into the mission component and the level controller each time
// the level object is switched on.
#include <vector>

#include "platform/engine.h"

namespace wh {

class LevelTargetManager;

class LevelSpawnValueManager : public Component {
    WH_COMPONENT(LevelSpawnValueManager)
public:
    LevelSpawnValueManager() = default;

    /// Species objectives: target flag and kills needed (0..10000), per objective slot.
    bool Target_Buffalo = false;
    int goal_Buffalo = 0;
    bool Target_cheetah = false;
    int goal_cheetah = 0;
    bool Target_Camel = false;
    int goal_Camel = 0;
    bool Target_Gazelle = false;
    int goal_Gazelle = 0;
    bool Target_Giraffe = false;
    int goal_Giraffe = 0;
    bool Target_Hyena = false;
    int goal_Hyena = 0;
    bool Target_Tiger = false;
    int goal_Tiger = 0;
    bool Target_Gorilla = false;
    int goal_Gorilla = 0;
    bool Target_Velociraptor = false;
    int goal_Velociraptor = 0;
    bool Target_Triceratops = false;
    int goal_Triceratops = 0;
    bool Target_TyannosaurusRex = false;
    int goal_TyannosaurusRex = 0;
    bool Target_Velociraptor_SV = false;
    int goal_Velociraptor_SV = 0;
    /// Birds: copied, though no objective slot uses them.
    bool Target_Bird = false;
    int goal_Bird = 0;
    /// Cash objective and its amount.
    bool Target_cash = false;
    int goal_cash = 0;
    /// Health objective and its amount.
    bool Target_health = false;
    int goal_Target_health = 0;
    /// Destination objective.
    bool Target_Final_distination = false;
    /// Kills of non-objective species are limited to limitOfOtherAnimalShooting.
    bool OtherAnimal_ShootingPermission = false;
    int limitOfOtherAnimalShooting = 0;
    /// The level has a countdown of minutes (0..600).
    bool IsTimerLevel = false;
    float minutes = 0.0f;
    /// Kills of non-objective species are ignored entirely.
    bool StrictHunting = false;
    /// Each counted kill makes the animals near the player charge.
    bool AttackIfAttacked = false;
    /// The player may walk (joystick layout) or only aim.
    bool isPlayerMoveable = true;
    /// Seconds from scene start to the start of play (only when active at scene load).
    float TimeToCallStartGame = 10.0f;
    /// The mission component, taken when created.
    Ref<LevelTargetManager> LevelManager_;

    void onCreate() override;
    void onEnable() override;
    void describe(std::vector<std::string>& lines) const override;
};

}  // namespace wh
