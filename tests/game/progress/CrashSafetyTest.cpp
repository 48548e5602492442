// A record file survives the process being killed at any moment of a save: it always reads as the last
// complete save or the one before, never as something damaged.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/DataFolder.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"

namespace Tarvel {
namespace {

// A record of some size whose coin count tells which save it is.
ItemData Generation(int32_t n) {
    ItemData data;
    data.datas[ItemID::Coin] = n;
    for (int32_t i = 0; i < 20000; ++i) data.ZombiesEncountered.push_back(n + i);
    return data;
}

// Saves three newer generations of the record in each frame's update.
struct GenerationsPerFrame : engine::Component {
    int32_t next = 0;
    void Update() override {
        for (int i = 0; i < 3; ++i) DataPersistent::SaveData("ItemDataPath", Generation(++next));
    }
};

// A fresh data folder holding generation 0 of the record.
class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("tarvel-crash-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::DataFolder::SetRoot(root);
        ASSERT_TRUE(DataPersistent::SaveData("ItemDataPath", Generation(0)));
    }
    void TearDown() override {
        engine::DataFolder::SetRoot({});
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

}  // namespace

// Inside frames a record is written once at each frame's end: a kill loses at most the saves of the frame it cuts
// short, never those of a frame that has ended.
TEST_F(CrashSafety, AKillMidFrameLosesNothingOfTheFramesThatEnded) {
    std::mt19937 rng(6789);
    int32_t last = 0, framesEnded = 0;
    for (int round = 0; round < 25; ++round) {
        int ended[2];
        ASSERT_EQ(::pipe(ended), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Plays frames until killed, telling the parent the generation of each frame that has ended.
            ::close(ended[0]);
            engine::Engine::Reset();
            auto* saver = engine::GameObject::Create("Saver")->AddComponent<GenerationsPerFrame>();
            saver->next = last;
            for (;;) {
                engine::Engine::Frame(0.02f);
                if (::write(ended[1], &saver->next, sizeof saver->next) != sizeof saver->next) ::_exit(1);
            }
        }
        ::close(ended[1]);
        // The kill comes at a random moment after the child's first frame has ended, however slow the machine.
        int32_t lastEnded = last, n = 0;
        if (::read(ended[0], &n, sizeof n) == sizeof n) {
            lastEnded = n;
            ++framesEnded;
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(1000, 30000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(ended[0], &n, sizeof n) == sizeof n) {
            lastEnded = n;
            ++framesEnded;
        }
        ::close(ended[0]);

        auto read = DataPersistent::ReadDataExist<ItemData>("ItemDataPath");
        ASSERT_TRUE(read) << "round " << round << ": the record no longer reads";
        const int32_t* coins = read->datas.Find(ItemID::Coin);
        ASSERT_NE(coins, nullptr);
        EXPECT_GE(*coins, lastEnded) << "round " << round << ": a frame that had ended lost its save";
        EXPECT_LE(*coins, lastEnded + 3) << "round " << round << ": more than the cut frame's saves";
        EXPECT_EQ(*coins % 3, 0) << "round " << round << ": a save from the middle of a frame was written";
        EXPECT_EQ(read->ZombiesEncountered.size(), 20000u) << "round " << round;
        last = *coins;
    }
    EXPECT_GT(framesEnded, 0) << "no frame ended in any round";
}

TEST_F(CrashSafety, AKilledSaveNeverLeavesARecordThatReadsWorseThanBefore) {
    namespace fs = std::filesystem;
    std::mt19937 rng(12345);
    int32_t last = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves newer generations until killed.
            for (int32_t n = last + 1;; ++n) DataPersistent::SaveData("ItemDataPath", Generation(n));
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(200, 20000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        auto read = DataPersistent::ReadDataExist<ItemData>("ItemDataPath");
        ASSERT_TRUE(read) << "round " << round << ": the record no longer reads";
        const int32_t* coins = read->datas.Find(ItemID::Coin);
        ASSERT_NE(coins, nullptr);
        EXPECT_GE(*coins, last) << "round " << round << ": an older save came back";
        EXPECT_EQ(read->ZombiesEncountered.size(), 20000u) << "round " << round;
        last = *coins;
        for (auto& entry : fs::directory_iterator(root))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    EXPECT_GT(last, 0) << "no save completed in any round";
}

}  // namespace Tarvel
