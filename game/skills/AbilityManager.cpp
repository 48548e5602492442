/*
 * Runs the boosters of one battle from selection to firing, together with the resource that
 * regenerates for them. Awake clones the catalogue into the battle's own list, and a booster's
 * position there is the index used by the static methods. A shot goes from SelectAbility, which
 * records the waiting index and shows the marker, through Update, which moves the marker with the
 * pointer, to ActivateAbility, which pays, starts the effect and clears the selection. The static
 * methods reach the manager through the battle scope's state and do nothing, or give a neutral
 * answer, while no manager is registered.
 */
#include "game/skills/AbilityManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/data/GameRoot.h"
#include "game/progress/ItemManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/skills/AbilityDB.h"

namespace Dravik {

namespace {

// What belongs to the battle: its booster service, the selection and the booster events.
struct AbilityManagerState {
    AbilityManager*         instance = nullptr;
    int32_t                 pendingTgtAbilityIdx = -1;
    double                  tgtSelectCooldown = 0;  // game time at which the selection began
    engine::Event<int32_t>  onAbilityRscChanged;
    engine::Event<Ability*> onNewAbility;
    engine::Event<Ability*> onActivateAbility;
};

AbilityManagerState& S() { return Tarvel::BattleScope().State<AbilityManagerState>(); }

// Looked up on each use and null when the battle has wired no field, so callers test it first.
BoosterField* Field() { return Tarvel::BattleScope().Find<BoosterField>(); }

// Stands in for the list when there is no manager. The reference is mutable and shared, so it is
// emptied on each call and nothing a caller once added shows up later.
std::vector<Ability>& NoBoosters() {
    static std::vector<Ability> none;
    none.clear();
    return none;
}

// Spends one of the player's items of the booster and saves; a booster without an item of its name, or with
// none left, still stands fired.
void SpendBoosterItem(const Ability& ability) {
    Tarvel::ItemID item{};
    if (!ability.GetBoosterItem(item)) {
        engine::Log::Warning("The booster \"" + ability.name + "\" has no item " +
                             Ability::BoosterItemName(ability.name) + " to spend");
    } else if (Tarvel::ItemManager* items = Tarvel::PlayerAccess::Items()) {
        // The player's items are saved only when one was really taken.
        if (items->SpendItem(item, 1)) items->Save();
        else engine::Log::Info("No " + Ability::BoosterItemName(ability.name) + " left to spend; the booster fires");
    }
    // Stands after the branches, so the use counts for the mission whether or not an item was
    // spent.
    Tarvel::MissionManager::Achieve(Tarvel::MissionID::Use_Booster, 1);
}

const char* StatusText(Ability::Status s) {
    switch (s) {
    case Ability::Status::Ready: return "ready";
    case Ability::Status::OnCooldown: return "on cooldown";
    case Ability::Status::InsufficientRsc: return "not affordable";
    case Ability::Status::UseLimitReached: return "at its use limit";
    }
    return "?";
}

}  // namespace

AbilityManager* AbilityManager::GetInstance() { return S().instance; }
engine::Event<int32_t>& AbilityManager::onAbilityRscChanged() { return S().onAbilityRscChanged; }
engine::Event<Ability*>& AbilityManager::onNewAbility() { return S().onNewAbility; }
engine::Event<Ability*>& AbilityManager::onActivateAbility() { return S().onActivateAbility; }

// A zero cap answers 0 instead of dividing by it. The ratio can pass 1, because GainRsc ignores
// the cap: 120 of 100 gives 1.2.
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

// Subtracts without a test of its own, so a caller that must not go below zero asks
// HasSufficientRsc first.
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
    // A raised cap brings its extra amount along, a lowered one only trims. With 90 of 100, +20
    // gives 110 of 120, while -20 gives 80 of 80.
    if (value > 0) instance->rsc += value;
    instance->rsc = std::min(instance->rsc, instance->rscCap);
    instance->Changed();
}

void AbilityManager::MultiplyRscCap(float factor) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return;
    // The stock moves by the same difference as the cap, not by the factor: 40 of 100 times 1.5
    // becomes 90 of 150.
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
    // Bonuses add up and do not compound: two of 0.5 turn 1.0 into 2.0, not 2.25. The amount
    // itself is unchanged, so nothing is announced.
    if (AbilityManager* instance = GetInstance()) instance->rscRegenMultiplier += value;
}

std::vector<Ability>& AbilityManager::GetAbilityList() {
    AbilityManager* instance = GetInstance();
    return instance ? instance->abilityList : NoBoosters();
}

Ability* AbilityManager::GetAbility(int32_t index) {
    std::vector<Ability>& list = GetAbilityList();
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return &list[size_t(index)];
}

