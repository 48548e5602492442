/*
 * Answers stateless questions for the battle code and fires attacks through the object pool. The
 * tower queries share one exclusion test against the platform's list, so they agree on what a
 * platform takes, and differ only in whether the price counts. Lookups report a miss as null or
 * -1, which callers must check.
 */
#include "game/battle/QuorBattle.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/RscManager.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Effect.h"
#include "game/combat/ShootObject.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/ObjectPoolManager.h"

namespace Dravik {

// Modes without a case of their own are booked as Generic, so a new mode that needs its own source
// must be added here.
Tarvel::ItemSourceEarn QuorBattle::GetSource(Tarvel::GameMode mode) {
    switch (mode) {
        case Tarvel::GameMode::Campaign: return Tarvel::ItemSourceEarn::Campaign;
        case Tarvel::GameMode::Event_Tech_Farm: return Tarvel::ItemSourceEarn::EventTechFarm;
        case Tarvel::GameMode::Event_Tower_Trainee: return Tarvel::ItemSourceEarn::EventGoldDigger;
        default: return Tarvel::ItemSourceEarn::Generic;
    }
}

Tarvel::ItemSourceEarn QuorBattle::GetSource(Tarvel::ItemID id) {
    switch (id) {
        case Tarvel::ItemID::Chest_Basic: return Tarvel::ItemSourceEarn::ChestBasic;
        case Tarvel::ItemID::Chest_Rare: return Tarvel::ItemSourceEarn::ChestRare;
        case Tarvel::ItemID::Chest_Epic: return Tarvel::ItemSourceEarn::ChestEpic;
        default: return Tarvel::ItemSourceEarn::Generic;
    }
}

bool QuorBattle::IsBossCreep(Unit* unit) { return unit && unit->GetCreep() && unit->IsBoss(); }

bool QuorBattle::IsMachineCreep(Unit* unit) {
    UnitCreep* c = unit ? unit->GetCreep() : nullptr;
    return c && c->isMachine;
}

Effect* QuorBattle::SetDuration(Effect* eff, float dur) {
    if (eff && dur > 0) eff->duration = dur;
    return eff;
}

// Unlike SetDuration, this also writes zero and negative values.
Effect* QuorBattle::SetDurationRemain(Effect* eff, float dur) {
    if (eff) eff->durationRemain = dur;
    return eff;
}

UnitCreep* QuorBattle::GetItem(std::string_view unitName) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string want = lower(unitName);
    if (auto* creeps = CreepDB::GetList())
        for (auto& c : *creeps)
            if (c && lower(c->unitName) == want) return c.get();
    return nullptr;
}

namespace {
bool Excluded(const BuildPlatform* platform, const UnitTower* t) {
    // Without a platform nothing is excluded, so the queries below then cover the whole buildable
    // list.
    if (!platform) return false;
    const auto& ex = platform->unavailablePrefabIDList;
    return std::find(ex.begin(), ex.end(), t->prefabID) != ex.end();
}
}  // namespace

// List order decides and cost is ignored, so the result may be a tower the player cannot pay for.
UnitTower* QuorBattle::GetTowerPrebuilt(const BuildPlatform* platform) {
    for (UnitTower* t : TowerManager::GetBuildableList())
        if (t && !Excluded(platform, t)) return t;
    return nullptr;
}

int QuorBattle::GetBuildableId(const BuildPlatform* platform) {
    UnitTower* t = GetTowerPrebuilt(platform);
    return t ? t->prefabID : -1;
}

std::vector<UnitTower*> QuorBattle::GetTowersCanBuildNow(const BuildPlatform* platform) {
    std::vector<UnitTower*> out;
    for (UnitTower* t : TowerManager::GetBuildableList())
        if (t && !Excluded(platform, t) && RscManager::HasSufficientRsc(t->GetCost(-1))) out.push_back(t);
    return out;
}

void QuorBattle::DoShoot(Unit* unit, AttackInfo& aInfo, ShootObject* shootObject) {
    if (!unit || !shootObject) return;
    const size_t n = unit->shootPoint.size();
    for (size_t i = 0; i < n; ++i) {
        engine::Transform* point = unit->shootPoint[i].get();
        if (!point) continue;
        engine::GameObject* go = Tarvel::ObjectPoolManager::Spawn(shootObject->gameObject(), point->position(),
                                                                   engine::Quaternion::identity());
        ShootObject* shot = go ? go->GetComponent<ShootObject>() : nullptr;
        if (!shot) continue;
        // The attack is moved only at the last index because the earlier shots still read their
        // target from aInfo. With three points, shots 0 and 1 get the target and shot 2 gets the
        // attack; afterwards the caller must treat aInfo as emptied.
        if (i + 1 == n) shot->InitShoot(std::move(aInfo), point, nullptr);
        else shot->InitShoot(aInfo.tgtUnit.get(), point, nullptr, nullptr);
    }
}

}  // namespace Dravik
