// The controller's gauntlet experience, kill count and event drops, and the rewards collected at game over.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/QuorGameControl.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/Unit.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/PrefabDictionary.h"
#include "game/data/Tables.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

using Cfg = Tarvel::GameConfigTable;

namespace {
// Null when no user data exists; the callers below test for that and then go without items, coins
// or quest rewards.
Tarvel::UserData* User() { return Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr; }
}  // namespace

// Raises at most one level per call. What is left over stays in CurrentExp and is compared again
// on the next gain. At the last level CurrentExp still grows, but nothing is subtracted from it.
void QuorGameControl::GainGauntletExp(int exp) {
    if (!IsGauntlet()) return;
    CurrentExp += exp;
    if (CurrentExp >= ExpLevelUp && CanLevelupGauntlet()) {
        const int level = CurrentLevel;
        // The surplus carries over: 8 held plus a gain of 5 against a need of 10 leaves 3.
        CurrentExp -= ExpLevelUp;
        ExpLevelUp = ExpRequires[size_t(level)];
        CurrentLevel = level + 1;
        OnGauntletLevelup.Invoke(CurrentLevel);
        StartRoutine(OfferGauntletPerk());
        if (CurrentLevel == int(ExpRequires.size())) OnGauntletMaxLevel.Invoke();
    }
    // Raised for each gauntlet gain, with or without a level-up, and passes the amount gained
    // rather than the total. It comes last, so listeners find the level and CurrentExp already
    // updated.
    Dravik::OnExpChange(exp);
}

// True exactly while CurrentLevel is an index into ExpRequires, so callers test it before
// indexing: with 3 entries, levels 0 to 2 can rise and 3 is the top. The size is cast to int
// before the subtraction, so an empty table gives -1 and the answer is false.
bool QuorGameControl::CanLevelupGauntlet() const { return CurrentLevel <= int(ExpRequires.size()) - 1; }

float QuorGameControl::GetExpRatio() const {
    if (!CanLevelupGauntlet()) return 0;
    const int need = ExpRequires[size_t(CurrentLevel)];
    return need > 0 ? float(CurrentExp) / float(need) : 0.f;
}

engine::Routine QuorGameControl::OfferGauntletPerk() {
    co_await engine::WaitSeconds{1.5f};
    if (GauntletPerkChoice* choice = Tarvel::BattleScope().Find<GauntletPerkChoice>()) choice->ShowChoosePerk(CurrentLevel);
}

int QuorGameControl::GetTotalCardsDrop() const {
    if (gameMode != GameMode::Event_Tech_Farm && gameMode != GameMode::Event_Tower_Trainee) return 0;
    const Tarvel::GameEventRecord* row = Tarvel::Tables::Instance().GameEvents().Get(gameMode);
    return row ? row->RewardCard : 0;
}

int QuorGameControl::GetGoldDropEvent() const {
    float divide = 0;
    // Any mode but these two events gets a budget of 0, which keeps the coin branch of
    // OnCreepKilled closed.
    if (gameMode == GameMode::Event_Tech_Farm) divide = Cfg::EventTechFarmCoinDivide();
    else if (gameMode == GameMode::Event_Tower_Trainee) divide = Cfg::EventGoldDiggerCoinDivide();
    else return 0;
    Tarvel::UserData* u = User();
    Tarvel::TowerData* highest = u && u->towerDataManager ? u->towerDataManager->GetHighestTowerLevelData() : nullptr;
    if (!highest) return 0;
    // A zero divisor in the configuration drops no coins rather than an unbounded amount.
    if (!(divide > 0)) {
        engine::Log::Error("The event coin divisor is not above 0; the battle drops no coins");
        return 0;
    }
    // The fraction is cut off: a level-up cost of 1000 with a divisor of 300 gives 3 coins.
    return int(float(Tarvel::Formula::GetLevelUpCoin(*highest)) / divide);
}

// Needs the spawner's wave list to be filled already, since the creep total is counted from it
// here. With no spawner or no creeps the total stays 0 and DropDue refuses every drop.
void QuorGameControl::InitRewardEvent() {
    dropGoldFrom = Cfg::EventDropGoldFromTime();
    dropCardFrom = Cfg::EventDropCardFromTime();
    totalCards = cardsRemain = GetTotalCardsDrop();
    dropCardNum = 0;
    totalGold = goldRemain = GetGoldDropEvent();
    dropGoldNum = 0;
    totalGoldDropNum = Cfg::EventDropGoldNum();
    totalCreep = 0;
    if (SpawnManager* s = SpawnManager::GetInstance())
        for (const Wave& w : s->waveList)
            for (const SubWave& sw : w.subWaveList) totalCreep += sw.spawnCount;
    creepKilled = 0;
    dropRewards.clear();
    collectedRewards.clear();
}

