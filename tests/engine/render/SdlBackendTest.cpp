#include "engine/render/SdlBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/store/Png.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/OffscreenWindow.h"

using namespace engine;

namespace {

struct Rgb { int r, g, b; };

Rgb At(const Texture2D& img, int x, int yUp) {
    int y = img.height - 1 - yUp;
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// A known scene: a red ground square at the origin under a straight-down orthographic camera (76.8 px a
// unit), a blue circle facing the camera 3 units to the right with a black outline, a half-full bar below it, and a
// green panel with white text at the top left of the interface.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::CreateScene("Known");
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 10, 0});
        camGo->transform()->SetEulerAngles({90, 0, 0});
        auto* cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;

        auto* square = GameObject::Create("Square")->AddComponent<ShapeRenderer>();
        square->shape = ShapeKind::Square;
        square->facing = Facing::Ground;
        square->size = {2, 2};
        square->color = {1, 0, 0, 1};
        square->outline = OutlineStyle::None;

        GameObject* circleGo = GameObject::Create("Circle");
        circleGo->transform()->SetPosition({3, 0, 0});
        auto* circle = circleGo->AddComponent<ShapeRenderer>();
        circle->shape = ShapeKind::Circle;
        circle->size = {2, 2};
        circle->color = {0, 0, 1, 1};
        circle->outlineWidth = 6;
        auto* bar = circleGo->AddComponent<BarRenderer>();
        bar->offset = {0, 0, -3};
        bar->size = {100, 20};
        bar->SetFill(0.5f);
        bar->fillColor = {0, 1, 0, 1};
        bar->backColor = {0, 0, 0, 1};
        bar->sortingOrder = 5;

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel");
        panel->transform()->SetParent(canvas->transform(), false);
        panel->transform()->SetPosition({150, 700, 0});
        panel->AddComponent<RectTransform>()->size = {300, 100};
        panel->AddComponent<Image>()->color = {0, 0.6f, 0, 1};
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(panel->transform(), false);
        label->AddComponent<RectTransform>()->size = {300, 100};
        auto* text = label->AddComponent<Text>();
        text->text = "<b>WWWW</b>";
        text->fontSize = 60;
        text->color = Color::white();
    }
    void TearDown() override { Engine::Reset(); }

    static void CheckKnownPixels(const Texture2D& frame) {
        ASSERT_EQ(frame.width, 1366);
        ASSERT_EQ(frame.height, 768);
        struct Case { int x, y; Rgb want; const char* what; };
        for (auto c : std::vector<Case>{
                 {683, 384, {255, 0, 0}, "the square's centre"},
                 {683 + 70, 384 + 70, {255, 0, 0}, "inside the square's corner"},
                 {683 + 80, 384, {20, 26, 30}, "just outside the square"},
                 {683 + 230, 384, {0, 0, 255}, "the circle's centre"},
                 {683 + 230 + 76, 384, {0, 0, 0}, "the circle's outline"},
                 {683 + 230 + 50, 384 + 50, {0, 0, 255}, "inside the circle"},
                 {683 + 230 + 60, 384 + 60, {20, 26, 30}, "outside the circle, inside its box"},
                 {683 + 230 - 25, 384 - 230, {0, 255, 0}, "the bar's filled half"},
                 {683 + 230 + 25, 384 - 230, {0, 0, 0}, "the bar's empty half"},
                 {5, 655, {0, 153, 0}, "the panel's edge"},
                 {150, 600, {20, 26, 30}, "below the panel"},
             }) {
            Rgb got = At(frame, c.x, c.y);
            EXPECT_TRUE(Near(got, c.want)) << c.what << ": " << got.r << "," << got.g << "," << got.b;
        }
        // The text is drawn: white shows inside the panel's middle.
        int white = 0;
        for (int y = 660; y < 740; ++y)
            for (int x = 20; x < 280; ++x) white += Near(At(frame, x, y), {255, 255, 255}, 30);
        EXPECT_GT(white, 500);
    }
};

}  // namespace

