/*
 * Checks the conversion between typed cells and QuorValue in both directions. CanConvertFrom and
 * CanConvertTo tell which kinds are supported, ConvertFrom makes the cell's text, and ConvertTo
 * parses that text into the requested kind. Bad input still yields a value, so the error line in
 * the log is what tells a failed read from a real zero.
 */
#include "game/data/QuorValueTypeConverter.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace Tarvel {
namespace {

using Converter = QuorValueTypeConverter;
using Kind = Converter::Kind;

TEST(QuorValueTypeConverter, AnswersForTextFloatAndIntOnly) {
    for (Kind k : {Kind::String, Kind::Float, Kind::Int}) {
        EXPECT_TRUE(Converter::CanConvertFrom(k));
        EXPECT_TRUE(Converter::CanConvertTo(k));
    }
    EXPECT_FALSE(Converter::CanConvertFrom(Kind::Other));
    EXPECT_FALSE(Converter::CanConvertTo(Kind::Other));
}

TEST(QuorValueTypeConverter, CellsBecomeTheirText) {
    struct Case { Converter::Cell from; const char* text; };
    // Text passes through untouched, with its spaces and its -1 items; only floats are
    // reformatted, to three decimals.
    std::vector<Case> cases = {
        {std::string("1;-1;2"), "1;-1;2"},
        {std::string(""), ""},
        {std::string(" spaced ; kept "), " spaced ; kept "},
        {1.23456f, "1.235"},
        {2.0f, "2.000"},
        {int32_t(-3), "-3"},
    };
    for (auto& c : cases) EXPECT_EQ(Converter::ConvertFrom(c.from).Value, c.text) << c.text;
}

TEST(QuorValueTypeConverter, TextBecomesTheAskedValueAndMalformedNumbersReadZeroWithAnError) {
    struct Case { const char* text; Kind to; Converter::Cell value; bool logged; };
    // A failed number is a zero of the requested type, int32_t(0) or 0.0f. "2.5" asked as Int
    // fails and is not cut to 2. For Kind::Other the text itself comes back, together with an
    // error.
    std::vector<Case> cases = {
        {"1;2", Kind::String, std::string("1;2"), false},
        {"12", Kind::Int, int32_t(12), false},
        {"-7", Kind::Int, int32_t(-7), false},
        {"2.5", Kind::Float, 2.5f, false},
        {"-0.125", Kind::Float, -0.125f, false},
        {"2.5", Kind::Int, int32_t(0), true},
        {"abc", Kind::Float, 0.0f, true},
        {"", Kind::Int, int32_t(0), true},
        {"1;2", Kind::Float, 0.0f, true},
        {" 5", Kind::Int, int32_t(0), true},
        {"x", Kind::Other, std::string("x"), true},
    };
    for (auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Converter::ConvertTo(QuorValue(c.text), c.to), c.value) << c.text;
        // Compared both ways: a good conversion must leave the log empty, just as a bad one must
        // write to it.
        EXPECT_EQ(!log.Lines().empty(), c.logged) << c.text;
        if (c.logged) {
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << c.text;
        }
    }
}

}  // namespace
}  // namespace Tarvel
