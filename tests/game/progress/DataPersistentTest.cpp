/*
 * Saves, reads and clears records and pictures in a private folder, and puts damaged files,
 * folders and pipes where a record belongs. The tests compare three things: the value returned,
 * the lines logged and what is left on the disk. What cannot be read is moved to a name starting
 * with the key and ".damaged-", which frees the key for the next save; if it cannot be moved,
 * saving under that key is refused until the record is cleared. Tests that check exact aside names
 * fix the clock first, since the names carry the time.
 */
#include "game/progress/DataPersistent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "game/progress/DroidData.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MapDatas.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/RecordFile.h"
#include "game/progress/SettingData.h"
#include "engine/store/FileIO.h"
#include "engine/time/DeviceClock.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// A fresh private data folder per test.
class DataPersistentTest : public TestDataFolder {
protected:
    DataPersistentTest() : TestDataFolder("tarvel-dp") {}

    // Writes past DataPersistent, so the bytes land exactly as given, with no log line and nothing
    // moved aside.
    void WriteRaw(const std::string& key, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / key, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The files kept aside for a key.
    std::vector<fs::path> Aside(const std::string& key) {
        std::vector<fs::path> out;
        // The rest of an aside name depends on the clock and on names already taken, so only its
        // start is compared.
        for (auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().starts_with(key + ".damaged-")) out.push_back(e.path());
        return out;
    }
    // Sees only what was logged since the capture was made, so a test opens its capture after the
    // setup whose lines should not count.
    bool HasErrorLine(const engine::LogCapture& log) {
        for (auto& l : log.Lines())
            if (l.level == engine::LogLevel::Error) return true;
        return false;
    }
};

TEST_F(DataPersistentTest, SavedRecordReadsBackAndLogsSuccess) {
    SettingData settings;
    settings.enableSoundFx = false;
    settings.ratedGame = true;
    engine::LogCapture log;
    ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", settings));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Saving " + (root / "SettingDataPath").string() + " success!"));

    auto read = DataPersistent::ReadDataExist<SettingData>("SettingDataPath");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->enableSoundFx);
    EXPECT_TRUE(read->enableMusic);
    EXPECT_TRUE(read->ratedGame);
}

TEST_F(DataPersistentTest, MissingKeyReadsNoneWithAnInfoLine) {
    engine::LogCapture log;
    EXPECT_FALSE(DataPersistent::ReadDataExist<ItemData>("ItemDataPath"));
    EXPECT_TRUE(log.Contains("ItemDataPath"));
    EXPECT_FALSE(HasErrorLine(log));
    // A read that finds nothing must leave no trace, neither a default record nor an aside file.
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(DataPersistentTest, AnotherRecordUnderTheKeyReadsNoneAndIsKeptAside) {
    // The file is a well-formed record of another type. That is told apart from damage: it is
    // moved aside too, but without an error line.
    ASSERT_TRUE(DataPersistent::SaveData("ItemDataPath", SettingData{}));
    auto original = fixture::ReadBytes(root / "ItemDataPath");

    engine::LogCapture log;
    EXPECT_FALSE(DataPersistent::ReadDataExist<ItemData>("ItemDataPath"));
    EXPECT_FALSE(HasErrorLine(log));
    EXPECT_FALSE(fs::exists(root / "ItemDataPath"));
    auto aside = Aside("ItemDataPath");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fixture::ReadBytes(aside[0]), original);
}

TEST_F(DataPersistentTest, DamagedFileIsKeptAsideLoggedAndReplacedByDefaults) {
    auto valid = engine::nrbf::WriteObject(SettingData{true, true, true, true});
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    // The truncated case keeps the first half of a valid record, so it begins correctly and fails
    // only later in the read.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not MS-NRBF", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + ptrdiff_t(valid.size() / 2))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty folder, so the single aside file counted below belongs to
        // this case.
        fs::remove_all(root);
        fs::create_directories(root);
        WriteRaw("SettingDataPath", c.bytes);

        engine::LogCapture log;
        EXPECT_FALSE(DataPersistent::ReadDataExist<SettingData>("SettingDataPath"));
        EXPECT_TRUE(HasErrorLine(log));
        auto aside = Aside("SettingDataPath");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fixture::ReadBytes(aside[0]), c.bytes);

        // The owner then writes its defaults; the kept copy stays.
        ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", SettingData{}));
        EXPECT_TRUE(DataPersistent::ReadDataExist<SettingData>("SettingDataPath"));
        EXPECT_EQ(Aside("SettingDataPath").size(), 1u);
    }
}

// A level chosen by the test shows that a value came from the caller's defaults and not from a
// default-constructed record.
LevelDatas Highest(int32_t level) {
    LevelDatas d;
    d._highestLevel = level;
    return d;
}