TEST_F(SdlBackendTest, AKnownSceneDrawsItsPixelsInMemory) {
    std::string error;
    auto backend = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(backend) << error;
    DrawList list;
    SceneDrawer::Build(list);
    backend->Draw(list);
    auto frame = backend->ReadFrame();
    ASSERT_TRUE(frame);
    CheckKnownPixels(*frame);
    EXPECT_FALSE(EncodePng(*frame).empty());
}

// How many pixels of two frames differ at all.
int Differing(const Texture2D& a, const Texture2D& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) n += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
    return n;
}

// Each frame of one backend, drawn in turn, shows what a fresh backend shows for that frame alone.
struct FrameCase {
    DrawList list;
    const char* what;
};
template <size_t N>
void DrawsAsFreshBackends(const FrameCase (&cases)[N]) {
    std::string error;
    auto kept = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(kept) << error;
    for (const FrameCase& c : cases) {
        kept->Draw(c.list);
        auto fresh = SdlBackend::Open({.window = false}, error);
        ASSERT_TRUE(fresh) << error;
        fresh->Draw(c.list);
        EXPECT_EQ(Differing(*kept->ReadFrame(), *fresh->ReadFrame()), 0) << c.what;
    }
}

TEST_F(SdlBackendTest, TheWindowShowsExactlyThePixelsOfTheImageInMemory) {
    std::string error;
    auto window = offscreen::Window(1366, 768, true, error);
    if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
    auto memory = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(memory) << error;
    DrawList list;
    SceneDrawer::Build(list);
    // Two frames each: the second draws the world from the kept layer.
    for (int i = 0; i < 2; ++i) {
        window->Draw(list);
        memory->Draw(list);
    }
    EXPECT_TRUE(window->PumpEvents());
    auto shown = window->ReadWindow();
    auto windowFrame = window->ReadFrame();
    auto memoryFrame = memory->ReadFrame();
    ASSERT_TRUE(shown && windowFrame && memoryFrame);
    CheckKnownPixels(*memoryFrame);
    EXPECT_EQ(Differing(*shown, *memoryFrame), 0) << "the window against the image in memory";
    EXPECT_EQ(Differing(*windowFrame, *memoryFrame), 0) << "the window's screenshot against the image in memory";
}

TEST_F(SdlBackendTest, TheMapLayerIsKeptWhileItStaysAndEachFrameClearsOnce) {
    std::string error;
    auto kept = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(kept) << error;
    DrawList list;
    SceneDrawer::Build(list);
    // The layer holds what comes before the first text: the world and the panel under the text.
    const int lead = int(std::find_if(list.begin(), list.end(), [](auto& d) { return d.kind == DrawKind::Text; }) - list.begin());
    ASSERT_EQ(lead, 5);
    // Each frame against the same list drawn by a backend that has kept nothing.
    auto fresh = [&] {
        auto b = SdlBackend::Open({.window = false}, error);
        b->Draw(list);
        return *b->ReadFrame();
    };
    struct Step { const char* what; int layerCommands; bool redrawn; int clears; };
    auto check = [&](Step s) {
        kept->Draw(list);
        const auto& st = kept->LastFrameStats();
        EXPECT_EQ(st.layerCommands, s.layerCommands) << s.what;
        EXPECT_EQ(st.layerRedrawn, s.redrawn) << s.what;
        EXPECT_EQ(st.clears, s.clears) << s.what;
        EXPECT_EQ(Differing(*kept->ReadFrame(), fresh()), 0) << s.what;
    };
    check({"the first frame", 0, false, 1});
    check({"the same again: the layer is drawn", lead, true, 1});
    check({"the same again: the layer is reused", lead, false, 0});
    Camera* cam = SceneDrawer::WorldCamera();
    cam->transform()->SetPosition(cam->transform()->position() + Vector3{0.5f, 0, 0});
    SceneDrawer::Build(list);
    check({"the camera moved", 0, false, 1});
    SceneDrawer::Build(list);
    check({"the camera still again", lead, true, 1});
    GameObject::Find("Circle")->transform()->SetPosition({3, 0, 1});
    SceneDrawer::Build(list);
    check({"the circle moved: the square alone is kept", 1, true, 1});
    // It grows back once the rest has held still for a while.
    for (int i = 1; i < 30; ++i) check({"the circle still", 1, false, 0});
    check({"the circle still for long: the layer grows back", lead, true, 1});
    check({"the same again", lead, false, 0});
}

