// The headless player: the towers it owns by campaign level, and whole battles of each control mode played to
// their one end through the battle scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/combat/EnumText.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/TestResources.h"
#include "tools/campaign-check/HeadlessPlayer.h"

namespace Tarvel {
namespace {

// Puts the data folder, engine, templates and resource roots into a known state around each test.
// They are reached through static calls, so whatever one battle leaves in them would be seen by
// the next test in the same process.
class HeadlessPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestFolderPath("tarvel-player");
        MakeFreshFolder(root);
        // TearDown deletes the folder but leaves the data root pointing at it, so the root has to
        // be set again for each test, and here that comes before the engine is reset.
        engine::DataFolder::SetRoot(root);
        engine::Engine::Reset();
        engine::Templates::Clear();
        UseResourceRoots({TARVEL_RESOURCES_DIR});
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Templates::Clear();
        DropResourceRoots();
        std::filesystem::remove_all(root);
    }
    // Joins the names with single spaces and keeps the order of the list, so comparing the text
    // also checks the order. An empty list gives "".
    static std::string Names(const std::vector<ItemID>& ids) {
        std::string out;
        for (ItemID id : ids) out += std::string(out.empty() ? "" : " ") + std::string(Dravik::EnumName(id));
        return out;
    }
    std::filesystem::path root;
};

// The owned list is ordered by family, not by unlock level: at level 12 Mg_2 stands before Acid_1,
// which was owned from level 1. Mg_1 stays owned there, but the family's choice moves on to Mg_2.
// A family with nothing unlocked yet, as Thunder at levels 0 and 1, chooses None.
TEST_F(HeadlessPlayerTest, TowersAreOwnedFromTheirUnlockLevelAndEachFamilyTakesItsStrongest) {
    struct Case { int32_t level; std::string owned; std::string mg; std::string thunder; };
    for (const Case& c : std::vector<Case>{
             {0, "Mg_1", "Mg_1", "None"},
             {1, "Mg_1 Acid_1", "Mg_1", "None"},
             {9, "Mg_1 Acid_1 Ice_1 Cannon_1 Thunder_1", "Mg_1", "Thunder_1"},
             {12, "Mg_1 Mg_2 Acid_1 Ice_1 Cannon_1 Thunder_1", "Mg_2", "Thunder_1"},
         }) {
        EXPECT_EQ(Names(HeadlessPlayer::OwnedTowers(c.level)), c.owned) << "level " << c.level;
        EXPECT_EQ(Dravik::EnumName(HeadlessPlayer::ChosenTower(TowerGroupId::Mg, c.level)), c.mg) << c.level;
        EXPECT_EQ(Dravik::EnumName(HeadlessPlayer::ChosenTower(TowerGroupId::Thunder, c.level)), c.thunder) << c.level;
    }
    EXPECT_EQ(HeadlessPlayer::OwnedTowers(89).size(), 20u) << "every tower but the droids by the last level";
}

// Each control mode opens, plays to its end and announces that end exactly once.
TEST_F(HeadlessPlayerTest, ACampaignLevelAGauntletRunAndAQuestEachEndOnce) {
    engine::LogCapture quiet;
    struct Case { GameModeControl mode; int32_t level; bool won; };
    for (const Case& c : std::vector<Case>{{GameModeControl::Tower_Defense, 0, true},
                                           {GameModeControl::Gauntlet_Defense, 0, false},
                                           {GameModeControl::Story_Defense, 0, false}}) {
        PlayRequest r;
        r.mode = c.mode;
        r.level = c.level;
        r.towers = c.won;  // a battle lost without towers still ends once
        PlayResult res = HeadlessPlayer::Play(r);
        const int mode = int(c.mode);
        // If the battle did not open, the other fields describe nothing, so the test stops here
        // and shows the player's error text.
        ASSERT_TRUE(res.opened) << "mode " << mode << ": " << res.error;
        EXPECT_TRUE(res.ended) << "mode " << mode;
        EXPECT_EQ(res.won, c.won) << "mode " << mode;
        // The count is checked as well as the flag, because the flag would look the same if the
        // end were announced twice.
        EXPECT_EQ(res.gameOvers, 1) << "mode " << mode;
        EXPECT_GT(res.seconds, 0) << "mode " << mode;
        if (c.won) {
            EXPECT_GT(res.towersBuilt, 0);
            EXPECT_GT(res.kills, 0);
        } else {
            // Ties the loss to the base running out of life, so a battle that stopped for another
            // reason does not pass as lost.
            EXPECT_EQ(res.life, 0) << "mode " << mode;
        }
    }
}

TEST_F(HeadlessPlayerTest, RequestsForBattlesThatDoNotExistAreRefused) {
    engine::LogCapture quiet;
    struct Case { GameModeControl mode; int32_t level; };
    // Level 90 is one past level 89, the last campaign level. The same number can be valid in one
    // mode and refused in another, so each mode gets its own case.
    for (const Case& c : std::vector<Case>{{GameModeControl::Tower_Defense, 90},
                                           {GameModeControl::Gauntlet_Defense, 99},
                                           {GameModeControl::Story_Defense, 3}}) {
        PlayRequest r;
        r.mode = c.mode;
        r.level = c.level;
        PlayResult res = HeadlessPlayer::Play(r);
        EXPECT_FALSE(res.opened) << int(c.mode) << " " << c.level;
        EXPECT_FALSE(res.error.empty()) << int(c.mode) << " " << c.level;
    }
}

}  // namespace
}  // namespace Tarvel
