/*
 * Checks that the four player settings reach the disk on every write and come back in a later
 * manager, and that a missing or damaged file ends in stored defaults. The tests change settings
 * through SettingManager and then read the record again through DataPersistent, so memory and disk
 * are compared separately. Load has to run before the setters are exercised, because it creates or
 * reads the record they build on. Each test works in the private folder supplied by its base
 * class.
 */
#include "game/progress/SettingManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/TestDataFolder.h"

namespace Tarvel {
namespace {

namespace fs = std::filesystem;

class SettingManagerTest : public TestDataFolder {
protected:
    SettingManagerTest() : TestDataFolder("tarvel-settings") {}

    // Reads the file anew on each call, so a value that changed only in the manager's memory is
    // not mistaken for a saved one.
    std::optional<SettingData> Stored() {
        return DataPersistent::ReadDataExist<SettingData>(SettingManager::SettingDataPath);
    }

    engine::LogCapture log;
};

TEST_F(SettingManagerTest, FirstStartWritesSoundMusicAndDigitsOnAndNotRatedAndASecondStartReadsThem) {
    {
        SettingManager first;
        first.settingData = SettingData{};  // whatever was in memory, a first start writes the defaults
        first.Load();
    }
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->enableSoundFx);
    EXPECT_TRUE(stored->enableMusic);
    EXPECT_TRUE(stored->enableDigit);
    EXPECT_FALSE(stored->ratedGame);

    SettingManager second;
    second.settingData = SettingData{};
    second.Load();
    EXPECT_TRUE(second.enableSoundFx());
    EXPECT_TRUE(second.enableMusic());
    EXPECT_TRUE(second.enableDigit());
    EXPECT_FALSE(second.ratedGame());
}

TEST_F(SettingManagerTest, ADamagedFileIsKeptAsideAndTheDefaultsWritten) {
    std::ofstream(root / "SettingDataPath") << "garbage";
    SettingManager settings;
    settings.Load();
    bool aside = false;
    for (auto& e : fs::directory_iterator(root)) aside |= e.path().filename().string().starts_with("SettingDataPath.damaged-");
    EXPECT_TRUE(aside);
    ASSERT_TRUE(Stored());
    EXPECT_TRUE(Stored()->enableMusic);
}

TEST_F(SettingManagerTest, EveryWriteIsSavedEvenToTheSameValueAndOnlyDigitsAreAnnounced) {
    // One row per setting: how to write it through the manager, how to read it from a record, and
    // whether a write raises OnEnableDigit. A new setting needs a row here to be held to the same
    // rules.
    struct Case {
        const char* what;
        std::function<void(SettingManager&, bool)> write;
        std::function<bool(const SettingData&)> read;
        bool announces;
    };
    std::vector<Case> cases = {
        {"sound", [](SettingManager& s, bool v) { s.enableSoundFx(v); }, [](auto& d) { return d.enableSoundFx; }, false},
        {"music", [](SettingManager& s, bool v) { s.enableMusic(v); }, [](auto& d) { return d.enableMusic; }, false},
        {"digits", [](SettingManager& s, bool v) { s.enableDigit(v); }, [](auto& d) { return d.enableDigit; }, true},
        {"rated", [](SettingManager& s, bool v) { s.ratedGame(v); }, [](auto& d) { return d.ratedGame; }, false},
    };
    SettingManager settings;
    settings.Load();
    std::vector<bool> digits;
    int sceneEvents = 0;
    settings.OnEnableDigit.Subscribe([&](bool v) { digits.push_back(v); });
    settings.OnEnableSoundFxChange.Subscribe([&] { ++sceneEvents; });
    settings.OnEnableMusicChange.Subscribe([&] { ++sceneEvents; });
    for (auto& c : cases) {
        // The second false repeats the stored value and must still be saved and, for digits,
        // announced. Ending on true leaves all four settings on, which the manager loaded at the
        // end relies on.
        for (bool value : {false, false, true}) {
            digits.clear();
            // With the file deleted first, a record found after the write can only have come from
            // that write.
            fs::remove(root / "SettingDataPath");
            c.write(settings, value);
            ASSERT_TRUE(Stored()) << c.what << " " << value;
            EXPECT_EQ(c.read(*Stored()), value) << c.what;
            EXPECT_EQ(c.read(settings.settingData), value) << c.what;
            EXPECT_EQ(digits, c.announces ? std::vector<bool>{value} : std::vector<bool>{}) << c.what;
        }
    }
    // Writing sound or music through these setters must not raise the change events, so the
    // counter stays at 0 after twelve writes.
    EXPECT_EQ(sceneEvents, 0);

    SettingManager later;
    later.Load();
    EXPECT_TRUE(later.enableSoundFx() && later.enableMusic() && later.enableDigit() && later.ratedGame());
}

TEST_F(SettingManagerTest, CloudBackupCallsBackFalseUntilItExists) {
    SettingManager settings;
    std::vector<bool> results;
    settings.BackupToSever([&](bool ok) { results.push_back(ok); });
    settings.RestoreFromServer([&](bool ok) { results.push_back(ok); });
    // The results are compared straight after the two calls, so both callbacks have to run before
    // the calls return.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace Tarvel
