/*
 * Scenes are built from objects with cameras, renderers and canvases, turned into a draw list, and
 * the list is checked in one of two ways. The earlier tests compare positions, sizes, colours and
 * order with numbers worked out from a fixed camera. The later ones build the same scene a second
 * time with a plain reading and demand the same result at awkward sort keys, after components come
 * and go, and over many rounds of changes. The engine's state is global, so it is reset around
 * each test and the scene must exist before objects are put in it.
 */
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
#include "engine/render/Silhouettes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/PlainSceneDrawer.h"

using namespace engine;

namespace {

// The battle's view: an orthographic camera 10 up and 10 back, tilted 45 degrees down onto the origin,
// 10 world units high on a 768-pixel screen (76.8 pixels a unit).
class SceneDrawerTest : public ::testing::Test {
protected:
    // Also called directly by the small circles test, which needs a fresh scene for each radius.
    void SetUp() override {
        Engine::Reset();
        SceneManager::CreateScene("Battle");
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->SetEulerAngles({45, 0, 0});
        cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        // This is half the height of the view: 768 / (2 * 5) gives the 76.8 pixels a unit.
        cam->orthographicSize = 5;
    }
    void TearDown() override { Engine::Reset(); }

    template <class T>
    T* Put(const char* name, Vector3 at) {
        // The object goes in the current scene as a root, so the position given is its world
        // position; callers reach the object through the component returned.
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<T>();
    }
    // The mean of the corner points, which for a triangle is its centre of mass and not the middle
    // of its extent. The command needs at least one point, as the count is the divisor.
    static Vector2 Centroid(const DrawCommand& d) {
        Vector2 c;
        for (auto& p : d.points) c = c + p;
        return c * (1.0f / float(d.points.size()));
    }
    static Rect Extent(const DrawCommand& d) {
        // The first point replaces these far-off seeds, so the result is the tight box around the
        // points. A command without points would give a box of negative size.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& p : d.points) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Camera* cam = nullptr;
};

// Holds for the fixture's camera only; a test that changes the orthographic size must not reuse
// it.
constexpr float ppu = 76.8f;
// The sine and cosine of 45 degrees are equal, so a unit of depth along the ground and a unit of
// height both show as about 54.3 pixels.
const float tilt = std::sqrt(0.5f);

}  // namespace

TEST_F(SceneDrawerTest, WorldPointsProjectThroughTheTiltedCameraAndBack) {
    struct Case { Vector3 world; Vector2 screen; };
    // The origin falls on 683, 384, the middle of a screen 1366 by 768. The point -1, 0, -2 lands
    // at 606.2 across and about 275.4 up, and 8.89 across lands at about 1365.8, just within the
    // right edge.
    for (auto c : std::vector<Case>{{{0, 0, 0}, {683, 384}},
                                    {{2, 0, 0}, {683 + 2 * ppu, 384}},
                                    {{0, 0, 1}, {683, 384 + tilt * ppu}},  // depth is foreshortened by the tilt
                                    {{0, 1, 0}, {683, 384 + tilt * ppu}},
                                    {{-1, 0, -2}, {683 - ppu, 384 - 2 * tilt * ppu}},
                                    {{8.89f, 0, 0}, {683 + 8.89f * ppu, 384}}}) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(s.y, c.screen.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        // A point above the ground can't be found again this way: its ray meets the ground farther
        // on.
        if (c.world.y != 0) continue;
        // Back: the ray through the screen point meets the ground where the point was.
        Ray ray = cam->ScreenPointToRay({c.screen.x, c.screen.y, 0});
        // The ray must point down, since the next step divides by this component.
        ASSERT_LT(ray.direction.y, 0);
        // Going -origin.y / direction.y along the ray brings its height to exactly the ground's 0.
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
    // Only the material is half clear; the shape's own colour is opaque, so the alpha of 0.5
    // checked at the end shows that the two are multiplied.
    creep->material().SetColor("_Color", {1, 1, 1, 0.5f});

    DrawList list;
    SceneDrawer::Build(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].source->name(), "Platform");
    EXPECT_EQ(list[1].source->name(), "Creep") << "a higher sorting order draws later";
    struct Case { size_t index; Vector2 centre; Vector2 size; size_t points; };
    // The platform lies flat, so its 2 units of depth shrink to about 108.6 pixels while its width
    // stays 153.6. The triangle faces the camera and keeps its full height, but its mean point is
    // a third of the way up, a sixth of its height below the middle: 12.8 pixels.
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
    // A side's middle lies r * (1 - cos(pi / n)) inside the circle. A radius of 3.9 with 8 points
    // misses by about 0.30 pixels and 11.9 with 16 by about 0.23, both under the limit checked
    // below.
    for (auto c : std::vector<Case>{{3, 8}, {3.9f, 8}, {8, 16}, {11.9f, 16}, {20, 32}}) {
        // Without a new scene the circles of earlier radii would still be drawn and the list would
        // hold more than one.
        Engine::Reset();
        SetUp();
        auto* circle = Put<ShapeRenderer>("Circle", {0, 0, 0});
        circle->shape = ShapeKind::Circle;
        // The size is a diameter in world units, so the radius in pixels is doubled and divided by
        // the pixels a unit.
        circle->size = {2 * c.radiusPx / ppu, 2 * c.radiusPx / ppu};
        DrawList list;
        SceneDrawer::Build(list);
        ASSERT_EQ(list.size(), 1u);
        const auto& pts = list[0].points;
        EXPECT_EQ(pts.size(), c.points) << "radius " << c.radiusPx;
        const Vector2 centre = Centroid(list[0]);
        for (size_t i = 0; i < pts.size(); ++i) {
            // The middle of a side is where it strays farthest from the circle. The remainder
            // joins the last point to the first, so the closing side is measured too.
            Vector2 mid = (pts[i] + pts[(i + 1) % pts.size()]) * 0.5f - centre;
            EXPECT_LT(c.radiusPx - std::sqrt(mid.x * mid.x + mid.y * mid.y), 0.34f) << "radius " << c.radiusPx;
        }
    }
}

TEST_F(SceneDrawerTest, FartherThingsOfOneOrderDrawFirstAndBarsKeepTheirPixelSize) {
    // Made before the far one on purpose of the check: the order in which they were created would
    // give the wrong list.
    Put<ShapeRenderer>("Near", {0, 0, -3});
    Put<ShapeRenderer>("Far", {0, 0, 3});
    // This and the next two must not appear in the list: a disabled renderer, an inactive object
    // and an object in the template scene.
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
    // The orders are -1, 0, 0 and 5, and within order 0 the farther one comes first. The bar gives
    // two commands, its back and then its fill.
    EXPECT_EQ(names, (std::vector<std::string>{"Route", "Far", "Near", "Bar", "Bar"}));
    EXPECT_EQ(list[0].kind, DrawKind::Band);
    EXPECT_NEAR(list[0].width, 0.5f * ppu, 0.01f);
    EXPECT_NEAR(list[0].points[1].x, 683 + 4 * ppu, 0.05f);
    Rect back = Extent(list[3]), fill = Extent(list[4]);
    EXPECT_NEAR(back.center().x, 683 + 2 * ppu, 0.05f);
    EXPECT_NEAR(back.center().y, 384 + tilt * ppu, 0.05f);
    // The bar is 40 by 6 pixels whatever the camera; a quarter filled, its fill is 10 wide and
    // starts at the same left edge.
    EXPECT_NEAR(back.width, 40, 1e-3f);
    EXPECT_NEAR(back.height, 6, 1e-3f);
    EXPECT_NEAR(fill.width, 10, 1e-3f);
    EXPECT_NEAR(fill.xMin(), back.xMin(), 1e-3f);
    // Doubling the view's height halves the scale to 38.4 pixels a unit, which would make the bar
    // 20 wide if it followed the zoom.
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
    // The rectangle is in screen coordinates even for a nested element: the position is set after
    // the parenting and as a world position, at the rectangle's centre.
    auto image = [](GameObject* parent, const char* name, Rect r) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition({r.center().x, r.center().y, 0});
        go->AddComponent<RectTransform>()->size = {r.width, r.height};
        return go->AddComponent<Image>();
    };
    // The popups are created first but have the higher order, so the expected list shows that the
    // order decides and not the creation.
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
    // Within a canvas a parent draws before its child, so the panel lies under the button.
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Life", "Panel", "Ok"}));
    EXPECT_EQ(list[1].kind, DrawKind::Sprite);
    EXPECT_NEAR(Extent(list[1]).width, 100, 1e-3f) << "half filled from the left";
    // The picture is cut along with the rectangle and not squeezed: half the width shows the left
    // half of the texture.
    EXPECT_EQ(list[1].uv, (Rect{0, 0, 0.5f, 1}));
    EXPECT_NEAR(list[2].color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(list[3].color.r, 0.6f, 1e-6f) << "a disabled button is greyed";
    // The group on the panel reaches its child: its 0.5 is multiplied by the disabled button's
    // 0.6, which gives 0.3.
    EXPECT_NEAR(list[3].color.a, 0.5f * 0.6f, 1e-6f);

    // A hovered button brightens, a held one darkens.
    ok->GetComponent<Button>()->interactable = true;
    // A middle grey leaves room to see a change both up and down.
    ok->color = {0.5f, 0.5f, 0.5f, 1};
    // The point is the middle of the button's rectangle, 500 + 50 and 250 + 20. The event is only
    // queued here; a frame has to run before the list is built again.
    Input::QueuePointerMove(-1, {550, 270});
    Engine::Frame(1.0f / 60);
    SceneDrawer::Build(list);
    EXPECT_GT(list[3].color.r, 0.5f);
    Input::QueuePointerDown(-1, {550, 270});
    Engine::Frame(1.0f / 60);
    SceneDrawer::Build(list);
    EXPECT_LT(list[3].color.r, 0.5f);
}

// A text grows with the scales between it and its canvas, as in a popup growing open or a number popping up; the
// canvas's own scale is the screen's and leaves the font as it is.
TEST_F(SceneDrawerTest, TextSizesFollowTheScalesUnderTheirCanvas) {
    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<Canvas>();
    GameObject* popup = GameObject::Create("Popup");
    popup->transform()->SetParent(hud->transform(), false);
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(popup->transform(), false);
    label->AddComponent<RectTransform>()->size = {200, 40};
    Text* text = label->AddComponent<Text>();
    // Two runs come of this, the first at the font size of 30 and the second at its own 40, so
    // both ways of giving a size are scaled.
    text->text = "Gold <size=40>12</size>";
    text->fontSize = 30;
    // The wanted sizes follow the smaller of the scales across and up, without its sign. A popup
    // at 0.5 with a label at -0.5 gives 0.25 across and 0.5 up, so 30 becomes 7.5, rounded to 8,
    // and 40 becomes 10. A label at 1.5 across is still 1 up and changes nothing, and at 0.01 the
    // sizes stop at 1.
    struct Case { float canvas, popup, label; std::vector<int> sizes; };
    // The label's scale is across only: a box squeezed from the side.
    for (const Case& c : {Case{1, 1, 1, {30, 40}}, Case{1, 0.5f, 1, {15, 20}}, Case{1, 0.5f, -0.5f, {8, 10}},
                          Case{1, 1, 1.5f, {30, 40}}, Case{2, 1, 1, {30, 40}}, Case{1, 0.01f, 1, {1, 1}}}) {
        hud->transform()->SetLocalScale({c.canvas, c.canvas, 1});
        popup->transform()->SetLocalScale({c.popup, c.popup, 1});
        label->transform()->SetLocalScale({c.label, 1, 1});
        DrawList list;
        SceneDrawer::Build(list);
        ASSERT_EQ(list.size(), 1u);
        std::vector<int> sizes;
        for (auto& line : list[0].lines)
            for (auto& run : line) sizes.push_back(run.size);
        EXPECT_EQ(sizes, c.sizes) << c.canvas << " " << c.popup << " " << c.label;
    }
}

// The world's order at the edges of its keys: orders far apart, a depth that is not a number, depths of -0 and 0
// (equal, so kept in the order found), and many things at one depth. Each scene draws in the plain reading's order.
TEST_F(SceneDrawerTest, TheWorldsOrderIsThePlainReadingsAtTheEdgesOfItsKeys) {
    struct Thing { Vector3 at; int order; };
    const float nan = std::nanf(""), z = -0.0f;
    // The orders 65536 and 0 share their low 16 bits, so a key that kept only those would take
    // them for equal. With 65535 and 0 the span just fits 16 bits.
    struct Case { const char* what; std::vector<Thing> things; };
    std::vector<Thing> crowd;
    // Order and depth repeat together every 12 things, so 40 things share 12 pairs and each pair
    // has three or four members whose turn only the order found can settle.
    for (int i = 0; i < 40; ++i) crowd.push_back({{float(i % 5), 0, float(i % 3)}, i % 4 - 2});
    for (const Case& c : std::vector<Case>{
             {"orders wider than 16 bits", {{{0, 0, 1}, 65536}, {{1, 0, 0}, 0}, {{2, 0, 2}, 1}, {{3, 0, 1}, -5}}},
             {"orders at the 16-bit edge", {{{0, 0, 1}, 65535}, {{1, 0, 0}, 0}, {{2, 0, 2}, 65535}, {{3, 0, 1}, 1}}},
             {"a depth not a number", {{{0, 0, 1}, 0}, {{nan, nan, nan}, 0}, {{2, 0, 2}, 0}, {{3, 0, -1}, 0}}},
             {"-0 before 0", {{{-1, -1, z}, 0}, {{1, 1, 0}, 0}, {{-1, 1, z}, 0}}},
             {"0 before -0", {{{1, 1, 0}, 0}, {{-1, -1, z}, 0}, {{1, -1, 0}, 0}}},
             {"a crowd at few depths", crowd}}) {
        // The fixture's camera goes with this reset, so the case relies on its own camera and not
        // on cam.
        Engine::Reset();
        SceneManager::CreateScene("Battle");
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        Camera* flat = eye->AddComponent<Camera>();  // at the origin, looking along +z
        flat->orthographic = true;
        flat->orthographicSize = 5;
        // With the camera looking straight along z, a thing's z alone sets its depth; x and y
        // don't mix into it as they would under the tilted view.
        for (const Thing& t : c.things) Put<ShapeRenderer>("Thing", t.at)->sortingOrder = t.order;
        DrawList list, plain;
        SceneDrawer::Build(list);
        plain::Build(plain);
        // The sources in turn (a shape at no number has points at no number, which no comparison finds equal).
        std::vector<const GameObject*> got, want;
        for (auto& d : list) got.push_back(d.source);
        for (auto& d : plain) want.push_back(d.source);
        // Even the thing at no number must be in the list; were it dropped by both builds, the
        // comparison below would still pass.
        ASSERT_EQ(got.size(), c.things.size()) << c.what;
        EXPECT_EQ(got, want) << c.what;
    }
}

// Between frames objects gain and lose renderers, go and come back in another's place, and one holds more
// components than the walk keeps a record of: each frame's list is the plain reading's.
TEST_F(SceneDrawerTest, TheWalkSeesEveryChangeOfAnObjectsComponents) {
    GameObject* parent = GameObject::Create("Row");
    std::vector<GameObject*> row;
    for (int i = 0; i < 6; ++i) {
        row.push_back(Put<ShapeRenderer>("Member", {float(i) - 3, 0, 0})->gameObject());
        row.back()->transform()->SetParent(parent->transform());
    }
    GameObject* crowded = GameObject::Create("Crowded");
    for (int i = 0; i < 20; ++i) {
        // This holds for 6 and 13, so two shapes, 0.6 and 1.3 wide, sit among 18 groups. The
        // different widths tell the two apart in the list.
        if (i % 7 == 6) crowded->AddComponent<ShapeRenderer>()->size = {0.1f * float(i), 0.2f};
        else crowded->AddComponent<CanvasGroup>();
    }
    // The changes build on one another, as the scene is not set up again between them. The row is
    // passed by reference because some of them replace or remove its members.
    struct Change { const char* what; void (*apply)(std::vector<GameObject*>&, GameObject*); };
    for (const Change& c : std::vector<Change>{
             {"nothing", [](std::vector<GameObject*>&, GameObject*) {}},
             {"a renderer added", [](std::vector<GameObject*>& r, GameObject*) { r[1]->AddComponent<BarRenderer>(); }},
             {"a renderer taken away", [](std::vector<GameObject*>& r, GameObject*) {
                  Object::DestroyImmediate(r[2]->GetComponent<ShapeRenderer>());
              }},
             {"a camera added", [](std::vector<GameObject*>& r, GameObject*) { r[3]->AddComponent<Camera>(); }},
             // Made where the last member was, likely at its address, with a sprite where it had a shape.
             {"an object gone and a new one made", [](std::vector<GameObject*>& r, GameObject*) {
                  // Read before the object is destroyed, since it can't be asked for its parent
                  // afterwards.
                  Transform* under = r.back()->transform()->parent();
                  Object::DestroyImmediate(r.back());
                  r.back() = GameObject::Create("New");
                  r.back()->AddComponent<SpriteRenderer>()->sprite = "tower";
                  r.back()->transform()->SetParent(under);
              }},
             {"objects gone ahead of the rest", [](std::vector<GameObject*>& r, GameObject*) {
                  Object::DestroyImmediate(r[4]);
                  Object::DestroyImmediate(r[0]);
                  // The later place is erased first; erasing place 0 first would move the member
                  // at 4 to 3. Both pointers must go, as their objects no longer exist.
                  r.erase(r.begin() + 4), r.erase(r.begin());
              }},
             {"the crowded object gains a renderer", [](std::vector<GameObject*>&, GameObject* g) {
                  g->AddComponent<ShapeRenderer>()->shape = ShapeKind::Star;
              }},
             {"nothing again", [](std::vector<GameObject*>&, GameObject*) {}}}) {
        c.apply(row, crowded);
        DrawList list, plain;
        // An empty answer from the comparison below means that the two lists agree.
        SceneDrawer::Build(list);
        plain::Build(plain);
        EXPECT_EQ(plain::FirstDifference(list, plain), "") << c.what;
    }
}

// Rounds of moves, turns, scalings, reparentings, switches and fades over a scene of every kind of drawn thing:
// after each, the list built into the last frame's list is the one the plain reading builds afresh, exactly.
TEST_F(SceneDrawerTest, TheListIsThePlainReadingsOverRoundsOfChanges) {
    auto child = [](GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        // Without a parent the object stays a root. Otherwise it keeps its local place, so it
        // takes on the parent's position, turn and scale.
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    };
    GameObject* unitA = child(nullptr, "UnitA");
    GameObject* unitB = child(nullptr, "UnitB");
    GameObject* model = child(unitA, "Model");
    // Uneven scales under a parent that turns, so the shapes below are skewed and a shortcut for
    // even scales would show.
    model->transform()->SetLocalScale({1.3f, 0.7f, 0.9f});
    // Takes whichever outline comes first, so the test isn't tied to a name; there must be at
    // least one.
    const std::string_view silhouette = Silhouettes::Names().front();
    auto shape = [&](GameObject* parent, const char* name, ShapeKind kind, Facing facing) {
        auto* r = child(parent, name)->AddComponent<ShapeRenderer>();
        r->shape = kind;
        r->facing = facing;
        r->size = {0.8f, 0.6f};
        r->angle = 25;
        r->silhouette = std::string(silhouette);
        return r;
    };
    ShapeRenderer* body = shape(model, "Body", ShapeKind::Silhouette, Facing::Ground);
    ShapeRenderer* cut = shape(model, "Cut", ShapeKind::Silhouette, Facing::Ground);
    cut->clipped = true;
    cut->clipPlane = {1, 0, 0.2f, -0.1f};
    // The helper has already given it a real outline, which is overwritten here to cover a name
    // that isn't found.
    shape(unitA, "Unknown", ShapeKind::Silhouette, Facing::Camera)->silhouette = "no such outline";
    // Eight kinds, each facing the camera and lying on the ground, make 16 shapes under one unit.
    for (ShapeKind kind : {ShapeKind::Circle, ShapeKind::Square, ShapeKind::Triangle, ShapeKind::Diamond,
                           ShapeKind::Hexagon, ShapeKind::Star, ShapeKind::Cross, ShapeKind::Ring})
        for (Facing facing : {Facing::Camera, Facing::Ground}) shape(unitB, "Shape", kind, facing);
    auto* sprite = child(model, "Sprite")->AddComponent<SpriteRenderer>();
    sprite->sprite = "tower";
    sprite->flipX = true;
    auto* textured = child(unitB, "Textured")->AddComponent<SpriteRenderer>();
    textured->material().mainTexture = "grass";
    textured->facing = Facing::Ground;
    auto* route = child(unitB, "Route")->AddComponent<PolylineRenderer>();
    route->points = {{-3, 0, 0}, {0, 0, 1}, {3, 0.5f, 0}};
    route->outline = OutlineStyle::Double;
    auto* bar = child(unitA, "Bar")->AddComponent<BarRenderer>();
    bar->segments = 3;
    bar->SetFill(0.4f);

    // Canvases: one under a faded parent, a nested one enabled and one disabled, groups on an element.
    GameObject* fade = child(nullptr, "Fade");
    // This group sits above the canvas and not on it or below, so its fade has to be looked for
    // beyond the canvas itself.
    fade->AddComponent<CanvasGroup>()->alpha = 0.8f;
    GameObject* hud = child(fade, "Hud");
    hud->AddComponent<Canvas>();
    auto element = [&](GameObject* parent, const char* name, Vector2 at) {
        GameObject* go = child(parent, name);
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->AddComponent<RectTransform>()->size = {120, 40};
        return go;
    };
    GameObject* panel = element(hud, "Panel", {300, 300});
    panel->AddComponent<Image>()->sprite = "panel";
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<CanvasGroup>()->alpha = 0.3f;
    // Leaves two groups on one element with only the first enabled.
    panel->GetComponents<CanvasGroup>()[1]->SetEnabled(false);
    Image* pie = element(panel, "Pie", {10, 10})->AddComponent<Image>();
    pie->type = ImageType::Filled;
    pie->fillMethod = FillMethod::Radial360;
    pie->SetFillAmount(0.3f);
    Image* gauge = element(panel, "Gauge", {-10, 20})->AddComponent<Image>();
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Vertical;
    gauge->fillOrigin = 1;
    gauge->SetFillAmount(0.6f);
    Text* label = element(panel, "Label", {0, -30})->AddComponent<Text>();
    label->text = "Wave <b>3</b>\n<color=#ff0000>12</color> left";
    element(label->gameObject(), "Button", {5, 5})->AddComponent<Button>();
    // The picture is added after the button, so the button isn't the last component on its object.
    label->gameObject()->transform()->GetChild(0)->gameObject()->AddComponent<Image>();
    GameObject* inner = element(hud, "Inner", {600, 100});
    inner->AddComponent<Canvas>()->sortingOrder = 4;
    element(inner, "InnerImage", {0, 0})->AddComponent<Image>();
    GameObject* off = element(hud, "Off", {700, 500});
    off->AddComponent<Canvas>()->SetEnabled(false);
    element(off, "OffImage", {0, 0})->AddComponent<Image>();
    // A second camera without the main tag, placed and turned differently, so that a view taken
    // from the wrong camera gives different points.
    Camera* spare = child(nullptr, "Spare")->AddComponent<Camera>();
    spare->transform()->SetPosition({1, 12, -8});
    spare->transform()->SetEulerAngles({50, 10, 0});

    // Declared outside the loop so that each build writes over the list of the round before, and
    // leftovers from it would show.
    DrawList list, plain;
    for (int round = 0; round < 30; ++round) {
        // Round 24 matches none of the cases, so it builds the unchanged scene of round 23 once
        // more. The rounds after it each make one small change.
        if (round >= 24) {
            // Still rounds: one thing changes at a time, or nothing.
            switch (round) {
                case 25: cam->transform()->SetPosition(cam->transform()->position() + Vector3(0.01f, 0, 0)); break;
                case 26: body->size = {0.9f, 0.6f}; break;
                case 27: body->angle += 1; break;
                case 28: unitB->transform()->GetChild(0)->SetLocalPosition({0, 0, 0.25f}); break;
                case 29: sprite->flipX = false, sprite->SetEnabled(true); break;
            }
            SceneDrawer::Build(list);
            plain::Build(plain);
            EXPECT_EQ(plain::FirstDifference(list, plain), "") << "round " << round;
            // Skips the large changes below, which would otherwise move nearly everything in these
            // rounds too.
            continue;
        }
        const float f = float(round);
        unitA->transform()->SetPosition({std::sin(f) * 3, 0.1f * f, std::cos(f) * 2});
        unitA->transform()->SetEulerAngles({0, 37 * f, round % 3 == 0 ? 10.0f : 0.0f});
        unitB->transform()->SetLocalScale({1 + 0.1f * f, 1, round % 2 ? 0.5f : 1.5f});
        panel->transform()->SetLocalScale({0.4f + 0.05f * f, 0.4f + 0.05f * f, 1});
        hud->transform()->SetLocalScale({1, round % 4 ? 1.0f : 0.5f, 1});
        model->transform()->SetLocalEulerAngles({0, -15 * f, 0});
        body->angle = 11 * f;
        // The fill goes up by 0.3 a round and wraps at 1.2: round 5 gives 1.5, so about 0.3.
        bar->SetFill(std::fmod(0.3f * f, 1.2f));
        switch (round % 6) {
            // Takes the shapes and the sprite under the model along to the other unit, and case 5
            // brings them back. Rounds 0 and 12 keep the world pose, while 6 and 18 keep the local
            // one.
            case 0: model->transform()->SetParent(unitB->transform(), round % 12 == 0); break;
            case 1: sprite->SetEnabled(!sprite->enabled()); break;
            // Turned off in round 2 and on again in round 8, so the elements below it leave the
            // list for six rounds and then return.
            case 2: panel->SetActive(!panel->activeSelf()); break;
            case 3: inner->GetComponent<Canvas>()->SetEnabled(!inner->GetComponent<Canvas>()->enabled()); break;
            // The fade becomes 0.4 in round 4, 0 in round 10, 0.6 in round 16 and 0.2 in round 22,
            // so the canvas is also seen fully faded.
            case 4: fade->GetComponent<CanvasGroup>()->alpha = 0.1f * float(round % 10); break;
            case 5: model->transform()->SetParent(unitA->transform(), false); break;
        }
        // From here on this camera sees in perspective, so the rounds cover both projections.
        if (round == 8) cam->orthographic = false;
        if (round == 14) cam->SetEnabled(false);  // the spare camera shows the world
        // The camera comes back but loses its tag, so from this round on no camera carries the
        // main one.
        if (round == 18) cam->SetEnabled(true), cam->gameObject()->SetTag("Untagged");
        // The pointer is dead after this, and no later round may use it.
        if (round == 20) Object::DestroyImmediate(textured->gameObject());
        SceneDrawer::Build(list);
        plain::Build(plain);
        // Two nearly empty lists would also agree, so the plain one must hold a fair number of
        // commands for the comparison to mean anything.
        ASSERT_GT(plain.size(), 10u) << "round " << round;
        EXPECT_EQ(plain::FirstDifference(list, plain), "") << "round " << round;
    }
}
