/*
 * Loads the packaged data tables and hands them out by reference. Each accessor passes its own
 * pointer and address to `Cached`, which decodes through `LoadBinary` and `LoadInto` while the
 * pointer is null. `ReloadAll` swaps three of these pointers for new tables and moves the old ones
 * to `retired`. The wave tables bypass the pointers and are returned by value.
 */
#include "game/data/Tables.h"

#include <cstdio>
#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/nrbf/Nrbf.h"
#include "game/data/GameRoot.h"

namespace Tarvel {
namespace {

// The decoder reports a root of another class with this opening; such a file is not an error here.
using engine::nrbf::IsOtherRootClass;

template <class T>
T& EmptyTable() {
    // One object per type, so `Skill` and `SkillCreep` share it. Clearing it on each call keeps a
    // caller's writes from showing up in the next failed access, but it also clears references
    // handed out earlier.
    static T empty;
    empty = T{};
    return empty;
}

}  // namespace

Tables& Tables::Instance() { return GameScope().State<Tables>(); }

bool Tables::LoadInto(std::string_view path, const engine::TypeDesc& type, void* out) {
    std::string resource = "Binary/" + std::string(path);
    auto bytes = engine::Resources::LoadBytes(resource);
    if (!bytes) {
        engine::Log::Error("Cannot load assets at " + resource + "! Returning default...");
        return false;
    }
    std::string error;
    if (engine::nrbf::ReadObject(std::span<const uint8_t>(*bytes), type, out, error)) return true;
    // A root of another class still returns false, only without the error line.
    if (!IsOtherRootClass(error)) engine::Log::Error("Cannot read the table " + resource + ": " + error);
    return false;
}

template <class T>
T& Tables::Cached(std::unique_ptr<T>& field, std::string_view address) {
    // After a failed load the pointer stays null, so every later access decodes, and may log,
    // again.
    if (!field) field = LoadBinary<T>(address);
    return field ? *field : EmptyTable<T>();
}

template <class T>
void Tables::Reload(std::unique_ptr<T>& field, std::string_view address) {
    // The `shared_ptr<void>` still destroys the table as a T. Retired tables are not dropped here,
    // so each reload adds to the memory held.
    if (field) retired.push_back(std::shared_ptr<T>(std::move(field)));
    // When this load fails the field is null, and readers get the empty table rather than the
    // retired one.
    field = LoadBinary<T>(address);
}

TowerTable& Tables::Tower() { return Cached(tower, TowerTableAddress); }
EffectTable& Tables::Effect() { return Cached(effect, EffectTableAddress); }
CreepTable& Tables::Creep() { return Cached(creep, CreepTableAddress); }
MapTable& Tables::Map() { return Cached(map, MapTableAddress); }
MapTableGauntlet& Tables::MapGauntlet() { return Cached(mapGauntlet, MapGauntletTableAddress); }
GameEventsTable& Tables::GameEvents() { return Cached(gameEvents, GameEventsTableAddress); }
UnlockItemTalbe& Tables::UnlockItems() { return Cached(unlockItems, UnlockItemsTableAddress); }
GameTipTable& Tables::GameTips() { return Cached(gameTips, GameTipsTableAddress); }
TowerStarTable& Tables::TowerStar() { return Cached(towerStar, TowerStarAddress); }
TowerEvolveTable& Tables::TowerEvolve() { return Cached(towerEvolve, TowerEvolveAddress); }
SkillTable& Tables::Skill() { return Cached(skill, SkillAddress); }
SkillTable& Tables::SkillCreep() { return Cached(skillCreep, SkillCreepAddress); }
GameConfigTable& Tables::Config() { return Cached(config, GameConfigAddress); }
PerkTable& Tables::Perk() { return Cached(perk, PerkTableAddress); }
AbilityTable& Tables::Ability() { return Cached(ability, AbilityTableAddress); }
PerkTierTable& Tables::PerkTier() { return Cached(perkTier, PerkTierTableAddress); }

void Tables::ReloadAll() {
    Reload(tower, TowerTableAddress);
    Reload(map, MapTableAddress);
    Reload(mapGauntlet, MapGauntletTableAddress);
}

std::string Tables::LevelFileNumber(int32_t levelId) {
    char buf[16];
    // Widening before taking the absolute value keeps the lowest `int32_t` from overflowing. The
    // sign is added after the padding: -7 gives "-0007", and 12345 keeps its five digits.
    std::snprintf(buf, sizeof buf, "%04lld", std::llabs(static_cast<long long>(levelId)));
    return levelId < 0 ? "-" + std::string(buf) : std::string(buf);
}

SpawnerTable Tables::GetSpawnerTable(int32_t levelId) {
    return GetSpawnerTable(std::string(LevelsPrefix) + LevelFileNumber(levelId));
}

SpawnerTable Tables::GetSpawnerTable(std::string_view fileName) {
    auto table = LoadBinary<SpawnerTable>(fileName);
    return table ? std::move(*table) : SpawnerTable{};
}

SpawnerTable Tables::GetSpawnerTableGauntlet(int32_t levelId) {
    return GetSpawnerTable(std::string(LevelsGauntletPrefix) + LevelFileNumber(levelId));
}

}  // namespace Tarvel
