// Taps in battle, played headless on the frame clock: a tower on a platform of several cells opens its menu from
// any of its cells and is sold from it; a small platform beside a large one takes its own tap; a tap on a creep
// walking over a platform is the gate's shot, not the platform's menu. The outcome is read
// from the screenshots the scripts take, at the points where the towers and buttons are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "engine/store/Png.h"
#include "tests/e2e/ScriptedRun.h"

namespace {

class BattleTaps : public ScriptedRun {
protected:
    // Plays `script` from a folder of its own, where its screenshots land.
    int PlayIn(const std::string& script, const std::string& flags = "") {
        shots = data.string() + "-shots";
        std::filesystem::remove_all(shots);
        std::filesystem::create_directories(shots);
        std::string command = "cd " + shots.string() + " && " + std::string(TARVEL_BIN_DIR) +
                              "/tarvel --headless --frames 60000 " + flags + " --input " + TARVEL_E2E_INPUTS + "/" +
                              script + " --data " + data.string() + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void TearDown() override {
        ScriptedRun::TearDown();
        std::filesystem::remove_all(shots);
    }
    std::optional<engine::Texture2D> Shot(const std::string& name) {
        std::ifstream in(shots / name, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::DecodePng(bytes);
    }
    // The pixel at a screen point given y up, as the scripts give their taps.
    static const uint8_t* At(const engine::Texture2D& img, int x, int yUp) {
        return &img.rgba[(size_t(img.height - 1 - yUp) * size_t(img.width) + size_t(x)) * 4];
    }
    // The towers of these levels are drawn as yellow squares.
    static bool Yellow(const uint8_t* p) { return p[0] > 200 && p[1] > 170 && p[2] < 140; }
    // The "Sell" button's brown face.
    static bool Brown(const uint8_t* p) { return p[0] > 120 && p[1] < 110 && p[2] < 80 && p[0] > p[1] + 40; }
    std::filesystem::path shots;
};

}  // namespace

TEST_F(BattleTaps, ATowerOnALargePlatformOpensItsMenuFromAnyCellAndIsSold) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    ASSERT_EQ(PlayIn("tower-on-large-platform.txt"), 0);
    auto built = Shot("built.png"), menu = Shot("menu.png"), sold = Shot("sold.png");
    ASSERT_TRUE(built && menu && sold);
    EXPECT_TRUE(Yellow(At(*built, 912, 393))) << "the tower stands on the centre cell it was built on";
    EXPECT_TRUE(Brown(At(*menu, 975, 454))) << "a tap on a corner cell opens the tower's menu with its Sell";
    EXPECT_FALSE(Yellow(At(*sold, 912, 393))) << "the Sell button sold the tower";
}

TEST_F(BattleTaps, ASmallPlatformBesideALargeOneTakesItsOwnTap) {
    ASSERT_EQ(PlayIn("small-platform-beside-large.txt", "--level 60"), 0);
    auto built = Shot("built.png");
    ASSERT_TRUE(built);
    EXPECT_TRUE(Yellow(At(*built, 558, 260))) << "the tower stands on the small platform that was tapped";
    EXPECT_FALSE(Yellow(At(*built, 517, 201))) << "nothing was built on the large platform beside it";
}

TEST_F(BattleTaps, ATapOnACreepOverAPlatformIsTheGatesShotNotThePlatformsMenu) {
    ASSERT_EQ(PlayAndLog("tap-creep-on-platform-level-61.txt", "--level 60"), 0) << output;
    auto count = [this](const std::string& line) {
        int n = 0;
        for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1)) ++n;
        return n;
    };
    // Each tap on the field is a shot of the gate; only the one with no creep under it reaches the platform too.
    EXPECT_EQ(count("Tap shot: the gate fires at"), 2);
    EXPECT_EQ(count("BuildMenu: "), 1) << "the tap on the creep reaches no platform";
}