TEST_F(DataPersistentTest, AnythingButAFileWhereARecordBelongsIsMovedAsideAndTheDefaultsAreSaved) {
    struct Case { const char* what; std::function<void(const fs::path&)> make; };
    // The folder has content, so a rename over it or a plain remove fails. A blocking open of a
    // named pipe waits for a writer, so a reader that did not look at the file type first would
    // hang here.
    std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFreshFolder(root);
        c.make(root / "LevelDataPath");
        engine::LogCapture log;
        LevelDatas data;
        // False means that no record was read; `data` then holds what the callback returned, and
        // the same value has been saved.
        EXPECT_FALSE(RecordFile<LevelDatas>("LevelDataPath").LoadOr(data, [] { return Highest(7); }));
        EXPECT_EQ(data._highestLevel, 7);
        EXPECT_EQ(Aside("LevelDataPath").size(), 1u);
        auto stored = DataPersistent::ReadDataExist<LevelDatas>("LevelDataPath");
        ASSERT_TRUE(stored) << "the defaults are saved where the record belongs";
        EXPECT_EQ(stored->_highestLevel, 7);
    }
}

// A folder whose path leaves `room` characters after "<folder>/LevelDataPath" before the longest path the system
// takes: the record fits, a name beside it may not.
fs::path FolderLeaving(const fs::path& base, size_t room) {
    const size_t longest = 4095, key = std::string("/LevelDataPath").size();
    fs::path folder = base;
    // Each step adds a slash and at most 200 characters, which keeps single names within usual
    // file system limits. With room 20 the folder must reach 4095 - 14 - 20 = 4061 characters:
    // from a base of 61, nineteen steps of 201 give 3880, and the last adds a slash and 180
    // characters.
    while (folder.string().size() + key + room < longest) {
        size_t left = longest - room - key - folder.string().size() - 1;
        folder /= std::string(std::min<size_t>(left, 200), 'd');
    }
    // Also catches a base that is already too long, for which the loop never runs.
    EXPECT_EQ(folder.string().size() + key + room, longest);
    fs::create_directories(folder);
    return folder;
}

// The aside names carry this local time.
class FixedClock {
public:
    FixedClock() {
        // With a zero offset local time equals UTC, so aside names read 20261226-081500 on a
        // machine in any time zone.
        engine::DeviceClock::SetLocalOffsetForTests(0);
        engine::DeviceClock::SetFixedUtc(*engine::DateTime::FromParts(2026, 12, 26, 8, 15, 0, engine::DateTimeKind::Utc));
    }
    // The clock is shared by the whole process, so it is handed back even when an assertion leaves
    // the test early.
    ~FixedClock() {
        engine::DeviceClock::UseSystem();
        engine::DeviceClock::SetLocalOffsetForTests(std::nullopt);
    }
};

TEST_F(DataPersistentTest, AnAsideNameTooLongForTheFolderLosesItsTimeFirst) {
    FixedClock clock;
    fs::path folder = FolderLeaving(root, 20);  // room for a temporary file's name, not for ".damaged-<date>-<time>"
    engine::DataFolder::SetRoot(folder);
    std::ofstream(folder / "LevelDataPath", std::ios::binary) << "x";
    engine::LogCapture log;
    EXPECT_FALSE(DataPersistent::ReadDataExist<LevelDatas>("LevelDataPath"));
    // ".damaged-20261226-081500" takes 24 characters and does not fit into 20; without the time,
    // ".damaged-20261226" takes 17 and does.
    EXPECT_EQ(fixture::ReadBytes(folder / "LevelDataPath.damaged-20261226"), std::vector<uint8_t>{'x'});
    EXPECT_TRUE(DataPersistent::SaveData("LevelDataPath", LevelDatas{}));
}

TEST_F(DataPersistentTest, ARecordThatCannotBeMovedAsideIsNeverWrittenOver) {
    FixedClock clock;
    fs::path record = root / "LevelDataPath";
    std::ofstream(record, std::ios::binary) << "damaged";
    // n = 0 takes the plain name and 1 to 999 the names ending in "-1" to "-999", 1000 in all. The
    // fixed clock is what makes them the names the read will try.
    for (int n = 0; n < 1000; ++n)  // every name it could be moved to is taken
        std::ofstream(root / ("LevelDataPath.damaged-20261226-081500" + (n ? "-" + std::to_string(n) : "")));
    // The list of failures outlives a single test, so it is emptied here and again at the end for
    // the exact comparison below to hold.
    engine::ClearSaveFailures();
    engine::LogCapture log;

    RecordFile<LevelDatas> file("LevelDataPath");
    LevelDatas data;
    EXPECT_FALSE(file.LoadOr(data, [] { return Highest(3); }));
    EXPECT_EQ(data._highestLevel, 3) << "the game runs on the defaults in memory";
    EXPECT_TRUE(log.Contains("Keeping " + record.string() + " in place"));
    data._highestLevel = 4;
    // The damaged file is still the only copy of the player's data, so the save is refused rather
    // than replacing it.
    EXPECT_FALSE(file.Save(data));
    EXPECT_EQ(fixture::ReadBytes(record), (std::vector<uint8_t>{'d', 'a', 'm', 'a', 'g', 'e', 'd'}));
    // One entry is from LoadOr trying to store the defaults, the other from the explicit Save;
    // repeated keys are not merged.
    EXPECT_EQ(engine::SaveFailures(), (std::vector<std::string>{"LevelDataPath", "LevelDataPath"}));

    // Clearing is the player's own choice: afterwards the record saves again.
    EXPECT_TRUE(file.Clear());
    EXPECT_TRUE(file.Save(data));
    EXPECT_EQ(file.Read()->_highestLevel, 4);
    engine::ClearSaveFailures();
}

