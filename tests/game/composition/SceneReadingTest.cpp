// The real battle read into draw lists frame after frame, one list kept and built into again as the game does:
// each is the plain reading's list of the same frame, command for command and value for value.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneDrawer.h"
#include "game/battle/BattleScenes.h"
#include "tests/game/composition/DrawnGame.h"
#include "tests/support/PlainSceneDrawer.h"

namespace Tarvel {
namespace {

class SceneReading : public DrawnGame {
protected:
    SceneReading() : DrawnGame("tarvel-scene-reading") {}

    void AfterFrame(int i, int) override {
        if (!checking || i % 10 != 0) return;
        engine::SceneDrawer::Build(kept);
        engine::DrawList plain;
        engine::plain::Build(plain);
        ++checked;
        if (plain.size() > largest) largest = plain.size();
        std::string difference = engine::plain::FirstDifference(kept, plain);
        if (!difference.empty() && firstDifference.empty())
            firstDifference = "frame check " + std::to_string(checked) + ", " + difference;
    }

    bool checking = false;
    engine::DrawList kept;
    int checked = 0;
    size_t largest = 0;
    std::string firstDifference;
};

TEST_F(SceneReading, EveryBattleFrameReadsAsThePlainReadingReadsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    checking = true;
    Frames(30);  // the menu's screens
    std::string error;
    ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(0, error)) << error;
    Frames(60);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");
    Tap({683, 120});  // Start
    Frames(400);
    Tap({298, 518});  // the build menu by the way in
    Tap({280, 611});  // a tower built there
    Frames(600);       // creeps walk, the tower shoots
    Tap({298, 518});  // the tower's menu
    // The camera slid a little each frame for a while: everything projects anew.
    engine::Camera* camera = engine::SceneDrawer::WorldCamera();
    ASSERT_NE(camera, nullptr);
    for (int i = 0; i < 60; ++i) {
        camera->transform()->SetPosition(camera->transform()->position() + engine::Vector3(0.02f, 0, 0.01f));
        Frames(1);
    }
    Tap({683, 300});  // the field: the menu closes
    Frames(300);
    EXPECT_GT(checked, 100);
    EXPECT_GT(largest, 100u) << "a battle's frame draws many things";
    EXPECT_EQ(firstDifference, "");
}

}  // namespace
}  // namespace Tarvel
