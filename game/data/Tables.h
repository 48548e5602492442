#pragma once
// The one registry of the packaged data tables, one per running game (held in its root). Each named table is
// decoded from its "Binary/Tables/..." resource on first access and kept for the life of the game; the per-level wave tables are decoded at every request
// and belong to the caller. A table that is missing or unreadable logs an error and reads as empty, and the next
// access tries again.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/AbilityTable.h"
#include "game/data/CreepTable.h"
#include "game/data/EffectTable.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameEventsTable.h"
#include "game/data/GameTipTable.h"
#include "game/data/MapTable.h"
#include "game/data/MapTableGauntlet.h"
#include "game/data/PerkTable.h"
#include "game/data/PerkTierTable.h"
#include "game/data/SkillTable.h"
#include "game/data/SpawnerTable.h"
#include "game/data/TowerEvolveTable.h"
#include "game/data/TowerStarTable.h"
#include "game/data/TowerTable.h"
#include "game/data/UnlockItemTalbe.h"

namespace Tarvel {

class Tables {
public:
    // Resource names, relative to "Binary/".
    static constexpr std::string_view TowerTableAddress = "Tables/Tower";
    static constexpr std::string_view EffectTableAddress = "Tables/Effect";
    static constexpr std::string_view CreepTableAddress = "Tables/Creep";
    static constexpr std::string_view TowerStarAddress = "Tables/TowerStar";
    static constexpr std::string_view TowerEvolveAddress = "Tables/TowerEvolve";
    static constexpr std::string_view SkillAddress = "Tables/Skill";
    static constexpr std::string_view SkillCreepAddress = "Tables/SkillCreep";
    static constexpr std::string_view MapTableAddress = "Tables/Map";
    static constexpr std::string_view GameConfigAddress = "Tables/GameConfig";
    static constexpr std::string_view PerkTableAddress = "Tables/Perk";
    static constexpr std::string_view AbilityTableAddress = "Tables/Ability";
    static constexpr std::string_view PetTableAddress = "Tables/Pet";  // declared, never loaded
    static constexpr std::string_view PerkTierTableAddress = "Tables/PerkTier";
    static constexpr std::string_view MapGauntletTableAddress = "Tables/MapGauntlet";
    static constexpr std::string_view GameEventsTableAddress = "Tables/GameEvents";
    static constexpr std::string_view UnlockItemsTableAddress = "Tables/UnlockItems";
    static constexpr std::string_view GameTipsTableAddress = "Tables/GameTips";
    static constexpr std::string_view LevelsPrefix = "Tables/Levels/level_";
    static constexpr std::string_view LevelsGauntletPrefix = "Tables/LevelsGauntlet/level_";

    // The running game's registry, created on the first call.
    static Tables& Instance();

    // The cached tables; an absent table reads as empty (and is looked for again at the next access).
    TowerTable& Tower();
    EffectTable& Effect();
    CreepTable& Creep();
    MapTable& Map();
    MapTableGauntlet& MapGauntlet();
    GameEventsTable& GameEvents();
    UnlockItemTalbe& UnlockItems();
    GameTipTable& GameTips();
    TowerStarTable& TowerStar();
    TowerEvolveTable& TowerEvolve();
    SkillTable& Skill();
    SkillTable& SkillCreep();
    GameConfigTable& Config();
    PerkTable& Perk();
    AbilityTable& Ability();
    PerkTierTable& PerkTier();

    // Loads the tower, map and gauntlet-map tables again. Tables handed out before stay alive and unchanged.
    void ReloadAll();

    // Uncached per-level wave tables: "Tables/Levels/level_" + id with at least four digits (7 -> level_0007).
    static SpawnerTable GetSpawnerTable(int32_t levelId);
    static SpawnerTable GetSpawnerTable(std::string_view fileName);
    static SpawnerTable GetSpawnerTableGauntlet(int32_t levelId);
    // The level id as the wave files name it: at least four digits.
    static std::string LevelFileNumber(int32_t levelId);

    // Decodes the resource "Binary/" + path as a T. Null when it is missing (error line), unreadable (error line
    // with the decoder's message) or holds another table class (no line).
    template <class T>
    static std::unique_ptr<T> LoadBinary(std::string_view path) {
        auto table = std::make_unique<T>();
        return LoadInto(path, engine::TypeOf<T>(), table.get()) ? std::move(table) : nullptr;
    }

private:
    static bool LoadInto(std::string_view path, const engine::TypeDesc& type, void* out);

    template <class T>
    T& Cached(std::unique_ptr<T>& field, std::string_view address);
    template <class T>
    void Reload(std::unique_ptr<T>& field, std::string_view address);

    std::unique_ptr<TowerTable> tower;
    std::unique_ptr<EffectTable> effect;
    std::unique_ptr<CreepTable> creep;
    std::unique_ptr<MapTable> map;
    std::unique_ptr<MapTableGauntlet> mapGauntlet;
    std::unique_ptr<GameEventsTable> gameEvents;
    std::unique_ptr<UnlockItemTalbe> unlockItems;
    std::unique_ptr<GameTipTable> gameTips;
    std::unique_ptr<TowerStarTable> towerStar;
    std::unique_ptr<TowerEvolveTable> towerEvolve;
    std::unique_ptr<SkillTable> skill;
    std::unique_ptr<SkillTable> skillCreep;
    std::unique_ptr<GameConfigTable> config;
    std::unique_ptr<PerkTable> perk;
    std::unique_ptr<AbilityTable> ability;
    std::unique_ptr<PerkTierTable> perkTier;
    // Tables replaced by ReloadAll: kept so that references handed out earlier stay valid.
    std::vector<std::shared_ptr<void>> retired;
};

}  // namespace Tarvel
