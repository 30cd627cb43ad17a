/*
 * Plays the transport scene from its saved level to its end panels and checks what the player
 * would see and what is saved. A test goes through load, which writes the saves and starts the
 * scene, or through startLevel, which also waits until play begins. playForward then steers by way
 * of the input service, as a player would, while the panel tests invoke the buttons' click events
 * directly. The fixture's gm points into the running scene, so tests that load several times reset
 * the app after each round and take the new gm from the next load.
 */
#include "content/scenes/TransportLevelScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/BuildList.h"
#include "content/levels/TransportLevels.h"
#include "content/menu/StoreTables.h"
#include "game/progress/SaveKeys.h"
#include "game/transport/CheckpointManager.h"
#include "game/transport/GameManager_DinoTransport.h"
#include "game/transport/LevelManager.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "runtime/input/InputService.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::levels::Levels;

// The real transport scene, started straight in the level of the saved index with the
// truck of the saved vehicle; the briefing is played out so the countdown runs.
class TransportScene : public TestWorld {
protected:
    // Level, vehicle and cleared count are saved between boot and the scene's start, because the
    // scene chooses its level and truck from them. Levels count from 0 here, so 3 means the fourth
    // level.
    void load(int level, int vehicle = 0, int cleared = 0) {
        level_ = level;
        boot(content::buildList());
        SaveStore::WriteInt(keys::DinoTransport_Mode_CurrentLevel, level);
        SaveStore::WriteInt(keys::SelectedVehicle, vehicle);
        SaveStore::WriteInt(keys::LevelsClearedDino, cleared);
        app().start("ProtoType_DinoTransportaion");
        frames(2);
        gm = GameManager_DinoTransport::Instance->get();
        ASSERT_NE(gm, nullptr);
    }
    void startLevel(int level, int vehicle = 0, int cleared = 0) {
        load(level, vehicle, cleared);
        // A failed ASSERT leaves only the function it stands in, so load's own check can't stop
        // this one; without the repeat the loop would read through a null gm.
        ASSERT_NE(gm, nullptr);
        // Waits up to 40 × 0.5 = 20 s of game time and stops at the first half second in which
        // play has begun, so up to half a second of play may already have passed.
        for (int i = 0; i < 40 && !gm->gameStarted; ++i)
            advance(0.5);
        ASSERT_TRUE(gm->gameStarted) << "the briefing never started play";
    }
    // Plays as a driver would: the stick held forward, and while driving the wheel
    // turned towards the next bay (the pickup while it still waits, then the delivery).
    // Every level is laid out so that forward alone walks the animal up the ramp; true
    // when the complete panel showed within limit seconds of game time.
    bool playForward(const content::levels::TransportLevel& lv, double limit) {
        InputService& input = InputService::get();
        input.setAxis("Vertical", 1);
        for (double t = 0; t < limit && !gm->LevelComplete_Panel->activeSelf(); t += 0.05) {
            float steer = 0;
            GameObject* truck = gm->CurrentTruck_Player.get();
            if (truck && gm->vehicleControls->activeSelf()) {
                // The scene numbers its levels from 1, hence the + 1. Once the pickup can no
                // longer be found, the goal switches to the delivery bay.
                GameObject* pickup =
                    Find("LevelManager/Level " + std::to_string(level_ + 1) + "/Pickup");
                const auto& goal = pickup ? lv.pickup : lv.delivery;
                const Vec3 to = Vec3(goal.x, 0, goal.z) - truck->transform().position();
                const Vec3 ahead = truck->transform().forward();
                // Signed angle on the ground from the truck's heading to the goal, positive
                // towards the truck's right. Heading along +z with the goal at (1, 0, 1) from the
                // truck gives atan2(1, 1), or 45 degrees.
                const float error =
                    std::atan2(ahead.z * to.x - ahead.x * to.z, ahead.x * to.x + ahead.z * to.z);
                // Steers in proportion to the error and reaches full lock at a third of a radian,
                // about 19 degrees; an error of 0.1 gives 0.3.
                steer = std::clamp(error * 3.0f, -1.0f, 1.0f);
            }
            input.setAxis("Horizontal", steer);
            advance(0.05);
            // Looking after every 0.05 s step catches each burst well within its 1.5 s life.
            noteBursts();
        }
        // A set axis stays held until it is released, so the stick is let go before the test goes
        // on.
        input.releaseAxis("Vertical");
        input.releaseAxis("Horizontal");
        return gm->LevelComplete_Panel->activeSelf();
    }
    Button& button(const std::string& path) {
        GameObject* o = FindIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        Button* b = o ? o->getComponent<Button>() : nullptr;
        EXPECT_NE(b, nullptr) << path;
        return *b;
    }
    // Remembers every gate burst seen so far (each clears itself after 1.5 s).
    void noteBursts() {
        for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>()) {
            GameObject& o = p->gameObject();
            if (o.name() != "CheckpointBurst") continue;
            // The same burst is met on many steps, so it is added only if its object isn't listed
            // yet. Entries stay after the burst is gone, which makes the list's size the number of
            // gates that fired.
            if (std::none_of(bursts.begin(), bursts.end(),
                             [&](const Ref<GameObject>& seen) { return seen.get() == &o; }))
                bursts.emplace_back(o);
        }
    }
    // Not owned; valid only while the world that load started is alive, and set anew by each load.
    GameManager_DinoTransport* gm = nullptr;
    int level_ = 0;
    std::vector<Ref<GameObject>> bursts;
};

