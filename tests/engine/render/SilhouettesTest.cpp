#include "engine/render/Silhouettes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/ShapeRenderer.h"

using namespace engine;

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

// The backend fills a polygon as a fan from the mean of its points: a part whose fan folds over itself or runs
// clockwise would draw a wrong shape. Every part fans out counter-clockwise, all the way round once, inside its box.
TEST(Silhouettes, EveryPartFillsFromItsCentreInsideItsBox) {
    const auto names = Silhouettes::Names();
    ASSERT_GE(names.size(), 30u);
    std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "each name once";
    for (std::string_view name : names) {
        const auto* parts = Silhouettes::Find(name);
        ASSERT_NE(parts, nullptr) << name;
        ASSERT_FALSE(parts->empty()) << name;
        float top = -1;
        for (size_t k = 0; k < parts->size(); ++k) {
            const auto& part = (*parts)[k];
            ASSERT_GE(part.size(), 3u) << name << " part " << k;
            Vector2 c;
            for (auto p : part) c = c + p;
            c = c * (1.0f / float(part.size()));
            float turned = 0;
            for (size_t i = 0; i < part.size(); ++i) {
                Vector2 a = part[i] - c, b = part[(i + 1) % part.size()] - c;
                EXPECT_GT(Cross(a, b), 0) << name << " part " << k << " point " << i;
                turned += std::atan2(Cross(a, b), a.x * b.x + a.y * b.y);
                EXPECT_LE(std::fabs(part[i].x), 0.5f + 1e-4f) << name;
                EXPECT_LE(std::fabs(part[i].y), 0.5f + 1e-4f) << name;
                top = std::max(top, part[i].y);
            }
            EXPECT_NEAR(turned, 2 * Mathf::PI, 1e-3f) << name << " part " << k;
        }
        EXPECT_GT(top, 0.4f) << name << " reaches the front of its box (its heading)";
    }
    EXPECT_EQ(Silhouettes::Find("NoSuchThing"), nullptr);
}

// A silhouette shape draws each part (edges first, fills over them) turned and scaled as any shape; a name not
// known is logged once and drawn as a circle.
TEST(Silhouettes, AShapeDrawsItsPartsAndAnUnknownNameFallsBackToACircle) {
    Engine::Reset();
    SceneManager::CreateScene("Battle");
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;

    auto* shape = GameObject::Create("Tower")->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind::Silhouette;
    shape->silhouette = "TowerMg";
    shape->size = {2, 2};
    const size_t parts = Silhouettes::Find("TowerMg")->size();

    DrawList list;
    SceneDrawer::Build(list);
    ASSERT_EQ(list.size(), 2 * parts) << "an edge and a fill a part";
    for (size_t i = 0; i < parts; ++i) {
        EXPECT_EQ(list[i].color.a, 0) << "edges first";
        EXPECT_NE(list[i].outline, OutlineStyle::None);
        EXPECT_EQ(list[parts + i].outline, OutlineStyle::None) << "then fills";
        EXPECT_EQ(list[parts + i].points.size(), (*Silhouettes::Find("TowerMg"))[i].size());
    }
    // The barrels point up the screen; turned a half turn they point down.
    auto highest = [&] {
        float y = -1e9f;
        for (auto& d : list) for (auto p : d.points) y = std::max(y, p.y);
        return y;
    };
    const float ppu = 768.0f / 10;
    EXPECT_NEAR(highest(), 384 + ppu, 0.1f);
    shape->angle = 180;
    list.clear();
    SceneDrawer::Build(list);
    // The body, an octagon of radius 0.34 about (0, -0.12), turned: its lowest corners now on top.
    const float bodyFar = 0.12f + 0.34f * std::sin(67.5f * Mathf::Deg2Rad);
    EXPECT_NEAR(highest(), 384 + bodyFar * 2 * ppu, 0.2f) << "the body's far side, not the barrels";

    shape->silhouette = "NoSuchThing";
    LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        list.clear();
        SceneDrawer::Build(list);
        ASSERT_EQ(list.size(), 2u) << "one circle: its edge and its fill";
        EXPECT_EQ(list[1].points.size(), ShapeRenderer::Outline(ShapeKind::Circle).size());
    }
    ASSERT_EQ(log.Lines().size(), 1u) << "logged once, not every frame";
    EXPECT_TRUE(log.Contains("NoSuchThing"));
    Engine::Reset();
}

// A ground silhouette cut by a plane in the world keeps only what lies on the side its normal points to, found
// through the shape's size, turn and object as the drawer places it.
TEST(Silhouettes, APlaneCutsAGroundSilhouetteOnItsWorldSide) {
    Engine::Reset();
    SceneManager::CreateScene("Battle");
    GameObject* go = GameObject::Create("Creep");
    go->transform()->SetPosition({5, 0, 0});
    auto* shape = go->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind::Silhouette;
    shape->silhouette = "CreepWalker";
    shape->facing = Facing::Ground;
    shape->size = {2, 2};
    const auto whole = shape->Parts();
    struct Case { Vector4 plane; float angle; int keptSign; const char* what; };  // keptSign: local x kept
    for (auto c : std::vector<Case>{{{1, 0, 0, -5}, 0, +1, "the half at world x >= 5"},
                                    {{-1, 0, 0, 5}, 0, -1, "the half at world x <= 5"},
                                    {{1, 0, 0, -5}, 180, -1, "turned a half turn: its other half"}}) {
        shape->clipped = true;
        shape->clipPlane = c.plane;
        shape->angle = c.angle;
        const auto parts = shape->Parts();
        ASSERT_EQ(parts.size(), 1u) << c.what;
        float far = 0;
        for (auto p : parts[0]) {
            EXPECT_GE(p.x * float(c.keptSign), -1e-4f) << c.what;
            far = std::max(far, p.x * float(c.keptSign));
        }
        EXPECT_NEAR(far, 0.42f, 1e-4f) << c.what;
    }
    shape->angle = 0;
    shape->clipPlane = {1, 0, 0, -50};
    EXPECT_TRUE(shape->Parts().empty()) << "wholly behind the plane: nothing";
    shape->clipPlane = {1, 0, 0, 50};
    EXPECT_EQ(shape->Parts(), whole) << "wholly in front: all of it";
    shape->clipped = false;
    shape->clipPlane = {1, 0, 0, -50};
    EXPECT_EQ(shape->Parts(), whole) << "not cut";
    Engine::Reset();
}
