#pragma once
// The battle's boosters: for now the booster resource with its cap and regeneration, and the ids of the boosters
// the battle offers (perks add and replace them). Aiming, activation and the booster objects come later.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Dravik {

class AbilityManager : public engine::Component {
public:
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

    // Adds the booster `prefabID`; with `replacePrefabID` in the list it takes that booster's place.
    static void AddAbility(int32_t prefabID, int32_t replacePrefabID);
    static const std::vector<int32_t>& GetAbilityIDList();

    // The battle's booster events.
    static engine::Event<int32_t>& onAbilityRscChanged();
    static engine::Event<int32_t>& onNewAbility();  // the added booster's id

    void Awake() override;
    void Start() override;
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
    std::vector<int32_t> abilityIDList;  // the battle's boosters by position

private:
    void Changed() { onAbilityRscChanged().Invoke(rsc); }
};

}  // namespace Dravik