TEST(SdlBackendLetterbox, TheLogicalScreenFitsTheWindowAndPointsMapBack) {
    struct Case { int ww, wh; Rect box; Vector2 window; Vector2 logical; };
    for (auto c : std::vector<Case>{
             {1366, 768, {0, 0, 1366, 768}, {0, 0}, {0, 768}},
             {1366, 768, {0, 0, 1366, 768}, {683, 384}, {683, 384}},
             {683, 384, {0, 0, 683, 384}, {683, 384}, {1366, 0}},
             {1366, 1068, {0, 150, 1366, 768}, {100, 150}, {100, 768}},   // bars above and below
             {1366, 1068, {0, 150, 1366, 768}, {100, 10}, {100, 908}},    // in the top bar: off the screen
             {2000, 768, {317, 0, 1366, 768}, {317, 768}, {0, 0}},        // bars left and right
         }) {
        Rect box = SdlBackend::Letterbox(1366, 768, c.ww, c.wh);
        EXPECT_NEAR(box.x, c.box.x, 0.01f) << c.ww << "x" << c.wh;
        EXPECT_NEAR(box.y, c.box.y, 0.01f) << c.ww << "x" << c.wh;
        EXPECT_NEAR(box.width, c.box.width, 0.01f) << c.ww << "x" << c.wh;
        EXPECT_NEAR(box.height, c.box.height, 0.01f) << c.ww << "x" << c.wh;
        Vector2 p = SdlBackend::WindowToLogical(c.window, 1366, 768, c.ww, c.wh);
        EXPECT_NEAR(p.x, c.logical.x, 0.01f) << c.ww << "x" << c.wh;
        EXPECT_NEAR(p.y, c.logical.y, 0.01f) << c.ww << "x" << c.wh;
    }
}

namespace {

// How much of the way from the background to white a pixel is, 0..1.
float Whiteness(const Texture2D& img, int x, int yUp) { return float(At(img, x, yUp).r - 20) / float(255 - 20); }

Texture2D DrawOne(DrawCommand d) {
    std::string error;
    auto backend = SdlBackend::Open({.window = false}, error);
    EXPECT_TRUE(backend) << error;
    backend->Draw({std::move(d)});
    return *backend->ReadFrame();
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    Vector2 q = a + ab * t - p;
    return std::sqrt(q.x * q.x + q.y * q.y);
}

}  // namespace

TEST(SdlBackendEdges, ASlantedEdgeCoversEachPixelAsMuchAsTheShapeDoes) {
    // A white triangle whose long side falls one pixel a pixel: every row it crosses has a partly covered pixel,
    // and the row's whiteness adds up to the width the triangle has at the row's middle.
    DrawCommand d;
    d.points = {{200, 100}, {600, 100}, {200, 500}};
    d.color = Color::white();
    d.outline = OutlineStyle::None;
    Texture2D img = DrawOne(d);
    int rowsWithPartialPixels = 0;
    for (int y = 150; y < 450; y += 7) {
        float sum = 0;
        bool partial = false;
        for (int x = 150; x < 650; ++x) {
            float w = Whiteness(img, x, y);
            sum += w;
            partial = partial || (w > 0.1f && w < 0.9f);
        }
        const float width = 400 - (float(y) + 0.5f - 100);
        EXPECT_NEAR(sum, width, 0.6f) << "row " << y;
        rowsWithPartialPixels += partial;
    }
    EXPECT_GE(rowsWithPartialPixels, 40);
}

