#pragma once
// The transporter: a carrier that picks up walkers of one kind near it, seats them on its back (faster with each)
// and drops them again when it is killed. Also the moving clip plane that reports creeps crossing it.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/skills/SkillCreep.h"

namespace engine {
class Transform;
}

namespace Tarvel {

// The seats on a carrier: where each passenger's look sits, and the look seated there.
class CreepTransporterHelper : public engine::Component {
public:
    struct Seat {
        engine::Transform* SeatPosition = nullptr;
        engine::GameObject* Occupier = nullptr;
    };
    // Seats `occupier` on the first free seat (one whose occupier is none or inactive): false without a seat.
    bool Assign(engine::GameObject* occupier, Seat** seat = nullptr);
    // Every seat empties; the seated looks go.
    void Reset();
    int Occupied() const;

    std::vector<Seat> Seats;
};

// Value1 the carried kind (a creep template id, and the creep database position it drops), Value2 how many it may
// pick up, Value3 the speed factor per pick-up (the effect at 72), Value4 the pick-up reach, squared.
class PlaneClip;

class SCTransporter : public SkillCreep {
public:
    static constexpr int SpeedEffectIndex = 72;
    static constexpr int SeatCount = 4;
    // Where its dropped creeps are looked for about where it fell, and how long the plane they come out
    // through shows.
    static constexpr float HatchReach = 1.5f;
    static constexpr float HatchSeconds = 1.5f;

    bool IsTriggerStart() override;
    void CasterDie() override;
    // The creeps it may pick up now.
    int CountingNearbyUnits() const;
    SkillCreepHost::Creep* FirstTransportable() const;
    // Raised each time a hatch cuts the looks of the creeps it drops: a look needs to check its shapes for a cut
    // only after it changed (or while one of its own is still cut).
    static uint64_t LooksCut() { return looksCut_; }

    int   creepIdToTransport = 0;
    int   maxCreepsCount = 0;
    float speedMulPerCreep = 1.0f;
    float minDistanceTargetSqr = 0.0f;
    CreepTransporterHelper* helper = nullptr;

protected:
    void OnConfigLoaded(const SkillRecord& row) override;
    void OnStartCasting() override;

private:
    bool Transportable(SkillCreepHost& h, SkillCreepHost::Creep* c) const;
    // The plane its dropped creeps come out through; none when it dropped none.
    PlaneClip* OpenHatch(SkillCreepHost& h);
    engine::Routine RoutineCastSkill();
    mutable std::vector<SkillCreepHost::Creep*> scratch;
    static inline uint64_t looksCut_ = 0;
};

// A plane through its position, its normal its up direction, published each frame as (normal, -dot(normal,
// position)); after Init it moves by `moveSpeed` for `moveTime` seconds and then returns to the pool. Creeps
// crossing it to its back side are reported entering, crossing back leaving.
class PlaneClip : public engine::Component {
public:
    using CreepAction = std::function<void(SkillCreepHost::Creep*)>;

    // The plane last published, (nx, ny, nz, d); zero before any.
    static engine::Vector4 Published();

    void Init(engine::Vector3 startPos, engine::Vector3 move, float lifetime, CreepAction onEnter, CreepAction onExit);
    void Update() override;
    void OnDisable() override;

    engine::Vector3 moveSpeed;
    CreepAction ActionOnEnter;
    CreepAction ActionOnExit;
    bool  isAutoMove = false;
    float moveTime = 10.0f;

private:
    void Publish();
    void ReportCrossings();
    std::unordered_map<SkillCreepHost::Creep*, bool> behind;
};

}  // namespace Tarvel
