// Plays "upgrade-tower.txt" with the game itself, headless, from the data folder of a new player who skipped the
// tutorial: a won first level, then the Towers tab, the Machine Gun I cell and its "Level Up" button, by taps. The
// saved tower record, read by the record dumper, tells the level the upgrade screen paid for and applied.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptedRun.h"

namespace {

using UpgradeTower = ScriptedRun;

// The saved record of tower `id` in the tower groups, or null.
nlohmann::json Tower(const nlohmann::json& groups, int id) {
    for (auto& g : groups["$items"])
        for (auto& t : g["towers"]["$items"])
            if (t["id"] == id) return t;
    return nullptr;
}

}  // namespace

TEST_F(UpgradeTower, TapsRaiseMachineGunIAboveLevel1AfterTheFirstWin) {
    ASSERT_EQ(PlayPastTheTutorial(), 0);
    ASSERT_EQ(Play("upgrade-tower.txt"), 0);
    nlohmann::json mg1 = Tower(SavedRecord(data, "TowerDataPath"), 0);
    ASSERT_FALSE(mg1.is_null());
    EXPECT_TRUE(mg1["_unlocked"].get<bool>());
    EXPECT_GT(mg1["_level"].get<int>(), 1);
    EXPECT_EQ(mg1["_levelEvolve"], 0);
}
