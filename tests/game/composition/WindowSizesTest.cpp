// The game's real screens in windows of other sizes than the logical screen's: each drawn at the window's own
// size shows the same picture as the logical screen. With TARVEL_WINDOW_SHOTS set to a folder, the windows'
// pixels are written there as PNG files to be looked at.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/SceneDrawer.h"
#include "engine/store/FileIO.h"
#include "engine/store/Png.h"
#include "game/battle/BattleScenes.h"
#include "tests/game/composition/DrawnGame.h"
#include "tests/support/OffscreenWindow.h"

namespace Tarvel {
namespace {

class WindowSizes : public DrawnGame {
protected:
    WindowSizes() : DrawnGame("tarvel-window-sizes") {}

    // The current screen in the logical frame and in windows of each size, each against the logical frame.
    void Look(const std::string& screen) {
        engine::DrawList list;
        engine::SceneDrawer::Build(list);
        backend->Draw(list);
        const engine::Texture2D logical = *backend->ReadFrame();
        // The texts on the screen that leave their boxes (those of panels waiting aside are not seen).
        auto cutTexts = [&](const engine::SdlBackend& b) {
            std::set<std::string> cut;
            for (const auto& c : b.CutTexts())
                for (const auto& d : list)
                    if (d.kind == engine::DrawKind::Text && d.source == c.source && d.rect.Overlaps({0, 0, 1366, 768})) cut.insert(c.text);
            return cut;
        };
        const std::set<std::string> cutLogical = cutTexts(*backend);
        const char* folder = std::getenv("TARVEL_WINDOW_SHOTS");
        auto shot = [&](const engine::Texture2D& image, const std::string& size) {
            const auto file = std::filesystem::path(folder) / (screen + "-" + size + ".png");
            EXPECT_TRUE(engine::WriteFileAtomic(file, engine::EncodePng(image))) << file;
        };
        if (folder) shot(logical, "logical");
        // Text's hinted edges fall differently at each size, the more so at sizes that are no whole multiple.
        struct Case { int ww, wh; double meanAtMost, farAtMost; };
        for (auto c : std::vector<Case>{{2732, 1536, 3.0, 0.015}, {1920, 1080, 4.0, 0.025}, {1000, 700, 6.0, 0.04}}) {
            SCOPED_TRACE(screen + " in " + std::to_string(c.ww) + " x " + std::to_string(c.wh));
            std::string error;
            auto window = offscreen::Window(c.ww, c.wh, true, error);
            if (!window) GTEST_SKIP() << "no offscreen video driver here: " << error;
            window->Draw(list);
            EXPECT_EQ(cutTexts(*window), cutLogical) << "the texts that leave their boxes";
            auto frame = window->ReadFrame();
            auto shown = window->ReadWindow();
            ASSERT_TRUE(frame && shown);
            EXPECT_EQ(shown->width, c.ww);
            EXPECT_EQ(shown->height, c.wh);
            // The larger of the two brought to the smaller's size.
            const offscreen::Likeness like = frame->width >= logical.width
                                                 ? offscreen::Compare(offscreen::Shrunk(*frame, logical.width, logical.height), logical)
                                                 : offscreen::Compare(offscreen::Shrunk(logical, frame->width, frame->height), *frame);
            EXPECT_LT(like.meanDifference, c.meanAtMost);
            EXPECT_LT(like.farShare, c.farAtMost);
            if (folder) shot(*shown, std::to_string(c.ww) + "x" + std::to_string(c.wh));
        }
    }
};

TEST_F(WindowSizes, TheMenuAndABattleShowTheLogicalScreensPictureAtAnyWindowSize) {
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EachTab([&](int tab) { Look("menu-tab" + std::to_string(tab)); });
    std::string error;
    ASSERT_TRUE(Dravik::BattleScenes::OpenCampaignLevel(0, error)) << error;
    Frames(60);
    Tap({683, 120});  // Start
    Frames(600);
    Tap({298, 518});  // the build menu by the way in
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "GameScene");
    Look("battle");
}

}  // namespace
}  // namespace Tarvel
