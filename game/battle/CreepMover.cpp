/*
 * Walks a creep along a Path. Its place is held by wpIdx (section), subWpIdx (point) and subPath
 * (the points of that section), which InitRoute or MoveToStartPos sets up. Move then steps toward
 * the current point plus pathOffsetV and, on arrival, picks the next point, section or route,
 * while LateUpdate turns the creep toward targetPos. A change of route calls OnCreepExit on the
 * old Path before EnterPath stores the new one, because EnterPath does not leave the old one
 * itself.
 */
#include "game/battle/CreepMover.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/AStar.h"
#include "game/battle/Path.h"
#include "game/data/GameRoot.h"

namespace Dravik {

using engine::Vector3;

namespace {

// Offsets are worked out on the ground plane, so a slope does not bend the sideways direction.
Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

// A null creep gives null, so callers need to check only the result.
CreepMover* CreepMover::Of(UnitCreep* creep) {
    if (!creep) return nullptr;
    if (auto* m = creep->GetComponent<CreepMover>()) return m;
    return creep->gameObject()->AddComponent<CreepMover>();
}

CreepMover::State& CreepMover::S() { return Tarvel::BattleScope().State<State>(); }

void CreepMover::Awake() {
    S().all.push_back(this);
    t_ = transform();
    creep = GetComponent<UnitCreep>();
    if (creep) {
        creep->routeWalker = this;
        // Either flag is enough. The result decides whether FaceTravelingDir keeps the height part
        // of the direction.
        snapToDir = creep->record.SnapToDir || creep->snapToDir;
    }
}

// A creep that leaves the field (killed, back to its pool) is no longer on its route.
void CreepMover::OnDisable() {
    // Clearing path here also keeps a later OnDestroy from reporting the same exit twice.
    if (path) path->OnCreepExit(this);
    path = nullptr;
}

void CreepMover::OnDestroy() {
    std::erase(S().all, this);
    if (path) path->OnCreepExit(this);
    path = nullptr;
    // Another mover may have taken over as the creep's walker, so only this mover's own entry is
    // cleared.
    if (creep && creep->routeWalker == this) creep->routeWalker = nullptr;
}

void CreepMover::Visit(engine::FieldVisitor& v) {
    v.Field("pathOffsetMode", pathOffsetMode);
    v.Field("faceTravelingDir", faceTravelingDir);
    v.Field("rotateSpeed", rotateSpeed);
}

void CreepMover::RegisterType() { engine::ComponentRegistry::Register<CreepMover>("CreepMover"); }

Vector3 CreepMover::GetPos() const { return Self()->position(); }

bool CreepMover::EnableBypass() const { return creep && creep->flying && AStar::EnableFlyingBypass(); }

// The value belongs to the route, not to the creep's place on it: two creeps on one route get the
// same number, and the indexes or GetDistToTargetPos tell them apart.
float CreepMover::GetPathDist() const { return path ? path->cachedDistToEnd : 0; }

float CreepMover::GetDistToTargetPos() const { return Vector3::Distance(GetPos(), targetPos); }

float CreepMover::GetMoveAngle() const {
    return engine::Quaternion::LookRotation(targetPos - lastTargetPos).eulerAngles().y;
}

void CreepMover::EnterPath(Path* p) {
    path = p;
    if (p) p->OnCreepEnter(this);
}

// AlignToPath draws one signed sideways distance, which GetPathOffset turns into a new vector at
// each bend. Simple draws a fixed vector in a square of half-width `o`, used unchanged along the
// way. subPath and subWpIdx must be set before the call, since the aligned case reads both.
void CreepMover::DrawOffset(float o) {
    switch (pathOffsetMode) {
        case PathOffsetMode::AlignToPath:
            pathOffset = engine::Random::Range(-o, o);
            // With the last target on the current point the incoming direction is zero, so the
            // first offset follows the outgoing direction alone.
            if (!subPath.empty()) lastTargetPos = subPath[size_t(std::min<int>(subWpIdx, int(subPath.size()) - 1))];
            pathOffsetV = GetPathOffset();
            break;
        case PathOffsetMode::Simple: {
            float x = engine::Random::Range(-o, o);
            float z = engine::Random::Range(-o, o);
            pathOffsetV = {x, 0, z};
            break;
        }
        case PathOffsetMode::None:
            pathOffsetV = {};
            pathOffset = 0;
            break;
    }
}

void CreepMover::InitRoute(Path* p, int wpIndex, int subWpIndex, bool resetPos, bool rr,
                           const std::vector<Path*>* prevP, const std::vector<Vector3>* sPath,
                           float dynamicOffsetOverride) {
    // The old route must be left before EnterPath overwrites the pointer to it.
    if (path) path->OnCreepExit(this);
    wpIdx = std::max(wpIndex, 0);
    subWpIdx = std::max(subWpIndex, 0);
    reverse = rr;
    prevPathList = prevP ? *prevP : std::vector<Path*>{};
    altPath.clear();
    startingPath = p;
    EnterPath(p);
    if (!p) return;
    subPath = sPath ? *sPath : p->GetWP(wpIdx, EnableBypass());
    float o = dynamicOffsetOverride;
    // Zero is a real override meaning no spread; only a negative value falls back to the creep's
    // row.
    if (o < 0) o = creep ? creep->record.PathOffsetRandom : 0;
    DrawOffset(o);
    if (resetPos) {
        // The placement uses the route's own first point, not wpIndex or the points passed in
        // sPath.
        const auto& first = p->GetWP(0, EnableBypass());
        if (!first.empty()) transform()->SetPosition(first.front() + pathOffsetV);
        const auto& second = p->GetWP(1, EnableBypass());
        if (faceTravelingDir && !second.empty()) {
            Vector3 d = second.front() + pathOffsetV - GetPos();
            // A zero direction defines no rotation, so the creep then keeps the one it has.
            if (d.sqrMagnitude() > 0) transform()->SetRotation(engine::Quaternion::LookRotation(d));
        }
    }
    lastTargetPos = GetPos();
    // The index is held to the last point: 5 with three points reads point 2.
    targetPos = subPath.empty() ? GetPos() : subPath[size_t(std::min<int>(subWpIdx, int(subPath.size()) - 1))] + pathOffsetV;
}

// Finds the sideways offset at the point being walked to. `a` to `b` is the way in and `b` to `c`
// the way out, where `c` comes from the same section, else the neighbouring section, else the
// neighbouring route, looking backward when reversed. If none is found, `c` stays at `b`, the way
// out is zero and the way in alone sets the direction.
Vector3 CreepMover::GetPathOffset() {
    lastPathOffsetV = pathOffsetV;
    // Without a route or points there is no direction to measure, so the present offset stays.
    if (!path || subPath.empty()) return pathOffsetV;
    bool bypass = EnableBypass();
    int i = std::clamp(subWpIdx, 0, int(subPath.size()) - 1);
    Vector3 a = lastTargetPos;
    Vector3 b = subPath[size_t(i)];
    Vector3 c = b;
    if (!reverse) {
        if (i + 1 < int(subPath.size())) {
            c = subPath[size_t(i + 1)];
        } else if (wpIdx + 1 < path->GetWPCount()) {
            const auto& next = path->GetWP(wpIdx + 1, bypass);
            if (!next.empty()) c = next.front();
        } else if (!path->IsEnd()) {
            Path* n = bypass ? path->GetNextShortestPathFlying() : path->GetNextShortestPath();
            if (n) {
                const auto& next = n->GetWP(n->GetWPCount() > 1 ? 1 : 0, bypass);
                if (!next.empty()) c = next.front();
            }
        }
    } else {
        if (i >= 1) {
            c = subPath[size_t(i - 1)];
        } else if (wpIdx >= 1) {
            const auto& prev = path->GetWP(wpIdx - 1, bypass);
            if (!prev.empty()) c = prev.front();
        } else if (!prevPathList.empty()) {
            Path* p = prevPathList.back();
            const auto& last = p->GetWP(p->GetWPCount() - 1, bypass);
            if (!last.empty()) c = last.back();
        }
    }
    Vector3 d1 = Flat(b - a).normalized();
    Vector3 d2 = Flat(c - b).normalized();
    Vector3 m = (d1 + d2).normalized();
    float angle = Vector3::Angle(d1, d2);
    // The bisector is turned a quarter turn and lengthened at bends, so the creep keeps its
    // distance from both legs. Going from +z to +x with pathOffset 1, m is (0.707, 0, 0.707) and
    // the factor 1.4142, which gives (-1, 0, 1): one unit from each leg. A straight way has factor
    // 1, and bends sharper than 90 degrees stay at 1.4142 so the offset does not shoot outward.
    return Vector3{-m.z, 0, m.x} * pathOffset * (1 + 0.4142f * std::min(1.0f, angle / 90));
}

void CreepMover::ResetPathOffset() {
    if (pathOffsetMode == PathOffsetMode::AlignToPath) pathOffsetV = GetPathOffset();
}

void CreepMover::FixedUpdate() {
    if (!autoMove) {
        // The creep's own step moves it: this one has nothing to do for as long as the mover is in the loop.
        engine::Engine::SetHookIdle(this, kFixedUpdate, true);
        return;
    }
    if (!creep) return;
    // These checks guard only this automatic step. Code that calls Move itself has to decide when
    // the creep stands still.
    if (creep->IsStunned() || creep->IsDestroyed() || creep->NumberOfCastingSpells > 0) return;
    Move(engine::Time::fixedDeltaTime());
}

void CreepMover::LateUpdate() { FaceTravelingDir(engine::Time::deltaTime()); }

void CreepMover::FaceTravelingDir(float dt) {
    if (!faceTravelingDir) return;
    Vector3 d = targetPos - GetPos();
    // Without snapToDir the creep turns only about the vertical axis and stays upright on slopes.
    if (!snapToDir) d.y = 0;
    if (d.sqrMagnitude() == 0) return;
    engine::Transform* t = Self();
    const engine::Quaternion now = t->rotation();
    // The last argument is the share of the remaining turn made this frame: speed 12 at 1/60
    // second gives 0.2, so the turn slows as it nears its goal.
    const engine::Quaternion turned = faceTurn_(now, faceLook_(d), rotateSpeed * dt);
    // A creep that faces its way already keeps its pose: a top-level object's rotation is the one it holds.
    if (!t->parent() && std::memcmp(&turned, &now, sizeof now) == 0) return;
    t->SetRotation(turned);
}

// A step either walks toward the target or, within 0.05 of it, only chooses the next one. Walking
// resumes with the following step.
void CreepMover::Move(float dt) {
    if (!path) return;
    // Whether a flying creep takes the bypass, asked only where the step reads it: a walking step does not, and
    // nothing it does before then changes the answer.
    const bool askedFirst = reverse;
    bool bypass = askedFirst && EnableBypass();
    // A walker turned back goes forward again as soon as its route has a valid destination.
    if (reverse && !bypass && path->hasValidDestination) ClearReverse();
    if (subPath.empty()) {
        engine::Log::Warning("no subpath?");
        return;
    }
    if (subWpIdx >= int(subPath.size())) {
        engine::Log::Warning("subWpIdx exceed subpath length?");
        // The index is pulled back into range and the step is given up; the next one walks to the
        // last point.
        subWpIdx = int(subPath.size()) - 1;
        return;
    }
    // Worked out anew each step, because subPath and the offset can change between steps.
    targetPos = subPath[size_t(subWpIdx)] + pathOffsetV;
    Vector3 pos = GetPos();
    float dist = Vector3::Distance(pos, targetPos);
    if (dist >= 0.05f) {
        currentSpeed = creep ? creep->GetSpeed() : 0;
        // The way's length is `dist` already (the same squares summed), and it is far above the length that
        // normalizing turns to zero: the unit direction is the way divided by it.
        Vector3 step = (targetPos - pos) / dist * std::min(currentSpeed * dt, dist);
        Self()->SetPosition(pos + step);
    } else {
        if (!askedFirst) bypass = EnableBypass();
        // Stored before the index moves on, since GetPathOffset below takes it as the start of the
        // way in.
        lastTargetPos = subPath[size_t(subWpIdx)];
        if (!reverse) {
            subWpIdx += 1;
            if (subWpIdx >= int(subPath.size())) {
                // Remembered because the index is reset before it is known whether a next route is
                // open.
                int lastSub = int(subPath.size()) - 1;
                subWpIdx = 0;
                wpIdx += 1;
                if (wpIdx >= path->GetWPCount()) {
                    if (path->IsEnd()) {
                        // Reset before the arrival call, so its handler already sees section 0.
                        wpIdx = 0;
                        ReachDestination();
                        return;
                    }
                    Path* next = bypass ? path->GetNextShortestPathFlying() : path->GetNextShortestPath();
                    if (!next) {
                        // Every branch onward is closed: wait at the last point until one opens.
                        wpIdx = path->GetWPCount() - 1;
                        subWpIdx = lastSub;
                        return;
                    }
                    wpIdx = 0;
                    path->OnCreepExit(this);
                    // The walked route is kept so that a reversed creep can go back through it.
                    prevPathList.push_back(path);
                    EnterPath(next);
                    subPath = path->GetWP(wpIdx, bypass);
                    if (!subPath.empty()) {
                        targetPos = subPath[size_t(subWpIdx)] + pathOffsetV;
                        // The creep is put straight on the new route's first point, so any gap
                        // between the routes is crossed in this step.
                        transform()->SetPosition(targetPos);
                    }
                }
                const auto& way = path->GetWP(wpIdx, bypass);
                if (!way.empty()) subPath = way;
            }
        } else {
            MoveReverseReachWaypoint();
        }
        // Done after the index has moved, so the offset fits the bend at the new target; the next
        // step applies it.
        if (pathOffsetMode == PathOffsetMode::AlignToPath) pathOffsetV = GetPathOffset();
    }
    if (creep) creep->AnimPlayMove(currentSpeed);
}

// Goes back one point, then one section, then one route taken from prevPathList. From section 2,
// point 0, the creep continues at the last point of section 1.
void CreepMover::MoveReverseReachWaypoint() {
    bool bypass = EnableBypass();
    subWpIdx -= 1;
    if (subWpIdx >= 0) return;
    wpIdx -= 1;
    if (wpIdx < 0) {
        if (prevPathList.empty()) {
            // Back at the very start with no route behind: wait there until the way ahead opens again.
            wpIdx = 0;
            subPath = path->GetWP(0, bypass);
            subWpIdx = 0;
            return;
        }
        // Exit comes first, while path still names the route being left.
        path->OnCreepExit(this);
        Path* prev = prevPathList.back();
        prevPathList.pop_back();
        EnterPath(prev);
        wpIdx = path->GetWPCount() - 1;
        if (path->HasBranchingPlatformEnd()) {
            subPath = path->GetWpSec(wpIdx)->GetPathForUnit(*this, false, -1);
            // Walking back counts indexes down, so after this reversal the point returned first is
            // also the first one walked to.
            std::reverse(subPath.begin(), subPath.end());
        } else {
            subPath = path->GetWP(wpIdx, bypass);
        }
    } else {
        subPath = path->GetWP(wpIdx, bypass);
    }
    // A section is entered backward at its last point; the lower bound keeps the index at 0 when
    // there are no points.
    subWpIdx = std::max(0, int(subPath.size()) - 1);
}

// Turns the creep around on its current route, which it must have, since stepping back may read
// path.
void CreepMover::Reverse() {
    reverse = true;
    if (!subPath.empty()) lastTargetPos = subPath[size_t(std::clamp(subWpIdx, 0, int(subPath.size()) - 1))];
    // The travel direction flips and its perpendicular with it, so the opposite sign keeps the
    // creep on the same side of the way.
    pathOffset = -pathOffset;
    MoveReverseReachWaypoint();
}

// On a platform section of a branching route the points are fetched again for walking forward.
// Elsewhere subPath and the index stay, and the creep first finishes the way to its current point.
void CreepMover::ClearReverse() {
    reverse = false;
    if (path && path->HasBranchingPlatformEnd()) {
        WPSection* sec = path->GetWpSec(wpIdx);
        if (sec && sec->isPlatform) {
            subPath = sec->GetPathForUnit(*this, true, -1);
            subWpIdx = 0;
        }
    }
    if (pathOffsetMode == PathOffsetMode::AlignToPath) pathOffsetV = GetPathOffset();
}

void CreepMover::ForceAltPath() {
    if (!path || (creep && creep->flying && EnableBypass())) return;
    WPSection* sec = path->GetWpSec(wpIdx);
    if (!sec || !sec->isPlatform) return;
    // A way handed over through SetAlternatePath has priority. It is cleared below, so it serves
    // for one switch only.
    if (altPath.empty()) altPath = sec->GetPathForUnit(*this, !reverse, -1);
    if (altPath.empty()) return;
    int old = subWpIdx;
    subPath = altPath;
    subWpIdx = old > 1 ? 1 : 0;
    // A creep past point 1 skips the new way's first point if point 1 exists and lies within one
    // grid size. Old index 3 then becomes 1, otherwise 0.
    if (subWpIdx == 1 && (subPath.size() < 2 || Vector3::Distance(GetPos(), subPath[1]) > AStar::GetGridSize()))
        subWpIdx = 0;
    altPath.clear();
}

void CreepMover::MoveToStartPos() {
    if (creep) creep->LoadQuorAttribute();
    wpIdx = subWpIdx = 0;
    prevPathList.clear();
    // On the starting route already, the creep neither leaves nor enters, so the route gets no
    // needless calls.
    if (path != startingPath) {
        if (path) path->OnCreepExit(this);
        EnterPath(startingPath);
    }
    if (!path) return;
    bool bypass = EnableBypass();
    subPath = path->GetWP(0, bypass);
    // A radius of 0 removes the spread in each offset mode.
    DrawOffset(0);
    const auto& first = path->GetWP(0, bypass);
    if (!first.empty()) transform()->SetPosition(first.front() + pathOffsetV);
    const auto& second = path->GetWP(1, bypass);
    if (faceTravelingDir && !second.empty()) {
        Vector3 d = second.front() + pathOffsetV - GetPos();
        if (d.sqrMagnitude() > 0) transform()->SetRotation(engine::Quaternion::LookRotation(d));
    }
    lastTargetPos = GetPos();
    if (!subPath.empty()) targetPos = subPath[size_t(subWpIdx)] + pathOffsetV;
    // The creep stands on its first target, so walking forward this step counts as the arrival and
    // moves on to the next point.
    Move(engine::Time::fixedDeltaTime());
}

void CreepMover::ReachDestination() {
    if (onReachDestination) {
        onReachDestination(*this);
        return;
    }
    if (path && path->loop) RestartLoop();
    else LeaveRoute(GetPos());
}

void CreepMover::LeaveRoute(Vector3 gatePos) {
    if (path) path->OnCreepExit(this);
    // Without a route Move returns at once, while LateUpdate still turns the creep toward gatePos.
    path = nullptr;
    targetPos = gatePos;
}

void CreepMover::RestartLoop() {
    if (!path) return;
    bool bypass = EnableBypass();
    wpIdx = subWpIdx = 0;
    subPath = path->GetWP(0, bypass);
    // Needed before the warp below, which adds the offset to the first point. Without warpToStart
    // the creep walks from the end back to the start.
    if (pathOffsetMode == PathOffsetMode::AlignToPath) pathOffsetV = GetPathOffset();
    if (path->warpToStart && !subPath.empty()) {
        transform()->SetPosition(subPath.front() + pathOffsetV);
        const auto& second = path->GetWP(1, bypass);
        if (faceTravelingDir && !second.empty()) {
            Vector3 d = second.front() + pathOffsetV - GetPos();
            if (d.sqrMagnitude() > 0) transform()->SetRotation(engine::Quaternion::LookRotation(d));
        }
    }
}

// Removes the raw pointers to a route that is going away. OnCreepExit is not called, and a creep
// on that route stops, because Move needs a path.
void CreepMover::ForgetPath(const Path* p) {
    std::erase_if(prevPathList, [p](Path* q) { return q == p; });
    if (startingPath == p) startingPath = nullptr;
    if (path == p) path = nullptr;
}

}  // namespace Dravik
