#include "engine/render/SceneDrawer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The battle's view: an orthographic camera 10 up and 10 back, tilted 45 degrees down onto the origin,
// 10 world units high on a 768-pixel screen (76.8 pixels a unit).
class SceneDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::CreateScene("Battle");
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->SetEulerAngles({45, 0, 0});
        cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
    }
    void TearDown() override { Engine::Reset(); }

    template <class T>
    T* Put(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }
    static Vector2 Centroid(const DrawCommand& d) {
        Vector2 c;
        for (auto& p : d.points) c = c + p;
        return c * (1.0f / float(d.points.size()));
    }
    static Rect Extent(const DrawCommand& d) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& p : d.points) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Camera* cam = nullptr;
};

constexpr float ppu = 76.8f;
const float tilt = std::sqrt(0.5f);

}  // namespace

TEST_F(SceneDrawerTest, WorldPointsProjectThroughTheTiltedCameraAndBack) {
    struct Case { Vector3 world; Vector2 screen; };
    for (auto c : std::vector<Case>{{{0, 0, 0}, {683, 384}},
                                    {{2, 0, 0}, {683 + 2 * ppu, 384}},
                                    {{0, 0, 1}, {683, 384 + tilt * ppu}},  // depth is foreshortened by the tilt
                                    {{0, 1, 0}, {683, 384 + tilt * ppu}},
                                    {{-1, 0, -2}, {683 - ppu, 384 - 2 * tilt * ppu}},
                                    {{8.89f, 0, 0}, {683 + 8.89f * ppu, 384}}}) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        if (c.world.y != 0) continue;
        // Back: the ray through the screen point meets the ground where the point was.
        Ray ray = cam->ScreenPointToRay({c.screen.x, c.screen.y, 0});
        ASSERT_LT(ray.direction.y, 0);
        Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
        EXPECT_NEAR(ground.x, c.world.x, 1e-3f);
        EXPECT_NEAR(ground.z, c.world.z, 1e-3f);
    }
}

TEST_F(SceneDrawerTest, ShapesLieOnTheGroundOrFaceTheCamera) {
    auto* platform = Put<ShapeRenderer>("Platform", {1, 0, 0});
    platform->shape = ShapeKind::Square;
    platform->facing = Facing::Ground;
    platform->size = {2, 2};
    auto* creep = Put<ShapeRenderer>("Creep", {-2, 0, 0});
    creep->shape = ShapeKind::Triangle;
    creep->size = {1, 1};
    creep->sortingOrder = 10;
    creep->color = {1, 0, 0, 1};
    creep->material().SetColor("_Color", {1, 1, 1, 0.5f});

    DrawList list;
    SceneDrawer::Build(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].source->name(), "Platform");
    EXPECT_EQ(list[1].source->name(), "Creep") << "a higher sorting order draws later";
    struct Case { size_t index; Vector2 centre; Vector2 size; size_t points; };
    for (auto c : std::vector<Case>{{0, {683 + ppu, 384}, {2 * ppu, 2 * tilt * ppu}, 4},
                                    {1, {683 - 2 * ppu, 384 - ppu / 6}, {ppu, ppu}, 3}}) {
        Rect e = Extent(list[c.index]);
        Vector2 centre = Centroid(list[c.index]);
        EXPECT_NEAR(centre.x, c.centre.x, 0.05f) << c.index;
        EXPECT_NEAR(centre.y, c.centre.y, 0.05f) << c.index;
        EXPECT_NEAR(e.width, c.size.x, 0.05f) << c.index;
        EXPECT_NEAR(e.height, c.size.y, 0.05f) << c.index;
        EXPECT_EQ(list[c.index].points.size(), c.points);
    }
    EXPECT_EQ(list[1].color, (Color{1, 0, 0, 0.5f})) << "the material's colour tints the shape";
}

TEST_F(SceneDrawerTest, SmallCirclesKeepFewerPointsAndStayRound) {
    // Circles facing the camera, from a few pixels across to many: every side stays within a third of a pixel
    // of the true circle, and the small ones keep fewer points.
    struct Case { float radiusPx; size_t points; };
    for (auto c : std::vector<Case>{{3, 8}, {3.9f, 8}, {8, 16}, {11.9f, 16}, {20, 32}}) {
        Engine::Reset();
        SetUp();
        auto* circle = Put<ShapeRenderer>("Circle", {0, 0, 0});
        circle->shape = ShapeKind::Circle;
        circle->size = {2 * c.radiusPx / ppu, 2 * c.radiusPx / ppu};
        DrawList list;
        SceneDrawer::Build(list);
        ASSERT_EQ(list.size(), 1u);
        const auto& pts = list[0].points;
        EXPECT_EQ(pts.size(), c.points) << "radius " << c.radiusPx;
        const Vector2 centre = Centroid(list[0]);
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 mid = (pts[i] + pts[(i + 1) % pts.size()]) * 0.5f - centre;
            EXPECT_LT(c.radiusPx - std::sqrt(mid.x * mid.x + mid.y * mid.y), 0.34f) << "radius " << c.radiusPx;
        }
    }
}

