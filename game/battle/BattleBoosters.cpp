/*
 * Turns a booster's activation into work on the battlefield. Aim maps a screen point to a unit or
 * a ground position; StartEffect picks a routine by effect type and runs it on the ability
 * manager, where it waits out its delay, gathers units, shows pooled visuals and strikes through
 * AttackInfo. Routines resume over many frames while units die or go back to their pool, so
 * targets kept over a wait are held as Ref and checked again before use. The thunder ball's
 * routine only places a BoosterGroundArea, which then works from its own Update.
 */
#include "game/battle/BattleBoosters.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "game/battle/BoosterAimMarker.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/Path.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/CombatField.h"
#include "game/combat/Dravik.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitMainBase.h"
#include "game/data/AbilityTable.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/Tables.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AudioManager.h"
#include "game/skills/Ability.h"
#include "game/skills/AbilityManager.h"

namespace Dravik {

namespace {

using engine::Vector3;
using Targets = std::vector<engine::Ref<Unit>>;

constexpr float MeteorDropHeight = 40;

// A unit still on the field: neither destroyed nor back in its pool.
bool Alive(const engine::Ref<Unit>& u) {
    Unit* unit = u.get();
    // The active check matters as much as the destroyed one: a unit waiting in its pool still
    // exists, so a Ref to it still finds it.
    return unit && !unit->IsDestroyed() && unit->gameObject()->activeInHierarchy();
}

// Turns raw pointers into Refs and drops nulls, so that the list can outlive a wait, or a strike
// that removes units from the list it came from.
Targets Hold(const std::vector<Unit*>& units) {
    Targets out;
    for (Unit* u : units)
        if (u) out.emplace_back(u);
    return out;
}

// The main base of the running battle, or null without a controller; callers must handle null, as
// a field can run without one.
UnitMainBase* Gate() {
    QuorGameControl* c = QuorGameControl::HasInstance() ? QuorGameControl::Instance() : nullptr;
    return c ? c->MainBase.get() : nullptr;
}

const Tarvel::AbilityRecord* Row(int32_t id) { return Tarvel::Tables::Instance().Ability().Get(id); }

// A booster sound; a field without the audio manager (a headless check) plays nothing and looks for none.
void Play(std::string_view clip) {
    if (!Tarvel::AudioManager::HasInstance()) return;
    if (Tarvel::AudioManager* audio = Tarvel::AudioManager::Instance()) audio->PlaySound(clip);
}

void Shake() { CameraControl::Shake(1.0f, 0.25f); }

// The booster's attack on one unit; `damage` replaces the rolled damage when given (a full-HP strike).
void Strike(const Ability& ability, Unit* u, std::optional<float> damage = std::nullopt) {
    if (!u || u->IsDestroyed()) return;
    AttackInfo a;
    // The roll fills the whole attack, so it has to come before the damage is replaced; the other
    // way round it would overwrite the given value.
    a.RollAbility(ability, u, false);
    if (damage) a.damage = *damage;
    u->ApplyAttack(a);
}

// Uses the unit's full hit points, not what it has left, so a wounded unit is struck as hard as a
// fresh one.
void StrikeFull(const Ability& ability, Unit* u) {
    if (u) Strike(ability, u, u->GetFullHP());
}

// A pooled "Misc/" visual at `pos` for `seconds` (none without its template), scaled by `scale`.
engine::GameObject* Visual(std::string_view name, Vector3 pos, float seconds, float scale = 1) {
    if (name.empty()) return nullptr;
    const std::string address = "Misc/" + std::string(name);
    if (!engine::Templates::Exists(address)) return nullptr;
    engine::GameObject* tpl = engine::Templates::Load(address);
    if (!tpl) return nullptr;
    engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(tpl, pos, engine::Quaternion::identity(), seconds);
    // Set on every spawn, even for a scale of 1, because a pooled instance can still carry the
    // scale of its last use.
    if (go) go->transform()->SetLocalScale({scale, scale, scale});
    return go;
}

// The densest creep: the first whose count of creeps within `range` is strictly the highest.
Unit* Densest(float range) {
    Unit* best = nullptr;
    int most = 0;
    for (Unit* u : SpawnManager::GetActiveUnitList()) {
        if (!u) continue;
        const int n = SpawnManager::GetUnitsCountWithinRange(u->GetPos(), range, UnitTower_TargetGroup::All);
        // Strictly greater, so on a tie the creep earlier in the list stays; with no creeps the
        // result is null.
        if (n > most) {
            most = n;
            best = u;
        }
    }
    return best;
}

Targets CreepsNear(Vector3 p, float r) {
    std::vector<Unit*> out;
    SpawnManager::GetUnitsWithinRange(p, r, UnitTower_TargetGroup::All, -1, out);
    return Hold(out);
}

// ---- The marker and the falling rock of the meteor and the rain of fire

// The aim marker on the field, and the screen's (kept on its edge) when the battle has an interface.
void AimMarker(Vector3 at, float seconds) {
    Play("BoosterMeteorShoot");
    Visual("BoosterAimTarget", at, seconds);
    if (BoosterAimMarker* screen = Tarvel::BattleScope().Find<BoosterAimMarker>()) screen->MeteorAimTarget(at, seconds);
}

// A rock falls from high above `to` in `seconds`, its path shown on the ground as a dashed trail that ends in an
// arrow at the impact; then `onHit` runs.
engine::Routine Fall(Vector3 to, float seconds, std::string tpl, std::function<void()> onHit) {
    // The template name and the callback are taken by value: a coroutine keeps its own copies of
    // such parameters, while references to the caller's temporaries would dangle after the first
    // wait.
    const Vector3 from{to.x, to.y + MeteorDropHeight, to.z};
    engine::GameObject* path = engine::GameObject::Create("FallingPath");
    auto* line = path->AddComponent<engine::PolylineRenderer>();
    line->points = {Vector3{to.x - 1.5f, to.y, to.z + 4.0f}, to};
    line->width = 0.25f;
    line->dashed = true;
    line->arrowAtEnd = true;
    line->color = {1.0f, 0.55f, 0.15f, 0.85f};
    // Both objects are held as Ref and tested again after the fall, since either may be gone by
    // the time the routine resumes.
    engine::Ref<engine::GameObject> pathRef(path);
    engine::Ref<engine::GameObject> rock(Visual(tpl, from, -1));
    // At least 0.05 seconds, so that a zero duration still shows a fall. Halfway through a 0.35
    // second fall t / total is 0.5, and a rock that began 40 above its target is 20 above it.
    const float total = std::max(seconds, 0.05f);
    for (float t = 0; t < total; t += engine::Time::deltaTime()) {
        if (rock) rock->transform()->SetPosition(from + (to - from) * (t / total));
        co_await engine::WaitNextFrame{};
    }
    if (pathRef) engine::Object::Destroy(pathRef.get());
    if (rock) Tarvel::ObjectPoolManager::Unspawn(rock.get());
    Visual("MeteorImpact", to, 0.6f);
    // Runs whether or not a rock was shown, so a missing template costs the picture but not the
    // damage.
    onHit();
}

// ---- The routines

engine::Routine Freeze(AbilityManager* host, Ability ab, Vector3 pos) {
    // The burst grows with the area but is never scaled below 1: a range of 3 gives 3, a range of
    // 0.4 still gives 1.
    Visual(ab.effectOnActivate.empty() ? "FreezeBurst" : ab.effectOnActivate, pos, 1.0f, std::max(1.0f, ab.stats.aoeRange));
    if (ab.effectDelay > 0) co_await engine::WaitSeconds{ab.effectDelay};
    Play("BoosterFreezy");
    // Targets are gathered after the delay, so units that entered the area meanwhile are included.
    // The two tests below are not exclusive: a target type that is neither Friendly nor Hostile
    // collects both creeps and towers.
    Targets targets;
    if (ab.targetType != Ability_TargetType::Friendly)
        for (auto& u : ab.requireTargetSelection ? CreepsNear(pos, ab.stats.aoeRange) : Hold(SpawnManager::GetActiveUnitList()))
            targets.push_back(u);
    if (ab.targetType != Ability_TargetType::Hostile) {
        std::vector<Unit*> towers;
        if (ab.requireTargetSelection) TowerManager::GetUnitsWithinRange(pos, ab.stats.aoeRange, towers);
        else towers = TowerManager::GetActiveUnitList();
        for (auto& u : Hold(towers)) targets.push_back(u);
    }
    const Tarvel::AbilityRecord* row = Row(ab.prefabID);
    for (auto& t : targets) {
        if (!Alive(t)) continue;
        // Fits the visual to the unit when the record asks for it: a radius of 0.3 gives 1.2,
        // while 0.1 gives 0.4 and is raised to 0.5.
        const float scale = row && row->EffectOnTargetScale ? std::max(0.5f, t->GetRadius() * 4) : 1.0f;
        Visual(ab.effectOnTarget.empty() ? "FreezeTarget" : ab.effectOnTarget, t->GetTargetPoint(), 1.5f, scale);
        // Strikes without a damage value, so the ability's own roll stands and any effects come
        // with the attack it builds.
        Strike(ab, t.get());
    }
    (void)host;
    co_await engine::WaitNextFrame{};
}

// One teleported creep: its reward paid and its wave told at once, lifted up as it fades, then back to its pool.
engine::Routine Fade(engine::Ref<Unit> unit, float lift, float fade) {
    // Anything that is not a creep ends here, before a reward is paid or a list is touched.
    UnitCreep* creep = dynamic_cast<UnitCreep*>(unit.get());
    if (!creep) co_return;
    RscManager::GainRsc(creep->rscGainOnDestroyed, RscManager::GainType::CreepKilled);
    // The false says that the creep did not reach its destination.
    SpawnManager::CreepDestroyed(creep, false);
    SpawnManager::RemoveActiveUnit(creep);
    // Out of every fight at once; back to its pool once it has faded (the pool never takes back an instance it
    // has handed out again since). It is gone before it could walk on to the gate.
    Tarvel::ObjectPoolManager::Unspawn(creep->gameObject(), std::max(fade, 0.05f));
    // A reference, so each frame sees the list as it then stands. The creep was taken out of it
    // above; finding it there again means its instance has been handed out anew, and this routine
    // must stop moving it.
    const std::vector<Unit*>& active = SpawnManager::GetActiveUnitList();
    for (float t = fade; t >= 0; t -= engine::Time::deltaTime()) {
        if (!unit || !unit->gameObject()->activeSelf()) co_return;
        if (std::find(active.begin(), active.end(), unit.get()) != active.end()) co_return;  // a new creep now
        engine::Transform* tr = unit->transform();
        // The lift is a speed in units per second: 4 over a fade of 0.5 seconds raises the creep
        // by about 2.
        tr->SetPosition(tr->position() + Vector3{0, lift * engine::Time::deltaTime(), 0});
        co_await engine::WaitNextFrame{};
    }
}

engine::Routine Teleport(AbilityManager* host, Ability ab) {
    if (ab.effectDelay > 0) co_await engine::WaitSeconds{ab.effectDelay};
    Play("BoosterFlashing");
    const Tarvel::AbilityRecord* row = Row(ab.prefabID);
    const float lift = row ? row->CustomParam1.ToFloat() : 4;
    const float fade = row ? row->CustomParam3.ToFloat() : 0.5f;
    Targets list = Hold(SpawnManager::GetActiveUnitList());
    // Shuffles in place from the back, so the first half becomes a random pick. Range has to leave
    // out its upper bound here, as i equals the list's size on the first pass.
    for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[size_t(engine::Random::Range(0, int(i)))]);
    // Rounded up: 5 creeps give 3, a single creep gives 1 and an empty list gives 0. Bosses and
    // units no longer alive use up their place in the half, so fewer may vanish.
    const size_t half = (list.size() + 1) / 2;
    for (size_t i = 0; i < half; ++i) {
        if (!Alive(list[i])) continue;
        Visual(ab.effectOnActivate.empty() ? "TeleportFlash" : ab.effectOnActivate, list[i]->GetTargetPoint(), 1.0f);
        if (CombatField* field = CombatField::Current(); field && field->IsBossCreep(list[i].get())) {
            // A boss is not taken: it is struck once and walks on.
            Strike(ab, list[i].get());
            continue;
        }
        // Each creep fades in a routine of its own, so all of them rise together rather than one
        // after another.
        host->StartRoutine(Fade(list[i], lift, fade));
    }
}

engine::Routine ThunderBall(Ability ab, Vector3 pos) {
    if (ab.effectDelay > 0) co_await engine::WaitSeconds{ab.effectDelay};
    Play("BoosterThunder");
    // The densest group wins over the aimed position, which is used only when there is no creep to
    // centre on.
    if (Unit* d = Densest(ab.stats.aoeRange)) pos = d->GetPos();
    const std::string obj = Tarvel::GameConfigTable::ThunderBallPuddleObj();
    engine::GameObject* area = Visual(obj, pos, -1, 1);
    if (!area) {
        engine::Log::Error("The thunder ball's ground object \"Misc/" + obj + "\" is missing");
        co_return;
    }
    // A pooled object may already carry the component from an earlier use, so it is added only
    // when absent; a second one would tick alongside the first.
    BoosterGroundArea* g = area->GetComponent<BoosterGroundArea>();
    if (!g) g = area->AddComponent<BoosterGroundArea>();
    // Width and depth take the diameter: a range of 3 gives a scale of 6 by 1 by 6. Init gets the
    // radius itself, which its range query needs.
    area->transform()->SetLocalScale({2 * ab.stats.aoeRange, 1, 2 * ab.stats.aoeRange});
    g->Init(ab.stats.effectOnHitIDList, &ab, ab.stats.aoeRange, Tarvel::GameConfigTable::ThunderBallLifetime());
}

engine::Routine Meteor(AbilityManager* host, Ability ab) {
    // The target is fixed before the delay, so the marker shows where it stood then, while the
    // rocks go to where it stands when each is launched.
    engine::Ref<Unit> target(Densest(ab.stats.aoeRange));
    if (!Alive(target)) co_return;
    AimMarker(target->GetPos(), ab.effectDelay);
    if (ab.effectDelay > 0) co_await engine::WaitSeconds{ab.effectDelay};
    for (int rocket = 1; rocket <= 3; ++rocket) {
        // Tested before each rock: once the target is gone no further rock is launched, the
        // striking third one included.
        if (!Alive(target)) co_return;
        Vector3 at = target->GetPos();
        // The first two rocks are for show. Each falls on a random creep near the target and
        // brings only sound and shake, while the third carries the damage.
        if (rocket < 3) {
            Targets near = CreepsNear(at, ab.stats.aoeRange);
            if (!near.empty()) {
                at = near[size_t(engine::Random::Range(0, int(near.size())))]->GetPos();
                host->StartRoutine(Fall(at, 0.35f, "MeteorRock", [] {
                    Play("BoosterMeteorHit");
                    Shake();
                }));
            }
        } else {
            engine::Ref<Unit> t = target;
            const float r = ab.stats.aoeRange;
            host->StartRoutine(Fall(at, 0.35f, "MeteorRock", [ab, t, r, at] {
                // Centred on where the target stands at impact, not at launch, with the launch
                // position as the fallback once the Ref is empty. Creeps are gathered only now, so
                // those that walked in during the fall are struck too.
                const Vector3 centre = t ? t->GetPos() : at;
                for (auto& u : CreepsNear(centre, r))
                    if (Alive(u)) StrikeFull(ab, u.get());
                Play("BoosterMeteorHit");
                Shake();
            }));
        }
        // Shorter than the 0.35 second fall, so the rocks overlap: launched at about 0, 0.2 and
        // 0.4 seconds, they land near 0.35, 0.55 and 0.75.
        co_await engine::WaitSeconds{0.2f};
    }
}

// The scanner plane crosses the field from in front of the gate: every creep it passes is struck with its full
// hit points (bosses too) and tinted while the plane is over it.
engine::Routine Scan(Ability ab, Vector3 pos) {
    Play("BoosterScanning");
    Visual(ab.effectOnActivate, pos, 1.0f);
    if (ab.effectDelay > 0) co_await engine::WaitSeconds{ab.effectDelay};
    UnitMainBase* gate = Gate();
    const Tarvel::AbilityRecord* row = Row(ab.prefabID);
    const float speed = row ? row->CustomParam1.ToFloat() : 6;
    const float life = row ? row->CustomParam2.ToFloat() : 5;
    const float start = row ? row->CustomParam3.ToFloat() : 2;
    engine::GameObject* plane = Visual("Booster_Scanner", {}, -1);
    // Both are needed to go on, and the plane is already spawned at this point, so it has to be
    // handed back when only the gate is missing.
    if (!gate || !plane) {
        if (!plane) engine::Log::Error("The scanner object \"Misc/Booster_Scanner\" is missing");
        if (plane) Tarvel::ObjectPoolManager::Unspawn(plane);
        co_return;
    }
    // The plane runs from the gate toward the creeps' side of the field: toward the first path's start.
    Vector3 gatePos = gate->GetPos();
    // Used when no path has a first waypoint, or when that waypoint lies within 0.01 of the gate
    // on the ground, where a direction could not be normalized reliably.
    Vector3 dir{0, 0, 1};
    if (QuorGameControl* q = QuorGameControl::Instance(); q && q->levelComponent)
        for (const auto& p : q->levelComponent->Paths())
            if (p && !p->waypointTList.empty() && p->waypointTList.front()) {
                Vector3 d = p->waypointTList.front()->position() - gatePos;
                // Flattened, so the plane keeps the gate's height however high the path begins.
                d.y = 0;
                if (d.magnitude() > 0.01f) dir = d.normalized();
                break;
            }
    engine::Ref<engine::GameObject> planeRef(plane);
    std::vector<engine::Ref<Unit>> struck;
    // The angle in degrees from the z axis toward x: a direction of (1, 0, 0) gives 90 and (0, 0,
    // 1) gives 0.
    const float angle = std::atan2(dir.x, dir.z) * 57.29578f;
    if (auto* shape = plane->GetComponent<engine::ShapeRenderer>()) shape->angle = -angle;
    for (float t = 0; t < life && planeRef; t += engine::Time::deltaTime()) {
        // Computed from the elapsed time rather than added up: with the fallback values it starts
        // 2 units from the gate and after one second is at 2 + 6 * 1 = 8.
        const Vector3 at = gatePos + dir * (start + speed * t);
        plane->transform()->SetPosition(at);
        // Iterates over a copy, since a strike can kill a creep and change the active list in the
        // middle of the loop.
        for (Unit* u : std::vector<Unit*>(SpawnManager::GetActiveUnitList())) {
            if (!u) continue;
            const Vector3 d = u->GetPos() - at;
            // The signed distance from the plane along its path, negative for a creep already
            // behind it. At speed 6 and 60 frames a second the plane moves 0.1 a frame, so a still
            // creep stays in the 0.6 window for about six frames.
            const float along = d.x * dir.x + d.z * dir.z;
            if (along > 0.0f || along < -0.6f) continue;  // the plane has just passed it
            // The window spans several frames, so this list is what keeps a creep to a single
            // strike per scan.
            if (std::any_of(struck.begin(), struck.end(), [u](const engine::Ref<Unit>& s) { return s.get() == u; }))
                continue;
            struck.emplace_back(u);
            Visual(ab.effectOnTarget.empty() ? "ScanTarget" : ab.effectOnTarget, u->GetTargetPoint(), 0.8f);
            StrikeFull(ab, u);
        }
        co_await engine::WaitNextFrame{};
    }
    if (planeRef) Tarvel::ObjectPoolManager::Unspawn(planeRef.get());
}

// The strike points of the rain of fire: every waypoint of every path but its last, the platforms, the gate end,
// then points filled in between any two more than a radius apart.
std::vector<Vector3> RainPoints(float radius) {
    std::vector<Vector3> pts;
    // Drops a point closer than about 0.001 to one already listed (the limit is squared), so
    // waypoints shared by several paths are not struck twice.
    auto add = [&pts](Vector3 p) {
        for (const Vector3& q : pts)
            if ((q - p).sqrMagnitude() < 1e-6f) return;
        pts.push_back(p);
    };
    QuorGameControl* q = QuorGameControl::HasInstance() ? QuorGameControl::Instance() : nullptr;
    LevelPrefab* level = q ? q->levelComponent.get() : nullptr;
    if (!level) return pts;
    Vector3 gateEnd{};
    bool haveGate = false;
    for (const auto& p : level->Paths()) {
        if (!p) continue;
        const auto& wps = p->waypointTList;
        // Written as i + 1 < size because size() - 1 would wrap round for an empty list of
        // waypoints.
        for (size_t i = 0; i + 1 < wps.size(); ++i)
            if (wps[i]) add(wps[i]->position());
        // Only the first path that has a last waypoint sets the gate end; the other paths' last
        // points are left out.
        if (!haveGate && !wps.empty() && wps.back()) {
            gateEnd = wps.back()->position();
            haveGate = true;
        }
    }
    for (BuildPlatform* b : level->Platforms())
        if (b) add(b->transform()->position());
    if (haveGate) pts.push_back(gateEnd);
    if (radius <= 0) return pts;
    // Fixed before filling in, so that just the original neighbours are paired and the points
    // appended below are not paired in turn.
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Copied rather than referenced, since push_back may move the vector's storage while both
        // are still in use.
        const Vector3 a = pts[i], b = pts[i + 1];
        const float d = (b - a).magnitude();
        if (d <= radius) continue;
        const int extra = int(std::floor(d / radius));
        const Vector3 step = (b - a) / d;
        for (int k = 1; k <= extra && float(k) < d; ++k) pts.push_back(a + step * float(k));
    }
    return pts;
}

