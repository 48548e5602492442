/*
 * Turns a quest tier into a playable level and keeps the manager that holds the tier templates.
 * GenerateLevelRecord stores the tier in the record's Id, and GenerateLevel later uses that Id to
 * pick the setup, so the two must agree on its meaning. From there each template wave goes through
 * MakeQuestWave, which swaps placeholder names for creeps, and then generates its spawner rows.
 * The overloads without a tower manager look up the player's own and return an empty result when
 * it is not loaded. GenerateLevel also overwrites `wavesSetup`, so the shared instance changes
 * with each quest that has a setup.
 */
#include "game/battle/LevelQuestManager.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/UserData.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

namespace {

// The tower groups every quest offers, in platform order.
const std::vector<std::string> QuestGroups{"Acid", "Cannon", "Ice", "Mg", "Thunder"};

// Null when there is no user as well as when the user has no tower manager; both cases log the
// same error, so callers only need to test the pointer.
TowerDataManager* PlayerTowers() {
    UserData* user = UserData::Instance();
    TowerDataManager* towers = user ? user->towerDataManager.get() : nullptr;
    if (!towers) engine::Log::Error("LevelQuestManager: the player's tower data is not loaded");
    return towers;
}

}  // namespace

void LevelQuestManager::RegisterType() {
    engine::ComponentRegistry::Register<LevelQuestManager>("LevelQuestManager");
}

LevelQuestManager::State& LevelQuestManager::S() { return GameScope().State<State>(); }

LevelQuestManager* LevelQuestManager::Instance() {
    // A failed load leaves the reference empty, so the next call tries again instead of
    // remembering the failure.
    if (!S().instance) {
        RegisterType();
        engine::GameObject* asset = engine::Templates::Load(AssetPath);
        S().instance = asset ? asset->GetComponent<LevelQuestManager>() : nullptr;
        // Clamping sits inside the load branch: it runs once per load, before a caller can
        // generate waves from the setups.
        if (S().instance) S().instance->ClampSetups();
    }
    return S().instance.get();
}

std::optional<int32_t> LevelQuestManager::PlaceholderTier(CreepName name) {
    std::string text = ZombieGenSetup::NameText(name);
    constexpr std::string_view prefix = "Tier_";
    if (!text.starts_with(prefix)) return std::nullopt;
    int32_t tier = 0;
    // The number must fill the rest of the name: "Tier_12" gives 12, while "Tier_" has no digits
    // and "Tier_3x" stops before the end, so both count as real creep names.
    auto [end, ec] = std::from_chars(text.data() + prefix.size(), text.data() + text.size(), tier);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return tier;
}

LevelRecord LevelQuestManager::GenerateLevelRecord(int32_t questLevel, int32_t exceptMapId) {
    // An `exceptMapId` that matches no row excludes nothing, so the draw is then over the whole
    // table.
    std::vector<const LevelRecordGauntlet*> maps;
    for (const LevelRecordGauntlet& rc : Tables::Instance().MapGauntlet().items)
        if (rc.MapId != exceptMapId) maps.push_back(&rc);
    if (maps.empty()) {
        engine::Log::Error("No gauntlet map other than map " + std::to_string(exceptMapId) + " for a quest");
        return LevelRecord{};
    }
    const LevelRecordGauntlet& map = *QuorCollections::GetRandom(maps);
    LevelRecord rc;
    // The Id is the quest's tier, not a row number of a level table; GenerateLevel indexes
    // `levelGenSetup` with it.
    rc.Id = questLevel;
    rc.LevelId = PlayerAccess::HighestLevel();
    rc.MapId = map.MapId;
    rc.PrefabMap = map.PrefabMap;
    rc.BgMusic = map.BgMusic;
    rc.MapIcon = map.MapIcon;
    rc.ResourceStart = map.ResourceStart;

    // Platforms 0 to 4 get the five groups in this order; further platforms random groups.
    std::vector<std::string> towersSet = QuestGroups;
    // Only the length of the map's own list matters, its groups are ignored. Seven entries give
    // the five fixed groups plus two random ones; three entries still give five.
    int32_t platforms = int32_t(map.TowersSet.ToListString().size());
    for (int32_t i = 5; i < platforms; ++i) towersSet.push_back(QuorCollections::GetRandom(QuestGroups));
    rc.TowersSet = QuorValue(towersSet);
    // One "None" per platform keeps this list as long as `TowersSet`.
    rc.TowersPrebuilt = QuorValue(std::vector<std::string>(towersSet.size(), "None"));
    return rc;
}

