#pragma once
// The shared effect and interface templates by fixed id: a data template "Managers/PrefabDictionary" whose
// PrefabDictionary component lists (id, template) pairs.
//   { "name": "PrefabDictionary", "components": [ { "type": "PrefabDictionary", "fields": { "PrefabList": [
//       { "id": "Fireworks", "obj": "@Effects/Fireworks" } ] } } ] }
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

class PrefabDictionary : public engine::Component {
public:
    enum class PrefabId {
        Fireworks = 0,
        SkillHp = 1,
        EffectFreezeEnemy = 2,
        LightningBolt = 3,
        EffectAcid3Skill = 4,
        SkillThunder2Bolt = 5,
        EffectHitCrit = 6,
        EffectIce1Skill = 7,
        UIEffectCoinEarn = 8,
        UIEffectGemEarn = 9,
        TapDamageCrit = 10,
        TapDamageStun = 11,
        UIItemDropEffect = 12,
        ItemDropEffectHalo = 13,
        MainbaseLevelupVfx = 14,
        SmokeExplosionWhite = 15,
        SOTapDamageCrit = 16,
        MG_Hand = 17,
        RedFire = 18,
        MainBaseClearCircle = 19,
        MainBaseClearTarget = 20,
        Bullet_Coin = 21,
        XacTrangIce = 22,
    };

    struct PrefabWithId {
        PrefabId id = PrefabId::Fireworks;
        engine::Ref<engine::GameObject> obj;
        void Visit(engine::FieldVisitor& v);
    };

    static constexpr std::string_view AssetPath = "Managers/PrefabDictionary";

    // The dictionary asset, loaded on first use and again once the loaded one is gone; none if it cannot be.
    static PrefabDictionary* Instance();
    // Instance()->GetPrefab(id), or none without the asset.
    static engine::GameObject* Get(PrefabId id);
    // The template of the first entry with this id, or none.
    engine::GameObject* GetPrefab(PrefabId id) const;

    void Visit(engine::FieldVisitor& v) override;

    std::vector<PrefabWithId> PrefabList;

private:
    // The running game's one, held in its root.
    struct Registration {
        engine::Ref<PrefabDictionary> instance;
    };
    static engine::Ref<PrefabDictionary>& Registered() { return GameScope().State<Registration>().instance; }
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::PrefabDictionary::PrefabId, "Tarvel.PrefabDictionary+PrefabId", Fireworks, SkillHp,
                  EffectFreezeEnemy, LightningBolt, EffectAcid3Skill, SkillThunder2Bolt, EffectHitCrit,
                  EffectIce1Skill, UIEffectCoinEarn, UIEffectGemEarn, TapDamageCrit, TapDamageStun,
                  UIItemDropEffect, ItemDropEffectHalo, MainbaseLevelupVfx, SmokeExplosionWhite, SOTapDamageCrit,
                  MG_Hand, RedFire, MainBaseClearCircle, MainBaseClearTarget, Bullet_Coin, XacTrangIce);