engine::Routine RainOfFire(AbilityManager* host, Ability& live) {
    // Worked out once and stored in the live ability, so later uses of the same booster skip the
    // search. The live reference is read only before the first wait; from the copy on, nothing
    // depends on it.
    if (live.rainOfFirePoints.empty()) live.rainOfFirePoints = RainPoints(live.stats.aoeRange);
    Ability ab = live;  // the copy may move in the battle's list while the rain falls
    const Tarvel::AbilityRecord* row = Tarvel::Tables::Instance().Ability().Get(Tarvel::ItemID::Booster_RainOfFire);
    const float factor = row ? row->CustomParam1.ToFloat() : 1;
    // One damage value for the whole rain, taken from the tower data with the highest level: a
    // factor of 2 and a tower damage of 150 give 300. Without tower data it stays 0.
    float damage = 0;
    if (Tarvel::TowerDataManager* towers = Tarvel::PlayerAccess::Towers())
        if (Tarvel::TowerData* best = towers->GetHighestTowerLevelData())
            damage = factor * float(Tarvel::Formula::GetDamageTower(*best));
    std::vector<Vector3> pts = ab.rainOfFirePoints;
    // Shuffled so that the rocks do not fall in path order; this works on a local copy, so the
    // stored points keep theirs.
    for (size_t i = pts.size(); i > 1; --i) std::swap(pts[i - 1], pts[size_t(engine::Random::Range(0, int(i)))]);
    const float r = ab.stats.aoeRange;
    for (const Vector3& p : pts) {
        AimMarker(p, ab.effectDelay);
        // The fall lasts as long as the marker, so the rock lands as the marker ends. Each rock
        // strikes on its own, so a creep inside two circles is hit twice. The captures are copies
        // because a rock can land after this routine has finished.
        host->StartRoutine(Fall(p, std::max(ab.effectDelay, 0.1f), "RainOfFireRock", [ab, p, r, damage] {
            for (auto& u : CreepsNear(p, r))
                if (Alive(u)) Strike(ab, u.get(), damage);
            Play("BoosterMeteorHit");
            Shake();
        }));
        // A random multiple of 0.075 seconds between launches; a draw of 3 waits 0.225. Several
        // rocks are therefore usually in the air at once.
        co_await engine::WaitSeconds{0.075f * float(engine::Random::Range(1, 5))};
    }
}

