// Many objects going at once: in any order, during a pass, with routines and calls
// pending. What must hold is that nothing of a destroyed object runs again and
// everything else runs exactly as before.
#include <vector>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Counts its frames, its routines' steps and its delayed calls into sinks that outlive it.
class Tally : public Component {
    WH_COMPONENT(Tally)
public:
    int* updates = nullptr;
    int* ticks = nullptr;
    int* calls = nullptr;
    void onUpdate() override {
        if (updates) ++*updates;
    }
    Routine Tick() {
        while (true) {
            co_await nextFrame();
            if (ticks) ++*ticks;
        }
    }
    // Starts Tick during its own first run, so the inner routine is recorded first.
    Routine TickWithInner() {
        StartRoutine(Tick());
        while (true) {
            co_await nextFrame();
            if (ticks) ++*ticks;
        }
    }
};

// Destroys its victims, in the order given, from its own update.
class Reaper : public Component {
    WH_COMPONENT(Reaper)
public:
    std::vector<Ref<GameObject>> victims;
    bool armed = false;
    void onUpdate() override {
        if (!armed) return;
        armed = false;
        for (auto& v : victims)
            if (GameObject* o = v.get()) DestroyImmediate(*o);
    }
};

class MassDestroy : public TestWorld {
protected:
    static constexpr int kCount = 120;
    std::vector<int> updates = std::vector<int>(kCount, 0);
    std::vector<int> ticks = std::vector<int>(kCount, 0);
    std::vector<int> calls = std::vector<int>(kCount, 0);
    std::vector<Ref<GameObject>> objects;

    // kCount objects, each with three routines and a call due in 0.5 s.
    void populate() {
        for (int i = 0; i < kCount; ++i) {
            GameObject& o = CreateObject(std::string("T").append(std::to_string(i)));
            Tally& t = o.addComponent<Tally>();
            t.updates = &updates[std::size_t(i)];
            t.ticks = &ticks[std::size_t(i)];
            t.calls = &calls[std::size_t(i)];
            t.StartRoutine(t.Tick());
            t.StartRoutine(t.TickWithInner());  // two routines
            int* sink = t.calls;
            t.CallAfter("Later", 0.5f, [sink] { ++*sink; });
            objects.emplace_back(o);
        }
    }
    // Every third object, in a scrambled order.
    static std::vector<int> scrambledThirds() {
        std::vector<int> out;
        for (int k = 0; k < kCount; ++k) {
            const int i = (k * 37) % kCount;
            if (i % 3 == 0) out.push_back(i);
        }
        return out;
    }
};

TEST_F(MassDestroy, ScrambledOrderStopsExactlyTheDestroyed) {
    boot();
    populate();
    frames(2);
    const std::vector<int> gone = scrambledThirds();
    ASSERT_EQ(gone.size(), 40u);
    for (int i : gone)
        DestroyImmediate(*objects[std::size_t(i)]);
    const std::vector<int> updatesBefore = updates, ticksBefore = ticks;
    frames(3);
    advance(1.0);  // the calls come due
    const int frameCount = 3 + 60;
    for (int i = 0; i < kCount; ++i) {
        const bool destroyed = i % 3 == 0;
        SCOPED_TRACE(i);
        EXPECT_EQ(bool(objects[std::size_t(i)]), !destroyed);
        EXPECT_EQ(updates[std::size_t(i)] - updatesBefore[std::size_t(i)],
                  destroyed ? 0 : frameCount);
        EXPECT_EQ(ticks[std::size_t(i)] - ticksBefore[std::size_t(i)],
                  destroyed ? 0 : 3 * frameCount);
        EXPECT_EQ(calls[std::size_t(i)], destroyed ? 0 : 1);
    }
    EXPECT_EQ(app().objectCount(), std::size_t(kCount - 40));
}

TEST_F(MassDestroy, DestroyingDuringThePassSkipsThoseNotYetVisited) {
    boot();
    populate();
    // The reaper sits in the middle of the update order: half its victims already ran
    // this frame, half have not.
    GameObject& r = CreateObject("Reaper");
    Reaper& reaper = r.addComponent<Reaper>();
    for (int i = 0; i < kCount; ++i) {
        GameObject& o = CreateObject("Late" + std::to_string(i));
        Tally& t = o.addComponent<Tally>();
        t.updates = &updates[std::size_t(i)];
        objects.emplace_back(o);
    }
    frames(2);
    for (int i : scrambledThirds()) {
        reaper.victims.push_back(objects[std::size_t(i)]);           // before the reaper
        reaper.victims.push_back(objects[std::size_t(kCount + i)]);  // after it
    }
    reaper.armed = true;
    const std::vector<int> before = updates;
    frames(1);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        // Index i counts an early object and a late one; the late one of a victim pair
        // is gone before its turn.
        const int expected = i % 3 == 0 ? 1 : 2;
        EXPECT_EQ(updates[std::size_t(i)] - before[std::size_t(i)], expected);
    }
    frames(2);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(updates[std::size_t(i)] - before[std::size_t(i)], i % 3 == 0 ? 1 : 6);
    }
}

TEST_F(MassDestroy, StopAllFindsARoutineStartedInsideAnother) {
    boot();
    GameObject& o = CreateObject("T");
    Tally& t = o.addComponent<Tally>();
    int n = 0;
    t.ticks = &n;
    // Others' routines before and after, so the owner's are not the only ones.
    Tally& other = CreateObject("Other").addComponent<Tally>();
    int m = 0;
    other.ticks = &m;
    other.StartRoutine(other.Tick());
    t.StartRoutine(t.TickWithInner());
    other.StartRoutine(other.Tick());
    frames(2);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(m, 4);
    t.StopAllRoutines();
    frames(2);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(m, 8);
}

TEST_F(MassDestroy, StopRoutineStopsOnlyThatOneAmongMany) {
    boot();
    Tally& t = CreateObject("T").addComponent<Tally>();
    int n = 0;
    t.ticks = &n;
    // Many ended routines first: the owner's record of them must not hide the live ones.
    for (int i = 0; i < 50; ++i) {
        t.StartRoutine(t.Tick());
        frames(1);
        t.StopAllRoutines();
    }
    n = 0;
    const RoutineId a = t.StartRoutine(t.Tick());
    const RoutineId b = t.StartRoutine(t.Tick());
    const RoutineId c = t.StartRoutine(t.Tick());
    ASSERT_NE(a, 0u);
    ASSERT_NE(c, 0u);
    frames(1);
    EXPECT_EQ(n, 3);
    t.StopRoutine(b);
    frames(2);
    EXPECT_EQ(n, 7);
    t.StopRoutine(b);  // already stopped: no effect on the others
    frames(1);
    EXPECT_EQ(n, 9);
}

}  // namespace
}  // namespace wh::test
