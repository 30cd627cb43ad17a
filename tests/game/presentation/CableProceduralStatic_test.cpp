/*
 * Checks a cable that hangs still between an anchor and an end object, drawn as a line with a
 * sine-shaped sag. The point count follows from the distance, three per metre rounded down and
 * capped, and the curve is recomputed at a fixed interval so that it follows a moved end. The
 * tests cover the exact shape, counts too small to form a line, the redraw timing, a missing end
 * and an extreme distance.
 */
#include "game/presentation/CableProceduralStatic.h"

#include <cmath>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s: the 0.05 s redraw comes on every fourth frame.
class StaticCable : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
    }
    CableProceduralStatic& make(Vec3 from, Vec3 to) {
        GameObject& anchor = CreateObject("Anchor");
        anchor.transform().setPosition(from);
        // line and end refer to the cable made last, so a second call to make() redirects them.
        line = &anchor.addComponent<LineRenderer>();
        end = &CreateObject("End");
        end->transform().setPosition(to);
        CableProceduralStatic& cable = anchor.addComponent<CableProceduralStatic>();
        // Set before any frame runs, since a cable still without an end at its first frame logs an
        // error and draws nothing.
        cable.endPointTransform = Ref<GameObject>(*end);
        return cable;
    }
    static void expectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    LineRenderer* line = nullptr;
    GameObject* end = nullptr;
};

TEST_F(StaticCable, TwoMetresHangAsSixPointsWithPinnedEnds) {
    CableProceduralStatic& cable = make({0, 5, 0}, {2, 5, 0});
    frames(1);
    ASSERT_EQ(line->positionCount(), 6);
    EXPECT_EQ(cable.pointCount, 6);
    // t = 0, 0.2 .. 1; the sag is sin(t * pi) metres down.
    const Vec3 expected[] = {{0, 5, 0},
                             {0.4f, 4.412215f, 0},
                             {0.8f, 4.048943f, 0},
                             {1.2f, 4.048943f, 0},
                             {1.6f, 4.412215f, 0},
                             {2, 5, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(line->getPosition(i), expected[i]);
    }
    // The anchor itself is turned to face the end, here along +x.
    expectNear(cable.transform().forward(), {1, 0, 0});
    expectNear(cable.sagDirection, {0, -1, 0});
}

TEST_F(StaticCable, PointCountFollowsTheLength) {
    struct Case {
        float length;
        int points;
    };
    // The lengths sit on both sides of the rounding steps: 0.3 m gives 0.9 and so no points, 0.34
    // m gives 1.02 and so one, 0.66 m gives 1.98 and still one, 0.67 m gives 2.01 and so two.
    for (const Case c : {Case{0.3f, 0}, Case{0.34f, 1}, Case{0.66f, 1}, Case{0.67f, 2},
                         Case{2.0f, 6}, Case{10.1f, 30}}) {
        SCOPED_TRACE(c.length);
        CableProceduralStatic& cable = make({0, 0, 0}, {0, 0, c.length});
        frames(1);
        EXPECT_EQ(line->positionCount(), c.points);
        for (int i = 0; i < line->positionCount(); ++i) {
            const Vec3 p = line->getPosition(i);
            // With a single point, spacing by count - 1 would divide zero by zero, so the
            // coordinates are checked to be finite.
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
        // A lone point is placed at the start of the cable.
        if (c.points == 1) expectNear(line->getPosition(0), {0, 0, 0});
        DestroyImmediate(cable.gameObject());
    }
}

TEST_F(StaticCable, RedrawnEveryFiveHundredthsFollowingTheEnd) {
    make({0, 0, 0}, {2, 0, 0});
    frames(1);
    end->transform().setPosition({3, 0, 0});
    // Three frames are 3/64 = 0.047 s, short of the 0.05 s interval, so the line still shows the
    // old length. The fourth brings 0.0625 s and the redraw: 3 m give nine points.
    frames(3);
    EXPECT_EQ(line->positionCount(), 6);
    frames(1);
    EXPECT_EQ(line->positionCount(), 9);
    expectNear(line->getPosition(8), {3, 0, 0});
}

TEST_F(StaticCable, WithoutAnEndItLogsAndDrawsNothing) {
    GameObject& anchor = CreateObject("Crane");
    LineRenderer& own = anchor.addComponent<LineRenderer>();
    anchor.addComponent<CableProceduralStatic>();
    frames(10);
    EXPECT_EQ(log.count(LogLevel::Error,
                        "No Endpoint Transform assigned to Cable_Procedural component attached "
                        "to Crane"),
              1);
    EXPECT_EQ(own.positionCount(), 0);
}

TEST_F(StaticCable, AFarAnchorIsCapped) {
    // Three points per metre would ask for 30 million here.
    CableProceduralStatic& cable = make({0, 0, 0}, {1e7f, 0, 0});
    frames(1);
    EXPECT_EQ(cable.pointCount, CableProceduralStatic::kMaxPoints);
    // The capped points are spread over the whole length, so the last one still lies on the end.
    // Dividing by the length makes the tolerance relative, because a float this large can't hold
    // 1e-4 m.
    expectNear(line->getPosition(CableProceduralStatic::kMaxPoints - 1) / 1e7f, {1, 0, 0});
}

}  // namespace
}  // namespace wh::test
