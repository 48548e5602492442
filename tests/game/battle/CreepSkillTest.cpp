// Creep skills on a scripted field: the shipped creeps with their shipped skill rows, the battle's answers to
// creep skills as the game wires them, creeps standing where a case puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Effect.h"
#include "game/combat/ShootObject.h"
#include "game/data/Tables.h"
#include "game/composition/BattleSkillCreepHost.h"
#include "game/skills/SCBoss.h"
#include "game/skills/SCSimple.h"
#include "game/skills/SCTransporter.h"
#include "game/skills/SkillCreep.h"
#include "game/tutorial/GameTipManager.h"
#include "game/tutorial/ObjectMarker.h"
#include "engine/store/DataFolder.h"
#include "game/battle/NewZombieNotice.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"
#include "tests/game/TestDataFolder.h"
#include "tests/game/battle/BattleScene.h"

namespace Dravik {
namespace {

using Tarvel::SkillCreep;

class CreepSkillScene : public BattleScene {
public:
    void SetUp() override {
        BattleScene::SetUp();
        field_ = &WireTestCombatField();
        field_->playing = 1;
        Tarvel::GameScope().Wire<Tarvel::SkillCreepHost>(std::make_unique<Tarvel::BattleSkillCreepHost>());
        SkillCreep::RegisterAll();
        Framework(0, 20, 40);
        Begin();
    }
    UnitCreep* At(std::string_view name, engine::Vector3 pos) { return Creep(name, pos); }
    UnitTower* TowerAt(std::string_view id, engine::Vector3 pos) { return Tower(id, pos); }
    template <class T>
    static T* SkillOf(UnitCreep* c) {
        for (auto& s : c->skillCreepInstances)
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    static void Seconds(float s) { Frames(int(std::ceil(s / engine::Time::fixedDeltaTime())) + 1); }
    static bool Active(const UnitCreep* c) {
        const auto& list = SpawnManager::GetActiveUnitList();
        return std::find(list.begin(), list.end(), c) != list.end();
    }
    static void Hurt(UnitCreep* c, float fraction) { c->hp = c->GetFullHP() * fraction; }
    static const Effect* EffectOf(const Unit* u, int id) {
        for (const EffectPtr& e : u->allEffectList)
            if (e && e->ID == id && e->durationRemain > 0) return e.get();
        return nullptr;
    }
    TestCombatField* field_ = nullptr;
};

// Each simple skill of the shipped rows on a small field: what sets it off, what it does, and what must not.
TEST_F(CreepSkillScene, EachSimpleSkillDoesItsWorkOnAScriptedField) {
    struct Case {
        const char* name;
        std::function<void(CreepSkillScene&)> run;
    };
    const std::vector<Case> cases = {
        {"rage: once below 30 %, faster and half healed",
         [](CreepSkillScene& s) {
             UnitCreep* brute = s.At("Tank", {0, 0, 0});  // skill 1: +50 % speed below 30 %
             ASSERT_NE(SkillOf<Tarvel::SCAngry>(brute), nullptr);
             Seconds(0.5f);
             EXPECT_EQ(EffectOf(brute, 71), nullptr) << "not yet hurt";
             Hurt(brute, 0.2f);
             Seconds(0.2f);
             const Effect* rage = EffectOf(brute, 71);
             ASSERT_NE(rage, nullptr);
             EXPECT_FLOAT_EQ(rage->stats.speed, 1.5f);
             EXPECT_NEAR(brute->GetHP() / brute->GetFullHP(), 0.7f, 0.01f);
             Hurt(brute, 0.1f);
             Seconds(0.5f);
             EXPECT_NEAR(brute->GetHP() / brute->GetFullHP(), 0.1f, 0.01f) << "it rages once per life";
             EXPECT_EQ(brute->NumberOfCastingSpells, 0);
         }},
        {"group heal: at or below 60 %, 10 % to each creep within 1.5, repeated every cooldown",
         [](CreepSkillScene& s) {
             UnitCreep* medic = s.At("Support", {0, 0, 0});  // skill 2
             UnitCreep* near = s.At("LinhCoBan", {1, 0, 0});
             UnitCreep* far = s.At("LinhCoBan", {6, 0, 0});
             Hurt(medic, 0.3f);
             Hurt(near, 0.5f);
             Hurt(far, 0.5f);
             Seconds(0.3f);
             EXPECT_EQ(medic->NumberOfCastingSpells, 1) << "it stands still while it casts";
             Seconds(1.0f);
             EXPECT_NEAR(near->GetHP() / near->GetFullHP(), 0.6f, 0.01f);
             EXPECT_NEAR(medic->GetHP() / medic->GetFullHP(), 0.4f, 0.01f) << "the caster heals itself too";
             EXPECT_NEAR(far->GetHP() / far->GetFullHP(), 0.5f, 0.01f);
             EXPECT_EQ(medic->NumberOfCastingSpells, 0);
             Seconds(8.0f);  // its cooldown of 8 s: healed once more
             EXPECT_NEAR(near->GetHP() / near->GetFullHP(), 0.7f, 0.01f);
         }},
        {"group heal: not above its fraction",
         [](CreepSkillScene& s) {
             UnitCreep* medic = s.At("Support", {0, 0, 0});
             UnitCreep* near = s.At("LinhCoBan", {1, 0, 0});
             Hurt(medic, 0.9f);
             Hurt(near, 0.5f);
             Seconds(2.0f);
             EXPECT_NEAR(near->GetHP() / near->GetFullHP(), 0.5f, 0.01f);
         }},
        {"vanish: off the active list and untargetable for 3 s, then back",
         [](CreepSkillScene& s) {
             UnitCreep* phantom = s.At("TangHinh", {0, 0, 0});  // skill 4: cast 0.5 s, 3 s unseen
             ASSERT_TRUE(Active(phantom));
             Seconds(0.4f);
             EXPECT_FALSE(Active(phantom));
             const auto& hidden = SpawnManager::GetActiveUnitUntargetableList();
             EXPECT_NE(std::find(hidden.begin(), hidden.end(), phantom), hidden.end());
             Seconds(3.2f);
             EXPECT_TRUE(Active(phantom));
         }},
        {"bomb: at death, damage to creeps and a stun to towers within 2",
         [](CreepSkillScene& s) {
             UnitCreep* bomber = s.At("HoldBomb", {0, 0, 0});  // skill 5: 0.5 x its full HP, range 2, 2 s stun
             UnitCreep* near = s.At("Tank", {1, 0, 0});
             UnitCreep* far = s.At("Tank", {6, 0, 0});
             Seconds(1.0f);
             EXPECT_EQ(SkillOf<Tarvel::SCHoldBomb>(bomber)->explosions, 0) << "nothing goes off while it lives";
             UnitTower* tower = s.TowerAt("Mg_1", {1.5f, 0, 0});
             UnitTower* farTower = s.TowerAt("Mg_1", {8, 0, 0});
             ASSERT_TRUE(tower && farTower);
             const float blast = 0.5f * bomber->GetFullHP();
             const float nearBefore = near->GetHP(), farBefore = far->GetHP();
             bomber->Destroyed(true, true, true);
             EXPECT_EQ(SkillOf<Tarvel::SCHoldBomb>(bomber)->explosions, 1);
             EXPECT_NEAR(near->GetHP(), nearBefore - blast, 0.01f * nearBefore);
             EXPECT_FLOAT_EQ(far->GetHP(), farBefore);
             // A real bomb flies to the tower in reach and stuns it where it lands.
             Frames(1);
             int bombs = 0;
             for (ShootObject* so : engine::GameObject::FindObjectsOfType<ShootObject>())
                 bombs += so->gameObject()->name().find("Bomb") != std::string::npos && so->shot && !so->hit;
             EXPECT_EQ(bombs, 1) << "one bomb, at the one tower in reach";
             EXPECT_FALSE(tower->IsStunned()) << "not before it lands";
             Seconds(1.0f);
             EXPECT_TRUE(tower->IsStunned());
             EXPECT_FALSE(farTower->IsStunned());
             const Effect* stun = EffectOf(tower, 177);
             ASSERT_NE(stun, nullptr);
             EXPECT_FLOAT_EQ(stun->duration, 2.0f);
             EXPECT_NE(stun, EffectDB::GetPrefab(177)) << "each tower gets its own copy";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.run(*this);
    }
}

// A creep with two skills casts one at a time; a stunned creep starts none; a cast whose routine was stopped from
// outside, or whose skills were made afresh (a teleport), ends, so the creep walks and casts again.
TEST_F(CreepSkillScene, OneCastAtATimeNoneWhileStunnedAndAStoppedCastEnds) {
    UnitCreep* medic = At("Support", {0, 0, 0});
    medic->skillIds = {2, 3};
    medic->LoadQuorAttribute();
    ASSERT_EQ(medic->skillCreepInstances.size(), 2u);
    Hurt(medic, 0.3f);
    Seconds(0.2f);
    EXPECT_TRUE(medic->skillCreepInstances[0]->IsCasting());
    EXPECT_FALSE(medic->skillCreepInstances[1]->IsCasting()) << "the second waits for the first";
    EXPECT_EQ(medic->NumberOfCastingSpells, 1);

    medic->StopAllRoutines();
    Frames(2);
    EXPECT_FALSE(medic->skillCreepInstances[0]->IsCasting());
    EXPECT_LE(medic->NumberOfCastingSpells, 1) << "the stopped cast gave its count back";
    Seconds(1.5f);
    EXPECT_EQ(medic->NumberOfCastingSpells, 0);

    // Sent back to its route's start mid-cast, its skills are made afresh: it walks and casts again.
    for (int i = 0; i < 500 && medic->NumberOfCastingSpells == 0; ++i) Frames(1);
    ASSERT_EQ(medic->NumberOfCastingSpells, 1);
    medic->LoadQuorAttribute();
    EXPECT_EQ(medic->NumberOfCastingSpells, 0);
    Seconds(0.2f);
    EXPECT_EQ(medic->NumberOfCastingSpells, 1) << "the new skills cast";

    UnitCreep* other = At("Support", {5, 0, 0});
    Hurt(other, 0.3f);
    EffectPtr stun = Effect::New();
    stun->stun = true;
    stun->SetAsModifier(false);
    stun->stun = true;
    stun->duration = stun->durationRemain = 5;
    other->ApplyEffect(std::move(stun));
    Frames(2);
    ASSERT_TRUE(other->IsStunned());
    Seconds(1.0f);
    EXPECT_FALSE(other->skillCreepInstances[0]->IsCasting());
}

// A summoner places its ring at 306 / count degrees apart from its forward direction; its first summon waits for
// its first cooldown, then each comes every cooldown, the minions of its row's kind.
TEST_F(CreepSkillScene, ThePharaohSummonsItsRingOnTime) {
    struct Place {
        int i;
        float degrees;
    };
    for (const Place& p : {Place{0, 0}, Place{1, 76.5f}, Place{2, 153}, Place{3, 229.5f}}) {
        const engine::Vector3 at = Tarvel::SCPharaoh::MinionPlace({0, 0, 0}, {0, 0, 1}, 2, p.i, 4);
        EXPECT_NEAR(engine::Vector3::Distance(at, {0, 0, 0}), 2, 1e-4f);
        const engine::Vector3 want = engine::Quaternion::AngleAxis(p.degrees, engine::Vector3::up()) *
                                     engine::Vector3{0, 0, 2};
        EXPECT_NEAR(engine::Vector3::Distance(at, want), 0, 1e-3f) << p.i;
    }

    UnitCreep* pharaoh = At("Pharaoh", {0, 0, 0});  // skill 7: 5 mummies, 1.5 away, first after 6 s, cast 2 s
    auto* skill = SkillOf<Tarvel::SCPharaoh>(pharaoh);
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->MinionToSpawn, nullptr);
    EXPECT_EQ(skill->MinionToSpawn->unitName, "Mummy");
    auto mummies = [] {
        int n = 0;
        for (Unit* u : SpawnManager::GetActiveUnitList())
            if (u->GetCreep() && u->GetCreep()->unitName == "Mummy") ++n;
        return n;
    };
    Seconds(5.5f);
    EXPECT_EQ(skill->summons, 0);
    EXPECT_EQ(mummies(), 0);
    Seconds(1.6f);  // 6 s, then the effect one second into the cast
    EXPECT_EQ(skill->summons, 1);
    EXPECT_EQ(mummies(), 5);
    Seconds(12.5f);
    EXPECT_EQ(skill->summons, 2);
}

// The big foot throws the first walker near it forward; flyers and bosses near it are never thrown.
TEST_F(CreepSkillScene, TheBigFootThrowsWalkersForwardNeverFlyersOrBosses) {
    UnitCreep* bigfoot = At("ChanTo", {-1, 0, 0});  // skill 6: reach 2, 3 forward (x 0.5 .. 1.5)
    At("MayBay", {0, 0, 0});
    At("BossTank", {-1, 0, 1});
    auto* skill = SkillOf<Tarvel::SCBigFoot>(bigfoot);
    ASSERT_NE(skill, nullptr);
    Seconds(2.0f);
    EXPECT_EQ(skill->throws, 0);
    EXPECT_EQ(bigfoot->NumberOfCastingSpells, 0);

    UnitCreep* walker = At("LinhCoBan", {-1.5f, 0, 0});
    walker->Init(0, route, 0, 0, false, false, nullptr, nullptr, -1);  // walking toward +x, the route's start
    const float before = walker->GetPos().x;
    Seconds(2.5f);
    EXPECT_EQ(skill->throws, 1);
    EXPECT_GT(walker->GetPos().x, before + 1.2f) << "thrown at least half of 3 forward";
    EXPECT_EQ(walker->NumberOfCastingSpells, 0) << "it walks again after landing";
}

// The thief takes the gold of each kill once, even with two thieves alive, and gives back what it took when
// killed; a thief that took nothing gives nothing.
TEST_F(CreepSkillScene, TheThiefStealsEachKillOnceAndGivesItBackAtDeath) {
    rsc->rscList = {500, 0};
    UnitCreep* thief = At("DaoTac", {0, 0, 0});
    UnitCreep* second = At("DaoTac", {3, 0, 0});
    UnitCreep* victim = At("LinhCoBan", {1, 0, 0});
    const int gold = 7;
    victim->rscGainOnDestroyed = {gold, 0};
    engine::LogCapture log;
    AttackInfo kill(victim->GetFullHP() * 10);
    kill.tgtUnit = victim;
    victim->ApplyAttack(kill);
    ASSERT_TRUE(victim->IsDestroyed());
    Frames(1);
    EXPECT_EQ(SkillOf<Tarvel::SCDaoTac>(thief)->coin, gold);
    EXPECT_EQ(SkillOf<Tarvel::SCDaoTac>(second)->coin, 0) << "a kill is robbed once";
    const int afterTheft = rsc->rscList[0];

    const int before = rsc->rscList[0];
    second->Destroyed(true, false, true);
    EXPECT_EQ(rsc->rscList[0], before) << "nothing robbed, nothing returned";
    thief->Destroyed(true, false, true);
    EXPECT_EQ(rsc->rscList[0], afterTheft + gold);
}

// The ice mummy freezes the towers in its range once; the ice takes its taps, and only taps on itself.
TEST_F(CreepSkillScene, TheIceMummyFreezesTowersThatTapsOnTheirIceFree) {
    UnitTower* tower = Tower("Mg_1", {2, 0, 0});
    UnitTower* away = Tower("Mg_1", {9, 0, 0});
    UnitCreep* mummy = At("XacTrang", {0, 0, 0});  // skill 9: range 3, 5 taps, cooldown 15
    ASSERT_TRUE(mummy && tower && away);
    Frames(3);
    ASSERT_TRUE(tower->IsStunned());
    EXPECT_FALSE(away->IsStunned());
    std::vector<Tarvel::XacTrangIce*> ice;
    for (Tarvel::XacTrangIce* b : engine::GameObject::FindObjectsOfType<Tarvel::XacTrangIce>())
        if (b->targetTower) ice.push_back(b);
    ASSERT_EQ(ice.size(), 1u);
    EXPECT_EQ(ice[0]->tapCount, 5);
    ice[0]->OnTap(mummy->gameObject());  // a tap elsewhere
    EXPECT_EQ(ice[0]->tapCount, 5);
    for (int i = 0; i < 4; ++i) ice[0]->OnTap(ice[0]->gameObject());
    Frames(2);
    EXPECT_TRUE(tower->IsStunned());
    ice[0]->OnTap(ice[0]->gameObject());
    Frames(2);
    EXPECT_FALSE(tower->IsStunned());
}

// The ice that holds a tower raises the tip that tells the player to tap it, and the tip points at that ice.
TEST_F(CreepSkillScene, TheIceOnATowerArmsTheIceTipAndIsItsMarkedObject) {
    auto* tips = engine::GameObject::Create("Tips")->AddComponent<Tarvel::GameTipManager>();
    Tarvel::GameTipRecord row;
    row.Id = Tarvel::GameTipEnum::CreepXacTrang;
    row.Enable = true;
    row.EventTriggerIn = Tarvel::GameTipTriggerEnum::OnXacTrangIce;
    row.EventTriggerOut = Tarvel::GameTipTriggerEnum::OnClickButton;
    row.TimePenaltyFromTrigger = 100;
    tips->allTips = {Tarvel::GameTip{Tarvel::GameTip::TipState::Idle, row, -1}};
    UnitTower* tower = Tower("Mg_1", {2, 0, 0});
    ASSERT_TRUE(At("XacTrang", {0, 0, 0}) && tower);
    Frames(3);
    ASSERT_TRUE(tower->IsStunned());
    EXPECT_EQ(tips->allTips[0].State, Tarvel::GameTip::TipState::Wait);
    Tarvel::ObjectMarker* marker = Tarvel::ObjectMarker::Get(Tarvel::ObjectMarkerEnum::Game_CreepXacTrang);
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker->gameObject()->GetComponent<Tarvel::XacTrangIce>(), nullptr);
}

// The transporter picks up walkers of its kind within reach (not flyers, bosses or other kinds), up to its most,
// one per cast, gets faster with each, and drops one creep more than it carried when killed.
TEST_F(CreepSkillScene, TheTransporterCarriesItsKindAndDropsThemAtDeath) {
    UnitCreep* carrier = At("Transporter", {0, 0, 0});  // skill 8: kind 0, at most 4, x1.1 each, reach 1
    carrier->path = route;  // on the route, standing: what it drops continues on it
    auto* skill = SkillOf<Tarvel::SCTransporter>(carrier);
    ASSERT_NE(skill, nullptr);
    At("Speeder", {0.5f, 0, 0});
    At("MayBay", {0, 0, 0.5f});
    At("BossTank", {0.3f, 0, 0.3f});
    EXPECT_EQ(skill->CountingNearbyUnits(), 0);
    EXPECT_FALSE(skill->IsTriggerStart()) << "nothing of its kind near";
    std::vector<UnitCreep*> walkers;
    for (int i = 0; i < 6; ++i) walkers.push_back(At("LinhCoBan", {0.2f * float(i % 3), 0, 0.1f * float(i / 3)}));
    EXPECT_EQ(skill->CountingNearbyUnits(), 6);
    EXPECT_TRUE(skill->IsTriggerStart());
    for (UnitCreep* w : walkers) w->NumberOfCastingSpells = 1;  // they stand where they are
    Seconds(14.0f);
    EXPECT_EQ(carrier->sodCount, 5) << "four picked up, one of its own";
    int left = 0;
    for (UnitCreep* w : walkers) left += Active(w) ? 1 : 0;
    EXPECT_EQ(left, 2);
    ASSERT_NE(skill->helper, nullptr);
    EXPECT_EQ(skill->helper->Occupied(), 4);
    EXPECT_GT(carrier->GetSpeed(), carrier->Base().speed * 1.3f);

    const engine::Vector3 at = carrier->GetPos();
    std::vector<UnitCreep*> stayed;
    for (UnitCreep* w : walkers)
        if (Active(w)) stayed.push_back(w);
    const int before = int(SpawnManager::GetActiveUnitList().size());
    carrier->Destroyed(true, true, true);
    Frames(1);
    int dropped = 0;
    for (Unit* u : SpawnManager::GetActiveUnitList())
        if (UnitCreep* c = u->GetCreep(); c && c->prefabID == 0 && std::find(stayed.begin(), stayed.end(), c) == stayed.end()) {
            ++dropped;
            EXPECT_LT(engine::Vector3::HorizontalDistance(c->GetPos(), at), 1.5f);
        }
    EXPECT_EQ(dropped, 5);
    EXPECT_EQ(int(SpawnManager::GetActiveUnitList().size()), before - 1 + 5);
    EXPECT_EQ(skill->helper->Occupied(), 0);

    // The drops come out through a plane across its way where it fell: their looks are cut by it (the walkers
    // that stood by are not), a line shows it for a moment, and each look is whole once through.
    auto cut = [](UnitCreep* c) {
        engine::Transform* look = c->transform()->Find("Look");
        auto* r = look ? look->GetComponent<engine::ShapeRenderer>() : nullptr;
        return r && r->clipped;
    };
    int cutNow = 0;
    std::vector<UnitCreep*> drops;
    for (Unit* u : SpawnManager::GetActiveUnitList())
        if (UnitCreep* c = u->GetCreep(); c && c->prefabID == 0 && std::find(stayed.begin(), stayed.end(), c) == stayed.end())
            drops.push_back(c), cutNow += cut(c);
    EXPECT_EQ(cutNow, 5);
    for (UnitCreep* w : stayed) EXPECT_FALSE(cut(w)) << "a walker that stood by is drawn whole";
    bool hatch = false;
    for (auto* line : engine::GameObject::FindObjectsOfType<engine::PolylineRenderer>())
        hatch = hatch || line->gameObject()->name() == "TransporterHatch";
    EXPECT_TRUE(hatch);
    Seconds(Tarvel::SCTransporter::HatchSeconds + 0.2f);
    for (auto* line : engine::GameObject::FindObjectsOfType<engine::PolylineRenderer>())
        EXPECT_NE(line->gameObject()->name(), "TransporterHatch") << "the plane goes";
    Seconds(4.0f);
    for (UnitCreep* c : drops)
        if (Active(c)) {
            EXPECT_FALSE(cut(c)) << "once on their way, whole again";
        }
}

// A carrier with no shield or experience of its own still sets the drop factors: nothing divides by zero.
TEST_F(CreepSkillScene, ATransporterWithoutShieldDividesByNothing) {
    UnitCreep* carrier = At("Transporter", {0, 0, 0});
    carrier->statsList[size_t(carrier->level)].sh = 0;
    carrier->expGainOnDestroyed = 0;
    UnitCreep* walker = At("LinhCoBan", {0.3f, 0, 0});
    walker->NumberOfCastingSpells = 1;
    Seconds(3.0f);
    ASSERT_EQ(carrier->sodCount, 2);
    EXPECT_TRUE(std::isfinite(carrier->sodOverride.mulSH));
    EXPECT_LT(carrier->sodOverride.mulSH, 0) << "keeps the dropped creep's own shield";
    EXPECT_TRUE(std::isfinite(carrier->sodOverride.mulHP));
}

// A clip plane publishes itself, moves for its lifetime and reports creeps crossing it.
TEST_F(CreepSkillScene, AClipPlaneMovesReportsCrossingsAndGoes) {
    UnitCreep* walker = At("LinhCoBan", {2, 0, 0});
    walker->NumberOfCastingSpells = 1;
    engine::GameObject* go = engine::GameObject::Create("Plane");
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 0, -90));  // its normal along +x
    auto* plane = go->AddComponent<Tarvel::PlaneClip>();
    int entered = 0, exited = 0;
    plane->Init({0, 0, 0}, {4, 0, 0}, 1.0f, [&](Tarvel::SkillCreepHost::Creep*) { ++entered; }, [&](Tarvel::SkillCreepHost::Creep*) { ++exited; });
    Seconds(0.8f);
    EXPECT_EQ(entered, 1);
    EXPECT_GT(go->transform()->position().x, 2.5f);
    const engine::Vector4 p = Tarvel::PlaneClip::Published();
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.w, -go->transform()->position().x, 0.2f);
    engine::Ref<Tarvel::PlaneClip> kept(plane);
    Seconds(0.5f);
    EXPECT_TRUE(!kept || !kept->gameObject()->activeSelf()) << "its time ran out: it left the field";
    EXPECT_EQ(exited, 0);
}

