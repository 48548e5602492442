/*
 * Decides when a wave is over, pays its rewards, and builds new waves from settings that grow with
 * the wave index. Generate first fits the reward lists to the resource count and gathers the creep
 * items allowed in that wave, with a drawn weight for each. It then draws the sub-waves one by
 * one, each with a creep and a route. When the sub-waves differ, their creep counts are settled
 * last, because they share the total by the weights picked.
 */
#include "game/battle/Wave.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/GameControl.h"
#include "game/battle/Path.h"
#include "game/battle/RscManager.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/skills/AbilityManager.h"
#include "game/skills/PerkManager.h"

namespace Dravik {

bool Wave::CheckClear() const {
    // Untargetable creeps are kept in a list of their own, so a creep that cannot be targeted
    // still holds the wave open.
    return spawned && remainCount == 0 && SpawnManager::GetActiveUnitList().empty() &&
           SpawnManager::GetActiveUnitUntargetableList().empty();
}

// Each call pays the rewards again, so it must run once per wave. PerkManager counts waves from 1:
// index 0 is reported as wave 1.
void Wave::Cleared() {
    cleared = true;
    GameControl::GainLife(PerkManager::GetLifeGainOnWaveCleared(lifeGainOnCleared));
    RscManager::GainRsc(rscGainOnCleared, RscManager::GainType::WaveCleared);
    PerkManager::GainRsc(perkRscGainOnCleared);
    AbilityManager::GainRsc(PerkManager::GetAbRscGainOnWaveCleared(abilityRscGainOnCleared));
    PerkManager::WaveCleared(waveIdx + 1);
}

float Wave::GetSpawnDuration() const {
    float d = 0;
    for (const SubWave& s : subWaveList) d += s.GetSpawnDuration();
    return d;
}

float GenAttribute::GetValue(int w, bool) const {
    // The deviation is a fraction of the grown value: start 5, rate 2 and deviation 0.1 at wave 3
    // give 11 times 0.9 to 1.1, so 9.9 to 12.1. Each call draws anew.
    float v = (startValue + incrementRate * float(w)) * (1 + engine::Random::Range(-deviation, deviation));
    // A negative limit means no limit. std::clamp needs a low end that is not above its high end,
    // hence the inner max: limits 8 and 5 both give 8.
    if (limitMin >= 0 && limitMax >= 0) v = std::clamp(v, limitMin, std::max(limitMin, limitMax));
    else if (limitMin >= 0) v = std::max(limitMin, v);
    else if (limitMax >= 0) v = std::min(limitMax, v);
    return v;
}

int GenAttribute::GetValueInt(int w, bool debug) const { return RscManager::Round(GetValue(w, debug)); }

// Without a creep the item gets ID -1 and no prefab, and IsAvailable then refuses it.
GenItem::GenItem(UnitCreep* creep) : unitPrefabID(creep ? creep->prefabID : -1), prefab(creep) {}

bool GenItem::IsAvailable(int w) const {
    // A maxWave below 1 sets no upper end.
    return enabled && prefab && minWave <= w && (maxWave < 1 || maxWave >= w) && GetOdds(w) > 0;
}

std::vector<int32_t> GenItem::GetRscGain(int w) const {
    std::vector<int32_t> out;
    for (const GenAttribute& a : attRscGain) out.push_back(std::max(0, a.GetValueInt(w)));
    return out;
}

// Resizing keeps the attributes already set, cuts surplus ones and adds disabled ones, which yield
// 0.
void GenItem::VerifyRsc(int count) { attRscGain.resize(size_t(std::max(0, count)), GenAttribute(true)); }

void SpawnGenerator::Init() {
    if (init && GameControl::GetInstance()) return;
    init = true;
    const int n = RscManager::GetResourceCount();
    attRscGainOnCleared.resize(size_t(std::max(0, n)), GenAttribute(true));
    for (GenItem& item : genItemList) item.VerifyRsc(n);
}

int SpawnGenerator::ChooseOption(const std::vector<float>& odds) {
    std::vector<float> sums;
    float total = 0;
    // Odds of 1 and 3 give the sums 1 and 4, so a draw of 2.5 picks index 1.
    for (float o : odds) sums.push_back(total += o);
    if (sums.empty() || total == 0) return -1;
    const float r = engine::Random::Range(0.0f, total);
    for (size_t i = 0; i < sums.size(); ++i)
        if (sums[i] > r) return int(i);
    return 0;
}

int SpawnGenerator::ChooseOption(int count) { return count > 0 ? engine::Random::Range(0, count) : 0; }

Wave SpawnGenerator::Generate(int w) {
    Init();
    Wave wave(w);
    if (genItemList.empty()) {
        engine::Log::Warning("Error generating wave-" + std::to_string(w) + ", there's no unit information");
        return wave;
    }
    const int total = std::max(1, attTotalUnitCount.GetValueInt(w));
    // There are never more sub-waves than creeps, so that each can have at least one.
    const int subCount = std::min(total, attSubWaveCount.GetValueInt(w));
    std::vector<const GenItem*> items;
    std::vector<float> odds;
    for (const GenItem& item : genItemList)
        if (item.IsAvailable(w)) {
            items.push_back(&item);
            odds.push_back(item.GetOdds(w));
        }
    if (items.empty()) {
        engine::Log::Warning("Error generating wave-" + std::to_string(w) + ", no unit is eligible");
        return wave;
    }
    wave.lifeGainOnCleared = attLifeGainOnCleared.GetValueInt(w);
    wave.rscGainOnCleared.clear();
    for (const GenAttribute& a : attRscGainOnCleared) wave.rscGainOnCleared.push_back(float(a.GetValueInt(w)));
    wave.perkRscGainOnCleared = attPerkRscGainOnCleared.GetValueInt(w);
    wave.abilityRscGainOnCleared = attAbilityRscGainOnCleared.GetValueInt(w);

    // A new Wave starts with one default sub-wave, which must go before the drawn ones are added.
    wave.subWaveList.clear();
    std::vector<Path*> paths = Path::GetAllStartingPath();
    int startPos = paths.empty() ? 0 : ChooseOption(int(paths.size()));
    std::vector<float> pathWeights(paths.size(), 1.0f);
    int count = subCount;
    // With no starting route this limit makes the count 0, and the wave goes back with its rewards
    // but no sub-waves.
    if (limitSubWaveCountToPath) count = std::min(count, int(paths.size()));
    if (count <= 0) return wave;

    std::vector<float> weights;
    for (int k = 0; k < count; ++k) {
        SubWave sw;
        if (k > 0 && similarSubWave) {
            const SubWave& first = wave.subWaveList[0];
            // The copy takes over creep, count, delay and overrides; the route alone is chosen
            // afresh below.
            sw = first;
            sw.path = nullptr;
        } else {
            const int pick = std::max(0, ChooseOption(odds));
            const GenItem& item = *items[size_t(pick)];
            sw.prefab = item.prefab;
            sw.delay = k == 0 ? 0 : engine::Random::Range(0.0f, 5.0f);
            sw.spacing = item.GetInterval(w);
            // A lone sub-wave takes the whole total. Differing ones just note their weight here,
            // since their shares need the sum over all picks.
            if (count == 1) sw.spawnCount = total;
            else if (similarSubWave) sw.spawnCount = total / count;
            else weights.push_back(odds[size_t(pick)]);
            sw.HP = item.GetHP(w);
            sw.SH = item.GetSH(w);
            sw.speed = item.GetSpeed(w);
            sw.overrideRscGain = item.enableRscOverride;
            if (sw.overrideRscGain) sw.rscGain = item.GetRscGain(w);
        }
        if (!paths.empty()) {
            if (useAllPath && count >= int(paths.size())) {
                // Stepping round from a random start uses every route before one repeats: with
                // three routes and start 2 the order is 0, 1, 2.
                startPos = (startPos + 1) % int(paths.size());
                sw.path = paths[size_t(startPos)];
            } else {
                const int p = std::max(0, ChooseOption(pathWeights));
                sw.path = paths[size_t(p)];
                // A used route stays possible but less likely: of two routes, the one just taken
                // has 0.25 of 1.25, a 20% chance, next time.
                pathWeights[size_t(p)] *= 0.25f;
            }
        }
        wave.subWaveList.push_back(std::move(sw));
    }
    // Weights 3 and 1 with a total of 20 give 15 and 5 creeps. Rounding and the minimum of 1 can
    // move the sum off the total.
    if (count >= 2 && !similarSubWave) {
        float sum = 0;
        for (float x : weights) sum += x;
        for (size_t k = 0; k < wave.subWaveList.size() && k < weights.size(); ++k)
            wave.subWaveList[k].spawnCount =
                std::max(1, RscManager::Round(sum > 0 ? weights[k] / sum * float(total) : 0.0f));
    }
    return wave;
}

// Rebuilds the list in database order. An item whose creep is no longer in the database is
// dropped, and a new creep starts with all overrides on.
void SpawnGenerator::UpdateUnitList() {
    std::vector<GenItem> list;
    if (auto* creeps = CreepDB::GetList())
        for (auto& c : *creeps) {
            if (!c) continue;
            auto it = std::find_if(genItemList.begin(), genItemList.end(),
                                   [&](const GenItem& g) { return g.unitPrefabID == c->prefabID; });
            if (it != genItemList.end()) list.push_back(*it);
            else {
                GenItem item(c.get());
                item.SetAllOverride(true);
                list.push_back(item);
            }
        }
    genItemList = std::move(list);
}

}  // namespace Dravik
