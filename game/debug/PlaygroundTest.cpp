/*
 * Small developer checks on the game's data. The two generators load a unit database, convert its
 * entries to table records and pass the rows to DesignCsv. The two readers draw one row through
 * RandomRow, which loads its own copy of the table, while the level and effect checks go through
 * the shared Tables instance and log a count.
 */
#include "game/debug/PlaygroundTest.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/Effect.h"
#include "game/combat/QuorExtensionsUnits.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/EffectTable.h"
#include "game/data/MapTable.h"
#include "game/data/Tables.h"
#include "game/data/TowerTable.h"
#include "game/debug/DesignCsv.h"

namespace Tarvel {

bool PlaygroundTest::GenerateFileTower() {
    std::vector<TowerRecord> rows;
    Dravik::TowerDB::LoadDB();
    // Empty entries are skipped. Without a list the file is still written, holding the header
    // alone.
    if (auto* list = Dravik::TowerDB::GetList())
        for (auto& tower : *list)
            if (tower) rows.push_back(QuorExtensionsUnits::ToTowerRecord(*tower));
    return DesignCsv::Write("Tower.csv", rows);
}

bool PlaygroundTest::GenerateFileEffect() {
    std::vector<EffectRecord> rows;
    Dravik::EffectDB::LoadDB();
    if (auto* list = Dravik::EffectDB::GetList())
        for (const Dravik::Effect& effect : *list) rows.push_back(QuorExtensionsUnits::ToEffectRecord(effect));
    return DesignCsv::Write("Effect.csv", rows);
}

namespace {

// A random row of the table at `address`, read afresh from the package (not the cached table).
template <class Table>
std::optional<typename decltype(Table::items)::value_type> RandomRow(std::string_view address) {
    // The table is owned here and freed on return, so the row must be handed back by value, not as
    // a pointer into it.
    std::unique_ptr<Table> table = Tables::LoadBinary<Table>(address);
    if (!table || table->items.empty()) {
        engine::Log::Error("Playground: the table " + std::string(address) + " has no rows");
        return std::nullopt;
    }
    // Relies on Range leaving out its upper bound: with 5 rows the index must stay within 0 to 4.
    // The check above rules out an empty table.
    return table->items[size_t(engine::Random::Range(0, int(table->items.size())))];
}

}  // namespace

std::optional<TowerRecord> PlaygroundTest::ReadFileTower() {
    std::optional<TowerRecord> row = RandomRow<TowerTable>(Tables::TowerTableAddress);
    if (row) engine::Log::Error("Playground: a tower row's Id: " + std::to_string(int32_t(row->Id)));
    return row;
}

std::optional<EffectRecord> PlaygroundTest::ReadFileEffect() {
    std::optional<EffectRecord> row = RandomRow<EffectTable>(Tables::EffectTableAddress);
    if (row) engine::Log::Error("Playground: an effect row's DisplayName: " + row->DisplayName);
    return row;
}

int32_t PlaygroundTest::ShowLevelStats(int32_t levelIdx) {
    const LevelRecord* level = Tables::Instance().Map().GetLevel(levelIdx);
    if (!level) {
        engine::Log::Error("Playground: the map table has no level " + std::to_string(levelIdx));
        // Sets an unknown level apart from one that has 0 waves.
        return -1;
    }
    // The count comes from the level's own wave file, not from whatever battle happens to be running.
    const int32_t waves = Tables::GetSpawnerTable(level->Id).GetTotalWave();
    engine::Log::Info("total wave = " + std::to_string(waves));
    return waves;
}

// Counts the rows of the shared table, unlike ReadFileEffect, which loads a fresh one.
void PlaygroundTest::LoadEffectDb() {
    engine::Log::Info("Effect table rows: " + std::to_string(Tables::Instance().Effect().items.size()));
}

}  // namespace Tarvel
