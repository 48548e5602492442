/*
 * Checks the strict reading of numbers from table text, the splitting of lists at ";" and the
 * joining of values back into one line. Parsing returns an empty optional on failure, so a
 * malformed cell can be told from a real zero. Reading and writing belong together: a float
 * written to a line must come back unchanged.
 */
#include "game/data/QuorExtensions.h"

#include <gtest/gtest.h>

#include <clocale>

namespace Tarvel {
namespace {

TEST(QuorExtensions, NumbersParseStrictlyWhateverTheLocale) {
    // A locale with "," as the decimal point must not change how table numbers read.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case { const char* text; std::optional<int32_t> i; std::optional<float> f; };
    // The whole text must be a number, so spaces, a plus sign, hex and a decimal comma fail both
    // readings. A fraction or exponent fails only the int one.
    std::vector<Case> cases = {
        {"42", 42, 42.0f},
        {"-7", -7, -7.0f},
        {"007", 7, 7.0f},
        {"2.5", std::nullopt, 2.5f},
        {"-0.125", std::nullopt, -0.125f},
        {"1e3", std::nullopt, 1000.0f},
        {"2147483648", std::nullopt, 2147483648.0f},  // past int range
        {"", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"NaN", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"1e99", std::nullopt, std::nullopt},  // past float range
    };
    for (auto& c : cases) {
        EXPECT_EQ(QuorExtensions::ParseInt(c.text), c.i) << '"' << c.text << '"';
        EXPECT_EQ(QuorExtensions::ParseFloat(c.text), c.f) << '"' << c.text << '"';
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST(QuorExtensions, IntListDropsTheIgnoredValueAndKeepsOrder) {
    // The second argument is a value to leave out, not a default: both zeros go, and -1 stays
    // because it is not the ignored value here.
    EXPECT_EQ(QuorExtensions::ToListInt("0;-1;3;0;2", 0), (std::vector<int32_t>{-1, 3, 2}));
    EXPECT_EQ(QuorExtensions::ToListInt("0;-1;3", -1), (std::vector<int32_t>{0, 3}));
    // One bad item fails the whole list; the 1 before it is not returned.
    EXPECT_EQ(QuorExtensions::TryListInt("1;x", -1), std::nullopt);
}

TEST(QuorExtensions, StringLineJoinsWithoutATrailingSeparator) {
    EXPECT_EQ(QuorExtensions::ToStringLine(std::vector<std::string>{"a", "", "c"}), "a;;c");
    EXPECT_EQ(QuorExtensions::ToStringLine(std::vector<std::string>{}), "");
    EXPECT_EQ(QuorExtensions::ToStringLine(std::vector<float>{0.1f, 3.0f}), "0.1;3");
    // The float text reads back to the same float.
    float f = 0.1f + 0.2f;
    EXPECT_EQ(QuorExtensions::ToListFloat(QuorExtensions::ToStringLine(std::vector<float>{f}))[0], f);
}

}  // namespace
}  // namespace Tarvel
