// The authored item sprite catalogue pictures every item the player can hold with sprites of the item sheet.
#include "game/data/ItemSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteSheet.h"
#include "game/data/ItemType.h"
#include "game/data/Tables.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

// Searches the enum's names for the value and returns an empty string if it has none, so an
// unnamed id cannot match an entry that has a name.
std::string MemberName(ItemID id) {
    for (auto [name, value] : engine::EnumInfo<ItemID>::Names())
        if (value == int32_t(id)) return std::string(name);
    return "";
}

class ItemSpriteTest : public TestShippedTables {
protected:
    // Sets two roots, since the test reads the catalogue, the sheet and the tables together.
    void SetUp() override { UseResourceRoots({TARVEL_CONTENT_DIR, TARVEL_RESOURCES_DIR}); }
};

TEST_F(ItemSpriteTest, EveryHeldItemHasOneEntryOfSpritesInTheItemSheet) {
    auto catalogue = ItemSpriteCatalogue::Load();
    std::set<std::string> sheet;
    for (auto& s : engine::SpriteSheet::LoadAll(ItemSpriteCatalogue::SheetAddress)) sheet.insert(s.name);
    // Stops here when the sheet did not load; otherwise every sprite below would be reported as
    // absent.
    ASSERT_FALSE(sheet.empty());
    std::map<ItemID, int32_t> evolveLevels;  // the highest evolve level of each tower
    // The map creates an entry of 0 for a tower seen for the first time, so the maximum needs no
    // special first step.
    for (auto& row : T().TowerEvolve().items)
        evolveLevels[row.TowerItemId] = std::max(evolveLevels[row.TowerItemId], row.LevelEvolve);
    ASSERT_FALSE(evolveLevels.empty());

    std::map<ItemID, int> entries;
    // Looking up an item that is no tower gives level 0, so such an entry must list no other
    // looks. A tower whose highest evolve level is 3 must list exactly three.
    for (auto& e : catalogue.itemSprites) {
        ++entries[e.ID];
        EXPECT_EQ(e.name, MemberName(e.ID));
        EXPECT_TRUE(sheet.contains(e.sprite)) << e.name << ": " << e.sprite;
        for (auto& look : e.others) { EXPECT_TRUE(sheet.contains(look)) << e.name << ": " << look; }
        // A tower shows one look per evolve level above 0.
        EXPECT_EQ(e.others.size(), size_t(evolveLevels[e.ID])) << e.name;
    }
    // Gathers the items from the same groups the game code uses, so an item added to one of them
    // needs a catalogue entry before this test passes again.
    std::vector<ItemID> held(ItemType::allTowers().begin(), ItemType::allTowers().end());
    held.insert(held.end(), ItemType::Droids.begin(), ItemType::Droids.end());
    held.insert(held.end(), ItemType::Boosters.begin(), ItemType::Boosters.end());
    for (ItemID id : {ItemID::Coin, ItemID::Gem, ItemID::PlayTicket, ItemID::Chip, ItemID::DroidChip,
                      ItemID::Chest_Basic, ItemID::Chest_Rare, ItemID::Chest_Epic, ItemID::CoinInGame})
        held.push_back(id);
    // Exactly one is required: an item without an entry counts 0 and a duplicated one counts 2,
    // and both fail.
    for (ItemID id : held) EXPECT_EQ(entries[id], 1) << MemberName(id);

    ASSERT_FALSE(catalogue.bgItemSprite.empty());
    std::set<ItemID> backed;
    for (auto& bg : catalogue.bgItemSprite) {
        EXPECT_TRUE(sheet.contains(bg.sprite)) << bg.name;
        // Inserting reports false when the id is already there, so an item named by two
        // backgrounds fails at the second.
        for (ItemID id : bg.ID) { EXPECT_TRUE(backed.insert(id).second) << MemberName(id) << " has two backgrounds"; }
    }
    // Only towers must have a background; other items may go without.
    for (ItemID id : ItemType::allTowers()) EXPECT_TRUE(backed.contains(id)) << MemberName(id);
}

TEST(ItemSpriteCatalogue, MissingOrDamagedCatalogueLogsAndReadsEmpty) {
    auto root = TestFolderPath("tarvel-item-sprites");
    MakeFreshFolder(root, "Sprites");
    UseResourceRoots({root});
    struct Case { const char* text; const char* line; size_t items; };
    // The case without a file has to come first, because each later case writes the file and
    // leaves it there. In the last one the unknown "Nothing" is logged but its entry is kept, so
    // two items are expected.
    for (auto c : std::vector<Case>{
             {nullptr, "No item sprite catalogue", 0},
             {"[1, 2]", "is not a JSON object", 0},
             {R"({"itemSprites": [{"ID": "Gem", "sprite": "Item_Gem"}, {"ID": "Nothing"}]})", "Nothing", 2}}) {
        if (c.text) std::ofstream(root / "Sprites/ItemSprites.json") << c.text;
        // A new capture for each case keeps a line logged by an earlier one from satisfying this
        // check.
        engine::LogCapture log;
        auto catalogue = ItemSpriteCatalogue::Load();
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        ASSERT_EQ(catalogue.itemSprites.size(), c.items) << c.line;
        if (c.items) {
            EXPECT_EQ(catalogue.itemSprites[0].ID, ItemID::Gem);
            EXPECT_EQ(catalogue.itemSprites[1].ID, ItemID::None) << "an unknown item stays none";
        }
    }
    // The roots are dropped before the folder they point to is deleted, so later tests do not look
    // up resources in a folder that is gone.
    DropResourceRoots();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Tarvel
