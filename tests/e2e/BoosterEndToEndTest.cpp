// A booster aimed and fired by taps in a battle played headless on the frame clock: the player's freezes are
// spent one per use and saved at once; a press while it cools is refused and spends nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/DataFolder.h"
#include "game/data/ItemID.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemData.h"
#include "game/progress/ItemManager.h"
#include "tests/e2e/ScriptedRun.h"

namespace {

class BoosterEndToEnd : public ScriptedRun {
protected:
    // The player's record before the battle: three of every booster (the starting items are added by the game).
    void HoldBoosters(int count) {
        Tarvel::ItemData items;
        for (Tarvel::ItemID id : {Tarvel::ItemID::Booster_Meteor, Tarvel::ItemID::Booster_Scanning,
                                  Tarvel::ItemID::Booster_Freeze, Tarvel::ItemID::Booster_ThunderBall,
                                  Tarvel::ItemID::Booster_Teleport, Tarvel::ItemID::Booster_RainOfFire,
                                  Tarvel::ItemID::Booster_MainBaseClear})
            items.datas[id] = count;
        std::filesystem::create_directories(data);
        engine::DataFolder::SetRoot(data);
        ASSERT_TRUE(Tarvel::DataPersistent::SaveData(Tarvel::ItemManager::ItemDataPath, items));
        engine::DataFolder::SetRoot({});
    }
    int Item(int id) {
        const nlohmann::json items = SavedRecord(data, "ItemDataPath");
        for (auto& pair : items["datas"]["$pairs"])
            if (pair[0] == id) return pair[1].get<int>();
        return 0;
    }
};

TEST_F(BoosterEndToEnd, AFreezeAimedAndFiredByTapsSpendsOneOfThePlayersFreezes) {
    HoldBoosters(3);
    ASSERT_EQ(Play("fire-booster-level-1.txt", "--level 0"), 0);
    EXPECT_EQ(Item(int(Tarvel::ItemID::Booster_Freeze)), 2) << "one freeze fired; the second press was refused";
    EXPECT_EQ(Item(int(Tarvel::ItemID::Booster_Meteor)), 3) << "the other boosters are untouched";
    EXPECT_GE(Item(int(Tarvel::ItemID::Gem)), 50) << "the starting items were added beside the boosters";
}

}  // namespace
