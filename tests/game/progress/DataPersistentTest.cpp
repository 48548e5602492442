#include "game/progress/DataPersistent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/progress/DroidData.h"
#include "game/progress/ItemData.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MapDatas.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/SettingData.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/data/FixtureExpect.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

// A fresh private data folder per test.
class DataPersistentTest : public TestDataFolder {
protected:
    DataPersistentTest() : TestDataFolder("tarvel-dp") {}

    void WriteRaw(const std::string& key, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / key, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The files kept aside for a key.
    std::vector<fs::path> Aside(const std::string& key) {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().starts_with(key + ".damaged-")) out.push_back(e.path());
        return out;
    }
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
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(DataPersistentTest, AnotherRecordUnderTheKeyReadsNoneAndIsKeptAside) {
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
    std::vector<Case> cases = {
        {"empty", {}},
        {"not MS-NRBF", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated", std::vector<uint8_t>(valid.begin(), valid.begin() + ptrdiff_t(valid.size() / 2))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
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

TEST_F(DataPersistentTest, NullRecordWritesNothing) {
    ASSERT_TRUE(DataPersistent::SaveData("SettingDataPath", SettingData{true, false, true, false}));
    auto before = fixture::ReadBytes(root / "SettingDataPath");
    engine::LogCapture log;
    EXPECT_TRUE(DataPersistent::SaveData<SettingData>("SettingDataPath", nullptr));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(fixture::ReadBytes(root / "SettingDataPath"), before);
}

TEST_F(DataPersistentTest, WriteFailureIsReportedAndNotLoggedAsSuccess) {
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

    engine::LogCapture log;
    EXPECT_TRUE(DataPersistent::ClearData("UserProfileManagerDataPath"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataPersistentTest, FieldsNotStoredComeBackAtTheirDefaults) {
    MapDatas maps;
    maps.mapDatas.push_back(MapData{});
    maps.mapDatas[0].map = 2;
    maps.mapDatas[0]._levelIDs = {10, 11};
    DroidData droids;
    droids._usingDroidIds = {ItemID::Droid_Ice};
    droids._bonusDroidIds = {ItemID::Droid_Mg};
    std::vector<ScheduleTask> tasks(1);
    tasks[0].id = ScheduleID::PlayCard;
    tasks[0].startTime = 638'000'000'000'000'000;
    tasks[0]._forceFinish = true;
    tasks[0].__startTime = engine::DateTime{1, engine::DateTimeKind::Local};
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

    auto tasksRead = DataPersistent::ReadDataExist<std::vector<ScheduleTask>>("TimeSchedulePath");
    ASSERT_TRUE(tasksRead);
    ASSERT_EQ(tasksRead->size(), 1u);
    EXPECT_EQ((*tasksRead)[0].id, ScheduleID::PlayCard);
    EXPECT_EQ((*tasksRead)[0].startTime, tasks[0].startTime);
    EXPECT_FALSE((*tasksRead)[0]._forceFinish);
    EXPECT_FALSE((*tasksRead)[0].__startTime);
}

TEST_F(DataPersistentTest, PictureRoundTripsAsPngAndADamagedOneReadsNone) {
    engine::Texture2D picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    engine::LogCapture log;
    ASSERT_TRUE(DataPersistent::SaveTexture2D("FacebookUserAvatarPath", picture));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Saving " + (root / "FacebookUserAvatarPath").string() + " success!"));
    auto read = DataPersistent::ReadTexture2D("FacebookUserAvatarPath", 1, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 2);
    EXPECT_EQ(read->rgba, picture.rgba);

    WriteRaw("FacebookUserAvatarPath", {1, 2, 3});
    EXPECT_FALSE(DataPersistent::ReadTexture2D("FacebookUserAvatarPath", 1, 1));
}

}  // namespace
}  // namespace Tarvel
