/*
 * Checks how the tower progress manager loads, repairs, unlocks, upgrades, selects and saves
 * towers and droids, using the shipped tables and real files in a test folder. A test calls
 * Start() to build the managers, then Load() on the tower manager, and changes state through the
 * live records or the manager's own calls. Results are read back from three sides: memory, the
 * stored files, and the event lines kept by Recorder. Restart() followed by another Start() stands
 * for quitting and reopening the game on the same files. A Recorder must be gone before Restart(),
 * because its destructor still touches the manager.
 */
#include "game/progress/TowerDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "game/data/Formula.h"
#include "game/data/Tables.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/LevelDataManager.h"
#include "tests/game/TestResources.h"
#include "tests/game/progress/ProgressDoubles.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// What the tower progress announced, in order, while the recorder lives.
class Recorder {
public:
    // Subscribes to the manager's events and installs a notice sink, so events and popups land in
    // one list in the order they happened. A test that wants the announcements of Load() has to
    // create the recorder between Start() and Load().
    explicit Recorder(TowerDataManager& m) : m(m) {
        // The returned handlers hold this, and the notice sink holds the address of lines, so a
        // recorder must stay where it was built. Emptying the list with lines.clear() is fine.
        auto add = [this](const char* what) {
            return [this, what](ItemID id) { lines.push_back(std::string(what) + " " + std::to_string(int(id))); };
        };
        // The order here must match the events array in the destructor, which pairs tokens with
        // events by index.
        tokens = {m.OnChangeActiveTower.Subscribe(add("active")), m.OnUpgradeTower.Subscribe(add("upgrade")),
                  m.OnEvolveTower.Subscribe(add("evolve")),       m.OnUnlockTower.Subscribe(add("unlock")),
                  m.OnChangeUsingDroid.Subscribe(add("droids")),  m.OnChangeBonusDroid.Subscribe(add("bonus"))};
        achieve = m.OnAchieve.Subscribe([this](MissionID id, int32_t n) {
            lines.push_back("achieve " + std::to_string(int(id)) + " " + std::to_string(n));
        });
        auto notices = std::make_unique<Notices>();
        notices->lines = &lines;
        GameScope().Wire<UnlockNotice>(std::move(notices));
    }
    // Undoes the constructor: events are unsubscribed and the notice sink is unwired, so that no
    // handler is left pointing at a dead recorder. The manager must still exist at this point.
    ~Recorder() {
        ChangeTowerEvent* events[] = {&m.OnChangeActiveTower, &m.OnUpgradeTower,     &m.OnEvolveTower,
                                      &m.OnUnlockTower,       &m.OnChangeUsingDroid, &m.OnChangeBonusDroid};
        for (size_t i = 0; i < tokens.size(); ++i) events[i]->Unsubscribe(tokens[i]);
        m.OnAchieve.Unsubscribe(achieve);
        GameScope().Unwire<UnlockNotice>();
    }
    std::vector<std::string> lines;

private:
    // The unlock notices, recorded as the popups would show them.
    struct Notices : UnlockNotice {
        // Points into the Recorder that wired this object and is not owned here.
        std::vector<std::string>* lines = nullptr;
        void ShowUnlock(LevelUnlockID id) override { lines->push_back("notice " + std::to_string(int(id))); }
    };

    TowerDataManager& m;
    std::vector<engine::EventToken> tokens;
    engine::EventToken achieve;
};

// The shipped tables and manager template, a fresh data folder, and the managers wired as the player-data root
// wires them.
class TowerDataManagerTest : public TestDataFolder {
protected:
    TowerDataManagerTest() : TestDataFolder("tarvel-towers") {}

    // The type is registered after the template store is cleared, and both come before the first
    // Start(), which loads the manager template.
    void SetUp() override {
        engine::Engine::Reset();
        TestDataFolder::SetUp();
        UseResourceRoots({TARVEL_RESOURCES_DIR, TARVEL_CONTENT_DIR});
        engine::Templates::Clear();
        TowerDataManager::RegisterType();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Templates::Clear();
        DropResourceRoots();
        TestDataFolder::TearDown();
    }

