#include "game/combat/UnitTower.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "game/combat/Dravik.h"
#include "game/combat/Scratch.h"
#include "game/combat/SpawnManager.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/QuorExtensions.h"
#include "game/data/Tables.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

int UnitTower::GetAttackLevel() const {
    if (!towerRecordData) return 0;
    int level = towerRecordData->AttackLevel;
    if (userTowerData)
        level += userTowerData->_level +
                 userTowerData->_levelEvolve * Tarvel::GameConfigTable::UpgradeTowerIngameBonusAttackLevel();
    return level + levelAttribute * Tarvel::GameConfigTable::EvolveTowerBonusAttackLevel();
}

float UnitTower::GetDamageMin() const {
    if (!towerRecordData) return 0;
    return float(Tarvel::Formula::GetDamageTower(float(GetAttackLevel()))) * GetMulDmgMin();
}

float UnitTower::GetDamageMax() const {
    if (!towerRecordData) return 0;
    return float(Tarvel::Formula::GetDamageTower(float(GetAttackLevel()))) * GetMulDmgMax();
}

void UnitTower::DoShoot() {
    Unit::DoShoot();
    ScratchList<Unit*> found;
    SpawnManager::GetUnitsWithinRange(this, GetAttackRange(), GetTargetGroup(), GetAoeTargetCount(), *found);
    _targets.clear();
    for (Unit* u : *found)
        if (!u->IsDestroyed()) _targets.emplace_back(u);
}

void UnitTower::ScaleOwnDamageOverTime(std::vector<EffectPtr>& effects, size_t first) {
    if (unitName.empty()) return;
    if (!ownOnHitRead_) {
        // The tower's own on-hit effect and the player's state of it, read once.
        ownOnHitRead_ = true;
        auto id = Tarvel::QuorExtensions::ToEnum<Tarvel::ItemID>(unitName, true);
        const Tarvel::TowerRecord* row = id ? Tarvel::Tables::Instance().Tower().Get(*id) : nullptr;
        std::vector<int32_t> own = row ? row->EffectOnHitId.ToListInt() : std::vector<int32_t>{};
        if (!own.empty()) {
            ownOnHitId_ = own[0];
            Tarvel::TowerData data = userTowerData.value_or(Tarvel::TowerData{*id, true, 0, 0});
            ownOnHitFactor_ = float(Tarvel::Formula::GetDamageTower(data)) * 0.01f;
        }
    }
    if (ownOnHitId_ < 0) return;
    for (size_t i = first; i < effects.size(); ++i)
        if (effects[i]->prefabID == ownOnHitId_) {
            effects[i]->stats.hpRate *= ownOnHitFactor_;
            break;
        }
}

void UnitTower::Init() {
    ownOnHitRead_ = false;
    auto id = Tarvel::QuorExtensions::ToEnum<Tarvel::ItemID>(unitName, true);
    if (id) {
        towerRecordData = Tarvel::Tables::Instance().Tower().Get(*id);
        if (Tarvel::UserData::HasInstance())
            if (Tarvel::TowerDataManager* m = Tarvel::UserData::Instance()->towerDataManager.get())
                if (Tarvel::TowerData* data = m->GetTowerDataById(*id)) userTowerData = *data;
    }
    hp = GetFullHP();
    sh = GetFullSH();
    TowerManager::AddTower(this);
    Dravik::OnNewUnit(this);
}

void UnitTower::Start() {
    // The tower completes one frame after it starts.
    StartRoutine([](UnitTower* self) -> engine::Routine {
        co_await engine::WaitNextFrame{};
        self->Init();
    }(this));
}

void UnitTower::Visit(engine::FieldVisitor& v) {
    Unit::Visit(v);
    v.Field("towerType", towerType);
    v.Field("targetGroup", targetGroup);
    v.Field("isPreview", isPreview);
}

}  // namespace Dravik
