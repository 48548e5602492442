/*
 * Registers and builds the demo scenes: a menu with a button and a preview drawing per level, and
 * one descriptive scene for each level. A level is known by its index throughout, so the order of
 * DemoLevels, the cases of LayoutOf, the menu's buttons and its previews must agree. Level names
 * are also the names the scenes are registered under. Register has to run before a demo scene is
 * loaded. Scene changes pass through a DemoSceneSwitch on the canvas root, which loads at its next
 * update.
 */
#include "game/debug/Demo_Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUi.h"
#include "game/menus/UiCanvas.h"

namespace Tarvel {

namespace {

constexpr engine::Color PathColor{0.85f, 0.72f, 0.45f, 1};
constexpr engine::Color CellColor{0.3f, 0.5f, 0.32f, 1};
constexpr engine::Color StartColor{0.85f, 0.3f, 0.25f, 1};
constexpr engine::Color EndColor{0.3f, 0.55f, 0.9f, 1};
constexpr engine::Color BoxColor{0.1f, 0.12f, 0.14f, 1};

// A path piece from `a` to `b` (straight across or up and down), in units of the layout's 12 x 8 grid.
struct Piece {
    // Pieces must run along one axis: DrawLayout fills the box between the two ends, so a slanted
    // piece would come out as a solid rectangle.
    float ax, ay, bx, by;
};

// One demo's drawing, in grid units (x 0..12, y 0..8, y up): buildable cells, path pieces, spawn and gate points.
struct Layout {
    // A cell is given by its lower left corner and covers one unit from there, while the path
    // ends, starts and ends below are exact points.
    std::vector<engine::Vector2> cells;
    std::vector<Piece>           paths;
    std::vector<engine::Vector2> starts;
    std::vector<engine::Vector2> ends;
};

// Adds a block of cells with both corners included: (2, 1) to (9, 6) gives 8 by 6, or 48 cells.
void Cells(Layout& l, int x0, int y0, int x1, int y1) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) l.cells.push_back({float(x), float(y)});
}

Layout LayoutOf(int index) {
    Layout l;
    switch (index) {
        case 0:  // three straight paths side by side
            for (float y : {1.5f, 4.0f, 6.5f}) {
                l.paths.push_back({0.5f, y, 11.5f, y});
                l.starts.push_back({0.5f, y});
            }
            l.ends.push_back({11.5f, 4.0f});
            // An upright piece that joins the right ends of the three paths, so all of them lead
            // to the one gate at its middle.
            l.paths.push_back({11.5f, 1.5f, 11.5f, 6.5f});
            break;
        case 1:  // one path through a buildable grid: the creeps go round whatever is built on it
            Cells(l, 2, 1, 9, 6);
            // The cells fill x from 2 to 10, so this stub stops at 1.7 and the next begins at
            // 10.3. The grid between is left without a drawn path.
            l.paths.push_back({0.5f, 3.5f, 1.7f, 3.5f});
            l.paths.push_back({10.3f, 3.5f, 11.5f, 3.5f});
            l.starts.push_back({0.5f, 3.5f});
            l.ends.push_back({11.5f, 3.5f});
            break;
        case 2:  // a branching path, each branch through its own islands of cells
            l.paths.push_back({0.5f, 4.0f, 3.0f, 4.0f});
            // The upright pieces at x = 3 and x = 9 split the path into a lower branch at y = 1.5
            // and an upper one at y = 6.5, then join them again.
            l.paths.push_back({3.0f, 1.5f, 3.0f, 6.5f});
            l.paths.push_back({3.0f, 6.5f, 9.0f, 6.5f});
            l.paths.push_back({3.0f, 1.5f, 9.0f, 1.5f});
            l.paths.push_back({9.0f, 1.5f, 9.0f, 6.5f});
            l.paths.push_back({9.0f, 4.0f, 11.5f, 4.0f});
            Cells(l, 4, 5, 5, 5);
            Cells(l, 7, 7, 8, 7);
            Cells(l, 4, 2, 5, 3);
            Cells(l, 6, 0, 7, 0);
            l.starts.push_back({0.5f, 4.0f});
            l.ends.push_back({11.5f, 4.0f});
            break;
        // Serves index 3 and any index without a case of its own, so a level added to DemoLevels
        // without a layout here shows this drawing.
        default:  // a path on top of one grid of an uneven shape
            Cells(l, 1, 2, 10, 3);
            Cells(l, 4, 0, 6, 7);
            Cells(l, 8, 4, 9, 6);
            l.paths.push_back({0.5f, 5.0f, 5.0f, 5.0f});
            l.paths.push_back({5.0f, 5.0f, 5.0f, 2.5f});
            l.paths.push_back({5.0f, 2.5f, 11.5f, 2.5f});
            l.starts.push_back({0.5f, 5.0f});
            l.ends.push_back({11.5f, 2.5f});
            break;
    }
    return l;
}