TEST_F(DataPersistentTest, AFolderWhereAPictureBelongsIsMovedAsideSoThePictureSavesAgain) {
    fs::create_directories(root / "FacebookUserAvatarPath" / "inside");
    // The read returns nothing, yet it is the step that moves the folder away; the save below
    // relies on it.
    EXPECT_FALSE(DataPersistent::ReadTexture2D("FacebookUserAvatarPath", 2, 2));
    engine::Texture2D picture;
    picture.width = 1;
    picture.height = 1;
    picture.rgba = {1, 2, 3, 255};
    EXPECT_TRUE(DataPersistent::SaveTexture2D("FacebookUserAvatarPath", picture));
    EXPECT_TRUE(DataPersistent::ReadTexture2D("FacebookUserAvatarPath", 1, 1));
    EXPECT_EQ(Aside("FacebookUserAvatarPath").size(), 1u);
}

// A record saved again with the bytes its file holds from the last save leaves that file in place; after anything
// else happened to the file, or with other bytes, the save writes it again. Either way the file ends up holding
// the record and the save logs its success.
TEST_F(DataPersistentTest, ARecordSavedAgainUnchangedKeepsItsFileUnlessTheFileChanged) {
    const SettingData record{true, false, true, false};
    const auto bytes = engine::nrbf::WriteObject(record);
    const fs::path file = root / "SettingDataPath";
    struct Case {
        const char* what;
        // Runs between two saves of the same record; `written` tells whether the second one must
        // put a new file in place.
        std::function<void()> between;
        bool written;
    };
    for (auto& c : std::vector<Case>{
             {"nothing happened to the file", [] {}, false},
             {"the file was written over with other bytes of its size",
              [&] {
                  auto other = bytes;
                  // One flipped bit keeps the size, so comparing sizes alone would miss the
                  // change.
                  other.back() ^= 1;
                  // Opening for both reading and writing does not truncate the file and keeps its
                  // inode, so the file is changed in place.
                  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                  f.write(reinterpret_cast<const char*>(other.data()), std::streamsize(other.size()));
              }, true},
             {"the file was deleted", [&] { fs::remove(file); }, true},
             {"the file was replaced by a copy", [&] {
                  // The copy has the same bytes but is another file, so equal content is not
                  // enough to skip the write.
                  fs::copy_file(file, root / "copy");
                  fs::rename(root / "copy", file);
              }, true},
             {"the game cleared the record", [] { DataPersistent::ClearData("SettingDataPath"); }, true},
             {"another record was saved in between",
              [] { ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", SettingData{})); }, true},
         }) {
        SCOPED_TRACE(c.what);
        // Saving a different record first makes the next save a real write in every round,
        // whatever the round before left behind.
        ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", SettingData{false, false, false, false}));
        ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", record));
        c.between();
        // The keyword `struct` is needed because a function named stat hides the type.
        struct stat before {};
        const bool existed = ::stat(file.c_str(), &before) == 0;
        engine::LogCapture log;
        ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", record));
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Saving " + file.string() + " success!"));
        EXPECT_EQ(fixture::ReadBytes(file), bytes);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // A save that writes puts a new file in place, which shows as a new inode number; an
        // unchanged number means the file was left alone. A file that was missing counts as
        // written without comparing, since a file system may give a freed number out again.
        EXPECT_EQ(!existed || after.st_ino != before.st_ino, c.written);
    }
}

TEST_F(DataPersistentTest, NullRecordWritesNothing) {
    ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", SettingData{true, false, true, false}));
    auto before = fixture::ReadBytes(root / "SettingDataPath");
    engine::LogCapture log;
    // The type is spelled out because it cannot be deduced from nullptr. Having nothing to save
    // counts as success and logs nothing.
    EXPECT_TRUE(DataPersistent::SaveData<SettingData>("SettingDataPath", nullptr));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(fixture::ReadBytes(root / "SettingDataPath"), before);
}

TEST_F(DataPersistentTest, WriteFailureIsReportedAndNotLoggedAsSuccess) {
    // Saving alone does not move the folder aside as a read does: it fails and leaves the folder
    // as it was.
    fs::create_directories(root / "ItemDataPath" / "inside");  // a folder where the file should go
    engine::LogCapture log;
    EXPECT_FALSE(DataPersistent::SaveData("ItemDataPath", ItemData{}));
    EXPECT_TRUE(HasErrorLine(log));
    EXPECT_FALSE(log.Contains("success!"));
    EXPECT_TRUE(fs::is_directory(root / "ItemDataPath" / "inside"));
}

TEST_F(DataPersistentTest, ClearDataDeletesAndAMissingFileIsNoError) {
    ASSERT_TRUE(DataPersistent::SaveData("UserProfileManagerDataPath", SettingData{}));
    EXPECT_TRUE(DataPersistent::ClearData("UserProfileManagerDataPath"));
    EXPECT_FALSE(fs::exists(root / "UserProfileManagerDataPath"));

    // Opened after the first clear, so the empty log speaks only for clearing a file that is
    // already gone.
    engine::LogCapture log;
    EXPECT_TRUE(DataPersistent::ClearData("UserProfileManagerDataPath"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataPersistentTest, FieldsNotStoredComeBackAtTheirDefaults) {
    MapDatas maps;
    maps.mapDatas.push_back(MapData{});
    maps.mapDatas[0].map = 2;
    // The fields that are not stored get values other than their defaults here and below, so
    // finding defaults after the read proves they were left out of the file.
    maps.mapDatas[0]._levelIDs = {10, 11};
    DroidData droids;
    droids._usingDroidIds = {ItemID::Droid_Ice};
    droids._bonusDroidIds = {ItemID::Droid_Mg};
    std::vector<ScheduleTask> tasks(1);
    tasks[0].id = ScheduleID::PlayCard;
    tasks[0].startTime = 638'000'000'000'000'000;
    tasks[0]._forceFinish = true;
    tasks[0].startTimeCache = engine::DateTime{1, engine::DateTimeKind::Local};
    ASSERT_TRUE(DataPersistent::SaveData("MapDataPath", maps));
    ASSERT_TRUE(DataPersistent::SaveData("DroidDataPath", droids));
    ASSERT_TRUE(DataPersistent::SaveData("TimeSchedulePath", tasks));

    auto mapsRead = DataPersistent::ReadDataExist<MapDatas>("MapDataPath");
    ASSERT_TRUE(mapsRead);
    ASSERT_EQ(mapsRead->mapDatas.size(), 1u);
    EXPECT_EQ(mapsRead->mapDatas[0].map, 2);
    EXPECT_TRUE(mapsRead->mapDatas[0]._levelIDs.empty());

    auto droidsRead = DataPersistent::ReadDataExist<DroidData>("DroidDataPath");
    ASSERT_TRUE(droidsRead);
    EXPECT_EQ(droidsRead->_usingDroidIds, droids._usingDroidIds);
    EXPECT_TRUE(droidsRead->_bonusDroidIds.empty());

    // A plain vector can be a record of its own, without a struct around it.
    auto tasksRead = DataPersistent::ReadDataExist<std::vector<ScheduleTask>>("TimeSchedulePath");
    ASSERT_TRUE(tasksRead);
    ASSERT_EQ(tasksRead->size(), 1u);
    EXPECT_EQ((*tasksRead)[0].id, ScheduleID::PlayCard);
    EXPECT_EQ((*tasksRead)[0].startTime, tasks[0].startTime);
    EXPECT_FALSE((*tasksRead)[0]._forceFinish);
    EXPECT_FALSE((*tasksRead)[0].startTimeCache);
}

TEST_F(DataPersistentTest, PictureRoundTripsAsPngAndADamagedOneReadsNone) {
    // The second pixel is half transparent, so the comparison would also notice colours scaled by
    // their alpha on the way through the PNG.
    engine::Texture2D picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    engine::LogCapture log;
    ASSERT_TRUE(DataPersistent::SaveTexture2D("FacebookUserAvatarPath", picture));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Saving " + (root / "FacebookUserAvatarPath").string() + " success!"));
    auto read = DataPersistent::ReadTexture2D("FacebookUserAvatarPath", 1, 1);
    ASSERT_TRUE(read);
    // The stored picture decides the size: the width is 2 although 1 was passed to the read.
    EXPECT_EQ(read->width, 2);
    EXPECT_EQ(read->rgba, picture.rgba);

    // Three bytes are shorter than the eight-byte PNG signature, so this cannot pass as a picture.
    WriteRaw("FacebookUserAvatarPath", {1, 2, 3});
    EXPECT_FALSE(DataPersistent::ReadTexture2D("FacebookUserAvatarPath", 1, 1));
}

}  // namespace
}  // namespace Tarvel
