/*
 * Two things are covered: render and UI components read from a JSON template must keep their
 * fields through a copy, and materials must compare equal only bit for bit. The first test
 * registers the component types, parses a template with a child, instantiates it and reads the
 * fields off the copy. The second changes one part of a material at a time and asks both sides
 * whether they still match.
 */
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(RenderComponents, TemplatesNameThemAndTheirFieldsAndCopiesKeepThem) {
    Engine::Reset();
    RegisterRenderComponents();
    // Set up before the parsing, so that anything logged about an unknown type or field is caught.
    LogCapture log;
    GameObject* tpl = Templates::FromJson(R"({
      "name": "Creep", "components": [
        {"type": "ShapeRenderer", "fields": {"shape": "Hexagon", "outline": "Double", "facing": "Ground",
          "size": {"x": 2, "y": 1}, "color": {"r": 1, "g": 0, "b": 0, "a": 1}, "sortingOrder": 6,
          "materials": [{"color": {"r": 1, "g": 1, "b": 1, "a": 0.5}}]}},
        {"type": "BarRenderer", "fields": {"fill": 0.25, "segments": 4}}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform"}, {"type": "Text", "fields": {"text": "<b>Boss</b>", "alignment": "UpperRight"}},
        {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Radial360"}}]}]
    })", "Creep");
    ASSERT_NE(tpl, nullptr);
    // The message is evaluated only when the check fails, and then there is a first line to take;
    // front() on an empty list would be undefined.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    GameObject* copy = Instantiate(tpl);
    auto* shape = copy->GetComponent<ShapeRenderer>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shape, ShapeKind::Hexagon);
    EXPECT_EQ(shape->outline, OutlineStyle::Double);
    EXPECT_EQ(shape->facing, Facing::Ground);
    EXPECT_EQ(shape->size.x, 2);
    EXPECT_EQ(shape->sortingOrder, 6);
    // The shape's own colour has alpha 1, so the 0.5 can only have come from the material in the
    // template.
    EXPECT_EQ(shape->materialColor().a, 0.5f);
    EXPECT_EQ(copy->GetComponent<BarRenderer>()->fill(), 0.25f);
    EXPECT_EQ(copy->GetComponent<BarRenderer>()->segments, 4);
    GameObject* label = copy->transform()->Find("Label")->gameObject();
    EXPECT_EQ(label->GetComponent<Text>()->alignment, TextAnchor::UpperRight);
    EXPECT_EQ(label->GetComponent<Image>()->fillMethod, FillMethod::Radial360);
    Engine::Reset();
}

// A pool's reset leaves a material alone when it is the template's bit for bit: every part must count, and a
// number by its bits (0 and -0 differ, a NaN is itself).
TEST(RenderComponents, AMaterialIsTheSameBitForBitOnlyWhenEveryPartIs) {
    Material base;
    base.name = "Glow";
    base.color = {1, 0.5f, 0, 1};
    base.mainTexture = "spark";
    base.SetFloat("_Glossiness", 0.25f);
    struct Case {
        const char* change;
        void (*apply)(Material&);
        bool same;
    };
    // Comparing floats with == would get two kinds of case wrong: a NaN never equals itself, and 0
    // equals -0.
    const Case cases[] = {
        {"nothing", [](Material&) {}, true},
        {"a NaN colour on both", [](Material& m) { m.color.a = std::nanf(""); }, true},
        {"name", [](Material& m) { m.name = "Glow2"; }, false},
        {"shader", [](Material& m) { m.shader = "Unlit"; }, false},
        {"colour", [](Material& m) { m.color.g = 0.5000001f; }, false},
        {"colour's zero sign", [](Material& m) { m.color.b = -0.0f; }, false},
        {"texture", [](Material& m) { m.mainTexture = "smoke"; }, false},
        {"a float's value", [](Material& m) { m.SetFloat("_Glossiness", 0.5f); }, false},
        {"a float added", [](Material& m) { m.SetFloat("_Cutoff", 0); }, false},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case keep the changes from adding up.
        Material a = base, b = base;
        c.apply(b);
        if (c.same) c.apply(a);  // both sides take the change
        // Asked from both sides, since an added float is an entry that one material has and the
        // other lacks; a comparison walking only its own entries would miss it one way round.
        EXPECT_EQ(a.SameBits(b), c.same) << c.change;
        EXPECT_EQ(b.SameBits(a), c.same) << c.change;
    }
    // Here both sides change, each in its own way, which the table above can't express.
    Material zero = base, negative = base;
    zero.SetFloat("_Glossiness", 0.0f);
    negative.SetFloat("_Glossiness", -0.0f);
    EXPECT_FALSE(zero.SameBits(negative)) << "a float's zero sign";
}
