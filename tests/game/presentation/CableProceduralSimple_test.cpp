/*
 * Checks a hanging cable drawn as a line between an anchor and an end object, with a sag and a
 * sway that moves with a running phase. Each redraw advances the phase, measures the vector from
 * start to end and places the points along it, pushed off the straight line by a sine that is zero
 * at both ends. The tests compare one point with the formula, force the phase past its limits, and
 * follow a fast-moving trailer to see that the curve stays bounded.
 */
#include "game/presentation/CableProceduralSimple.h"

#include <algorithm>
#include <cmath>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

// Frames of 1/64 s: the 0.05 s redraw comes on every fourth frame.
class SwayingCable : public TestWorld {
protected:
    void SetUp() override {
        config_.frameDelta = 1.0f / 64;
        boot();
        frames(1);
        anchor = &CreateObject("Trailer");
        anchor->transform().setPosition({0, 3, 0});
        line = &anchor->addComponent<LineRenderer>();
        end = &CreateObject("Hook");
        end->transform().setPosition({0, 3, 2});
        cable = &anchor->addComponent<CableProceduralSimple>();
        cable->endPointTransform = Ref<GameObject>(*end);
    }
    /// Metres from p to the segment between a and b.
    static float offSegment(Vec3 p, Vec3 a, Vec3 b) {
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Projects p onto the line and clamps to the segment, so a point beyond an end is measured
        // to that end. When a and b coincide the division is skipped and the distance is taken to
        // a.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + t * ab));
    }
    GameObject* anchor = nullptr;
    GameObject* end = nullptr;
    LineRenderer* line = nullptr;
    CableProceduralSimple* cable = nullptr;
};

TEST_F(SwayingCable, TheMiddleSagsAndSwaysWithPinnedEnds) {
    frames(1);
    // The cable is 2 m long and gets three points per metre, hence six.
    ASSERT_EQ(line->positionCount(), 6);
    EXPECT_FLOAT_EQ(cable->swayValue, 1.0f / 64) << "one frame's time per redraw";
    const float s = std::sin(1.0f / 64);
    // The sway runs sideways with the sine of the phase and vertically with half its square, less
    // 0.25. At this first small phase it is about (0.016, -0.25, 0).
    const Vec3 sway(s, 0.5f * s * s - 0.25f, 0);
    // Point 2 of six is at t = 2/5 = 0.4, so 0.8 m along the cable. The one-metre sag and the sway
    // are weighted by sin(0.4 pi), about 0.951, which puts the point near y = 1.81.
    const Vec3 expectedMiddle =
        Vec3(0, 3, 0.8f) + std::sin(0.4f * 3.14159265f) * (Vec3(0, -1, 0) + sway);
    const Vec3 p = line->getPosition(2);
    EXPECT_NEAR(p.x, expectedMiddle.x, 1e-4f);
    EXPECT_NEAR(p.y, expectedMiddle.y, 1e-4f);
    EXPECT_NEAR(p.z, expectedMiddle.z, 1e-4f);
    EXPECT_EQ(line->getPosition(0), Vec3(0, 3, 0));
    EXPECT_NEAR(glm::length(line->getPosition(5) - Vec3(0, 3, 2)), 0.0f, 1e-5f);
}

TEST_F(SwayingCable, ThePhaseWrapsAfterAFullTurn) {
    frames(1);
    // 6.28 plus one step of 1/64 is about 6.296, just past two pi (6.283). The phase restarts at 0
    // and does not carry the remainder over.
    cable->swayValue = 6.28f;
    cable->Draw();
    EXPECT_EQ(cable->swayValue, 0.0f) << "past two pi it starts again";
    // A negative frequency runs the phase backwards: from 0 it steps to -1/64 and is set to two
    // pi.
    cable->swayFrequency = -1;
    cable->Draw();
    EXPECT_FLOAT_EQ(cable->swayValue, 6.2831853f) << "below zero it becomes two pi";
}

TEST_F(SwayingCable, ShapeStaysBoundedUnderAMovingTrailer) {
    float worst = 0;
    int redraws = 0;
    for (int frame = 0; frame < 320; ++frame) {
        const float a = float(frame) * 0.1f;
        anchor->transform().setPosition(
            {std::sin(a) * 4, 3 + std::cos(a * 0.7f), float(frame) * 0.2f});
        end->transform().setPosition(
            {std::cos(a) * 3, 1, float(frame) * 0.2f + 2 + std::sin(a * 1.3f) * 6});
        frames(1);
        if (line->positionCount() == 0) continue;
        // Counts frames in which the line has points, including those between two redraws that
        // still show the last drawn curve.
        ++redraws;
        const Vec3 start = line->getPosition(0);
        // The end is rebuilt from the vector stored at the last redraw. The objects move every
        // frame but the line only on every fourth, so their current positions would not match the
        // drawn points.
        const Vec3 stop = start + cable->vectorFromStartToEnd;
        EXPECT_NEAR(glm::length(line->getPosition(line->positionCount() - 1) - stop), 0.0f, 1e-3f);
        for (int i = 0; i < line->positionCount(); ++i) {
            const Vec3 p = line->getPosition(i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            worst = std::max(worst, offSegment(p, start, stop));
        }
    }
    EXPECT_GT(redraws, 300);
    // Sag 1 m plus a sway of at most sqrt(1 + 0.25^2) m.
    EXPECT_LE(worst, 2.04f);
    EXPECT_GT(worst, 0.9f) << "the cable does hang";
}

TEST_F(SwayingCable, WithoutAnEndItLogsAndDrawsNothing) {
    GameObject& crane = CreateObject("Crane");
    LineRenderer& own = crane.addComponent<LineRenderer>();
    crane.addComponent<CableProceduralSimple>();
    frames(10);
    // Ten frames cover several redraw intervals, yet the error is logged just once.
    EXPECT_EQ(log.count(LogLevel::Error,
                        "No Endpoint Transform assigned to Cable_Procedural component attached "
                        "to Crane"),
              1);
    EXPECT_EQ(own.positionCount(), 0);
}

}  // namespace
}  // namespace wh::test