    // One start of the game: items, levels, then towers, as the load order has it.
    TowerDataManager* Start(int32_t highestLevel = 0, int32_t playingLevel = 0) {
        engine::GameObject* tpl = engine::Templates::Load(TowerDataManager::TemplatePath);
        EXPECT_NE(tpl, nullptr);
        engine::GameObject* go = engine::Instantiate(tpl);
        items = go->AddComponent<ItemManager>();
        levels = go->AddComponent<LevelDataManager>();
        towers = go->GetComponent<TowerDataManager>();
        towers->itemManager = items;
        towers->levelDataManager = levels;
        // Stands in for the root's wiring between items and towers: an unlock raised by the item
        // manager reaches UnlockTower(). The handler reads the towers member when it runs.
        items->OnUnlockTower.Subscribe([this](ItemID id) { towers->UnlockTower(id); });
        items->Load();
        levels->Load();
        // Set after levels->Load() and before the test loads the towers, so the tower load sees
        // these levels whatever the level file held.
        levels->levelDatas._highestLevel = highestLevel;
        levels->levelDatas._playingLevel = playingLevel;
        return towers;
    }
    // The game quits; the files stay.
    void Restart() {
        engine::Engine::Reset();
        engine::Templates::Clear();
    }
    // Gives the live record, not a copy. Writing through it raises no event and saves nothing,
    // which lets a test set up states directly. The id must exist in the loaded groups, since the
    // pointer is not checked.
    TowerData& Tower(ItemID id) { return *towers->GetTowerDataById(id); }
    // Reads the groups from disk instead of from memory, so an expectation on the result proves
    // that a save took place. The optional is empty when no record could be read.
    std::optional<std::vector<TowerGroupData>> StoredGroups() {
        return DataPersistent::ReadDataExist<std::vector<TowerGroupData>>(TowerDataManager::TowerDataPath);
    }
    std::optional<DroidData> StoredDroids() {
        return DataPersistent::ReadDataExist<DroidData>(TowerDataManager::DroidDataPath);
    }

    engine::LogCapture quiet;
    ItemManager* items = nullptr;
    LevelDataManager* levels = nullptr;
    TowerDataManager* towers = nullptr;
};

TEST_F(TowerDataManagerTest, FirstStartBuildsEveryTableTowerWithTheDefaultsUnlockedAndReadsItBackUnchanged) {
    TowerDataManager* t = Start();
    {
        // Attached before Load() so that it hears the default unlock. The enclosing block ends its
        // life before Restart() below.
        Recorder rec(*t);
        t->Load();
        EXPECT_EQ(rec.lines, std::vector<std::string>{"unlock 0"}) << "no notice for a default tower, no upgrade counted";
    }

    const TowerTable& table = Tables::Instance().Tower();
    ASSERT_FALSE(table.items.empty());
    for (const TowerRecord& row : table.items) {
        TowerGroupData* group = t->GetTowerGroupDataByTowerId(row.Id);
        ASSERT_NE(group, nullptr) << int(row.Id);
        EXPECT_EQ(group->groupId, row.groupId);
        const TowerData& tower = Tower(row.Id);
        // With playing level 0 no droid is offered yet, so the default tower Mg_1 is the only one
        // expected to be unlocked.
        EXPECT_EQ(tower._unlocked, row.Id == ItemID::Mg_1) << int(row.Id);
        EXPECT_EQ(tower._level, 1);
        EXPECT_EQ(tower._levelEvolve, 0);
    }
    EXPECT_EQ(t->towerGroups.size(), 6u);
    EXPECT_EQ(t->usingTowerId(*t->GetTowerGroupDataById(TowerGroupId::Mg)), ItemID::Mg_1);

    std::string towerBytes = Bytes(root / "TowerDataPath");
    std::string droidBytes = Bytes(root / "DroidDataPath");
    ASSERT_FALSE(towerBytes.empty());
    ASSERT_FALSE(droidBytes.empty());

    Restart();
    TowerDataManager* again = Start();
    Recorder rec2(*again);
    again->Load();
    // Mg_1 comes back from the file already unlocked, so loading it a second time must not
    // announce it again.
    EXPECT_TRUE(rec2.lines.empty());
    EXPECT_TRUE(Tower(ItemID::Mg_1)._unlocked);
    EXPECT_EQ(again->towerGroups.size(), 6u);
    EXPECT_EQ(Bytes(root / "TowerDataPath"), towerBytes) << "a second start changes nothing";
    EXPECT_EQ(Bytes(root / "DroidDataPath"), droidBytes);
}

// Simulates a save from a game with a smaller table: one tower is removed from memory, the rest is
// saved, and the next load has to fill the gap without touching the stored progress.
TEST_F(TowerDataManagerTest, ANewTableRowIsAddedLockedAndStoredTowersAndDroidsKeepTheirState) {
    Start()->Load();
    Tower(ItemID::Acid_1) = TowerData{ItemID::Acid_1, true, 7, 1};
    towers->droidData._usingDroidIds = {ItemID::Droid_Ice};
    // A build whose table lacked Thunder_4.
    auto& thunder = towers->GetTowerGroupDataById(TowerGroupId::Thunder)->towers;
    // remove_if only moves the kept towers to the front; erase then drops the leftover tail. Both
    // are needed for Thunder_4 to be missing from the saved file.
    thunder.erase(std::remove_if(thunder.begin(), thunder.end(), [](auto& x) { return x.id == ItemID::Thunder_4; }),
                  thunder.end());
    ASSERT_TRUE(towers->Save());

    Restart();
    Start()->Load();
    ASSERT_NE(towers->GetTowerDataById(ItemID::Thunder_4), nullptr);
    EXPECT_FALSE(Tower(ItemID::Thunder_4)._unlocked);
    EXPECT_EQ(Tower(ItemID::Acid_1)._level, 7);
    EXPECT_EQ(Tower(ItemID::Acid_1)._levelEvolve, 1);
    EXPECT_EQ(StoredDroids()->_usingDroidIds, std::vector<ItemID>{ItemID::Droid_Ice})
        << "completing the towers does not overwrite the droid selection";
    auto stored = StoredGroups();
    ASSERT_TRUE(stored);
    // The stored groups are indexed by the numeric value of their group id. Finding Thunder_4 on
    // disk shows that the load saved the completed list, and back() that it stands at the end of
    // its family.
    EXPECT_EQ(stored->at(int(TowerGroupId::Thunder)).towers.back().id, ItemID::Thunder_4);
}

