/*
 * Checks a saved table of item counts: how it is filled at a start, how earning, spending and
 * setting change it, and what is announced on the way. Tests put the starting items in place
 * before Load, which merges them with the file. Later changes stay in memory until Save. A
 * recorder turns the three events into lines of text in one list, so a single comparison covers
 * both their content and their order.
 */
#include "game/progress/ItemManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/TestDataFolder.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();

// What the manager announced, in order: "change <id> <count>", "unlock <tower>", "achieve <mission> <n>".
struct Recorder {
    // The listeners hold a pointer to this recorder, so it must outlive every later announcement,
    // or the events must be cleared before it goes.
    explicit Recorder(ItemManager& m) {
        m.OnItemChange.Subscribe([this](ItemID id, int32_t n) { Add("change", int(id), n); });
        m.OnUnlockTower.Subscribe([this](ItemID id) { lines.push_back("unlock " + std::to_string(int(id))); });
        m.OnAchieve.Subscribe([this](MissionID id, int32_t n) { Add("achieve", int(id), n); });
    }
    void Add(const char* what, int a, int b) {
        lines.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    std::vector<std::string> lines;
};

// A fresh private data folder per test.
class ItemManagerTest : public TestDataFolder {
protected:
    ItemManagerTest() : TestDataFolder("tarvel-items") {}

    // Reads the file and not the manager, so a test can tell saved counts from those in memory.
    std::optional<ItemData> Stored() { return DataPersistent::ReadDataExist<ItemData>(ItemManager::ItemDataPath); }
};

TEST_F(ItemManagerTest, FirstStartSavesTheStartingItems) {
    ItemManager items;
    items.defaultItems = {{ItemID::Coin, 100}, {ItemID::Gem, 5}, {ItemID::PlayTicket, 0}};
    items.Load();
    EXPECT_TRUE(fs::exists(root / "ItemDataPath"));

    auto stored = Stored();
    ASSERT_TRUE(stored);
    // The ticket that starts at 0 gets an entry too, hence three.
    EXPECT_EQ(stored->datas.Count(), 3u);
    EXPECT_EQ(*stored->datas.Find(ItemID::Coin), 100);
    EXPECT_EQ(*stored->datas.Find(ItemID::PlayTicket), 0);
}

TEST_F(ItemManagerTest, LaterStartsAddOnlyStartingItemsThePlayerNeverHad) {
    {
        ItemManager first;
        first.defaultItems = {{ItemID::Coin, 100}};
        first.Load();
        // Spending down to 0 leaves the entry in place. That is how the later start knows not to
        // hand out the 100 coins again.
        first.SpendItem(ItemID::Coin, 100);
        first.Save();
    }
    ItemManager later;
    later.defaultItems = {{ItemID::Coin, 100}, {ItemID::Chip, 3}};
    later.Load();
    EXPECT_EQ(later.Item(ItemID::Coin), 0) << "an entry at 0 is kept";
    EXPECT_EQ(later.Item(ItemID::Chip), 3);
    // Unlike a first start, which writes its record at once, a later start adds missing starting
    // items in memory alone.
    EXPECT_EQ(Stored()->datas.Find(ItemID::Chip), nullptr) << "not saved until the caller saves";
}

TEST_F(ItemManagerTest, UnreadableFileGivesAFreshRecordWithTheStartingItems) {
    std::ofstream(root / "ItemDataPath") << "not a record";
    ItemManager items;
    items.defaultItems = {{ItemID::Gem, 7}};
    engine::LogCapture log;
    items.Load();
    EXPECT_EQ(items.Item(ItemID::Gem), 7);
    // The replacement record is saved during Load, as on a first start.
    EXPECT_EQ(*Stored()->datas.Find(ItemID::Gem), 7);
}

TEST_F(ItemManagerTest, SavedCountsReadBack) {
    ItemManager items;
    items.Load();
    items.EarnItem(ItemID::Coin, 1234);
    items.SetItem(ItemID::Booster_Freeze, 2);
    EXPECT_TRUE(items.Save());

    ItemManager again;
    again.Load();
    EXPECT_EQ(again.Item(ItemID::Coin), 1234);
    EXPECT_EQ(again.Item(ItemID::Booster_Freeze), 2);

    EXPECT_TRUE(again.Clear());
    EXPECT_FALSE(fs::exists(root / "ItemDataPath"));
}

TEST_F(ItemManagerTest, EachOperationAnnouncesOnlyWhatChanged) {
    // Each step runs on the count the previous one left, so the order of the table matters.
    struct Step {
        const char* what;
        std::function<void(ItemManager&)> run;
        std::vector<std::string> announced;
        int32_t coins;
    };
    // Coins go 100, 150, 150, 150, 20, 20, 0, 0, 75. An operation that leaves the count as it was
    // announces nothing, whether it succeeds, as spending 0 does, or is refused, as spending 21 of
    // 20 is. The last row writes through Item, which changes the count without any announcement.
    std::vector<Step> steps = {
        {"earn 50", [](ItemManager& m) { m.EarnItem(ItemID::Coin, 50); }, {"change 9000 150"}, 150},
        {"earn 0", [](ItemManager& m) { m.EarnItem(ItemID::Coin, 0); }, {}, 150},
        {"set same", [](ItemManager& m) { m.SetItem(ItemID::Coin, 150); }, {}, 150},
        {"set other", [](ItemManager& m) { m.SetItem(ItemID::Coin, 20); }, {"change 9000 20"}, 20},
        {"spend short", [](ItemManager& m) { EXPECT_FALSE(m.SpendItem(ItemID::Coin, 21)); }, {}, 20},
        {"spend all", [](ItemManager& m) { EXPECT_TRUE(m.SpendItem(ItemID::Coin, 20)); }, {"change 9000 0"}, 0},
        {"spend 0", [](ItemManager& m) { EXPECT_TRUE(m.SpendItem(ItemID::Coin, 0)); }, {}, 0},
        {"property write", [](ItemManager& m) { m.Item(ItemID::Coin, 75); }, {}, 75},
    };
    ItemManager items;
    items.defaultItems = {{ItemID::Coin, 100}};
    items.Load();
    for (auto& s : steps) {
        Recorder rec(items);
        s.run(items);
        EXPECT_EQ(rec.lines, s.announced) << s.what;
        EXPECT_EQ(items.Item(ItemID::Coin), s.coins) << s.what;
        // The recorder ends with this iteration, so its listeners are dropped first; the next step
        // would otherwise call into a dead object.
        items.OnItemChange.Clear();
        items.OnUnlockTower.Clear();
        items.OnAchieve.Clear();
    }
}

TEST_F(ItemManagerTest, SpendingGemsReportsOneMissionStepPerCall) {
    ItemManager items;
    items.defaultItems = {{ItemID::Gem, 10}};
    items.Load();
    Recorder rec(items);
    // Spending 0 succeeds and reports a mission step, though no count changes. Spending 7 of 10
    // reports the step first and then the new count of 3. The second 7 exceeds those 3 and reports
    // nothing.
    EXPECT_TRUE(items.SpendItem(ItemID::Gem, 0));
    EXPECT_TRUE(items.SpendItem(ItemID::Gem, 7));
    EXPECT_FALSE(items.SpendItem(ItemID::Gem, 7));
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"achieve 4 1", "achieve 4 1", "change 9001 3"}));
}

