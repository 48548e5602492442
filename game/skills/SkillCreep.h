#pragma once
// A creep's skill, one per id of the creep's skill list, made from its creep-skill row by the class the row's
// `MechanicType` names. The skill classes register themselves; names none registered are refused.
//
// A skill is ticked by its caster each physics step while the battle plays and casts on its cooldown when its
// caster may (not stunned, not casting another skill) and its own start condition holds. A cast counts on the
// caster's `NumberOfCastingSpells` (the caster stands still meanwhile) from `StartSkill` to `EndCasting`. A skill
// active at death casts once, when its caster is killed, without counting.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/data/PrefabDictionary.h"
#include "game/data/SkillTable.h"
#include "game/skills/SkillCreepHost.h"

namespace Dravik {
class UnitCreep;
}

namespace Tarvel {

class SkillCreep {
public:
    using Factory = std::function<std::unique_ptr<SkillCreep>()>;

    virtual ~SkillCreep();

    // One skill per id of `skillIds` (the creep's `skillIds`) that has a row and a registered class, in list order;
    // none when the creep has no skill ids. Each hears the battle's end.
    static std::optional<std::vector<std::unique_ptr<SkillCreep>>> GetInstances(Dravik::UnitCreep* srcUnit,
                                                                                const std::vector<int32_t>& skillIds);
    static void Register(std::string mechanicType, Factory factory);
    // Every creep skill class of the game under the name the creep skill table uses.
    static void RegisterAll();

    void SetData(const SkillRecord& row, Dravik::UnitCreep* caster);
    float GetCooldown() const { return record.Cooldown; }
    // Each physics step while the battle plays: counts the cooldown down and casts when the skill can.
    virtual void FixedUpdate(float dt);
    // Each frame while the battle plays.
    virtual void Update() {}
    // The caster leaves the battle (killed or at the gate), before it leaves the active list.
    virtual void CasterDestroyed() {}
    // The caster is killed: a skill active at death casts, any other ends its casting.
    virtual void CasterDie();
    // The battle is over: any cast in progress ends.
    void OnGameEnd(bool won);
    // The caster's skills are made afresh while it lives (sent back to the start of its route): this one ends its
    // cast and whatever it runs, so that the caster walks and casts again with the new ones.
    virtual void Interrupt();

    // False while active at death, the caster stunned, building, destroyed or casting, or the skill's own start
    // condition fails; otherwise whether the cooldown has run out.
    virtual bool CanDoSkill();
    virtual bool IsTriggerStart() { return true; }
    void StartSkill();
    // Ends the cast: the class stops what it runs and the caster's cast count drops (not below 0).
    void EndCasting();
    bool IsCasting() const { return casting; }
    // The battle's answers to creep skills; none outside a battle.
    static SkillCreepHost* Host();

    SkillRecord        record;
    Dravik::UnitCreep* caster = nullptr;
    float              castingDuration = 0.0f;
    float              castPoint = 0.0f;
    float              cooldown = 0.0f;
    bool               activeWhenDie = false;

protected:
    virtual void OnConfigLoaded(const SkillRecord&) {}
    virtual void OnStartCasting() {}
    virtual void OnEndCasting() { StopCo(); }

    // Runs `routine` on the caster as the cast's routine `co`.
    void RunCo(engine::Routine routine);
    void StopCo();
    // Seconds from a cast's start to its effect, and from the effect to its end.
    float Lead() const { return castingDuration * castPoint; }
    float Tail() const { return castingDuration * (1.0f - castPoint); }
    // A shared look from the pool at `pos`, given back after `returnAfter` seconds (never by itself below 0);
    // none without the template.
    static engine::GameObject* SpawnLook(PrefabDictionary::PrefabId id, engine::Vector3 pos, float returnAfter);

    engine::RoutineHandle co;

private:
    bool casting = false;
    engine::EventToken gameOver;
};

}  // namespace Tarvel
