/*
 * Tests how seed text is parsed, that two clock seeds differ, and that a seed fixes the random
 * draws. The fixture starts a new application for each seed, so the draws compared come from
 * separate runs.
 */
#include "runtime/core/Seed.h"

#include <vector>

#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct SeedCase {
    const char* text;
    std::optional<std::uint64_t> seed;
};

TEST(SeedOption, AcceptsOnlyWholeNumbersThatFitSixtyFourBits) {
    // 2^64 - 1 is the largest value accepted, and one more is refused rather than wrapped. Leading
    // zeros are fine; signs, spaces, fractions and exponents are not.
    const SeedCase cases[] = {
        {"0", 0ull},
        {"42", 42ull},
        {"007", 7ull},
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"2.0", std::nullopt},
        {"1e3", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"", std::nullopt},
        {"seed", std::nullopt},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSeed(c.text), c.seed);
    }
}

TEST(SeedOption, ClockSeedsDifferBetweenLaunches) {
    const std::uint64_t first = ClockSeed();
    const std::uint64_t second = ClockSeed();
    EXPECT_NE(first, second);
}

class SeededRun : public TestWorld {
protected:
    std::vector<int> drawsWithSeed(std::uint64_t seed) {
        app_.reset();
        // Set before boot(), so that the new application starts with this seed.
        config_.randomSeed = seed;
        boot();
        std::vector<int> draws;
        for (int i = 0; i < 8; ++i)
            draws.push_back(Random::Range(0, 1000000));
        return draws;
    }
};

TEST_F(SeededRun, SameSeedReplaysTheSameDrawsAndAnotherSeedDoesNot) {
    const std::vector<int> first = drawsWithSeed(7);
    EXPECT_EQ(drawsWithSeed(7), first);
    EXPECT_NE(drawsWithSeed(8), first);
}

}  // namespace
}  // namespace wh::test