TEST_F(ItemManagerTest, NegativeAmountsAreRefused) {
    ItemManager items;
    items.defaultItems = {{ItemID::Coin, 10}};
    items.Load();
    Recorder rec(items);
    engine::LogCapture log;
    items.EarnItem(ItemID::Coin, -5);
    EXPECT_FALSE(items.SpendItem(ItemID::Coin, -5));
    // A refused amount must not leave an entry behind, since an entry would make the part count as
    // known.
    items.EarnItem(ItemID::Part_Mg_2, -1);
    EXPECT_EQ(items.Item(ItemID::Coin), 10);
    EXPECT_TRUE(items.IsNewItem(ItemID::Part_Mg_2));
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_TRUE(log.Contains("EarnItem refused a negative amount"));
    EXPECT_TRUE(log.Contains("SpendItem refused a negative amount"));
}

TEST_F(ItemManagerTest, CountsSaturateAtTheLargestInt) {
    ItemManager items;
    items.Load();
    // Five below the limit, so earning 10 would overflow. The count stops at the limit instead,
    // and the second earning changes nothing, which is why one line is expected and not two.
    items.SetItem(ItemID::Coin, IntMax - 5);
    Recorder rec(items);
    items.EarnItem(ItemID::Coin, 10);
    items.EarnItem(ItemID::Coin, IntMax);
    EXPECT_EQ(items.Item(ItemID::Coin), IntMax);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"change 9000 " + std::to_string(IntMax)}));
    EXPECT_TRUE(items.SpendItem(ItemID::Coin, IntMax));
    EXPECT_EQ(items.Item(ItemID::Coin), 0);
}