TEST(SdlBackendEdges, ABandTurningSharplyShowsNoSpikeAndNoGap) {
    // A band 40 pixels wide that doubles back on itself at its middle point.
    struct Case { std::vector<Vector2> path; Color color; const char* what; };
    for (const Case& c : std::vector<Case>{
             {{{300, 300}, {900, 300}, {320, 360}}, Color::white(), "an opaque hairpin"},
             {{{300, 300}, {900, 300}, {320, 360}}, {1, 1, 1, 0.6f}, "a translucent hairpin"},
             {{{300, 200}, {700, 200}, {700, 600}, {420, 330}}, Color::white(), "square and sharp corners"},
         }) {
        DrawCommand d;
        d.kind = DrawKind::Band;
        d.points = c.path;
        d.width = 40;
        d.color = c.color;
        d.outline = OutlineStyle::None;
        Texture2D img = DrawOne(d);
        int spikes = 0, gaps = 0, overlaps = 0;
        for (int y = 100; y < 700; y += 2)
            for (int x = 200; x < 1000; x += 2) {
                Vector2 p{float(x) + 0.5f, float(y) + 0.5f};
                float dist = 1e9f;
                for (size_t i = 1; i < c.path.size(); ++i) dist = std::min(dist, DistanceToSegment(p, c.path[i - 1], c.path[i]));
                float w = Whiteness(img, x, y) / c.color.a;
                if (dist > 21.5f && w > 0.02f) ++spikes;
                // The band's ends are square: the test for gaps leaves them out.
                const float fromEnds = std::min(DistanceToSegment(p, c.path.front(), c.path.front()),
                                                DistanceToSegment(p, c.path.back(), c.path.back()));
                if (dist < 18.5f && fromEnds > 21 && w < 0.98f) ++gaps;
                if (w > 1.03f) ++overlaps;  // a translucent band covers no pixel twice
            }
        EXPECT_EQ(spikes, 0) << c.what;
        EXPECT_EQ(gaps, 0) << c.what;
        EXPECT_EQ(overlaps, 0) << c.what;
    }
}

TEST(SdlBackendKeptLayer, WhatMovesOverTheKeptLayerLeavesNoTraceFrameAfterFrame) {
    // A still map of two ground pieces and a road, then, moving a little every frame over it: a turned
    // polygon, an upright box, a band, an upright sprite, a turned sprite and a text. Each frame drawn over the
    // kept layer equals the same list drawn by a backend that has kept nothing.
    auto poly = [](std::vector<Vector2> pts, Color c) {
        DrawCommand d;
        d.points = std::move(pts);
        d.color = c;
        d.outline = OutlineStyle::None;
        return d;
    };
    DrawList head{poly({{0, 0}, {1366, 0}, {1366, 768}, {0, 768}}, {0.2f, 0.5f, 0.2f, 1}),
                  poly({{100, 80}, {900, 120}, {700, 600}}, {0.6f, 0.4f, 0.2f, 1})};
    DrawCommand road;
    road.kind = DrawKind::Band;
    road.points = {{50, 700}, {600, 400}, {1300, 650}};
    road.width = 30;
    road.color = {0.8f, 0.8f, 0.7f, 1};
    road.outline = OutlineStyle::Solid;
    road.outlineColor = Color::black();
    head.push_back(road);
    auto frame = [&](int i) {
        const float dx = 37.0f * float(i), dy = 11.0f * float(i);
        DrawList list = head;
        list.push_back(poly({{200 + dx, 200 + dy}, {260 + dx, 230 + dy}, {230 + dx, 290 + dy}}, {0, 0, 1, 0.7f}));
        list.push_back(poly({{300 + dx, 500 - dy}, {380 + dx, 500 - dy}, {380 + dx, 540 - dy}, {300 + dx, 540 - dy}},
                            {1, 1, 0, 1}));
        DrawCommand band;
        band.kind = DrawKind::Band;
        band.points = {{100 + dx, 300}, {300 + dx, 350 + dy}};
        band.width = 9;
        band.color = {1, 0, 1, 1};
        list.push_back(band);
        DrawCommand sprite;
        sprite.kind = DrawKind::Sprite;
        sprite.sprite = "no_such_picture";
        sprite.color = Color::white();
        sprite.points = {{800 - dx, 100 + dy}, {864 - dx, 100 + dy}, {864 - dx, 164 + dy}, {800 - dx, 164 + dy}};
        list.push_back(sprite);
        sprite.points = {{600 + dx, 600}, {650 + dx, 620}, {630 + dx, 670}, {580 + dx, 650}};
        list.push_back(sprite);
        DrawCommand text;
        text.kind = DrawKind::Text;
        text.rect = {500 + dx, 300 - dy, 200, 60};
        text.lines = RichText::Parse("-125", {Color::white(), true, false, 30}, false);
        text.textOutline = 2;
        text.color = Color::white();
        list.push_back(text);
        return list;
    };
    std::string error;
    auto kept = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(kept) << error;
    for (int i = 0; i < 12; ++i) {
        DrawList list = frame(i);
        kept->Draw(list);
        if (i >= 2) {
            EXPECT_EQ(kept->LastFrameStats().layerCommands, int(head.size())) << "frame " << i;
            EXPECT_FALSE(kept->LastFrameStats().layerRedrawn) << "frame " << i;
            // Only what the last frame drew over is put back, not the whole screen.
            EXPECT_GT(kept->LastFrameStats().restoredPixels, 0) << "frame " << i;
            EXPECT_LT(kept->LastFrameStats().restoredPixels, 1366 * 768 / 8) << "frame " << i;
        }
        auto fresh = SdlBackend::Open({.window = false}, error);
        fresh->Draw(list);
        EXPECT_EQ(Differing(*kept->ReadFrame(), *fresh->ReadFrame()), 0) << "frame " << i;
    }
}

