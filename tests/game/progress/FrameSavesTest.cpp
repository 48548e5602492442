// Saves made while a frame runs: each record is written once, when the frame ends, as the frame last saved it;
// until then it reads back as saved, and what the frame clears, saves together or backs up is never undone by
// the frame's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/FileIO.h"
#include "engine/store/Png.h"
#include "game/data/GameRoot.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/progress/ProgressDoubles.h"
#include "tests/game/progress/SampleRecords.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

using namespace samples;

// Runs `during` in the Update of a frame.
struct FrameWork : engine::Component {
    std::function<void()> during;
    void Update() override {
        if (during) during();
    }
};

class FrameSavesTest : public TestDataFolder {
protected:
    FrameSavesTest() : TestDataFolder("tarvel-frame-saves") {}
    void SetUp() override {
        TestDataFolder::SetUp();
        engine::Engine::Reset();
        engine::ClearSaveFailures();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::ClearSaveFailures();
        TestDataFolder::TearDown();
    }
    // One frame whose Update runs `during`.
    void Frame(std::function<void()> during) {
        auto* work = engine::GameObject::Create("Work")->AddComponent<FrameWork>();
        work->during = std::move(during);
        engine::Engine::Frame(0.02f);
        engine::Object::DestroyImmediate(work->gameObject());
    }
    // The coins as the file on the disk holds them (-1 without a file), read past any save not yet written.
    int32_t CoinsOnDisk() const {
        auto bytes = engine::ReadFileBytes(root / Items);
        if (!bytes) return -1;
        auto read = DataPersistent::ReadDataExist<ItemData>(std::span<const uint8_t>(*bytes));
        const int32_t* n = read ? read->datas.Find(ItemID::Coin) : nullptr;
        return n ? *n : -2;
    }
    fs::path Full(const char* key) const { return root / key; }
};

TEST_F(FrameSavesTest, ARecordSavedSeveralTimesInAFrameIsWrittenOnceWhenTheFrameEnds) {
    ASSERT_TRUE(DataPersistent::SaveData(Items, Coins(1)));
    EXPECT_EQ(CoinsOnDisk(), 1) << "outside a frame a save is written at once";

    engine::LogCapture log;
    Frame([&] {
        for (int32_t n : {2, 3, 4}) EXPECT_TRUE(DataPersistent::SaveData(Items, Coins(n)));
        EXPECT_TRUE(DataPersistent::SaveData(Levels, Reached(7)));
        EXPECT_EQ(SavedCoins(), 4) << "the record reads as the frame last saved it";
        EXPECT_EQ(DataPersistent::ReadDataExist<LevelDatas>(Levels)->_highestLevel, 7);
        EXPECT_EQ(CoinsOnDisk(), 1) << "nothing is written before the frame ends";
        EXPECT_FALSE(fs::exists(Full(Levels)));
    });
    EXPECT_EQ(CoinsOnDisk(), 4);
    EXPECT_EQ(DataPersistent::ReadDataExist<LevelDatas>(Levels)->_highestLevel, 7);
    auto written = [&](const char* key) {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.text == "Saving " + Full(key).string() + " success!") ++n;
        return n;
    };
    EXPECT_EQ(written(Items), 1);
    EXPECT_EQ(written(Levels), 1);
    EXPECT_TRUE(engine::SaveFailures().empty());
}