TEST_F(TowerDataManagerTest, SavedLevelsOutsideTheTablesAreClampedAsReadAndTheFileIsKept) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
    // Holds the values written to the file, the values expected after loading, and the log text
    // expected, or null where nothing is out of range.
    struct Case { ItemID id; int32_t level, evolve; int32_t levelUsed, evolveUsed; const char* logged; };
    const Case cases[] = {
        {ItemID::Acid_1, Max, Max, 30, 3, "tower 100 _level 2147483647 is outside 0..30; using 30"},
        {ItemID::Acid_4, 12, Max, 12, 3, "tower 103 _levelEvolve 2147483647 is outside 0..3; using 3"},
        {ItemID::Mg_2, Min, -1, 0, 0, "tower 1 _level -2147483648 is outside 0..30; using 0"},
        {ItemID::Droid_Ice, Max, 0, 5, 0, "tower 502 _level 2147483647 is outside 0..5; using 5"},
        {ItemID::Ice_3, 30, 3, 30, 3, nullptr},  // the tables' own ends stay
    };
    Start()->Load();
    for (const Case& c : cases) Tower(c.id) = TowerData{c.id, true, c.level, c.evolve};
    // Saving does not clamp, so the raw numbers reach the file and it is the next load that meets
    // them.
    ASSERT_TRUE(towers->Save());
    const std::string saved = Bytes(root / "TowerDataPath");

    Restart();
    engine::LogCapture log;
    Start()->Load();
    for (const Case& c : cases) {
        EXPECT_EQ(Tower(c.id)._level, c.levelUsed) << int(c.id);
        EXPECT_EQ(Tower(c.id)._levelEvolve, c.evolveUsed) << int(c.id);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }
    // The space after 202, the id of Ice_3, makes the search match that whole number only.
    EXPECT_FALSE(log.Contains("tower 202 ")) << "a value in range is not reported";
    // The clamped values live in memory after the load, while the file still holds the extreme
    // ones.
    EXPECT_EQ(Bytes(root / "TowerDataPath"), saved) << "reading does not rewrite the record";
    EXPECT_GT(Formula::GetDamageTower(Tower(ItemID::Acid_1)), 0);

    // Groups handed in directly are clamped the same way.
    std::vector<TowerGroupData> groups = towers->towerGroups;
    groups.at(int(TowerGroupId::Acid)).towers.at(0)._level = Max;
    // This overload takes the groups from the caller instead of the file. Acid_1 is the first
    // tower of its family, so its level of Max must come back as 30.
    towers->Load(std::move(groups));
    EXPECT_EQ(Tower(ItemID::Acid_1)._level, 30);
}

TEST_F(TowerDataManagerTest, DamagedFilesAreKeptAsideAndRebuiltFromTheTable) {
    // Each temporary stream closes at the end of its statement, so both files are complete on disk
    // before Start() and Load() run.
    std::ofstream(root / "TowerDataPath") << "not a record";
    std::ofstream(root / "DroidDataPath") << "nor this";
    engine::LogCapture log;
    Start()->Load();
    int aside = 0;
    for (auto& e : fs::directory_iterator(root)) {
        std::string name = e.path().filename().string();
        if (name.starts_with("TowerDataPath.damaged-") || name.starts_with("DroidDataPath.damaged-")) ++aside;
    }
    // One file set aside for each of the two damaged records. The checks below show that fresh
    // records were written under the normal names.
    EXPECT_EQ(aside, 2);
    ASSERT_TRUE(StoredGroups());
    EXPECT_TRUE(StoredDroids());
    EXPECT_TRUE(Tower(ItemID::Mg_1)._unlocked);
}