TEST(SdlBackendShapeMasks, AShapeLooksTheSameWhereverItsKeptMaskComesFrom) {
    // Shapes drawn again and again by one backend, moved by whole pixels and by fractions of one (the masks it
    // keeps are reused, or must not be), each frame against the same list drawn by a backend that has kept none;
    // and a shape moved by whole pixels shows exactly its pixels moved.
    auto poly = [](std::vector<Vector2> pts, Color c, OutlineStyle o = OutlineStyle::None) {
        DrawCommand d;
        d.points = std::move(pts);
        d.color = c;
        d.outline = o;
        d.outlineWidth = o == OutlineStyle::None ? 0 : 3;
        return d;
    };
    auto shapes = [&](Vector2 by) {
        DrawList list{poly({{0, 0}, {1366, 0}, {1366, 768}, {0, 768}}, {0.2f, 0.3f, 0.2f, 1})};
        std::vector<Vector2> ring;
        for (int i = 0; i < 16; ++i)
            ring.push_back(Vector2{300, 300} + by + Vector2{std::cos(0.3927f * float(i)), std::sin(0.3927f * float(i))} * 17.3f);
        list.push_back(poly(ring, {0.9f, 0.2f, 0.1f, 1}, OutlineStyle::Solid));
        list.push_back(poly({Vector2{400.3f, 200.7f} + by, Vector2{431.1f, 214.2f} + by, Vector2{409.9f, 250.4f} + by},
                            {0.1f, 0.4f, 1, 0.6f}));
        list.push_back(poly({Vector2{500, 500} + by, Vector2{540, 500} + by, Vector2{520, 530} + by}, {1, 1, 1, 1},
                            OutlineStyle::Dashed));
        return list;
    };
    struct Case { Vector2 by; const char* what; };
    const Case cases[] = {{{0, 0}, "in place"},           {{0, 0}, "in place again"},     {{5, 0}, "five pixels right"},
                          {{0.5f, 0}, "half a pixel right"}, {{5.5f, -3}, "and five more"}, {{0.125f, 0.375f}, "an eighth"},
                          {{-7, 11}, "whole pixels back"},  {{0.3f, 0.6f}, "a little"},      {{0, 0}, "in place at last"}};
    std::string error;
    auto kept = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(kept) << error;
    std::optional<Texture2D> home;
    for (const Case& c : cases) {
        const DrawList list = shapes(c.by);
        kept->Draw(list);
        Texture2D got = *kept->ReadFrame();
        auto fresh = SdlBackend::Open({.window = false}, error);
        fresh->Draw(list);
        EXPECT_EQ(Differing(got, *fresh->ReadFrame()), 0) << c.what;
        if (!home) home = got;
        if (c.by.x != std::floor(c.by.x) || c.by.y != std::floor(c.by.y)) continue;
        int moved = 0;
        for (int y = 150; y < 600; ++y)
            for (int x = 250; x < 600; ++x)
                moved += !Near(At(got, x + int(c.by.x), y + int(c.by.y)), At(*home, x, y), 0);
        EXPECT_EQ(moved, 0) << c.what << ": the shapes moved by whole pixels show the same pixels";
    }
}