bool QuorGameControl::DropDue(float from, int k, int n) const {
    if (totalCreep <= 0) return false;
    // Single precision, as the thresholds are configured: 30 of 100 kills reach a share of 0.3.
    const float fraction = float(creepKilled) / float(totalCreep);
    // The n thresholds are spread evenly from `from` upward, k counting the drops already made.
    // With from 0.3 and n 3 they lie at shares of about 0.3, 0.475 and 0.65. Dividing by n + 1
    // puts the last one before the final kill.
    return fraction >= from + (1 - from) * float(k) / float(n + 1);
}

void QuorGameControl::OnCreepKilled(AttackInfo* info) {
    if (!info || !info->tgtUnit || !info->tgtUnit->IsCreep()) return;
    // Counted in every control mode, while the drops below belong to the gauntlet alone.
    creepKilled += 1;
    if (!IsGauntlet()) return;
    const engine::Vector3 at = info->tgtUnit->GetTargetPoint();
    const Tarvel::ItemSourceEarn source = QuorBattle::GetSource(gameMode);
    Tarvel::UserData* u = User();
    Tarvel::ItemManager* items = u ? u->itemManager.get() : nullptr;
    if (cardsRemain > 0 && DropDue(dropCardFrom, dropCardNum, totalCards)) {
        cardsRemain -= 1;
        // Moves DropDue on to the next threshold. The test runs once per kill, so one kill yields
        // at most one card and one pile of coins.
        dropCardNum += 1;
        const Tarvel::ItemID id = Tarvel::Formula::GetGauntletItemDrop(gameMode);
        // The item is credited at the kill itself; the halo and the flying icon only show it.
        if (items) items->EarnItem(id, 1, source);
        AddCollectReward(DropItem(id, 1, at));
        StartRoutine(CollectDrops());
    }
    // The coin budget is split in equal piles; a zero pile count in the configuration drops no coins.
    if (goldRemain > 0 && totalGoldDropNum > 0 && DropDue(dropGoldFrom, dropGoldNum, totalGoldDropNum)) {
        dropGoldNum += 1;
        const int amount = totalGold / totalGoldDropNum;
        goldRemain -= amount;
        if (items) items->EarnItem(Tarvel::ItemID::Coin, amount, source);
        AddCollectReward(DropItem(Tarvel::ItemID::Coin, amount, at));
        StartRoutine(CollectDrops());
    }
}

Tarvel::ItemValue QuorGameControl::DropItem(Tarvel::ItemID id, int num, engine::Vector3 position) {
    Tarvel::ItemValue item(id, num);
    dropRewards.push_back(item);
    engine::Vector3 dir = engine::Random::onUnitSphere();
    // Flattening keeps the halo level with the drop point. The direction is not normalised again,
    // so the distance can fall below 1.5: a y of 0.8 leaves a length of 0.6, and a range of 2
    // becomes 1.2.
    dir.y = 0;
    const engine::Vector3 point = position + dir * engine::Random::Range(1.5f, 2.5f);
    if (engine::GameObject* fx = Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::ItemDropEffectHalo))
        if (engine::GameObject* h = Tarvel::ObjectPoolManager::Spawn(fx, point, engine::Quaternion::identity()))
            halo.push_back(h);
    if (BattleDrops* drops = Tarvel::BattleScope().Find<BattleDrops>()) drops->DropItem(id, position, point);
    return item;
}

// Keeps one entry per item id, in order of first arrival: two piles of 40 coins become a single
// entry of 80.
void QuorGameControl::AddCollectReward(const Tarvel::ItemValue& item) {
    for (Tarvel::ItemValue& have : collectedRewards)
        if (have.item == item.item) {
            have.value += item.value;
            return;
        }
    collectedRewards.push_back(item);
}

void QuorGameControl::CollectDropItem() { StartRoutine(CollectDrops()); }

engine::Routine QuorGameControl::CollectDrops() {
    co_await engine::WaitSeconds{3};
    for (auto& h : halo)
        if (h) Tarvel::ObjectPoolManager::Unspawn(h.get());
    co_await engine::WaitSeconds{0.35f};
    // Looked up only after both waits, so no pointer to the interface is held while the routine is
    // suspended.
    if (BattleDrops* drops = Tarvel::BattleScope().Find<BattleDrops>()) drops->CollectDrops();
}

// Amounts are added to what is already collected, so a second call in the same battle would count
// them twice. Gauntlet drops need no case here, because OnCreepKilled adds them as they fall.
void QuorGameControl::CollectRewardsAtEnd(bool win) {
    switch (ControlMode) {
        case GameModeControl::Story_Defense: {
            Tarvel::UserData* u = User();
            // Quest rewards are added whether the battle was won or lost; the campaign case below
            // requires a win.
            if (u && u->levelDataManager)
                for (const Tarvel::ItemValue& r : u->levelDataManager->questRewards) AddCollectReward(r);
            break;
        }
        case GameModeControl::Tower_Defense:
            if (win) {
                for (const Tarvel::ItemValue& r : dropRewards) AddCollectReward(r);
                StartRoutine(CollectDrops());
            }
            break;
        default: break;
    }
}

}  // namespace Dravik