TEST_F(TowerDataManagerTest, UnlockingAnnouncesOnlyALockedTowerButAlwaysSetsItsItemAndSaves) {
    struct Case {
        const char* what;
        ItemID id;
        std::vector<std::string> announced;
    };
    // The order matters, as all cases share one manager: the second finds Acid_1 already unlocked
    // by the first and so expects silence.
    std::vector<Case> cases = {
        {"locked tower", ItemID::Acid_1, {"unlock 100", "notice 12"}},
        {"again", ItemID::Acid_1, {}},
        {"default tower, unlocked from the start", ItemID::Mg_1, {}},
        {"droid", ItemID::Droid_Mg, {"unlock 500", "notice 28"}},
    };
    Start()->Load();
    for (auto& c : cases) {
        Recorder rec(*towers);
        // Both files are deleted before each call, so their presence afterwards proves that this
        // call saved them, even in the cases that announce nothing.
        fs::remove(root / "TowerDataPath");
        fs::remove(root / "ItemDataPath");
        towers->UnlockTower(c.id);
        EXPECT_EQ(rec.lines, c.announced) << c.what;
        EXPECT_TRUE(Tower(c.id)._unlocked) << c.what;
        // The count stays 1 after the second unlock of Acid_1, so the item is set to 1 and not
        // increased.
        EXPECT_EQ(items->Item(c.id), 1) << c.what;
        EXPECT_TRUE(fs::exists(root / "TowerDataPath")) << c.what;
        EXPECT_TRUE(fs::exists(root / "ItemDataPath")) << c.what;
    }
}

// Follows the whole chain: EarnItem() makes the item manager raise its unlock event, the handler
// wired in Start() passes it to UnlockTower(), and the result is saved. Ice_2 is the second tower
// of its family, hence at(1).
TEST_F(TowerDataManagerTest, EarningAPartUnlocksItsTower) {
    Start()->Load();
    items->EarnItem(ItemID::Part_Ice_2, 0);
    EXPECT_TRUE(Tower(ItemID::Ice_2)._unlocked);
    EXPECT_TRUE(StoredGroups()->at(int(TowerGroupId::Ice)).towers.at(1)._unlocked);
}

TEST_F(TowerDataManagerTest, AFamilyWithoutUnlockedTowersChoosesItsFirstUnlockWithoutAnnouncing) {
    Start()->Load();
    TowerGroupData& ice = *towers->GetTowerGroupDataById(TowerGroupId::Ice);
    std::string before = Bytes(root / "TowerDataPath");
    // With one argument usingTowerId() reads the family's choice; with a second it tries to set it
    // and reports success. None is the answer while the family has no unlocked tower.
    EXPECT_EQ(towers->usingTowerId(ice), ItemID::None);
    EXPECT_EQ(Bytes(root / "TowerDataPath"), before) << "nothing chosen, nothing saved";

    Recorder rec(*towers);
    towers->UnlockTower(ItemID::Ice_3);
    EXPECT_EQ(ice._usingTowerId, ItemID::Ice_3) << "the unlock listener chose it";
    EXPECT_EQ(StoredGroups()->at(int(TowerGroupId::Ice))._usingTowerId, ItemID::Ice_3);
    // The choice made by the unlock itself raises no active event, whereas the explicit choice
    // further down does.
    EXPECT_EQ(std::count(rec.lines.begin(), rec.lines.end(), "active 202"), 0);

    // An explicit choice must be an unlocked tower of the family.
    EXPECT_FALSE(towers->usingTowerId(ice, ItemID::Ice_1)) << "locked";
    EXPECT_FALSE(towers->usingTowerId(ice, ItemID::Mg_1)) << "another family";
    EXPECT_EQ(ice._usingTowerId, ItemID::Ice_3);
    towers->UnlockTower(ItemID::Ice_1);
    // Drops what the two unlocks announced, so that only the explicit choice is compared below.
    rec.lines.clear();
    EXPECT_TRUE(towers->usingTowerId(ice, ItemID::Ice_1));
    EXPECT_EQ(rec.lines, std::vector<std::string>{"active 200"});
    EXPECT_EQ(StoredGroups()->at(int(TowerGroupId::Ice))._usingTowerId, ItemID::Ice_1);
}

// Walks one tower through its states. A gate opens only when the highest level exceeds its
// campaign level: for tower level 5 that is 1, so highest 1 is closed and highest 2 is open. At
// the end of a star row the next step is a star-up; elsewhere it is a level-up.
TEST_F(TowerDataManagerTest, UpgradeStateByLevelGateStarRowAndPrice) {
    // Mg_1: star rows end at levels 5, 10, 15, 20, 25, 30; gates at tower levels 5, 10, 15, 20, 25 open after
    // campaign levels 1, 6, 14, 26, 40; parts per star-up: 0 up to level 10, then 5.
    struct Case {
        const char* what;
        bool unlocked;
        int level;
        int highest;
        int coinsShort;  // coins below the level-up price
        int parts;
        UpgradeType type;
        bool canLevel;
        bool canStar;
    };
    std::vector<Case> cases = {
        {"locked", false, 1, 50, 0, 99, UpgradeType::Unlock, false, false},
        {"level up", true, 1, 0, 0, 0, UpgradeType::Level, true, false},
        {"level up, one coin short", true, 1, 0, 1, 0, UpgradeType::Level, false, false},
        {"gate of level 5 closed at highest 1", true, 5, 1, 0, 0, UpgradeType::LockLevel, false, false},
        {"gate open at highest 2: star up, no parts needed", true, 5, 2, 0, 0, UpgradeType::Star, false, true},
        {"star up one coin short", true, 5, 2, 1, 0, UpgradeType::Star, false, false},
        {"star up at 20 with 4 of 5 parts", true, 20, 27, 0, 4, UpgradeType::Star, false, false},
        {"star up at 20 with 5 parts", true, 20, 27, 0, 5, UpgradeType::Star, false, true},
        {"inside a star row past its gate", true, 27, 41, 0, 0, UpgradeType::Level, true, false},
        {"at the level cap", true, 30, 90, 0, 99, UpgradeType::MaxLevel, false, false},
    };
    Start()->Load();
    for (auto& c : cases) {
        TowerData& mg = Tower(ItemID::Mg_1);
        mg._unlocked = c.unlocked;
        mg._level = c.level;
        levels->levelDatas._highestLevel = c.highest;
        // The price depends on the tower's current level, so the level has to be set first.
        // Passing a value to Item() sets the count outright, which keeps the cases independent of
        // each other.
        items->Item(ItemID::Coin, Formula::GetLevelUpCoin(mg) - c.coinsShort);
        items->Item(ItemID::Part_Mg_1, c.parts);
        // The type names the next step even when it cannot be paid for. A missing coin or part
        // changes only the two Can results.
        EXPECT_EQ(towers->upgradeType(mg), c.type) << c.what;
        EXPECT_EQ(towers->CanUpgradeLevel(mg), c.canLevel) << c.what;
        EXPECT_EQ(towers->CanUpgradeStar(mg), c.canStar) << c.what;
    }
}

