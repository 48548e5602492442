/*
 * Scaling a draw list by a factor is checked here field by field: lengths must be multiplied, and
 * colours, kinds, names and the rest must come through unchanged. One builder supplies a polygon,
 * a band, a sprite and a text, each with its own fields set to telling values, and the tests scale
 * that list into an output list and compare the two by index. A table then pins how text sizes
 * round.
 */
#include "engine/render/FrameScale.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A made-up address: the tests only copy and compare it, so no object has to exist there and
// nothing may follow it.
const GameObject* const Someone = reinterpret_cast<const GameObject*>(0x10);

DrawList OneOfEachKind() {
    DrawCommand polygon;
    polygon.points = {{10, 20}, {30, 20}, {20, 40}};
    polygon.color = {1, 0, 0, 0.5f};
    polygon.outline = OutlineStyle::Dashed;
    polygon.outlineWidth = 3;
    polygon.outlineColor = Color::white();
    polygon.source = Someone;
    DrawCommand band;
    band.kind = DrawKind::Band;
    band.points = {{0, 0}, {100, 50}};
    band.width = 12;
    band.dashed = true;
    band.arrowAtEnd = true;
    DrawCommand sprite;
    sprite.kind = DrawKind::Sprite;
    sprite.points = {{100, 100}, {200, 100}, {200, 150}, {100, 150}};
    sprite.sprite = "Frame";
    sprite.uv = {0.25f, 0, 0.5f, 1};
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.rect = {40, 700, 300, 60};
    // The second line holds no runs, so the comparison of lines covers an empty line as well.
    text.lines = {{{"Wave ", Color::white(), true, false, 24}, {"3/9", Color::yellow(), false, true, 13}}, {}};
    text.alignment = TextAnchor::UpperLeft;
    text.textOutline = 2;
    return {polygon, band, sprite, text};
}

}  // namespace

TEST(FrameScale, EveryLengthGrowsByTheFactorAndNothingElseChanges) {
    // Text sizes too stay as they were: the backend measures the words at the logical size and draws them at
    // TextSize.
    const DrawList list = OneOfEachKind();
    DrawList out;
    FrameScale::Apply(list, 1.5f, out);
    ASSERT_EQ(out.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawCommand &a = list[i], &b = out[i];
        ASSERT_EQ(b.points.size(), a.points.size()) << i;
        for (size_t k = 0; k < a.points.size(); ++k) {
            EXPECT_FLOAT_EQ(b.points[k].x, a.points[k].x * 1.5f) << i;
            EXPECT_FLOAT_EQ(b.points[k].y, a.points[k].y * 1.5f) << i;
        }
        EXPECT_FLOAT_EQ(b.outlineWidth, a.outlineWidth * 1.5f) << i;
        EXPECT_FLOAT_EQ(b.width, a.width * 1.5f) << i;
        EXPECT_FLOAT_EQ(b.textOutline, a.textOutline * 1.5f) << i;
        // The products are whole numbers that a float holds exactly (40 becomes 60, 700 becomes
        // 1050), so the rectangle is compared without a tolerance.
        EXPECT_EQ(b.rect, (Rect{a.rect.x * 1.5f, a.rect.y * 1.5f, a.rect.width * 1.5f, a.rect.height * 1.5f})) << i;
        // What is not a length stays as it was.
        EXPECT_EQ(b.kind, a.kind) << i;
        EXPECT_EQ(b.color, a.color) << i;
        EXPECT_EQ(b.outline, a.outline) << i;
        EXPECT_EQ(b.outlineColor, a.outlineColor) << i;
        EXPECT_EQ(b.dashed, a.dashed) << i;
        EXPECT_EQ(b.arrowAtEnd, a.arrowAtEnd) << i;
        EXPECT_EQ(b.sprite, a.sprite) << i;
        EXPECT_EQ(b.uv, a.uv) << i;
        EXPECT_EQ(b.alignment, a.alignment) << i;
        EXPECT_EQ(b.source, a.source) << i;
    }
    EXPECT_EQ(out[3].lines, list[3].lines);
}

TEST(FrameScale, ALongerListBeforeLeavesNothingBehind) {
    DrawList out;
    FrameScale::Apply(OneOfEachKind(), 2, out);
    // Index 1 is the band, 12 wide, so the half factor must leave 6 in a slot that held the
    // doubled polygon.
    DrawList shorter = {OneOfEachKind()[1]};
    FrameScale::Apply(shorter, 0.5f, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, DrawKind::Band);
    EXPECT_FLOAT_EQ(out[0].width, 6);
    EXPECT_TRUE(out[0].lines.empty());
}

TEST(FrameScale, TextSizesRoundDownButNotBelowAWholeMultipleAndNeverVanish) {
    struct Case { int size; float factor; int want; };
    // 24 x 1.4056 is about 33.7 and gives 33, while 0.29f lies a hair under 0.29 and 100 times it
    // must still give 29. A size of 1 stays 1 at 0.3, but 0 stays 0.
    for (auto c : std::vector<Case>{{24, 1, 24}, {24, 2, 48}, {24, 1.4056f, 33}, {13, 0.5f, 6}, {18, 0.732f, 13},
                                    {100, 0.29f, 29}, {10, 0.7f, 7}, {1, 0.3f, 1}, {0, 2, 0}})
        EXPECT_EQ(FrameScale::TextSize(c.size, c.factor), c.want) << c.size << " x " << c.factor;
}
