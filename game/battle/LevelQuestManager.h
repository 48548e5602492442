#pragma once
// The daily quests' level maker: a quest's level record on a random gauntlet map with all five tower groups, the
// player's towers, rewards scaled to the player's best tower, and waves made from tier templates whose creep
// names are placeholders filled from the quest's enemies by tier, plus the quest's boss. A data asset,
// "Managers/LevelQuestManager".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/LevelCurve.h"
#include "game/battle/LevelGenSetup.h"
#include "game/battle/LevelPaths.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/data/LevelRecord.h"
#include "game/data/SpawnerTable.h"
#include "game/data/TowerGroupId.h"

namespace Tarvel {

class TowerDataManager;

class LevelQuestManager : public engine::Component {
public:
    static constexpr std::string_view AssetPath = "Managers/LevelQuestManager";
    static void RegisterType();
    // The asset, loaded on first use and kept; loaded again once the kept one is gone. None when it cannot be read.
    static LevelQuestManager* Instance();

    // The tier a creep name stands for ("Tier_3" -> 3); none for a real creep name.
    static std::optional<int32_t> PlaceholderTier(CreepName name);

    // A new quest of tier `questLevel` on a gauntlet map other than `exceptMapId`: the map's fields, the player's
    // highest level, the five tower groups in a fixed order (then random groups for further platforms) and no
    // pre-built tower. An empty record (logged) when the table has no other map.
    LevelRecord GenerateLevelRecord(int32_t questLevel, int32_t exceptMapId);
    // Per tower group of the player, the tower used in it.
    static std::map<TowerGroupId, ItemID> GetTowersUsing(TowerDataManager& towers);
    std::map<TowerGroupId, ItemID> GetTowersUsing();
    // Coins (the level-up cost of the player's highest tower) and 100 gems, each divided by the tier's factor and
    // truncated. A tier without a factor above 0 divides by 1 (logged).
    static std::vector<ItemValue> GenerateRewards(int32_t tier, TowerDataManager& towers);
    std::vector<ItemValue> GenerateRewards(int32_t tier);
    // A random tower of levels 1 to 4 for a random group, then one of attack level at most 15 for every other group.
    static std::map<TowerGroupId, ItemID> GenerateTowersUsing();
    // The wave table of a quest: the tier's waves with their placeholders drawn from `enemies`, then the boss on
    // the waves of `bossWaveIdx`. `geSet` is set all zero. Never writes the player's level records.
    SpawnerTable GenerateLevel(const LevelRecord& lvlRc, const LevelPaths& paths,
                               const std::map<int32_t, std::vector<std::string>>& enemies, const std::string& boss,
                               Tarvel::LevelGenSetup& geSet);
    // The quest's copy of a tier wave: the same numbers, no fixed rows, and every placeholder of its creep entries
    // replaced by a creep drawn on its own from the quest's enemies of that tier (one without enemies is left out,
    // logged).
    static WaveGenSetup MakeQuestWave(const WaveGenSetup& tierWave,
                                      const std::map<int32_t, std::vector<std::string>>& enemies);
    // The number of waves of a quest of this tier; 0 for a tier without a setup.
    int32_t GetWaveCount(int32_t tier) const;

    // Clamps every setup into the wave generator's ranges, each value changed logged as an error naming this
    // manager, the setup, the wave and the field. Done once as the asset loads; returns the lines (empty when the
    // content is in range, which the content tests hold it to).
    std::vector<std::string> ClampSetups();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<LevelCurve>            spawnCurves;
    std::vector<LevelCurve>            rscCurves;
    std::vector<LevelCurve>            expCurves;
    std::vector<std::string>           bossName;     // the events screen draws each quest's boss from it
    std::vector<int32_t>               bossWaveIdx;  // waves that get the quest's boss
    std::vector<Tarvel::LevelGenSetup> levelGenSetup;  // one per quest tier; only its waves are used
    std::vector<WaveGenSetup>          wavesSetup;     // the tier waves of the last generated quest

private:
    // The manager of the content's asset, loaded once for the run.
    struct State {
        engine::Ref<LevelQuestManager> instance;
    };
    static State& S();
};

}  // namespace Tarvel
