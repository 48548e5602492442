// Plays the scripted input "menu-to-battle.txt" with the game itself, headless, from an empty data folder: taps at
// screen points lead from the splash through the world map and the tower selection into the battle scene. The
// script's own expectations end the game with status 3 when a scene is not reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class MenuToBattle : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("tarvel-e2e-menu-" + std::to_string(::getpid()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }
    int Play(const std::string& script) {
        std::string command = std::string(TARVEL_BIN_DIR) + "/tarvel --headless --input " + TARVEL_E2E_INPUTS + "/" +
                              script + " --data " + data.string() + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path data;
};

}  // namespace

TEST_F(MenuToBattle, TapsLeadFromTheSplashThroughTheWorldMapAndTheTowerSelectionIntoTheBattle) {
    EXPECT_EQ(Play("menu-to-battle.txt"), 0);
    // The start saved the player's items after spending the tickets.
    EXPECT_TRUE(fs::exists(data / "ItemDataPath"));
}
