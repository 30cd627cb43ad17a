/*
 * Pins down which words the scenario commands read as a number or a whole number, using one table
 * for both readers.
 */
#include "runtime/scenario/ScenarioArgs.h"

#include <gtest/gtest.h>

namespace wh::test {
namespace {

// An empty optional means that reader must refuse the word.
struct WordCase {
    const char* word;
    std::optional<double> number;
    std::optional<int> integer;
};

TEST(ScenarioArgs, OneReadingOfNumbersForEveryCommand) {
    // The integer reader goes by spelling as well as value: 2.0, 1e3 and +4 are whole but refused.
    // 2147483648 is one past the int range, so only number() takes it.
    const WordCase cases[] = {
        {"3", 3.0, 3},
        {"-12", -12.0, -12},
        {"0", 0.0, 0},
        {"2.5", 2.5, std::nullopt},
        {"2.0", 2.0, std::nullopt},
        {"1e3", 1000.0, std::nullopt},
        {"+4", 4.0, std::nullopt},
        {"2147483647", 2147483647.0, 2147483647},
        {"-2147483648", -2147483648.0, -2147483647 - 1},
        {"2147483648", 2147483648.0, std::nullopt},
        {"1e20", 1e20, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"3 ", std::nullopt, std::nullopt},
        {"x", std::nullopt, std::nullopt},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.word);
        // Comparing optionals checks refusal and value together.
        EXPECT_EQ(scenario::number(c.word), c.number);
        EXPECT_EQ(scenario::integer(c.word), c.integer);
    }
}

}  // namespace
}  // namespace wh::test