TEST_F(SceneDrawerTest, FartherThingsOfOneOrderDrawFirstAndBarsKeepTheirPixelSize) {
    Put<ShapeRenderer>("Near", {0, 0, -3});
    Put<ShapeRenderer>("Far", {0, 0, 3});
    Put<SpriteRenderer>("Disabled", {0, 0, 0})->SetEnabled(false);
    Put<ShapeRenderer>("Pooled", {0, 0, 0})->gameObject()->SetActive(false);
    GameObject::Create("Template", SceneManager::TemplateScene())->AddComponent<ShapeRenderer>();
    auto* bar = Put<BarRenderer>("Bar", {2, 0, 0});
    bar->sortingOrder = 5;
    bar->offset = {0, 1, 0};
    bar->SetFill(0.25f);
    auto* route = Put<PolylineRenderer>("Route", {0, 0, 0});
    route->points = {{-4, 0, 0}, {4, 0, 0}};
    route->width = 0.5f;
    route->sortingOrder = -1;

    DrawList list;
    SceneDrawer::Build(list);
    std::vector<std::string> names;
    for (auto& d : list) names.push_back(d.source->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Route", "Far", "Near", "Bar", "Bar"}));
    EXPECT_EQ(list[0].kind, DrawKind::Band);
    EXPECT_NEAR(list[0].width, 0.5f * ppu, 0.01f);
    EXPECT_NEAR(list[0].points[1].x, 683 + 4 * ppu, 0.05f);
    Rect back = Extent(list[3]), fill = Extent(list[4]);
    EXPECT_NEAR(back.center().x, 683 + 2 * ppu, 0.05f);
    EXPECT_NEAR(back.center().y, 384 + tilt * ppu, 0.05f);
    EXPECT_NEAR(back.width, 40, 1e-3f);
    EXPECT_NEAR(back.height, 6, 1e-3f);
    EXPECT_NEAR(fill.width, 10, 1e-3f);
    EXPECT_NEAR(fill.xMin(), back.xMin(), 1e-3f);
    cam->orthographicSize = 10;
    SceneDrawer::Build(list);
    EXPECT_NEAR(Extent(list[3]).width, 40, 1e-3f) << "the zoom does not change a bar";
}

TEST_F(SceneDrawerTest, CanvasesDrawAfterTheWorldInTheirOrderWithStatesAndFades) {
    Put<ShapeRenderer>("Ground", {0, 0, 0});
    auto canvas = [](const char* name, int order) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    };
    auto image = [](GameObject* parent, const char* name, Rect r) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition({r.center().x, r.center().y, 0});
        go->AddComponent<RectTransform>()->size = {r.width, r.height};
        return go->AddComponent<Image>();
    };
    GameObject* popups = canvas("Popups", 20);
    GameObject* hud = canvas("Hud", 3);
    Image* panel = image(popups, "Panel", {400, 200, 400, 300});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* ok = image(panel->gameObject(), "Ok", {500, 250, 100, 40});
    ok->gameObject()->AddComponent<Button>()->interactable = false;
    Image* life = image(hud, "Life", {10, 700, 200, 20});
    life->type = ImageType::Filled;
    life->SetFillAmount(0.5f);
    life->sprite = "bar";

    DrawList list;
    SceneDrawer::Build(list);
    std::vector<std::string> names;
    for (auto& d : list) names.push_back(d.source->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Life", "Panel", "Ok"}));
    EXPECT_EQ(list[1].kind, DrawKind::Sprite);
    EXPECT_NEAR(Extent(list[1]).width, 100, 1e-3f) << "half filled from the left";
    EXPECT_EQ(list[1].uv, (Rect{0, 0, 0.5f, 1}));
    EXPECT_NEAR(list[2].color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(list[3].color.r, 0.6f, 1e-6f) << "a disabled button is greyed";
    EXPECT_NEAR(list[3].color.a, 0.5f * 0.6f, 1e-6f);

    // A hovered button brightens, a held one darkens.
    ok->GetComponent<Button>()->interactable = true;
    ok->color = {0.5f, 0.5f, 0.5f, 1};
    Input::QueuePointerMove(-1, {550, 270});
    Engine::Frame(1.0f / 60);
    SceneDrawer::Build(list);
    EXPECT_GT(list[3].color.r, 0.5f);
    Input::QueuePointerDown(-1, {550, 270});
    Engine::Frame(1.0f / 60);
    SceneDrawer::Build(list);
    EXPECT_LT(list[3].color.r, 0.5f);
}
