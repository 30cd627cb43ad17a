/*
 * Plays out the mission's bookkeeping: kills, cash, health and arrival are reported through its
 * target methods, and the tests watch counters, panels and the kill-cam. A test sets the goals,
 * calls sortEnemyList to turn them into the list of 15 required slots and the total, then reports
 * progress. When the achieved slots match the required ones the kill-cam starts, and the
 * completion panel follows two seconds later. Failure comes from too many other animals or from
 * the countdown. Delays are checked just before and just after they are due, for example at 1.95 s
 * and 2.05 s.
 */
#include "game/hunting/LevelTargetManager.h"

#include <functional>
#include <limits>

#include "game/animals/AnimalAIScript.h"
#include "game/hunting/GamePlayTargetImage.h"
#include "game/hunting/KillNotification.h"
#include "game/menu/MainMenuControllerScript.h"
#include "tests/game/hunting/MasterControllerFixture.h"

namespace wh::test {
namespace {

class Mission : public HuntWorld {
protected:
    bool failedShown() { return shown(level().LevelFailed_Panel); }
    bool completeShown() { return shown(level().LevelComplete_Panel); }
    /// An animal AI on a dormant object at a position (listed, never started).
    Ref<AnimalAIScript> listedAnimal(Vec3 at) {
        GameObject& o = CreateObject("Animal");
        o.setActive(false);
        o.transform().setPosition(at);
        auto& ai = o.addComponent<AnimalAIScript>();
        // The mission finds animals through this shared list, so an entry here is enough for it to
        // reach an animal that never ran.
        LevelTargetManager::All_instaitedAnimal->push_back(Ref<AnimalAIScript>(ai));
        return ai;
    }
};

TEST_F(Mission, RegistersOnlyWhenNoLiveMissionIsRegistered) {
    bootLevel();
    EXPECT_EQ(LevelTargetManager::instance->get(), refs.mission.get());
    GameObject& second = CreateObject("SecondMission");
    second.addComponent<LevelTargetManager>();
    // Gives the second mission a frame to start; the first one must still be the registered
    // instance afterwards.
    frames(1);
    EXPECT_EQ(LevelTargetManager::instance->get(), refs.mission.get());
}

TEST_F(Mission, StrictHuntingIgnoresOtherSpecies) {
    // Set before the level is booted, since the layout describes the level that is to be built.
    layout.strict = true;
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 2;
    mission().OtherAnimal_ShootingPermission = true;
    // With a limit of 0, a single counted gazelle or hyena would be too many. No failure after 3
    // s, longer than the 2 s delay, shows that neither was tallied.
    mission().limitOfOtherAnimalShooting = 0;
    mission().sortEnemyList();
    ASSERT_EQ(mission().TotalTarget_ToAchive, 2);
    mission().Gazelle_Target_Method();
    mission().Hyena_Target_Method();
    EXPECT_EQ(mission().Gazelle_Killed, 0);
    EXPECT_EQ(mission().TotalTarget_Kills, 0);
    EXPECT_EQ(mission().TotalTarget_ToAchive, 2);
    EXPECT_EQ(mission().OtherAnimalKilled, 0);
    advance(3);
    EXPECT_FALSE(failedShown());
}

TEST_F(Mission, WithoutStrictHuntingOtherSpeciesCountAsKills) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 2;
    mission().sortEnemyList();
    mission().Gazelle_Target_Method();
    EXPECT_EQ(mission().Gazelle_Killed, 1);
    EXPECT_EQ(mission().TotalTarget_Kills, 1);
    // Any counted kill lowers the number still to go, here 2, 1, 0. Completion does not follow
    // from that number but from the slots, and the buffalo slot is still unmet.
    EXPECT_EQ(mission().TotalTarget_ToAchive, 1);
    mission().Hyena_Target_Method();
    EXPECT_EQ(mission().TotalTarget_ToAchive, 0);
    mission().Giraffe_Target_Method();
    EXPECT_EQ(mission().TotalTarget_ToAchive, 0) << "never below 0";
    advance(3);
    EXPECT_FALSE(completeShown()) << "the buffaloes are still open";
    EXPECT_FALSE(mission().LastAnimalKilled);
}

TEST_F(Mission, TwoGazellesTallyThreeAndFailTwoSecondsLater) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 1;
    mission().OtherAnimal_ShootingPermission = true;
    mission().limitOfOtherAnimalShooting = 2;
    mission().sortEnemyList();
    mission().Gazelle_Target_Method();
    EXPECT_EQ(mission().OtherAnimalKilled, 1);
    mission().Gazelle_Target_Method();
    // The second gazelle raises the tally by 2, from 1 to 3. That is above the limit of 2, so the
    // failure is scheduled now.
    EXPECT_EQ(mission().OtherAnimalKilled, 3);
    advance(1.95);
    EXPECT_FALSE(failedShown());
    // The failure flag is raised together with the panel, not at the kill that caused it.
    EXPECT_FALSE(mission().LevelFailedCondition);
    advance(0.1);
    EXPECT_TRUE(failedShown());
    EXPECT_TRUE(mission().LevelFailedCondition);
}

