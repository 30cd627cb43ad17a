// A bake is kept for the process: the same geometry again is a copy, a changed one bakes.
#include "runtime/navigation/NavBakeCache.h"

#include "NavFixture.h"
#include "platform/navigation.h"

namespace wh::test {
namespace {

// The cache is static and outlives a test, so the tests that count bakes clear it first and
// compare with counters read after that. No test then depends on which one ran before it.
class NavBakeReuse : public NavFixture {
protected:
    // A floor no other test bakes, so an earlier test's entry cannot answer for it.
    static NavGeometry field(float y) {
        NavGeometry g;
        g.addFloor(-7.25f, -6.5f, 7.25f, 6.5f, y, true);
        g.addBox(Mat4(1.0f), {2, y + 1, 0}, {1.5f, 2, 1.5f}, false);
        return g;
    }
};

TEST_F(NavBakeReuse, SameGeometryIsReusedAndAChangedOneRebaked) {
    NavBakeCache::clear();
    NavBuildSettings s;
    const std::uint64_t hits = NavBakeCache::hits(), misses = NavBakeCache::misses();
    ASSERT_NE(NavBakeCache::bakeOrReuse(field(0), s), nullptr);
    EXPECT_EQ(NavBakeCache::misses(), misses + 1);
    ASSERT_NE(NavBakeCache::bakeOrReuse(field(0), s), nullptr);
    EXPECT_EQ(NavBakeCache::hits(), hits + 1);
    EXPECT_EQ(NavBakeCache::misses(), misses + 1);

    // One vertex a centimetre higher.
    NavGeometry moved = field(0);
    moved.vertices[1] += 0.01f;
    ASSERT_NE(NavBakeCache::bakeOrReuse(moved, s), nullptr);
    EXPECT_EQ(NavBakeCache::misses(), misses + 2);
    // Another setting bakes again too.
    s.agentRadius = 0.6f;
    // The floor is the unmoved one again, so only the radius differs from the first call. The
    // three misses are the first bake, the moved vertex and the new radius.
    ASSERT_NE(NavBakeCache::bakeOrReuse(field(0), s), nullptr);
    EXPECT_EQ(NavBakeCache::misses(), misses + 3);
    EXPECT_EQ(NavBakeCache::hits(), hits + 1);
    EXPECT_EQ(NavBakeCache::size(), 3u);
}

TEST_F(NavBakeReuse, SecondApplicationBuildingTheSameSceneReusesTheBake) {
    NavBakeCache::clear();
    const std::uint64_t misses = NavBakeCache::misses(), hits = NavBakeCache::hits();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        boot();
        nav().addGeometry(field(0.5f));
        nav().rebuild(true);
        ASSERT_TRUE(nav().hasMesh());
        // The reused mesh works like a baked one: the box is walked around.
        NavMeshAgent& agent = spawnAgent({-5, 0.5f, 0});
        ASSERT_TRUE(agent.setDestination({5, 0.5f, 0}));
        advance(5.0);
        EXPECT_LT(flatDistance(agent.transform().position(), {5, 0.5f, 0}), 0.2f);
        // Ends this application by hand so that the next boot() starts a second one. The framework
        // calls TearDown once more after the test body, so it has to bear a repeated call.
        TearDown();
    }
    EXPECT_EQ(NavBakeCache::misses(), misses + 1);
    EXPECT_EQ(NavBakeCache::hits(), hits + 1);
}

TEST_F(NavBakeReuse, OldestBakeGoesWhenTheCacheIsFull) {
    NavBakeCache::clear();
    NavBuildSettings s;
    // The bound is inclusive, which bakes one floor more than fits: with room for 4, heights 0 to
    // 4 would make five bakes and push out height 0.
    for (std::size_t i = 0; i <= NavBakeCache::kMaxEntries; ++i)
        NavBakeCache::bakeOrReuse(field(float(i)), s);
    EXPECT_EQ(NavBakeCache::size(), NavBakeCache::kMaxEntries);
    const std::uint64_t misses = NavBakeCache::misses();
    // The newest floor is still held. A hit adds no entry, so the next call meets the same full
    // cache.
    NavBakeCache::bakeOrReuse(field(float(NavBakeCache::kMaxEntries)), s);
    EXPECT_EQ(NavBakeCache::misses(), misses);
    NavBakeCache::bakeOrReuse(field(0), s);
    EXPECT_EQ(NavBakeCache::misses(), misses + 1);
}

TEST_F(NavBakeReuse, SceneCellSizeIsCheckedAndUsed) {
    boot();
    NavMesh::setBakeCellSize(1.0f);
    EXPECT_FLOAT_EQ(nav().bakeSettings().cellSize, 1.0f);
    // One value below the range, one above it and two that are not finite. NaN compares false with
    // everything, so a check that only asks "too small or too large" would let it through.
    for (float bad : {0.05f, 4.5f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()})
        NavMesh::setBakeCellSize(bad);
    EXPECT_EQ(log.count(LogLevel::Warning, "navigation bake cell size"), 4);
    EXPECT_FLOAT_EQ(nav().bakeSettings().cellSize, 1.0f);
    NavMesh::setBakeCellSize(0.1f);
    EXPECT_FLOAT_EQ(nav().bakeSettings().cellSize, 0.1f);
}

TEST_F(NavBakeReuse, SceneCellSizeGoesWithItsScene) {
    boot({scene("Map", [] { NavMesh::setBakeCellSize(1.0f); }), scene("Other")});
    EXPECT_FLOAT_EQ(nav().bakeSettings().cellSize, 1.0f);
    Scenes::Load("Other");
    frames(1);
    // "Other" sets no cell size, so 0.3 is the default showing again, not a value left over from
    // "Map".
    EXPECT_FLOAT_EQ(nav().bakeSettings().cellSize, 0.3f);
    Scenes::Load("Map");
    frames(1);
    EXPECT_FLOAT_EQ(nav().bakeSettings().cellSize, 1.0f);
}

}  // namespace
}  // namespace wh::test
