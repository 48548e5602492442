#pragma once
// The converters between the data tables' rows and the battle's unit and effect templates, both ways.
#include "game/data/CreepTable.h"
#include "game/data/EffectTable.h"
#include "game/data/QuorExtensions.h"
#include "game/data/TowerTable.h"

namespace Dravik {
class UnitTower;
class UnitCreep;
class Effect;
class Stats;
}  // namespace Dravik

namespace Tarvel {

// Table rows applied to the battle's templates, and back. Each does nothing for none or for an object without a
// row.
class QuorExtensionsUnits : public QuorExtensions {
public:
    static void LoadCsv(Dravik::UnitTower* tower, const TowerRecord* rc);
    static void LoadCsv(Dravik::UnitTower* tower);  // the row of the tower's object name
    static void LoadCsv(Dravik::UnitCreep* unit);   // the row of the creep's template id
    static void LoadCsv(Dravik::Effect* eff);
    static void LoadCsv(Dravik::Effect* eff, const EffectRecord* rec);
    static TowerRecord ToTowerRecord(const Dravik::Stats& stats);
    static TowerRecord ToTowerRecord(const Dravik::UnitTower& tower);
    static CreepRecord ToCreepRecord(const Dravik::UnitCreep& creep);
    static EffectRecord ToEffectRecord(const Dravik::Effect& effect);
};

}  // namespace Tarvel