TEST_F(TowerDataManagerTest, EvolveStateByHighestLevelEvolveLevelAndChips) {
    // Mg_1 evolves for 10, 30, 60 chips.
    struct Case {
        bool unlocked;
        int evolve;
        int highest;
        int chips;
        EvolveType type;
        bool can;
    };
    // The gate opens at highest level 9: 8 is refused despite 99 chips. The price follows the
    // current evolve level, so 10 chips pay for the first step and, at evolve 2, 60 pay for the
    // third. At evolve 3 nothing is left to buy.
    std::vector<Case> cases = {
        {false, 0, 50, 99, EvolveType::Unlock, false},
        {true, 0, 8, 99, EvolveType::LockLevel, false},
        {true, 0, 9, 10, EvolveType::Upgrade, true},
        {true, 0, 9, 9, EvolveType::Upgrade, false},
        {true, 2, 9, 60, EvolveType::Upgrade, true},
        {true, 3, 9, 999, EvolveType::Max, false},
    };
    Start()->Load();
    for (auto& c : cases) {
        TowerData& mg = Tower(ItemID::Mg_1);
        mg._unlocked = c.unlocked;
        mg._levelEvolve = c.evolve;
        levels->levelDatas._highestLevel = c.highest;
        items->Item(ItemID::Chip, c.chips);
        EXPECT_EQ(towers->evolveType(mg), c.type) << "evolve " << c.evolve << " highest " << c.highest;
        EXPECT_EQ(towers->CanEvolve(mg), c.can) << "evolve " << c.evolve << " chips " << c.chips;
    }
}

// A droid keeps its star count in _level. From 1 star the next costs 20, so 19 chips fail and 20
// pass; from 4 stars the fifth costs 150. At 5 stars the type is Max and no amount of chips helps.
TEST_F(TowerDataManagerTest, DroidStateByStarsAndDroidChips) {
    // Droid_Mg: the 2nd to 5th stars cost 20, 40, 80, 150 droid chips.
    struct Case {
        bool unlocked;
        int stars;
        int chips;
        DroidUpgradeType type;
        bool can;
    };
    std::vector<Case> cases = {
        {false, 1, 999, DroidUpgradeType::Unlock, false},
        {true, 1, 19, DroidUpgradeType::Upgrade, false},
        {true, 1, 20, DroidUpgradeType::Upgrade, true},
        {true, 4, 150, DroidUpgradeType::Upgrade, true},
        {true, 5, 999, DroidUpgradeType::Max, false},
    };
    Start()->Load();
    for (auto& c : cases) {
        TowerData& droid = Tower(ItemID::Droid_Mg);
        droid._unlocked = c.unlocked;
        droid._level = c.stars;
        items->Item(ItemID::DroidChip, c.chips);
        EXPECT_EQ(towers->droidUpgradeType(droid), c.type) << c.stars;
        EXPECT_EQ(towers->DroidCanUpgradeStar(droid), c.can) << c.stars << " stars, " << c.chips << " chips";
    }
}

