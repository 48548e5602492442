/*
 * Checks that the combat databases match the data tables, that lookups outside them answer with
 * null, -1 or a neutral modifier, and that sprites follow a creep's angle and a tower's evolve
 * level. Many expected values are read from the table rows themselves, so a row and the object
 * made from it are compared field by field. The tables and the damage table are reached through
 * shared instances, so the test that edits a table row puts it back, and the tests that need a
 * special damage table set it up before their first lookup.
 */
#include <gtest/gtest.h>

#include "game/combat/QuorExtensionsUnits.h"
#include "game/combat/SpriteManager.h"
#include "game/combat/VisualObject.h"
#include "game/data/GameRoot.h"
#include "game/data/QuorExtensions.h"
#include "game/data/Tables.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

TEST_F(CombatScene, EveryTowerAndCreepRowHasAConfiguredTemplate) {
    const auto& tables = Tarvel::Tables::Instance();
    int towers = 0;
    for (const Tarvel::TowerRecord& row : Tarvel::Tables::Instance().Tower().items) {
        // Droid rows are left out of the count, so the size check after the loop fails if the
        // database holds a template for one of them, or any other tower without a row.
        if (row.groupId == Tarvel::TowerGroupId::Droid) continue;
        ++towers;
        UnitTower* t = TowerDB::GetPrefab(row.prefabId);
        ASSERT_NE(t, nullptr) << row.DisplayName;
        EXPECT_EQ(t->gameObject()->name(), t->unitName);
        ASSERT_EQ(t->statsList.size(), 1u);
        EXPECT_EQ(t->statsList[0].cooldown, row.AttackCooldown);
        EXPECT_EQ(t->statsList[0].attackRange, row.AttackRange);
        EXPECT_EQ(t->targetMode, row.TargetMode);
        EXPECT_TRUE(t->shootObject) << row.DisplayName;
        for (int id : t->statsList[0].effectOnHitIDList) EXPECT_NE(EffectDB::GetPrefab(id), nullptr) << id;
    }
    EXPECT_EQ(int(TowerDB::GetList()->size()), towers);
    (void)tables;
    for (const Tarvel::CreepRecord& row : Tarvel::Tables::Instance().Creep().items) {
        int at = CreepDB::GetPrefabIndex(row.prefabId);
        // Has to stop the test here: with -1 GetItem answers null, and the next lines read through
        // that pointer.
        ASSERT_GE(at, 0) << row.DisplayName;
        UnitCreep* c = CreepDB::GetItem(at);
        EXPECT_EQ(c->unitName, row.DisplayName);
        EXPECT_EQ(c->isBoss, row.isBoss);
        EXPECT_EQ(c->flying, row.isFlying);
        EXPECT_EQ(c->statsList[0].hp, row.hp);
    }
    for (const Tarvel::EffectRecord& row : Tarvel::Tables::Instance().Effect().items) {
        Effect* e = EffectDB::GetPrefab(row.Id);
        ASSERT_NE(e, nullptr) << row.Id;
        EXPECT_EQ(e->duration, row.duration);
        EXPECT_EQ(e->effType, row.effType);
        EXPECT_EQ(e->name, row.DisplayName);
    }
    EXPECT_NE(EffectDB::GetPrefab(120), nullptr);  // the gate's tap stun
    EXPECT_EQ(RscDB::GetCount(), 2);
    EXPECT_EQ(RscDB::GetName(0), "Gold");
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(int(Tarvel::ArmorType::Anti_MG), int(Tarvel::DamageType::MG)), 0.5f);
}

TEST_F(CombatScene, LookupsOutsideTheDatabasesAnswerNone) {
    const int towers = int(TowerDB::GetList()->size());
    // The two nearest misses: one below the first index and one past the last.
    for (int i : {-1, towers}) EXPECT_EQ(TowerDB::GetItem(i), nullptr) << i;
    const int creeps = int(CreepDB::GetList()->size());
    for (int i : {-1, creeps}) EXPECT_EQ(CreepDB::GetItem(i), nullptr) << i;
    EXPECT_EQ(TowerDB::GetPrefabIndex(9999), -1);
    EXPECT_EQ(CreepDB::GetPrefabIndex(nullptr), -1);
    EXPECT_EQ(EffectDB::GetItem(-1), nullptr);
    EXPECT_EQ(EffectDB::GetPrefabIndex(9999), -1);
    EXPECT_EQ(RscDB::GetItem(2), nullptr);
    // The two ends differ: an armour index past the table gives the neutral 1, while negative
    // indexes give whatever the first armour and first damage type give.
    EXPECT_EQ(DamageTable::GetModifier(99, 0), 1);
    EXPECT_EQ(DamageTable::GetModifier(-5, -5), DamageTable::GetModifier(0, 0));
    VisualObject nothing;
    EXPECT_EQ(nothing.Spawn({0, 0, 0}), nullptr);
}