TEST_F(Mission, OneGazelleAndOneHyenaStayWithinTheLimit) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 1;
    mission().OtherAnimal_ShootingPermission = true;
    mission().limitOfOtherAnimalShooting = 2;
    mission().sortEnemyList();
    mission().Gazelle_Target_Method();
    mission().Hyena_Target_Method();
    // The first kill of each species adds 1, so two species give 2 where two gazelles gave 3.
    // Reaching the limit is allowed; only going over it fails the level.
    EXPECT_EQ(mission().OtherAnimalKilled, 2);
    advance(3);
    EXPECT_FALSE(failedShown());
}

TEST_F(Mission, EverySlotCompletesTheLevelWhenItIsTheOnlyObjective) {
    struct Slot {
        const char* name;
        std::function<void(LevelTargetManager&)> require;
        std::function<void(LevelTargetManager&)> achieve;
    };
    using M = LevelTargetManager;
    auto species = [](bool M::*flag, int M::*goal, void (M::*kill)()) {
        // The closures capture by value, because they run long after the parameters of this helper
        // are gone.
        return Slot{"",
                    [=](M& m) {
                        m.*flag = true;
                        m.*goal = 2;
                    },
                    [=](M& m) {
                        (m.*kill)();
                        (m.*kill)();
                    }};
    };
    // The order of the rows is the order of the mission's slots: the loop uses the row number as
    // an index into both objective lists. A moved row would check the wrong slot.
    std::vector<Slot> slots = {
        species(&M::Target_Buffalo, &M::goal_Buffalo, &M::Buffalo_Target_Method),
        species(&M::Target_cheetah, &M::goal_cheetah, &M::Cheetah_Target_Method),
        species(&M::Target_Camel, &M::goal_Camel, &M::Dromader_Target_Method),
        species(&M::Target_Gazelle, &M::goal_Gazelle, &M::Gazelle_Target_Method),
        species(&M::Target_Giraffe, &M::goal_Giraffe, &M::Giraffe_Target_Method),
        species(&M::Target_Hyena, &M::goal_Hyena, &M::Hyena_Target_Method),
        species(&M::Target_Tiger, &M::goal_Tiger, &M::Tiger_Target_Method),
        species(&M::Target_Gorilla, &M::goal_Gorilla, &M::Gorilla_Target_Method),
        species(&M::Target_Velociraptor, &M::goal_Velociraptor, &M::Velociraptor_Target_Method),
        species(&M::Target_Triceratops, &M::goal_Triceratops, &M::Triceratops_Target_Method),
        species(&M::Target_TyannosaurusRex, &M::goal_TyannosaurusRex,
                &M::TyannosaurusRex_Target_Method),
        species(&M::Target_Velociraptor_SV, &M::goal_Velociraptor_SV,
                &M::Velociraptor_SV_Target_Method),
        {"",
         [](M& m) {
             // Amounts add up over several calls: 60 + 40 meets the goal of 100, and in the health
             // row 10 + 20 meets 30.
             m.Target_cash = true;
             m.goal_cash = 100;
         },
         [](M& m) {
             m.Cash_Target_Method(60);
             m.Cash_Target_Method(40);
         }},
        {"",
         [](M& m) {
             m.Target_health = true;
             m.goal_Target_health = 30;
         },
         [](M& m) {
             m.Health_Target_Method(10);
             m.Health_Target_Method(20);
         }},
        {"", [](M& m) { m.Target_Final_distination = true; },
         [](M& m) { m.Final_Destination_Target_Method(); }},
    };
    ASSERT_EQ(slots.size(), 15u);
    bootApp();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        // Opens the level anew for each row, so goals and achieved slots of the previous row do
        // not carry over.
        openLevel();
        slots[i].require(mission());
        mission().sortEnemyList();
        ASSERT_EQ(mission().ListOfLevelObjetives.size(), 15u);
        EXPECT_TRUE(mission().ListOfLevelObjetives[i]);
        slots[i].achieve(mission());
        EXPECT_TRUE(mission().ListMissionObjectiveAchived[i]);
        // Holds for the cash, health and destination rows as well: the flag and the kill-cam mark
        // the last objective, whatever its kind.
        EXPECT_TRUE(mission().LastAnimalKilled);
        EXPECT_TRUE(shown(refs.killCam));
        EXPECT_EQ(refs.missionCanvas->alpha, 0.0f) << "HUD fades for the kill-cam";
        // The completion is due 2 s after the last objective: still hidden at 1.95 s, shown at
        // 2.05 s, when the HUD is back too.
        advance(1.95);
        EXPECT_FALSE(completeShown());
        advance(0.1);
        EXPECT_TRUE(completeShown());
        EXPECT_EQ(refs.missionCanvas->alpha, 1.0f);
    }
}