// The shipped content names only creep skills the game has: every row of the creep skill table makes its class,
// and every skill id of a creep row has its row.
TEST_F(CreepSkillScene, EveryShippedCreepSkillRowMakesItsClass) {
    engine::LogCapture log;
    const auto& rows = Tarvel::Tables::Instance().SkillCreep().items;
    ASSERT_FALSE(rows.empty());
    for (const Tarvel::SkillRecord& row : rows) {
        auto made = SkillCreep::GetInstances(nullptr, {row.Id});
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(made->size(), 1u) << row.Id << " " << row.MechanicType;
    }
    for (const Tarvel::CreepRecord& creep : Tarvel::Tables::Instance().Creep().items)
        for (int id : creep.CreepSkillIds.ToListInt())
            EXPECT_NE(Tarvel::Tables::Instance().SkillCreep().Get(id), nullptr) << creep.DisplayName << " " << id;
    EXPECT_FALSE(log.Contains("which no creep skill has"));
    EXPECT_FALSE(log.Contains("which the creep database does not hold")) << "every summoner finds its minions";
}

// The spawner's notice of a kind met for the first time, counted.
struct CountingNotice : NewZombieNotice {
    void ShowNewZombie(UnitCreep* unit) override { shown.push_back(unit->unitName); }
    std::vector<std::string> shown;
};

