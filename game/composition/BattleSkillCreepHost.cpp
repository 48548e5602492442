/*
 * Carries out on the live battle what creep skills ask for: casting state and animation, effects
 * on creeps and towers, healing and damage, minions, shots, throws, gold and event subscriptions.
 * The methods keep nothing in the host itself. What must last between calls sits on the creep,
 * such as its casting counter and drop settings, or in the tokens and handles given back to the
 * caller. Order matters in places: drop factors must be set before a minion is spawned from them,
 * and a token from a subscribing call belongs to the matching unsubscribing one.
 */
#include "game/composition/BattleSkillCreepHost.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/BarRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/BuildPlatformMoneyCheck.h"
#include "game/battle/CreepMover.h"
#include "game/battle/Path.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/battle_ui/GameScene.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Dravik.h"
#include "game/combat/Effect.h"
#include "game/combat/ShootObject.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/QuorView.h"

namespace Tarvel {

using Dravik::Unit;
using Dravik::UnitCreep;

namespace {

// Gold is slot 0 of a list with one slot per resource: 50 gold with three resources gives {50, 0,
// 0}. The minimum of one slot keeps the write to slot 0 valid when the resource database is empty.
std::vector<int> GoldList(int amount) {
    std::vector<int> list(size_t(std::max(1, Dravik::RscDB::GetCount())), 0);
    list[0] = amount;
    return list;
}

// Gives null for a null creep and for one without a child named "Look", so callers test the
// result.
engine::GameObject* LookOf(UnitCreep* c) {
    engine::Transform* look = c ? c->transform()->Find("Look") : nullptr;
    return look ? look->gameObject() : nullptr;
}

// The ring a creep shows on the ground while it casts: dashed, so that a casting creep reads apart from one
// that only walks.
void ShowCastRing(UnitCreep* c, float seconds) {
    engine::GameObject* ring = engine::GameObject::Create("CastRing");
    ring->transform()->SetParent(c->transform(), false);
    ring->transform()->SetLocalPosition({0, 0.03f, 0});
    auto* shape = ring->AddComponent<engine::ShapeRenderer>();
    shape->shape = engine::ShapeKind::Ring;
    // The ring grows with the creep: a radius of 0.5 gives 2.1, while 0.1 would give 0.42 and is
    // raised to 0.6.
    const float size = std::max(0.6f, c->GetRadius() * 4.2f);
    shape->size = {size, size};
    shape->color = engine::Color{1.0f, 0.85f, 0.3f, 0.9f};
    shape->outline = engine::OutlineStyle::Dashed;
    shape->outlineWidth = 3;
    shape->outlineColor = engine::Color{1, 1, 1, 1};
    shape->facing = engine::Facing::Ground;
    shape->sortingOrder = 1;
    // The ring goes by this timer, not by EndCastAnimation, and a cast of no length still shows it
    // for 0.3 seconds.
    engine::Object::Destroy(ring, std::max(0.3f, seconds));
}

}  // namespace

bool BattleSkillCreepHost::IsStunned(const Creep* c) const { return c->IsStunned(); }
bool BattleSkillCreepHost::InConstruction(const Creep* c) const { return c->InConstruction(); }
bool BattleSkillCreepHost::IsDestroyed(const Creep* c) const { return c->IsDestroyed(); }
bool BattleSkillCreepHost::IsFlying(const Creep* c) const { return c->IsFlying(); }
bool BattleSkillCreepHost::IsBoss(const Creep* c) const { return c->IsBoss(); }
int BattleSkillCreepHost::PrefabId(const Creep* c) const { return c->prefabID; }
// Handed out by reference, so the caller changes the creep's own counter. Throw raises and lowers
// the same one, so each user must take back only what it added.
int& BattleSkillCreepHost::NumberOfCastingSpells(Creep* c) { return c->NumberOfCastingSpells; }
float BattleSkillCreepHost::HP(const Creep* c) const { return c->GetHP(); }
float BattleSkillCreepHost::FullHP(const Creep* c) const { return c->GetFullHP(); }

SkillCreepHost::BaseStats BattleSkillCreepHost::Base(const Creep* c) const {
    const Dravik::Stats& s = c->Base();
    BaseStats b;
    b.hp = s.hp;
    b.sh = s.sh;
    b.speed = s.speed;
    b.exp = c->expGainOnDestroyed;
    // The reward list may be empty, which counts as no gold; otherwise gold is its first slot, as
    // in GoldList.
    b.gold = c->rscGainOnDestroyed.empty() ? 0 : c->rscGainOnDestroyed[0];
    return b;
}

engine::Vector3 BattleSkillCreepHost::Pos(const Creep* c) const { return c->GetPos(); }
engine::Vector3 BattleSkillCreepHost::AimPoint(const Creep* c) const { return c->GetTargetPoint(); }
engine::Vector3 BattleSkillCreepHost::Forward(const Creep* c) const { return c->transform()->forward(); }
engine::Transform* BattleSkillCreepHost::Body(Creep* c) { return c->transform(); }

engine::RoutineHandle BattleSkillCreepHost::StartRoutine(Creep* c, engine::Routine routine) {
    return c->StartRoutine(std::move(routine));
}
void BattleSkillCreepHost::StopRoutine(Creep* c, engine::RoutineHandle handle) { c->StopRoutine(handle); }

void BattleSkillCreepHost::PlayCast(Creep* c, float castingDuration, bool looping) {
    c->AnimPlayStartSkill(!looping, looping, 1.0f);
    ShowCastRing(c, castingDuration);
}
void BattleSkillCreepHost::EndCastAnimation(Creep* c) { c->AnimPlayEndSkill(); }
void BattleSkillCreepHost::PlayIdle(Creep* c) { c->AnimPlayIdle(); }

void BattleSkillCreepHost::ApplySpeedEffect(Creep* c, int effectIndex, float speedMul) {
    const Dravik::Effect* entry = Dravik::EffectDB::GetPrefab(effectIndex);
    if (!entry) {
        engine::Log::Error("The effect database has no entry " + std::to_string(effectIndex) +
                           " for a creep's speed skill; the creep keeps its speed");
        return;
    }
    // The multiplier goes on a copy, because the database entry is shared by whoever applies that
    // effect next.
    Dravik::EffectPtr copy = Dravik::Effect::New(*entry);
    copy->SetType(effectIndex, c);
    copy->stats.speed = speedMul;
    c->ApplyEffect(std::move(copy));
}

void BattleSkillCreepHost::Heal(Creep* target, Creep* src, float amount) {
    if (!target || target->IsDestroyed()) return;
    Dravik::HealInfo info;
    info.scrUnit = src;
    info.tgtUnit = target;
    info.heal = amount;
    target->ApplyHeal(info);
}

// The attack carries a damage figure and a target but no source unit. A null or already destroyed
// target is skipped.
void BattleSkillCreepHost::StrikeFixed(Creep* target, float damage) {
    if (!target || target->IsDestroyed()) return;
    Dravik::AttackInfo attack(damage);
    attack.tgtUnit = target;
    target->ApplyAttack(attack);
}

// Being targetable here means being among the spawn manager's active units, the same list that
// ActiveCreeps and CreepsWithin search.
void BattleSkillCreepHost::SetUntargetable(Creep* c, bool untargetable) {
    if (untargetable) Dravik::SpawnManager::RemoveActiveUnit(c, true);
    else Dravik::SpawnManager::AddActiveUnit(c);
}

// Only the look and the bar are switched; the creep's own object stays active while it is hidden.
void BattleSkillCreepHost::ShowBody(Creep* c, bool shown) {
    if (engine::GameObject* look = LookOf(c)) look->SetActive(shown);
    if (auto* bar = c->GetComponent<engine::BarRenderer>()) bar->SetEnabled(shown);
}

// Unlike CreepsWithin, this does not filter out destroyed creeps that are still listed, so a
// caller that minds must check.
void BattleSkillCreepHost::ActiveCreeps(std::vector<Creep*>& out) const {
    out.clear();
    for (Unit* u : Dravik::SpawnManager::GetActiveUnitList())
        if (UnitCreep* c = u ? u->GetCreep() : nullptr) out.push_back(c);
}

void BattleSkillCreepHost::CreepsWithin(engine::Vector3 centre, float radius, std::vector<Creep*>& out) const {
    out.clear();
    for (Unit* u : Dravik::SpawnManager::GetActiveUnitList()) {
        UnitCreep* c = u ? u->GetCreep() : nullptr;
        // Reach is measured on the ground plane to the edge of the creep: a radius of 3 takes in a
        // creep of radius 0.5 whose centre is up to 3.5 away, whatever its height.
        if (c && !c->IsDestroyed() &&
            engine::Vector3::HorizontalDistance(centre, c->GetPos()) <= radius + c->GetRadius())
            out.push_back(c);
    }
}

// The main base can stand in the tower list and is left out. Distance goes to the tower's centre
// with no allowance for its size, so a range of 3 misses a tower at 3.2.
void BattleSkillCreepHost::TowersWithin(engine::Vector3 centre, float range, std::vector<Tower*>& out) const {
    out.clear();
    for (Unit* t : Dravik::TowerManager::GetActiveTowerList())
        if (t && !dynamic_cast<Dravik::UnitMainBase*>(t) && !t->IsDestroyed() &&
            engine::Vector3::HorizontalDistance(centre, t->GetPos()) <= range)
            out.push_back(t);
}

// An effect with no time left does not count even while it is still in the list, so this turns
// false as soon as EndTowerEffect has run.
bool BattleSkillCreepHost::TowerHasEffect(const Tower* t, int effectId) const {
    return std::any_of(t->allEffectList.begin(), t->allEffectList.end(),
                       [effectId](const Dravik::EffectPtr& e) { return e && e->ID == effectId && e->durationRemain > 0; });
}

bool BattleSkillCreepHost::StunTower(Tower* t, int effectIndex, float duration, Creep* src) {
    const Dravik::Effect* entry = Dravik::EffectDB::GetPrefab(effectIndex);
    if (!entry || !t) return false;
    // Each tower gets its own copy; the database entry itself is never changed.
    Dravik::EffectPtr copy = entry->ModifyWithPerk();
    copy->SetType(effectIndex, src);
    // A duration of zero or less keeps the one of the copied entry. The remaining time is filled
    // in afterwards, so that it starts from the final duration.
    if (duration > 0) copy->duration = duration;
    copy->durationRemain = copy->duration;
    t->ApplyEffect(std::move(copy));
    return true;
}

// Entries are run down to zero rather than erased, which leaves the list unchanged while it is
// being walked.
void BattleSkillCreepHost::EndTowerEffect(Tower* t, int effectId) {
    for (Dravik::EffectPtr& e : t->allEffectList)
        if (e && e->ID == effectId) e->durationRemain = 0;
}

// This stops the animation and the collider of the platform's money check; the stun itself is
// applied by StunTower. A tower without a platform has only its animation stopped.
void BattleSkillCreepHost::SetTowerFrozen(Tower* t, bool frozen) {
    if (engine::Animator* a = t->animator.get()) a->SetEnabled(!frozen);
    if (Dravik::UnitTower* tower = t->GetTower())
        if (Dravik::BuildPlatform* p = tower->buildPlatform)
            if (Dravik::BuildPlatformMoneyCheck* check = p->buildChecker()) check->SetActiveCollider(!frozen);
}

engine::Vector3 BattleSkillCreepHost::TowerPos(const Tower* t) const { return t->GetPos(); }
engine::Vector3 BattleSkillCreepHost::TowerBarPos(const Tower* t) const { return t->GetPosHpBar(); }

engine::EventToken BattleSkillCreepHost::OnTap(std::function<void(engine::GameObject*)> fn) {
    // Without a game control there is nothing to subscribe to, and the empty token returned is one
    // OffTap accepts.
    if (!Dravik::QuorGameControl::HasInstance()) return {};
    // A tap that hit no collider is still reported, with null, so the callback must accept null.
    return Dravik::QuorGameControl::Instance()->OnPerformTapDamage.Subscribe(
        [fn = std::move(fn)](const engine::RaycastHit& hit) { fn(hit.collider ? hit.gameObject() : nullptr); });
}

// The game control may be gone before the skill lets go, in which case only the token is cleared.
// Clearing it also makes a second call harmless.
void BattleSkillCreepHost::OffTap(engine::EventToken& token) {
    if (token && Dravik::QuorGameControl::HasInstance())
        Dravik::QuorGameControl::Instance()->OnPerformTapDamage.Unsubscribe(token);
    token = {};
}

SkillCreepHost::Creep* BattleSkillCreepHost::CreepTemplate(int dbIndex) const {
    return Dravik::CreepDB::GetItem(dbIndex);
}

// Compares names without regard to case and returns the first match, or null. The result is the
// database's own template, not a copy.
SkillCreepHost::Creep* BattleSkillCreepHost::CreepTemplateByName(const std::string& unitName) const {
    auto lower = [](std::string s) {
        // The character goes through unsigned char because tolower is undefined for negative
        // values other than EOF.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        return s;
    };
    const std::string want = lower(unitName);
    if (auto* list = Dravik::CreepDB::GetList())
        for (auto& c : *list)
            if (c && lower(c->unitName) == want) return c.get();
    return nullptr;
}

void BattleSkillCreepHost::SetDrops(Creep* c, Creep* tpl, int count) {
    c->spawnOnDestroyed = tpl;
    c->sodCount = count;
}

int BattleSkillCreepHost::DropCount(const Creep* c) const { return c->sodCount; }

void BattleSkillCreepHost::SetDropFactors(Creep* c, float hp, float sh, float spd, float exp, float rsc) {
    c->sodOverride.mulHP = hp;
    c->sodOverride.mulSH = sh;
    c->sodOverride.mulSpd = spd;
    c->sodOverride.mulExp = exp;
    c->sodOverride.mulRsc = rsc;
}

// Hit points and speed come from the factors stored by SetDropFactors, worked out against the
// parent creep; the shield, experience and resource factors are not read here. The call that
// spawns takes no position, so the minion is moved to its place afterwards.
SkillCreepHost::Creep* BattleSkillCreepHost::SpawnMinion(Creep* c, Creep* tpl, engine::Vector3 at) {
    if (!c || !tpl) return nullptr;
    const UnitCreep::SubUnitOverride& o = c->sodOverride;
    UnitCreep* minion = c->SpawnSubCreep(tpl, o.GetHP(*c), -1, o.GetSpd(*c), 0, nullptr);
    if (minion) minion->transform()->SetPosition(at);
    return minion;
}

// On false the landing callback is never called, so a skill that waits for it must handle that
// case. The shot leaves from the creep's first shoot point, or from its target point when it has
// none.
bool BattleSkillCreepHost::LaunchShot(Creep* c, engine::Vector3 to, std::function<void(engine::Vector3)> onLand) {
    Dravik::ShootObject* tpl = c ? c->shootObject.get() : nullptr;
    if (!tpl) return false;
    engine::Transform* point = c->shootPoint.empty() ? nullptr : c->shootPoint[0].get();
    const engine::Vector3 from = point ? point->position() : c->GetTargetPoint();
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl->gameObject(), from, engine::Quaternion::identity());
    auto* shot = go ? go->GetComponent<Dravik::ShootObject>() : nullptr;
    if (!shot) return false;
    // The shot carries no attack; what it does on landing is the caller's, told only where it landed.
    shot->InitShoot(from, to, [land = std::move(onLand)](Dravik::Unit*, engine::Vector3 at) { if (land) land(at); },
                    nullptr);
    return true;
}