TEST_F(CombatScene, AMissingDamageTableIsNeutralWithAWarning) {
    // With no resource roots and no templates kept, the load has nothing to find. The log capture
    // must be open before GetModifier, because that call is what tries the load and writes the
    // warning.
    Tarvel::UseResourceRoots({});
    engine::Templates::Clear();
    Tarvel::GameRoot fresh;  // a game that has read no damage table yet
    engine::LogCapture log;
    EXPECT_EQ(DamageTable::GetModifier(1, 1), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Loading Damage Table failed"));
}

// The tower table has no hit points nor hit chance: a tower made from any of its rows needs no repair, so a
// battle's towers log no warning when they wake.
TEST_F(CombatScene, EveryTowerRowGivesStatsThatNeedNoRepair) {
    for (const Tarvel::TowerRecord& row : Tarvel::Tables::Instance().Tower().items) {
        auto* tower = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
        Tarvel::QuorExtensionsUnits::LoadCsv(tower, &row);
        ASSERT_EQ(tower->statsList.size(), 1u);
        // Opened after LoadCsv, so only what VerifyBaseStats logs counts against the row.
        engine::LogCapture log;
        tower->statsList[0].VerifyBaseStats(true, false, true);
        EXPECT_TRUE(log.Lines().empty()) << row.DisplayName;
        EXPECT_EQ(tower->statsList[0].hp, 1) << row.DisplayName;
        EXPECT_EQ(tower->statsList[0].hit, 1) << row.DisplayName;
    }
}

TEST_F(CombatScene, TheConvertersApplyTableRows) {
    struct Case { const char* onHit; std::vector<int32_t> list; float chance; };
    // A -1 in the text is no effect and is dropped: "-1" gives an empty list and chance 0, while
    // "3;-1" gives {3} and chance 1.
    for (auto& c : std::vector<Case>{{"-1", {}, 0}, {"3;-1", {3}, 1}}) {
        auto* go = engine::GameObject::Create("Cannon_3(Clone)");
        auto* tower = go->AddComponent<UnitTower>();
        // A copy, so the changed EffectOnHitId stays out of the shared table.
        Tarvel::TowerRecord row = *Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Cannon_3);
        row.EffectOnHitId = Tarvel::QuorValue(c.onHit);
        Tarvel::QuorExtensionsUnits::LoadCsv(tower, &row);
        EXPECT_EQ(tower->statsList[0].effectOnHitIDList, c.list) << c.onHit;
        EXPECT_EQ(tower->statsList[0].effectOnHitChance, c.chance) << c.onHit;
        // Emptied so that the single entry expected below can only come from the second load,
        // which gets no row and must find Cannon_3 from the object name in spite of its "(Clone)"
        // ending.
        tower->statsList.clear();
        Tarvel::QuorExtensionsUnits::LoadCsv(tower);  // the row of its object name
        ASSERT_EQ(tower->statsList.size(), 1u);
        EXPECT_EQ(tower->prefabID, row.prefabId);
        EXPECT_EQ(tower->statsList[0].sellValue, std::vector<float>{row.SellValue});
        EXPECT_EQ(tower->statsList[0].cost[0], row.Cost);
        EXPECT_EQ(Tarvel::QuorExtensionsUnits::ToTowerRecord(*tower).Cost, row.Cost);
    }
    struct SodCase { const char* text; float mulRsc; };
    // The resource multiplier is the fifth part of the text. Five parts replace the preset 0.25
    // with 1; with two parts there is no fifth, so the preset stays.
    for (auto [text, mulRsc] : std::vector<SodCase>{{"0.5;0.5;0.5;0.5;1", 1}, {"0.5;0.5", 0.25f}}) {
        Tarvel::CreepTable& table = Tarvel::Tables::Instance().Creep();
        // The row is edited in the shared table because this LoadCsv finds it by prefabID. The
        // checks before the restore are EXPECTs, which let the loop run on to it even when one
        // fails.
        Tarvel::CreepRecord saved = table.items[0];
        table.items[0].sodHpShSpdExpRsc = Tarvel::QuorValue(text);
        auto* creep = engine::GameObject::Create("Creep")->AddComponent<UnitCreep>();
        creep->prefabID = saved.prefabId;
        creep->sodOverride.mulRsc = 0.25f;
        Tarvel::QuorExtensionsUnits::LoadCsv(creep);
        EXPECT_EQ(creep->sodOverride.mulRsc, mulRsc) << text;
        EXPECT_EQ(creep->unitName, saved.DisplayName);
        table.items[0] = saved;
    }
    Tarvel::EffectRecord rec;
    rec.Id = 77;
    rec.effType = Effect_EffType::Modifier;
    rec.DamageMin = 2;
    rec.DamageMax = 5;
    Effect e;
    // LoadCsv has to cope with an effect whose cost list has no entries.
    e.stats.cost.clear();
    Tarvel::QuorExtensionsUnits::LoadCsv(&e, &rec);
    EXPECT_EQ(e.stats.damageMin, 2);
    EXPECT_EQ(e.stats.damageMax, 5);
    EXPECT_EQ(e.prefabID, 77);
    Tarvel::EffectRecord back = Tarvel::QuorExtensionsUnits::ToEffectRecord(e);
    EXPECT_EQ(back.DamageMax, 5);
    // An effect without on-hit effects is written back as -1, the same mark that the tower case
    // above reads as an empty list.
    EXPECT_EQ(back.EffectOnHitId.ToInt(), -1);
}

