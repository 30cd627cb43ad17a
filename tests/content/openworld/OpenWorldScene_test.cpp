/*
 * Runs the open-world scene in its two parts and checks the ways between them. The Lobby part is
 * the map with its twenty checkpoints; the Level part plays the numbered level in the save store.
 * NextOpenWorldPart decides which part is built, so it has to be set before the scene starts, and
 * the store carries the level number across a reload. After a reload the tests fetch
 * MasterController again, since the old pointer belongs to the scene that is gone.
 */
#include "content/openworld/OpenWorldScene.h"

#include <set>
#include <string>

#include "content/BuildList.h"
#include "game/hunting/LevelTargetManager.h"
#include "game/hunting/MasterController.h"
#include "game/hunting/OpenworldLoadingPanel.h"
#include "game/hunting/Openworld_Checkpoint.h"
#include "game/hunting/Openworld_LevelManager.h"
#include "game/hunting/Openworld_UIManagerScript.h"
#include "game/presentation/LookAtCamera.h"
#include "game/progress/SaveKeys.h"
#include "platform/physics.h"
#include "platform/save_store.h"
#include "platform/ui.h"
#include "platform/visual_extras/minimap_icon.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::openworld::NextOpenWorldPart;
using content::openworld::OpenWorldGate;
using content::openworld::OpenWorldPart;

// open() sets mc and manager. A test that does not call it, like the one for the gate, has both as
// null.
class OpenWorldScene : public TestWorld {
protected:
    /// Starts the scene's part with "Glu_Mode_CurrentLevel" at level (and the hunting
    /// total the menu's first launch writes).
    void open(OpenWorldPart part, int level = 0) {
        // The order counts: boot first, then the save keys and the wanted part, then start(), and
        // one frame before the controllers are fetched.
        boot(content::buildList());
        SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, level);
        SaveStore::WriteInt(keys::Carrier_Total_Levels, 50);
        NextOpenWorldPart = part;
        app().start("OpenWorldLevel");
        frames(1);
        mc = MasterController::Instance->get();
        ASSERT_NE(mc, nullptr);
        manager = mc->getComponent<Openworld_LevelManager>();
        ASSERT_NE(manager, nullptr);
    }
    static GameObject* find(const std::string& path) { return FindIncludingInactive(path); }
    // Null both when the path finds nothing and when the object has no Button, so callers check
    // the result before they click.
    static Button* button(const std::string& path) {
        GameObject* o = FindIncludingInactive(path);
        return o ? o->getComponent<Button>() : nullptr;
    }
    MasterController* mc = nullptr;
    Openworld_LevelManager* manager = nullptr;
};

TEST_F(OpenWorldScene, TheLevelPartPlaysTheStoredNumberedLevel) {
    open(OpenWorldPart::Level, 3);
    EXPECT_TRUE(manager->gluMode);
    EXPECT_FALSE(manager->Lobby);
    ASSERT_EQ(manager->Levels.size(), 20u);
    // The part that was not asked for is not built at all, rather than built and switched off.
    EXPECT_EQ(find("Lobby"), nullptr);
    // The chosen level is switched on about a second after the start, so the wait runs just past
    // it.
    advance(1.05);
    EXPECT_TRUE(find("Levels/Level 3")->activeSelf());
    EXPECT_FALSE(find("Levels/Level 2")->activeSelf());
    EXPECT_FALSE(find("Levels/Level 4")->activeSelf());
    EXPECT_EQ(mc->LevelDescription_TextBox->text(),
              "Only buffaloes count. Leave the gazelles beside them alone.");
}

TEST_F(OpenWorldScene, CompleteNextLeadsToTheNextOpenWorldLevel) {
    // Level 7, so that a step to 8 stays well inside the twenty.
    open(OpenWorldPart::Level, 7);
    advance(1.05);
    mc->CallLevelComplete_Method();
    Button* next = button("HudCanvas/CompletePanel/Dialog/Next");
    ASSERT_NE(next, nullptr);
    next->onClick.invoke();
    EXPECT_EQ(SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel), 8);
    EXPECT_EQ(SaveStore::ReadInt(keys::LvlCompleteAdCallDB), 1);
    // The click reloads the scene. Two frames let the new one come up before mc is fetched again;
    // the pointer held until now must not be used any more.
    frames(2);
    mc = MasterController::Instance->get();
    ASSERT_NE(mc, nullptr);
    advance(1.05);
    EXPECT_TRUE(find("Levels/Level 8")->activeSelf());
}