engine::Routine MainBaseClear(Ability ab, Vector3 pos) {
    const Tarvel::AbilityRecord* row = Tarvel::Tables::Instance().Ability().Get(Tarvel::ItemID::Booster_MainBaseClear);
    // The table's radius comes first, and the ability's own range serves only when the record is
    // missing.
    const float radius = row ? row->AoeRadius : ab.stats.aoeRange;
    UnitMainBase* gate = Gate();
    const Vector3 centre = gate ? gate->GetPos() : pos;
    Visual("MainBaseClearCircle", centre, 6.0f, 2 * radius);
    if (radius <= 0) co_return;
    // The circle grows by a tenth every 0.1 seconds: with a radius of 5 it reaches 0.5, 1.0, 1.5
    // and so on, taking about a second. Each pass covers the whole circle so far, so a creep that
    // survived is struck again.
    for (float r = 0; r < radius;) {
        r += radius / 10;
        for (auto& u : CreepsNear(centre, r)) {
            if (!Alive(u)) continue;
            Visual("MainBaseClearTarget", u->GetTargetPoint(), 2.0f);
            StrikeFull(ab, u.get());
        }
        co_await engine::WaitSeconds{0.1f};
    }
}

}  // namespace

BattleBoosters::BattleBoosters() {
    // The battle's event hub hears the booster events, as the interface listens there.
    rscToken_ = AbilityManager::onAbilityRscChanged().Subscribe([](int32_t v) { Dravik::OnAbilityRscChanged(v); });
    newToken_ = AbilityManager::onNewAbility().Subscribe([](Ability* a) { Dravik::OnNewAbility(a); });
    activateToken_ = AbilityManager::onActivateAbility().Subscribe([](Ability* a) { Dravik::OnActivateAbility(a); });
}