// The look is copied first, while the passenger still has it, and only then is the passenger
// destroyed, with its effect and resource gain but without the animation. The caller gets the
// unparented copy to place and remove, or null when there was no look.
engine::GameObject* BattleSkillCreepHost::TakeAsPassenger(Creep* passenger) {
    engine::GameObject* seated = nullptr;
    if (engine::GameObject* look = LookOf(passenger)) {
        seated = engine::Instantiate(look);
        seated->transform()->SetLocalScale({0.55f, 0.55f, 0.55f});
        // Seated over the carrier's own look, with a white edge: a passenger reads apart from the carrier.
        for (engine::ShapeRenderer* shape : seated->GetComponents<engine::ShapeRenderer>()) {
            shape->sortingOrder += 2;
            shape->outlineColor = engine::Color{1, 1, 1, 1};
        }
    }
    passenger->Destroyed(true, true, false);
    return seated;
}

void BattleSkillCreepHost::Throw(Creep* thrown, float distance, float height, float duration) {
    Dravik::CreepMover* mover = thrown->GetComponent<Dravik::CreepMover>();
    const engine::Vector3 from = thrown->GetPos();
    engine::Vector3 dir = mover ? mover->GetTargetPos() - from : thrown->transform()->forward();
    // Dropping the height keeps the throw level: a target offset of (3, 5, 4) becomes (3, 0, 4),
    // and a distance of 10 lands at an offset of (6, 0, 8).
    dir.y = 0;
    // A creep standing on its waypoint gives almost no direction to normalize, so it is thrown the
    // way it faces.
    if (dir.sqrMagnitude() < 1e-6f) dir = thrown->transform()->forward();
    const engine::Vector3 to = from + dir.normalized() * distance;
    // Held in place while it flies (a creep casting does not walk), then back on its route at the nearest
    // waypoint ahead of where it landed.
    thrown->NumberOfCastingSpells += 1;
    // The creep may be gone before the jump ends, so the callback holds a reference it can test
    // instead of a bare pointer.
    engine::Ref<UnitCreep> ref(thrown);
    Tarvel::QuorView::JumpTo(thrown->transform(), to, height, duration, [ref] {
        UnitCreep* c = ref.get();
        if (!c || c->IsDestroyed()) return;
        // The floor at zero covers a counter that was reset during the flight.
        c->NumberOfCastingSpells = std::max(0, c->NumberOfCastingSpells - 1);
        Dravik::CreepMover* m = c->GetComponent<Dravik::CreepMover>();
        if (!m || !m->path) return;
        const engine::Vector3 at = c->GetPos();
        // The search starts from the waypoint the creep was already heading for and looks only at
        // later ones, so a throw never sends it back. If waypoint 2 is at squared distance 9 and
        // waypoint 4 at 4, it goes on from 4; a tie keeps the earlier one.
        float best = engine::Vector3::SqrDistance(at, m->GetTargetPos());
        int bestIdx = m->wpIdx;
        for (int i = m->wpIdx + 1; i < m->path->GetWPCount(); ++i) {
            const std::vector<engine::Vector3>& wp = m->path->GetWP(i, m->EnableBypass());
            if (wp.empty()) continue;
            // A waypoint may hold several points; its first stands for the whole.
            const float d = engine::Vector3::SqrDistance(at, wp.front());
            if (d < best) {
                best = d;
                bestIdx = i;
            }
        }
        // With no nearer waypoint the route is left alone, and the creep walks on to its present
        // target.
        if (bestIdx == m->wpIdx) return;
        m->InitRoute(m->path, bestIdx, 0, false, m->reverse, &m->prevPathList, nullptr, -1);
    });
}