TEST_F(ItemManagerTest, EarningAPartUnlocksItsTowerBeforeThePartIsAnnounced) {
    ItemManager items;
    items.Load();
    // Subscribed before the tower listener below, so "unlock" is recorded ahead of the change
    // which that listener causes.
    Recorder rec(items);
    // The tower progress marks the tower as owned when it unlocks; it sees the part already counted.
    int32_t partsSeen = -1;
    items.OnUnlockTower.Subscribe([&](ItemID tower) {
        // A part's id is its tower's id plus 10000: part 10403 belongs to tower 403.
        partsSeen = items.Item(ItemID(int32_t(tower) + 10000));
        items.SetItem(tower, 1);
    });

    // Earning 0 of a part still creates its entry and unlocks the tower, so the part is no longer
    // new afterwards.
    items.EarnItem(ItemID::Part_Acid_2, 0);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"unlock 101", "change 101 1"})) << "no change for a part of 0";
    EXPECT_FALSE(items.IsNewItem(ItemID::Part_Acid_2));

    rec.lines.clear();
    items.EarnItem(ItemID::Part_Thunder_4, 3);
    EXPECT_EQ(partsSeen, 3);
    // The tower's own change comes from inside the unlock listener, so it lands between the unlock
    // and the change of the part.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"unlock 403", "change 403 1", "change 10403 3"}));

    rec.lines.clear();
    // Ids that are not parts of a tower must not unlock anything; other announcements are allowed
    // here.
    for (ItemID notPart : {ItemID::Part_Max, ItemID::Droid_Mg, ItemID::Booster_Meteor}) items.EarnItem(notPart, 1);
    for (auto& line : rec.lines) EXPECT_FALSE(line.starts_with("unlock")) << line;
}

TEST_F(ItemManagerTest, ListenersMayChangeItemsInsideTheChangingCall) {
    ItemManager items;
    items.defaultItems = {{ItemID::Coin, 0}, {ItemID::Gem, 0}};
    items.Load();
    // Every 100 coins buy one gem at once.
    items.OnItemChange.Subscribe([&](ItemID id, int32_t count) {
        if (id == ItemID::Coin && count >= 100 && items.SpendItem(ItemID::Coin, 100)) items.EarnItem(ItemID::Gem, 1);
    });
    Recorder rec(items);
    // 250 coins: the listener spends 100, which announces 150 and calls it again; that inner call
    // spends 100 more and announces 50, too few to go on. The gems are earned as the calls return,
    // the innermost first, leaving 50 coins and 2 gems.
    items.EarnItem(ItemID::Coin, 250);
    EXPECT_EQ(items.Item(ItemID::Coin), 50);
    EXPECT_EQ(items.Item(ItemID::Gem), 2);
    // The inner calls announce first; the outer call's listeners after them still hear its own count.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"change 9000 50", "change 9001 1", "change 9000 150",
                                                   "change 9001 2", "change 9000 250"}));
}

TEST_F(ItemManagerTest, NewItemsAreTowersDroidsAndPartsWithoutAnEntry) {
    ItemManager items;
    items.Load();
    // Setting a missing item to 0 creates its entry, which is what counts here, not the amount.
    items.SetItem(ItemID::Mg_2, 0);
    struct Case { ItemID id; bool isNew; };
    // Coins and boosters have no entry either, yet are not reported as new, because the kind of
    // item decides as well.
    for (auto c : std::vector<Case>{{ItemID::Coin, false},
                                    {ItemID::Booster_Meteor, false},
                                    {ItemID::Part_Mg_1, true},
                                    {ItemID::Droid_Thunder, true},
                                    {ItemID::Mg_2, false}})  // an entry at 0 is not new
        EXPECT_EQ(items.IsNewItem(c.id), c.isNew) << int(c.id);

    items.EarnItem(ItemID::Part_Mg_1, 1);
    items.SpendItem(ItemID::Part_Mg_1, 1);
    EXPECT_FALSE(items.IsNewItem(ItemID::Part_Mg_1)) << "spent to 0, the entry stays";
}

TEST(ItemManager, ReadsZeroBeforeLoading) {
    // Without Load there are no entries: a count reads as 0 and a tower as new.
    ItemManager items;
    EXPECT_EQ(items.Item(ItemID::Coin), 0);
    EXPECT_TRUE(items.IsNewItem(ItemID::Mg_1));
}

}  // namespace
}  // namespace Tarvel
