#include "game/debug/PlaygroundTest.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/combat/Effect.h"
#include "game/combat/QuorExtensionsUnits.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/EffectTable.h"
#include "game/data/Tables.h"
#include "game/data/TowerTable.h"
#include "game/debug/DesignCsv.h"

namespace Tarvel {

bool PlaygroundTest::GenerateFileTower() {
    std::vector<TowerRecord> rows;
    Dravik::TowerDB::LoadDB();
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

void PlaygroundTest::LoadEffectDb() {
    engine::Log::Info("Effect table rows: " + std::to_string(Tables::Instance().Effect().items.size()));
}

}  // namespace Tarvel
