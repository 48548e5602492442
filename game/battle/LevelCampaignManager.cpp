/*
 * Builds a campaign level's spawner table and a readable report of all setups. Instance hands out
 * the manager only after its setups are clamped, so GenerateLevel works on values already in
 * range. GenerateLevel finds the setup for the level number, turns its waves into rows in order,
 * adds a boss row where the setup asks for one, and copies the setup out to the caller.
 * ShowEnemyInLevel reads the same setups without changing them and writes only the two report
 * strings.
 */
#include "game/battle/LevelCampaignManager.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/data/MapTable.h"
#include "game/data/QuorCollections.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

namespace {

// A curve list may be shorter than the wave list: with 3 curves, wave index 3 yields null, and
// Generate then receives null in place of a curve.
const LevelCurve* At(const std::vector<LevelCurve>& curves, size_t i) { return i < curves.size() ? &curves[i] : nullptr; }

// Every distinct name of the lists, in first-seen order, each followed by " | ".
template <class Lists>
std::string DistinctNames(const Lists& lists) {
    // A linear search instead of a set keeps first-seen order: the lists {A, B} and {B, C} give "A
    // | B | C | ", with the separator also after the last name.
    std::vector<CreepName> seen;
    std::string out;
    for (const std::vector<CreepName>& list : lists)
        for (CreepName n : list)
            if (std::find(seen.begin(), seen.end(), n) == seen.end()) {
                seen.push_back(n);
                out += ZombieGenSetup::NameText(n) + " | ";
            }
    return out;
}

std::string Number(float f) {
    std::string s = std::to_string(f);
    // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5".
    // Trimming stops at the point, which protects the zeros of whole numbers: 10 becomes "10."
    // here and "10" after the next step.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void LevelCampaignManager::RegisterType() {
    engine::ComponentRegistry::Register<LevelCampaignManager>("LevelCampaignManager");
}

LevelCampaignManager::State& LevelCampaignManager::S() { return GameScope().State<State>(); }

LevelCampaignManager* LevelCampaignManager::Instance() {
    // A failed load leaves the reference empty, so the next call tries again instead of
    // remembering the failure.
    if (!S().instance) {
        // Registration comes before the load so that the component's name is known when the
        // template is read.
        RegisterType();
        engine::GameObject* asset = engine::Templates::Load(AssetPath);
        S().instance = asset ? asset->GetComponent<LevelCampaignManager>() : nullptr;
        // Clamping happens once per load, before the pointer reaches a caller; GenerateLevel does
        // not clamp again.
        if (S().instance) S().instance->ClampSetups();
    }
    return S().instance.get();
}

SpawnerTable LevelCampaignManager::GenerateLevel(const LevelRecord& lvlRc, const LevelPaths& paths,
                                                 Tarvel::LevelGenSetup& geSet) {
    SpawnerTable table;
    // Inside this class the plain name LevelGenSetup means the vector member, so the type needs
    // its Tarvel:: qualifier. The pointer leads into that vector, not to a copy, so whatever
    // Generate writes to a wave stays in the kept manager.
    Tarvel::LevelGenSetup* setup = Tarvel::LevelGenSetup::Find(LevelGenSetup, lvlRc.LevelId);
    if (!setup) {
        engine::Log::Error("No campaign level setup starts at or below level " + std::to_string(lvlRc.LevelId) +
                           "; the level has no waves");
        // Resetting the output keeps the caller from reading a setup left over from an earlier
        // level.
        geSet = {};
        return table;
    }
    for (size_t i = 0; i < setup->waves.size(); ++i) {
        // The index i serves both as the wave number of the rows and as the position in the three
        // curve lists, so reordering waves also changes which curves shape them.
        auto rows = setup->waves[i].Generate(lvlRc.LevelId, int32_t(i), paths.ground, paths.flying, At(spawnCurves, i),
                                             At(rscCurves, i), At(expCurves, i));
        table.items.insert(table.items.end(), rows.begin(), rows.end());
    }
    if (setup->IsBossLevel) {
        // The name is drawn first, then the delay, and BossRecord draws the path last. Changing
        // this order changes the result of a given random sequence.
        std::string name = ZombieGenSetup::NameText(QuorCollections::GetRandom(setup->BossSet.zombieNameEnumRandom));
        float delay = QuorCollections::GetRandom(setup->BossSet.delayRandom);
        // BossRecord returns nothing when the name has no creep row; the table then keeps its
        // ordinary waves and the level goes on without a boss.
        if (auto boss = Tarvel::LevelGenSetup::BossRecord(name, setup->BossWaveIdx, delay, paths, lvlRc.LevelId))
            table.items.push_back(std::move(*boss));
    }
    // Taken after generation, so that it holds the creep names this battle drew.
    geSet = *setup;
    return table;
}

bool LevelCampaignManager::IsBossLevel(int32_t levelId) const { return MapTable::IsBossLevel(levelId, LevelGenSetup); }

void LevelCampaignManager::ShowEnemyInLevel() {
    // Assigned rather than appended, so a second call replaces the report.
    EnemyInLevel = "EnemyInLevel\n";
    for (const Tarvel::LevelGenSetup& setup : LevelGenSetup) {
        // Both maxima start at 0, so an empty setup reports 0. The delay maximum covers the
        // `zombies` sets only; `zombiePresents` adds names but no delays.
        float maxDuration = 0, maxDelay = 0;
        std::vector<std::vector<CreepName>> presents, zombieNames;
        for (const WaveGenSetup& wave : setup.waves) {
            maxDuration = std::max(maxDuration, wave.spawnDuration);
            for (const ZombieGenSetup& z : wave.zombies) {
                for (float d : z.delayRandom) maxDelay = std::max(maxDelay, d);
                zombieNames.push_back(z.zombieNameEnumRandom);
            }
            for (const ZombieGenSetup& z : wave.zombiePresents) presents.push_back(z.zombieNameEnumRandom);
        }
        EnemyInLevel += "\nLv." + std::to_string(setup.FromLevel) + " MaxSpawnDuration: " + Number(maxDuration) +
                        " MaxSubWaveDelay " + Number(maxDelay) + ":\n";
        EnemyInLevel += "--- Present: " + DistinctNames(presents) + "\n";
        EnemyInLevel += "--- Boss: ";
        // Boss names are listed as they stand, repeats included, unlike the two lists that go
        // through DistinctNames.
        for (CreepName n : setup.BossSet.zombieNameEnumRandom) EnemyInLevel += ZombieGenSetup::NameText(n) + " | ";
        EnemyInLevel += "\n--- Zombie: " + DistinctNames(zombieNames) + "\n";
    }

    ErrorInfo.clear();
    for (const Tarvel::LevelGenSetup& setup : LevelGenSetup) {
        std::string from = std::to_string(setup.FromLevel);
        std::string messages;
        if (setup.waves.empty()) messages += "\nlevel from " + from + " has no waves!";
        for (size_t w = 0; w < setup.waves.size(); ++w) {
            const WaveGenSetup& wave = setup.waves[w];
            // The wave line does not name its level; the "From Level" line that closes the setup's
            // block does.
            if (wave.zombies.empty()) messages += "\nwaves " + std::to_string(w) + " has no zombie!";
            for (size_t z = 0; z < wave.zombies.size(); ++z) {
                std::string where = "level from " + from + " | wave index " + std::to_string(w) +
                                    " | zombie set index " + std::to_string(z);
                if (wave.zombies[z].zombieNameEnumRandom.empty()) messages += "\n\tname error: " + where;
                if (wave.zombies[z].delayRandom.empty()) messages += "\n\tdelay error: " + where;
            }
        }
        // Setups without messages add nothing, so an empty ErrorInfo means that none of these
        // checks found a fault.
        if (!messages.empty()) ErrorInfo += messages + "\nFrom Level " + from + "==============================";
    }
}

std::vector<std::string> LevelCampaignManager::ClampSetups() {
    return Tarvel::LevelGenSetup::ClampAll(LevelGenSetup, "LevelCampaignManager");
}

void LevelCampaignManager::Visit(engine::FieldVisitor& v) {
    v.Field("LevelGenSetup", LevelGenSetup);
    v.Field("spawnCurves", spawnCurves);
    v.Field("rscCurves", rscCurves);
    v.Field("expCurves", expCurves);
    v.Field("ErrorInfo", ErrorInfo);
    v.Field("EnemyInLevel", EnemyInLevel);
}

}  // namespace Tarvel
