// What the battle controller sets up from a level: platforms by family, pre-built towers, start resources,
// perks from the player's upgrades, droids, and the refusal of a missing level or map.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/battle/AirDrop.h"
#include "game/combat/CombatField.h"
#include "game/data/GameConfigTable.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/NodeTD.h"
#include "game/battle/TapDamage.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/composition/Composition.h"
#include "game/data/GameRoot.h"
#include "game/skills/Perk.h"
#include "game/skills/PerkManager.h"
#include "tests/game/battle/BattleWorldFixture.h"

namespace Dravik {
namespace {

using Tarvel::GameMode;
using Tarvel::GameModeControl;

// Checks what a battle looks like just after it opens, and how its first state changes follow. The
// tests reach the controller through the fixture's Open or OpenCampaign, which set the play
// context, let the test edit the level's table row, load the scene and run three frames. An edit
// to tables or player data must therefore come before that call to reach the battle's setup.
// Tables, managers and the battle are shared static state, so a test that opens several battles
// resets the engine and the fixture and builds the player again for each.
class BattleSetup : public BattleWorldFixture {};

// Level 0 has three platforms; the fresh player uses only the machine gun family.
TEST_F(BattleSetup, PlatformsFollowTheirFamilyAndPrebuiltTowersStandFreeOnlyOnShownPlatforms) {
    // Both strings hold one family per platform, split by semicolons; the vectors give the
    // expected result in the same order. allowsNone is compared only for shown platforms.
    struct Case {
        const char* set;
        const char* prebuilt;
        std::vector<bool> shown;
        std::vector<bool> tower;
        std::vector<bool> allowsNone;
    };
    // In the second row, platform 0 has a pre-built Mg but its own family is None, so it stays
    // hidden and holds no tower. In the third, the Thunder platform is shown, yet the player uses
    // no tower of that family: every tower id is unavailable there and its pre-built tower does
    // not appear.
    for (const Case& c : std::vector<Case>{
             {"Mg;Mg;Mg", "Mg;None;None", {1, 1, 1}, {1, 0, 0}, {0, 0, 0}},
             {"None;Mg;Mg", "Mg;Mg;None", {0, 1, 1}, {0, 1, 0}, {0, 0, 0}},
             {"Thunder;Mg;Mg", "Thunder;None;Mg", {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
             {"Mg", "Mg;Mg;Mg", {1, 0, 0}, {1, 0, 0}, {0, 0, 0}},  // platforms the list leaves out stay unused
         }) {
        SCOPED_TRACE(std::string(c.set) + " / " + c.prebuilt);
        // Without this the battle and the table row edited for the previous case would still be
        // there for the next one.
        engine::Engine::Reset();
        Reset();
        Player();
        QuorGameControl* q = Open(GameMode::Campaign, GameModeControl::Tower_Defense, 0, [&](Tarvel::LevelRecord& r) {
            r.TowersSet = c.set;
            r.TowersPrebuilt = c.prebuilt;
            r.ResourceStart = "200;0";
        });
        ASSERT_NE(q, nullptr);
        ASSERT_EQ(q->platforms().size(), 3u);
        const size_t allIds = Tarvel::Tables::Instance().Tower().GetTowerPrefabIDs().size();
        for (size_t i = 0; i < 3; ++i) {
            BuildPlatform* bp = q->platforms()[i];
            EXPECT_EQ(bp->gameObject()->activeSelf(), c.shown[i]) << i;
            NodeTD* node = bp->GetNode(0);
            // A platform without a node counts as holding no tower; the message tells that apart
            // from an empty node.
            EXPECT_EQ(node && node->IsOccupied(), c.tower[i]) << i << (node ? "" : " (no node)");
            if (c.shown[i]) {
                EXPECT_EQ(bp->unavailablePrefabIDList.size() == allIds, c.allowsNone[i]) << i;
            }
        }
        EXPECT_EQ(RscManager::GetResourceList()[0], 200) << "pre-built towers cost nothing";
    }
}

// Levels whose number ends in 9 bring a boss in their last wave; the others none.
TEST_F(BattleSetup, BossWavesAreThoseWhoseRecordsNameABoss) {
    for (int level : {8, 9}) {
        engine::Engine::Reset();
        Reset();
        Player();
        QuorGameControl* q = OpenCampaign(level);
        ASSERT_NE(q, nullptr);
        ASSERT_TRUE(q->levelComponent) << level;
        // Waves are indexed from 0, so a level of 20 waves has its boss at index 19.
        const int last = SpawnManager::GetTotalWaveCount() - 1;
        const std::vector<int> bosses = level == 9 ? std::vector<int>{last} : std::vector<int>{};
        EXPECT_EQ(q->bossWaveIdx, bosses) << level;
        EXPECT_EQ(q->GetBossWaveIdx(), q->bossWaveIdx);
    }
}

// One battle is opened, then its map is loaded again for each start string, which applies the
// start resources anew to the same resource manager.
TEST_F(BattleSetup, StartResourcesSetOnlyTheResourcesTheLevelLists) {
    Player();
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    RscManager* rsc = RscManager::GetInstance();
    struct Case { const char* start; std::vector<int> after; };
    // A missing second number leaves that resource at 7, and a third number is dropped because the
    // manager holds two resources. The last row shows the limits: too large a start is cut to
    // MaxResourceStart and a negative one is raised to 0.
    for (const Case& c : std::vector<Case>{{"300", {300, 7}}, {"300;9", {300, 9}}, {"300;9;4", {300, 9}},
                                           {"2147483647;-5", {RscManager::MaxResourceStart, 0}}}) {
        // These values differ from every expected result the string should write, so an entry that
        // was left alone can be told from one that was set.
        rsc->rscList = {1, 7};
        // The string goes both into the controller's own copy of the level and into the table row,
        // so the reload sees it whichever of the two it reads.
        q->levelConfig.ResourceStart = c.start;
        for (auto& row : Tarvel::Tables::Instance().Map().items)
            if (row.Id == 0) row.ResourceStart = c.start;
        ASSERT_NE(q->LoadMapPrefab(), nullptr);
        EXPECT_EQ(rsc->rscList, c.after) << c.start;
    }
}

TEST_F(BattleSetup, AMissingLevelRecordOrMapIsLoggedAndNoBattleBegins) {
    struct Case { bool dropRow; const char* map; std::string says; };
    // The first case removes the row of level 0, so its map name is never used; the second keeps
    // the row but names a map that has no prefab. The expected messages say that the level config
    // is not in the map table, and that the prefab file is not in the resources folder.
    for (const Case& c : std::vector<Case>{
             {true, "Map_0_0", "không tìm thấy level config <color=red><b>0</b></color> trong bảng map config"},
             {false, "Map_Nowhere", "không tìm thấy file prefab <color=red><b>Map_Nowhere</b></color> trong folder resources"},
         }) {
        engine::Engine::Reset();
        Reset();
        Player();
        // The capture has to exist before Open, since the errors are logged while the scene loads.
        engine::LogCapture log;
        if (c.dropRow) std::erase_if(Tarvel::Tables::Instance().Map().items, [](auto& r) { return r.Id == 0; });
        QuorGameControl* q = Open(GameMode::Campaign, GameModeControl::Tower_Defense, 0,
                                  [&](Tarvel::LevelRecord& r) { r.PrefabMap = c.map; });
        // The controller itself still exists after a failed load; what is absent is the level, the
        // active battle group and the GameControl.
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.says)) << c.says;
        EXPECT_FALSE(q->levelComponent);
        EXPECT_FALSE(q->DravikGroup->activeSelf());
        EXPECT_EQ(GameControl::GetInstance(), nullptr);
        EXPECT_FALSE(QuorGameControl::StartBattle());
    }
}

// The fresh player's machine gun reaches a star row with perk 0 and an evolve row with perk 1; a star row added
// with perk 1 lists it twice.
TEST_F(BattleSetup, UpgradesBuyTheirPerksOnceAndPerkZeroIsNoPerk) {
    Player();
    // This row unlocks the same perk as the evolve row and has to be in the table before the
    // battle opens, because the perks are bought during setup.
    Tarvel::TowerStarRecord extra;
    extra.TowerItemId = Tarvel::ItemID::Mg_1;
    extra.LevelRequired = 0;
    extra.LevelMax = 5;
    extra.UnlockPerkId = 1;
    Tarvel::Tables::Instance().TowerStar().items.push_back(extra);
    ASSERT_NE(OpenCampaign(0), nullptr);
    ASSERT_NE(PerkManager::GetPerkFromList(1), nullptr);
    // Comparing the whole list catches both mistakes at once: a second entry for perk 1, or an
    // entry for perk 0.
    EXPECT_EQ(PerkManager::GetPurchasedPrefabIDList(), std::vector<int32_t>{PerkManager::GetPerkFromList(1)->prefabID});
}

TEST_F(BattleSetup, TheSelectedAndTheBonusDroidJoinTheBattleAndTheBonusServesOnlyIt) {
    Tarvel::TowerDataManager& towers = Towers();
    towers.usingDroidIds({Tarvel::ItemID::Droid_Mg});
    towers.bonusDroidIds({Tarvel::ItemID::Droid_Ice});
    ASSERT_NE(OpenCampaign(0), nullptr);
    std::vector<std::string> called;
    for (auto& pet : PetManager::Instance().activePetList)
        if (pet) called.push_back(pet->unitName);
    // The comparison also fixes the order: the selected droid is called before the bonus one.
    EXPECT_EQ(called, (std::vector<std::string>{"Droid_Mg", "Droid_Ice"}));
    // Opening the battle uses up the bonus list, while the player's own selection stays for later
    // battles.
    EXPECT_TRUE(towers.bonusDroidIds().empty());
    EXPECT_EQ(towers.usingDroidIds(), std::vector<Tarvel::ItemID>{Tarvel::ItemID::Droid_Mg});
}

// The lower layers reach the battle and the player's data through their hooks, which the battle world sets.
TEST_F(BattleSetup, TheUnitsAndTapsReachTheGateTheGameStateAndThePlayersTowersThroughTheBattle) {
    Tarvel::TowerDataManager& towers = Towers();
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    UnitMainBase* gate = q->MainBase.get();
    ASSERT_NE(gate, nullptr);
    CombatField* field = CombatField::Current();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(TapDamage::Gate(), gate);
    EXPECT_EQ(field->Gate(), gate);
    // The steps build on each other, each acting on the state the one before left. Before
    // StartGame the battle is neither playing nor paused, so the two flags are not opposites.
    struct Step { std::function<void()> act; bool playing; bool paused; };
    for (const Step& s : std::vector<Step>{{[] {}, false, false},
                                           {[] { GameControl::StartGame(); }, true, false},
                                           {[] { GameControl::PauseGame(); }, false, true},
                                           {[] { GameControl::UnpauseGame(); }, true, false}}) {
        s.act();
        EXPECT_EQ(field->IsGamePlaying(), s.playing);
        EXPECT_EQ(GameControl::IsGamePaused(), s.paused);
    }
    // The gate's tap crit damage grows with the evolve levels of the player's unlocked Mg towers.
    using Cfg = Tarvel::GameConfigTable;
    auto critFor = [](int evolve) { return Cfg::TapDamageCritDamageGrowth() * float(evolve) + Cfg::TapDamageBaseCritDamage(); };
    // The evolve levels of all unlocked towers in the group are added up, so two towers at levels
    // 1 and 3 would count as 4.
    int evolve = 0;
    for (Tarvel::TowerData* t : towers.GetUnlockedTowerDatasOfGroup(Tarvel::TowerGroupId::Mg)) evolve += t->_levelEvolve;
    gate->LoadQuorAttribute();
    EXPECT_FLOAT_EQ(gate->tapDamageCritDamage, critFor(evolve));
    Tarvel::TowerData* mg = towers.GetTowerDataById(Tarvel::ItemID::Mg_1);
    ASSERT_NE(mg, nullptr);
    ASSERT_TRUE(mg->_unlocked);
    // Only unlocked towers enter the sum, hence the check above; raising this one by 2 raises the
    // sum by 2. The gate shows it only after its attributes are loaded again.
    mg->_levelEvolve += 2;
    gate->LoadQuorAttribute();
    EXPECT_FLOAT_EQ(gate->tapDamageCritDamage, critFor(evolve + 2));
}

// In a battle put together by the game's own wiring, the last life lost asks the revive offer: the campaign battle
// waits while it is shown, and ends lost when its countdown runs out unanswered.
TEST_F(BattleSetup, TheLastLifeLostAsksTheReviveOfferAndTheBattleEndsLostWhenItIsRefused) {
    std::vector<std::string> offered;
    // Offers are counted by their log line, and SetSink hands back the sink it replaces so that it
    // can be put back later.
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) {
        if (text.find("Revive: offered") != std::string_view::npos) offered.emplace_back(text);
    });
    // The fixture assembled the game with the battle interface hidden. Assembling again without
    // that argument must precede OpenCampaign, so that the battle opens with the revive offer in
    // its scope.
    Tarvel::Composition::Assemble();
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(Tarvel::BattleScope().Find<ReviveOffer>(), nullptr);
    EXPECT_FALSE(Tarvel::BattleScope().IsStandIn<ReviveOffer>());
    GameControl::StartGame();
    // Leaves exactly one life whatever the level grants: from 10 lives it takes 9. The next loss
    // is then the one that triggers the offer.
    GameControl::LostLife(GameControl::GetLife() - 1);
    EXPECT_TRUE(offered.empty()) << "a life is left";
    EXPECT_FALSE(GameControl::IsGameOver());
    GameControl::LostLife(1);
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_FALSE(GameControl::IsGameOver()) << "the battle waits for the offer";
    // The offer counts down in real time, while the battle stands still.
    for (int i = 0; i < 7 * 60 && !GameControl::IsGameOver(); ++i) engine::Engine::Frame(1.0f / 60);
    // The loop above stops after 420 frames of 1/60 second, seven seconds in all, so a countdown
    // that never ended the battle would fail the checks below instead of hanging the test.
    engine::Log::SetSink(previous);
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_TRUE(GameControl::IsGameOver());
    EXPECT_FALSE(GameControl::HasPlayerWon());
}

TEST_F(BattleSetup, WithoutItsInterfaceASupplyCrateOpensNoPopupAndTheBattleRunsOn) {
    QuorGameControl* q = OpenCampaign(0);
    ASSERT_NE(q, nullptr);
    GameControl::StartGame();
    Frames(2);
    // Read once the battle is running, as the value that must be unchanged after the crate is
    // offered.
    const float before = engine::Time::timeScale();
    // The offer is present in the battle's scope even with the interface hidden, so the call below
    // goes through and simply shows nothing.
    Tarvel::AirDropOffer* offer = Tarvel::BattleScope().Find<Tarvel::AirDropOffer>();
    ASSERT_NE(offer, nullptr);
    offer->OpenPopupAirDrop();
    Frames(5);
    EXPECT_EQ(engine::Time::timeScale(), before) << "nobody could open the crate, so nothing pauses the battle";
}

}  // namespace
}  // namespace Dravik
