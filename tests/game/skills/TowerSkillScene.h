#pragma once
// Tower skills on a scripted field: towers and creeps of the shipped templates, the skill classes registered as
// the game registers them, a skill made from its shipped row for a tower; and a battle opened the game's way in
// which the player's towers gain their skills from their evolve levels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/AttackInfo.h"
#include "game/combat/EnumText.h"
#include "game/combat/UnitSkill.h"
#include "game/composition/Composition.h"
#include "game/progress/TowerDataManager.h"
#include "game/skills/Skill.h"
#include "tests/game/battle/BattleScene.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {

class TowerSkillScene : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        Tarvel::Composition::Assemble(Tarvel::BattleInterface::Hidden);
    }
    // The skill of the shipped row `id` made for `tower`, as the tower makes its own.
    template <class S>
    std::unique_ptr<S> SkillFor(Unit* tower, int id) {
        std::unique_ptr<Tarvel::Skill> s = Tarvel::Skill::GetInstance(tower, id);
        auto* typed = dynamic_cast<S*>(s.get());
        EXPECT_NE(typed, nullptr) << "skill " << id;
        if (!typed) return nullptr;
        s.release();
        return std::unique_ptr<S>(typed);
    }
    // A creep of the shipped templates on the field at `pos`.
    UnitCreep* On(std::string_view name, engine::Vector3 pos) {
        UnitCreep* c = Creep(name, pos);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // An attack of `src` on `tgt` as a shot carries it: rolled to hit, its damage fixed at `damage`.
    static AttackInfo Shot(Unit* src, Unit* tgt, float damage = 100) {
        AttackInfo a(src, tgt, true);
        a.hit = true;
        a.critical = false;
        a.damage = damage;
        return a;
    }
    // Tells the battle that `src`'s attack killed `victim`.
    static void Killed(Unit* src, Unit* victim) {
        AttackInfo a;
        a.srcUnit = src;
        a.tgtUnit = victim;
        Dravik::OnUnitKilled(&a);
    }
    // A passive damage bonus against shipped creeps, one case a line: the damage of a 100 shot at the creep, before
    // or after the skill started; and a shot with no target stays as it was.
    struct BonusCase {
        const char* creep;
        bool started;
        float damage;
    };
    void ExpectDamageBonus(DamageBonusSkill& skill, Unit* tower, const std::vector<BonusCase>& cases) {
        for (const BonusCase& c : cases) {
            UnitCreep* creep = On(c.creep, {1, 0, 0});
            ASSERT_NE(creep, nullptr);
            if (c.started) skill.StartSkill();
            AttackInfo a = Shot(tower, creep);
            skill.OnShootAttackInfo(a);
            EXPECT_FLOAT_EQ(a.damage, c.damage) << c.creep << " " << c.started;
        }
        AttackInfo none(100);
        skill.OnShootAttackInfo(none);
        EXPECT_FLOAT_EQ(none.damage, 100);
    }
    static const Effect* Carried(const Unit* u, int effectId) {
        for (const EffectPtr& e : u->allEffectList)
            if (e && e->ID == effectId) return e.get();
        return nullptr;
    }
};

// A campaign battle opened the game's way with the player holding the family's towers at the given evolve levels;
// the skill class each tower of the family is then built with.
class TowerSkillBattle : public BattleWorldFixture {
protected:
    std::map<std::string, std::string> SkillClassesBuilt(const std::map<Tarvel::ItemID, int>& evolveOf) {
        for (Tarvel::TowerGroupData& g : Towers().towerGroups)
            for (Tarvel::TowerData& t : g.towers) {
                auto it = evolveOf.find(t.id);
                t._unlocked = it != evolveOf.end();
                if (t._unlocked) t._levelEvolve = it->second;
            }
        EXPECT_NE(OpenCampaign(0), nullptr);
        std::map<std::string, std::string> built;
        for (auto [id, evolve] : evolveOf) {
            const std::string name(EnumName(id));
            UnitTower* tpl = nullptr;
            for (auto& t : *TowerDB::GetList())
                if (t && t->unitName == name) tpl = t.get();
            EXPECT_NE(tpl, nullptr) << name;
            if (!tpl) continue;
            UnitTower* tower = engine::Instantiate(tpl, engine::Vector3(40, 0, 40), engine::Quaternion::identity());
            Frames(2);
            Tarvel::Skill* s = tower->GetSkill();
            built[name] = s ? s->record.MechanicType : "none";
        }
        return built;
    }
};

}  // namespace Dravik
