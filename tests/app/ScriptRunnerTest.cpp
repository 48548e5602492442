/*
 * Plays short input scripts against a small scene and checks what reaches its widgets. Play parses
 * the text, asks the runner before each frame what is due and then advances the engine by a fixed
 * step, so script times map to exact frame numbers. The engine is global state, reset around each
 * test but not between two calls of Play within one.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using Tarvel::ScriptRunner;

namespace {

// Records the pointer position of each drag event and of the release, so the last entry is where
// the drag let go.
struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<Vector2> at;
    int begins = 0, ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& d) override { at.push_back(d.position); }
    void OnEndDrag(PointerEventData& d) override { ++ends; at.push_back(d.position); }
};

// A menu with a play button at (683, 384) and a list to drag across the lower half.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::CreateScene("MenuScene");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        play = Element(canvas, "BtnPlay", {683, 384}, {200, 80})->AddComponent<Button>();
        play->onClick.Subscribe([this] { ++clicks; });
        drag = Element(canvas, "List", {683, 150}, {1366, 300})->AddComponent<DragLog>();
    }
    void TearDown() override { Engine::Reset(); }
    // The position is set after the parenting and in world space, so `at` is the element's place
    // on the screen whatever the canvas's own transform is.
    static GameObject* Element(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<RectTransform>()->size = size;
        go->AddComponent<Image>();
        return go;
    }
    // Plays the script for `frames` frames of 1/60 s; the ticks that asked for something, by frame.
    std::vector<std::pair<int, ScriptRunner::Tick>> Play(const char* text, int frames) {
        // A parse error is reported but does not stop the helper, so the checks in the calling
        // test still run.
        auto script = InputScript::Parse(text, "t");
        EXPECT_TRUE(script.ok()) << script.error;
        ScriptRunner runner(script.steps);
        std::vector<std::pair<int, ScriptRunner::Tick>> out;
        for (int f = 0; f < frames; ++f) {
            // The runner goes before the engine's frame, so that input it feeds in is there for
            // that same frame.
            auto tick = runner.BeforeFrame(Time::unscaledTime());
            // The tick is stored before the loop is left, so a quitting tick is the last entry;
            // its frame is no longer run.
            if (tick.quit || !tick.screenshots.empty()) out.emplace_back(f, tick);
            if (tick.quit) break;
            Engine::Frame(1.0f / 60);
        }
        return out;
    }
    Button* play = nullptr;
    DragLog* drag = nullptr;
    int clicks = 0;
};

}  // namespace

// The button covers x 583 to 783 and y 344 to 424, so (10, 700) is well outside it. 40 frames are
// about 0.67 s, enough for the last step at 0.3 s.
TEST_F(ScriptRunnerTest, TapsAndPressesReachTheButtonAsAClickDoes) {
    Play("0.1 tap 683 384\n0.2 tap 10 700\n0.3 press Canvas/BtnPlay\n", 40);
    EXPECT_EQ(clicks, 2) << "the tap on the button and the press; the tap beside it misses";
}

// The path lies on the list, which covers y 0 to 300. 600 pixels in 0.5 s, or 30 frames, is about
// 20 a frame, so the tolerance of 40 at the middle is two frames' worth.
TEST_F(ScriptRunnerTest, ADragMovesEvenlyAndLetsGoAtItsEnd) {
    Play("0 drag 100 100 700 100 0.5\n", 60);
    EXPECT_EQ(drag->begins, 1);
    EXPECT_EQ(drag->ends, 1);
    ASSERT_GE(drag->at.size(), 20u);
    for (size_t i = 1; i < drag->at.size(); ++i) EXPECT_GE(drag->at[i].x, drag->at[i - 1].x);
    EXPECT_NEAR(drag->at.back().x, 700, 1e-3f);
    EXPECT_NEAR(drag->at[drag->at.size() / 2].x, 400, 40) << "half way at half time";
}

// At 60 frames a second, 0.5, 1 and 2 seconds fall on frames 30, 60 and 120. The expectation that
// holds adds no tick of its own: the one at frame 60 is there for the second screenshot.
TEST_F(ScriptRunnerTest, StepsComeOnTheirFrameAndFailedExpectationsEndWithStatusThree) {
    auto ticks = Play("0.5 screenshot a.png\n1 expect scene MenuScene\n1 screenshot b.png\n2 quit\n", 300);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].first, 30);
    EXPECT_EQ(ticks[0].second.screenshots, std::vector<std::string>{"a.png"});
    EXPECT_EQ(ticks[1].first, 60);
    EXPECT_EQ(ticks[2].first, 120);
    EXPECT_TRUE(ticks[2].second.quit);
    EXPECT_EQ(ticks[2].second.exitStatus, 0);

    struct Case { const char* script; const char* message; };
    for (auto c : std::vector<Case>{
             {"0 expect scene BattleScene\n", "line 1: expected scene BattleScene but the active scene is MenuScene"},
             {"0 press Canvas/Missing\n", "line 1: cannot press 'Canvas/Missing': there is no object on that path"},
         }) {
        // The clock still stands where the first script left it, about 2 s in, so a step at time 0
        // is already due. A failure quits at once, which is why exactly one tick comes back.
        auto failed = Play(c.script, 5);
        ASSERT_EQ(failed.size(), 1u) << c.script;
        EXPECT_TRUE(failed[0].second.quit);
        EXPECT_EQ(failed[0].second.exitStatus, 3);
        EXPECT_EQ(failed[0].second.message, c.message);
    }
}
