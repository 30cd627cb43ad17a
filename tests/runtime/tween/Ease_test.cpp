/*
 * Checks the easing curves as plain functions of t, with no world or frames. One test walks a
 * table of curves for what they have in common: 0 at the start, 1 at the end, clamping outside
 * that range and no jumps. The others pin known points and the overshoot of the back curves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tween.h"

namespace wh {
namespace {

struct EaseCase {
    const char* label;
    Ease ease;
};

// The shared checks see only what is listed here, so a new curve goes untested until it gets a
// row.
const std::vector<EaseCase> kAll = {
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
    {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const EaseCase& c : kAll) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, -0.5f), 0, 1e-5f) << "t is clamped";
        EXPECT_NEAR(EaseValue(c.ease, 1.5f), 1, 1e-5f);
        // No jumps: neighbouring samples stay close (the curves are continuous).
        for (int i = 0; i < 200; ++i) {
            float a = EaseValue(c.ease, i / 200.0f), b = EaseValue(c.ease, (i + 1) / 200.0f);
            // Samples are 0.005 apart, so the limit of 0.12 allows an average slope of up to 24
            // between neighbours, while a larger jump fails.
            ASSERT_LT(std::abs(b - a), 0.12f) << "at t=" << i / 200.0f;
        }
    }
}

TEST(Easing, MidpointsAndShapes) {
    struct Point {
        const char* label;
        Ease ease;
        float t, expected;
    };
    // Out curves mirror the in curves: at 0.5, OutCubic gives 1 - 0.5^3 = 0.875 where InCubic
    // gives 0.125.
    const std::vector<Point> points = {
        {"Linear", Ease::Linear, 0.3f, 0.3f},
        {"InQuad", Ease::InQuad, 0.5f, 0.25f},
        {"OutQuad", Ease::OutQuad, 0.5f, 0.75f},
        {"InOutQuad", Ease::InOutQuad, 0.5f, 0.5f},
        {"InCubic", Ease::InCubic, 0.5f, 0.125f},
        {"OutCubic", Ease::OutCubic, 0.5f, 0.875f},
        {"InOutSine", Ease::InOutSine, 0.5f, 0.5f},
        {"InOutBack", Ease::InOutBack, 0.5f, 0.5f},
        {"OutBounce first landing", Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.label);
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-4f);
    }
}

TEST(Easing, BackCurvesOvershootTheirEnds) {
    // Both starting values get replaced, since the samples include t = 0 and t = 1, where the
    // curves give 0 and 1.
    float lowest = 1, highest = 0;
    for (int i = 0; i <= 100; ++i) {
        lowest = std::min(lowest, EaseValue(Ease::InBack, i / 100.0f));
        highest = std::max(highest, EaseValue(Ease::OutBack, i / 100.0f));
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0) << "in-back first pulls away";
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
    EXPECT_NEAR(highest, 1.1f, 0.01f);
}

}  // namespace
}  // namespace wh