TEST(SdlBackendShapeMasks, ManyKeptMasksAndTheirEvictionDrawAsAFreshBackendDoes) {
    // Shapes each drawn twice in a frame, so that their masks are kept: hundreds of small ones, far more than
    // a few dozen, and sets of large ones that do not all fit in what is kept, so that what a frame did not draw
    // is let go and found no more while the rest still is.
    auto tri = [](Vector2 at, float size, float lean, Color c) {
        DrawCommand d;
        d.points = {at, at + Vector2{size, lean}, at + Vector2{size * 0.4f, size}};
        d.color = c;
        return d;
    };
    auto small = [&](int first) {
        DrawList list;
        for (int i = first; i < first + 700; ++i)
            for (int twice = 0; twice < 2; ++twice)
                list.push_back(tri({float(20 + (i % 60) * 22), float(20 + (i / 60 % 30) * 24)}, 15, float(i) / 64,
                                   {1, 0.5f, 0.2f, 0.7f}));
        return list;
    };
    auto large = [&](int set) {
        DrawList list;
        for (int i = 0; i < 100; ++i)
            for (int twice = 0; twice < 2; ++twice)
                list.push_back(tri({float(i % 10 * 110), float(i / 10 % 3 * 200)}, 250, float(set * 100 + i) / 64,
                                   {0.2f, 0.6f, 1, 0.3f}));
        return list;
    };
    const FrameCase cases[] = {{small(0), "small shapes"},       {small(0), "the same again"},  {small(350), "half of them"},
                          {large(0), "the first large set"}, {large(1), "the second one"}, {large(1), "the second again"},
                          {large(0), "the first again"},     {small(0), "the small ones at last"}};
    DrawsAsFreshBackends(cases);
}

TEST(SdlBackendShapeMasks, MasksLeftUndrawnForManyFramesAreLetGoAndMadeAgainAsTheyWere) {
    // Two sets of shapes, each shape twice in a frame so that its mask is kept, drawn in turns of many frames: a
    // set comes back while its masks are still kept, and after they have been let go for lying unused; each
    // turn's last frame against the same list drawn by a backend that has kept nothing. A text leads each list,
    // so that no kept layer stands for the shapes and every frame draws them.
    auto shapes = [](float lean, Color c) {
        DrawList list(1);
        list[0].kind = DrawKind::Text;
        for (int i = 0; i < 120; ++i)
            for (int twice = 0; twice < 2; ++twice) {
                DrawCommand d;
                const Vector2 at{float(30 + i % 20 * 60), float(40 + i / 20 * 110)};
                d.points = {at, at + Vector2{40, lean + float(i) / 32}, at + Vector2{12, 50}};
                d.color = c;
                list.push_back(std::move(d));
            }
        return list;
    };
    const DrawList first = shapes(3, {1, 0.4f, 0.1f, 0.8f}), second = shapes(-5, {0.1f, 0.7f, 1, 1});
    struct Turn { const DrawList* list; int frames; const char* what; };
    const Turn turns[] = {{&first, 2, "the first set"},         {&second, 31, "the second set for a while"},
                          {&first, 1, "the first set back"},    {&second, 80, "the second set for long"},
                          {&first, 3, "the first set made anew"}, {&second, 1, "the second set again"}};
    std::string error;
    auto kept = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(kept) << error;
    for (const Turn& t : turns) {
        for (int i = 0; i < t.frames; ++i) kept->Draw(*t.list);
        auto fresh = SdlBackend::Open({.window = false}, error);
        ASSERT_TRUE(fresh) << error;
        fresh->Draw(*t.list);
        EXPECT_EQ(Differing(*kept->ReadFrame(), *fresh->ReadFrame()), 0) << t.what;
    }
}