TEST_F(CombatScene, SpritesByDirectionAndByItem) {
    struct Case { float angle; CreepSpriteAnimation::_2DDir dir; };
    using D = CreepSpriteAnimation::_2DDir;
    // Each direction covers 45 degrees around its centre and owns its upper edge: 22.5 is still N
    // and 22.6 is NE, 247.5 is still SW. N wraps round zero, so 337.6 belongs to it as well.
    for (auto [angle, dir] : std::vector<Case>{{315, D::NW}, {22.5f, D::N}, {22.6f, D::NE}, {0, D::N}, {90, D::E},
                                               {180, D::S}, {337.6f, D::N}, {247.5f, D::SW}})
        EXPECT_EQ(CreepSpriteAnimation::DirOf(angle), dir) << angle;
    auto* anim = engine::GameObject::Create("Creep")->AddComponent<CreepSpriteAnimation>();
    anim->spriteList_E = {{"e0"}, {"e1"}, {"e2"}, {"e3"}};
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        anim->Step(90, 0.1f);
        seen.push_back(anim->spriteIdx);
    }
    // The index moves on before it is recorded, so the first step shows 1, and after 3, the last
    // of the four frames, it wraps to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    anim->Step(90, 0);  // paused: no game time, no frame
    EXPECT_EQ(anim->spriteIdx, 1);

    auto* sm = engine::GameObject::Create("Sprites")->AddComponent<SpriteManager>();
    sm->itemSprites = {{"Cannon_2", Tarvel::ItemID::Cannon_2, {"c2"}, {{"c2e1"}, {"c2e2"}}}};
    sm->perks = {{"Fast"}};
    // The player's evolve level of the tower picks its sprite.
    Tarvel::GameManagers::Build();
    // The managers are built first, then the user data is set up; the tower data fetched next
    // comes from it.
    Tarvel::UserData::Instance()->Init();
    Tarvel::TowerData* cannon = Tarvel::UserData::Instance()->towerDataManager->GetTowerDataById(Tarvel::ItemID::Cannon_2);
    ASSERT_NE(cannon, nullptr);
    // Evolve levels count from 1 in the evolve sprites: level 2 takes the second, "c2e2", and
    // level 0 falls back to the item's own "c2".
    cannon->_levelEvolve = 2;
    ASSERT_NE(sm->GetSprite(Tarvel::ItemID(10301)), nullptr);
    EXPECT_EQ(sm->GetSprite(Tarvel::ItemID(10301))->name, "c2e2");
    cannon->_levelEvolve = 0;
    EXPECT_EQ(sm->GetSprite(Tarvel::ItemID::Cannon_2)->name, "c2");
    EXPECT_EQ(sm->GetSpritePerk(""), nullptr);
    // Perk names match by exact case.
    EXPECT_EQ(sm->GetSpritePerk("fast"), nullptr);
    EXPECT_NE(sm->GetSpritePerk("Fast"), nullptr);
    sm->unlockItems = {{"MG_1"}};
    // The enumerator is spelled Mg_1 and the entry MG_1; the lookup has to bring them together.
    EXPECT_NE(sm->GetUnlockItem(Tarvel::LevelUnlockID::Mg_1), nullptr);
}

TEST_F(CombatScene, AnArmourRowShorterThanTheDamageTypesIsNeutralPastItsEnd) {
    // Marks the table as loaded, so that GetModifier uses the lists filled in here.
    DamageTable::S().init = true;
    DamageTable::S().damageTypeList.assign(3, DamageType{});
    DamageTable::S().armorTypeList.assign(1, ArmorType{});
    DamageTable::S().armorTypeList[0].modifiers = {0.5f};
    EXPECT_EQ(DamageTable::GetModifier(0, 0), 0.5f);
    // Damage type 2 exists, as there are three, but the armour row has one modifier, so the lookup
    // must check the row's own length and answer 1.
    EXPECT_EQ(DamageTable::GetModifier(0, 2), 1);
}

}  // namespace Dravik
