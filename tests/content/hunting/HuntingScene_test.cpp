/*
 * Plays the hunting scene out of the game's own build list, with that scene's builder swapped per
 * test, and checks what a player would meet: the chosen level, herds, guns, buttons, cameras and
 * sights. A test first calls bootWith() with a builder, then play(), which starts the scene, sets
 * the level number and fetches mc; later steps read mc and objects looked up in the running world.
 * Time moves through frames() and advance(), so the waits decide which stage of a level is seen.
 * Tests that boot repeatedly end the running app with app_.reset() between passes.
 */
#include "content/hunting/HuntingScene.h"

#include <map>
#include <string>

#include "content/BuildList.h"
#include "content/hunting/HuntControls.h"
#include "content/hunting/PlayerRig.h"
#include "content/menu/StoreTables.h"
#include "content/scenes/Enviroment.h"
#include "game/animals/AnimalAIScript.h"
#include "game/hunting/FPSInputController.h"
#include "game/hunting/LevelManagerSpawnerOrganized.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/SpawnLevelManager.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/SaveKeys.h"
#include "platform/render.h"
#include "platform/rifle_kit.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "platform/virtual_camera.h"
#include "runtime/ui/UiService.h"
#include "support/ScriptedHunter.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::hunting::Goal;
using content::hunting::Herd;
using content::hunting::HuntingLevel;
using content::hunting::Mood;
using content::hunting::Species;

