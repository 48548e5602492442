/*
 * Loads the perk catalogue once per game and serves it by position or id. Init copies the packaged
 * object's perks into a catalogue the game owns, overlays the table rows and only then remembers
 * it as the instance that later calls return. Use swaps that instance directly, without the
 * overlay.
 */
#include "game/skills/PerkDB.h"

#include <memory>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/data/Tables.h"

namespace Dravik {

namespace {

// The game's catalogue: the one in use, and the game's own copy of the packaged object's, so that it outlives
// the loaded templates.
struct PerkDBState {
    PerkDB*                  instance = nullptr;
    std::unique_ptr<PerkDB>  owned = std::make_unique<PerkDB>();
    std::vector<std::string> label;
};

PerkDBState& S() { return Tarvel::GameScope().State<PerkDBState>(); }

PerkDB& OwnedDB() { return *S().owned; }

}  // namespace

PerkDB* PerkDB::LoadDB() {
    RegisterType();
    if (engine::Templates::Exists(Address))
        if (engine::GameObject* go = engine::Templates::Load(Address))
            if (PerkDB* db = go->GetComponent<PerkDB>()) return db;
    engine::Log::Error("The perk catalogue \"" + std::string(Address) +
                       "\" is missing; every perk-table row becomes a perk");
    // The fallback is built in the owned catalogue itself. It is emptied first, so loading twice
    // does not list the rows twice.
    PerkDB& db = OwnedDB();
    db.rscIcon.clear();
    db.perkList.clear();
    for (const Tarvel::PerkRecord& row : Tarvel::Tables::Instance().Perk().items) {
        Perk p;
        // Only the id is set here; the rest of the row arrives when Init runs FillFromTable, which
        // finds the row by this id.
        p.prefabID = row.Id;
        db.perkList.push_back(std::move(p));
    }
    return &db;
}

PerkDB* PerkDB::Init() {
    if (S().instance != nullptr) return S().instance;
    PerkDB* loaded = LoadDB();
    PerkDB& db = OwnedDB();
    // After the fallback the loaded catalogue is already the owned one and there is nothing to
    // copy.
    if (loaded != &db) {
        db.rscIcon = loaded->rscIcon;
        db.perkList = loaded->perkList;
    }
    db.FillFromTable();
    // Set last, so nobody gets a catalogue without its table values. Until then GetList and
    // GetItem would enter Init again, so FillFromTable works on its own perkList.
    S().instance = &db;
    return &db;
}

void PerkDB::Use(PerkDB* db) { S().instance = db; }

const std::vector<std::string>& PerkDB::label() { return S().label; }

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
    // Does not go through Init, so before the first load the answer is -1 for every id.
    const PerkDB* db = S().instance;
    if (db == nullptr) return -1;
    for (size_t i = 0; i < db->perkList.size(); ++i)
        if (db->perkList[i].prefabID == id) return int32_t(i);
    return -1;
}

std::vector<int32_t> PerkDB::GetPrefabIDList() {
    std::vector<int32_t> ids;
    for (const Perk& p : GetList()) ids.push_back(p.prefabID);
    return ids;
}

void PerkDB::UpdateLabel() {
    std::vector<std::string>& label = S().label;
    label.clear();
    const std::vector<Perk>& list = GetList();
    for (size_t i = 0; i < list.size(); ++i) label.push_back(std::to_string(i) + " - " + list[i].name);
}

void PerkDB::Visit(engine::FieldVisitor& v) {
    v.Field("rscIcon", rscIcon);
    v.Field("perkList", perkList);
}

void PerkDB::RegisterType() { engine::ComponentRegistry::Register<PerkDB>("PerkDB"); }

}  // namespace Dravik