TEST(SdlBackendKeptText, TextsLaidOutBeforeDrawAsAFreshBackendDoes) {
    // Texts drawn again and again by one backend, which keeps their laid-out lines, each frame against the same
    // list drawn by a backend that has kept none: the same text again, and texts that differ from the one before
    // only in what must lay them out anew or show them otherwise (a narrower box, a colour, a run in bold, the
    // outline), and one frame of more differing texts than are kept, so that the kept ones are let go.
    auto text = [](std::string_view s, float width, Color c, float outline = 0, Vector2 at = {400, 300}) {
        DrawCommand d;
        d.kind = DrawKind::Text;
        d.rect = {at.x, at.y, width, 120};
        d.lines = RichText::Parse(s, {c, false, false, 24});
        d.alignment = TextAnchor::UpperLeft;
        d.textOutline = outline;
        return d;
    };
    const Color white = Color::white(), red{1, 0.2f, 0.1f, 1};
    const std::string words = "many words that break at their spaces";
    auto many = [&](int count) {
        DrawList list;
        for (int i = 0; i < count; ++i)
            list.push_back(text("x", 60, {1, 1, 1, float(i + 1) / float(count)}, 0, {float(i % 40 * 30), float(i / 40 % 20 * 35)}));
        return list;
    };
    const FrameCase cases[] = {
        {{text(words, 300, white)}, "a text"},
        {{text(words, 300, white)}, "the same again"},
        {{text(words, 120, white)}, "in a narrower box"},
        {{text(words, 120, red)}, "in another colour"},
        {{text(words, 120, {1, 0.2f, 0.1f, 0.5f})}, "half seen"},
        {{text("many <b>words</b> that break at their spaces", 120, red)}, "a word in bold"},
        {{text(words, 120, red, 2)}, "with an outline"},
        {{text(words, 300, white), text(words, 300, white, 0, {400, 100})}, "twice in a frame"},
        {many(2100), "more texts than are kept"},
        {{text(words, 300, white)}, "the first text at last"}};
    DrawsAsFreshBackends(cases);
}

TEST(SdlBackendText, ALineBrokenAtASpaceFitsItsBoxWhenItsWordsDo) {
    // Boxes of every width from one that holds the longest word: the lines break before a word that would leave
    // the box, and the space they break at does not count, so no text is said to leave its box.
    std::string error;
    auto backend = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(backend) << error;
    for (int width = 130; width <= 420; ++width) {
        DrawCommand d;
        d.kind = DrawKind::Text;
        d.rect = {100, 300, float(width), 300};
        d.lines = RichText::Parse("Each kill adds 5% damage, up to 10 times and a little more", {Color::white(), false, false, 24});
        d.alignment = TextAnchor::MiddleCenter;
        backend->Draw({d});
        EXPECT_TRUE(backend->CutTexts().empty()) << "in a box " << width << " wide";
    }
}