std::map<TowerGroupId, ItemID> LevelQuestManager::GetTowersUsing(TowerDataManager& towers) {
    std::map<TowerGroupId, ItemID> using_;
    for (TowerGroupData& group : towers.towerGroups) using_[group.groupId] = towers.usingTowerId(group);
    return using_;
}

std::map<TowerGroupId, ItemID> LevelQuestManager::GetTowersUsing() {
    TowerDataManager* towers = PlayerTowers();
    return towers ? GetTowersUsing(*towers) : std::map<TowerGroupId, ItemID>{};
}

std::vector<ItemValue> LevelQuestManager::GenerateRewards(int32_t tier, TowerDataManager& towers) {
    std::vector<float> factors = GameConfigTable::QuestCoinRewardMulPerTier();
    // A tier outside the list becomes factor 0 and so shares the fallback below with a bad factor.
    // The test is written as a negation so that NaN is caught too.
    float f = tier >= 0 && size_t(tier) < factors.size() ? factors[size_t(tier)] : 0.0f;
    if (!(f > 0)) {
        engine::Log::Error("QuestCoinRewardMulPerTier has no factor above 0 for quest tier " + std::to_string(tier) +
                           "; the rewards are not divided");
        f = 1;
    }
    TowerData* best = towers.GetHighestTowerLevelData();
    int32_t cost = best ? Formula::GetLevelUpCoin(*best) : 0;
    if (!best) engine::Log::Error("The player has no unlocked tower; the quest pays no coins");
    // With a level-up cost of 500 and a factor of 4 this pays 125 coins and 25 gems; a factor of 3
    // gives 33 gems. Without an unlocked tower the coin entry stays in the list with amount 0.
    return {ItemValue(ItemID::Coin, int32_t(double(cost) / double(f))), ItemValue(ItemID::Gem, int32_t(100.0 / double(f)))};
}

std::vector<ItemValue> LevelQuestManager::GenerateRewards(int32_t tier) {
    TowerDataManager* towers = PlayerTowers();
    return towers ? GenerateRewards(tier, *towers) : std::vector<ItemValue>{};
}

std::map<TowerGroupId, ItemID> LevelQuestManager::GenerateTowersUsing() {
    const std::vector<TowerGroupId> order{TowerGroupId::Acid, TowerGroupId::Cannon, TowerGroupId::Ice, TowerGroupId::Mg,
                                          TowerGroupId::Thunder};
    // Tower ids are the group number times 100 plus the level counted from 0: level 3 of a group
    // numbered 2 is 202.
    auto towerOf = [](TowerGroupId g, int level) { return ItemID(int32_t(g) * 100 + level - 1); };
    std::map<TowerGroupId, ItemID> out;
    // The first group is exempt from the attack level cap that the loop below applies to the
    // others.
    TowerGroupId first = QuorCollections::GetRandom(order);
    out[first] = towerOf(first, engine::Random::Range(1, 5));
    const TowerTable& table = Tables::Instance().Tower();
    for (TowerGroupId g : order) {
        if (g == first) continue;
        std::vector<ItemID> allowed;
        for (int level = 1; level <= 4; ++level)
            if (const TowerRecord* rc = table.Get(towerOf(g, level)); rc && rc->AttackLevel <= 15)
                allowed.push_back(towerOf(g, level));
        // A group with no tower in the table at or under the cap gets no entry, so readers cannot
        // count on finding all five groups in the map.
        if (!allowed.empty()) out[g] = QuorCollections::GetRandom(allowed);
    }
    return out;
}

