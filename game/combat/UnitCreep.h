#pragma once
// A creep: the unit that walks or flies to the gate. Here the least of it the combat units need: its row of the
// creep table and the fields the creep converter fills, its kind, hit points by level, and a death that takes
// it out of the battle and back to its pool.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/combat/LastAnswer.h"
#include "game/combat/Unit.h"
#include "game/combat/VisualObject.h"
#include "game/data/CreepTable.h"

namespace Tarvel {
class SkillCreep;
}

namespace Dravik {

class Path;

class UnitCreep final : public Unit {
public:
    using CreepType = UnitCreep_CreepType;

    // What the creeps it releases (on its death, or as a spawner) take of its own values; a multiplier below 0
    // keeps the sub-creep's own value.
    struct SubUnitOverride {
        static constexpr std::string_view TypeName = "Dravik.UnitCreep+SubUnitOverride";
        void Visit(engine::FieldVisitor& v) {
            v.Field("mulHP", mulHP);
            v.Field("mulSH", mulSH);
            v.Field("mulSpd", mulSpd);
            v.Field("mulExp", mulExp);
            v.Field("mulRsc", mulRsc);
        }
        // The parent's current-level value times the multiplier; -1 for a multiplier below 0.
        float GetHP(const UnitCreep& unit) const;
        float GetSH(const UnitCreep& unit) const;
        float GetSpd(const UnitCreep& unit) const;
        // The parent's experience times the multiplier, rounded half to even; -1 for a multiplier below 0.
        int GetExp(const UnitCreep& unit) const;
        // Each of `overrideList` times the multiplier, rounded half to even, in a new list; the list itself for a
        // multiplier below 0.
        std::vector<int32_t> GetRsc(const UnitCreep& unit, const std::vector<int32_t>& overrideList) const;
        float mulHP = 0.5f, mulSH = 0.5f, mulSpd = 0.5f, mulExp = 0.5f, mulRsc = 0.5f;
    };

    // The creep's walk along its route (the battle's movement), which answers the route queries of targeting.
    class RouteWalker {
    public:
        virtual ~RouteWalker() = default;
        virtual float GetPathDist() const = 0;
        virtual int GetWPIdx() const = 0;
        virtual int GetSubWPIdx() const = 0;
        virtual float GetDistToNextWP() const = 0;
        virtual float GetDistToTargetPos() const = 0;
    };

    UnitType GetUnitType() const override { return UnitType::Creep; }
    float GetPathDist() const override { return routeWalker ? routeWalker->GetPathDist() : 0; }
    int GetWPIdx() const override { return routeWalker ? routeWalker->GetWPIdx() : 0; }
    int GetSubWPIdx() const override { return routeWalker ? routeWalker->GetSubWPIdx() : 0; }
    float GetDistToNextWP() const override { return routeWalker ? routeWalker->GetDistToNextWP() : 0; }
    float GetDistToTargetPos() const override { return routeWalker ? routeWalker->GetDistToTargetPos() : 0; }
    bool IsCreep() const override { return true; }
    UnitCreep* GetCreep() override { return this; }
    bool IsTurret() const override { return creepType == CreepType::Turret; }
    bool IsAOE() const override { return creepType == CreepType::AOE; }
    bool IsSupport() const override { return creepType == CreepType::Support; }
    bool IsSpawner() const override { return creepType == CreepType::Spawner; }
    bool IsFlying() const override { return flying; }
    bool IsBoss() const override { return isBoss; }
    float GetCreepSpeedMul() const override { return speedMultiplier; }
    bool CreepIsOnAttackCD() const override { return stopToAttack && stopToAttackCD > 0; }
    // After each attack: counts the attacks of this stop; at the limit the creep drops its target and walks on
    // for `stopToAttackCooldown` seconds.
    void CreepAttackCount() override;

    // TowerAtkToCreepHp x the creep hit points of its level, times the multiplier part.
    float GetFullHP() const override;
    // Out of the battle: effects cleared, no longer targetable, back to its pool after its death animation.
    void Destroyed(bool spawnEffDestroyed, bool isGettingRsc, bool isPlayAnim) override;
    // Readies the creep for a spawn (when the pool hands it out): nothing of a previous life, its skin, skills,
    // full hit points and shield, its spawn effect and animation, targetable, announced.
    void Init();
    // A spawn onto a route: its wave, the route and the place on it, walking back, the routes already walked,
    // the points of the current section (none: the route's own) and the lateral offset override (below 0: the
    // creep's own).
    void Init(int wave, Path* p, int wpIndex, int subWpIndex, bool resetPos, bool reverse,
              const std::vector<Path*>* prevPath, const std::vector<engine::Vector3>* subPath, float offsetOverride);
    // The player's playing level and the creep's skills.
    void LoadQuorAttribute() override;
    // Dresses the creep in the skin `skinId` under its skin parent; an id the catalogue does not know keeps the
    // current look.
    void ChangeSkin(const std::string& skinId) override;
    // The work of its kind each physics step: area creeps strike the towers in range, support creeps buff the
    // creeps in range for as long as they stay, spawners release sub-creeps on their cooldown.
    virtual void CreepFunction();
    // A support creep stops buffing `tgtCreep`; the buff stays while another supporter of its kind remains.
    void ClearBuffOnTarget(UnitCreep* tgtCreep);
    void SupportClearAllTarget();
    // Arrival at the end of the route: the gate loses life (a boss attacks it instead); the creep leaves.
    void ReachDestination();
    // A creep released by this one (on death, by a spawner creep or a skill), continuing from its place.
    UnitCreep* SpawnSubCreep(UnitCreep* prefab, float orHP, float orSH, float orSpd, int orRscExp,
                             const std::vector<int32_t>* orRsc);
    // The creep leaves the battle (killed or at the gate): each of its skills is told, before the creep leaves
    // the active list.
    void CasterDestroyed();

