/*
 * Copies table rows onto the databases held in memory. Towers and creeps are updated in place on
 * their existing templates, whereas effects and boosters are emptied and refilled. For those two a
 * forced reload is decoded into a table of its own first, so nothing is cleared before the rows
 * are at hand.
 */
#include "game/combat/TablesCsv.h"

#include "engine/core/Log.h"
#include "game/combat/Effect.h"
#include "game/combat/QuorExtensionsUnits.h"
#include "game/combat/UnitDB.h"
#include "game/data/QuorExtensions.h"
#include "game/data/Tables.h"
#include "game/skills/AbilityDB.h"

namespace Tarvel {

void TablesCsv::LoadTowerCsv(bool forceReload) {
    // Goes through the shared tables, unlike the effect and booster reloads, which decode a copy
    // for this call.
    if (forceReload) Tables::Instance().ReloadAll();
    if (auto* list = Dravik::TowerDB::GetList())
        for (auto& t : *list)
            if (t) QuorExtensionsUnits::LoadCsv(t.get());
}

int32_t TablesCsv::LoadEffectCsv(bool forceReload) {
    auto* list = Dravik::EffectDB::GetList();
    if (!list) return 0;
    // Owns the reloaded rows until the function returns, because `table` below may refer to them.
    std::unique_ptr<EffectTable> fresh;
    if (forceReload) {
        fresh = Tables::LoadBinary<EffectTable>(Tables::EffectTableAddress);
        if (!fresh) {
            engine::Log::Error("The effect table could not be reloaded; the effect database is left as it was");
            // The old size is returned, so the result alone does not tell a failed reload from a
            // successful one.
            return int32_t(list->size());
        }
    }
    const EffectTable& table = fresh ? *fresh : Tables::Instance().Effect();
    // Destroys the old effects: a pointer to one taken earlier must not be used after this. Units
    // also cache effect indices (see Unit::GetEffectOnHit), so a changed row order matters to
    // them.
    list->clear();
    for (const EffectRecord& row : table.items) {
        Dravik::Effect e;
        QuorExtensionsUnits::LoadCsv(&e, &row);
        list->push_back(std::move(e));
    }
    return int32_t(list->size());
}

void TablesCsv::LoadCreepCsv() {
    if (auto* list = Dravik::CreepDB::GetList())
        for (auto& c : *list)
            if (c) QuorExtensionsUnits::LoadCsv(c.get());
}

int32_t TablesCsv::LoadAbilityCsv(bool forceReload) {
    std::vector<Dravik::Ability>& list = Dravik::AbilityDB::GetList();
    std::unique_ptr<AbilityTable> fresh;
    if (forceReload) {
        fresh = Tables::LoadBinary<AbilityTable>(Tables::AbilityTableAddress);
        if (!fresh) {
            engine::Log::Error("The ability table could not be reloaded; the booster catalogue is left as it was");
            return int32_t(list.size());
        }
    }
    const AbilityTable& table = fresh ? *fresh : Tables::Instance().Ability();
    // Safe to empty only now that `table` is settled; the early return above must stay ahead of
    // it.
    list.clear();
    for (const AbilityRecord& row : table.items) {
        Dravik::Ability a;
        a.LoadCsv(row);
        list.push_back(std::move(a));
    }
    return int32_t(list.size());
}

}  // namespace Tarvel