// The first creep of a kind with an introduction opens the notice once, the kind is recorded in the player's items
// and saved at once; a kind met before, or one without an introduction, opens nothing.
TEST_F(CreepSkillScene, ANewKindOpensItsNoticeOnceAndTheSavedItemsSaySo) {
    const std::filesystem::path root = Tarvel::TestFolderPath("new-zombie");
    Tarvel::MakeFreshFolder(root);
    engine::DataFolder::SetRoot(root);
    Tarvel::GameManagers::Build();
    Tarvel::UserData::Instance()->Init();
    CountingNotice notice;
    Tarvel::BattleScope().Wire<NewZombieNotice>(notice);
    spawner->spawnCDType = SpawnManager::SpawnCDType::Spawned;  // each wave follows the last's spawns
    spawner->waveList = {MakeWave("LinhCoBan", 2, 0.2f, 0.5f), MakeWave("Speeder", 3, 0.2f, 0.5f),
                         MakeWave("Speeder", 2, 0.2f, 0.5f)};
    SpawnManager::Spawn();
    Seconds(6.0f);
    int speeders = 0;
    for (Unit* u : SpawnManager::GetActiveUnitList()) speeders += u->GetCreep() && u->GetCreep()->unitName == "Speeder";
    ASSERT_EQ(speeders, 5) << "every wave spawned";
    ASSERT_EQ(notice.shown.size(), 1u);
    EXPECT_EQ(notice.shown[0], "Speeder");
    const int speeder = CreepTemplate("Speeder")->prefabID;
    auto saved = Tarvel::DataPersistent::ReadDataExist<Tarvel::ItemData>(Tarvel::ItemManager::ItemDataPath);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(std::count(saved->ZombiesEncountered.begin(), saved->ZombiesEncountered.end(), speeder), 1);
    EXPECT_EQ(std::count(saved->ZombiesEncountered.begin(), saved->ZombiesEncountered.end(),
                         CreepTemplate("LinhCoBan")->prefabID), 0) << "the walker has no introduction";
    Tarvel::BattleScope().Unwire<NewZombieNotice>(&notice);
    engine::DataFolder::SetRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Dravik