TEST_F(Mission, ASpeciesGoalIsOnlyMetAtItsCount) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 3;
    mission().sortEnemyList();
    mission().Buffalo_Target_Method();
    mission().Buffalo_Target_Method();
    EXPECT_FALSE(mission().goal_Buffalo_achived);
    EXPECT_FALSE(mission().LastAnimalKilled);
    // Has to come before the last kill, because that kill starts the kill-cam, which is placed at
    // the position known by then.
    mission().setTargetAnimalPosition(Vec3{10, 0, 20});
    mission().Buffalo_Target_Method();
    EXPECT_TRUE(mission().goal_Buffalo_achived);
    EXPECT_TRUE(mission().LastAnimalKilled);
    EXPECT_EQ(refs.killCam->transform().position(), (Vec3{10, 0, 20}));
    EXPECT_EQ(mission().KilledAnimalPosition, (Vec3{10, 0, 20}));
}

TEST_F(Mission, AKillDuringTheKillCamRequestsTheCompletionAgainButSavesOnce) {
    bootApp();
    // The saved progress and the chosen level are set before the level opens, so that completing
    // it moves the saved index from 0 to 1.
    SaveStore::WriteInt(keys::ModeSelected, 1);
    SaveStore::WriteInt(keys::Carrier_Level_Index, 0);
    MainMenuControllerScript::Carrier_LevelIndex = 1;
    openLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 3;
    mission().sortEnemyList();
    for (int i = 0; i < 3; ++i)
        mission().Buffalo_Target_Method();
    advance(1.0);
    // The third kill scheduled a completion for 2.0 s; this fourth one, at 1.0 s, schedules
    // another for 3.0 s.
    mission().Buffalo_Target_Method();
    advance(1.05);
    ASSERT_TRUE(completeShown());
    // Hidden by hand at 2.05 s, so that the completion due at 3.0 s can be seen to show it again.
    level().LevelComplete_Panel->setActive(false);
    advance(1.0);
    EXPECT_TRUE(completeShown()) << "the second scheduled completion shows the panel again";
    EXPECT_EQ(readKey(keys::Carrier_Level_Index), 1) << "progress is saved once";
}

TEST_F(Mission, TwoObjectivesNeedBoth) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 1;
    mission().Target_Tiger = true;
    mission().goal_Tiger = 1;
    mission().sortEnemyList();
    mission().Buffalo_Target_Method();
    // One of two required slots is still open, so neither the kill-cam flag nor value may be set
    // yet.
    EXPECT_FALSE(mission().LastAnimalKilled);
    EXPECT_FALSE(mission().value);
    mission().Tiger_Target_Method();
    EXPECT_TRUE(mission().LastAnimalKilled);
}

TEST_F(Mission, CashReachedOnALevelWithoutCashNeverCompletes) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 1;
    // Only the goal amount is set; Target_cash stays off, so slot 12 is not required. Handing in
    // 50 + 50 marks it as achieved all the same.
    mission().goal_cash = 100;
    mission().sortEnemyList();
    mission().Cash_Target_Method(50);
    EXPECT_FALSE(mission().goal_cash_achived);
    mission().Cash_Target_Method(50);
    EXPECT_TRUE(mission().goal_cash_achived);
    EXPECT_TRUE(mission().ListMissionObjectiveAchived[12]);
    mission().Buffalo_Target_Method();
    EXPECT_FALSE(mission().LastAnimalKilled) << "slot 12 achieved but not required";
    // The achieved list has to match the required one exactly: an extra slot holds back the
    // completion just as a missing one does.
    advance(3);
    EXPECT_FALSE(completeShown());
}

TEST_F(Mission, AFailedLevelNoLongerReachesTheKillCam) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 1;
    mission().sortEnemyList();
    // Failing first shuts off what the last kill would start. The other order behaves differently:
    // a completion already scheduled still runs, as the time-out test below shows.
    mission().LevelFailed();
    mission().Buffalo_Target_Method();
    EXPECT_FALSE(mission().LastAnimalKilled);
    EXPECT_FALSE(shown(refs.killCam));
    advance(3);
    EXPECT_FALSE(completeShown());
}

