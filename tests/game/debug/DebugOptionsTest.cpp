// The debug options: each option and action changes what it names, no more; the page that lists them opens with
// the Tab key in a scene of the running game, and its buttons act on the saved player.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/data/ItemID.h"
#include "game/debug/DebugOptions.h"
#include "game/debug/DebugPage.h"
#include "game/progress/RecordFile.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "tests/game/menus/MenuFixture.h"

namespace Tarvel {
namespace {

// Starts a player before each test, since the helpers below dereference the current UserData.
class DebugOptionsOnAPlayer : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        StartPlayer();
    }
    LevelDataManager& Levels() { return *UserData::Instance()->levelDataManager; }
    TowerDataManager& Towers() { return *UserData::Instance()->towerDataManager; }
    // Loads a separate ItemManager from storage, so the result is what was saved and not what the
    // running player holds in memory.
    int32_t SavedItem(ItemID id) {
        ItemManager reread;
        reread.Load();
        return reread.Item(id);
    }
};

TEST_F(DebugOptionsOnAPlayer, UnlockToLevelOpensTheLevelsBelowItUpToTheLastCampaignLevel) {
    struct Case {
        int32_t value;
        bool firstOpen, lastOpen;
    };
    // The value is a bound and not itself opened: 5 opens level 4, and 0 opens nothing. With 120
    // the last campaign level opens but nothing after it, while the option still reads back 120.
    for (auto [value, firstOpen, lastOpen] : std::vector<Case>{{0, false, false}, {5, true, false}, {120, true, true}}) {
        // Starts from fresh levels, because those opened by one case would otherwise still be open
        // in the next.
        Levels().Clear();
        Levels().levelDatas = LevelDataManager::NewLevelDatas();
        DebugOptions::Current().UnlockToLevel(value);
        EXPECT_EQ(Levels().GetLevelData(4) != nullptr, firstOpen) << value;
        EXPECT_EQ(Levels().GetLevelData(LevelDataManager::MaxLevel) != nullptr, lastOpen) << value;
        EXPECT_EQ(Levels().GetLevelData(LevelDataManager::MaxLevel + 1), nullptr) << value;
        EXPECT_EQ(DebugOptions::Current().UnlockToLevel(), value);
    }
}

TEST_F(DebugOptionsOnAPlayer, AllTowerLevelWritesTheLevelsQuietlyWhileUpgradeTowerAnnouncesIt) {
    int announced = 0;
    Towers().OnUpgradeTower.Subscribe([&](ItemID) { ++announced; });
    DebugOptions& o = DebugOptions::Current();
    // Two towers from different number ranges stand in for all of them.
    o.AllTowerLevel(7);
    EXPECT_EQ(Towers().GetTowerDataById(ItemID(101))->_level, 7);
    EXPECT_EQ(Towers().GetTowerDataById(ItemID(403))->_level, 7);
    EXPECT_EQ(announced, 0);
    // UpgradeTower() takes no arguments and works from these two fields, so they are set first.
    o.TowerID = ItemID(0);
    o.TowerLevel = 9;
    o.UpgradeTower();
    EXPECT_EQ(Towers().GetTowerDataById(ItemID(0))->_level, 9);
    EXPECT_GT(announced, 0);
}

TEST_F(DebugOptionsOnAPlayer, TheCheatsEarnTheirItemsAndSaveThem) {
    // Read before the cheat, because a new player may already own coins and the check is on the
    // increase.
    const int32_t coins = Items().Item(ItemID::Coin);
    DebugOptions& o = DebugOptions::Current();
    o.CheatMoney();
    o.BoosterIdToken = 3;
    o.AddBoosterToken();
    o.TowerId = ItemID(200);
    o.TowerIdCard = 4;
    o.AddTowerCard();
    EXPECT_EQ(SavedItem(ItemID::Coin), coins + 100000);
    EXPECT_EQ(SavedItem(ItemID::Gem) >= 100000, true);
    // Comparing storage with memory catches a cheat that changes the item but forgets to save it.
    EXPECT_EQ(SavedItem(ItemID(11002)), Items().Item(ItemID(11002)));
    EXPECT_GE(SavedItem(ItemID(11002)), 3);
    // Tower 200 has its card at item 10200. The check is a lower bound, so cards the player
    // already had do no harm.
    EXPECT_GE(SavedItem(ItemID(10200)), 4);
}

TEST_F(DebugOptionsOnAPlayer, ClearingAllDataLeavesAnEmptyTutorialRecordSoTheTutorialIsDueAgain) {
    Items().Save();
    // Without this check, the file's absence after clearing would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(root / "ItemDataPath"));
    DebugOptions::Current().ClearData();
    EXPECT_FALSE(std::filesystem::exists(root / "ItemDataPath"));
    constexpr RecordFile<TutorialData> tutorialFile{"Tutorial.quor"};
    std::optional<TutorialData> tutorial = tutorialFile.Read();
    // The tutorial record must be readable and empty; a missing file would fail here.
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->FinishedTutorialIdx.empty());
    DebugOptions::Current().SkipAllTutorial();
    tutorial = tutorialFile.Read();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->FinishedTutorialIdx.size(), 4u) << "every tutorial, None among them";
}

TEST_F(DebugOptionsOnAPlayer, TheTabKeyOpensThePageInTheMenuAndItsButtonsActOnThePlayer) {
    engine::SceneManager::LoadScene("MenuScene");
    Frames(3);
    EXPECT_EQ(engine::EventSystem::Press("DebugCanvas/Page/Box/BtnCheatMoney"), engine::PressResult::NotFound)
        << "no page before the key";
    // Press and release are queued together and take effect in the frames that follow, so the page
    // cannot be pressed before those have run.
    engine::Input::QueueKeyDown(engine::KeyCode::Tab);
    engine::Input::QueueKeyUp(engine::KeyCode::Tab);
    Frames(2);
    const int32_t coins = Items().Item(ItemID::Coin);
    ASSERT_EQ(engine::EventSystem::Press("DebugCanvas/Page/Box/BtnCheatMoney"), engine::PressResult::Pressed);
    EXPECT_EQ(SavedItem(ItemID::Coin), coins + 100000);
    ASSERT_EQ(engine::EventSystem::Press("DebugCanvas/Page/Box/BtnNeverDie"), engine::PressResult::Pressed);
    EXPECT_TRUE(DebugOptions::Current().NeverDie());
    EXPECT_EQ(engine::EventSystem::Press("DebugCanvas/Page/Box/BtnClose"), engine::PressResult::Pressed);
    // Closing hides the page but keeps it: the button is now Inactive, where before the key it was
    // NotFound.
    EXPECT_EQ(engine::EventSystem::Press("DebugCanvas/Page/Box/BtnCheatMoney"), engine::PressResult::Inactive);
}

}  // namespace
}  // namespace Tarvel
