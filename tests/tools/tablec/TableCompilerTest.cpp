/*
 * Feeds CSV text to TableCompiler::Compile and checks either the records its bytes decode to or
 * the error it reports. The first argument selects the record class and the third is the file name
 * shown in messages; the two need not match, as table "TowerStar" compiled as "Star.csv" shows.
 * Good tables go through Decode, which reads the bytes with the engine's own NRBF reader, so
 * compiler and reader are tested against each other. Bad input carries one mistake per case, so
 * the expected message can name its exact place.
 */
#include "tools/tablec/TableCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/nrbf/Nrbf.h"
#include "game/data/Tables.h"

namespace Tarvel {
namespace {

const char* kTipsHeader =
    "Id,Enable,EventTriggerIn,EventTriggerOut,TimePenaltyFromTrigger,PauseGame,Marker,DialogueShowFromDirection,"
    "DialogueOffset,Message\n";

// T must be the table class that belongs to the compiled name. A failed read is recorded but the
// table is still returned, so callers assert the row count before they index into it.
template <class T>
T Decode(const std::vector<uint8_t>& bytes) {
    T table;
    std::string error;
    EXPECT_TRUE(engine::nrbf::ReadObject(std::span<const uint8_t>(bytes), table, error)) << error;
    return table;
}

TEST(TableCompiler, CompiledRowsDecodeToTheRecordsWritten) {
    // The rows mix the spellings a cell may have: CRLF and LF line ends, booleans as words in
    // either case or as 0 and 1, and enum members by name or by number, so the Id 5 decodes to
    // CreepKiSu. The blank line yields no record, which is why three are expected.
    std::string csv = std::string(kTipsHeader) +
                      "TapAttack,true,OnStartCountdown,37,1.5,TRUE,Game_TowerMainBase,Up,120,\"Tap, then \"\"hit\"\"\"\r\n"
                      "5,0,None,None,-0.25,false,58,Center,0,\"two\nlines\"\n"
                      "\n"
                      "DragDropTower,False,OnNewWave,OnNewWave,0,1,1,Left,-64.5,\n";
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(TableCompiler::Compile("GameTips", csv, "GameTips.csv", bytes, error)) << error;
    auto table = Decode<GameTipTable>(bytes);
    ASSERT_EQ(table.items.size(), 3u);

    const auto& a = table.items[0];
    EXPECT_EQ(a.Id, GameTipEnum::TapAttack);
    EXPECT_TRUE(a.Enable);
    EXPECT_EQ(a.EventTriggerIn, GameTipTriggerEnum::OnStartCountdown);
    EXPECT_EQ(a.EventTriggerOut, GameTipTriggerEnum::Game_OnTapAttackSuccess);
    // 1.5, -0.25 and -64.5 have exact binary forms, so the floats can be compared for equality.
    EXPECT_EQ(a.TimePenaltyFromTrigger, 1.5f);
    EXPECT_TRUE(a.PauseGame);
    EXPECT_EQ(a.Marker, ObjectMarkerEnum::Game_TowerMainBase);
    EXPECT_EQ(a.DialogueShowFromDirection, GameTipDirection::Up);
    EXPECT_EQ(a.DialogueOffset, 120.0f);
    EXPECT_EQ(a.Message, "Tap, then \"hit\"");

    EXPECT_EQ(table.items[1].Id, GameTipEnum::CreepKiSu);
    EXPECT_FALSE(table.items[1].Enable);
    EXPECT_EQ(table.items[1].TimePenaltyFromTrigger, -0.25f);
    EXPECT_EQ(table.items[1].Message, "two\nlines");
    EXPECT_EQ(table.items[2].DialogueOffset, -64.5f);
    EXPECT_EQ(table.items[2].Message, "");
}

TEST(TableCompiler, QuorValueCellsKeepTheirTextAndDerivedRecordsTakeOwnColumnsFirst) {
    std::string csv =
        "Enable,RewardGold,RewardTowerCard,RewardChip,Id,MapId,LevelId,PrefabMap,MapIcon,BgMusic,ResourceStart,"
        "TowersSet,TowersPrebuilt,requiredMg,requiredMgLevel,requiredIce,requiredIceLevel,requiredCannon,"
        "requiredCannonLevel,requiredAcid,requiredAcidLevel,requiredThunder,requiredThunderLevel\n"
        "true,100;200,,3,1001,1,2,Gauntlet_01,icon,battle_2,250;0,Mg;Ice,None;Mg,Mg_1,1,Ice_1,0,None,0,None,0,9999,0\n";
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(TableCompiler::Compile("MapGauntlet", csv, "MapGauntlet.csv", bytes, error)) << error;
    auto table = Decode<MapTableGauntlet>(bytes);
    ASSERT_EQ(table.items.size(), 1u);
    const auto& level = table.items[0];
    EXPECT_TRUE(level.Enable);
    EXPECT_EQ(level.RewardGold.Value, "100;200");
    EXPECT_EQ(level.RewardTowerCard.Value, "");
    EXPECT_EQ(level.Id, 1001);
    // The cell "250;0" is stored as one text and split only when it is read as a list, so the
    // compiler does not check its parts.
    EXPECT_EQ(level.ResourceStart.ToListInt(), (std::vector<int32_t>{250, 0}));
    EXPECT_EQ(level.TowersPrebuilt.Value, "None;Mg");
    EXPECT_EQ(level.requiredIce, ItemID::Ice_1);
    // The cell for this column holds the number 9999, not a name, and decodes to None just as the
    // name would.
    EXPECT_EQ(level.requiredThunder, ItemID::None);
}

TEST(TableCompiler, BadHeadersNameTheColumn) {
    struct Case { const char* header; const char* message; };
    // The position is the line and the character where the cell starts, counted from 1. In the
    // first case 25 characters come before TierChance1, nine names of 12 with their commas and one
    // of 13 follow, so tierChance starts at 147. When a column is lacking there is no cell to
    // point at, and the last one present is given: PerkChance at 6.
    std::vector<Case> cases = {
        {"Tier,PerkChance,PerkList,TierChance1,TierChance2,TierChance3,TierChance4,TierChance5,TierChance6,"
         "TierChance7,TierChance8,TierChance9,TierChance10,tierChance\n",
         "PerkTier.csv:1:147: column \"tierChance\" is not a field of Tarvel.PerkTierRecord"},
        {"PerkChance,Tier\n", "PerkTier.csv:1:1: column 1 is \"PerkChance\", expected \"Tier\""},
        {"Tier,PerkChance\n", "PerkTier.csv:1:6: the header lacks the column \"PerkList\" of Tarvel.PerkTierRecord"},
    };
    for (auto& c : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(TableCompiler::Compile("PerkTier", c.header, "PerkTier.csv", bytes, error));
        // Only the start is compared, so the message may go on after the part given here.
        EXPECT_TRUE(error.starts_with(c.message)) << error;
    }
}

TEST(TableCompiler, MalformedCellsGiveFileLineAndColumn) {
    std::string header = "TowerItemId,LevelRequired,LevelMax,UnlockPerkId,CostCard\n";
    struct Case { const char* row; const char* message; };
    // Cells are taken as written: " 0" is refused for its space, and an empty cell is not read as
    // 0. A wrong cell count is reported at the start of the row. A missing closing quote is
    // reported where the field opens, at 13, although the field runs on to the end of the text.
    std::vector<Case> cases = {
        {"Mg_1,ten,10,0,0", "Star.csv:3:6: column \"LevelRequired\": \"ten\" is not an int"},
        {"Mg_9,0,10,0,0", "Star.csv:3:1: column \"TowerItemId\": \"Mg_9\" is not a member of Tarvel.ItemID"},
        {"Mg_1,0,10,0,1.5", "Star.csv:3:13: column \"CostCard\": \"1.5\" is not an int"},
        {"Mg_1,0,10,0,", "Star.csv:3:13: column \"CostCard\": \"\" is not an int"},
        {"Mg_1, 0,10,0,0", "Star.csv:3:6: column \"LevelRequired\": \" 0\" is not an int"},
        {"Mg_1,0,10", "Star.csv:3:1: the row has 3 cells, the header 5"},
        {"Mg_1,0,10,0,\"5", "Star.csv:3:13: a quoted field has no closing quote"},
    };
    for (auto& c : cases) {
        std::string csv = header + "Mg_2,0,10,0,0\n" + c.row + "\n";
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(TableCompiler::Compile("TowerStar", csv, "Star.csv", bytes, error)) << c.row;
        EXPECT_EQ(error, c.message);
    }
}

TEST(TableCompiler, EveryTableNameHasItsClassAndUnknownNamesAreRefused) {
    // Types are compared by address, which relies on TypeOf giving the same object for a class
    // each time. Level tables are named with their folder, and both level folders map to
    // SpawnerTable.
    EXPECT_EQ(TableCompiler::TableTypeFor("SkillCreep"), &engine::TypeOf<SkillTable>());
    EXPECT_EQ(TableCompiler::TableTypeFor("UnlockItems"), &engine::TypeOf<UnlockItemTalbe>());
    EXPECT_EQ(TableCompiler::TableTypeFor("Levels/level_0001"), &engine::TypeOf<SpawnerTable>());
    EXPECT_EQ(TableCompiler::TableTypeFor("LevelsGauntlet/level_0002"), &engine::TypeOf<SpawnerTable>());
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(TableCompiler::Compile("Pet", "Id\n", "Pet.csv", bytes, error));
    EXPECT_EQ(error, "Pet.csv: no table is named \"Pet\"");
}

// The example table that the build compiles from content/tables loads through the registry.
TEST(TableCompiler, BuiltGameTipsTableLoads) {
    // Roots left by an earlier test are dropped so that the table can come only from the built
    // resources, and the clearing at the end keeps this root from later tests.
    engine::Resources::ClearRoots();
    engine::Resources::AddRoot(TARVEL_RESOURCES_DIR);
    auto& tips = Tables::Instance().GameTips();
    ASSERT_FALSE(tips.items.empty());
    EXPECT_EQ(tips.items[0].Id, GameTipEnum::TapAttack);
    engine::Resources::ClearRoots();
}

}  // namespace
}  // namespace Tarvel
