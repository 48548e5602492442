/*
 * Places real towers in a test battle and checks what they derive from their data and how they
 * behave as frames pass: damage, upgrades, skins, skills, targets and turret aim. The first two
 * tests work on formulas and config values, setting a tower's levels directly and comparing with
 * figures computed from the same tables. The rest share a fixture that finds tower templates and
 * builds a small skin catalogue. Time moves only when a test runs frames, so a check that depends
 * on the scene settling comes after a run of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/UnitPet.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/Tables.h"
#include "game/skills/Skill.h"
#include "tests/game/battle/BattleScene.h"
#include "tests/game/combat/CombatScene.h"

namespace Dravik {

// The expected level is the row's base plus the level plus the evolve level times the config's
// bonus, so {10, 3} gives base + 10 + 3 * bonus. Damage comes from that level alone here, with
// minimum and maximum equal.
TEST_F(CombatScene, ATowersDamageAndItsOwnDamageOverTimeGrowWithItsAttackLevel) {
    UnitTower* acid = Tower("Acid_1", {0, 0, 0});
    ASSERT_NE(acid, nullptr);
    const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Acid_1);
    ASSERT_NE(row, nullptr);
    struct Case { int level, evolve; };
    for (auto [level, evolve] : std::vector<Case>{{0, 0}, {4, 1}, {10, 3}}) {
        Tarvel::TowerData data{Tarvel::ItemID::Acid_1, true, level, evolve};
        acid->userTowerData = data;
        const int attackLevel =
            row->AttackLevel + level + evolve * Tarvel::GameConfigTable::UpgradeTowerIngameBonusAttackLevel();
        EXPECT_EQ(acid->GetAttackLevel(), attackLevel);
        EXPECT_EQ(acid->GetDamageMin(), float(Tarvel::Formula::GetDamageTower(float(attackLevel))));
        EXPECT_EQ(acid->GetDamageMax(), acid->GetDamageMin());
        acid->Init();  // reads the player's state again
        // Init has replaced the levels set above, so the case's data goes back in before the
        // effects are built. Without it their strength would come from the player's own levels.
        acid->userTowerData = data;
        std::vector<EffectPtr> carried;
        acid->GetEffectOnHit(carried);
        ASSERT_EQ(carried.size(), 1u);
        // Exactly one effect is carried, so it is compared with the first id in the row's list.
        const Effect* entry = EffectDB::GetPrefab(row->EffectOnHitId.ToListInt()[0]);
        // The prefab's hpRate counts as a percentage of the tower's damage: a rate of 20 on a
        // tower with damage 50 becomes 20 * 50 * 0.01 = 10.
        EXPECT_FLOAT_EQ(carried[0]->stats.hpRate,
                        entry->stats.hpRate * float(Tarvel::Formula::GetDamageTower(data)) * 0.01f)
            << level << " " << evolve;
        EXPECT_EQ(carried[0]->srcType, Effect::SrcType::Tower);
        EXPECT_EQ(carried[0]->srcPrefabID, acid->prefabID);
    }
}

// A tower's attack level and damage follow each change of its levels in turn, back and forth; the attack levels
// per upgrade and per evolve level are the config's as it stands when the battle begins.
TEST_F(CombatScene, ATowersAttackLevelFollowsItsLevelsAndTheConfigOfTheBattle) {
    using Tarvel::GameConfigEnum;
    UnitTower* mg = Tower("Mg_1", {0, 0, 0});
    ASSERT_NE(mg, nullptr);
    const Tarvel::TowerRecord* row = Tarvel::Tables::Instance().Tower().Get(Tarvel::ItemID::Mg_1);
    ASSERT_NE(row, nullptr);
    // A reference into the shared tables, not a copy: the edits below change what the game itself
    // reads.
    auto& config = Tarvel::Tables::Instance().Config().items;
    auto cell = [&](GameConfigEnum key) -> Tarvel::QuorValue& {
        auto it = std::find_if(config.begin(), config.end(), [key](const auto& r) { return r.ConfigType == key; });
        EXPECT_NE(it, config.end());
        return it->Value;
    };
    Tarvel::QuorValue& upgradeCell = cell(GameConfigEnum::UpgradeTowerIngameBonusAttackLevel);
    Tarvel::QuorValue& evolveCell = cell(GameConfigEnum::EvolveTowerBonusAttackLevel);
    // Copies of the text, taken before the loop overwrites both cells, so that the end of the test
    // can put them back.
    const std::string upgradeWas = upgradeCell.Value, evolveWas = evolveCell.Value;
    struct LevelCase { int upgradeBonus, evolveBonus, level, evolve, attribute; };
    // Repeated rows check that a second read gives the same answer, the returns to level 0 that
    // nothing of a higher level lingers, and {4, 1, 2} under two configs that a new battle picks
    // up the new bonuses.
    const std::vector<LevelCase> cases = {
        {5, 3, 0, 0, 0}, {5, 3, 0, 0, 0}, {5, 3, 4, 1, 0}, {5, 3, 4, 1, 2}, {5, 3, 0, 0, 0},
        {7, 1, 4, 1, 2}, {7, 1, 4, 1, 2}, {2, 9, 10, 3, 1}, {2, 9, 0, 0, 0},
    };
    // No case uses -1, so the first one is certain to write the config and begin a battle.
    int upgradeBonus = -1, evolveBonus = -1;
    for (const LevelCase& c : cases) {
        // A battle begins only when the bonuses differ from the last case's. Cases sharing a
        // config therefore change the tower's levels within one battle.
        if (c.upgradeBonus != upgradeBonus || c.evolveBonus != evolveBonus) {
            upgradeBonus = c.upgradeBonus, evolveBonus = c.evolveBonus;
            upgradeCell.Value = std::to_string(upgradeBonus);
            evolveCell.Value = std::to_string(evolveBonus);
            Tarvel::GameRoot::Current().BeginBattle();
        }
        mg->userTowerData = Tarvel::TowerData{Tarvel::ItemID::Mg_1, true, c.level, c.evolve};
        mg->levelAttribute = c.attribute;
        // The upgrade bonus goes with the evolve level and the evolve bonus with levelAttribute.
        // {5, 3, 4, 1, 2} adds 4 + 1 * 5 + 2 * 3 = 15 to the row's level; {7, 1, 4, 1, 2} adds 4 +
        // 7 + 2 = 13.
        const int attackLevel = row->AttackLevel + c.level + c.evolve * upgradeBonus + c.attribute * evolveBonus;
        EXPECT_EQ(mg->GetAttackLevel(), attackLevel) << c.level << " " << c.evolve << " " << c.attribute;
        EXPECT_EQ(mg->GetDamageMin(), float(Tarvel::Formula::GetDamageTower(float(attackLevel))) *
                                          mg->GetMul(UnitStat::DamageMin))
            << attackLevel;
        EXPECT_EQ(mg->GetDamageMax(), float(Tarvel::Formula::GetDamageTower(float(attackLevel))) *
                                          mg->GetMul(UnitStat::DamageMax))
            << attackLevel;
    }
    // The loop holds only non-fatal checks, so a failed case still reaches this restore.
    upgradeCell.Value = upgradeWas;
    evolveCell.Value = evolveWas;
}

namespace {

class TowerScene : public BattleScene {
protected:
    void TearDown() override {
        BattleScene::TearDown();
    }
    // Returns a pointer the tower list still owns. An unknown name fails the test without stopping
    // it and gives null, so callers check the result.
    UnitTower* TowerTemplate(std::string_view id) {
        for (auto& t : *TowerDB::GetList())
            if (t && t->unitName == id) return t.get();
        ADD_FAILURE() << "no tower template " << id;
        return nullptr;
    }
    // A catalogue of skins named `ids`, each with a muzzle as its shoot point but the last.
    std::map<std::string, TowerSkinGameObject*> Skins(std::initializer_list<const char*> ids) {
        auto* mgr = engine::GameObject::Create("SkinManager")->AddComponent<SkinAssetManager>();
        std::map<std::string, TowerSkinGameObject*> out;
        for (const char* id : ids) {
            engine::GameObject* go = engine::GameObject::Create(id);
            go->SetActive(false);
            engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
            muzzle->transform()->SetParent(go->transform(), false);
            auto* skin = go->AddComponent<TowerSkinGameObject>();
            // This compares pointers, not text, which works because id is copied out of the same
            // list. With three names the first two get a shoot point and the third has none.
            if (id != *(ids.end() - 1)) skin->ShootPoint = {muzzle->transform()};
            mgr->TowerSkinList.emplace_back(skin);
            out[id] = skin;
        }
        SkinAssetManager::Use(mgr);
        return out;
    }
    // The name of the skin a tower wears, without the copy's suffix; empty without one.
    static std::string Worn(const Unit* u) {
        const TowerSkinGameObject* s = u->currentSkin.get();
        if (!s) return "";
        std::string n = s->gameObject()->name();
        // "Mg_1_0(Clone)" gives "Mg_1_0"; a name without the suffix comes back whole, since find
        // then returns npos.
        return n.substr(0, n.find("(Clone)"));
    }
};

// Counts the calls that reach each hook and does nothing else, so a test can tell exactly which
// events a tower passed on.
struct CountingSkill : Tarvel::Skill {
    void FixedUpdate(float) override { ++steps; }
    void Update() override { ++frames; }
    void OnUnitDoShoot() override { ++shots; }
    void OnShootAttackInfo(AttackInfo&) override { ++rolls; }
    void OnShootDone() override { ++released; }
    int steps = 0, frames = 0, shots = 0, rolls = 0, released = 0;
};

class SkilledTower : public UnitTower {
public:
    int GetSkillId() const override { return 1; }
};

// A replacement is paid at the new tower's price and stands on the old tower's node; one the player cannot pay
// leaves the old tower where it was and the gold untouched.
TEST_F(TowerScene, AReplacementUpgradeTakesTheNodeOnlyWhenItCanBePaid) {
    Framework(0, 10);
    Begin();
    GameControl::StartGame();
    BuildPlatform* bp = RouteMap::Platform({0, 0, 0}, 3, 3);
    UnitTower* mg2 = TowerTemplate("Mg_2");
    UnitTower* a = TowerManager::BuildTower(TowerTemplate("Mg_1"), bp, 4, false);
    ASSERT_TRUE(mg2 && a);
    Frames(2);
    EXPECT_EQ(a->GetUpgradeType(), -1);
    EXPECT_FALSE(a->Upgrade(0));
    // With an empty list the tower reports type -1 and refuses to upgrade. One template in the
    // list makes the type 1 with a single option, so index 1 is already out of range: null from
    // GetUpgradeTower, false from Upgrade.
    a->upgradeTowerList = {mg2};
    EXPECT_EQ(a->GetUpgradeType(), 1);
    EXPECT_EQ(a->GetUpgradeOptionCount(), 1);
    EXPECT_EQ(a->GetUpgradeTower(1), nullptr);
    const float price = mg2->GetCost(0)[0];
    EXPECT_EQ(a->GetUpgradeCost(0), mg2->GetCost(0));
    EXPECT_FALSE(a->Upgrade(1));
    struct Case { int gold; bool replaced; int goldAfter; };
    // The refusal must come first, because the paid case replaces the tower that a points to. At a
    // price of 50, 49 gold is refused and stays 49, then 55 gold pays and leaves 5.
    for (auto [gold, replaced, after] : std::vector<Case>{{int(price) - 1, false, int(price) - 1},
                                                          {int(price) + 5, true, int(price) + 5 - RscManager::Round(price)}}) {
        RscManager::GetResourceList()[0] = gold;
        EXPECT_EQ(a->Upgrade(0), replaced) << gold;
        Frames(1);
        EXPECT_EQ(RscManager::GetResourceList()[0], after) << gold;
        Unit* standing = bp->GetNode(4)->GetTower();
        ASSERT_NE(standing, nullptr);
        EXPECT_EQ(standing->unitName, replaced ? "Mg_2" : "Mg_1") << gold;
        // Still one active tower after the swap: the old one has left the list as the new one
        // joined.
        EXPECT_EQ(TowerManager::GetActiveTowerList().size(), 1u);
    }
}

// A tower wears the skin of the player's evolve level, the configured default past the end of its list; a skin
// the catalogue does not know keeps the look in place, and a new skin leaves nothing of the old one in use.
TEST_F(TowerScene, ATowerWearsTheSkinOfItsEvolveLevelAndNeverAimsThroughAnOldSkin) {
    const std::string fallback = Tarvel::GameConfigTable::GlobalMainBaseSkinId();
    auto skins = Skins({"Mg_1_0", "Mg_1_1", "MainBase"});
    ASSERT_EQ(fallback, "MainBase");
    UnitTower* t = Tower("Mg_1", {0, 0, 0});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Worn(t), "Mg_1_0");
    struct Case { int evolve; std::string worn; bool warned; bool ownShootPoint; };
    // The cases run in order on one tower. Level 2 asks for Mg_1_2, which the catalogue lacks, so
    // Mg_1_1 stays on and the missing name is logged. Level 7 lies past the list and gives
    // MainBase, which has no muzzle, so the tower shoots from its own transform.
    for (const Case& c : std::vector<Case>{{1, "Mg_1_1", false, false}, {2, "Mg_1_1", true, false},
                                           {7, "MainBase", false, true}}) {
        // A new capture for each case, so the warning from level 2 is not found again at level 7.
        engine::LogCapture log;
        t->levelEvolve = c.evolve;
        t->ChangeSkin(t->GetSkinIdForEvolve());
        EXPECT_EQ(Worn(t), c.worn) << c.evolve;
        EXPECT_EQ(log.Contains("Mg_1_2"), c.warned) << c.evolve;
        ASSERT_EQ(t->shootPoint.size(), 1u);
        ASSERT_TRUE(t->shootPoint[0]);
        if (c.ownShootPoint) EXPECT_EQ(t->shootPoint[0].get(), t->transform()) << c.evolve;
        else EXPECT_TRUE(t->shootPoint[0]->IsChildOf(t->currentSkin->transform())) << c.evolve;
    }
}

// The tower's skill steps and ticks only while the battle plays and hears every attack the tower starts.
TEST_F(TowerScene, ATowersSkillRunsOnlyWhileTheBattlePlaysAndHearsItsAttacks) {
    Framework(0, 10);
    Begin();
    // Registered before the tower exists, so the skill the tower makes is a CountingSkill; the
    // static_cast below relies on that.
    Tarvel::Skill::Register("Tarvel.SkillMg", [] { return std::make_unique<CountingSkill>(); });
    auto* t = engine::GameObject::Create("Tower")->AddComponent<SkilledTower>();
    t->unitName = "Mg_1";
    Frames(2);
    ASSERT_NE(t->GetSkill(), nullptr);
    auto& skill = static_cast<CountingSkill&>(*t->GetSkill());
    Frames(3);
    EXPECT_EQ(skill.steps + skill.frames, 0);
    GameControl::StartGame();
    Frames(3);
    EXPECT_EQ(skill.steps, 3);
    EXPECT_EQ(skill.frames, 3);
    GameControl::PauseGame();
    Frames(3);
    EXPECT_EQ(skill.steps, 3);
    // The attack events are raised by hand while the battle is paused: the pause stops the steps,
    // yet the skill still hears the attack.
    t->OnUnitDoShoot.Invoke();
    AttackInfo roll;
    t->OnShootAttackInfo(roll);
    t->OnShootDone();
    EXPECT_EQ(skill.shots, 1);
    EXPECT_EQ(skill.rolls, 1);
    EXPECT_EQ(skill.released, 1);
}

// A tower whose name is no item still completes: it is logged, registered and fights without its row.
TEST_F(TowerScene, ATowerNamedAfterNoItemIsLoggedAndStillCompletes) {
    // Opened before the tower is created, so an error logged while it completes is caught.
    engine::LogCapture log;
    auto* t = engine::GameObject::Create("Tower")->AddComponent<UnitTower>();
    t->unitName = "NoSuchTower";
    Frames(2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "The tower NoSuchTower is named after no item; it fights without its row"));
    const auto& towers = TowerManager::GetActiveTowerList();
    EXPECT_NE(std::find(towers.begin(), towers.end(), t), towers.end());
    EXPECT_EQ(t->GetDamageMin(), 0);
    EXPECT_EQ(t->hp, t->GetFullHP());
}

// A target that becomes untargetable is dropped by the towers aiming at it, and only by those.
TEST_F(TowerScene, ATowerDropsATargetThatBecomesUntargetable) {
    UnitTower* t = Tower("Mg_1", {0, 0, 0});
    UnitCreep* a = Creep("LinhCoBan", {1, 0, 0});
    UnitCreep* b = Creep("LinhCoBan", {2, 0, 0});
    ASSERT_TRUE(t && a && b);
    t->attackTarget = a;
    // The creep that is not the target goes first, to show that the tower's aim survives another
    // unit's change.
    Dravik::OnUnitBecomeUntargetable(b);
    EXPECT_EQ(t->attackTarget.get(), a);
    Dravik::OnUnitBecomeUntargetable(a);
    EXPECT_FALSE(t->attackTarget);
}

// A turret with nothing in range turns toward the gate in the horizontal plane.
TEST_F(TowerScene, AnIdleTurretTurnsTowardTheGate) {
    engine::GameObject* gateObject = engine::GameObject::Create("Gate");
    // The gate stands at height 3 so that the check on facing.y means something: the turret must
    // turn along x without tilting toward the gate's height.
    gateObject->transform()->SetPosition({10, 3, 0});
    WireTestCombatField().gate = gateObject->AddComponent<UnitMainBase>();
    UnitTower* t = Tower("Mg_1", {0, 0, 0});
    ASSERT_TRUE(t && t->turretPivot);
    Frames(200);
    const engine::Vector3 facing = t->turretPivot->rotation() * engine::Vector3::forward();
    EXPECT_NEAR(facing.x, 1, 1e-3f);
    EXPECT_NEAR(facing.y, 0, 1e-3f);
}

// A turret holding its aim at the gate turns again after whatever moves it off: its tower turned, its own rotation
// set, the gate moved.
TEST_F(TowerScene, AnIdleTurretHoldingItsAimFollowsEachChange) {
    engine::GameObject* gateObject = engine::GameObject::Create("Gate");
    gateObject->transform()->SetPosition({10, 3, 0});
    WireTestCombatField().gate = gateObject->AddComponent<UnitMainBase>();
    UnitTower* t = Tower("Mg_1", {0, 0, 0});
    ASSERT_TRUE(t && t->turretPivot);
    engine::Transform* turret = t->turretPivot.get();
    ASSERT_TRUE(turret->parent());
    struct Change { const char* what; std::function<void()> apply; };
    // The changes add up on the same tower and gate, so the last one turns the tower back while
    // the gate stays at its new place. "held" changes nothing and checks that a settled turret
    // keeps its aim.
    const std::vector<Change> changes{
        {"held", [] {}},
        {"the tower turned", [t] { t->transform()->SetRotation(engine::Quaternion::Euler(0, 70, 0)); }},
        {"the turret turned away", [turret] { turret->SetLocalRotation(engine::Quaternion::Euler(0, -120, 0)); }},
        {"the gate moved", [gateObject] { gateObject->transform()->SetPosition({-4, 3, 9}); }},
        {"the tower turned back", [t] { t->transform()->SetRotation(engine::Quaternion::identity()); }},
    };
    for (const Change& c : changes) {
        // Lets the turret settle on the gate first, so that the change meets one already holding
        // its aim rather than one still turning.
        Frames(100);
        c.apply();
        Frames(200);
        // Measured after the change from where gate and turret now stand, with the height dropped.
        // For a turret above the origin and the gate at (-4, 3, 9), the wanted direction is about
        // (-0.41, 0, 0.91).
        engine::Vector3 way = gateObject->transform()->position() - turret->position();
        way.y = 0;
        const engine::Vector3 facing = turret->rotation() * engine::Vector3::forward(), want = way.normalized();
        EXPECT_NEAR(facing.x, want.x, 1e-3f) << c.what;
        EXPECT_NEAR(facing.z, want.z, 1e-3f) << c.what;
    }
}

}  // namespace

}  // namespace Dravik