// What the frame does to a record after saving it stands when the frame ends.
TEST_F(FrameSavesTest, WhatTheFrameDoesAfterASaveIsNotUndoneByItsEnd) {
    struct Case {
        const char* what;
        std::function<void()> after;  // runs in the frame after it saved 2 coins
        int32_t duringFrame;          // coins on the disk right after `after`
        int32_t atEnd;                // coins on the disk once the frame ended (-1: no file)
    };
    for (const Case& c : std::vector<Case>{
             {"cleared", [] { DataPersistent::ClearData(Items); }, -1, -1},
             {"saved together",
              [] {
                  DataPersistent::SaveTogether together;
                  DataPersistent::SaveData(Items, Coins(3));
                  DataPersistent::SaveData(Levels, Reached(1));
              },
              3, 3},
             {"saved alone together",
              [] {
                  DataPersistent::SaveTogether together;
                  DataPersistent::SaveData(Items, Coins(5));
              },
              5, 5},
             {"backed up",
              [] {
                  auto& cloud = WireDouble<ProgressServices, ProgressServicesDouble>();
                  cloud.backup = [](std::string_view, std::function<void(bool)> done) { done(true); };
                  DataPersistent::BackupToCloud(Items, [](bool) {});
                  GameScope().Unwire<ProgressServices>();
              },
              2, 2},
         }) {
        ASSERT_TRUE(DataPersistent::SaveData(Items, Coins(1)));
        Frame([&] {
            DataPersistent::SaveData(Items, Coins(2));
            c.after();
            EXPECT_EQ(CoinsOnDisk(), c.duringFrame) << c.what;
        });
        EXPECT_EQ(CoinsOnDisk(), c.atEnd) << c.what;
        EXPECT_EQ(SavedCoins(), c.atEnd) << c.what;
    }
}

// A picture not yet on the disk reads back as saved, held by the frame or by a change saved together.
TEST_F(FrameSavesTest, APictureReadsBackAsSavedBeforeItIsOnTheDisk) {
    const engine::Texture2D first{1, 1, {1, 2, 3, 255}}, second{2, 1, {9, 8, 7, 255, 6, 5, 4, 255}};
    ASSERT_TRUE(DataPersistent::SaveTexture2D("FacebookUserAvatarPath", first));
    auto reads = [](const engine::Texture2D& picture) {
        auto read = DataPersistent::ReadTexture2D("FacebookUserAvatarPath", 1, 1);
        return read && read->width == picture.width && read->rgba == picture.rgba;
    };
    Frame([&] {
        ASSERT_TRUE(DataPersistent::SaveTexture2D("FacebookUserAvatarPath", second));
        EXPECT_TRUE(reads(second)) << "held by the frame";
    });
    EXPECT_TRUE(reads(second)) << "written when the frame ended";
    {
        DataPersistent::SaveTogether together;
        ASSERT_TRUE(DataPersistent::SaveTexture2D("FacebookUserAvatarPath", first));
        EXPECT_TRUE(reads(first)) << "held by the change";
    }
    EXPECT_TRUE(reads(first));
}

TEST_F(FrameSavesTest, AWriteThatFailsAtTheFrameEndIsLoggedAndNotedAndKeepsTheOldFile) {
    ASSERT_TRUE(DataPersistent::SaveData(Items, Coins(1)));
    engine::LogCapture log;
    Frame([&] {
        EXPECT_TRUE(DataPersistent::SaveData(Items, Coins(2))) << "held for the frame's end";
        EXPECT_TRUE(DataPersistent::SaveData(Levels, Reached(3)));
        // The level record cannot be written: a folder with something in it stands at its place.
        fs::create_directories(Full(Levels) / "inside");
    });
    EXPECT_EQ(CoinsOnDisk(), 2) << "the other record is written all the same";
    EXPECT_TRUE(fs::is_directory(Full(Levels)));
    EXPECT_TRUE(log.Contains("Saving " + Full(Levels).string() + " failed"));
    EXPECT_EQ(engine::SaveFailures(), std::vector<std::string>{Levels});
}

TEST_F(FrameSavesTest, AFrameCutShortByAnExceptionStillWritesItsSaves) {
    auto* work = engine::GameObject::Create("Work")->AddComponent<FrameWork>();
    work->during = [] {
        DataPersistent::SaveData(Items, Coins(9));
        throw std::runtime_error("cut short");
    };
    EXPECT_THROW(engine::Engine::Frame(0.02f), std::runtime_error);
    EXPECT_FALSE(engine::Engine::InFrame());
    EXPECT_EQ(CoinsOnDisk(), 9);
    work->during = nullptr;
    ASSERT_TRUE(DataPersistent::SaveData(Items, Coins(10)));
    EXPECT_EQ(CoinsOnDisk(), 10) << "after the frame, saves are written at once again";
}

}  // namespace
}  // namespace Tarvel
