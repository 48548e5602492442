#pragma once
// The gate the player defends: a tower placed in the level that never attacks on its own. It rolls the player's
// tap damage from its base damage and the towers on the field, with critical and stun chances that grow with
// the evolve levels of the player's towers of each family; it plays the end animation of a battle.
#include <string>
#include <vector>

#include "game/combat/UnitTower.h"

namespace Dravik {

class UnitMainBase : public UnitTower {
public:
    void UpdateAttackTime() override {}
    void LoadQuorAttribute() override;
    // Fills `info` with one tap's damage, critical hit and stun, from the gate and `towers`; returns it.
    AttackInfo& ModifyTapDamage(AttackInfo& info, const std::vector<Unit*>& towers);
    // Seconds of the end animation: the destination animation on a win, the destroyed one on a loss.
    float OnGameEnd(bool win);
    // Dresses the gate with the configured gate skin, whatever `skinId` asks.
    void ChangeSkin(const std::string& skinId) override;
    void SwitchAnimIdle();
    void Visit(engine::FieldVisitor& v) override;

    float TapDamagePercent = 0;
    engine::Ref<engine::GameObject> Obj_Shield;
    float tapDamageCritChance = 0;
    float tapDamageCritDamage = 1;
    float tapDamageStunChance = 0;
    float tapDamageStunDuration = 0;
    float tapDamageTotalPercent = 0;
    Effect effStunTapAttack;
    bool hasStunEffect = false;
    engine::Ref<engine::GameObject> visualEffStun;
    engine::Ref<TowerSkinGameObject> skinObject;
};

}  // namespace Dravik
