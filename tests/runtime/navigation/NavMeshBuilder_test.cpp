// Large grids bake tile by tile; paths and agents cross the seams as if there were none.
#include "runtime/navigation/NavMeshBuilder.h"

#include "NavFixture.h"
#include "platform/navigation.h"

namespace wh::test {
namespace {

class NavTiles : public NavFixture {};

NavGeometry strip() {
    NavGeometry g;
    g.addFloor(-20, -3, 20, 3, 0, true);
    return g;
}

TEST(NavTileBake, GridWiderThanATileIsCutIntoTiles) {
    NavBuildSettings s;
    s.cellSize = 0.25f;
    // 40 m / 0.25 m = 160 cells along x, 24 along z.
    const struct {
        int tileCells;
        std::size_t tiles;
    } cases[] = {{0, 1}, {200, 1}, {160, 1}, {150, 2}, {64, 3}, {32, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tileCells);
        s.tileCells = c.tileCells;
        EXPECT_EQ(bakeNavTiles(strip(), s).tiles.size(), c.tiles);
    }
}

TEST(NavTileBake, SettingsOutOfRangeFallBackAndStillBake) {
    LogCapture log;
    NavBuildSettings s;
    s.cellSize = std::numeric_limits<float>::quiet_NaN();
    s.tileCells = 5;
    s.maxCells = 1 << 30;
    DetourMeshPtr mesh = buildNavMesh(strip(), s);
    EXPECT_NE(mesh, nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, "navigation bake setting"), 3);
    EXPECT_TRUE(log.contains("cellSize = nan"));
}

TEST_F(NavTiles, PathAcrossTileSeamsIsFoundAndWalked) {
    boot();
    nav().settings().build.cellSize = 0.25f;
    nav().settings().build.tileCells = 32;  // seams every 8 m along the strip
    NavGeometry g = strip();
    // A wall across the strip from z -3 to 1, standing on the seam at x = 4: the way
    // round it goes through the gap at z 1..3, and the path crosses four seams.
    g.addBox(Mat4(1.0f), {4, 1, -1}, {1, 2, 4}, false);
    nav().addGeometry(g);
    nav().rebuild(true);
    ASSERT_TRUE(nav().hasMesh());
    NavMeshAgent& agent = spawnAgent({-18, 0, -2});
    agent.speed = 6;
    agent.acceleration = 40;
    ASSERT_TRUE(agent.setDestination({18, 0, -2}));
    // Straight it would be 36 m; round the wall's end at z 1.5 about 37 m.
    const float planned = agent.remainingDistance();
    EXPECT_GT(planned, 36.4f);
    EXPECT_LT(planned, 38.0f);
    advance(9.0);
    EXPECT_LT(flatDistance(agent.transform().position(), {18, 0, -2}), 0.2f);
}

TEST_F(NavTiles, SamplePositionFindsEveryTile) {
    boot();
    nav().settings().build.cellSize = 0.25f;
    nav().settings().build.tileCells = 32;
    nav().addGeometry(strip());
    nav().rebuild(true);
    for (float x : {-19.0f, -12.1f, -4.0f, 0.0f, 3.9f, 12.0f, 19.0f}) {
        SCOPED_TRACE(x);
        auto hit = NavMesh::samplePosition({x, 1, 0}, 2);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->position.x, x, 0.01f);
        EXPECT_NEAR(hit->position.y, 0.0f, 0.15f);
    }
}

}  // namespace
}  // namespace wh::test