    // Overrides of a spawn; the first call keeps the template's value, a value at or below 0 restores it.
    void SetHP(float value);
    void SetSH(float value);
    void SetSpeed(float value);
    void SetExpGainOnDestroy(int value);
    void SetRscGainOnDestroy(const std::vector<int32_t>* list);
    void ResetHP();
    void ResetSH();
    void ResetSpeed();
    void ResetExpGainOnDestroy();
    void ResetRscGainOnDestroy();

    UnitCreep();
    ~UnitCreep() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    // What the steps read of a creep every frame, side by side on one line next to the unit's perk totals: its
    // holds and timers and its walker. Its kind (`creepType`) and boss flag (`isBoss`) are the unit's, on the unit's
    // first line.
    bool flying = false;
    // Fighting back (turret creeps): whether it stops to attack, and the walk-on time left after a stop.
    bool stopToAttack = false;
    float stopToAttackCD = 0;
    float lastAttackTime = -1000;
    // Seconds of the spawn animation left; the creep does not walk meanwhile.
    float spawningTime = 0;
    float speedMultiplier = 1;
    // Set by the walker on the same object; not a serialized field. Every step walks the creep through it.
    RouteWalker* routeWalker = nullptr;

private:
    // The full hit points last worked out, with what they followed from (the perks' answers, the creep's id and
    // level, the wave's share and the scale, to the bit); they hold while fullHpKnown_ does. Its bar reads them
    // every frame, on a line of their own with the hit points of the last level asked.
    struct FullHpMemo {
        uint64_t perks = 0;
        const void* root = nullptr;
        int32_t prefab = 0, level = 0;
        float perWave = 0, wave = 0, scale = 0, value = 0;
    };
    alignas(64) mutable FullHpMemo fullHp_;
    // The creep hit points of the last level asked (its bar asks every frame, mostly for the same level).
    mutable LastAnswer<float, int> hpOfLevel_;

public:
    // The creep's skills, one per entry of `skillIds` the creep-skill table knows; made only by LoadQuorAttribute,
    // which keeps whether there are any for the steps (they are read only when there are).
    std::vector<std::unique_ptr<Tarvel::SkillCreep>> skillCreepInstances;
    Tarvel::CreepRecord record;
    bool isMachine = false;
    bool isShowIntro = false;
    bool snapToDir = false;
    std::vector<int32_t> skillIds;
    engine::Ref<UnitCreep> spawnOnDestroyed;
    int32_t sodCount = 1;
    SubUnitOverride sodOverride;
    std::vector<int32_t> rscGainOnDestroyed;
    float lifeGainedOnDestroyedChance = 0;
    int32_t lifeGainedOnDestroyed = 0;
    int32_t expGainOnDestroyed = 0;
    int32_t lifeLostOnDestination = 1;
    // A few attacks per stop, then walking on a while.
    int32_t attackLimitPerStop = 3;
    int32_t attackLimitPerStopCounter = 0;
    float stopToAttackCooldown = 3;
    // Support links: the creeps this one buffs and the supporters buffing it.
    std::vector<engine::Ref<UnitCreep>> supportTgtList;
    std::vector<engine::Ref<UnitCreep>> supportSrcList;
    // Spawner creeps release `spawnerCount` of `spawnerPrefab` every cooldown.
    engine::Ref<UnitCreep> spawnerPrefab;
    int32_t spawnerCount = 1;
    SubUnitOverride spawnerOverride;
    // Looks and sounds of spawn, death and arrival (from the skin).
    VisualObject effectSpawn, effectDestroyed, effectDestination;
    std::string soundSpawn, soundDestroyed, soundDestination;
    // The wave it belongs to and the route it walks (not serialized).
    int32_t waveIdx = -1;
    Path* path = nullptr;
    bool arrived = false;
    float animDieDuration = 0;
    float cachedHP = -1, cachedSH = -1, cachedSpd = -1;
    int32_t cachedExp = -1;
    std::vector<int32_t> cachedRscOnDestroy;

    engine::Routine BossAttackBaseRoutine();

private:
    int HpEnemyOfLevel(float level) const;
    // GetFullHP from its parts, the battle's given; `level` is set to the creep's hit-point level.
    float FullHPOf(float perWave, float wave, float scale, float& level) const;
    void SupportFunction();
    // Towers the creep may strike or shoot: every tower but the gate, whose life is the battle's.
    static void DropGate(std::vector<Unit*>& towers);
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::UnitCreep_CreepType, "Dravik.UnitCreep+_CreepType", Default, Turret, AOE, Support, Spawner);
