/*
 * Checks a table cell that stores its content as text in Value and converts it on request.
 * Constructors turn numbers, lists and vectors into text, and the To methods parse that text
 * again. A malformed number does not stop the caller: it reads as zero or as an empty list and
 * leaves a line in the log. Since Value can be written directly, the float remembered between
 * reads must follow the text.
 */
#include "game/data/QuorValue.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Tarvel {
namespace {

TEST(QuorValue, ValuesBecomeTheirText) {
    struct Case { QuorValue value; const char* text; };
    // A single float or double gets three decimals, so 2.0f is "2.000", but floats inside a list
    // or vector use their short form, so -2.0f is "-2" there.
    std::vector<Case> cases = {
        {QuorValue(1.23456f), "1.235"},
        {QuorValue(2.0f), "2.000"},
        {QuorValue(0.0005), "0.001"},
        {QuorValue(-3), "-3"},
        {QuorValue(std::vector<int32_t>{1, 2, 3}), "1;2;3"},
        {QuorValue(std::vector<int32_t>{}), ""},
        {QuorValue(std::vector<std::string>{"a", "b"}), "a;b"},
        {QuorValue(std::vector<float>{1.5f, -2.0f}), "1.5;-2"},
        {QuorValue(engine::Vector3{1.0f, 2.5f, -3.0f}), "1;2.5;-3"},
        {QuorValue("text stays"), "text stays"},
    };
    for (auto& c : cases) EXPECT_EQ(c.value.Value, c.text);
}

// "0.000" rounds a written half up, away from zero, as the number's shown digits read (1.0005 is just below the
// half in binary, yet written 1.0005 in the table).
TEST(QuorValue, ThreeDecimalsRoundTheHalfAwayFromZero) {
    struct Case { QuorValue value; const char* text; };
    // 0.0625 lies exactly on the half and goes to 0.063, its negative to -0.063. Rounding can
    // carry through all digits: 0.9995 becomes 1.000, and 999.9995 gains a digit.
    std::vector<Case> cases = {
        {QuorValue(0.0625), "0.063"},    {QuorValue(1.0625f), "1.063"},  {QuorValue(-0.0625), "-0.063"},
        {QuorValue(2.3125f), "2.313"},   {QuorValue(1.0005), "1.001"},   {QuorValue(0.1235), "0.124"},
        {QuorValue(1.0005f), "1.001"},   {QuorValue(2.0004), "2.000"},   {QuorValue(0.9995), "1.000"},
        {QuorValue(999.9995), "1000.000"}, {QuorValue(0.0), "0.000"},    {QuorValue(0.0004f), "0.000"},
        {QuorValue(12345.678f), "12345.678"},
    };
    for (auto& c : cases) EXPECT_EQ(c.value.Value, c.text) << c.text;
}

TEST(QuorValue, TextConvertsToLists) {
    struct Case { const char* text; std::vector<int32_t> ints; std::vector<float> floats; size_t strings; };
    // The int list leaves out -1 while the float list keeps it, so "1;-1;2" gives two ints but
    // three floats. An empty text has no items at all, not one empty item.
    std::vector<Case> cases = {
        {"1;-1;2", {1, 2}, {1, -1, 2}, 3},
        {"5", {5}, {5}, 1},
        {"", {}, {}, 0},
        {"0.5;2", {}, {0.5f, 2}, 2},  // not ints: the int list is empty (logged)
    };
    engine::LogCapture log;
    for (auto& c : cases) {
        QuorValue q(c.text);
        EXPECT_EQ(q.ToListInt(), c.ints) << c.text;
        EXPECT_EQ(q.ToListFloat(), c.floats) << c.text;
        EXPECT_EQ(q.ToListString().size(), c.strings) << c.text;
    }
    EXPECT_EQ(QuorValue().ToListInt(), std::vector<int32_t>{});
}

TEST(QuorValue, MalformedNumbersReadAsZeroWithAnErrorLine) {
    // "1;;2" is a list, not a number, so reading it as a single value fails as well.
    for (const char* text : {"", "abc", "1;;2", " 5", "5 ", "+5", "1,5", "2.5x", "nan", "inf"}) {
        engine::LogCapture log;
        QuorValue q(text);
        EXPECT_EQ(q.ToInt(), 0) << text;
        EXPECT_EQ(q.ToFloat(), 0.0f) << text;
        EXPECT_FALSE(log.Lines().empty()) << text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << text;
    }
}

TEST(QuorValue, EmptyItemsFailNumberListsButNotStringLists) {
    engine::LogCapture log;
    // The empty item in the middle is no number, so both number lists come back empty rather than
    // as 1 and 2. As a string it is valid and keeps its place.
    QuorValue q("1;;2");
    EXPECT_TRUE(q.ToListInt().empty());
    EXPECT_TRUE(q.ToListFloat().empty());
    EXPECT_TRUE(log.Contains("1;;2"));
    EXPECT_EQ(q.ToListString(), (std::vector<std::string>{"1", "", "2"}));
}

TEST(QuorValue, PositionTakesTheFirstThreeItems) {
    // The fourth item is ignored without harm to the first three.
    auto v = QuorValue("1;2;3;4").ToVector3();
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);

    engine::LogCapture log;
    // With only two items z reads 0, and the short text is reported once, not once per component.
    auto shortOne = QuorValue("1;2").ToVector3();
    EXPECT_EQ(shortOne.z, 0.0f);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A float read once is remembered, but a cell edited in place reads its new text, a bad cell logs at every read,
// and what was read never makes two cells of the same text unequal.
TEST(QuorValue, RemembersAFloatOnlyWhileItsTextStays) {
    QuorValue cell("1.5");
    EXPECT_EQ(cell.ToFloat(), 1.5f);
    // Assigning Value calls no method of the cell, so ToFloat itself has to notice that its
    // remembered number belongs to another text.
    cell.Value = "2.25";
    EXPECT_EQ(cell.ToFloat(), 2.25f);
    // The text keeps its length and only one character differs, so comparing lengths would not
    // reveal the change from "2.25" to "3.25".
    cell.Value[0] = '3';
    EXPECT_EQ(cell.ToFloat(), 3.25f) << "an edit of one character is seen";
    EXPECT_EQ(cell, QuorValue("3.25")) << "a cell read before equals a fresh one of the same text";

    cell.Value = "x";
    // Each read has its own capture, so the second must log again. Remembering the zero of a
    // failed read would silence it.
    for (int read = 0; read < 2; ++read) {
        engine::LogCapture log;
        EXPECT_EQ(cell.ToFloat(), 0.0f);
        EXPECT_EQ(log.Lines().size(), 1u) << "read " << read;
    }
    cell.Value = "3.25";
    EXPECT_EQ(cell.ToFloat(), 3.25f) << "a good text after a bad one reads again";
}

}  // namespace
}  // namespace Tarvel
