#include "game/skills/PerkDB.h"

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/Tables.h"

namespace Dravik {

namespace {

// The catalogue of the run. It holds a copy of the packaged object's, so that it outlives the loaded templates.
PerkDB& OwnedDB() {
    static PerkDB* db = new PerkDB();
    return *db;
}

}  // namespace

PerkDB* PerkDB::LoadDB() {
    RegisterType();
    if (engine::Templates::Exists(Address))
        if (engine::GameObject* go = engine::Templates::Load(Address))
            if (PerkDB* db = go->GetComponent<PerkDB>()) return db;
    engine::Log::Error("The perk catalogue \"" + std::string(Address) +
                       "\" is missing; every perk-table row becomes a perk");
    PerkDB& db = OwnedDB();
    db.rscIcon.clear();
    db.perkList.clear();
    for (const Tarvel::PerkRecord& row : Tarvel::Tables::Instance().Perk().items) {
        Perk p;
        p.prefabID = row.Id;
        db.perkList.push_back(std::move(p));
    }
    return &db;
}

PerkDB* PerkDB::Init() {
    if (instance != nullptr) return instance;
    PerkDB* loaded = LoadDB();
    PerkDB& db = OwnedDB();
    if (loaded != &db) {
        db.rscIcon = loaded->rscIcon;
        db.perkList = loaded->perkList;
    }
    db.FillFromTable();
    instance = &db;
    return instance;
}

void PerkDB::FillFromTable() {
    const Tarvel::PerkTable& table = Tarvel::Tables::Instance().Perk();
    for (size_t i = 0; i < perkList.size(); ++i) {
        Perk& perk = perkList[i];
        if (const Tarvel::PerkRecord* row = table.Get(perk.prefabID)) perk.LoadCsv(*row);
        // Callers hand perk ids where positions are taken; the catalogue keeps them equal.
        if (perk.prefabID != int32_t(i))
            engine::Log::Error("The perk at position " + std::to_string(i) + " has the id " +
                               std::to_string(perk.prefabID) + "; perk ids must equal their positions");
    }
}

Perk* PerkDB::GetItem(int32_t index) {
    std::vector<Perk>& list = GetList();
    if (index < 0 || size_t(index) >= list.size()) return nullptr;
    return &list[size_t(index)];
}

int32_t PerkDB::GetPrefabIndex(int32_t id) {
    if (instance == nullptr) return -1;
    for (size_t i = 0; i < instance->perkList.size(); ++i)
        if (instance->perkList[i].prefabID == id) return int32_t(i);
    return -1;
}

std::vector<int32_t> PerkDB::GetPrefabIDList() {
    std::vector<int32_t> ids;
    for (const Perk& p : GetList()) ids.push_back(p.prefabID);
    return ids;
}

void PerkDB::UpdateLabel() {
    label.clear();
    const std::vector<Perk>& list = GetList();
    for (size_t i = 0; i < list.size(); ++i) label.push_back(std::to_string(i) + " - " + list[i].name);
}

void PerkDB::Visit(engine::FieldVisitor& v) {
    v.Field("rscIcon", rscIcon);
    v.Field("perkList", perkList);
}

void PerkDB::RegisterType() { engine::ComponentRegistry::Register<PerkDB>("PerkDB"); }

void PerkDB::ResetForTests() {
    instance = nullptr;
    label.clear();
}

}  // namespace Dravik