BattleBoosters::~BattleBoosters() = default;

AbilityTargeting BattleBoosters::Aim(const Ability& ability, Vector3 screenPoint) {
    engine::Camera* cam = CameraControl::GetMainCam();
    if (!cam) return {};
    const engine::Ray ray = cam->ScreenPointToRay(screenPoint);
    // A ray almost level with the ground would make the divisions by direction.y below blow up, so
    // it counts as no target.
    if (std::fabs(ray.direction.y) < 1e-5f) return {};
    // The ground of the field is its level's plane; a unit under the pointer is met at its own height.
    if (ability.requireUnitAsTarget) {
        std::vector<Unit*> candidates;
        if (!ability.MustTargetFriendly())
            for (Unit* u : SpawnManager::GetActiveUnitList()) candidates.push_back(u);
        if (!ability.MustTargetHostile())
            for (Unit* u : TowerManager::GetActiveUnitList()) candidates.push_back(u);
        // The first unit within reach wins, not the nearest, and creeps are tested before towers
        // because they were added first.
        for (Unit* u : candidates) {
            if (!u) continue;
            const Vector3 at = u->GetPos();
            // How far along the ray the unit's height is met: from a height of 10 with direction.y
            // at -0.5, a unit at height 0 gives 20. Zero or less lies behind the camera.
            const float d = (at.y - ray.origin.y) / ray.direction.y;
            if (d <= 0) continue;
            const Vector3 p = ray.origin + ray.direction * d;
            // Twice the unit's radius but at least 0.5, so that small units can still be picked.
            const float reach = std::max(0.5f, u->GetRadius() * 2);
            if ((Vector3{p.x - at.x, 0, p.z - at.z}).magnitude() <= reach) return {true, at, true};
        }
    }
    float groundY = 0;
    if (UnitMainBase* g = Gate()) groundY = g->GetPos().y;
    const float d = (groundY - ray.origin.y) / ray.direction.y;
    if (d <= 0) return {};
    // A ground point is always reported with its position, but the first flag is false when the
    // ability needs a unit and none was in reach.
    return {!ability.requireUnitAsTarget, ray.origin + ray.direction * d, false};
}