// Holds mc for the tests. It is null until play() has run a frame, so hunt() and the panel checks
// have to come after play().
class HuntingScene : public TestWorld {
protected:
    // The game's build list with the hunting scene built by builder instead.
    void bootWith(std::function<void()> builder) {
        BuildList list = content::buildList();
        // Entries with another name keep their own builders, so the rest of the list stays as the
        // game has it.
        for (auto& entry : list)
            if (entry.name == "Level_Vistarig") entry.build = std::move(builder);
        boot(std::move(list));
    }
    // The level number is written after start() and before the first frame, and mc is read once
    // that frame has run. The void return type is what allows the fatal ASSERT_NE in here.
    void play(int level) {
        app().start("Level_Vistarig");
        MainMenuControllerScript::Carrier_LevelIndex = level;
        frames(1);
        mc = MasterController::Instance->get();
        ASSERT_NE(mc, nullptr);
    }
    // Counts the living scripts by Animal_Name. An absent kind has no key at all, so comparing the
    // whole map also proves that no other kind was spawned.
    std::map<std::string, int> animals() const {
        std::map<std::string, int> out;
        for (AnimalAIScript* ai : FindObjectsOfType<AnimalAIScript>())
            ++out[ai->Animal_Name];
        return out;
    }
    // Labels of the buttons a player could click now (active and interactable).
    static std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (Button* b : FindObjectsOfType<Button>())
            if (b->isActiveAndEnabled() && b->isInteractable()) out.push_back(b->label());
        // unique() compares neighbours and depends on this order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Needs sorted input: in {"+", "-", "+"} the equal labels are not neighbours and the repeat
    // would go unnoticed.
    static bool unique(const std::vector<std::string>& sorted) {
        return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    // Counts 1/60 s per frame, so hunt(60) gives up after about 3600 frames. The hunter steps
    // before the frame, so that frame already runs with his action. A failed level does not end
    // the loop early; without a complete panel the limit runs out and the result is false.
    bool hunt(double limit) {
        ScriptedHunter hunter;
        for (double t = 0; t < limit && !mc->LevelComplete_Panel->activeSelf(); t += 1.0 / 60) {
            hunter.step();
            frames(1);
        }
        return mc->LevelComplete_Panel->activeSelf();
    }
    MasterController* mc = nullptr;
};

TEST_F(HuntingScene, LevelNumberOutsideTheListPlaysTheNearestLevelAfterOneLine) {
    struct Case {
        int asked;
        const char* shown;
    };
    // One number just below the list, one just above and one far below: 0 and -3 end at level 1,
    // 51 at level 50.
    for (const Case& c : {Case{0, "Level 1"}, Case{51, "Level 50"}, Case{-3, "Level 1"}}) {
        SCOPED_TRACE(c.asked);
        // Cleared per pass, because the count of exactly one error below must not include the
        // previous pass.
        log.clear();
        bootWith([] { content::buildHuntingLevel(); });
        play(c.asked);
        advance(1.5);
        auto* chooser = mc->gameObject().getComponent<SpawnLevelManager>();
        ASSERT_TRUE(chooser->CurrentLevel);
        EXPECT_EQ(chooser->CurrentLevel->name(), c.shown);
        EXPECT_EQ(log.count(LogLevel::Error, "SpawnLevelManager"), 1);
        app_.reset();
    }
}

// A herd that lost its spawn points (a damaged row) logs one line and spawns nothing;
// the rest of the level spawns and can still be won.
TEST_F(HuntingScene, HerdWithoutSpawnPointsLogsOnceAndTheLevelStillPlays) {
    // Three gazelles cover the goal of two, and the buffaloes are not targets, so losing the
    // buffalo herd leaves the level winnable.
    HuntingLevel row{
        .briefing = "Two gazelles.",
        .start = {0, -120, 0},
        .herds = {{.species = Species::Gazelle, .count = 3, .x = 0, .z = -60},
                  {.species = Species::Buffalo, .count = 4, .target = false, .x = 30, .z = -50}},
        .goals = {{Species::Gazelle, 2}}};
    bootWith([row] {
        content::buildHuntingLevel({row});
        GameObject* level = FindIncludingInactive("Levels/Level 1");
        // Entry 1 is the buffaloes'. It is emptied inside the builder, once the level object
        // exists and before play goes on, so the spawner meets the damage when it comes to spawn.
        // The lookup includes inactive objects, so it works even if the level is still switched
        // off.
        level->getComponent<LevelManagerSpawnerOrganized>()->animConfig[1].SpawnPosition.clear();
    });
    play(1);
    advance(10.5);
    EXPECT_EQ(log.count(LogLevel::Warning, "no spawn points"), 1);
    // Buffalo must be missing as a key, not present with a zero.
    EXPECT_EQ(animals(), (std::map<std::string, int>{{"Gazelle", 3}}));
    EXPECT_TRUE(hunt(60));
}

// A level without any herd is a level nobody can win; it still loads and fails cleanly
// when its clock runs out.
TEST_F(HuntingScene, EmptyTimedRowFailsWhenItsClockRunsOut) {
    // 0.25 minutes is 15 s. The checks at 14.5 s and 15.5 s lie on either side of it, which also
    // pins that the clock runs from the level's start and not from the end of the intro.
    HuntingLevel row{.briefing = "Nothing here.",
                     .start = {0, -120, 0},
                     .herds = {},
                     .goals = {{Species::Gazelle, 1}},
                     .minutes = 0.25f};
    bootWith([row] { content::buildHuntingLevel({row}); });
    play(1);
    advance(14.5);
    EXPECT_FALSE(mc->LevelFailed_Panel->activeSelf());
    advance(1.0);
    EXPECT_TRUE(mc->LevelFailed_Panel->activeSelf());
}

// The position in guns is the store's number for a gun, the same number the menu keeps as the
// chosen gun. Reordering the list would therefore put a different rifle in the player's hand,
// which is why names and damage are checked by index.
TEST_F(HuntingScene, GunsFollowTheStoreInItsOrder) {
    bootWith([] { content::buildHuntingLevel(); });
    play(1);
    GunHandler* guns = GunHandler::find();
    ASSERT_NE(guns, nullptr);
    ASSERT_EQ(guns->guns.size(), 6u);
    const char* names[6] = {"Ranch Carbine", "Scout Rifle",  "Bush Marksman",
                            "Ridge Hunter",  "Longhorn .50", "Apex Sniper"};
    const int damage[6] = {30, 40, 50, 65, 80, 100};
    for (int i = 0; i < 6; ++i) {
        // The pointer and the six zoom steps are asserted fatally, since the lines after them read
        // through g and call front().
        const Gun* g = guns->guns[std::size_t(i)].get();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->gunName, names[i]);
        EXPECT_EQ(g->Damage, damage[i]);
        ASSERT_EQ(g->zoomFieldOfViews.size(), 6u);
        EXPECT_EQ(g->zoomFieldOfViews.front(), 40.0f);
    }
    // Better guns fire sooner and see closer at the last step.
    EXPECT_GT(guns->guns[0]->fireInterval, guns->guns[5]->fireInterval);
    EXPECT_GT(guns->guns[0]->zoomFieldOfViews.back(), guns->guns[5]->zoomFieldOfViews.back());
    // No gun was chosen in this test, so the first one is in hand.
    EXPECT_EQ(guns->currentIndex, 0);
}

