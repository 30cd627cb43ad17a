/*
 * Pins how seconds become "minutes : seconds" text. One table runs the flooring and the rounding
 * formatter over the same inputs, and a second test gives whole seconds straight to the splitter.
 * Negative values and NaN come out as "0 : 00".
 */
#include "game/presentation/TimeText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace wh::test {
namespace {

struct TimeCase {
    double seconds;
    const char* floored;
    const char* rounded;
};

// The total is rounded before it is split, so 59.5 becomes 60 and then "1 : 00", not "0 : 60".
// Ties go to the even second: 60.5 gives 60, but 61.5 gives 62.
TEST(TimeText, RoundsTheTotalOnceThenSplits) {
    // Infinity is capped at 99999999 s, which splits into 1666666 minutes and 39 seconds.
    const double inf = std::numeric_limits<double>::infinity();
    const TimeCase cases[] = {
        {0.0, "0 : 00", "0 : 00"},
        {9.5, "0 : 09", "0 : 10"},
        {9.6, "0 : 09", "0 : 10"},
        {12.0, "0 : 12", "0 : 12"},
        {59.49, "0 : 59", "0 : 59"},
        {59.5, "0 : 59", "1 : 00"},
        {60.5, "1 : 00", "1 : 00"},
        {61.5, "1 : 01", "1 : 02"},
        {65.0, "1 : 05", "1 : 05"},
        {90.0, "1 : 30", "1 : 30"},
        {95.3, "1 : 35", "1 : 35"},
        {119.4, "1 : 59", "1 : 59"},
        {119.6, "1 : 59", "2 : 00"},
        {125.4, "2 : 05", "2 : 05"},
        {599.7, "9 : 59", "10 : 00"},
        {3600.0, "60 : 00", "60 : 00"},
        {-3.0, "0 : 00", "0 : 00"},
        {std::nan(""), "0 : 00", "0 : 00"},
        {inf, "1666666 : 39", "1666666 : 39"},
        {-inf, "0 : 00", "0 : 00"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(presentation::FlooredTimeText(c.seconds), c.floored);
        EXPECT_EQ(presentation::RoundedTimeText(c.seconds), c.rounded);
    }
}

TEST(TimeText, WholeSecondsSplit) {
    EXPECT_EQ(presentation::MinutesSecondsText(0), "0 : 00");
    EXPECT_EQ(presentation::MinutesSecondsText(9), "0 : 09");
    EXPECT_EQ(presentation::MinutesSecondsText(10), "0 : 10");
    EXPECT_EQ(presentation::MinutesSecondsText(120), "2 : 00");
    EXPECT_EQ(presentation::MinutesSecondsText(-1), "0 : 00");
}

}  // namespace
}  // namespace wh::test