int32_t AbilityManager::GetAbilityIndex(int32_t prefabID) {
    const std::vector<Ability>& list = GetAbilityList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].prefabID == prefabID) return int32_t(i);
    return -1;
}

bool AbilityManager::RequireTargetSelection(int32_t index) {
    const Ability* a = GetAbility(index);
    return a != nullptr && a->requireTargetSelection;
}

Ability::Status AbilityManager::IsReady(int32_t index) {
    const Ability* a = GetAbility(index);
    return a ? a->IsReady() : Ability::Status::UseLimitReached;
}

// Puts a fresh clone into the slot of the replaced booster, or at the end when the replaced id is
// negative or not in the list. The hidden flag and the unavailable list, which Awake applies, are
// not consulted here. Appending can move the whole list, so a pointer from GetAbility should not
// be kept across this call.
void AbilityManager::AddAbility(int32_t prefabID, int32_t replacePrefabID) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return;
    const Ability* prefab = AbilityDB::GetPrefab(prefabID);
    if (prefab == nullptr) {
        engine::Log::Error("AbilityManager: the catalogue has no booster " + std::to_string(prefabID) + " to add");
        return;
    }
    std::vector<Ability>& list = instance->abilityList;
    int32_t slot = replacePrefabID >= 0 ? GetAbilityIndex(replacePrefabID) : -1;
    if (slot < 0) {
        list.push_back(prefab->Clone());
        slot = int32_t(list.size()) - 1;
    } else {
        list[size_t(slot)] = prefab->Clone();
    }
    // The clone needs its position before listeners receive it.
    list[size_t(slot)].Init(slot);
    onNewAbility().Invoke(&list[size_t(slot)]);
}

int32_t AbilityManager::GetPendingTargetAbilityIndex() { return S().pendingTgtAbilityIdx; }

// A position outside the list leaves the current selection alone. A valid one replaces it and
// restarts the guard time, even for a booster that needs no target.
void AbilityManager::SelectAbility(int32_t index) {
    AbilityManager* instance = GetInstance();
    const Ability* a = GetAbility(index);
    if (instance == nullptr || a == nullptr) return;
    if (!a->requireTargetSelection) engine::Log::Info("AbilityManager: booster " + a->name + " selected; it needs no target");
    S().pendingTgtAbilityIdx = index;
    S().tgtSelectCooldown = engine::Time::time();
    instance->ShowIndicator(a);
}

void AbilityManager::ClearSelect() {
    if (AbilityManager* instance = GetInstance())
        if (engine::GameObject* marker = instance->tgtSelectIndicator.get()) marker->SetActive(false);
    // Outside the manager test, so the waiting index is reset even when no manager is left.
    S().pendingTgtAbilityIdx = -1;
}

AbilityTargeting AbilityManager::OnCursorDown(engine::Vector3 screenPoint, int32_t idx) {
    if (idx < 0) idx = S().pendingTgtAbilityIdx;
    const Ability* a = GetAbility(idx);
    BoosterField* field = Field();
    if (a == nullptr || field == nullptr) return {};
    return field->Aim(*a, screenPoint);
}

Ability* AbilityManager::ActivateAbility(int32_t index, engine::Vector3 pos) {
    AbilityManager* instance = GetInstance();
    if (instance == nullptr) return nullptr;
    // Only a call for the waiting booster passes the guard; an explicit index fires at once. For a
    // selection made at 10.0, a tap at 10.1 is ignored and one at 10.3 goes on.
    if (index < 0) {
        if (engine::Time::time() - S().tgtSelectCooldown < SelectGuardSeconds) return nullptr;
        index = S().pendingTgtAbilityIdx;
        if (index < 0) return nullptr;
    }
    Ability* a = GetAbility(index);
    if (a == nullptr) {
        engine::Log::Error("AbilityManager: no booster at position " + std::to_string(index));
        return nullptr;
    }
    const Ability::Status status = a->IsReady();
    if (status != Ability::Status::Ready) {
        engine::Log::Info("AbilityManager: the booster " + a->name + " is " + StatusText(status) + "; not fired");
        return nullptr;
    }
    // Use, cooldown and price are booked before the effect starts, so the effect routine receives
    // a booster already marked as fired. Without a field the shot still counts, with only a
    // warning.
    a->Activate();
    if (BoosterField* field = Field()) field->StartEffect(*instance, *a, pos);
    else engine::Log::Warning("AbilityManager: no battle field to fire " + a->name + " at");
    // Cleared before the event, so listeners no longer find the game in target selection.
    ClearSelect();
    onActivateAbility().Invoke(a);
    SpendBoosterItem(*a);
    return a;
}

