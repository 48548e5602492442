// The battle's panels in the running game, played headless on the frame clock from an empty data folder: the build
// menu's "Target" opens a built tower's panel, whose buttons retarget, upgrade and sell the tower, in that order;
// the display's "Buy Perks" opens the perk screen, which the back key closes. A battle's towers are not part of
// the player's saves, so the game's own log tells what each press did; the saves show the battle's quit kept the
// player's items, untouched by the battle's gold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ScriptedRun.h"

namespace {

class BattlePanels : public ScriptedRun {};

TEST_F(BattlePanels, ATowerIsBuiltRetargetedUpgradedAndSoldFromItsPanel) {
    ASSERT_EQ(PlayAndLog("tower-panel-level-1.txt", "--level 0"), 0) << output;
    size_t at = 0;
    for (const std::string step : {"UITowerSelect: Mg_1 targets Nearest", "UITowerSelect: Mg_1 upgraded",
                                   "UITowerSelect: Mg_1 sold"}) {
        const size_t found = output.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " (after the steps before it)";
        at = found;
    }
    EXPECT_EQ(output.find("Insufficient"), std::string::npos) << "every press was paid for";
    const nlohmann::json fresh = [this] {
        const std::filesystem::path played = data;
        data = played.string() + "-fresh";
        EXPECT_EQ(Play("open-level-1.txt", "--level 0"), 0);
        nlohmann::json items = SavedRecord(data, "ItemDataPath");
        std::filesystem::remove_all(data);
        data = played;
        return items;
    }();
    const nlohmann::json items = SavedRecord(data, "ItemDataPath");
    ASSERT_FALSE(items.is_null()) << "the battle's quit saved the player's items";
    for (int id : {9000, 9001})  // coins and gems
        EXPECT_EQ(SavedItemCount(items, id), SavedItemCount(fresh, id)) << id;
}

TEST_F(BattlePanels, TheDisplaysPerkButtonOpensThePerkScreenAndTheBackKeyClosesIt) {
    ASSERT_EQ(PlayAndLog("perk-screen-level-1.txt", "--level 0"), 0) << output;
    EXPECT_NE(output.find("Back key: the perk screen closed"), std::string::npos) << output;
    EXPECT_EQ(output.find("Back key: the build menu closed"), std::string::npos);
}

}  // namespace
