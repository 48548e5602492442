/*
 * Edits rows of the in-memory tables and checks that the loaders carry them into the tower and
 * creep templates, the effect database and the booster catalogue. A loader called with false
 * applies the rows as they stand, and with true it reads the table again first, which discards the
 * edits. When that reading fails, the loader logs an error, keeps what was built before and
 * returns its size. The tables are shared through one instance, so the fixture reads them again
 * after each test.
 */
#include "game/combat/TablesCsv.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "game/data/AbilityTable.h"
#include "game/data/Tables.h"
#include "game/skills/AbilityDB.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {
namespace {

// Adds to the combat scene a way to reach a tower row for editing and the restoring of the tables
// afterwards.
class TablesCsvScene : public CombatScene {
protected:
    void TearDown() override {
        // This comes before the base class takes its scene down. Without it the edited rows would
        // stay in the shared tables and reach whatever test runs next in the process.
        Tarvel::ReadTablesAgain();  // drop the edited rows
        CombatScene::TearDown();
    }
    // Returns a reference into the table, so writing through it edits the row itself. The tests
    // ask for the row again at each use, since a reload may replace the rows and leave an older
    // reference dangling. An unknown id throws, which ends the test with a failure.
    static Tarvel::TowerRecord& TowerRow(Tarvel::ItemID id) {
        for (auto& r : Tarvel::Tables::Instance().Tower().items)
            if (r.Id == id) return r;
        throw std::runtime_error("no tower row");
    }
};

TEST_F(TablesCsvScene, EditedTowerRowsReachTheirTemplatesAndAReloadRestoresThePackagedRows) {
    struct Case { Tarvel::ItemID id; float cost; float range; float cooldown; };
    std::vector<Case> cases = {
        {Tarvel::ItemID::Cannon_3, 777, 9.5f, 0.25f},
        {Tarvel::ItemID::Cannon_2, 1, 0, 4},
    };
    for (auto& c : cases) {
        UnitTower* t = TowerDB::GetPrefab(TowerRow(c.id).prefabId);
        ASSERT_NE(t, nullptr);
        // This must be a copy and must be taken before the edits; a reference would follow them,
        // and the comparison after the reload would have nothing original to compare with.
        const Tarvel::TowerRecord packaged = TowerRow(c.id);
        TowerRow(c.id).Cost = c.cost;
        TowerRow(c.id).AttackRange = c.range;
        TowerRow(c.id).AttackCooldown = c.cooldown;
        // The template pointer was fetched before the edit, so the checks also show that the
        // loader writes into the existing template.
        Tarvel::TablesCsv::LoadTowerCsv(false);
        EXPECT_EQ(t->statsList[0].cost[0], c.cost);
        EXPECT_EQ(t->statsList[0].attackRange, c.range);
        EXPECT_EQ(t->statsList[0].cooldown, c.cooldown);
        Tarvel::TablesCsv::LoadTowerCsv(true);
        EXPECT_EQ(t->statsList[0].cost[0], packaged.Cost);
        EXPECT_EQ(t->statsList[0].attackRange, packaged.AttackRange);
        EXPECT_EQ(t->statsList[0].cooldown, packaged.AttackCooldown);
    }
}

TEST_F(TablesCsvScene, TheEffectDatabaseIsRebuiltWithOneEffectPerRow) {
    auto& rows = Tarvel::Tables::Instance().Effect().items;
    ASSERT_GE(rows.size(), 2u);
    struct Case { const char* edit; int32_t id; float duration; size_t size; };
    Tarvel::EffectRecord extra = rows[0];
    extra.Id = 999;
    extra.duration = 12;
    const size_t packaged = rows.size();
    // The cases run in order on the same rows and build on each other: with N packaged rows the
    // sizes go N, N + 1, N. The edited duration stays in place through the later cases.
    std::vector<Case> cases = {
        {"duration", rows[1].Id, 3.5f, packaged},
        {"appended", 999, 12, packaged + 1},
        {"dropped", rows[0].Id, rows[0].duration, packaged},
    };
    for (auto& c : cases) {
        const std::string edit = c.edit;
        if (edit == "duration") rows[1].duration = c.duration;
        if (edit == "appended") rows.push_back(extra);
        // The last row is the one the case before appended, so id 999 must be unknown again after
        // the loop.
        if (edit == "dropped") rows.pop_back();
        EXPECT_EQ(Tarvel::TablesCsv::LoadEffectCsv(false), int32_t(c.size)) << c.edit;
        ASSERT_EQ(EffectDB::GetList()->size(), c.size) << c.edit;
        // The database keeps the order of the table, so entry i answers for row i.
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ((*EffectDB::GetList())[i].prefabID, rows[i].Id);
        ASSERT_NE(EffectDB::GetPrefab(c.id), nullptr) << c.edit;
        EXPECT_EQ(EffectDB::GetPrefab(c.id)->duration, c.duration) << c.edit;
    }
    EXPECT_EQ(EffectDB::GetPrefab(999), nullptr);
}

TEST_F(TablesCsvScene, AnEffectTableThatCannotBeReloadedLeavesTheDatabaseAsItWas) {
    const size_t size = EffectDB::GetList()->size();
    // With no resource roots there is nothing to read the table from, which makes the reload fail.
    Tarvel::UseResourceRoots({});
    engine::LogCapture log;
    // Even on failure the return value is the number of effects held, so a caller cannot tell a
    // failed reload from the number alone; the logged error tells it.
    EXPECT_EQ(Tarvel::TablesCsv::LoadEffectCsv(true), int32_t(size));
    EXPECT_EQ(EffectDB::GetList()->size(), size);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "The effect table could not be reloaded; the effect database is left as it was"));
}