void AbilityManager::Awake() {
    S().instance = this;
    S().pendingTgtAbilityIdx = -1;
    abilityList.clear();
    for (const Ability& a : AbilityDB::GetList()) {
        if (a.hideInInspector) continue;
        if (std::find(unavailablePrefabIDList.begin(), unavailablePrefabIDList.end(), a.prefabID) !=
            unavailablePrefabIDList.end())
            continue;
        abilityList.push_back(a.Clone());
    }
    // Positions are given once the list is complete, so skipped boosters leave no gaps: of four
    // with the second hidden, the rest get 0, 1 and 2.
    for (size_t i = 0; i < abilityList.size(); ++i) abilityList[i].Init(int32_t(i));
    BuildIndicator();
}

void AbilityManager::Start() {
    if (startWithFullRsc) rsc = rscCap;
    // Announced even when the stock was not filled, so listeners get a first amount.
    Changed();
}

void AbilityManager::Update() {
    if (S().pendingTgtAbilityIdx < 0) return;
    engine::GameObject* marker = tgtSelectIndicator.get();
    if (marker == nullptr) return;
    const AbilityTargeting at = OnCursorDown(engine::Input::mousePosition(), -1);
    // An aim that finds neither a valid point nor a unit sends the marker to the origin.
    marker->transform()->SetPosition(at.valid || at.onUnit ? at.pos : engine::Vector3{});
}

void AbilityManager::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // Runs before the return below; otherwise cooldowns would stand still while the resource is
    // full.
    for (Ability& a : abilityList) a.IterateCooldown(dt);
    if (rsc >= rscCap) return;
    rscRegenCache += rscRegenRate * rscRegenMultiplier * dt;
    // Regeneration gathers in fractions and is paid out in whole points. A cache of 1.04 pays 1
    // and keeps 0.04, so slow rates lose nothing to rounding. Listeners hear of it only when a
    // point arrives, not on each step.
    if (rscRegenCache > 1.0f) {
        const float whole = std::floor(rscRegenCache);
        rsc = std::min(rsc + int32_t(whole), rscCap);
        rscRegenCache -= whole;
        Changed();
    }
}

// Called by Awake and again by each ShowIndicator, so an existing marker ends it at once. The
// marker starts inactive and is shown on selection.
void AbilityManager::BuildIndicator() {
    if (tgtSelectIndicator) return;
    engine::GameObject* marker = engine::GameObject::Create("BoosterAimMarker");
    marker->transform()->SetParent(transform(), false);
    // A dashed ring on the ground for the area, a cross at its centre: the aim reads by shape, not colour alone.
    auto* ring = marker->AddComponent<engine::ShapeRenderer>();
    ring->shape = engine::ShapeKind::Ring;
    ring->facing = engine::Facing::Ground;
    ring->color = {0.4f, 0.85f, 1.0f, 0.55f};
    ring->outline = engine::OutlineStyle::Dashed;
    ring->outlineColor = {1, 1, 1, 0.9f};
    engine::GameObject* cross = engine::GameObject::Create("Centre");
    cross->transform()->SetParent(marker->transform(), false);
    auto* c = cross->AddComponent<engine::ShapeRenderer>();
    c->shape = engine::ShapeKind::Cross;
    c->facing = engine::Facing::Ground;
    c->size = {0.8f, 0.8f};
    c->color = {1, 1, 1, 0.95f};
    marker->SetActive(false);
    tgtSelectIndicator = marker;
}

void AbilityManager::ShowIndicator(const Ability* ability) {
    BuildIndicator();
    engine::GameObject* marker = tgtSelectIndicator.get();
    if (marker == nullptr) return;
    // The range is a radius and the ring takes a diameter: a range of 3 gives 6. The floor of 1.5
    // keeps the ring visible for boosters without an area.
    const float diameter = std::max(1.5f, 2.0f * ability->GetAOERange());
    if (auto* ring = marker->GetComponent<engine::ShapeRenderer>()) ring->size = {diameter, diameter};
    marker->SetActive(true);
}

void AbilityManager::OnDestroy() {
    // A manager that is no longer the registered one must not unregister its successor.
    if (S().instance == this) {
        S().instance = nullptr;
        S().pendingTgtAbilityIdx = -1;
    }
}

// Covers the settings only. The current amount, the regeneration cache and the booster list arise
// during the battle.
void AbilityManager::Visit(engine::FieldVisitor& v) {
    v.Field("useRscManagerForCost", useRscManagerForCost);
    v.Field("startWithFullRsc", startWithFullRsc);
    v.Field("rscCap", rscCap);
    v.Field("rscRegenRate", rscRegenRate);
    v.Field("rscRegenMultiplier", rscRegenMultiplier);
    v.Field("unavailablePrefabIDList", unavailablePrefabIDList);
}

void AbilityManager::RegisterType() { engine::ComponentRegistry::Register<AbilityManager>("AbilityManager"); }

}  // namespace Dravik