// Covers the three outcomes: gun 3 owned is taken up; gun 3 not owned falls back to gun 0
// silently; 9 and -1 lie outside the six guns and fall back to gun 0 with one warning.
TEST_F(HuntingScene, TheMenusGunIsInHandWhenOwned) {
    struct Case {
        int chosen;
        int owned;
        int inHand;
        int warnings;
    };
    for (const Case& c :
         {Case{3, 1, 3, 0}, Case{3, 0, 0, 0}, Case{9, 1, 0, 1}, Case{-1, 1, 0, 1}}) {
        SCOPED_TRACE(c.chosen);
        log.clear();
        // The choice is set inside the builder, so it holds at the moment the scene's guns are
        // built.
        bootWith([c] {
            MainMenuControllerScript::CurrentGun_Index = c.chosen;
            content::buildHuntingLevel();
        });
        // Ownership keys are written just for the six real guns, after boot and before play()
        // starts the scene.
        if (c.chosen >= 0 && c.chosen < 6)
            SaveStore::WriteInt(keys::CurrentGun_Purchased(c.chosen), c.owned);
        play(1);
        frames(2);
        GunHandler* guns = GunHandler::find();
        ASSERT_NE(guns, nullptr);
        EXPECT_EQ(guns->currentIndex, c.inHand);
        EXPECT_EQ(log.count(LogLevel::Warning, "not in the store"), c.warnings);
        app_.reset();
    }
}

// Walks through the screens in one running level, without reloading, and looks for repeated labels
// after each change. Level 10 is a walking level, so the stance's controls are on screen too.
TEST_F(HuntingScene, ButtonLabelsAreUniqueOnEveryScreen) {
    bootWith([] { content::buildHuntingLevel(); });
    play(10);
    // The play controls are looked for after the intro, hence the wait and the check on
    // gameStarted.
    advance(10.5);
    ASSERT_TRUE(mc->gameStarted);
    std::vector<std::string> inPlay = labels();
    EXPECT_TRUE(unique(inPlay));
    for (const char* want : {"FIRE", "ZOOM", "RELOAD", "SWITCH", "AUTO", "PAUSE", "+", "-"})
        EXPECT_NE(std::find(inPlay.begin(), inPlay.end(), want), inPlay.end()) << want;

    mc->LevelPause_Buttons(1);
    frames(1);
    EXPECT_TRUE(unique(labels()));
    mc->LevelPause_Buttons(2);
    mc->CallLevelFailed_Method();
    frames(1);
    EXPECT_TRUE(unique(labels()));
    mc->LevelFailed_Buttons(1);
    frames(1);
    EXPECT_TRUE(unique(labels()));
    mc->CallLevelComplete_Method();
    frames(1);
    // NEXT and RESUME are expected in the same list, so this last step looks at the buttons of
    // several panels together and asks for presence, not uniqueness.
    std::vector<std::string> all = labels();
    for (const char* want : {"NEXT", "RETRY", "OPTIONS", "RESUME", "MAIN MENU"})
        EXPECT_NE(std::find(all.begin(), all.end(), want), all.end()) << want;
}

