#include "engine/render/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
                 {683 + 230 + 74, 384, {0, 0, 0}, "the circle's outline"},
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

TEST_F(SdlBackendTest, AWindowOnTheOffscreenDriverDrawsTheSame) {
    // SDL's own software drawing, also for the window's frame: the system's GL drivers keep memory to the end,
    // which the leak check counts.
    struct Env { const char* name; const char* value; };
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (auto e : {Env{"SDL_VIDEODRIVER", "offscreen"}, Env{"SDL_RENDER_DRIVER", "software"},
                   Env{"SDL_FRAMEBUFFER_ACCELERATION", "0"}}) {
        const char* was = std::getenv(e.name);
        saved.emplace_back(e.name, was ? std::optional<std::string>(was) : std::nullopt);
        setenv(e.name, e.value, 1);
    }
    std::string error;
    auto backend = SdlBackend::Open({}, error);
    for (auto& [name, value] : saved) {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
    if (!backend) GTEST_SKIP() << "no offscreen video driver here: " << error;
    DrawList list;
    SceneDrawer::Build(list);
    backend->Draw(list);
    EXPECT_TRUE(backend->PumpEvents());
    auto frame = backend->ReadFrame();
    ASSERT_TRUE(frame);
    CheckKnownPixels(*frame);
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
