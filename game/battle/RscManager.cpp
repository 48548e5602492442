/*
 * Keeps the battle's resource amounts and applies every gain, spend and regeneration step to them.
 * The static calls look up the one manager held in the battle's state and pass the work to its
 * Impl methods; without a manager they change nothing and report failure or a neutral value. Awake
 * has to run first, because it copies the resource kinds, sizes the lists, takes over carried
 * amounts and publishes the instance. CachedRsc stores amounts in the run's state, where the Awake
 * of a later battle finds them.
 */
#include "game/battle/RscManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/battle/GameControl.h"
#include "game/combat/Dravik.h"
#include "game/combat/RscList.h"
#include "game/data/GameRoot.h"
#include "game/data/QuorRewards.h"
#include "game/progress/ItemManager.h"
#include "game/skills/PerkManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

using engine::Log;

// The list arithmetic is the units' own (saturating, ties to even), so the battle and its units reckon alike.
int RscManager::Round(float v) { return RscList::Round(v); }
int RscManager::Add(int a, int b) { return RscList::Add(a, b); }

// Entries past the shorter of the two lists are ignored, and amounts without a start entry keep
// their value. A start of -5 becomes 0 and 2000000 becomes 1000000. No change is announced here,
// unlike in a gain or a spend.
void RscManager::SetStart(const std::vector<int32_t>& start, const std::string& level) {
    for (size_t i = 0; i < rscList.size() && i < start.size(); ++i) {
        const int used = std::clamp(start[i], 0, MaxResourceStart);
        if (used != start[i])
            Log::Error(level + ": ResourceStart entry " + std::to_string(i) + " " + std::to_string(start[i]) +
                       " is outside 0.." + std::to_string(MaxResourceStart) + "; using " + std::to_string(used));
        rscList[i] = used;
    }
}

Tarvel::ItemSourceEarn RscManager::KillGemSource() const { return Tarvel::QuorRewards::GetSource(playMode); }

RscManager::BattleState& RscManager::Battle() { return Tarvel::BattleScope().State<BattleState>(); }
RscManager::RunState& RscManager::Run() { return Tarvel::GameScope().State<RunState>(); }

// Finds a manager in the scene when none has been published yet, passing over inactive or disabled
// ones. It sets the instance alone; the resource kinds are still filled by Awake.
bool RscManager::Init() {
    if (Battle().instance) return true;
    for (RscManager* m : engine::GameObject::FindObjectsOfType<RscManager>())
        if (m->isActiveAndEnabled()) {
            Battle().instance = m;
            return true;
        }
    Log::Warning("No RscManager in scene!");
    return false;
}

// Hands out the live list, so writing to it changes the battle's amounts without an announcement.
// With no manager the caller gets a shared list, emptied on each such call so that nothing an
// earlier caller put there remains.
std::vector<int>& RscManager::GetResourceList() {
    static std::vector<int> none;
    RscManager* instance = GetInstance();
    if (!instance) {
        none.clear();
        return none;
    }
    return instance->rscList;
}

// The manager's own list counts only while a GameControl exists; otherwise the database gives the
// number.
int RscManager::GetResourceCount() {
    if (GameControl::GetInstance() && Init()) return int(GetInstance()->rscList.size());
    return RscDB::GetCount();
}

std::string RscManager::GetRscName(int idx) {
    const std::vector<RscItem>& rscItemList = Battle().rscItemList;
    return idx >= 0 && size_t(idx) < rscItemList.size() ? rscItemList[size_t(idx)].name : "";
}

// The pointer leads into the battle's list of kinds and must not be kept past the next Awake,
// which refills that list. An index out of range gives null.
const engine::Sprite* RscManager::GetRscIcon(int idx) {
    const std::vector<RscItem>& rscItemList = Battle().rscItemList;
    return idx >= 0 && size_t(idx) < rscItemList.size() ? &rscItemList[size_t(idx)].icon : nullptr;
}

// Before the game has started the multiplier is 1, so a sale then is not reduced or raised by this
// setting.
float RscManager::GetSellMultiplier() {
    RscManager* instance = GetInstance();
    return instance && GameControl::HasGameStarted() ? instance->sellValueMultiplier : 1.0f;
}

std::vector<float> RscManager::IntToFloatList(const std::vector<int>& list) {
    return std::vector<float>(list.begin(), list.end());
}