TEST_F(TablesCsvScene, EditedCreepRowsReachTheirTemplates) {
    auto& rows = Tarvel::Tables::Instance().Creep().items;
    ASSERT_FALSE(rows.empty());
    struct Case { size_t row; float hp; float speed; bool boss; const char* name; };
    // The first and the last row are edited, so a loader that stops early or skips an end is
    // noticed. The second case writes false and an empty name, which must overwrite the template
    // just as other values do.
    std::vector<Case> cases = {
        {0, 5000, 0.5f, true, "Edited"},
        {rows.size() - 1, 1, 9, false, ""},
    };
    for (auto& c : cases) {
        rows[c.row].hp = c.hp;
        rows[c.row].speed = c.speed;
        rows[c.row].isBoss = c.boss;
        rows[c.row].DisplayName = c.name;
        Tarvel::TablesCsv::LoadCreepCsv();
        UnitCreep* creep = CreepDB::GetItem(CreepDB::GetPrefabIndex(rows[c.row].prefabId));
        ASSERT_NE(creep, nullptr) << c.row;
        EXPECT_EQ(creep->statsList[0].hp, c.hp);
        EXPECT_EQ(creep->statsList[0].speed, c.speed);
        EXPECT_EQ(creep->isBoss, c.boss);
        EXPECT_EQ(creep->unitName, c.name);
    }
}

// The shipped catalogue holds one booster per ability row, filled from it; applying the table again rebuilds the
// catalogue row by row, and a table that cannot be reloaded leaves it as it was.
TEST_F(TablesCsvScene, TheBoosterCatalogueFollowsTheAbilityTableRowByRow) {
    auto& rows = Tarvel::Tables::Instance().Ability().items;
    ASSERT_GE(rows.size(), 2u);
    // The rows are captured by reference, so one check serves before and after the edits. A failed
    // size check returns from the lambda only, before the loop can index past the shorter list;
    // the test itself goes on.
    auto expectRows = [&](const char* when) {
        const std::vector<Ability>& list = AbilityDB::GetList();
        ASSERT_EQ(list.size(), rows.size()) << when;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(list[i].prefabID, rows[i].Id) << when;
            EXPECT_EQ(list[i].name, rows[i].Name) << when;
            EXPECT_EQ(list[i].stats.cooldown, rows[i].Cooldown) << when;
            EXPECT_EQ(list[i].stats.aoeRange, rows[i].AoeRadius) << when;
            EXPECT_EQ(list[i].stats.effectOnHitIDList, rows[i].EffectOnHit.ToListInt()) << when;
            EXPECT_EQ(list[i].effectType, rows[i].EffectType) << when;
        }
    };
    expectRows("shipped");
    rows[1].Cooldown = 99;
    // Copied from the first row with just the id changed, so the catalogue must tell the two
    // boosters apart by id.
    Tarvel::AbilityRecord extra = rows[0];
    extra.Id = 77;
    rows.push_back(extra);
    EXPECT_EQ(Tarvel::TablesCsv::LoadAbilityCsv(false), int32_t(rows.size()));
    expectRows("edited");
    ASSERT_NE(AbilityDB::GetPrefab(77), nullptr);

    // This size includes the appended row. A failed reload must therefore keep the edited
    // catalogue and not fall back to the packaged count, which is one less.
    const size_t size = rows.size();
    Tarvel::UseResourceRoots({});
    engine::LogCapture log;
    EXPECT_EQ(Tarvel::TablesCsv::LoadAbilityCsv(true), int32_t(size));
    EXPECT_EQ(AbilityDB::GetList().size(), size);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "The ability table could not be reloaded; the booster catalogue is left as it was"));
}

}  // namespace
}  // namespace Dravik