TEST_F(Mission, SortingTwiceAddsTheGoalsTwice) {
    bootLevel();
    ASSERT_EQ(mission().TotalTarget_ToAchive, 0);
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 3;
    mission().Target_Hyena = true;
    mission().goal_Hyena = 2;
    mission().goal_Gazelle = 9;  // not flagged: adds nothing
    mission().Target_cash = true;
    mission().goal_cash = 500;  // cash adds nothing to the count
    mission().sortEnemyList();
    EXPECT_EQ(mission().TotalTarget_ToAchive, 5);
    // The sum of the flagged goals (3 + 2 = 5) is added to the total and does not replace it, so a
    // level that should count once must be sorted once.
    mission().sortEnemyList();
    EXPECT_EQ(mission().TotalTarget_ToAchive, 10);
}

TEST_F(Mission, DamagedGoalIsLoggedAndCounted) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = -4;
    mission().sortEnemyList();
    // The -4 counts as 0 in the sum and does not pull the total below zero.
    EXPECT_EQ(mission().TotalTarget_ToAchive, 0);
    EXPECT_EQ(log.count(LogLevel::Warning, "goal -4"), 1);
    mission().Buffalo_Target_Method();
    EXPECT_TRUE(mission().goal_Buffalo_achived) << "a goal below 1 is met by the first kill";
}

TEST_F(Mission, CountdownTexts) {
    // Seconds are cut off, not rounded, and padded to two digits, while minutes are not padded:
    // 125 s is 2 minutes and 5 s, and 59.99 s still reads 0 : 59.
    const std::pair<float, const char*> cases[] = {
        {125.0f, "2 : 05"}, {9.0f, "0 : 09"},    {60.0f, "1 : 00"},
        {59.99f, "0 : 59"}, {600.0f, "10 : 00"},
    };
    for (const auto& [secs, expected] : cases)
        EXPECT_EQ(LevelTargetManager::CountdownText(secs), expected) << secs;
}

TEST_F(Mission, CountdownRunsFromTheLevelsMinutes) {
    bootLevel();
    mission().IsTimedLevel = true;
    mission().minutes = 2.5f;
    mission().sortEnemyList();
    EXPECT_EQ(mission().seconds, 150.0f);
    EXPECT_TRUE(shown(Ref<GameObject>(refs.timer->gameObject())));
    // 150 - 25.5 = 124.5 s are left, which is 2 minutes and 4 whole seconds.
    advance(25.5);
    EXPECT_EQ(text(refs.timer), "2 : 04");
}

TEST_F(Mission, TimesUpFailsAtOneSecondLeft) {
    bootLevel();
    mission().IsTimedLevel = true;
    // Two frames of 1/60 s stay above 1 s; the third frame finds 1 s or less.
    mission().seconds = 1.0f + 1.5f / 60.0f;
    frames(1);
    EXPECT_EQ(text(refs.timer), "0 : 01");
    frames(1);
    EXPECT_FALSE(failedShown());
    EXPECT_NE(text(refs.timer), "Time's Up");
    frames(1);
    EXPECT_EQ(text(refs.timer), "Time's Up");
    EXPECT_TRUE(failedShown());
    EXPECT_TRUE(mission().LevelFailedCondition);
    EXPECT_GT(mission().seconds, 0.9f) << "fails at 1 s, not at 0";
    // Hides the panel so that a second time-out in the next frames would show it again and be
    // noticed.
    level().LevelFailed_Panel->setActive(false);
    frames(3);
    EXPECT_FALSE(failedShown()) << "the time-out fires once";
}

TEST_F(Mission, TimeOutDuringTheKillCamStillCompletes) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 1;
    mission().IsTimedLevel = true;
    mission().sortEnemyList();
    // Set after sortEnemyList, which works out seconds from minutes and would overwrite it.
    mission().seconds = 1.5f;
    mission().Buffalo_Target_Method();
    // The 1.5 s fall to the limit of 1 s after half a second, so the failure panel is up at 1.0 s.
    // The completion from the kill is due at 2.0 s and appears by 2.1 s.
    advance(1.0);
    EXPECT_TRUE(failedShown());
    advance(1.1);
    EXPECT_TRUE(completeShown()) << "the completion scheduled before the time-out still runs";
}