TEST_F(OpenWorldScene, TheMapHasTwentyNamedCheckpointsOnTheMinimap) {
    open(OpenWorldPart::Lobby);
    EXPECT_TRUE(manager->Lobby);
    EXPECT_FALSE(manager->gluMode);
    // On the map the whole Lobby object stands in as the single level. It starts inactive and
    // becomes CurrentLevel after the same wait of about a second.
    ASSERT_EQ(manager->Levels.size(), 1u);
    EXPECT_EQ(find("Levels"), nullptr);
    EXPECT_FALSE(find("Lobby")->activeSelf());
    advance(1.05);
    ASSERT_TRUE(find("Lobby")->activeSelf());
    EXPECT_EQ(manager->CurrentLevel.get(), find("Lobby"));
    std::set<std::string> names;
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        GameObject* o = find("Lobby/Checkpoints/Checkpoint " + std::to_string(i));
        ASSERT_NE(o, nullptr);
        auto* point = o->getComponent<Openworld_Checkpoint>();
        ASSERT_NE(point, nullptr);
        // Target indices count from 0 while the objects' names count from 1: Checkpoint 5 leads to
        // index 4.
        EXPECT_EQ(point->TargetLevelIndex, i - 1);
        EXPECT_EQ(point->enteringTag, "Player");
        EXPECT_TRUE(point->Enviroment_Text);
        names.insert(point->EnviromentName);
        auto* volume = o->getComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        // The volume has to be a trigger, so the player can walk into it and is noticed instead of
        // being stopped by it.
        EXPECT_TRUE(volume->isTrigger);
        auto* icon = o->getComponent<MinimapIcon>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->iconName, "checkpoint");
        EXPECT_TRUE(icon->visible());
    }
    // Twenty distinct names in the set prove that no two checkpoints share one.
    EXPECT_EQ(names.size(), 20u);
    EXPECT_TRUE(names.count("Acacia Flats"));
    EXPECT_TRUE(names.count("Giants' Field"));
    EXPECT_NE(find("Lobby/Wandering Population"), nullptr);
    // The map starts play soon, on foot.
    advance(2.5);
    EXPECT_TRUE(mc->gameStarted);
    EXPECT_TRUE(mc->ButtonsWithJoyStick->activeSelf());
    // Animals shot on the map count for nothing: the map is never "complete".
    LevelTargetManager* mission = LevelTargetManager::instance->get();
    ASSERT_NE(mission, nullptr);
    // Six kills of two kinds are reported by hand, then three seconds pass, so that a panel with
    // some delay would have time to show.
    for (int i = 0; i < 3; ++i) {
        mission->Gazelle_Target_Method();
        mission->Tiger_Target_Method();
    }
    advance(3);
    EXPECT_FALSE(mc->LevelComplete_Panel->activeSelf());
    EXPECT_FALSE(mc->LevelFailed_Panel->activeSelf());
}