// Loads the scene asked for at its next update, so the scene is never torn down under the press that asked for it
// (a load during a frame waits for the frame's scene step anyway).
class DemoSceneSwitch : public engine::Component {
public:
    // An empty name stands for no request, and a second request before the next update replaces
    // the first.
    void Ask(const std::string& name) { next_ = name; }
    void Update() override {
        if (next_.empty()) return;
        // Held in a local because this component belongs to the scene being replaced; the member
        // is emptied before the load so the request runs once.
        const std::string name = std::move(next_);
        next_.clear();
        engine::Log::Info("Demo: loading " + name);
        engine::SceneManager::LoadScene(name);
    }

private:
    std::string next_;
};

// Works only for a component on the canvas root, where the switch sits; from another object the
// request is dropped.
void LoadScene(engine::Component* from, const std::string& name) {
    if (!from) return;
    if (auto* s = from->gameObject()->GetComponent<DemoSceneSwitch>()) s->Ask(name);
}

// Makes what both kinds of demo scene need: a camera tagged as the main one, a canvas, the scene
// switch and a background. Callers attach their widgets to the returned root and can count on
// finding the switch there.
engine::Transform* Canvas(engine::Scene& scene, const char* name) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera", &scene);
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject* root = MenuUi::Node(nullptr, name, {683, 384}, MenuUi::ScreenSize, &scene);
    UiCanvas::MakeCanvas(root, 0);
    root->AddComponent<DemoSceneSwitch>();
    MenuUi::Panel(root->transform(), "Background", {0, 0}, MenuUi::ScreenSize, "", {0.18f, 0.2f, 0.24f, 1});
    return root->transform();
}

// A demo level's own scene: its name, its description and its layout, and the way back to the demo menu.
void BuildDemoScene(engine::Scene& scene, int index) {
    // The index is used unchecked. It must be a valid position in DemoLevels, as those passed by
    // Register are.
    const Demo_Menu::LvlInfo info = Demo_Menu::DemoLevels()[size_t(index)];
    engine::Transform* root = Canvas(scene, "DemoCanvas");
    MenuUi::Label(root, "Title", {0, 330}, {1200, 50}, info.lvlName, {1, 0.85f, 0.3f, 1})->fontSize = 36;
    Demo_Menu::DrawLayout(root, index, {840, 420});
    engine::Text* desp = MenuUi::Label(root, "Description", {0, -290}, {1200, 110}, info.lvlDesp);
    desp->fontSize = 20;
    engine::Button* back = MenuUi::MakeButton(root, "BtnBack", {-560, 330}, {200, 50}, "Demo menu");
    engine::Ref<DemoSceneSwitch> sw(root->gameObject()->GetComponent<DemoSceneSwitch>());
    MenuUi::Rewire(back, [sw] {
        if (sw) sw->Ask(Demo_Menu::MenuSceneName);
    });
}

void BuildMenuScene(engine::Scene& scene) {
    engine::Transform* root = Canvas(scene, "DemoMenuCanvas");
    // Placed on the canvas root, beside the switch that LoadScene looks for. The lists filled
    // below are the ones Start and the pointer callbacks read.
    auto* menu = root->gameObject()->AddComponent<Demo_Menu>();
    MenuUi::Label(root, "Title", {0, 330}, {1200, 50}, "Demo levels", {1, 0.85f, 0.3f, 1})->fontSize = 36;
    const std::vector<Demo_Menu::LvlInfo> levels = Demo_Menu::DemoLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        // The four buttons stand at y = 180, 90, 0 and -90.
        engine::Button* b = MenuUi::MakeButton(root, "Btn" + levels[i].lvlName, {-450, 180 - float(i) * 90},
                                               {320, 64}, levels[i].lvlName);
        // Added in level order, because IndexOf turns a button's position in this list into the
        // level's index.
        menu->buttonList.push_back(Dravik::UIButton(b->gameObject()));
    }
    engine::GameObject* preview = MenuUi::Node(root, "Preview", {220, 80}, {720, 360});
    // The previews lie on top of each other at the same spot; hovering leaves just one of them
    // active.
    for (size_t i = 0; i < levels.size(); ++i)
        menu->previewImgList.push_back(Demo_Menu::DrawLayout(preview->transform(), int(i), {720, 360}));
    menu->imgPreview = preview;
    menu->lbTooltip = MenuUi::Label(root, "Tooltip", {220, -220}, {760, 130}, "");
    menu->lbTooltip->fontSize = 20;
    engine::Button* leave = MenuUi::MakeButton(root, "BtnLeave", {-560, 330}, {200, 50}, "Game menu");
    engine::Ref<DemoSceneSwitch> sw(root->gameObject()->GetComponent<DemoSceneSwitch>());
    MenuUi::Rewire(leave, [sw] {
        if (sw) sw->Ask("MenuScene");
    });
}

}  // namespace

// Names and order both matter: a name is the key its scene is loaded by, and a position chooses
// the layout.
std::vector<Demo_Menu::LvlInfo> Demo_Menu::DemoLevels() {
    return {
        {"Demo_Linear", "A simple level with 3 linear paths"},
        {"Demo_LinearLoop",
         "A level with single path traverse through a buildable grid, allow player to alter the creep route on the "
         "run"},
        {"Demo_BranchingPath",
         "A level with branching path, each travel through island(s) of buildable grid.\nThe creep will choose the "
         "shortest route to their destination\nThis level uses procedural generation for the incoming creep"},
        {"Demo_Platform",
         "A path on top of a single buildable grid of unconventional layout\nThis level is set to endless mode and "
         "uses procedural generation for the incoming creep"},
    };
}

