/*
 * Turns the player's evolve progress into the gate's tap statistics, rolls single taps from them,
 * and drives the gate's skin and end animations. LoadQuorAttribute has to run before
 * ModifyTapDamage, which reads the percent, chances and stun effect it stores. ChangeSkin starts
 * the gate on its construct clip and remembers the skin; SwitchAnimIdle later uses that skin to
 * put the idle clip in the same slot.
 */
#include "game/combat/UnitMainBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/SkinAssetManager.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/UnitSkin.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/PrefabDictionary.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AudioManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

namespace {

constexpr int StunTapEffectId = 120;

// Adds up the evolve levels of the group's unlocked towers, so two towers at 2 and 3 give 5.
// Without user data or a tower manager it gives 0, which leaves the tap formulas at their base
// values.
int PlayerEvolveLevel(Tarvel::TowerGroupId group) {
    if (!Tarvel::UserData::HasInstance()) return 0;
    Tarvel::TowerDataManager* m = Tarvel::UserData::Instance()->towerDataManager.get();
    if (!m) return 0;
    int sum = 0;
    for (Tarvel::TowerData* d : m->GetUnlockedTowerDatasOfGroup(group))
        if (d) sum += d->_levelEvolve;
    return sum;
}

}  // namespace

void UnitMainBase::LoadQuorAttribute() {
    using Cfg = Tarvel::GameConfigTable;
    using G = Tarvel::TowerGroupId;
    TapDamagePercent = Cfg::TapDamagePercent();
    // The writes below index entry 0, so an empty list first gets one.
    if (statsList.empty()) statsList.emplace_back();
    statsList[0].hp = float(Cfg::PlayerLife());
    statsList[0].damageMin = Cfg::TapBaseDamageMin();
    statsList[0].damageMax = Cfg::TapBaseDamageMax();
    // Each of these tap values is a growth times the evolve sum of one group, plus a base: growth
    // 0.01, sum 5 and base 0.05 give 0.10.
    tapDamageCritChance = Cfg::TapDamageCritChanceGrowth() * PlayerEvolveLevel(G::Cannon) + Cfg::TapDamageBaseCritChance();
    tapDamageCritDamage = Cfg::TapDamageCritDamageGrowth() * PlayerEvolveLevel(G::Mg) + Cfg::TapDamageBaseCritDamage();
    tapDamageStunChance = Cfg::TapDamageStunChanceGrowth() * PlayerEvolveLevel(G::Acid) + Cfg::TapDamageBaseStunChance();
    tapDamageStunDuration =
        Cfg::TapDamageStunDurationGrowth() * PlayerEvolveLevel(G::Ice) + Cfg::TapDamageBaseStunDuration();
    tapDamageTotalPercent = Cfg::TapDamageGrowth() * PlayerEvolveLevel(G::Thunder) + TapDamagePercent;
    // Cleared first, so that a reload which finds no effect does not keep an earlier true.
    hasStunEffect = false;
    if (Effect* stun = EffectDB::GetPrefab(StunTapEffectId)) {
        effStunTapAttack = *stun;
        // Both durations are set, on the gate's own copy, so that the effect begins with its full
        // time left.
        effStunTapAttack.duration = tapDamageStunDuration;
        effStunTapAttack.durationRemain = tapDamageStunDuration;
        hasStunEffect = true;
    } else {
        engine::Log::Warning("The stun effect of a tap is missing from the effect table; taps do not stun");
    }
    visualEffStun = Tarvel::PrefabDictionary::Get(Tarvel::PrefabDictionary::PrefabId::TapDamageStun);
}

AttackInfo& UnitMainBase::ModifyTapDamage(AttackInfo& info, const std::vector<Unit*>& towers) {
    float sMin = 0, sMax = 0;
    for (Unit* t : towers) {
        if (!t) continue;
        sMin += t->GetDamageMin();
        sMax += t->GetDamageMax();
    }
    float p = tapDamageTotalPercent;
    // With a percent of 10, towers summing to 200 and 300, and a gate of 5 to 8, the bounds are 20
    // + 1 + 5 = 26 and 30 + 8 = 38.
    info.damage = engine::Random::Range(sMin * p * 0.01f + 1 + GetDamageMin(), sMax * p * 0.01f + GetDamageMax());
    if (engine::Random::value() <= tapDamageCritChance) {
        info.critical = true;
        info.damage *= tapDamageCritDamage;
    }
    if (engine::Random::value() <= tapDamageStunChance) {
        if (hasStunEffect) info.effectList.push_back(Effect::New(effStunTapAttack));
        Unit* tgt = info.tgtUnit.get();
        if (tgt && tgt->IsCreep() && visualEffStun) {
            engine::GameObject* vis = Tarvel::ObjectPoolManager::Spawn(
                visualEffStun.get(), tgt->GetPosHpBar(), engine::Quaternion::identity(), tapDamageStunDuration);
            if (vis && tgt->tr_HpBar) vis->transform()->SetParent(tgt->tr_HpBar.get(), true);
        }
        info.tapStun = true;
    }
    return info;
}

float UnitMainBase::OnGameEnd(bool win) {
    if (win) {
        if (currentSkin && Tarvel::AudioManager::HasInstance())
            Tarvel::AudioManager::Instance()->PlaySound(currentSkin->SoundDestination);
        return AnimPlayDestination();
    }
    return AnimPlayDestroyed();
}

void UnitMainBase::ChangeSkin(const std::string&) {
    SkinAssetManager* skins = SkinAssetManager::Instance();
    TowerSkinGameObject* tpl = skins ? skins->GetTowerSkin(Tarvel::GameConfigTable::GlobalMainBaseSkinId()) : nullptr;
    // A missing template leaves the current skin and clips as they are.
    if (!tpl) {
        engine::Log::Warning("The gate skin " + Tarvel::GameConfigTable::GlobalMainBaseSkinId() + " is missing");
        return;
    }
    TowerSkinGameObject* skin = WearSkin(*this, tpl, skinParent());
    if (!skin) return;
    skinObject = skin;
    clipDestination = skin->ClipDestination;
    clipDestinationAlt = skin->ClipDestinationAlt;
    if (engine::Animator* a = animator.get()) {
        // The sign of the skin's x scale picks the destination clip, so it has to be read before
        // the last line resets the scale to one.
        bool facingRight = skin->transform()->localScale().x > 0;
        a->SetClipOverride("DummyDestination", facingRight ? skin->ClipDestination : skin->ClipDestinationAlt);
        // The construct clip sits in the idle slot, so AnimPlayIdle plays it until SwitchAnimIdle
        // swaps it out.
        a->SetClipOverride("DummyIdle", skin->ClipConstruct);
    }
    AnimPlayIdle();
    skin->transform()->SetLocalScale(engine::Vector3::one());
}

void UnitMainBase::SwitchAnimIdle() {
    TowerSkinGameObject* skin = skinObject.get();
    if (engine::Animator* a = animator.get(); a && skin) a->SetClipOverride("DummyIdle", skin->ClipIdle);
    AnimPlayIdle();
}

void UnitMainBase::Visit(engine::FieldVisitor& v) {
    UnitTower::Visit(v);
    v.Field("TapDamagePercent", TapDamagePercent);
    v.Field("Obj_Shield", Obj_Shield);
}

}  // namespace Dravik