class EveryLevel : public TransportScene, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, PlaysThroughToTheCompletePanel) {
    const int level = GetParam();
    const auto& lv = Levels()[std::size_t(level)];
    // Each level runs with a different truck so every store truck is driven somewhere.
    const int vehicle = level % int(content::menu::kTrucks.size());
    // Saving level as the cleared count makes this the next level to clear, so finishing it must
    // raise the count by one: index 4 starts with 4 cleared and ends with 5.
    startLevel(level, vehicle, level);

    ASSERT_TRUE(playForward(lv, lv.timeLimit)) << "level " << level + 1 << " never completed";
    EXPECT_EQ(SaveStore::ReadInt(keys::LevelsClearedDino), level + 1);
    // The clock counts down, so this asks for more than a second to spare.
    EXPECT_GT(gm->seconds, 1.0f);

    if (!lv.checkpoints.empty()) {
        auto* chain = FindObjectOfType<CheckpointManager>(true);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->passedCount(), int(lv.checkpoints.size()));
        // Each passed gate threw its burst of sparks.
        EXPECT_EQ(bursts.size(), lv.checkpoints.size());
    }
    // A released animal stands free and has the controls; otherwise it rides on.
    GameObject* animal = gm->CurrentAnimal_Player.get();
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->transform().parent() == nullptr, true);
    EXPECT_EQ(gm->AnimalControls->activeSelf(), lv.releaseAtDelivery);
}

INSTANTIATE_TEST_SUITE_P(TransportLevels, EveryLevel,
                         ::testing::Range(0, content::levels::kLevelCount));

TEST_F(TransportScene, IdleLevelTimesOutIntoTheFailedPanel) {
    startLevel(1);
    const float limit = 90;  // level 2's clock
    // Stops at 87 s, which leaves room for the half second startLevel may have used; the next 3 s
    // carry the clock past zero.
    advance(limit - 3.0);
    EXPECT_FALSE(gm->LevelFailed_Panel->activeSelf());
    advance(3.0);
    EXPECT_TRUE(gm->LevelFailed_Panel->activeSelf());
    EXPECT_EQ(gm->Timer_Text->text(), "Time's Up");
    EXPECT_EQ(SaveStore::ReadInt(keys::LevelsClearedDino), 0);
}