void Demo_Menu::Register() {
    engine::SceneManager::RegisterScene(MenuSceneName, [](engine::Scene& scene) { BuildMenuScene(scene); });
    const std::vector<LvlInfo> levels = DemoLevels();
    // The index is captured by value, since the builder runs long after this loop has ended.
    for (size_t i = 0; i < levels.size(); ++i)
        engine::SceneManager::RegisterScene(levels[i].lvlName,
                                            [i](engine::Scene& scene) { BuildDemoScene(scene, int(i)); });
}

// Draws a level's layout into a new box of the given size and returns the box, so the caller can
// show or hide the whole drawing at once.
engine::GameObject* Demo_Menu::DrawLayout(engine::Transform* parent, int index, engine::Vector2 size) {
    const Layout l = LayoutOf(index);
    engine::GameObject* box = MenuUi::Panel(parent, "Layout" + std::to_string(index), {0, 0}, size, "", BoxColor)
                                  ->gameObject();
    // The smaller scale keeps the 12 by 8 grid inside the box without stretching it. A box of 720
    // by 360 gives min(60, 45) = 45, so the drawing is 540 wide.
    const float unit = std::min(size.x / 12, size.y / 8);
    // Grid point (6, 4) is the middle of the box and maps to (0, 0).
    auto at = [&](float x, float y) { return engine::Vector2{(x - 6) * unit, (y - 4) * unit}; };
    // The half unit moves from a cell's corner to its centre, and the 4 taken off its size leaves
    // a thin gap between neighbours.
    for (const engine::Vector2& c : l.cells)
        MenuUi::Panel(box->transform(), "Cell", at(c.x + 0.5f, c.y + 0.5f), {unit - 4, unit - 4}, "", CellColor);
    const float width = unit * 0.45f;
    for (const Piece& p : l.paths) {
        const engine::Vector2 a = at(p.ax, p.ay), b = at(p.bx, p.by);
        const engine::Vector2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // Adding the width on both axes gives a straight piece its thickness and extends each end
        // by half the width, so pieces meeting at a corner leave no notch. At unit 45 the width is
        // 20.25, and a level piece 2.5 units long becomes 132.75 by 20.25.
        const engine::Vector2 extent{std::abs(b.x - a.x) + width, std::abs(b.y - a.y) + width};
        MenuUi::Panel(box->transform(), "Path", mid, extent, "", PathColor);
    }
    for (const engine::Vector2& s : l.starts) MenuUi::Panel(box->transform(), "Spawn", at(s.x, s.y), {unit * 0.8f, unit * 0.8f}, "", StartColor);
    for (const engine::Vector2& e : l.ends) MenuUi::Panel(box->transform(), "Gate", at(e.x, e.y), {unit * 0.9f, unit * 0.9f}, "", EndColor);
    return box;
}

// Prepares each button before connecting its callbacks, and ends in the state of nothing hovered,
// with an empty tooltip and the previews hidden.
void Demo_Menu::Start() {
    levelInfoList.clear();
    for (Dravik::UIButton& b : buttonList) {
        b.Init();
        b.SetCallback([this](engine::GameObject* o) { OnHoverButton(o); },
                      [this](engine::GameObject* o) { OnExitButton(o); },
                      [this](engine::GameObject* o, int) { OnPressButton(o); }, nullptr);
    }
    levelInfoList = DemoLevels();
    OnExitButton(nullptr);
}

// Null or a button that is not in the list gives 0, the same answer as the first button.
int Demo_Menu::IndexOf(const engine::GameObject* button) const {
    for (size_t i = 0; i < buttonList.size(); ++i)
        if (button && buttonList[i].rootObj.get() == button) return int(i);
    return 0;
}

void Demo_Menu::OnHoverButton(engine::GameObject* button) {
    const size_t index = size_t(IndexOf(button));
    if (index < levelInfoList.size() && lbTooltip) lbTooltip->text = levelInfoList[index].lvlDesp;
    if (index < previewImgList.size() && previewImgList[index]) {
        // Compares against the hovered preview, so one call both shows it and hides the one shown
        // before. Their shared parent is switched on afterwards.
        for (auto& p : previewImgList)
            if (p) p->SetActive(p == previewImgList[index]);
        MenuUi::Show(imgPreview, true);
    }
}

// The button is ignored, which is why Start can pass null. The previews keep their own active
// state; just their parent is hidden.
void Demo_Menu::OnExitButton(engine::GameObject*) {
    if (lbTooltip) lbTooltip->text = "";
    MenuUi::Show(imgPreview, false);
}

void Demo_Menu::OnPressButton(engine::GameObject* button) {
    const size_t index = size_t(IndexOf(button));
    // The level's name doubles as its scene's name. The load itself waits for the switch's next
    // update, after this press has finished.
    if (index < levelInfoList.size()) LoadScene(this, levelInfoList[index].lvlName);
}

}  // namespace Tarvel
