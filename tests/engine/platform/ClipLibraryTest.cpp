/*
 * Loads folders of WAV files into a library and looks clips up by file name without the extension.
 * One test runs on the game's real sounds, the other on a temporary folder holding a good, a
 * broken and an unrelated file. The log and the temporary folder come from the shared fixture.
 */
#include "engine/platform/ClipLibrary.h"

#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

class ClipLibraryTest : public PlatformFixture {};

// The clips that soundgen makes at build time include every name the game plays.
TEST_F(ClipLibraryTest, TheGeneratedSoundsHoldEveryNameTheGamePlays) {
    ClipLibrary library;
    EXPECT_GT(library.LoadFolder(std::filesystem::path(TARVEL_RESOURCES_DIR) / "Sounds"), 0);
    for (const char* name :
         {"main_menu", "BtnClick", "BtnClose", "OpenPopup", "Button_Click", "Btn_Battle", "SelectTower", "UpLevel",
          "UpStar", "UnlockTower", "ReceiveReward", "Star_Win", "SpinStart", "Sfx_321", "Defend", "BossWave",
          "BoosterMeteorShoot", "BoosterMeteorHit", "BoosterThunder", "BoosterScanning", "BoosterFreezy",
          "BoosterFlashing", "PlayerWon", "PlayerLost", "LostLife", "NewWave", "WaveCleared", "BuildStart",
          "BuildComplete", "UpgradeStart", "UpgradeComplete", "TowerSold", "PerkPurchased", "InvalidAction",
          "Explosion", "Hit"}) {
        auto clip = library.Find(name);
        ASSERT_TRUE(clip) << name;
        // The loose length limits catch clips that are nearly empty or absurdly long.
        EXPECT_GT(clip->Seconds(), 0.02f) << name;
        EXPECT_LT(clip->Seconds(), 10.0f) << name;
    }
    EXPECT_FALSE(library.Find("no_such_clip"));
    EXPECT_FALSE(log_.Contains("not a usable WAV"));
}

TEST_F(ClipLibraryTest, ABadFileIsLoggedAndLeftOut) {
    std::filesystem::path dir = tmp_ / "Sounds";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(TARVEL_RESOURCES_DIR) / "Sounds" / "BtnClick.wav", dir / "BtnClick.wav");
    // The length is passed explicitly because the text contains zero bytes, at which a plain
    // string would end. Its header promises 16 more bytes where 8 follow.
    WriteFileAtomic(dir / "Broken.wav", std::string_view("RIFF\x10\0\0\0WAVEjunk", 16));
    WriteFileAtomic(dir / "notes.txt", std::string_view("not a clip"));
    ClipLibrary library;
    // The count covers usable clips, so neither the broken file nor the text file adds to it.
    EXPECT_EQ(library.LoadFolder(dir), 1);
    EXPECT_TRUE(library.Find("BtnClick"));
    EXPECT_FALSE(library.Find("Broken"));
    EXPECT_TRUE(log_.Contains("Broken.wav is not a usable WAV file"));
}

}  // namespace
}  // namespace engine
