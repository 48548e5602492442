/*
 * Checks the perk catalogue against the shipped tables. PerkDB::Init loads the catalogue on first
 * use in a game and then returns the same object, while the fixture's Catalogue puts a list of the
 * test's choice in its place. Two tests copy the shipped list that way and start a battle, so real
 * perks are bought and their results read back from PerkManager. The data is found through the
 * resource roots, which SetUp sets and TearDown drops, so a test that needs other data must switch
 * the roots before its first Init.
 */
#include "game/skills/PerkDB.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/data/Tables.h"
#include "tests/game/TestResources.h"
#include "tests/game/skills/PerkFixture.h"

namespace Dravik {
namespace {

class PerkDBTest : public PerkFixture {
protected:
    // The templates are cleared on both sides of a test, so that nothing built from one set of
    // roots is met under another; the last test works with a root of its own.
    void SetUp() override {
        PerkFixture::SetUp();
        engine::Templates::Clear();
        Tarvel::UseResourceRoots({TARVEL_RESOURCES_DIR});
    }
    void TearDown() override {
        engine::Templates::Clear();
        Tarvel::DropResourceRoots();
        PerkFixture::TearDown();
    }
    Tarvel::Tables& T() { return Tarvel::Tables::Instance(); }
};

int Errors(const engine::LogCapture& log) {
    int n = 0;
    for (const engine::LogLine& l : log.Lines()) n += l.level == engine::LogLevel::Error;
    return n;
}

TEST_F(PerkDBTest, TheShippedCatalogueListsEveryPerkRowAtThePositionOfItsId) {
    engine::LogCapture log;
    PerkDB* db = PerkDB::Init();
    EXPECT_EQ(PerkDB::Init(), db);
    EXPECT_EQ(Errors(log), 0);
    ASSERT_EQ(db->perkList.size(), T().Perk().items.size());
    // Perk ids run from 0 without gaps in list order. Tests that buy a shipped perk by passing its
    // id as a list position rely on this.
    for (size_t i = 0; i < db->perkList.size(); ++i) {
        const Perk& p = db->perkList[i];
        EXPECT_EQ(p.prefabID, int32_t(i));
        const Tarvel::PerkRecord* row = T().Perk().Get(p.prefabID);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(p.name, row->Name);
        EXPECT_EQ(p.type, row->PerkType);
        EXPECT_EQ(PerkDB::GetPrefabIndex(p.prefabID), int32_t(i));
    }
    EXPECT_EQ(PerkDB::GetRscIcon(), "perk_point");
    EXPECT_EQ(PerkDB::GetItem(-1), nullptr);
    EXPECT_EQ(PerkDB::GetItem(int32_t(db->perkList.size())), nullptr);
    EXPECT_EQ(PerkDB::GetPrefabIndex(100000), -1);
    EXPECT_EQ(PerkDB::GetPrefabIndex(nullptr), -1);
    PerkDB::UpdateLabel();
    EXPECT_EQ(PerkDB::label()[2], "2 - " + db->perkList[2].name);
}

TEST_F(PerkDBTest, ShippedPerksAreAllReachableAndCarryTheirKindOfValues) {
    PerkDB* db = PerkDB::Init();
    std::set<int32_t> ids;
    for (const Perk& p : db->perkList) ids.insert(p.prefabID);
    // Tower stars, evolves and gauntlet tiers hand perk ids that the catalogue must hold.
    for (const auto& star : T().TowerStar().items) EXPECT_TRUE(ids.count(star.UnlockPerkId)) << star.UnlockPerkId;
    for (const auto& evolve : T().TowerEvolve().items)
        for (int32_t id : evolve.UnlockPerkIds.ToListInt()) EXPECT_TRUE(ids.count(id)) << id;
    for (auto& tier : T().PerkTier().items)
        for (int32_t id : tier.PerkList.ToListInt()) EXPECT_TRUE(ids.count(id)) << id;
    // A perk whose description promises a percentage multiplies; gains of a whole amount add.
    for (const Perk& p : db->perkList) {
        // A negative EffectId in a row names no effect row, and the perk then carries the fallback
        // effect.
        const int32_t effectId = T().Perk().Get(p.prefabID)->EffectId;
        EXPECT_EQ(p.effect.prefabID, effectId < 0 ? PerkDB::FallbackEffectId : effectId) << p.name;
        if (!p.UseStats() && p.desp.find('%') != std::string::npos) {
            EXPECT_TRUE(p.IsMultiplier()) << p.name;
        }
    }
}

TEST_F(PerkDBTest, TheShippedBountyPerkRaisesKillGoldByATenth) {
    Catalogue(PerkDB::Init()->perkList);
    Battle();
    int32_t bounty = -1;
    for (const Perk& p : PerkManager::GetPerkList())
        if (p.name == "Bounty") bounty = p.prefabID;
    ASSERT_GE(bounty, 0);
    EXPECT_TRUE(Buy(bounty, false));
    // The second resource starts at 0 and must stay there, so the perk cannot be adding a flat
    // amount to both.
    std::vector<float> kill{10, 0};
    EXPECT_EQ(PerkManager::ApplyRscGainCreepKilled(kill), (std::vector<float>{11, 0}));
}

// The battle start buys the perks of the player's stars and evolves by id, free and silent.
TEST_F(PerkDBTest, AShippedSkillPerkGivesItsTowerTheSkillOfItsEffectRow) {
    Catalogue(PerkDB::Init()->perkList);
    Battle();
    const Perk* skillPerk = PerkManager::GetPerk(1);  // Mg_1's signature skill, for tower 0
    ASSERT_NE(skillPerk, nullptr);
    EXPECT_EQ(T().Perk().Get(*skillPerk), T().Perk().Get(1));
    EXPECT_EQ(T().PerkTier().GetTier(*PerkManager::GetPerk(206)), 0);
    EXPECT_TRUE(PerkManager::PurchasePerk(1, false, false));
    EXPECT_FALSE(PerkManager::PurchasePerk(1, false, false));
    // The expected skill is read from effect row 180, so the skill may change in the table without
    // touching this test, but the perk's link to that row may not.
    EXPECT_EQ(PerkManager::GetModSkillId(0, PerkUnitType::Tower), T().Effect().Get(180)->towerSkillId);
    EXPECT_EQ(PerkManager::GetModSkillId(0, PerkUnitType::Creep), -1);  // the walker shares the id
}

// The catalogue in use belongs to the running game: another game loads its own.
TEST_F(PerkDBTest, EachGameHasItsOwnCatalogue) {
    Catalogue({MakePerk(0, PerkType::GainLife)});
    EXPECT_EQ(PerkDB::Init(), db);
    {
        // While next lives it is the current game, and Init loads the shipped catalogue for it.
        // The block ends its life, so the checks after it see the first game again, whose labels
        // were never built.
        Tarvel::GameRoot next;
        PerkDB* shipped = PerkDB::Init();
        EXPECT_NE(shipped, db);
        EXPECT_EQ(shipped->perkList.size(), T().Perk().items.size());
        PerkDB::UpdateLabel();
        EXPECT_EQ(PerkDB::label().size(), shipped->perkList.size());
    }
    EXPECT_EQ(PerkDB::Init(), db);
    EXPECT_TRUE(PerkDB::label().empty());
}

TEST_F(PerkDBTest, WithoutTheCatalogueObjectEveryPerkRowBecomesAPerk) {
    // A resource root with the perk and effect tables and no catalogue object.
    const std::filesystem::path root = Tarvel::TestFolderPath("PerkDBTest");
    Tarvel::MakeFreshFolder(root, "Binary/Tables");
    const std::filesystem::path shipped = std::filesystem::path(TARVEL_RESOURCES_DIR) / "Binary/Tables";
    // Only these two tables are copied, so Init finds no catalogue object, logs one error and
    // builds the list from the perk rows in table order.
    for (const char* table : {"Perk", "Effect"})
        std::filesystem::copy(shipped / table, root / "Binary/Tables" / table);
    Tarvel::UseResourceRoots({root});
    engine::LogCapture log;
    PerkDB* db = PerkDB::Init();
    EXPECT_EQ(Errors(log), 1);
    ASSERT_EQ(db->perkList.size(), T().Perk().items.size());
    EXPECT_EQ(db->perkList[5].name, T().Perk().items[5].Name);
    // The roots go before the folder does, so that no root names a deleted place.
    Tarvel::DropResourceRoots();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Dravik
