#pragma once
// The battle's boosters: their copies of the catalogue, the booster resource with its cap and regeneration, the
// booster waiting for its target with the aim marker, and the activation that fires a booster, spends one of the
// player's booster items and reports the booster mission.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/skills/Ability.h"
#include "game/skills/BoosterField.h"

namespace Dravik {

class AbilityManager : public engine::Component {
public:
    // Game time a selection must have lasted before a tap may fire it (the tap that selected is not the aim).
    static constexpr double SelectGuardSeconds = 0.2;

    // The battle's booster service (in the battle's scope); none when the battle has none.
    static AbilityManager* GetInstance();
    static bool IsEnabled() { return GetInstance() != nullptr; }
    static int32_t GetRsc() { return GetInstance() ? GetInstance()->rsc : 0; }
    static int32_t GetRscCap() { return GetInstance() ? GetInstance()->rscCap : 0; }
    static float GetRscRatio();
    static bool HasSufficientRsc(int32_t value) { return value <= GetRsc(); }
    static bool UseRscManagerForCost() { return GetInstance() != nullptr && GetInstance()->useRscManagerForCost; }

    // The booster resource; every change is announced through `onAbilityRscChanged()` with the new amount.
    static void GainRsc(int32_t value);  // not limited by the cap
    static void SpendRsc(int32_t value);
    static void ModifyRscCap(int32_t value);
    static void MultiplyRscCap(float factor);
    static void ModifyRscRegen(float value);
    static void ModifyRscRegenMultiplier(float value);

    // The battle's boosters by position (a booster's position is its index everywhere).
    static std::vector<Ability>& GetAbilityList();
    static Ability* GetAbility(int32_t index);  // none outside the list
    static int32_t GetAbilityIndex(int32_t prefabID);  // -1 when the battle has no such booster
    static bool RequireTargetSelection(int32_t index);
    static Ability::Status IsReady(int32_t index);  // UseLimitReached for a position the list does not have

    // Adds the booster `prefabID`; with `replacePrefabID` in the list it takes that booster's place.
    static void AddAbility(int32_t prefabID, int32_t replacePrefabID);

    // Aiming: the booster waiting for a target, the selection, and the target under a screen point (`idx` -1:
    // the waiting booster).
    static int32_t GetPendingTargetAbilityIndex();
    static bool InTargetSelectionMode() { return GetPendingTargetAbilityIndex() >= 0; }
    static void SelectAbility(int32_t index);
    static void ClearSelect();
    static AbilityTargeting OnCursorDown(engine::Vector3 screenPoint, int32_t idx);

    // Fires the booster at `index` (-1: the waiting one, once its selection has lasted the guard) at `pos`. A
    // booster that is not ready is refused with its status logged and spends nothing. Answers the fired booster.
    static Ability* ActivateAbility(int32_t index, engine::Vector3 pos);

    // The battle's booster events.
    static engine::Event<int32_t>& onAbilityRscChanged();
    static engine::Event<Ability*>& onNewAbility();
    static engine::Event<Ability*>& onActivateAbility();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    bool                 useRscManagerForCost = false;
    bool                 startWithFullRsc = true;
    int32_t              rsc = 0;
    int32_t              rscCap = 100;
    float                rscRegenRate = 2.0f;
    float                rscRegenMultiplier = 1.0f;
    float                rscRegenCache = 0.0f;
    std::vector<int32_t> unavailablePrefabIDList;
    std::vector<Ability> abilityList;
    // The aim marker shown while a booster waits for its target: a ring of the booster's radius on the ground.
    engine::Ref<engine::GameObject> tgtSelectIndicator;

private:
    void Changed() { onAbilityRscChanged().Invoke(rsc); }
    void BuildIndicator();
    void ShowIndicator(const Ability* ability);
};

}  // namespace Dravik
