#pragma once
// How a creep walks its route: the points of each waypoint section, the lateral offset that spreads creeps across
// the way, the hand-over from one route to the next, walking back when a way across a platform closes, switching
// to another way across a platform, returning to the start, and facing the travel direction. It sits on the
// creep's object beside its UnitCreep and moves it once per physics step.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/combat/UnitCreep.h"

namespace Dravik {

class Path;

enum class CreepMover_PathOffsetMode : int32_t { None = 0, Simple = 1, AlignToPath = 2 };

class alignas(64) CreepMover : public engine::Component, public UnitCreep::RouteWalker {
public:
    using PathOffsetMode = CreepMover_PathOffsetMode;

    // The creep's mover, added to its object on first use.
    static CreepMover* Of(UnitCreep* creep);

    // Puts the creep on route `p` at its spawn: section and point indexes, walking back,
    // the routes already walked, the points of the current section (none: the route's own), and the lateral
    // offset drawn within the radius `dynamicOffsetOverride`, or the creep row's own when that is below 0.
    void InitRoute(Path* p, int wpIndex, int subWpIndex, bool resetPos, bool rr, const std::vector<Path*>* prevP,
                   const std::vector<engine::Vector3>* sPath, float dynamicOffsetOverride);
    // One movement step of `dt` seconds.
    void Move(float dt);
    engine::Vector3 GetPathOffset();
    void ResetPathOffset();
    bool EnableBypass() const;
    float GetMoveAngle() const;
    engine::Vector3 GetTargetPos() const { return targetPos; }
    engine::Vector3 GetLastTargetPos() const { return lastTargetPos; }
    engine::Vector3 GetPos() const;

    // Route changes the routes ask for.
    void ForceAltPath();
    void Reverse();
    void ClearReverse();
    void CheckReverse() {}
    void SetAlternatePath(std::vector<engine::Vector3> aPath) { altPath = std::move(aPath); }
    // Back to the start of the starting route, with no offset.
    void MoveToStartPos();
    // Arrival at the end of a route that does not loop: off the route, facing `gatePos`.
    void LeaveRoute(engine::Vector3 gatePos);
    // Arrival at the end of a looping route: the route again from its first section.
    void RestartLoop();
    // The route is going away: the creep no longer walks it.
    void ForgetPath(const Path* p);
    // Turns toward the point walked to (once per frame).
    void FaceTravelingDir(float dt);

    // Route queries of targeting and the spawn manager.
    float GetPathDist() const override;
    int GetWPIdx() const override { return wpIdx; }
    int GetSubWPIdx() const override { return subWpIdx; }
    float GetDistToNextWP() const override { return float(subWpIdx); }
    float GetDistToTargetPos() const override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();
    // Every mover that exists, so that a route going away is forgotten by all of them.
    static const std::vector<CreepMover*>& All() { return S().all; }

    // Runs at the end of the route in place of the plain arrival (the creep's own ReachDestination).
    std::function<void(CreepMover&)> onReachDestination;

    Path* startingPath = nullptr;
    std::vector<Path*> prevPathList;
    std::vector<engine::Vector3> altPath;
    engine::Vector3 lastTargetPos;
    PathOffsetMode pathOffsetMode = PathOffsetMode::AlignToPath;
    float pathOffset = 0;
    engine::Vector3 lastPathOffsetV;

    // What a step, the facing and the targeting read every frame fill three cache lines of their own: the route
    // (read by a step and the targeting), then what a step and a turn share with the turn's first memo, then the
    // turn's second memo. A step reads the first two, a turn the last two.
    alignas(64) UnitCreep* creep = nullptr;
    Path* path = nullptr;
    std::vector<engine::Vector3> subPath;
    engine::Vector3 pathOffsetV;
    int wpIdx = 0;
    int subWpIdx = 0;
    float currentSpeed = 0;

private:
    // The creep's transform, read every step: an object keeps its transform for its life.
    engine::Transform* t_ = nullptr;

public:
    engine::Vector3 targetPos;
    float rotateSpeed = 12;
    bool faceTravelingDir = true;
    bool snapToDir = true;
    // Whether the mover moves the creep in its own step; off when the creep's step calls Move itself. Only ever
    // turned off: from then on the frame loop passes that step over.
    bool autoMove = true;
    bool reverse = false;

private:
    // Its transform, also before it is awake.
    engine::Transform* Self() const { return t_ ? t_ : transform(); }
    // The last turn towards the travelling direction: a creep standing still asks the same again.
    engine::LookRotationMemo faceLook_;
    engine::SlerpMemo faceTurn_;
    // Every mover of the battle.
    struct State {
        std::vector<CreepMover*> all;
    };
    static State& S();
    void ReachDestination();
    void MoveReverseReachWaypoint();
    void EnterPath(Path* p);
    void DrawOffset(float radius);
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::CreepMover_PathOffsetMode, "Dravik.UnitCreep+_PathOffsetMode", None, Simple, AlignToPath);