TEST_F(OpenWorldScene, TheDescriptionPanelHasAWayOnAndAWayBack) {
    open(OpenWorldPart::Lobby);
    advance(3.5);
    auto* ui = Openworld_UIManagerScript::Instance->get();
    ASSERT_NE(ui, nullptr);
    // Set by hand in place of walking into a checkpoint. Index 4 is level 5, the three-minute
    // gazelle level whose texts are expected below.
    Openworld_Checkpoint::CalledLevel = 4;
    ui->callOpenWorlDescriptionPanel(true, 4);
    advance(0.6);
    ASSERT_TRUE(find("OpenWorldCanvas/DescriptionPanel")->activeInHierarchy());
    EXPECT_EQ(ui->DescriptionText->text(),
              "A gazelle herd is on the run across the salt. Three of them in three minutes.");
    EXPECT_EQ(ui->LevelCompletionTimeDescriptionText->text(), "Finish within 3 minutes");
    for (const char* name : {"Play", "Close"}) {
        SCOPED_TRACE(name);
        Button* b = button(std::string("OpenWorldCanvas/DescriptionPanel/Dialog/") + name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->interactable);
        // The test screen is 1280 by 720; a button that reaches beyond it could not be clicked
        // properly.
        const Rect r = b->getComponent<RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, 1280);
        EXPECT_LE(r.y + r.height, 720);
    }
    button("OpenWorldCanvas/DescriptionPanel/Dialog/Play")->onClick.invoke();
    EXPECT_FALSE(find("OpenWorldCanvas/DescriptionPanel")->activeSelf());
    // Index 4 is stored as level number 5. These values have to be in place before the loading bar
    // ends, because the reloaded scene reads them.
    EXPECT_EQ(SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel), 5);
    EXPECT_EQ(SaveStore::ReadInt(keys::ModeSelected), 3);
    EXPECT_EQ(NextOpenWorldPart.get(), OpenWorldPart::Level);
    auto* bar = find("OpenWorldCanvas/LoadingBar")->getComponent<OpenworldLoadingPanel>();
    EXPECT_TRUE(bar->isLoading());
    // The loading bar takes about ten seconds and then reloads the scene, so mc is fetched anew
    // after two more frames.
    advance(10.2);
    frames(2);
    mc = MasterController::Instance->get();
    ASSERT_NE(mc, nullptr);
    advance(1.05);
    ASSERT_NE(find("Levels/Level 5"), nullptr);
    EXPECT_TRUE(find("Levels/Level 5")->activeSelf());
}

// The gate is tested on a bare object in an empty world, since its choices show in the save store
// and in NextOpenWorldPart. Valid indices are 0 to 19, so -1 and 20 are the nearest values
// outside.
TEST_F(OpenWorldScene, TheGateKeepsTheMapForACheckpointOutsideTheTable) {
    boot();
    GameObject& o = CreateObject("Gate");
    auto& gate = o.addComponent<OpenWorldGate>();
    for (int called : {-1, 20, 1000}) {
        SCOPED_TRACE(called);
        // The stored 2 and 1 differ from what an accepted checkpoint writes, so an unwanted write
        // would be seen. They are set again on each pass, together with a cleared log.
        SaveStore::WriteInt(keys::Glu_Mode_CurrentLevel, 2);
        SaveStore::WriteInt(keys::ModeSelected, 1);
        NextOpenWorldPart = OpenWorldPart::Lobby;
        Openworld_Checkpoint::CalledLevel = called;
        log.clear();
        gate.ChooseCheckpointLevel();
        EXPECT_EQ(SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel), 2);
        EXPECT_EQ(SaveStore::ReadInt(keys::ModeSelected), 1);
        EXPECT_EQ(NextOpenWorldPart.get(), OpenWorldPart::Lobby);
        EXPECT_EQ(log.count(LogLevel::Warning, "OpenWorldGate"), 1);
    }
    // The last valid index, stored as level 20.
    Openworld_Checkpoint::CalledLevel = 19;
    gate.ChooseCheckpointLevel();
    EXPECT_EQ(SaveStore::ReadInt(keys::Glu_Mode_CurrentLevel), 20);
    gate.ChooseMap();
    EXPECT_EQ(NextOpenWorldPart.get(), OpenWorldPart::Lobby);
    gate.ChooseNumberedLevel();
    EXPECT_EQ(NextOpenWorldPart.get(), OpenWorldPart::Level);
}

TEST_F(OpenWorldScene, EveryBeaconsBoardTurnsToTheCamera) {
    open(OpenWorldPart::Lobby);
    // Play has begun by now, so the boards are measured against the camera that is in use then.
    advance(12);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    int boards = 0;
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        GameObject* board = find("Lobby/Checkpoints/Checkpoint " + std::to_string(i) + "/Marker");
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->getComponent<LookAtCamera>(), nullptr);
        EXPECT_NEAR(board->transform().position().y, 20.0f, 1e-3f) << "over the 18 m beacon";
        // Boards of checkpoints that are switched off do not turn and are skipped; the count at
        // the end makes sure that the loop did not skip nearly everything.
        if (!board->activeInHierarchy()) continue;
        const Vec3 to =
            glm::normalize(camera->transform().position() - board->transform().position());
        // A dot product above 0.999 means that the board faces the camera to within about 2.6
        // degrees.
        EXPECT_GT(glm::dot(board->transform().forward(), to), 0.999f);
        ++boards;
    }
    EXPECT_GT(boards, 15) << "most checkpoints stand armed at the start";
}

}  // namespace
}  // namespace wh::test
