/*
 * Feeds tagged strings to RichText::Parse and checks the lines of styled runs it returns. Show
 * flattens these nested lists into one short string, so each case is a pair of texts that can be
 * compared at once. A second test compares the runs themselves, with tag reading switched off and
 * with a base style other than the default.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Writes each run in brackets and puts " | " between lines. A style appears only where it differs
// from plain white at size 24, so "[plain]" also proves that nothing else was set.
std::string Show(const std::vector<TextLine>& lines) {
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l) out += " | ";
        for (auto& r : lines[l]) {
            out += "[" + r.text;
            if (r.bold) out += " b";
            if (r.italic) out += " i";
            if (r.size != 24) out += " s" + std::to_string(r.size);
            // Channels are floats from 0 to 1; adding 0.5 before the cut to int rounds them, so
            // hex 80 reads as 128 even if the float product falls just below it.
            if (!(r.color == Color::white()))
                out += " c" + std::to_string(int(r.color.r * 255 + 0.5f)) + "," + std::to_string(int(r.color.g * 255 + 0.5f)) +
                       "," + std::to_string(int(r.color.b * 255 + 0.5f)) + "," + std::to_string(int(r.color.a * 255 + 0.5f));
            out += "]";
        }
    }
    return out;
}
}  // namespace

// Closing a tag ends that style alone, so overlapping tags work: in "<b>a<i>b</b>c</i>d" the c is
// still italic. An unknown tag or a bad value stays in the text together with its closing tag.
TEST(RichText, TagsStyleTheRunsTheyEnclose) {
    struct Case { const char* text; const char* runs; };
    for (auto c : std::vector<Case>{
             {"plain", "[plain]"},
             {"a <b>bold</b> c", "[a ][bold b][ c]"},
             {"<B>up</B><I>it</I>", "[up b][it i]"},
             {"<color=#ff000080>half</color>!", "[half c255,0,0,128][!]"},
             {"<color=#0f0>g</color>", "[g c0,255,0,255]"},
             {"<color=#336699>x</color>", "[x c51,102,153,255]"},
             {"<color=yellow>y</color>", "[y c255,255,0,255]"},
             {"<size=40>big</size>small", "[big s40][small]"},
             {"<b>a<i>b</b>c</i>d", "[a b][b b i][c i][d]"},
             {"<b>open to the end", "[open to the end b]"},
             {"one\ntwo <b>x\ny</b>", "[one] | [two ][x b] | [y b]"},
             {"1 < 2 > 0", "[1 < 2 > 0]"},
             {"<u>under</u>", "[<u>under</u>]"},
             {"<color=#12>bad</color>", "[<color=#12>bad</color>]"},
             {"<size=0>no</size>", "[<size=0>no</size>]"},
             {"closing</b> alone", "[closing</b> alone]"},
             {"<<b>x</b>", "[<][x b]"},
         }) {
        EXPECT_EQ(Show(RichText::Parse(c.text, {})), c.runs) << c.text;
    }
}

// Passing false leaves the tags as text, yet the line break still splits. With tags on, a run
// keeps whatever its tag does not set: red b is still bold at size 30.
TEST(RichText, WithoutTagsTheTextStandsAsItIs) {
    EXPECT_EQ(Show(RichText::Parse("<b>x</b>\ny", {}, false)), "[<b>x</b>] | [y]");
    TextStyle base{Color::black(), true, false, 30};
    auto lines = RichText::Parse("a<color=red>b</color>", base);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0], (TextRun{"a", Color::black(), true, false, 30}));
    EXPECT_EQ(lines[0][1], (TextRun{"b", Color::red(), true, false, 30}));
}