TEST_F(HuntingScene, AutoButtonSwitchesAutoFireBothWays) {
    bootWith([] { content::buildHuntingLevel(); });
    play(1);
    advance(10.5);
    auto* input = FindObjectOfType<FPSInputController>();
    auto* relay = FindObjectOfType<content::hunting::HuntControls>();
    ASSERT_TRUE(input && relay);
    EXPECT_FALSE(input->AutoFire);
    // The button's handler is called directly. A frame passes before the check, and then the input
    // flag and the button's colour must agree.
    relay->ToggleAutoFire();
    frames(1);
    EXPECT_TRUE(input->AutoFire);
    EXPECT_EQ(relay->autoFireImage->color, relay->onColor);
    relay->ToggleAutoFire();
    frames(1);
    EXPECT_FALSE(input->AutoFire);
    EXPECT_EQ(relay->autoFireImage->color, relay->offColor);
}

TEST_F(HuntingScene, CrosshairAndScopeSitAtTheScreensCentre) {
    bootWith([] { content::buildHuntingLevel(); });
    play(1);
    advance(10.5);
    // Rectangles are read straight after this, so the layout has to be brought up to date first.
    UiService::get().syncLayout();
    const Vec2 centre{Device::screenWidth() * 0.5f, Device::screenHeight() * 0.5f};
    // The scope is down at this point, so its reticle is looked up with inactive objects included.
    for (const char* path : {"HudCanvas/Gameplay/Crosshair", "HudCanvas/Gameplay/Scope/Reticle"}) {
        GameObject* o = FindIncludingInactive(path);
        ASSERT_NE(o, nullptr) << path;
        const Vec2 at = o->getComponent<RectTransform>()->screenRect().center();
        EXPECT_NEAR(at.x, centre.x, 0.5f) << path;
        EXPECT_NEAR(at.y, centre.y, 0.5f) << path;
    }
}

// The player's stance follows the level: walking levels let the body move.
TEST_F(HuntingScene, BodyWalksOnlyWhereTheLevelAllows) {
    // Level 1 is played from a fixed spot and level 10 on foot.
    for (int level : {1, 10}) {
        bootWith([] { content::buildHuntingLevel(); });
        play(level);
        advance(1.5);
        auto* body = FindObjectOfType<FirstPersonBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->canWalk, level == 10) << level;
        app_.reset();
    }
}

// The intro shows the level's cameras in turn, and play hands the view to the hunter.
TEST_F(HuntingScene, IntroCamerasTakeTurnsThenTheHunterSees) {
    bootWith([] { content::buildHuntingLevel(); });
    play(1);
    auto* brain = FindObjectOfType<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    // Gives "none" when no virtual camera is active, so a failure prints a readable name instead
    // of reading through null.
    auto live = [&] {
        VirtualCamera* v = brain->activeVirtualCamera();
        return v ? v->gameObject().name() : std::string("none");
    };
    // The waits add up: the views are taken at 2 s, 5 s and 10.5 s after play().
    advance(2.0);
    EXPECT_EQ(live(), "Intro 0");
    advance(3.0);
    EXPECT_EQ(live(), "Intro 1");
    advance(5.5);
    ASSERT_TRUE(mc->gameStarted);
    EXPECT_EQ(live(), "View");
}

