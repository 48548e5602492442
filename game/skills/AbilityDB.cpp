/*
 * Loads the booster catalogue once per game and hands out pointers into it. The first Init copies
 * the packaged object's list and sprite name into a catalogue held by the game scope, lays the
 * ability table over it and remembers it; later calls return that same object. List and id lookups
 * go through Init, so whichever comes first triggers the load. The ability table must be readable
 * by then, because the overlay and the fallback list both read it.
 */
#include "game/skills/AbilityDB.h"

#include <memory>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/AbilityTable.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"

namespace Dravik {

namespace {

// The game's catalogue: the one in use, and the game's own copy of the packaged object's, so that it outlives
// the loaded templates.
struct AbilityDBState {
    // Null until Init has filled `owned`; from then on it points at that object.
    AbilityDB*                 instance = nullptr;
    std::unique_ptr<AbilityDB> owned = std::make_unique<AbilityDB>();
    std::vector<std::string>   label;
};

AbilityDBState& S() { return Tarvel::GameScope().State<AbilityDBState>(); }

AbilityDB& OwnedDB() { return *S().owned; }

}  // namespace

AbilityDB* AbilityDB::LoadDB() {
    RegisterType();
    if (engine::Templates::Exists(Address))
        if (engine::GameObject* go = engine::Templates::Load(Address))
            if (AbilityDB* db = go->GetComponent<AbilityDB>()) return db;
    engine::Log::Error("The booster catalogue \"" + std::string(Address) +
                       "\" is missing; every ability-table row becomes a booster");
    // The fallback is built in the owned catalogue itself. Only the id is set per row, since
    // FillFromTable brings the rest when Init goes on.
    AbilityDB& db = OwnedDB();
    db.rscIcon.clear();
    db.abilityList.clear();
    for (const Tarvel::AbilityRecord& row : Tarvel::Tables::Instance().Ability().items) {
        Ability a;
        a.prefabID = row.Id;
        db.abilityList.push_back(std::move(a));
    }
    return &db;
}

AbilityDB* AbilityDB::Init() {
    if (S().instance != nullptr) return S().instance;
    AbilityDB* loaded = LoadDB();
    AbilityDB& db = OwnedDB();
    // After the fallback both names mean the same object, already filled, so there is nothing to
    // copy.
    if (loaded != &db) {
        db.rscIcon = loaded->rscIcon;
        db.abilityList = loaded->abilityList;
    }
    db.FillFromTable();
    S().instance = &db;
    return &db;
}

void AbilityDB::FillFromTable() {
    const Tarvel::AbilityTable& table = Tarvel::Tables::Instance().Ability();
    for (Ability& a : abilityList)
        if (const Tarvel::AbilityRecord* row = table.Get(a.prefabID)) a.LoadCsv(*row);
}

Ability* AbilityDB::GetItem(int32_t index) {
    std::vector<Ability>& list = GetList();
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return &list[size_t(index)];
}

Ability* AbilityDB::GetPrefab(int32_t id) {
    for (Ability& a : GetList())
        if (a.prefabID == id) return &a;
    return nullptr;
}

const std::vector<std::string>& AbilityDB::label() { return S().label; }

void AbilityDB::UpdateLabel() {
    std::vector<std::string>& label = S().label;
    label.clear();
    const std::vector<Ability>& list = GetList();
    for (size_t i = 0; i < list.size(); ++i) label.push_back(std::to_string(i) + " - " + list[i].name);
}

void AbilityDB::Visit(engine::FieldVisitor& v) {
    v.Field("rscIcon", rscIcon);
    v.Field("abilityList", abilityList);
}

void AbilityDB::RegisterType() { engine::ComponentRegistry::Register<AbilityDB>("AbilityDB"); }

}  // namespace Dravik
