/*
 * Checks how scene loads are queued and applied, and what outlives them. Each test boots with a
 * list of scenes whose builders create marker objects, requests a load, steps frames and then
 * looks for the markers. The position in that list is the index that Load takes, and the first
 * scene is active after boot. Further tests let a builder throw halfway, and restart the
 * application to tell statics, which reset, from saved keys, which stay.
 */
#include <stdexcept>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// AppStatic values go back to the initial values given here when the application restarts, but not
// when a scene loads.
struct Menu {
    static inline AppStatic<int> Carrier_LevelIndex{0};
    static inline AppStatic<bool> soundCondition{true};
};

class SceneFlow : public TestWorld {
protected:
    void bootScenes() {
        boot({scene("Boot", [] { CreateObject("BootThing"); }),
              scene("Menu", [] { CreateObject("MenuThing"); }),
              scene("Enviroment", [] { CreateObject("Sky"); })});
    }
};

TEST_F(SceneFlow, ReplacingLoadKeepsKeptObjectsAndDestroysTheRest) {
    bootScenes();
    GameObject& music = CreateObject("Music");
    // Music was made while Boot was active, so without this call the replacing load would destroy
    // it along with BootThing.
    KeepAcrossLoads(music);
    Ref<GameObject> musicRef = music;
    Ref<GameObject> bootThing = Find("BootThing");
    ASSERT_TRUE(bootThing);
    Scenes::Load(1);
    EXPECT_TRUE(bootThing) << "an immediate load is applied at the start of the next frame";
    frames(1);
    EXPECT_FALSE(bootThing);
    EXPECT_TRUE(musicRef);
    EXPECT_EQ(Scenes::Active().name, "Menu");
    EXPECT_NE(Find("MenuThing"), nullptr);
}

TEST_F(SceneFlow, SameReplacingLoadTwiceInOneFrameBuildsOnce) {
    int builds = 0;
    // The builder counts its own runs through a reference to builds, which therefore has to
    // outlive the frames stepped below.
    boot({scene("Boot"), scene("Level", [&] { ++builds; })});
    Scenes::Load("Level");
    Scenes::Load("Level");
    frames(1);
    EXPECT_EQ(builds, 1);
    Scenes::Load("Level");
    frames(1);
    EXPECT_EQ(builds, 2) << "a later frame's request still reloads";
}

TEST_F(SceneFlow, AsyncLoadLandsAFrameLater) {
    bootScenes();
    Scenes::LoadAsync("Menu");
    // A plain Load would have landed in this frame; the asynchronous one needs the second.
    frames(1);
    EXPECT_EQ(Scenes::Active().name, "Boot");
    frames(1);
    EXPECT_EQ(Scenes::Active().name, "Menu");
}

TEST_F(SceneFlow, AdditiveLoadKeepsActiveScene) {
    bootScenes();
    Scenes::Load("Enviroment", LoadMode::Additive);
    frames(1);
    EXPECT_EQ(Scenes::Active().name, "Boot");
    EXPECT_EQ(Scenes::Loaded().size(), 2u);
    EXPECT_NE(Find("Sky"), nullptr);
    EXPECT_NE(Find("BootThing"), nullptr);
    Scenes::Load("Menu");
    frames(1);
    EXPECT_EQ(Find("Sky"), nullptr) << "a replacing load unloads additive scenes too";
}

TEST_F(SceneFlow, UnknownSceneLogsAndLoadsNothing) {
    bootScenes();
    Scenes::Load("Nowhere");
    // The list holds three scenes, so index 17 is out of range. The unknown name and the bad index
    // log one error apiece, which makes the 2 expected below.
    Scenes::Load(17);
    frames(2);
    EXPECT_EQ(Scenes::Active().name, "Boot");
    EXPECT_EQ(log.count(LogLevel::Error, "not in the build list"), 2);
}

class BrokenScene : public TestWorld {
protected:
    void bootWithBrokenScene() {
        boot({scene("Boot", [] { CreateObject("BootThing"); }),
              scene("Broken",
                    [] {
                        // By the time of the throw there are two roots and a child, so the cleanup
                        // is tested on more than a single object.
                        GameObject& half = CreateObject("Half");
                        CreateObject("HalfChild", &half.transform());
                        CreateObject("Other");
                        throw std::runtime_error("the bridge template is missing");
                    }),
              scene("Menu", [] { CreateObject("MenuThing"); })});
    }
};

TEST_F(BrokenScene, AdditiveBuildThatThrowsIsUnloadedAndLogged) {
    bootWithBrokenScene();
    frames(1);
    // Counted just before the request, so an equal count afterwards shows that the child, which is
    // not looked up by name, went too.
    const std::size_t before = app().objectCount();
    Scenes::Load("Broken", LoadMode::Additive);
    frames(1);
    EXPECT_EQ(Find("Half"), nullptr);
    EXPECT_EQ(Find("Other"), nullptr);
    EXPECT_EQ(app().objectCount(), before) << "nothing of the broken scene is left";
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
    EXPECT_EQ(Scenes::Active().name, "Boot");
    EXPECT_NE(Find("BootThing"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error,
                        "Building scene 'Broken' failed: the bridge template is missing; the "
                        "scene was unloaded."),
              1);
}

TEST_F(BrokenScene, ReplacingBuildThatThrowsLeavesNothingAndTheNextLoadWorks) {
    bootWithBrokenScene();
    frames(1);
    Scenes::Load("Broken");
    frames(1);
    EXPECT_EQ(Find("Half"), nullptr);
    // The old scene is gone before the new one is built, so a failed replacing load leaves no
    // scene at all and does not fall back to Boot.
    EXPECT_EQ(Scenes::Loaded().size(), 0u);
    EXPECT_EQ(app().objectCount(), 0u);
    Scenes::Load("Menu");
    frames(1);
    EXPECT_EQ(Scenes::Active().name, "Menu");
    EXPECT_NE(Find("MenuThing"), nullptr);
}

TEST_F(SceneFlow, StaticsResetOnRestartWhileKeysPersist) {
    // The process id in the name keeps test processes running side by side from sharing one save
    // file.
    std::string path =
        ::testing::TempDir() + "/wildhaul-statics-" + std::to_string(::getpid()) + ".db";
    // A file left by an earlier run could already hold a Cash value; a failed removal does not
    // matter when there is none.
    std::remove(path.c_str());
    boot({scene("Boot")}, path);
    Menu::Carrier_LevelIndex = 12;
    Menu::soundCondition = false;
    SaveStore::WriteInt("Cash", 1500);
    // Reloads the running scene by its index, to set a scene load apart from the restart that
    // follows.
    Scenes::Load(0);
    frames(1);
    EXPECT_EQ(Menu::Carrier_LevelIndex, 12) << "statics survive scene loads";
    restart();
    EXPECT_EQ(Menu::Carrier_LevelIndex, 0);
    EXPECT_TRUE(Menu::soundCondition);
    EXPECT_EQ(SaveStore::ReadInt("Cash"), 1500);
    // Lets go of the application before deleting the save file it was booted with.
    app_.reset();
    std::remove(path.c_str());
}

}  // namespace
}  // namespace wh::test