TEST_F(TransportScene, PanelButtonsCallTheControllerWithTheirCodes) {
    struct Case {
        const char* open;  // panel shown before the click ("" for none)
        const char* button;
        std::function<void(GameManager_DinoTransport&)> check;
    };
    const Case cases[] = {
        {"", "HudCanvas/Gameplay/PauseButton",
         [](GameManager_DinoTransport& g) {
             EXPECT_TRUE(g.LevelPause_Panel->activeSelf());
             EXPECT_EQ(Time::timeScale(), 0.0f);
         }},
        {"HudCanvas/PausePanel", "HudCanvas/PausePanel/Dialog/Resume",
         [](GameManager_DinoTransport& g) {
             EXPECT_FALSE(g.LevelPause_Panel->activeSelf());
             EXPECT_EQ(Time::timeScale(), 1.0f);
         }},
        {"HudCanvas/PausePanel", "HudCanvas/PausePanel/Dialog/QualityUp",
         [](GameManager_DinoTransport& g) { EXPECT_EQ(g.QualitySettings_Text->text(), "MEDIUM"); }},
        {"HudCanvas/PausePanel", "HudCanvas/PausePanel/Dialog/QualityDown",
         [](GameManager_DinoTransport& g) {
             EXPECT_EQ(g.QualitySettings_Text->text(), "FANTASTIC");
         }},
        {"HudCanvas/CompletePanel", "HudCanvas/CompletePanel/Dialog/Next",
         [](GameManager_DinoTransport&) {
             EXPECT_EQ(SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel), 4);
         }},
        {"HudCanvas/CompletePanel", "HudCanvas/CompletePanel/Dialog/Restart",
         [](GameManager_DinoTransport&) {
             EXPECT_EQ(SaveStore::ReadInt(keys::LvlCompleteAdCallDB), 1);
             EXPECT_EQ(SaveStore::ReadInt(keys::DinoTransport_Mode_CurrentLevel), 3);
         }},
        {"HudCanvas/FailedPanel", "HudCanvas/FailedPanel/Dialog/Options",
         [](GameManager_DinoTransport& g) {
             EXPECT_TRUE(g.LevelPause_Panel->activeSelf());
             EXPECT_TRUE(g.LevelFailed_Panel->activeSelf());
         }},
        {"HudCanvas/FailedPanel", "HudCanvas/FailedPanel/Dialog/Restart",
         [](GameManager_DinoTransport&) {
             EXPECT_EQ(SaveStore::ReadInt(keys::LvlFailedAdCallDB), 1);
             // An earlier case left this count at 1, so the 0 also shows that each case starts
             // from fresh saves.
             EXPECT_EQ(SaveStore::ReadInt(keys::LvlCompleteAdCallDB), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        load(3);
        advance(3.5);
        if (*c.open) FindIncludingInactive(c.open)->setActive(true);
        button(c.button).onClick.invoke();
        // Checked straight after the click with no frame between, so the handler must have done
        // its work by the time invoke returns.
        c.check(*gm);
        app_.reset();
    }
}

TEST_F(TransportScene, HomeButtonsGoBackThroughTheBootScene) {
    for (const char* home :
         {"HudCanvas/CompletePanel/Dialog/Home", "HudCanvas/FailedPanel/Dialog/Home",
          "HudCanvas/PausePanel/Dialog/Home"}) {
        SCOPED_TRACE(home);
        load(0);
        button(home).onClick.invoke();
        // The scene change needs frames to take effect, so the active scene is read only after two
        // of them.
        frames(2);
        EXPECT_EQ(Scenes::Active().name, "Boot");
        app_.reset();
    }
}

TEST_F(TransportScene, ClockStartsAtTheSavedLevelsTimeLimit) {
    struct Case {
        int level;
        float seconds;
    };
    for (const Case c : {Case{0, 120}, Case{4, 180}, Case{9, 240}}) {
        SCOPED_TRACE(c.level);
        load(c.level);
        // Exact equality works because load doesn't wait for play: the briefing is still on and
        // the clock hasn't begun to run.
        EXPECT_EQ(gm->seconds, c.seconds);
        app_.reset();
    }
}

TEST_F(TransportScene, ControlsStartAsTheLevelSays) {
    // Truck-first levels start driving; animal-first ones walking (also level 6, whose
    // start follows the last spawned player, the animal).
    const bool walksFirst[content::levels::kLevelCount] = {true, true,  false, true, false,
                                                           true, false, true,  true, true};
    for (int level = 0; level < content::levels::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        load(level);
        const bool animalFirst = walksFirst[level];
        // The two checks together demand that exactly one set of controls is on.
        EXPECT_EQ(gm->AnimalControls->activeSelf(), animalFirst);
        EXPECT_EQ(gm->vehicleControls->activeSelf(), !animalFirst);
        app_.reset();
    }
}

}  // namespace
}  // namespace wh::test
