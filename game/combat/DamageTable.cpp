/*
 * Loads the armour and damage types from a template and answers how strongly one acts on the
 * other. The component holds the lists as loaded, while DamageTable copies them into the game's
 * scope on the first modifier query. Later changes to the component's lists therefore do not reach
 * GetModifier.
 */
#include "game/combat/DamageTable.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/UnitDB.h"
#include "game/data/GameRoot.h"

namespace Dravik {

DamageTableDB* DamageTableDB::LoadDB() {
    RegisterCombatTypes();
    engine::GameObject* go = engine::Templates::Load(Path);
    return go ? go->GetComponent<DamageTableDB>() : nullptr;
}

DamageTableDB::State& DamageTableDB::S() { return Tarvel::GameScope().State<State>(); }

DamageTableDB* DamageTableDB::Init() {
    engine::Ref<DamageTableDB>& instance = S().instance;
    // A failed load leaves the reference empty, so the next call tries again.
    if (!instance) instance = LoadDB();
    return instance.get();
}

std::vector<ArmorType>* DamageTableDB::GetArmorList() {
    DamageTableDB* db = Init();
    // Points into the component itself, so writing through it changes the loaded lists.
    return db ? &db->armorTypeList : nullptr;
}

std::vector<DamageType>* DamageTableDB::GetDamageList() {
    DamageTableDB* db = Init();
    return db ? &db->damageTypeList : nullptr;
}

void DamageTableDB::UpdateLabel() {
    // Cleared first so that a repeated call does not add the labels twice.
    armorlb.clear();
    damagelb.clear();
    for (size_t i = 0; i < armorTypeList.size(); ++i) armorlb.push_back(std::to_string(i) + " - " + armorTypeList[i].name);
    for (size_t i = 0; i < damageTypeList.size(); ++i)
        damagelb.push_back(std::to_string(i) + " - " + damageTypeList[i].name);
}


void DamageTableDB::Visit(engine::FieldVisitor& v) {
    v.Field("armorTypeList", armorTypeList);
    v.Field("damageTypeList", damageTypeList);
}

DamageTable::State& DamageTable::S() { return Tarvel::GameScope().State<State>(); }

float DamageTable::GetModifier(int armorID, int dmgID) {
    Init();
    const State& s = S();
    const std::vector<ArmorType>& armorTypeList = s.armorTypeList;
    const std::vector<DamageType>& damageTypeList = s.damageTypeList;
    armorID = std::max(0, armorID);
    dmgID = std::max(0, dmgID);
    if (armorID < int(armorTypeList.size()) && dmgID < int(damageTypeList.size())) {
        // The row is the armour type and the column the damage type: armour 1 against damage 2
        // reads the third entry of the second row.
        const auto& mods = armorTypeList[size_t(armorID)].modifiers;
        // An armour row shorter than the damage types is a data gap: neutral rather than a read past its end.
        return dmgID < int(mods.size()) ? mods[size_t(dmgID)] : 1.0f;
    }
    // Also the answer to every query after a failed load, because both lists are then empty.
    return 1;
}

void DamageTable::Init() {
    State& s = S();
    if (s.init) return;
    // Set before loading, so a failed load is not repeated, nor its warning logged, on each query.
    s.init = true;
    LoadPrefab();
}

void DamageTable::LoadPrefab() {
    DamageTableDB* db = DamageTableDB::LoadDB();
    if (!db) {
        engine::Log::Warning("Loading Damage Table failed");
        return;
    }
    S().armorTypeList = db->armorTypeList;
    S().damageTypeList = db->damageTypeList;
}

}  // namespace Dravik
