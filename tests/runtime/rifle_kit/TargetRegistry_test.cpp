/*
 * Exercises a registry that keeps lists of objects by tag and gathers them anew at an interval
 * instead of at each lookup. The tests look a tag up, change the objects behind it and step frames
 * at 60 a second to just before or after a refresh, which tells stale answers from fresh ones. The
 * registry has to be enabled first, and a replacing scene load removes it.
 */
#include "platform/rifle_kit.h"

#include "platform/engine.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

class Registry : public TestWorld {
protected:
    void SetUp() override { boot({scene("Hunt"), scene("Menu")}); }
    GameObject& tagged(const char* name, const char* tag) {
        GameObject& o = CreateObject(name);
        o.setTag(tag);
        return o;
    }
};

TEST_F(Registry, AbsentUntilTheSceneEnablesIt) {
    EXPECT_EQ(TargetRegistry::find(), nullptr);
    TargetRegistry& r = TargetRegistry::enable();
    EXPECT_EQ(TargetRegistry::find(), &r);
}

TEST_F(Registry, LookupsReadTheCacheBetweenRefreshes) {
    GameObject& a = tagged("A", "Player");
    tagged("B", "Player");
    tagged("C", "food");
    TargetRegistry& r = TargetRegistry::enable();
    r.setRefreshSeconds(0.5f);
    const auto* players = r.lookup("Player");
    ASSERT_NE(players, nullptr);
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ((*players)[0].get(), &a);
    EXPECT_EQ(r.lookup("Nonaggressive"), nullptr);
    // Read after both tags have been looked up once, so the 200 lookups below must be answered
    // from what is held, including the answer that a tag has no objects.
    const int scans = r.scans();
    for (int i = 0; i < 100; ++i) {
        r.lookup("Player");
        r.lookup("Nonaggressive");
    }
    EXPECT_EQ(r.scans(), scans);

    // A destroyed object reads as an empty entry until the next refresh.
    Destroy(a);
    tagged("D", "Player");
    frames(1);
    players = r.lookup("Player");
    ASSERT_EQ(players->size(), 2u);
    EXPECT_FALSE((*players)[0]);
    // 0.4 s: no refresh yet, the new object is not listed.
    frames(23);
    EXPECT_EQ(r.lookup("Player")->size(), 2u);
    EXPECT_FALSE((*r.lookup("Player"))[0]);
    // Past 0.5 s the looked-up tags are gathered again.
    frames(8);
    // 1 + 23 + 8 frames are 0.53 s, so the refresh has dropped the empty entry and found D.
    players = r.lookup("Player");
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ((*players)[0]->name(), "B");
    EXPECT_EQ((*players)[1]->name(), "D");
}

TEST_F(Registry, AnEmptyTagGainsItsFirstObjectAtARefresh) {
    TargetRegistry& r = TargetRegistry::enable();
    r.setRefreshSeconds(0.5f);
    // Asking before the object exists makes food a looked-up tag, which a refresh then gathers:
    // not yet after 20 frames (0.33 s), but after 32 (0.53 s).
    EXPECT_EQ(r.lookup("food"), nullptr);
    tagged("Grass", "food");
    frames(20);
    EXPECT_EQ(r.lookup("food"), nullptr);
    frames(12);
    ASSERT_NE(r.lookup("food"), nullptr);
    EXPECT_EQ(r.lookup("food")->size(), 1u);
}

TEST_F(Registry, RefreshIntervalOutsideItsRangeIsRefused) {
    TargetRegistry& r = TargetRegistry::enable();
    r.setRefreshSeconds(-1.0f);
    // NaN compares false with every number, so it needs a case of its own beside the negative
    // value.
    r.setRefreshSeconds(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.count(LogLevel::Warning, "TargetRegistry: refresh interval"), 2);
    // Still the default half second.
    r.lookup("food");
    tagged("Grass", "food");
    frames(32);
    EXPECT_NE(r.lookup("food"), nullptr);
}

TEST_F(Registry, AReplacingSceneLoadEndsIt) {
    TargetRegistry::enable();
    Scenes::Load("Menu");
    frames(1);
    EXPECT_EQ(TargetRegistry::find(), nullptr);
}

}  // namespace
}  // namespace wh::test