void RscManager::GainRsc(const std::vector<int>& list, GainType type) { GainRsc(IntToFloatList(list), type); }
// The list is taken by value because the perk rules work on it in place; the caller's amounts stay
// as they were.
void RscManager::GainRsc(std::vector<float> list, GainType type) {
    if (RscManager* instance = GetInstance()) instance->GainRscImpl(list, type);
}
bool RscManager::SpendRsc(const std::vector<int>& list) { return SpendRsc(IntToFloatList(list)); }
bool RscManager::SpendRsc(const std::vector<float>& list) {
    RscManager* instance = GetInstance();
    return instance && instance->SpendRscImpl(list);
}
bool RscManager::HasSufficientRsc(const std::vector<int>& list) { return HasSufficientRsc(IntToFloatList(list)); }
bool RscManager::HasSufficientRsc(const std::vector<float>& list) {
    RscManager* instance = GetInstance();
    return instance && instance->HasSufficientRscImpl(list);
}

// A list shorter than the manager's is accepted and concerns just the first kinds. A longer one is
// refused, which keeps the indexing loops of the callers inside rscList.
bool RscManager::VerifyRscList(size_t count) const {
    if (rscList.size() >= count) return true;
    Log::Warning("resource list count doesn't match! ");
    return false;
}

// Perk rules run on the fractional amounts and rounding comes last, so a small bonus is not lost
// early: 3 raised to 3.6 adds 4, whereas a tie such as 2.5 adds 2.
void RscManager::GainRscImpl(std::vector<float>& list, GainType type) {
    if (!VerifyRscList(list.size())) return;
    switch (type) {
        case GainType::Generic: PerkManager::ApplyRscGain(list); break;
        case GainType::CreepKilled: PerkManager::ApplyRscGainCreepKilled(list); break;
        case GainType::WaveCleared: PerkManager::ApplyRscGainWaveCleared(list); break;
        case GainType::RscTower: PerkManager::ApplyRscGainRscTower(list); break;
    }
    for (size_t i = 0; i < list.size(); ++i) rscList[i] = RscList::Add(rscList[i], Round(list[i]));
    Dravik::OnRscChanged(rscList);
    // Index 1 holds the gems, so the list needs two entries. The amount is read after the perk
    // rules and rounded the same way as above, so the player's items receive what the battle list
    // was given.
    if (type == GainType::CreepKilled && list.size() >= 2) {
        const int gems = Round(list[1]);
        Tarvel::UserData* player = Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr;
        if (Tarvel::ItemManager* items = player ? player->itemManager.get() : nullptr; items && gems > 0) {
            items->EarnItem(Tarvel::ItemID::Gem, gems, KillGemSource());
        }
    }
}

// Compares the unrounded price with the whole amount held: 2.4 is refused when 2 are held,
// although it would round to 2. An empty list is affordable.
bool RscManager::HasSufficientRscImpl(const std::vector<float>& list) const {
    if (!VerifyRscList(list.size())) return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] > float(rscList[i])) return false;
    return true;
}

bool RscManager::SpendRscImpl(const std::vector<float>& list) {
    // Every kind is checked before any is deducted, so a refused price leaves all amounts
    // untouched.
    if (!HasSufficientRscImpl(list)) return false;
    for (size_t i = 0; i < list.size(); ++i) rscList[i] = RscList::Sub(rscList[i], Round(list[i]));
    // Keeps the gold spent so that earn_coin_ingame can add it back: 70 held after spending 30
    // still reports 100.
    if (!list.empty()) spend_coin_ingame = RscList::Add(spend_coin_ingame, Round(list[0]));
    Dravik::OnRscChanged(rscList);
    return true;
}

// Stores the amounts for a later battle, with -1 for kinds that do not carry. Awake makes the same
// enableCarry test when reading them back, so the marker is not taken for an amount. Without
// carryOver the earlier stored list stays in place.
void RscManager::CachedRsc() {
    RscManager* instance = GetInstance();
    const std::vector<RscItem>& rscItemList = Battle().rscItemList;
    if (!instance || !instance->carryOver) return;
    std::vector<int> carried;
    for (size_t i = 0; i < instance->rscList.size(); ++i)
        carried.push_back(i < rscItemList.size() && rscItemList[i].enableCarry ? instance->rscList[i] : -1);
    Run().cachedList = std::move(carried);
}

// Changes add up in the per-second rate of each kind; entries beyond the manager's list are
// dropped.
void RscManager::ModifyRegenModRate(const std::vector<float>& list) {
    RscManager* instance = GetInstance();
    if (!instance) return;
    for (size_t i = 0; i < list.size() && i < instance->regenModList.size(); ++i) instance->regenModList[i] += list[i];
}

// Multiplier changes are summed, not compounded: from 1, adding 0.2 and then 0.3 gives 1.5, not
// 1.56. Undoing a change therefore means adding its negative.
void RscManager::ModifyRegenMulRate(const std::vector<float>& list) {
    RscManager* instance = GetInstance();
    if (!instance) return;
    for (size_t i = 0; i < list.size() && i < instance->regenMulList.size(); ++i) instance->regenMulList[i] += list[i];
}

