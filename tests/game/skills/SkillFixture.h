#pragma once
// A headless battle for the skill tests: the shipped tables and templates, the acid, thunder and droid skill
// classes registered as the game registers them, and the chain by which a tower's upgrades unlock a skill.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/combat/SkillDroid.h"
#include "game/combat/SkillPoison.h"
#include "game/combat/SkillThunder.h"
#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {

class SkillFixture : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        RegisterPoisonSkills();
        RegisterThunderSkills();
        RegisterDroidSkills();
    }
    // A tower that stands still (it neither aims nor shoots), so that only its skill acts on the creeps.
    UnitTower* StillTower(std::string_view id, engine::Vector3 pos) {
        UnitTower* t = Tower(id, pos);
        if (t) t->SetEnabled(false);
        return t;
    }
    // A skill of the class the row names, made from the row (which a test may have changed) for `u`.
    static std::unique_ptr<Tarvel::Skill> Make(const Tarvel::SkillRecord& row, Unit* u) {
        static const std::map<std::string, std::function<std::unique_ptr<Tarvel::Skill>()>> classes{
            {"Tarvel.SkillPoison1", [] { return std::make_unique<SkillPoison1>(); }},
            {"Tarvel.SkillPoison2", [] { return std::make_unique<SkillPoison2>(); }},
            {"Tarvel.SkillPoison3", [] { return std::make_unique<SkillPoison3>(); }},
            {"Tarvel.SkillPoison4", [] { return std::make_unique<SkillPoison4>(); }},
            {"Tarvel.SkillThunder1", [] { return std::make_unique<SkillThunder1>(); }},
            {"Tarvel.SkillThunder2", [] { return std::make_unique<SkillThunder2>(); }},
            {"Tarvel.SkillThunder3", [] { return std::make_unique<SkillThunder3>(); }},
            {"Tarvel.SkillThunder4", [] { return std::make_unique<SkillThunder4>(); }},
            {"Tarvel.SkillDroidCannon", [] { return std::make_unique<SkillDroidCannon>(); }},
            {"Tarvel.SkillDroidMg", [] { return std::make_unique<SkillDroidMg>(); }},
        };
        auto it = classes.find(row.MechanicType);
        if (it == classes.end()) {
            ADD_FAILURE() << "no skill class " << row.MechanicType;
            return nullptr;
        }
        std::unique_ptr<Tarvel::Skill> s = it->second();
        s->SetData(row, u);
        return s;
    }
    static Tarvel::SkillRecord Row(int id) {
        const Tarvel::SkillRecord* r = Tarvel::Tables::Instance().Skill().Get(id);
        EXPECT_NE(r, nullptr) << "no skill row " << id;
        return r ? *r : Tarvel::SkillRecord{};
    }
    // The skill the perks of a tower's evolve level unlock (perk -> effect -> skill id); -1 for none.
    static int UnlockedSkillId(const std::string& tower, int evolveLevel) {
        auto id = Tarvel::QuorCollections::ToEnum<Tarvel::ItemID>(tower, false);
        const Tarvel::TowerEvolveRecord* ev = id ? Tarvel::Tables::Instance().TowerEvolve().Get(*id, evolveLevel) : nullptr;
        return ev ? SkillOfPerks(ev->UnlockPerkIds.ToListInt()) : -1;
    }
    // The same through the perks of a droid's star rows reached at `star`.
    static int UnlockedDroidSkillId(const std::string& droid, int star) {
        auto id = Tarvel::QuorCollections::ToEnum<Tarvel::ItemID>(droid, false);
        std::vector<int> perks;
        if (id)
            for (const Tarvel::TowerStarRecord& r : Tarvel::Tables::Instance().TowerStar().Get(*id))
                if (r.LevelRequired <= star) perks.push_back(r.UnlockPerkId);
        return SkillOfPerks(perks);
    }
    // The tower's first evolve level unlocks `skillId`, made as a `T`.
    template <class T>
    void ExpectUnlockedAtFirstEvolve(const char* tower, int skillId) {
        EXPECT_EQ(UnlockedSkillId(tower, 0), skillId) << tower;
        std::unique_ptr<Tarvel::Skill> skill = Tarvel::Skill::GetInstance(StillTower(tower, {0, 0, 0}), skillId);
        EXPECT_NE(dynamic_cast<T*>(skill.get()), nullptr) << tower << " makes no skill of its row's class";
    }
    static int SkillOfPerks(const std::vector<int>& perks) {
        for (int p : perks) {
            const Tarvel::PerkRecord* perk = Tarvel::Tables::Instance().Perk().Get(p);
            const Tarvel::EffectRecord* eff = perk ? Tarvel::Tables::Instance().Effect().Get(perk->EffectId) : nullptr;
            if (eff && eff->towerSkillId >= 0) return eff->towerSkillId;
        }
        return -1;
    }
};

}  // namespace Dravik