void BattleSkillCreepHost::SetCoinFlights(bool on) {
    if (GameScene* scene = GameScene::Instance()) scene->showEffectDropCoin = on;
}

void BattleSkillCreepHost::SpendGold(int amount) {
    // Zero and negative amounts are ignored, so a negative price cannot turn into income; GainGold
    // has the same guard.
    if (amount > 0) Dravik::RscManager::SpendRsc(GoldList(amount));
}

void BattleSkillCreepHost::GainGold(int amount) {
    if (amount > 0) Dravik::RscManager::GainRsc(GoldList(amount), Dravik::RscManager::GainType::Generic);
}

// Kills of units that are not creeps are filtered out, so the callback always gets a creep. The
// event is static and outlives any one skill, so the token must go back through OffCreepKilled
// before what the callback captured is gone.
engine::EventToken BattleSkillCreepHost::OnCreepKilled(std::function<void(Creep*)> fn) {
    return Dravik::Dravik::onUnitKilledE.Subscribe([fn = std::move(fn)](Dravik::AttackInfo* attack) {
        Unit* u = attack ? attack->tgtUnit.get() : nullptr;
        if (UnitCreep* c = u ? u->GetCreep() : nullptr) fn(c);
    });
}

void BattleSkillCreepHost::OffCreepKilled(engine::EventToken& token) { Dravik::Dravik::onUnitKilledE.Unsubscribe(token); }

// The same holds for this static event: the token must be handed to OffGameOver in time.
engine::EventToken BattleSkillCreepHost::OnGameOver(std::function<void(bool)> fn) {
    return Dravik::Dravik::onGameOverE.Subscribe(std::move(fn));
}

void BattleSkillCreepHost::OffGameOver(engine::EventToken& token) { Dravik::Dravik::onGameOverE.Unsubscribe(token); }

}  // namespace Tarvel