// The ability is copied into its routine except for the rain of fire, which takes the live object
// to store its points there. Teleport, Meteor and RainOfFire ignore the position, and Custom
// starts nothing.
void BattleBoosters::StartEffect(AbilityManager& host, Ability& ability, Vector3 pos) {
    switch (ability.effectType) {
    case Ability_EffectType::Default: host.StartRoutine(Freeze(&host, ability, pos)); break;
    case Ability_EffectType::Custom: break;
    case Ability_EffectType::Teleport: host.StartRoutine(Teleport(&host, ability)); break;
    case Ability_EffectType::ThunderBall: host.StartRoutine(ThunderBall(ability, pos)); break;
    case Ability_EffectType::Meteor: host.StartRoutine(Meteor(&host, ability)); break;
    case Ability_EffectType::Scan: host.StartRoutine(Scan(ability, pos)); break;
    case Ability_EffectType::RainOfFire: host.StartRoutine(RainOfFire(&host, ability)); break;
    case Ability_EffectType::MainBaseClear: host.StartRoutine(MainBaseClear(ability, pos)); break;
    }
}

// Resets all that a pooled area kept from its last use. It has to run on every spawn: an expired
// area has no life left, and its next Update would send it straight back to the pool.
void BoosterGroundArea::Init(const std::vector<int>& effectIDs, const Ability* source, float r, float lifetime) {
    effects.clear();
    for (int id : effectIDs)
        if (const Effect* e = EffectDB::GetPrefab(id)) {
            EffectPtr copy = e->Clone();
            copy->SetType(id, source, source ? source->prefabID : -1);
            effects.push_back(std::move(copy));
        }
    radius = std::max(r, 0.1f);
    lifeRemain = lifetime;
    // Zero makes the first Update apply the effects at once instead of after half a second.
    tickRemain = 0;
}

void BoosterGroundArea::Update() {
    const float dt = engine::Time::deltaTime();
    lifeRemain -= dt;
    if (lifeRemain <= 0) {
        // Life is checked before the tick, so the frame in which the area expires applies nothing
        // more.
        effects.clear();
        Tarvel::ObjectPoolManager::Unspawn(gameObject());
        return;
    }
    tickRemain -= dt;
    if (tickRemain > 0) return;
    // Set rather than added to, so a long frame yields one tick and no catch-up.
    tickRemain = 0.5f;
    inside.clear();
    SpawnManager::GetUnitsWithinRange(transform()->position(), radius, UnitTower_TargetGroup::All, -1, inside);
    // Each unit gets its own clone of every effect, so units never share one effect's state and
    // the area's set stays as Init made it.
    for (Unit* u : inside)
        if (u && !u->IsDestroyed())
            for (const EffectPtr& e : effects) u->ApplyEffect(e->Clone());
}

void BoosterGroundArea::Visit(engine::FieldVisitor& v) {
    v.Field("radius", radius);
}

void BattleBoosters::RegisterTypes() {
    engine::ComponentRegistry::Register<BoosterGroundArea>("BoosterGroundArea");
}

}  // namespace Dravik
