/*
 * Pins down how command-line words turn into options, from single values up to whole lines. Tables
 * of texts cover the number and window-size readers, and a parameterised suite runs whole lines
 * through ParseCommandLine and looks for a piece of the expected message. The last tests check
 * that accepted values land in the right Options fields and that a missing display is reported.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace wh::app {
namespace {

TEST(CommandLine, SecondsAreReadWholeFiniteAndInRange) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Both ends of the range are allowed: 86400 passes and 86400.5 does not. A leading sign is
    // refused whatever follows, so "-0" fails although it equals zero. An exponent is fine, but
    // hexadecimal, spaces and leftover characters are not, and "1e400" is too large for a double.
    const Case cases[] = {
        {"3", 3.0},
        {"0", 0.0},
        {"2.5", 2.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e2", 100.0},
        {"86400", 86400.0},
        {"86400.5", std::nullopt},
        {"1e9", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"-1", std::nullopt},
        {"-0", std::nullopt},
        {"+3", std::nullopt},
        {"3s", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"1e400", std::nullopt},
        {"1..2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares optionals, so a refused text cannot be mistaken for an accepted 0.
        EXPECT_EQ(ParseSeconds(c.text, 0, 86400), c.seconds);
    }
}

TEST(CommandLine, WindowSizesAreDigitsOnlyWithinTheSides) {
    using Size = std::optional<std::pair<int, int>>;
    // Each side may be 64 to 16384 inclusive, so 63 and 16385 are the first values to fail. The
    // separator may be a capital X, and 99999999999 checks a number too big for a 32-bit int.
    const std::pair<const char*, Size> cases[] = {
        {"1280x720", std::pair{1280, 720}},
        {"800X600", std::pair{800, 600}},
        {"64x64", std::pair{64, 64}},
        {"16384x16384", std::pair{16384, 16384}},
        {"63x720", std::nullopt},
        {"1280x16385", std::nullopt},
        {"1280x720junk", std::nullopt},
        {"1280x720x5", std::nullopt},
        {"1280 x720", std::nullopt},
        {"+1280x720", std::nullopt},
        {"-1280x720", std::nullopt},
        {"1280x", std::nullopt},
        {"x720", std::nullopt},
        {"1280", std::nullopt},
        {"99999999999x720", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, size] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseWindowSize(text), size);
    }
}

// One command line and a piece of the message it must give; the piece may sit anywhere in the
// message, so the words around it can change.
struct LineCase {
    std::vector<std::string> args;
    const char* error;  // nullptr: accepted
};

class CommandLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineCases, RefusesWithOneLineNamingTheOption) {
    Options o;
    std::string error;
    const bool ok = ParseCommandLine(GetParam().args, o, error);
    // Accepted lines must leave here, since the search below cannot take a null pointer.
    if (!GetParam().error) {
        EXPECT_TRUE(ok) << error;
        EXPECT_EQ(error, "");
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Each row runs as a test of its own. Together they fix rules that differ between options: --after
// accepts 0 while --quit-after and --monkey need more, and --monkey requires --headless and rules
// out --scenario.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(
        LineCase{{"--headless", "--scenario", "a.scn", "--save", "s.db", "--fresh-save"}, nullptr},
        LineCase{{"--windowed", "1280x720", "--after", "2.5", "--quit-after", "10"}, nullptr},
        LineCase{{"--headless", "--monkey", "60", "--seed", "7"}, nullptr},
        LineCase{{"--after", "0"}, nullptr},
        LineCase{{"--save", ""}, "--save needs a save file path, not an empty word"},
        LineCase{{"--scenario", ""}, "--scenario needs a scenario file"},
        LineCase{{"--screenshot", ""}, "--screenshot needs a PNG file path"},
        LineCase{{"--save"}, "--save needs a value"},
        LineCase{{"--windowed", "1280x720junk"}, "--windowed needs WIDTHxHEIGHT"},
        LineCase{{"--windowed", "10x10"}, "each side 64 to 16384 pixels"},
        LineCase{{"--after", "nan"},
                 "--after needs a number of seconds from 0 up to 86400, not nan"},
        LineCase{{"--after", "inf"}, "--after needs a number of seconds"},
        LineCase{{"--after", "-1"}, "--after needs a number of seconds"},
        LineCase{{"--after", "1e9"}, "--after needs a number of seconds"},
        LineCase{{"--quit-after", "nan"}, "--quit-after needs a number of seconds above 0"},
        LineCase{{"--quit-after", "0"}, "--quit-after needs a number of seconds above 0"},
        LineCase{{"--quit-after", "86401"}, "--quit-after needs a number of seconds"},
        LineCase{{"--headless", "--monkey", "0"}, "--monkey needs a number of seconds above 0"},
        LineCase{{"--headless", "--monkey", "inf"}, "--monkey needs a number of seconds"},
        LineCase{{"--monkey", "5"}, "--monkey needs --headless"},
        LineCase{{"--headless", "--monkey", "5", "--scenario", "a.scn"}, "leave out --scenario"},
        LineCase{{"--seed", "-1"}, "--seed needs a whole number"},
        LineCase{{"--bogus"}, "unknown option --bogus"}));

TEST(CommandLine, ValuesReachTheOptions) {
    Options o;
    std::string error;
    // An assertion rather than an expectation, so the fields are compared only after a successful
    // parse.
    ASSERT_TRUE(ParseCommandLine({"--windowed", "800x600", "--after", "1.5", "--quit-after", "4",
                                  "--save", "s.db", "--headless", "--monkey", "90", "--seed", "3"},
                                 o, error))
        << error;
    EXPECT_EQ(o.desktop.width, 800);
    EXPECT_EQ(o.desktop.height, 600);
    EXPECT_DOUBLE_EQ(o.desktop.screenshotAfter, 1.5);
    EXPECT_DOUBLE_EQ(o.desktop.quitAfter, 4.0);
    EXPECT_EQ(o.save, "s.db");
    // The request for a window is recorded even though --headless is on the same line.
    EXPECT_TRUE(o.windowAsked);
    // Has to stop the test when empty, because the next line dereferences it.
    ASSERT_TRUE(o.monkeySeconds);
    EXPECT_DOUBLE_EQ(*o.monkeySeconds, 90.0);
    EXPECT_EQ(o.seed, std::uint64_t(3));
}

TEST(CommandLine, NoDisplayIsNamedUnlessOneIsSet) {
    EXPECT_TRUE(MissingDisplay(nullptr, nullptr, nullptr));
    // An empty string counts as not set, just like nullptr.
    EXPECT_TRUE(MissingDisplay("", "", ""));
    EXPECT_NE(MissingDisplay(nullptr, nullptr, nullptr)->find("no display"), std::string::npos);
    // Any one of the three values is enough on its own, whichever position it is in.
    EXPECT_FALSE(MissingDisplay(":0", nullptr, nullptr));
    EXPECT_FALSE(MissingDisplay(nullptr, "wayland-0", nullptr));
    EXPECT_FALSE(MissingDisplay(nullptr, nullptr, "offscreen"));
}

}  // namespace
}  // namespace wh::app
