/*
 * Boots the game's real build list in a test world, checks that scenes are found by name at their
 * fixed indices, then loads each index in turn and expects a clean log.
 */
#include "content/BuildList.h"

#include "support/TestWorld.h"

namespace wh::test {
namespace {

class GameScenes : public TestWorld {};

TEST_F(GameScenes, ScenesSitWhereTheGameLoadsThem) {
    // Indices the game loads by number, and names it loads by name.
    struct Case {
        std::string name;
        int index;  // -1: loaded by name only
    };
    const Case cases[] = {{"Boot", 0},
                          {"MainMenu", 1},
                          {"Level_Vistarig", 3},
                          {"OpenWorldLevel", 4},
                          {"ProtoType_DinoTransportaion", -1},
                          {"FreeMode", -1},
                          {"Enviroment", -1}};
    boot(content::buildList());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int at = Scenes::BuildIndexOf(c.name);
        // ASSERT leaves the whole test at the first missing name, so later cases go unchecked.
        ASSERT_GE(at, 0) << "missing from the build list";
        if (c.index >= 0) {
            EXPECT_EQ(at, c.index);
        }
    }
}

TEST_F(GameScenes, EverySceneBuildsAndRunsWithoutComplaint) {
    boot(content::buildList());
    for (int i = 0; i < Scenes::BuildCount(); ++i) {
        // Cleared before the load, so messages from building scene i count against it and those of
        // scene i-1 do not.
        log.clear();
        Scenes::Load(i);
        frames(3);
        SCOPED_TRACE(Scenes::Active().name);
        EXPECT_EQ(Scenes::Active().buildIndex, i);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
    }
}

}  // namespace
}  // namespace wh::test
