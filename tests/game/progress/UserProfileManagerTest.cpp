/*
 * Starts the player profile repeatedly over one data folder, the way an app launches again and
 * again, and compares the manager in memory with the file it leaves behind. Start() resets the
 * engine, sets the two timer hooks and runs Init(), while Stored() reads the profile back from
 * disk. The cases cover a first start, the day count, a missing timer and an unreadable file.
 */
#include "game/progress/UserProfileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/TestDataFolder.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

class UserProfileManagerTest : public TestDataFolder {
protected:
    UserProfileManagerTest() : TestDataFolder("tarvel-profile") {}

    void SetUp() override {
        engine::Engine::Reset();
        TestDataFolder::SetUp();
    }
    void TearDown() override {
        engine::Engine::Reset();
        TestDataFolder::TearDown();
    }
    // One start; the play-day timer answers `finished` and counts its restarts.
    UserProfileManager* Start(bool finished) {
        // Drops the previous manager while the data folder stays, so what the next Init() knows of
        // earlier starts comes from the stored file.
        engine::Engine::Reset();
        auto* profile = engine::GameObject::Create("UserProfile")->AddComponent<UserProfileManager>();
        // Both hooks have to be set before Init(), which asks the timer and counts the day.
        profile->isPlayDayFinished = [finished] { return finished; };
        profile->restartPlayDay = [this] { ++restarts; };
        profile->Init();
        return profile;
    }
    std::optional<UserProfile> Stored() {
        return DataPersistent::ReadDataExist<UserProfile>(UserProfileManager::UserProfileManagerDataPath);
    }

    engine::LogCapture log;
    // Belongs to the fixture, not to one start, so it adds up over the Start() calls of a test.
    int restarts = 0;
};

TEST_F(UserProfileManagerTest, FirstStartWritesNoNameOnDayOneAndASecondStartReadsItBack) {
    Start(false);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->playerName, "NoName");
    EXPECT_EQ(Stored()->day, 1);

    UserProfileManager* again = Start(false);
    EXPECT_EQ(again->userProfile.playerName, "NoName");
    EXPECT_EQ(again->userProfile.day, 1);
    EXPECT_EQ(UserProfileManager::Instance(), again);
}

TEST_F(UserProfileManagerTest, EachStartOnWhichThePlayDayTimerRanOutCountsOneDay) {
    // However many periods passed, a start counts at most one day.
    struct Step { bool finished; int day; int restarts; };
    // The expected values are running totals: the third start finds the timer unfinished and stays
    // at day 2 with one restart, the fourth moves on to day 3 with two.
    std::vector<Step> steps = {{false, 1, 0}, {true, 2, 1}, {false, 2, 1}, {true, 3, 2}, {true, 4, 3}};
    for (auto& s : steps) {
        UserProfileManager* profile = Start(s.finished);
        EXPECT_EQ(profile->userProfile.day, s.day);
        EXPECT_EQ(Stored()->day, s.day);
        EXPECT_EQ(restarts, s.restarts);
    }
}

TEST_F(UserProfileManagerTest, WithoutAPlayDayTimerTheCountStaysAndIsLogged) {
    auto* profile = engine::GameObject::Create("UserProfile")->AddComponent<UserProfileManager>();
    profile->Init();
    EXPECT_EQ(profile->userProfile.day, 1);
    EXPECT_TRUE(log.Contains("no play-day timer"));
}

TEST_F(UserProfileManagerTest, ADamagedFileIsKeptAsideAndTheDefaultProfileWritten) {
    // Planted before the first start, under the name the manager reads, so that Init() meets a
    // file it cannot parse.
    std::ofstream(root / "UserProfileManagerDataPath") << "garbage";
    Start(false);
    bool aside = false;
    for (auto& e : fs::directory_iterator(root))
        aside |= e.path().filename().string().starts_with("UserProfileManagerDataPath.damaged-");
    // Only the prefix of the new name is compared, so whatever follows "damaged-" may vary.
    EXPECT_TRUE(aside);
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->playerName, "NoName");
}

}  // namespace
}  // namespace Tarvel