TEST(SdlBackendBadInput, CommandsPlacedWhereNoNumberIsAreSkippedAndSaidOnce) {
    // Between two good shapes: a polygon, a band, a sprite and a text each with a point, a width or a box that
    // is not a number. They are skipped (filling them would write outside the screen's rows), once said; the
    // good shapes on either side are drawn.
    const float nan = std::nanf(""), inf = INFINITY;
    DrawCommand red;
    red.points = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    red.color = {1, 0, 0, 1};
    red.outline = OutlineStyle::None;
    DrawCommand blue = red;
    blue.points = {{300, 100}, {420, 100}, {360, 220}};
    blue.color = {0, 0, 1, 1};
    DrawList list{red};
    DrawCommand bad = red;
    bad.points = {{500, 100}, {nan, 150}, {560, 200}};
    list.push_back(bad);
    bad.points = {{500, 100}, {600, inf}, {560, 200}, {520, 180}};
    bad.outline = OutlineStyle::Solid;
    bad.outlineWidth = 4;
    list.push_back(bad);
    bad = DrawCommand{};
    bad.kind = DrawKind::Band;
    bad.points = {{100, 400}, {300, 450}};
    bad.width = nan;
    bad.color = Color::white();
    list.push_back(bad);
    bad.kind = DrawKind::Sprite;
    bad.width = 0;
    bad.sprite = "no_such_picture";
    bad.points = {{600, 600}, {-inf, 600}, {664, 664}, {600, 664}};
    list.push_back(bad);
    bad = DrawCommand{};
    bad.kind = DrawKind::Text;
    bad.rect = {nan, 300, 200, 60};
    bad.lines = RichText::Parse("-125", {Color::white(), true, false, 30}, false);
    list.push_back(bad);
    list.push_back(blue);
    std::string error;
    auto backend = SdlBackend::Open({.window = false}, error);
    ASSERT_TRUE(backend) << error;
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) backend->Draw(list);
    Texture2D img = *backend->ReadFrame();
    EXPECT_TRUE(Near(At(img, 150, 150), {255, 0, 0}, 0));
    EXPECT_TRUE(Near(At(img, 360, 140), {0, 0, 255}, 0));
    int said = 0;
    for (const auto& line : log.Lines()) said += line.text.find("not a number is skipped") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST(SdlBackendHelpers, EveryFrameIsTheSameHoweverManyThreadsHelpDrawIt) {
    // Frames of many shapes met for the first time (their outlines move by fractions of a pixel from frame to
    // frame), more of them than the helpers keep at once, across the bands of rows the helpers mix in; boxes with
    // edges inside pixels, a shape too large to keep, a turned picture SDL draws, in between; each frame drawn by
    // backends with no helper, one and three.
    auto frame = [](int n) {
        DrawList list;
        auto add = [&](std::vector<Vector2> pts, Color c, OutlineStyle o = OutlineStyle::None) {
            DrawCommand& d = list.emplace_back();
            d.points = std::move(pts);
            d.color = c;
            d.outline = o;
            d.outlineWidth = o == OutlineStyle::None ? 0 : 2;
        };
        const float by = float(n) * 0.37f;
        add({{0, 0}, {1366, 0}, {1366, 768}, {0, 768}}, {0.1f, 0.2f, 0.15f, 1});
        for (int i = 0; i < 1300; ++i) {
            const Vector2 at{float(5 + i % 52 * 26) + by, float(3 + i / 52 * 30) + by * 0.5f};
            add({at, at + Vector2{19.5f, 3.2f + float(i % 7)}, at + Vector2{7.1f, 23.9f}}, {1, 0.3f, 0.2f, 0.75f},
                i % 5 == 0 ? OutlineStyle::Solid : OutlineStyle::None);
            if (i == 400) add({{100.3f + by, 90.6f}, {900.7f, 90.6f}, {900.7f, 500.2f + by}, {100.3f + by, 500.2f + by}}, {0.2f, 0.5f, 1, 0.4f});
            if (i == 700) add({{50 + by, 40}, {800, 60}, {700, 700 + by}, {90, 650}}, {0.9f, 0.9f, 0.2f, 0.3f});
            if (i == 900) {
                DrawCommand& d = list.emplace_back();
                d.kind = DrawKind::Sprite;
                d.sprite = "no picture of that name";
                d.points = {{600 + by, 300}, {680, 330}, {650 + by, 410}, {570, 380}};
                d.color = Color::white();
            }
        }
        return list;
    };
    std::string error;
    std::vector<std::unique_ptr<SdlBackend>> backends;
    for (int helpers : {0, 1, 3}) {
        backends.push_back(SdlBackend::Open({.window = false, .drawHelpers = helpers}, error));
        ASSERT_TRUE(backends.back()) << error;
    }
    LogCapture quiet;  // the picture's name is said once, as its badge is drawn
    for (int n = 0; n < 4; ++n) {
        const DrawList list = frame(n);
        for (auto& b : backends) b->Draw(list);
        const Texture2D alone = *backends[0]->ReadFrame();
        for (size_t i = 1; i < backends.size(); ++i)
            EXPECT_EQ(Differing(*backends[i]->ReadFrame(), alone), 0) << "frame " << n << ", backend " << i;
    }
}