// Runs the four kinds of upgrade through the same checks. Each tower holds exactly its price, so a
// payment that is too large, too small or made twice would show in the remaining counts or in the
// second press.
TEST_F(TowerDataManagerTest, AnUpgradeSpendsItsPriceOnceRaisesTheLevelSavesBothFilesAndAnnounces) {
    struct Case {
        const char* what;
        ItemID tower;
        int level, evolve, highest;
        std::vector<ItemValue> held;   // exactly the price
        std::function<bool(TowerDataManager&, ItemID)> upgrade;
        int newLevel, newEvolve;
        std::vector<std::string> announced;
    };
    // Takes the coin price from the game's own formula for a temporary tower of that level, so the
    // cases need no change when the price table does.
    auto coins = [](ItemID id, int level) {
        TowerData t{id, true, level, 0};
        return Formula::GetLevelUpCoin(t);
    };
    std::vector<Case> cases = {
        {"level", ItemID::Mg_1, 1, 0, 0, {{ItemID::Coin, coins(ItemID::Mg_1, 1)}},
         [](TowerDataManager& m, ItemID id) { return m.UpgradeLevel(id); }, 2, 0, {"achieve 6 1", "upgrade 0"}},
        {"star", ItemID::Mg_1, 20, 0, 27, {{ItemID::Coin, coins(ItemID::Mg_1, 20)}, {ItemID::Part_Mg_1, 5}},
         [](TowerDataManager& m, ItemID id) { return m.UpgradeStar(id); }, 21, 0, {"achieve 6 1", "upgrade 0"}},
        {"evolve", ItemID::Mg_1, 1, 1, 9, {{ItemID::Chip, 30}},
         [](TowerDataManager& m, ItemID id) { return m.Evolve(id); }, 1, 2, {"evolve 0"}},
        {"droid star", ItemID::Droid_Mg, 2, 0, 0, {{ItemID::DroidChip, 40}},
         [](TowerDataManager& m, ItemID id) { return m.UpgradeDroidStar(id); }, 3, 0, {"achieve 6 1", "upgrade 500"}},
    };
    for (auto& c : cases) {
        // The managers are dropped before their folder is emptied, and the folder is created again
        // because remove_all deletes it too. Each case therefore begins as a first start.
        Restart();
        fs::remove_all(root);
        fs::create_directories(root);
        Start(c.highest)->Load();
        // A reference into the manager's own groups, so the checks after the upgrade see its
        // effect without another lookup.
        TowerData& t = Tower(c.tower);
        t = TowerData{c.tower, true, c.level, c.evolve};
        for (auto& v : c.held) items->Item(v.item, v.value);
        // An unrelated currency that must come through the upgrade untouched.
        items->Item(ItemID::Gem, 5);

        Recorder rec(*towers);
        EXPECT_TRUE(c.upgrade(*towers, c.tower)) << c.what;
        EXPECT_EQ(rec.lines, c.announced) << c.what;
        EXPECT_EQ(t._level, c.newLevel) << c.what;
        EXPECT_EQ(t._levelEvolve, c.newEvolve) << c.what;
        for (auto& v : c.held) EXPECT_EQ(items->Item(v.item), 0) << c.what << " price " << int(v.item);
        EXPECT_EQ(items->Item(ItemID::Gem), 5) << c.what;

        // Saved at the press: a new start sees the level and the payment.
        auto stored = DataPersistent::ReadDataExist<ItemData>(ItemManager::ItemDataPath);
        for (auto& v : c.held) EXPECT_EQ(*stored->datas.Find(v.item), 0) << c.what;
        TowerGroupData* group = towers->GetTowerGroupDataByTowerId(c.tower);
        auto storedGroups = StoredGroups();
        ASSERT_TRUE(storedGroups) << c.what;
        for (auto& g : *storedGroups) {
            if (g.groupId != group->groupId) continue;
            for (auto& s : g.towers) {
                if (s.id != c.tower) continue;
                EXPECT_EQ(s._level, c.newLevel) << c.what;
                EXPECT_EQ(s._levelEvolve, c.newEvolve) << c.what;
            }
        }

        // The price is gone: a second press is refused and changes nothing.
        rec.lines.clear();
        EXPECT_FALSE(c.upgrade(*towers, c.tower)) << c.what;
        EXPECT_TRUE(rec.lines.empty()) << c.what;
        EXPECT_EQ(t._level, c.newLevel) << c.what;
        EXPECT_EQ(t._levelEvolve, c.newEvolve) << c.what;
    }
}

// A star-up has two prices, and both must be checked before either is taken. In the second case
// the coins suffice but one part is missing, so coins spent too early would show up here.
TEST_F(TowerDataManagerTest, AStarUpShortOfEitherPriceSpendsNothingAndAnnouncesNothing) {
    auto coins = [](int level) {
        TowerData t{ItemID::Mg_1, true, level, 0};
        return Formula::GetLevelUpCoin(t);
    };
    struct Case { const char* what; int32_t coins, parts; };
    for (auto c : std::vector<Case>{{"a coin short", coins(20) - 1, 5}, {"a part short", coins(20), 4}}) {
        Restart();
        fs::remove_all(root);
        fs::create_directories(root);
        Start(27)->Load();
        Tower(ItemID::Mg_1) = TowerData{ItemID::Mg_1, true, 20, 0};
        items->Item(ItemID::Coin, c.coins);
        items->Item(ItemID::Part_Mg_1, c.parts);
        std::vector<ItemID> changed;
        // Subscribed after the counts are set, so only changes made by UpgradeStar() are
        // collected. A spend followed by a refund would be caught too, which comparing the final
        // counts alone would miss.
        auto token = items->OnItemChange.Subscribe([&](ItemID id, int32_t) { changed.push_back(id); });
        Recorder rec(*towers);
        EXPECT_FALSE(towers->UpgradeStar(ItemID::Mg_1)) << c.what;
        // The handler refers to the local list, so it is removed before that list goes out of
        // scope.
        items->OnItemChange.Unsubscribe(token);
        EXPECT_TRUE(changed.empty()) << c.what;
        EXPECT_TRUE(rec.lines.empty()) << c.what;
        EXPECT_EQ(items->Item(ItemID::Coin), c.coins) << c.what;
        EXPECT_EQ(items->Item(ItemID::Part_Mg_1), c.parts) << c.what;
        EXPECT_EQ(Tower(ItemID::Mg_1)._level, 20) << c.what;
    }
}