SpawnerTable LevelQuestManager::GenerateLevel(const LevelRecord& lvlRc, const LevelPaths& paths,
                                              const std::map<int32_t, std::vector<std::string>>& enemies,
                                              const std::string& boss, Tarvel::LevelGenSetup& geSet) {
    // Reset before the tier check, so the caller's setup is cleared even when the quest ends up
    // without waves.
    geSet = {};
    SpawnerTable table;
    // The negative test has to come first, because the cast would turn a negative Id into a huge
    // index.
    if (lvlRc.Id < 0 || size_t(lvlRc.Id) >= levelGenSetup.size()) {
        engine::Log::Error("No quest setup for quest tier " + std::to_string(lvlRc.Id) + "; the quest has no waves");
        return table;
    }
    wavesSetup = levelGenSetup[size_t(lvlRc.Id)].waves;
    std::vector<WaveGenSetup> questWaves;
    for (const WaveGenSetup& tierWave : wavesSetup) questWaves.push_back(MakeQuestWave(tierWave, enemies));

    for (size_t w = 0; w < questWaves.size(); ++w) {
        int32_t level = PlayerAccess::HighestLevel();
        // Each wave draws its three curves separately, so spawn, resource and experience curves
        // can differ from wave to wave.
        const LevelCurve* spawn = LevelCurve::Draw(spawnCurves);
        const LevelCurve* rsc = LevelCurve::Draw(rscCurves);
        const LevelCurve* exp = LevelCurve::Draw(expCurves);
        auto rows = questWaves[w].Generate(level, int32_t(w), paths.ground, paths.flying, spawn, rsc, exp);
        table.items.insert(table.items.end(), rows.begin(), rows.end());
        // Indices count from 0, so an entry of 4 puts the boss on the fifth wave. Only membership
        // is tested: listing a wave twice still adds one boss. The boss row follows the wave's own
        // rows.
        if (std::find(bossWaveIdx.begin(), bossWaveIdx.end(), int32_t(w)) == bossWaveIdx.end()) continue;
        if (auto row = Tarvel::LevelGenSetup::BossRecord(boss, int32_t(w), 0, paths, level))
            table.items.push_back(std::move(*row));
    }
    return table;
}

// Copies field by field, so a field added to WaveGenSetup reaches quest waves only if it is copied
// here as well.
WaveGenSetup LevelQuestManager::MakeQuestWave(const WaveGenSetup& tierWave,
                                              const std::map<int32_t, std::vector<std::string>>& enemies) {
    WaveGenSetup wave;
    wave.spawnDuration = tierWave.spawnDuration;
    wave.limitZombieCount = tierWave.limitZombieCount;
    wave.limitRsc = tierWave.limitRsc;
    wave.limitExp = tierWave.limitExp;
    wave.waveSegments = tierWave.waveSegments;
    wave.diversity = tierWave.diversity;
    for (const ZombieGenSetup& entry : tierWave.zombies) {
        ZombieGenSetup copy = entry;
        copy.zombieNameEnumRandom.clear();
        for (CreepName name : entry.zombieNameEnumRandom) {
            std::optional<int32_t> tier = PlaceholderTier(name);
            if (!tier) {
                copy.zombieNameEnumRandom.push_back(name);
                continue;
            }
            auto list = enemies.find(*tier);
            if (list == enemies.end() || list->second.empty()) {
                engine::Log::Error("The quest has no enemies of tier " + std::to_string(*tier) +
                                   "; that creep is left out");
                continue;
            }
            std::string drawn = QuorCollections::GetRandom(list->second);
            // A drawn name that matches no creep is dropped without a log line.
            if (auto creep = QuorCollections::ToEnum<CreepName>(drawn, true)) copy.zombieNameEnumRandom.push_back(*creep);
        }
        // The entry is kept even if all its names were left out, so its name list can be empty.
        wave.zombies.push_back(std::move(copy));
    }
    return wave;
}

int32_t LevelQuestManager::GetWaveCount(int32_t tier) const {
    if (tier < 0 || size_t(tier) >= levelGenSetup.size()) return 0;
    return int32_t(levelGenSetup[size_t(tier)].waves.size());
}

std::vector<std::string> LevelQuestManager::ClampSetups() {
    return Tarvel::LevelGenSetup::ClampAll(levelGenSetup, "LevelQuestManager");
}

// `wavesSetup` is visited too, although GenerateLevel replaces it.
void LevelQuestManager::Visit(engine::FieldVisitor& v) {
    v.Field("spawnCurves", spawnCurves);
    v.Field("rscCurves", rscCurves);
    v.Field("expCurves", expCurves);
    v.Field("bossName", bossName);
    v.Field("bossWaveIdx", bossWaveIdx);
    v.Field("levelGenSetup", levelGenSetup);
    v.Field("wavesSetup", wavesSetup);
}

}  // namespace Tarvel
