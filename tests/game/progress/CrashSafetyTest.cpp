// A record file survives the process being killed at any moment of a save: it always reads as the last
// complete save or the one before, never as something damaged.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

TEST(CrashSafety, AKilledSaveNeverLeavesARecordThatReadsWorseThanBefore) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("tarvel-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    engine::DataFolder::SetRoot(root);
    ASSERT_TRUE(DataPersistent::SaveData("ItemDataPath", Generation(0)));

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
    fs::remove_all(root);
}

}  // namespace Tarvel
