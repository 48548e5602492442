/*
 * Checks how many corners of a UI rectangle a camera sees, and the two answers built on that
 * count: visible with at least one corner, fully visible with all four. The camera is set up so
 * that world units equal pixels, which lets the cases be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/data/RendererExtensions.h"

using namespace engine;
using namespace Tarvel;

TEST(RendererExtensions, CountsTheCornersOnScreen) {
    Engine::Reset();
    Screen::SetResolution(1366, 768);
    // An orthographic camera that shows the world rectangle (0, 0)..(1366, 768) one unit per pixel.
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({683, 384, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographic = true;
    // The size is half the view height: 384 above and below the centre at y 384 covers 0 to 768.
    cam->orthographicSize = 384;
    auto* rect = GameObject::Create("Panel")->AddComponent<RectTransform>();
    rect->size = {200, 100};

    struct Case { Vector3 centre; int corners; bool visible, fully; };
    // The panel reaches 100 sideways and 50 up and down from its centre. At x 1366 its corners lie
    // at 1266 and 1466, so two are inside; at the origin only (100, 50) is.
    for (auto c : std::vector<Case>{{{683, 384, 0}, 4, true, true},
                                    {{1366, 384, 0}, 2, true, false},   // half off the right edge
                                    {{0, 0, 0}, 1, true, false},        // on the bottom left corner
                                    {{2000, 384, 0}, 0, false, false}}) {
        rect->transform()->SetPosition(c.centre);
        EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(rect, cam), c.corners) << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(RendererExtensions::IsVisibleFrom(rect, cam), c.visible) << c.centre.x;
        EXPECT_EQ(RendererExtensions::IsFullyVisibleFrom(rect, cam), c.fully) << c.centre.x;
    }
    // Without a camera no corner counts as visible.
    EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(rect, nullptr), 0);
    Engine::Reset();
}
