/*
 * Checks the speedometer's needle angle and its number as pure functions, then runs the component
 * for a frame with no truck in the world to see that both are driven to zero.
 */
#include "content/hud/Speedometer.h"

#include <cmath>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

using content::hud::Speedometer;

TEST(SpeedometerNeedle, SweepsFromLowerLeftToLowerRight) {
    struct Case {
        float kmh, fullScale, degrees;
    };
    // The needle covers 270 degrees, from 135 down to -135: 30 of 120 gives 135 - 270 * 0.25 =
    // 67.5. Speeds above full scale stop at -135. A negative or non-finite speed, or a scale that
    // is not a positive number, rests at 135.
    const Case cases[] = {
        {0, 120, 135},        {60, 120, 0},     {30, 120, 67.5f}, {120, 120, -135},
        {119, 120, -132.75f}, {121, 120, -135}, {-5, 120, 135},   {NAN, 120, 135},
        {INFINITY, 120, 135}, {50, 0, 135},     {50, -10, 135},   {50, NAN, 135},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Speedometer::needleDegrees(c.kmh, c.fullScale), c.degrees, 1e-3f)
            << c.kmh << " of " << c.fullScale;
}

TEST(SpeedometerReadout, WholeKilometresPerHour) {
    struct Case {
        float kmh;
        const char* text;
    };
    // Rounds to the nearest whole number and caps at 999; negative and non-finite speeds read 0.
    const Case cases[] = {{0, "0"},   {42.4f, "42"},   {42.5f, "43"}, {-3, "0"},
                          {NAN, "0"}, {INFINITY, "0"}, {5000, "999"}, {0.2f, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Speedometer::readoutText(c.kmh), c.text) << c.kmh;
}

class SpeedometerTest : public TestWorld {};

TEST_F(SpeedometerTest, WithoutATruckTheNeedleRestsAtZero) {
    boot();
    Canvas& canvas = ui::MakeCanvas("Hud");
    RectTransform& needle = ui::MakeRect(canvas.transform(), "Needle", {100, 100});
    // Starts the needle away from rest, as the text starts at "77", so the checks pass only if the
    // component writes both.
    needle.transform().setLocalRotation(math::AngleAxis(-90, Vec3(0, 0, 1)));
    Text& number = ui::MakeText(canvas.transform(), "Speed", "77", {90, 30});
    auto& meter = canvas.gameObject().addComponent<Speedometer>();
    meter.needle = needle;
    meter.readout = number;
    frames(1);
    EXPECT_EQ(number.text(), "0");
    const Vec3 tip = needle.transform().localRotation() * Vec3(0, 1, 0);
    // 135 degrees counter-clockwise from upright: down and to the left.
    EXPECT_NEAR(tip.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(tip.y, -std::sqrt(0.5f), 1e-4f);
}

}  // namespace
}  // namespace wh::test