// A last-target shot from beyond 50 m is seen through the slowed bullet: while it flies
// the window's camera is the bullet-time view, and the hunter's camera comes back after.
TEST_F(HuntingScene, BulletTimeShotTakesTheWindowsViewWhileItPlays) {
    bootWith([] { content::buildHuntingLevel(); });
    play(1);
    advance(10.5);
    // Kept as a pointer, so the last check proves that the very same camera returns and not
    // another one of that name.
    Camera* hunterCamera = Camera::main();
    ASSERT_NE(hunterCamera, nullptr);
    EXPECT_EQ(hunterCamera->gameObject().name(), "Main Camera");
    ScriptedHunter hunter;
    // At most 120 frames, about 2 s, for the first shot. Stopping at that shot matters, because
    // the bullet-time view has to be caught while the bullet still flies.
    for (int i = 0; i < 120 && hunter.shots == 0; ++i) {
        hunter.step();
        frames(1);
    }
    ASSERT_EQ(hunter.shots, 1);
    BulletTimeCamera* shot = BulletTimeCamera::find();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->isPlayingShot());
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name(), "BulletTimeView");
    // The cap of 600 frames turns a shot that never ends into a failed check instead of a hang.
    for (int i = 0; i < 600 && shot->isPlayingShot(); ++i)
        frames(1);
    EXPECT_FALSE(shot->isPlayingShot());
    EXPECT_EQ(Camera::main(), hunterCamera);
}

// Through the scope the rifle in hand is out of the picture; lowering the scope brings it
// back, unless the hunter died meanwhile.
TEST_F(HuntingScene, ScopeHidesTheRifleInHand) {
    bootWith([] { content::buildHuntingLevel(); });
    play(1);
    advance(10.5);
    GunHandler* guns = GunHandler::find();
    ASSERT_NE(guns, nullptr);
    GameObject* gunView = guns->body->gunViewObject.get();
    ASSERT_NE(gunView, nullptr);
    EXPECT_TRUE(gunView->activeSelf());
    // Zoom() works as a toggle: the first call raises the scope, the second lowers it, and so on
    // through the test. Two frames follow each call before the rifle is looked at.
    guns->Zoom();
    frames(2);
    EXPECT_TRUE(guns->isZoomed());
    EXPECT_FALSE(gunView->activeSelf());
    guns->Zoom();
    frames(2);
    EXPECT_TRUE(gunView->activeSelf());
    guns->Zoom();
    frames(2);
    // The scope is up again here. With the flag set, the next Zoom() lowers it and the rifle must
    // stay hidden.
    mc->PlayerIsDead = true;
    guns->Zoom();
    frames(2);
    EXPECT_FALSE(gunView->activeSelf());
}

// With the sight on an animal the red marks show only inside the sight that is up: the
// red crosshair without the scope, the red reticle with it.
TEST_F(HuntingScene, RedMarksShowOnlyInTheSightThatIsUp) {
    bootWith([] { content::buildHuntingLevel(); });
    play(1);
    advance(10.5);
    GunHandler* guns = GunHandler::find();
    auto* body = FindObjectOfType<FirstPersonBody>();
    GameObject* gazelle = Find("Gazelle");
    ASSERT_TRUE(guns && body && gazelle);
    GameObject* crossRed = FindIncludingInactive("HudCanvas/Gameplay/Crosshair/CrosshairRed");
    GameObject* scopeRed = FindIncludingInactive("HudCanvas/Gameplay/Scope/Reticle/ReticleRed");
    ASSERT_TRUE(crossRed && scopeRed);
    // Aiming at the head puts the sight on a hit part of the animal; sightOnTarget() confirms it
    // before the marks are judged.
    body->lookAt(gazelle->getComponentInChildren<Hit_Head>()->transform().position());
    frames(2);
    ASSERT_TRUE(guns->sightOnTarget());
    // activeInHierarchy also counts the parents, so a mark that is switched on inside a hidden
    // sight is rightly taken as not showing.
    EXPECT_TRUE(crossRed->activeInHierarchy());
    EXPECT_FALSE(scopeRed->activeInHierarchy());
    guns->Zoom();
    frames(2);
    EXPECT_FALSE(crossRed->activeInHierarchy());
    EXPECT_TRUE(scopeRed->activeInHierarchy());
    // Five up for ten along -Z is about 27 degrees above the horizon, off the animal. The scope
    // stays up, so the mark must go out because of the aim alone.
    body->lookAt(body->viewPosition() + Vec3(0, 5, -10));
    frames(2);
    EXPECT_FALSE(scopeRed->activeInHierarchy());
}

}  // namespace
}  // namespace wh::test
