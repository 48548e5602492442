// Records saved together change together: held in memory until the change closes, then a journal, the records, and
// the journal gone; a stop between the records (here a record whose write fails, as a kill would leave it) is
// finished by the next start, and later saves never come back older.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/progress/SampleRecords.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

using namespace samples;

// The helpers stage an interrupted change with ordinary file operations. A test blocks the level
// record's path, commits, then unblocks it and lets a later save or a new GameRoot complete the
// change. Items and Levels are the keys from the samples namespace, and each key is also the
// file's name under root.
class SaveTogetherTest : public TestDataFolder {
protected:
    SaveTogetherTest() : TestDataFolder("tarvel-together") {}

    fs::path JournalFile() const { return root / std::string(DataPersistent::SaveJournalPath); }
    // A folder with something in it where the level record goes: its write fails, as if the game stopped before it.
    void BlockLevels() {
        // A plain file has to go first, because create_directories cannot make a folder where a
        // file stands. Call UnblockLevels before blocking a second time: fs::remove throws on a
        // folder that still has something in it.
        fs::remove(root / Levels);
        fs::create_directories(root / Levels / "inside");
    }
    void UnblockLevels() { fs::remove_all(root / Levels); }
    // Both saved together, with the level record's write failing: the items are written, the journal stays.
    void SaveWithTheLevelsCutShort(int32_t coins, int32_t level) {
        // The block must be in place before Commit, since the saves in between are only held in
        // memory and would not notice it. Commit is called explicitly so its false result can be
        // checked. The ASSERT lines leave only this helper on failure, not the calling test.
        BlockLevels();
        DataPersistent::SaveTogether together;
        DataPersistent::SaveData(Items, Coins(coins));
        DataPersistent::SaveData(Levels, Reached(level));
        ASSERT_FALSE(together.Commit());
        ASSERT_TRUE(fs::exists(JournalFile()));
    }
    std::vector<fs::path> Aside(const std::string& key) const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().starts_with(key + ".damaged-")) out.push_back(e.path());
        return out;
    }
};

TEST_F(SaveTogetherTest, SavesAreHeldAndReadBackUntilTheOutermostClosesThenWrittenWithNoJournalLeft) {
    ASSERT_TRUE(DataPersistent::SaveData(Items, Coins(1)));
    // The bytes of the record holding 1 coin, compared later to show that neither the held saves
    // nor the inner close rewrote it.
    const std::string first = Bytes(root / Items);
    {
        DataPersistent::SaveTogether outer;
        EXPECT_TRUE(DataPersistent::SaveData(Items, Coins(2)));
        {
            DataPersistent::SaveTogether inner;
            EXPECT_TRUE(DataPersistent::SaveData(Levels, Reached(3)));
            // The items are saved twice inside the change, first with 2 coins and now with 4, so
            // one record has two held values and only the later may reach the disk.
            EXPECT_TRUE(DataPersistent::SaveData(Items, Coins(4)));
        }
        EXPECT_FALSE(fs::exists(root / Levels)) << "the inner close writes nothing";
        EXPECT_EQ(Bytes(root / Items), first) << "nor does it touch a record on the disk";
        EXPECT_EQ(SavedCoins(), 4) << "a held save reads back";
        EXPECT_EQ(SavedLevel(), 3);
        engine::LogCapture log;
        EXPECT_TRUE(outer.Commit());
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Saving " + (root / Items).string() + " success!"));
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Saving " + (root / Levels).string() + " success!"));
    }
    EXPECT_FALSE(fs::exists(JournalFile()));
    // A new GameRoot plays the restart, so the values read next have to come from the record files
    // and not from what the finished change held in memory.
    GameRoot nextStart;
    EXPECT_EQ(SavedCoins(), 4) << "the last save of each record";
    EXPECT_EQ(SavedLevel(), 3);
}