TEST_F(Mission, ACompletedLevelIsNotFailedByItsTimerLater) {
    bootLevel();
    mission().Target_Buffalo = true;
    mission().goal_Buffalo = 1;
    mission().IsTimedLevel = true;
    mission().minutes = 0.5f;
    mission().sortEnemyList();
    mission().Buffalo_Target_Method();
    advance(2.1);
    ASSERT_TRUE(completeShown());
    const std::string shownTime = text(refs.timer);
    // Half a minute was on the clock, so 40 s would have run it out if it were still counting.
    advance(40);
    EXPECT_FALSE(failedShown());
    EXPECT_FALSE(mission().LevelFailedCondition);
    EXPECT_EQ(text(refs.timer), shownTime) << "the countdown stopped at completion";
}

TEST_F(Mission, DamagedMinutesAreLoggedAndRead0) {
    bootLevel();
    // The minutes are checked although the level is not timed; NaN becomes 0 and costs one
    // warning.
    mission().minutes = std::numeric_limits<float>::quiet_NaN();
    mission().sortEnemyList();
    EXPECT_EQ(mission().seconds, 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning, "countdown"), 1);
}

TEST_F(Mission, UntimedLevelHidesTheTimer) {
    bootLevel();
    EXPECT_FALSE(refs.timer->gameObject().activeSelf());
    advance(2);
    EXPECT_FALSE(failedShown());
}

TEST_F(Mission, CountedKillMakesNearbyAnimalsCharge) {
    bootLevel();
    refs.player->transform().setPosition(Vec3{0, 0, 0});
    // The two animals lie just inside and just outside the reach of the alarm, 99 and 101 m from
    // the player.
    Ref<AnimalAIScript> near = listedAnimal(Vec3{0, 0, 99});
    Ref<AnimalAIScript> far = listedAnimal(Vec3{0, 0, 101});
    mission().AttackIfAttacked = true;
    mission().sortEnemyList();
    // No species is set as a goal here; a gazelle that merely counts as a kill is enough to raise
    // the alarm.
    mission().Gazelle_Target_Method();
    EXPECT_TRUE(near->Rush);
    EXPECT_FALSE(far->Rush);
}

TEST_F(Mission, KillPictureShowsTheSlotAndFramesItHalfASecondLater) {
    bootApp();
    openLevel();
    GameObject& holder = refs.mission->gameObject();
    auto& pictures = holder.addComponent<KillNotification>();
    for (int i = 0; i < 3; ++i) {
        GameObject& picture = CreateObject("Picture" + std::to_string(i));
        // A picture's place in the list is its slot number. The cheetah is slot 1, so of the three
        // only picture 1 stays on.
        pictures.animalObject.push_back({"animal", Ref<GameObject>(picture)});
    }
    GameObject& frame = CreateObject("Frame");
    frame.setActive(false);
    pictures.ShowAnimalImageParentObject = frame;
    mission().killAnimalIconObject = pictures;
    mission().ShowAnimalIconAfterKill = true;
    mission().Target_cheetah = true;
    // A goal of 5 keeps one kill from completing the level, so the kill-cam stays out of this
    // test.
    mission().goal_cheetah = 5;
    mission().sortEnemyList();
    mission().Cheetah_Target_Method();
    EXPECT_FALSE(pictures.animalObject[0].AnimalImage->activeSelf());
    EXPECT_TRUE(pictures.animalObject[1].AnimalImage->activeSelf());
    EXPECT_FALSE(pictures.animalObject[2].AnimalImage->activeSelf());
    // The picture is chosen at once, but its frame waits 0.5 s: off at 0.45 s, on at 0.55 s.
    advance(0.45);
    EXPECT_FALSE(frame.activeSelf());
    advance(0.1);
    EXPECT_TRUE(frame.activeSelf());
}

TEST_F(Mission, TargetPictureShowsTheFirstRequiredSlotAfterTwoSeconds) {
    bootLevel();
    mission().Target_Tiger = true;
    // The hyena is slot 5 and the tiger slot 6. The lower slot wins, whichever flag was set first.
    mission().Target_Hyena = true;
    mission().sortEnemyList();
    GameObject& holder = CreateObject("TargetImage");
    auto& image = holder.addComponent<GamePlayTargetImage>();
    for (int i = 0; i < 8; ++i) {
        GameObject& picture = CreateObject("Picture" + std::to_string(i));
        image.animalObject.push_back({"animal", Ref<GameObject>(picture)});
    }
    // Lets the new component start before the 2 s wait is measured; at 1.8 s the pictures are
    // untouched, at 2.2 s only number 5 is left.
    frames(1);
    advance(1.8);
    EXPECT_TRUE(image.animalObject[6].AnimalImage->activeSelf()) << "nothing hidden yet";
    advance(0.4);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image.animalObject[i].AnimalImage->activeSelf(), i == 5) << i;
}

}  // namespace
}  // namespace wh::test