// Cuts or extends the caller's own list to the database's count. Entries already there keep their
// values, and value fills just the new ones.
std::vector<int>& RscManager::MatchRscList(std::vector<int>& list, int value) {
    list.resize(size_t(RscDB::GetCount()), value);
    return list;
}

std::vector<float>& RscManager::MatchRscList(std::vector<float>& list, float value) {
    list.resize(size_t(RscDB::GetCount()), value);
    return list;
}

std::vector<int>& RscManager::ApplyModifier(std::vector<int>& list, const std::vector<float>& mod) {
    return RscList::ApplyModifier(list, mod);
}

std::vector<float>& RscManager::ApplyModifier(std::vector<float>& list, const std::vector<float>& mod) {
    return RscList::ApplyModifier(list, mod);
}

std::vector<float>& RscManager::ApplyMultiplier(std::vector<float>& list, const std::vector<float>& mul) {
    return RscList::ApplyMultiplier(list, mul);
}

std::vector<float>& RscManager::ApplyMultiplier(std::vector<float>& list, float mul) {
    return RscList::ApplyMultiplier(list, mul);
}

std::vector<int>& RscManager::ApplyMultiplier(std::vector<int>& list, float mul) {
    return RscList::ApplyMultiplier(list, mul);
}

void RscManager::Awake() {
    RscManager*& instance = Battle().instance;
    std::vector<RscItem>& rscItemList = Battle().rscItemList;
    const std::vector<int>& cachedList = Run().cachedList;
    // A second manager stops here, before it can refill the shared kinds or replace the instance.
    if (instance && instance != this) {
        Log::Warning("Multiple RscManager in scene! ");
        return;
    }
    rscItemList.clear();
    if (auto* items = RscDB::GetList()) rscItemList = *items;
    const size_t n = size_t(RscDB::GetCount());
    // Resizing keeps the values already set and pads the rest with neutral ones: amount 0, rate 0,
    // multiplier 1. When rscList already fits, the two regeneration lists are left alone, and
    // FixedUpdate supplies the same neutral values for entries they lack.
    if (rscList.size() != n) {
        rscList.resize(n, 0);
        regenModList.resize(n, 0.0f);
        regenMulList.resize(n, 1.0f);
    }
    regenCachedList.insert(regenCachedList.end(), n, 0.0f);
    // Carried amounts are matched by index, so a list whose length differs from the database's
    // count is ignored whole. Kinds that do not carry keep their set amount.
    if (carryOver && !cachedList.empty() && cachedList.size() == n)
        for (size_t i = 0; i < n; ++i)
            if (i < rscItemList.size() && rscItemList[i].enableCarry) rscList[i] = cachedList[i];
    instance = this;
}

void RscManager::OnDestroy() {
    // Clears the instance only if it is this manager, so destroying a rejected duplicate does not
    // unhook the working one.
    if (BattleState* b = Tarvel::BattleScope().FindState<BattleState>(); b && b->instance == this) b->instance = nullptr;
}

// Regeneration gathers fractions until a whole unit can be paid, since rscList holds whole
// numbers. With rate 2, multiplier 1.5 and a step of 0.02 seconds, each step adds 0.06; the 17th
// reaches 1.02, pays 1 and leaves 0.02.
void RscManager::FixedUpdate() {
    if (GetInstance() != this || !regenerateRsc) return;
    bool changed = false;
    const float dt = engine::Time::fixedDeltaTime();
    for (size_t i = 0; i < rscList.size(); ++i) {
        if (i >= regenCachedList.size()) regenCachedList.resize(i + 1, 0.0f);
        const float mod = i < regenModList.size() ? regenModList[i] : 0.0f;
        const float mul = i < regenMulList.size() ? regenMulList[i] : 1.0f;
        regenCachedList[i] += mod * mul * dt;
        // The sum must exceed 1, so an exact 1 waits for a later step.
        if (regenCachedList[i] > 1) {
            const float whole = std::floor(regenCachedList[i]);
            rscList[i] = RscList::Add(rscList[i], Round(whole));
            regenCachedList[i] -= whole;
            changed = true;
        }
    }
    // One announcement covers all kinds that changed in this step.
    if (changed) Dravik::OnRscChanged(rscList);
}

void RscManager::Visit(engine::FieldVisitor& v) {
    v.Field("carryOver", carryOver);
    v.Field("sellValueMultiplier", sellValueMultiplier);
    v.Field("regenerateRsc", regenerateRsc);
    v.Field("regenModList", regenModList);
    v.Field("regenMulList", regenMulList);
    v.Field("rscList", rscList);
}


}  // namespace Dravik

namespace Dravik {
void RscManager::RegisterType() { engine::ComponentRegistry::Register<RscManager>("RscManager"); }
}  // namespace Dravik