TEST_F(TowerDataManagerTest, UpgradesOfTheWrongKindOrOfLockedTowersAreRefused) {
    Start(50)->Load();
    // Ample stocks make sure that no refusal below is due to a missing payment.
    items->Item(ItemID::Coin, 1000000);
    items->Item(ItemID::DroidChip, 1000);
    items->Item(ItemID::Chip, 1000);
    // Unlocked by hand, since playing level 0 offers no droid. The refusal that follows then comes
    // from the kind of upgrade and not from a lock.
    Tower(ItemID::Droid_Mg)._unlocked = true;
    EXPECT_FALSE(towers->UpgradeLevel(ItemID::Droid_Mg)) << "a droid has stars, not levels";
    EXPECT_FALSE(towers->UpgradeDroidStar(ItemID::Mg_1)) << "a tower has no droid stars";
    EXPECT_FALSE(towers->UpgradeLevel(ItemID::Acid_1)) << "locked";
    EXPECT_FALSE(towers->Evolve(ItemID::Acid_1)) << "locked";
    EXPECT_FALSE(towers->UpgradeLevel(ItemID::None)) << "no such tower";
    EXPECT_EQ(items->Item(ItemID::Coin), 1000000);
    EXPECT_EQ(items->Item(ItemID::Chip), 1000);
    EXPECT_EQ(items->Item(ItemID::DroidChip), 1000);
}

TEST_F(TowerDataManagerTest, DroidSelectionFollowsTheFirstUnlockedDroidAndBonusDroidsJoinForOneBattle) {
    Start()->Load();
    EXPECT_TRUE(towers->usingDroidIds().empty());
    EXPECT_TRUE(towers->GetTotalUsingDroidDatas().empty());

    // The first droid unlocked becomes the selection by itself, and that selection is saved at
    // once.
    towers->UnlockTower(ItemID::Droid_Cannon);
    EXPECT_EQ(towers->usingDroidIds(), std::vector<ItemID>{ItemID::Droid_Cannon});
    EXPECT_EQ(StoredDroids()->_usingDroidIds, std::vector<ItemID>{ItemID::Droid_Cannon});

    Recorder rec(*towers);
    towers->bonusDroidIds({ItemID::Droid_Ice, ItemID::Droid_Cannon});
    // Setting two bonus droids raises each of the two events once, not once per droid. The bonus
    // event carries 502, the id of Droid_Ice, which is first in the list.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"droids 9999", "bonus 502"}));
    rec.lines.clear();

    // Selected droids come first, then the bonus droids in the order given. The entries are
    // copies, so the star 3 lent to the locked Droid_Ice leaves its own record at level 1.
    std::vector<TowerData> battle = towers->GetTotalUsingDroidDatas();
    ASSERT_EQ(battle.size(), 3u);
    EXPECT_EQ(battle[0].id, ItemID::Droid_Cannon);
    EXPECT_EQ(battle[1].id, ItemID::Droid_Ice);
    EXPECT_EQ(battle[1]._level, 3) << "a locked bonus droid enters at star 3";
    EXPECT_EQ(battle[2].id, ItemID::Droid_Cannon) << "selected and bonus: listed twice";
    EXPECT_EQ(battle[2]._level, 1);
    EXPECT_TRUE(rec.lines.empty()) << "copies are no upgrades";
    EXPECT_FALSE(Tower(ItemID::Droid_Ice)._unlocked);
    EXPECT_EQ(Tower(ItemID::Droid_Ice)._level, 1);
    EXPECT_TRUE(StoredDroids()->_bonusDroidIds.empty()) << "bonus droids are never saved";

    towers->usingDroidIds({});
    towers->bonusDroidIds({ItemID::Droid_Mg});
    // The new bonus list replaces the earlier one, so Droid_Ice is gone. Droid_Cannon is back
    // because it became the family's choice when it was unlocked.
    EXPECT_EQ(towers->totalUsingDroidIds(), (std::vector<ItemID>{ItemID::Droid_Cannon, ItemID::Droid_Mg}))
        << "an empty selection falls back to the family's chosen droid";
}