TEST_F(SaveTogetherTest, AChangeCutShortIsFinishedByTheNextStart) {
    ASSERT_TRUE(DataPersistent::SaveData(Items, Coins(1)));
    SaveWithTheLevelsCutShort(2, 5);
    EXPECT_EQ(SavedCoins(), 2);

    GameRoot nextStart;
    // Unblocking has to come before FinishSavesTogether, otherwise the level record would fail to
    // be written again and the change would stay open.
    UnblockLevels();
    engine::LogCapture log;
    EXPECT_TRUE(DataPersistent::FinishSavesTogether());
    EXPECT_TRUE(log.Contains("Finishing the saves"));
    EXPECT_EQ(SavedCoins(), 2);
    EXPECT_EQ(SavedLevel(), 5) << "the level record is in place with the items";
    EXPECT_FALSE(fs::exists(JournalFile()));
    EXPECT_TRUE(DataPersistent::FinishSavesTogether()) << "nothing more to finish";
}

TEST_F(SaveTogetherTest, ALaterSaveOfAnUnfinishedRecordGoesIntoTheJournalAndIsNeverRolledBack) {
    SaveWithTheLevelsCutShort(2, 5);
    // SaveData returns false although the 7 coins are stored and read back: its result covers the
    // whole unfinished change, whose level record is still blocked.
    ASSERT_FALSE(DataPersistent::SaveData(Items, Coins(7))) << "the change is still not whole";
    EXPECT_EQ(SavedCoins(), 7);
    // The key alone decides whether a save belongs to the unfinished change. An ItemData under a
    // key outside it is therefore good enough here, and it succeeds while the level record is
    // still blocked.
    ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", Coins(0))) << "a record outside it saves as ever";

    UnblockLevels();
    EXPECT_TRUE(DataPersistent::SaveData(Items, Coins(8))) << "a save that can finish the change does";
    EXPECT_FALSE(fs::exists(JournalFile()));
    EXPECT_EQ(SavedLevel(), 5);

    // Cut short again, then a later save, then a start: the start writes the later save, not the older one.
    SaveWithTheLevelsCutShort(9, 6);
    // The result is not checked because the levels are still blocked. The journal began with 9
    // coins and level 6, so reading 10 and 6 after the restart shows that the journal took over
    // the later coins and kept the level.
    DataPersistent::SaveData(Items, Coins(10));
    GameRoot nextStart;
    UnblockLevels();
    EXPECT_TRUE(DataPersistent::FinishSavesTogether());
    EXPECT_EQ(SavedCoins(), 10);
    EXPECT_EQ(SavedLevel(), 6);
}

TEST_F(SaveTogetherTest, AJournalThatCannotBeReadIsMovedAsideAndChangesNoRecord) {
    SaveWithTheLevelsCutShort(2, 5);
    // A real journal serves as the raw material, so three of the cases below differ from a valid
    // one by only a few bytes. The length check keeps the 9-byte cut and the change in the middle
    // inside real content.
    const std::string whole = Bytes(JournalFile());
    ASSERT_GT(whole.size(), 30u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = whole;
    // XOR with a nonzero mask always yields a different byte, whatever the journal holds at that
    // place.
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x40);
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not a journal", "a text that is no journal at all"},
        {"cut short", whole.substr(0, whole.size() - 9)},
        {"one byte changed", flipped},
        {"a byte after it", whole + "x"},
    };
    for (const Case& c : cases) {
        GameRoot start;
        // Each round removes the level record and the copies set aside by the round before.
        // Without that, the check for exactly one copy would count older ones, and a level record
        // left over could pass for one written from the journal.
        UnblockLevels();
        for (auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().starts_with("SaveJournal.damaged-")) fs::remove(e.path());
        ASSERT_TRUE(DataPersistent::SaveData(Items, Coins(1)));
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // FinishSavesTogether looks for them. The journal these bytes derive from holds 2 coins,
        // so the 1 coin saved just before must survive if nothing is applied from it.
        std::ofstream(JournalFile(), std::ios::binary) << c.bytes;
        engine::LogCapture log;
        EXPECT_FALSE(DataPersistent::FinishSavesTogether()) << c.name;
        EXPECT_TRUE(log.Contains("cannot be read")) << c.name;
        EXPECT_EQ(SavedCoins(), 1) << c.name;
        EXPECT_FALSE(fs::exists(root / Levels)) << c.name;
        EXPECT_FALSE(fs::exists(JournalFile())) << c.name;
        EXPECT_EQ(Aside("SaveJournal").size(), 1u) << c.name << ": kept aside for recovery";
    }
}

}  // namespace
}  // namespace Tarvel
