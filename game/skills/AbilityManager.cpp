#include "game/skills/AbilityManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "game/data/GameRoot.h"

namespace Dravik {

namespace {

// What belongs to the battle: its booster service and the booster events.
struct AbilityManagerState {
    AbilityManager*        instance = nullptr;
    engine::Event<int32_t> onAbilityRscChanged;
    engine::Event<int32_t> onNewAbility;
};

AbilityManagerState& S() { return Tarvel::BattleScope().State<AbilityManagerState>(); }

}  // namespace

AbilityManager* AbilityManager::GetInstance() { return S().instance; }
engine::Event<int32_t>& AbilityManager::onAbilityRscChanged() { return S().onAbilityRscChanged; }
engine::Event<int32_t>& AbilityManager::onNewAbility() { return S().onNewAbility; }

float AbilityManager::GetRscRatio() {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr || instance->rscCap == 0) return 0.0f;
    return float(instance->rsc) / float(instance->rscCap);
}

void AbilityManager::GainRsc(int32_t value) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return;
    instance->rsc += value;
    instance->Changed();
}

void AbilityManager::SpendRsc(int32_t value) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return;
    instance->rsc -= value;
    instance->Changed();
}

void AbilityManager::ModifyRscCap(int32_t value) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return;
    instance->rscCap += value;
    if (value > 0) instance->rsc += value;
    instance->rsc = std::min(instance->rsc, instance->rscCap);
    instance->Changed();
}

void AbilityManager::MultiplyRscCap(float factor) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return;
    const int32_t cap = engine::Mathf::RoundToInt(float(instance->rscCap) * factor);
    const int32_t diff = cap - instance->rscCap;
    instance->rsc += diff;
    instance->rscCap += diff;
    instance->Changed();
}

void AbilityManager::ModifyRscRegen(float value) {
    if (AbilityManager* instance = GetInstance()) instance->rscRegenRate += value;
}

void AbilityManager::ModifyRscRegenMultiplier(float value) {
    if (AbilityManager* instance = GetInstance()) instance->rscRegenMultiplier += value;
}

void AbilityManager::AddAbility(int32_t prefabID, int32_t replacePrefabID) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return;
    std::vector<int32_t>& list = instance->abilityIDList;
    auto slot = replacePrefabID >= 0 ? std::find(list.begin(), list.end(), replacePrefabID) : list.end();
    if (slot != list.end()) *slot = prefabID;
    else list.push_back(prefabID);
    onNewAbility().Invoke(prefabID);
}

const std::vector<int32_t>& AbilityManager::GetAbilityIDList() {
    static const std::vector<int32_t> none;
    AbilityManager* instance = GetInstance();
    return instance ? instance->abilityIDList : none;
}

void AbilityManager::Awake() { S().instance = this; }

void AbilityManager::Start() {
    if (startWithFullRsc) rsc = rscCap;
    Changed();
}

void AbilityManager::FixedUpdate() {
    if (rsc >= rscCap) return;
    rscRegenCache += rscRegenRate * rscRegenMultiplier * engine::Time::fixedDeltaTime();
    if (rscRegenCache > 1.0f) {
        const float whole = std::floor(rscRegenCache);
        rsc = std::min(rsc + int32_t(whole), rscCap);
        rscRegenCache -= whole;
        Changed();
    }
}

void AbilityManager::OnDestroy() {
    if (S().instance == this) S().instance = nullptr;
}

void AbilityManager::Visit(engine::FieldVisitor& v) {
    v.Field("useRscManagerForCost", useRscManagerForCost);
    v.Field("startWithFullRsc", startWithFullRsc);
    v.Field("rscCap", rscCap);
    v.Field("rscRegenRate", rscRegenRate);
    v.Field("rscRegenMultiplier", rscRegenMultiplier);
    v.Field("unavailablePrefabIDList", unavailablePrefabIDList);
    v.Field("abilityIDList", abilityIDList);
}

void AbilityManager::RegisterType() { engine::ComponentRegistry::Register<AbilityManager>("AbilityManager"); }

}  // namespace Dravik
