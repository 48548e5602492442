/*
 * Each skill here reads its numbers from a SkillRecord in OnConfigLoaded and acts on the battle
 * through the SkillCreepHost that Host() returns. The throw and the summoning run as routines that
 * wait Lead(), act, wait Tail() and call EndCasting. The thief is driven by kill events instead,
 * and its instances share one list per battle so that they can see each other's claims. The ice
 * skill acts at once and leaves a XacTrangIce component on each block, which counts taps and thaws
 * its tower without the skill.
 */
#include "game/skills/SCBoss.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/ObjectPoolManager.h"
#include "game/tutorial/GameTipManager.h"
#include "game/tutorial/ObjectMarker.h"

namespace Tarvel {

using Id = PrefabDictionary::PrefabId;
using Creep = SkillCreepHost::Creep;

// ---- SCBigFoot -----------------------------------------------------------------------------------------------

void SCBigFoot::OnConfigLoaded(const SkillRecord& row) {
    flyDistance = row.Value1.ToFloat();
    flyDuration = row.Value2.ToFloat();
    const float r = float(row.Value3.ToInt());
    // Kept squared because FindTarget compares it with SqrDistance: a Value3 of 4 gives 16, so a
    // creep 3 away (9) is in reach and one 5 away (25) is not.
    findTargetRadius = r * r;
    flyHigh = row.Value4.ToFloat();
}

// Takes the first match in the order of the active list, which need not be the nearest creep. The
// list buffer is mutable so that this const query can reuse it.
Creep* SCBigFoot::FindTarget() const {
    SkillCreepHost* h = Host();
    if (!h || !caster) return nullptr;
    std::vector<Creep*>& active = scratch;  // asked every step: no list made each time
    h->ActiveCreeps(active);
    const engine::Vector3 at = h->Pos(caster);
    for (Creep* c : active)
        if (c != caster && !h->IsFlying(c) && !h->IsBoss(c) && !h->IsDestroyed(c) &&
            engine::Vector3::SqrDistance(h->Pos(c), at) <= findTargetRadius)
            return c;
    return nullptr;
}

// The creep found here is not kept; RoutineSkill searches again, so the two may settle on
// different targets.
bool SCBigFoot::IsTriggerStart() { return FindTarget() != nullptr; }

void SCBigFoot::OnStartCasting() { RunCo(RoutineSkill()); }

engine::Routine SCBigFoot::RoutineSkill() {
    SkillCreepHost* h = Host();
    if (!h || !caster) co_return;
    Creep* target = FindTarget();
    if (!target) {
        // With nobody to throw, the cast still waits its tail and ends properly; no cast animation
        // is played.
        co_await engine::WaitSeconds{Tail()};
        // The routine drops its own handle before EndCasting, so code reached from there finds no
        // cast routine still on record.
        co = {};
        EndCasting();
        co_return;
    }
    h->PlayCast(caster, castingDuration, false);
    co_await engine::WaitSeconds{Lead()};
    // One factor scales distance, height and duration together, so the ratio of distance to
    // duration stays the same. With 4, 2 and 1 configured, a factor of 0.5 throws 2 far and 1 high
    // in 0.5 seconds.
    const float r = engine::Random::Range(0.5f, 1.5f);
    // The target may have died or left meanwhile: it is thrown only while it is still on the field.
    std::vector<Creep*> active;
    h->ActiveCreeps(active);
    // The search compares addresses only, so it must come before IsDestroyed: a pointer that has
    // left the list is never handed to the host.
    if (std::find(active.begin(), active.end(), target) != active.end() && !h->IsDestroyed(target)) {
        h->Throw(target, flyDistance * r, flyHigh * r, flyDuration * r);
        ++throws;
    }
    co_await engine::WaitSeconds{Tail()};
    co = {};
    EndCasting();
}

// ---- SCDaoTac ------------------------------------------------------------------------------------------------

namespace {
// The thieves of the battle that hear its kills.
struct ThiefList {
    std::vector<SCDaoTac*> list;
};
}  // namespace

std::vector<SCDaoTac*>& SCDaoTac::Thieves() { return BattleScope().State<ThiefList>().list; }

// The kill handler captures this and the battle's list holds a bare pointer, so both must be gone
// before the object is.
SCDaoTac::~SCDaoTac() { Unhook(); }

void SCDaoTac::OnConfigLoaded(const SkillRecord&) {
    coin = 0;
    coinCreeps.clear();
    // Loading can happen again on the same object. Unhooking first keeps it from hearing each kill
    // twice and standing in the list twice.
    Unhook();
    SkillCreepHost* h = Host();
    if (!h || !caster) return;
    killed = h->OnCreepKilled([this](Creep* c) { OnKilled(c); });
    Thieves().push_back(this);
    // Stays off for as long as thieves are on the field; CasterDestroyed turns it on again.
    h->SetCoinFlights(false);
}

// Can be called repeatedly: the token is cleared after use and erasing an absent entry does
// nothing. Without a battle only the token is reset. FindState may give null, which means there is
// no list to leave.
void SCDaoTac::Unhook() {
    if (killed && GameRoot::Current().HasBattle())
        if (SkillCreepHost* h = Host()) h->OffCreepKilled(killed);
    killed = {};
    if (GameRoot::Current().HasBattle())
        if (ThiefList* t = BattleScope().FindState<ThiefList>()) std::erase(t->list, this);
}

void SCDaoTac::OnKilled(Creep* victim) {
    SkillCreepHost* h = Host();
    if (!h || !caster || !victim || victim == caster || h->IsDestroyed(caster)) return;
    // The first thief to hear a kill takes its gold; the others see it taken.
    if (std::find(coinCreeps.begin(), coinCreeps.end(), victim) != coinCreeps.end()) return;
    // The claim is looked up in the coinCreeps of the other living thieves. If A and B both hear a
    // kill worth 5, A records the victim and takes the 5; B then finds it in A's list and stops.
    for (SCDaoTac* other : Thieves())
        if (other != this && other->caster && !h->IsDestroyed(other->caster) &&
            std::find(other->coinCreeps.begin(), other->coinCreeps.end(), victim) != other->coinCreeps.end()) {
            engine::Log::Info("Creep da bi dao tac khac lay coin");
            return;
        }
    const int gold = h->Base(victim).gold;
    coinCreeps.push_back(victim);
    coin += gold;
    SpawnLook(Id::Bullet_Coin, h->AimPoint(victim), 0.6f);
    // IsTriggerStart is false for this skill, so the theft itself starts the gloating cast.
    OnStartCasting();
    // Spends exactly what coin has just gained, so the two stay in balance: kills worth 5 and 8
    // leave coin at 13, which CasterDie pays back in one sum.
    if (gold > 0) h->SpendGold(gold);
}

void SCDaoTac::OnStartCasting() { RunCo(RoutineGloat()); }

engine::Routine SCDaoTac::RoutineGloat() {
    SkillCreepHost* h = Host();
    if (!h || !caster) co_return;
    h->PlayCast(caster, castingDuration, false);
    co_await engine::WaitSeconds{castingDuration};
    co = {};
    EndCasting();
}

// Pays the stolen gold back. The coin looks are decoration only; GainGold receives the full sum
// however many are spawned.
void SCDaoTac::CasterDie() {
    SkillCreepHost* h = Host();
    if (coin > 0 && h && caster) {
        std::vector<Creep*> active;
        h->ActiveCreeps(active);
        int thieves = 0;
        for (Creep* c : active)
            if (h->PrefabId(c) == h->PrefabId(caster)) ++thieves;
        // Shares about 30 looks among the thieves on the field, at most 10 each: 2 thieves give
        // 10, 4 give 7. The max avoids a division by zero when the active list holds no creep of
        // this prefab.
        const int flights = std::min(10, 30 / std::max(1, thieves));
        for (int i = 0; i < flights; ++i) SpawnLook(Id::UIEffectCoinEarn, h->AimPoint(caster), 0.8f);
        h->GainGold(coin);
        // Emptied so that a second call pays nothing.
        coin = 0;
    }
    SkillCreep::CasterDie();
}

// Pays no gold: a thief that leaves without CasterDie takes its coin along.
void SCDaoTac::CasterDestroyed() {
    // The kills' gold flies to the bar again once the last thief has gone.
    if (SkillCreepHost* h = Host(); h && caster) {
        std::vector<Creep*> active;
        h->ActiveCreeps(active);
        // The caster is left out by pointer because it may still be on the active list at this
        // point.
        const bool another = std::any_of(active.begin(), active.end(), [&](Creep* c) {
            return c != caster && h->PrefabId(c) == h->PrefabId(caster);
        });
        if (!another) h->SetCoinFlights(true);
    }
    Unhook();
}

// ---- SCPharaoh -----------------------------------------------------------------------------------------------

void SCPharaoh::OnConfigLoaded(const SkillRecord& row) {
    SkillCreepHost* h = Host();
    // A null template keeps IsTriggerStart false, so a bad name disables the summoning and nothing
    // else.
    MinionToSpawn = h ? h->CreepTemplateByName(row.Value1.ToString()) : nullptr;
    if (!MinionToSpawn && h)
        engine::Log::Error("The summon skill " + std::to_string(row.Id) + " names the creep \"" +
                           row.Value1.ToString() + "\", which the creep database does not hold; it summons nothing");
    MinionCount = row.Value2.ToInt();
    SpawnRadius = row.Value3.ToFloat();
    if (h && caster) h->SetDropFactors(caster, row.Value4.ToFloat(), 0, row.Value5.ToFloat(), 0, 0);
    cooldown = row.Value6.ToFloat();
}

engine::Vector3 SCPharaoh::MinionPlace(engine::Vector3 pos, engine::Vector3 forward, float radius, int i, int count) {
    // For 3 minions the angles are 0, 102 and 204 degrees. A count of 0 gives angle 0 instead of a
    // division by zero. The direction is normalized, so radius alone sets the distance.
    const float angle = count > 0 ? 306.0f / float(count) * float(i) : 0.0f;
    return pos + engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * forward.normalized() * radius;
}

void SCPharaoh::OnStartCasting() { RunCo(RoutineSkill()); }

engine::Routine SCPharaoh::RoutineSkill() {
    SkillCreepHost* h = Host();
    if (!h || !caster) co_return;
    h->PlayCast(caster, castingDuration, false);
    co_await engine::WaitSeconds{Lead()};
    // Read after the lead wait, so the ring forms where the caster stands by then, and read once,
    // so the minions share one centre.
    const engine::Vector3 pos = h->Pos(caster);
    const engine::Vector3 fwd = h->Forward(caster);
    for (int i = 0; i < MinionCount; ++i) {
        const engine::Vector3 at = MinionPlace(pos, fwd, SpawnRadius, i, MinionCount);
        if (h->SpawnMinion(caster, MinionToSpawn, at)) SpawnLook(Id::SmokeExplosionWhite, at, 1.0f);
    }
    // Counts casts, not minions.
    ++summons;
    co_await engine::WaitSeconds{Tail()};
    co = {};
    EndCasting();
}

// ---- SCXacTrang ----------------------------------------------------------------------------------------------

void SCXacTrang::OnConfigLoaded(const SkillRecord& row) {
    range = row.Value1.ToFloat();
    tapCount = row.Value3.ToInt();
}

void SCXacTrang::OnStartCasting() {
    SkillCreepHost* h = Host();
    if (h && caster) {
        std::vector<SkillCreepHost::Tower*> towers;
        h->TowersWithin(h->Pos(caster), range, towers);
        for (SkillCreepHost::Tower* t : towers) {
            // A tower already in ice is skipped, so it does not get a second block on top of the
            // first.
            if (h->TowerHasEffect(t, IceEffectIndex)) continue;
            if (!h->StunTower(t, IceEffectIndex, 0, caster)) continue;
            h->SetTowerFrozen(t, true);
            // No lifetime in seconds is given, unlike the smoke and coin looks: the block goes
            // when OnTap unspawns it.
            engine::GameObject* ice = SpawnLook(Id::XacTrangIce, h->TowerPos(t), -1);
            if (!ice) {
                // Without its block the tower could never be tapped free: the freeze runs its own time instead.
                h->SetTowerFrozen(t, false);
                continue;
            }
            // A block from the pool may still carry its component. A second one would also listen
            // and count the same tap again.
            XacTrangIce* block = ice->GetComponent<XacTrangIce>();
            if (!block) block = ice->AddComponent<XacTrangIce>();
            block->SetData(t, tapCount, IceEffectIndex);
        }
    }
    EndCasting();
}

// ---- XacTrangIce ---------------------------------------------------------------------------------------------

void XacTrangIce::OnEnable() {
    // The check on tap makes repeated calls harmless, which SetData relies on.
    if (SkillCreepHost* h = SkillCreep::Host(); h && !tap) tap = h->OnTap([this](engine::GameObject* hit) { OnTap(hit); });
}

// The handler captures this, so a disabled block must stop listening; clearing the tower also
// makes a late tap do nothing.
void XacTrangIce::OnDisable() {
    if (SkillCreepHost* h = SkillCreep::Host(); h && tap) h->OffTap(tap);
    tap = {};
    targetTower = nullptr;
}

void XacTrangIce::SetData(SkillCreepHost::Tower* tower, int taps, int effect) {
    targetTower = tower;
    tapCount = taps;
    effectId = effect;
    // Subscribes now if OnEnable found no host earlier.
    if (!tap) OnEnable();
    // The tip that tells the player to tap the ice points at this block.
    ObjectMarker::Mark(gameObject(), ObjectMarkerEnum::Game_CreepXacTrang);
    GameTipManager::Raise(GameTipTriggerEnum::OnXacTrangIce);
}

void XacTrangIce::OnTap(engine::GameObject* hit) {
    // The event also reports taps on other objects, hence the comparison with this block.
    if (hit != gameObject() || tapCount == 0 || !targetTower) return;
    // With 3 taps needed, the first two only lower the count to 2 and 1; the third reaches 0 and
    // thaws the tower.
    tapCount -= 1;
    if (tapCount > 0) return;
    if (SkillCreepHost* h = SkillCreep::Host()) {
        h->EndTowerEffect(targetTower, effectId);
        h->SetTowerFrozen(targetTower, false);
    }
    targetTower = nullptr;
    ObjectPoolManager::Unspawn(gameObject());
}

}  // namespace Tarvel
