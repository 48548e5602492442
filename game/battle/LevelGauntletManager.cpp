/*
 * Builds a gauntlet level's spawner table. The level record only selects the setup; wave strength
 * and boss hit points follow the player's highest level. Each wave draws its own curves and may be
 * followed at once by a boss row, whose name comes from the rotating list and not from the setup.
 * Of the setup's boss data only the delays are used here.
 */
#include "game/battle/LevelGauntletManager.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/data/QuorCollections.h"
#include "game/progress/PlayerAccess.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

void LevelGauntletManager::RegisterType() {
    engine::ComponentRegistry::Register<LevelGauntletManager>("LevelGauntletManager");
}

LevelGauntletManager::State& LevelGauntletManager::S() { return GameScope().State<State>(); }

LevelGauntletManager* LevelGauntletManager::Instance() {
    if (!S().instance) {
        RegisterType();
        engine::GameObject* asset = engine::Templates::Load(AssetPath);
        S().instance = asset ? asset->GetComponent<LevelGauntletManager>() : nullptr;
        // Clamped once per load, before GenerateLevel can use the setups.
        if (S().instance) S().instance->ClampSetups();
    }
    return S().instance.get();
}

SpawnerTable LevelGauntletManager::GenerateLevel(const LevelRecord& lvlRc, const LevelPaths& paths,
                                                 Tarvel::LevelGenSetup& geSet) {
    SpawnerTable table;
    Tarvel::LevelGenSetup* setup = Tarvel::LevelGenSetup::Find(LevelGenSetup, lvlRc.LevelId);
    if (!setup) {
        engine::Log::Error("No gauntlet level setup starts at or below level " + std::to_string(lvlRc.LevelId) +
                           "; the level has no waves");
        geSet = {};
        return table;
    }
    for (size_t w = 0; w < setup->waves.size(); ++w) {
        int32_t level = PlayerAccess::HighestLevel();
        // Three separate draws, so the curves of a wave need not share an index, and a curve may
        // come up again in a later wave. An empty list gives null.
        const LevelCurve* spawn = LevelCurve::Draw(spawnCurves);
        const LevelCurve* rsc = LevelCurve::Draw(rscCurves);
        const LevelCurve* exp = LevelCurve::Draw(expCurves);
        auto rows = setup->waves[w].Generate(level, int32_t(w), paths.ground, paths.flying, spawn, rsc, exp);
        table.items.insert(table.items.end(), rows.begin(), rows.end());

        if (std::find(bossWaveIdx.begin(), bossWaveIdx.end(), int32_t(w)) == bossWaveIdx.end()) continue;
        // The wave keeps its creeps and rotateBoss does not move.
        if (bossName.empty()) {
            engine::Log::Error("Gauntlet wave " + std::to_string(w) + " should bring a boss, but no boss is listed");
            continue;
        }
        int32_t count = int32_t(bossName.size());
        // The second remainder brings a negative count into range, as C++ keeps the sign: with 3
        // bosses, -1 gives -1, then 2, then index 2. A count of 4 gives index 1.
        const int32_t next = ((rotateBoss % count) + count) % count;
        std::string name = bossName[size_t(next)];
        // A count at the end of int goes on from the boss after this one rather than past the end.
        rotateBoss = rotateBoss == std::numeric_limits<int32_t>::max() ? next + 1 : rotateBoss + 1;
        float delay = QuorCollections::GetRandom(setup->BossSet.delayRandom);
        // The turn has already moved on, so a name without a creep row still uses up its place and
        // the next boss wave takes the following name.
        if (auto boss = Tarvel::LevelGenSetup::BossRecord(name, int32_t(w), delay, paths, level)) {
            // Set only on gauntlet boss rows; BossRecord leaves this field at its default.
            boss->TimeToNextWave = 4;
            table.items.push_back(std::move(*boss));
        }
    }
    geSet = *setup;
    return table;
}

std::vector<std::string> LevelGauntletManager::ClampSetups() {
    return Tarvel::LevelGenSetup::ClampAll(LevelGenSetup, "LevelGauntletManager");
}

void LevelGauntletManager::Visit(engine::FieldVisitor& v) {
    v.Field("spawnCurves", spawnCurves);
    v.Field("rscCurves", rscCurves);
    v.Field("expCurves", expCurves);
    v.Field("bossName", bossName);
    v.Field("bossWaveIdx", bossWaveIdx);
    v.Field("rotateBoss", rotateBoss);
    v.Field("LevelGenSetup", LevelGenSetup);
}

}  // namespace Tarvel