TEST_F(TowerDataManagerTest, LoadingUnlocksTheDroidsOfferedUpToThePlayingLevel) {
    // The shipped droids open at campaign levels 8 (Mg), 15 (Cannon), 25 (Ice), 35 (Acid), 45 (Thunder).
    struct Case { int playing; std::vector<ItemID> unlocked; };
    // The limit is inclusive: 7 offers nothing and 8 already offers Droid_Mg. At 30 the droids of
    // levels 8, 15 and 25 are open, while 35 is still ahead.
    std::vector<Case> cases = {
        {7, {}},
        {8, {ItemID::Droid_Mg}},
        {30, {ItemID::Droid_Mg, ItemID::Droid_Cannon, ItemID::Droid_Ice}},
    };
    for (auto& c : cases) {
        Restart();
        fs::remove_all(root);
        fs::create_directories(root);
        Start(c.playing, c.playing)->Load();
        std::vector<ItemID> unlocked;
        for (TowerData& d : towers->GetTowerGroupDataById(TowerGroupId::Droid)->towers)
            if (d._unlocked) unlocked.push_back(d.id);
        // Both lists are sorted so that the comparison does not depend on the order of droids
        // within the group.
        std::sort(unlocked.begin(), unlocked.end());
        std::sort(c.unlocked.begin(), c.unlocked.end());
        EXPECT_EQ(unlocked, c.unlocked) << "playing level " << c.playing;
    }
}

TEST_F(TowerDataManagerTest, HighestTowerCountsLevelPlusAttackLevelAndTakesTheFirstOnATie) {
    // Cannon_1 has attack level 6; Mg_1 has 0.
    struct Case { int mgLevel; int cannonLevel; ItemID highest; };
    // The first case is a tie, 7 + 0 against 1 + 6, and goes to Mg_1. Then 6 loses to 7, 8 beats
    // 7, and 1 loses to 3 + 6 = 9.
    std::vector<Case> cases = {{7, 1, ItemID::Mg_1}, {6, 1, ItemID::Cannon_1}, {8, 1, ItemID::Mg_1}, {1, 3, ItemID::Cannon_1}};
    Start()->Load();
    towers->UnlockTower(ItemID::Cannon_1);
    towers->UnlockTower(ItemID::Droid_Thunder);
    // Written straight into memory, where nothing clamps it, so this droid would win every case if
    // droids were counted.
    Tower(ItemID::Droid_Thunder)._level = 99;  // droids do not count
    for (auto& c : cases) {
        Tower(ItemID::Mg_1)._level = c.mgLevel;
        Tower(ItemID::Cannon_1)._level = c.cannonLevel;
        ASSERT_NE(towers->GetHighestTowerLevelData(), nullptr);
        EXPECT_EQ(towers->GetHighestTowerLevelData()->id, c.highest) << c.mgLevel << " vs " << c.cannonLevel;
    }
    // Unlocking Cannon_1 above also made it the family's choice, so a prefab id is found for it.
    EXPECT_EQ(towers->GetUsingTowerPrefabId(TowerGroupId::Cannon), 12);
    EXPECT_EQ(towers->GetUsingTowerPrefabId(TowerGroupId::Thunder), -1) << "no tower chosen";
}

TEST_F(TowerDataManagerTest, CloudBackupCallsBackFalseUntilItExists) {
    Start()->Load();
    std::vector<bool> results;
    towers->BackupToSever([&](bool ok) { results.push_back(ok); });
    towers->RestoreFromServer([&](bool ok) { results.push_back(ok); });
    // Both callbacks have already run when the calls return, so the results can be compared at
    // once.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

// Checks shipped data, not behaviour: the template and the tower table are maintained apart and
// have to agree. Start() is enough here, because the template's values are present without loading
// any progress.
TEST_F(TowerDataManagerTest, ShippedTemplateGatesEveryTableTowerAndOwnsADefaultTower) {
    TowerDataManager* t = Start();
    ASSERT_FALSE(t->defaultTowerIds.empty());
    const TowerTable& table = Tables::Instance().Tower();
    for (ItemID id : t->defaultTowerIds) EXPECT_NE(table.Get(id), nullptr) << int(id);
    for (const TowerRecord& row : table.items) {
        const TowerUpgradeLevel* gate = t->towerUpgradeLevelData.GetTowerUpgradeLevel(row.Id);
        ASSERT_NE(gate, nullptr) << int(row.Id);
        // The two lists are read in pairs: the tower level at one index is gated by the campaign
        // level at the same index, as level 5 is by campaign level 1 for Mg_1.
        EXPECT_EQ(gate->towerUpgradeLevel.size(), gate->mapLevel.size()) << int(row.Id);
        EXPECT_TRUE(std::is_sorted(gate->towerUpgradeLevel.begin(), gate->towerUpgradeLevel.end())) << int(row.Id);
        // A gate tied to a level beyond the last one of the campaign could not be reached by
        // playing.
        for (int32_t level : gate->mapLevel) EXPECT_LE(level, LevelDataManager::MaxLevel) << int(row.Id);
    }
}

}  // namespace
}  // namespace Tarvel
