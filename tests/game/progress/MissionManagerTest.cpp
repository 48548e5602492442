/*
 * Exercises the daily, weekly and achievement mission lists through the real managers and real
 * record files. A list is built by setting its pool on missionSettingObject and then calling Load,
 * which either draws missions or reads the stored ones. Reports enter through the static
 * MissionManager::Achieve, raise the counts in the lists that hold the mission, and OnClaim turns
 * an achieved mission into points or gems. Records live under the fixture's root folder, so
 * calling engine::Engine::Reset and building a manager again over the same folder plays the part
 * of a second game start. Tests that need a first start in mid-test empty that folder as well.
 */
#include "game/progress/MissionManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/WeeklyMissionManager.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

using M = MissionID;

// Index i of requiredCount and of gemReward describe the same step. With {10, 20} and {5, 7}, step
// 0 needs 10 and pays 5 gems, and step 1 needs 20 and pays 7.
MissionSetting Setting(MissionID id, std::vector<int32_t> required = {100}, int32_t point = 10,
                       std::vector<int32_t> gems = {}) {
    MissionSetting s;
    s.iD = id;
    s.point = point;
    s.description = "Do it {n} times";
    s.requiredCount = std::move(required);
    s.gemReward = std::move(gems);
    return s;
}

// The given missions, then fillers up to `size`.
std::vector<MissionSetting> Pool(std::vector<MissionSetting> pool, size_t size) {
    // The order is fixed, so a larger pool begins with the same missions as a smaller one built
    // from the same arguments; the tests that change a pool between two starts rely on this. There
    // are 14 fillers, so a request for more than 14 beyond the given missions comes back short.
    for (M filler : {M::Use_Lucky_Spin, M::Open_Free_Basic_Chest, M::Claim_Idle_Reward, M::Spend_Gem,
                     M::Play_Campaign, M::Upgrade_Tower, M::Use_Booster, M::Open_Free_Gold_Shop,
                     M::Open_Free_Gem_Shop, M::Use_X2_Attack, M::Complete_Map, M::Open_Chest, M::Play_Event,
                     M::Tap_Damage}) {
        if (pool.size() >= size) break;
        // Skips a filler that the caller already passed in, which keeps mission ids unique within
        // the pool.
        if (std::none_of(pool.begin(), pool.end(), [&](const MissionSetting& s) { return s.iD == filler; }))
            pool.push_back(Setting(filler));
    }
    return pool;
}

// The pools of Daily, Weekly and Achievements are exactly as long as their lists, 12, 12 and 6, so
// the given missions are sure to be active whatever the draw. Tests that need spare missions call
// List with a larger pool.
class MissionManagerTest : public ProgressFixture {
protected:
    // The pool has to be in place before Load, because Load draws from it on a first start and
    // matches the stored missions against it on a later one.
    template <class T>
    T* List(MissionType type, std::vector<MissionSetting> pool) {
        T* m = Create<T>();
        m->missionSettingObject.missionType = type;
        m->missionSettingObject.missionSettings = std::move(pool);
        m->Load();
        return m;
    }
    DailyMissionManager* Daily(std::vector<MissionSetting> pool) {
        return List<DailyMissionManager>(MissionType::Daily, Pool(std::move(pool), 12));
    }
    WeeklyMissionManager* Weekly(std::vector<MissionSetting> pool) {
        return List<WeeklyMissionManager>(MissionType::Weekly, Pool(std::move(pool), 12));
    }
    AchievementManager* Achievements(std::vector<MissionSetting> pool) {
        return List<AchievementManager>(MissionType::Achievement, Pool(std::move(pool), 6));
    }
    // Returns -1 for a mission that is not active, so that a missing mission cannot pass for one
    // with a count of 0.
    static int32_t Count(BaseMissionManager* m, MissionID id) {
        MissionData* d = m->GetActiveMission(id);
        return d ? d->achievedCount : -1;
    }
};

// Levels 3 and 4 sit on either side of the limit. A single Kill_Enemies report of 5 must also
// count for the Lv1 and Lv2 ids, including in the weekly list, which does not hold the plain id.
TEST_F(MissionManagerTest, ReportsCountFromHighestLevelFourForTheIdAndBothVariantsInEveryList) {
    struct Case { int32_t highest; int32_t expected; };
    for (auto [level, expected] : std::vector<Case>{{0, 0}, {3, 0}, {4, 5}, {40, 5}}) {
        // Counts are stored, so each case starts from an empty folder. Otherwise the level 40 case
        // would start from the 5 of the level 4 case and end at 10.
        engine::Engine::Reset();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        highest = level;
        auto* daily = Daily({Setting(M::Kill_Enemies), Setting(M::Kill_Enemies_Lv1)});
        auto* weekly = Weekly({Setting(M::Kill_Enemies_Lv1), Setting(M::Kill_Enemies_Lv2)});
        auto* achievements = Achievements({Setting(M::Kill_Enemies), Setting(M::Kill_Enemies_Lv2)});

        MissionManager::Achieve(M::Kill_Enemies, 5);
        for (auto [list, id] : std::vector<std::pair<BaseMissionManager*, MissionID>>{
                 {daily, M::Kill_Enemies}, {daily, M::Kill_Enemies_Lv1}, {weekly, M::Kill_Enemies_Lv1},
                 {weekly, M::Kill_Enemies_Lv2}, {achievements, M::Kill_Enemies}, {achievements, M::Kill_Enemies_Lv2}})
            EXPECT_EQ(Count(list, id), expected) << "highest " << level << " mission " << int(id);
        EXPECT_EQ(Count(daily, M::Use_Lucky_Spin), 0) << "other missions are untouched";
    }
}

// ListenTo connects the item manager's OnAchieve event to the missions. The amounts 60 and 30 add
// 2 to the count, not 90, so the requirement of 2 is met by the second spend.
TEST_F(MissionManagerTest, ItemManagerGemSpendsReachTheMissions) {
    auto* daily = Daily({Setting(M::Spend_Gem, {2})});
    engine::EventToken token = MissionManager::ListenTo(*items);
    items->Item(ItemID::Gem, 100);
    ASSERT_TRUE(items->SpendItem(ItemID::Gem, 60));
    ASSERT_TRUE(items->SpendItem(ItemID::Gem, 30));
    EXPECT_EQ(Count(daily, M::Spend_Gem), 2) << "one step per spend";
    EXPECT_EQ(daily->GetActiveMission(M::Spend_Gem)->state, MissionState::Achieved);
    items->OnAchieve.Unsubscribe(token);
}

// Traces one mission over two steps. 25 kills against a requirement of 10 leave 15 after the claim
// and the reset, which is short of the next requirement of 20; 5 more kills reach it.
TEST_F(MissionManagerTest, ClaimAdvancesTheStepAndTheLeftoverCarriesIntoTheNextStep) {
    auto* achievements = Achievements({Setting(M::Kill_Boss, {10, 20}, 0, {5, 7})});
    int claims = 0;
    achievements->OnClaimEvent.Subscribe([&] { ++claims; });
    MissionManager::Achieve(M::Kill_Boss, 25);
    MissionData* boss = achievements->GetActiveMission(M::Kill_Boss);
    ASSERT_EQ(boss->state, MissionState::Achieved);
    EXPECT_EQ(boss->GemReward(), 5);

    ASSERT_TRUE(achievements->OnClaim(M::Kill_Boss));
    EXPECT_EQ(claims, 1);
    // Between the claim and the reset the mission is in a mixed state: level() is already 1, while
    // requiredCount() and the description still show the 10 of the claimed step, and achievedCount
    // still holds the full 25.
    EXPECT_EQ(boss->state, MissionState::Claimed);
    EXPECT_EQ(boss->level(), 1);
    EXPECT_EQ(boss->requiredCount(), 10) << "the step just claimed";
    EXPECT_EQ(boss->GetDescription(), "Do it 10 times");
    EXPECT_FALSE(achievements->OnClaim(M::Kill_Boss)) << "claimed once";
    // If these 100 were taken, the leftover after the reset would be 115 instead of 15 and the
    // next step would be achieved at once.
    MissionManager::Achieve(M::Kill_Boss, 100);
    EXPECT_EQ(boss->achievedCount, 25) << "a claimed mission takes no reports";

    achievements->Reset();  // the cell's replacement after a claim
    // Looked up again because the reset redraws the claimed place in the list, and the mission
    // could be absent from it.
    boss = achievements->GetActiveMission(M::Kill_Boss);
    ASSERT_NE(boss, nullptr) << "the only missing id of a pool of six is drawn again";
    EXPECT_EQ(boss->achievedCount, 15);
    EXPECT_EQ(boss->requiredCount(), 20);
    EXPECT_EQ(boss->state, MissionState::NotAchieved);
    EXPECT_EQ(boss->GemReward(), 7);

    MissionManager::Achieve(M::Kill_Boss, 5);
    ASSERT_TRUE(achievements->OnClaim(M::Kill_Boss));
    EXPECT_EQ(boss->level(), 1) << "the last step stays the last";
}

// The last step can be reached again, so its claim must take off its own 20. 30 - 20 leaves 10,
// which is not enough. Taking off the first step's 10 would leave 20 and make the step claimable
// again without a new kill.
TEST_F(MissionManagerTest, AClaimOnTheLastStepTakesTheLastStepsRequirementOffTheCount) {
    auto* achievements = Achievements({Setting(M::Kill_Boss, {10, 20}, 0, {5, 7})});
    MissionManager::Achieve(M::Kill_Boss, 10);
    // The first claim uses up the 10 exactly, so after the reset the mission stands on its last
    // step with a count of 0.
    ASSERT_TRUE(achievements->OnClaim(M::Kill_Boss));
    achievements->Reset();
    MissionData* boss = achievements->GetActiveMission(M::Kill_Boss);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->level(), 1);

    MissionManager::Achieve(M::Kill_Boss, 30);
    ASSERT_TRUE(achievements->OnClaim(M::Kill_Boss));
    EXPECT_EQ(boss->requiredCount(), 20) << "the step just claimed is the last one";
    EXPECT_EQ(boss->GetDescription(), "Do it 20 times");
    achievements->Reset();
    boss = achievements->GetActiveMission(M::Kill_Boss);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->achievedCount, 10);
    EXPECT_EQ(boss->state, MissionState::NotAchieved) << "10 more bosses do not pay the last step again";
    EXPECT_FALSE(achievements->OnClaim(M::Kill_Boss));
}

// OnClaim returns false in two different situations, an active mission that is not yet achieved
// and an id that is not in the list, and neither may add points.
TEST_F(MissionManagerTest, ClaimAddsPointsAndRefusesMissionsNotAchieved) {
    auto* daily = Daily({Setting(M::Kill_Enemies, {10}, 15)});
    EXPECT_FALSE(daily->OnClaim(M::Kill_Enemies));
    EXPECT_FALSE(daily->OnClaim(M::Kill_Boss)) << "not in the list";
    EXPECT_EQ(daily->ClaimedPoint(), 0);
    MissionManager::Achieve(M::Kill_Enemies, 10);
    EXPECT_TRUE(daily->HasAchievedMission());
    ASSERT_TRUE(daily->OnClaim(M::Kill_Enemies));
    EXPECT_EQ(daily->ClaimedPoint(), 15);
    EXPECT_FALSE(daily->HasAchievedMission());
    // Read from the stored record instead of the manager: the claim itself has to save the points,
    // as nothing here asks for a save.
    EXPECT_EQ(DataPersistent::ReadDataExist<RewardDataManager>("DailyMissionRewardPath")->claimedPoint, 15);
}

// A refused report leaves the count as it was and writes to the log. At the upper end, 10 more on
// top of the largest int32_t must stay there instead of wrapping to a negative count.
TEST_F(MissionManagerTest, NegativeReportsAreRefusedAndCountsSaturate) {
    auto* daily = Daily({Setting(M::Tap_Damage, {1000})});
    engine::LogCapture log;
    MissionManager::Achieve(M::Tap_Damage, -50);
    EXPECT_EQ(Count(daily, M::Tap_Damage), 0);
    EXPECT_TRUE(log.Contains("negative count"));
    MissionManager::Achieve(M::Tap_Damage, std::numeric_limits<int32_t>::max());
    MissionManager::Achieve(M::Tap_Damage, 10);
    EXPECT_EQ(Count(daily, M::Tap_Damage), std::numeric_limits<int32_t>::max());
}

// Puts extreme values straight into the loaded data, since reports alone would not bring the level
// or the points there, and checks that claim arithmetic stops at the limits of int32_t.
TEST_F(MissionManagerTest, StoredCountsAtTheEndsOfTheirRangeSaturateOnAClaim) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max(), least = std::numeric_limits<int32_t>::min();
    auto* daily = Daily({Setting(M::Kill_Enemies, {10}, 15)});
    MissionManager::Achieve(M::Kill_Enemies, 10);
    MissionData* m = daily->GetActiveMission(M::Kill_Enemies);
    daily->rewardDataManager->claimedPoint = most;  // as a record file may hold them
    // A claim moves the level on by one, which would overflow here. With one step in the setting,
    // level() must still come out as index 0.
    m->_level = most;
    ASSERT_TRUE(daily->OnClaim(M::Kill_Enemies));
    EXPECT_EQ(daily->ClaimedPoint(), most);
    EXPECT_EQ(m->level(), 0) << "the only step";
    m->achievedCount = least;
    // Clearing a claim takes the claimed requirement, here 10, off the count. From the smallest
    // int32_t that has to stop at the limit; wrapping would give a huge positive count and an
    // achieved mission.
    m->ClearClaimed();
    EXPECT_EQ(m->achievedCount, least);
    EXPECT_EQ(m->state, MissionState::NotAchieved);
}

// In Case, h is the highest level and step is the number of points between two rewards. The daily
// rows sit on the edges: from 28 to 29 the coins, booster, gems, chips and chest all change, while
// from 59 to 60 only the coins do, from 35000 to 50000.
TEST_F(MissionManagerTest, RewardTracksByListAndHighestLevel) {
    struct Case { MissionType type; int32_t h; int32_t coins, booster, gems, chips; ItemID chest; int32_t chests, step; };
    using I = ItemID;
    for (auto c : std::vector<Case>{{MissionType::Daily, 0, 5000, 2, 100, 10, I::Chest_Basic, 1, 20},
                                    {MissionType::Daily, 28, 5000, 2, 100, 10, I::Chest_Basic, 1, 20},
                                    {MissionType::Daily, 29, 20000, 3, 200, 20, I::Chest_Rare, 1, 20},
                                    {MissionType::Daily, 59, 35000, 3, 200, 20, I::Chest_Rare, 1, 20},
                                    {MissionType::Daily, 60, 50000, 3, 200, 20, I::Chest_Rare, 1, 20},
                                    {MissionType::Weekly, 0, 25000, 5, 300, 30, I::Chest_Epic, 2, 100},
                                    {MissionType::Weekly, 30, 100000, 5, 300, 30, I::Chest_Epic, 2, 100}}) {
        highest = c.h;
        // Built as a plain object without Load, because GenerateNewRewards needs just the mission
        // type and the highest level. The weekly rows use the daily class too, which shows that
        // missionType picks the track.
        DailyMissionManager m;
        m.missionSettingObject.missionType = c.type;
        m.GenerateNewRewards();
        const auto& steps = m.rewardDataManager->rewardDatas;
        ASSERT_EQ(steps.size(), 5u);
        std::vector<ItemValue> expected = {{I::Coin, c.coins}, {I::Booster_Freeze, c.booster}, {I::Gem, c.gems},
                                           {I::Chip, c.chips}, {c.chest, c.chests}};
        for (size_t i = 0; i < 5; ++i) {
            // Requirements are running totals: 20, 40, 60, 80, 100 for a daily track and 100 to
            // 500 for a weekly one.
            EXPECT_EQ(steps[i].requiredPoint, c.step * int32_t(i + 1)) << "h " << c.h << " step " << i;
            ASSERT_EQ(steps[i].itemValues.size(), 1u);
            EXPECT_EQ(Text(steps[i].itemValues), Text({expected[i]})) << "h " << c.h << " step " << i;
            EXPECT_FALSE(steps[i].isRewarded);
        }
        EXPECT_EQ(m.ClaimedPoint(), 0);
    }
}

// The daily pool has 14 missions for 12 places, so equal ids after the second start mean that the
// list was read back; a fresh draw could choose others.
TEST_F(MissionManagerTest, FirstStartWritesTheListsAndALaterStartReadsThemBackUnchanged) {
    auto pool = [] { return std::vector<MissionSetting>{Setting(M::Kill_Enemies), Setting(M::Kill_Boss)}; };
    auto* daily = List<DailyMissionManager>(MissionType::Daily, Pool(pool(), 14));
    List<AchievementManager>(MissionType::Achievement, Pool(pool(), 8));
    for (const char* key : {"DailyMissionDataManagerPath", "DailyMissionRewardPath", "AchievementDataManagerPath"})
        EXPECT_TRUE(Stored(key)) << key;
    EXPECT_FALSE(Stored("AchievementRewardPath"));
    EXPECT_EQ(daily->missionDataManager->activeIds.size(), 12u);
    // Both are copies, so they can still be compared after the engine reset below.
    auto ids = daily->missionDataManager->activeIds;
    auto track = daily->rewardDataManager->rewardDatas;
    // Sets the file time back an hour, so that even a rewrite with identical content would show as
    // a newer time.
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(root / "DailyMissionDataManagerPath", old);

    engine::Engine::Reset();
    auto* again = Create<DailyMissionManager>();
    int resets = 0;
    // Subscribed before Load, because a reset made during Load would otherwise go unseen.
    again->OnResetEvent.Subscribe([&] { ++resets; });
    again->missionSettingObject.missionSettings = Pool(pool(), 14);
    again->Load();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(again->missionDataManager->activeIds, ids);
    ASSERT_EQ(again->rewardDataManager->rewardDatas.size(), track.size());
    EXPECT_EQ(Text(again->rewardDataManager->rewardDatas[0].itemValues), Text(track[0].itemValues));
    EXPECT_EQ(std::filesystem::last_write_time(root / "DailyMissionDataManagerPath"), old) << "nothing to save";
}

// The track and the missions are separate records, and losing one must not cost the player the
// other. The stored count of 3 tells a rebuilt track apart from a full reset, which would bring it
// to 0.
TEST_F(MissionManagerTest, AMissingRewardTrackIsRebuiltAtLoadAndTheMissionsStay) {
    Daily({Setting(M::Kill_Enemies, {10})});
    MissionManager::Achieve(M::Kill_Enemies, 3);
    std::filesystem::remove(root / "DailyMissionRewardPath");

    engine::Engine::Reset();
    auto* daily = Daily({Setting(M::Kill_Enemies, {10})});
    ASSERT_TRUE(daily->rewardDataManager);
    EXPECT_EQ(daily->rewardDataManager->rewardDatas.size(), 5u);
    EXPECT_TRUE(Stored("DailyMissionRewardPath"));
    EXPECT_EQ(Count(daily, M::Kill_Enemies), 3) << "the missions are not reset";
}

TEST_F(MissionManagerTest, APoolSmallerThanTheListKeepsTheListAndItsProgress) {
    auto* daily = Daily({Setting(M::Kill_Enemies)});
    MissionManager::Achieve(M::Kill_Enemies, 7);
    auto ids = daily->missionDataManager->activeIds;
    // Leaves 11 missions for 12 places. Kill_Enemies is first in the pool and stays; the last
    // filler is cut.
    daily->missionSettingObject.missionSettings.resize(11);
    engine::LogCapture log;
    // A refused draw has to leave the old list in place; a shorter or empty list would lose the
    // progress of 7.
    daily->GenerateNewActiveMissionIDs();
    EXPECT_TRUE(log.Contains("Missing mission settings"));
    EXPECT_EQ(daily->missionDataManager->activeIds, ids);
    EXPECT_EQ(Count(daily, M::Kill_Enemies), 7);
}

// A daily reset drops leftovers, unlike an achievement reset: 6 reports against 5 would leave 1,
// but the count must be 0. The step reached by the claim is kept, so level() stays 1.
TEST_F(MissionManagerTest, ResetDrawsANewListClearsItsProgressAndKeepsSteps) {
    auto* daily = List<DailyMissionManager>(MissionType::Daily, Pool({Setting(M::Kill_Enemies, {5, 10})}, 14));
    int resets = 0;
    daily->OnResetEvent.Subscribe([&] { ++resets; });
    // With 14 missions for 12 places the draw may have left Kill_Enemies out. It is then put in
    // the last place, since reports and claims need an active mission.
    if (!daily->GetActiveMission(M::Kill_Enemies)) daily->missionDataManager->activeIds.back() = M::Kill_Enemies;
    MissionManager::Achieve(M::Kill_Enemies, 6);
    ASSERT_TRUE(daily->OnClaim(M::Kill_Enemies));
    daily->Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(daily->missionDataManager->activeIds.size(), 12u);
    EXPECT_EQ(daily->ClaimedPoint(), 0);
    // Searches the full set of mission data, because the new draw may not include Kill_Enemies
    // among the active ones.
    const auto& all = daily->missionDataManager->allMissionDatas;
    auto kill = std::find_if(all.begin(), all.end(), [](const MissionData& m) { return m.iD == M::Kill_Enemies; });
    EXPECT_EQ(kill->achievedCount, 0);
    EXPECT_EQ(kill->state, MissionState::NotAchieved);
    EXPECT_EQ(kill->level(), 1);
}

// The first start stores 12 missions. The second pool holds the same 12 fillers plus Kill_Boss, so
// the stored data must grow to 13 while the active list keeps its 12 places.
TEST_F(MissionManagerTest, NewPoolMissionsAreAppendedAndSaved) {
    Daily({});
    engine::Engine::Reset();
    auto* daily = List<DailyMissionManager>(MissionType::Daily, Pool({Setting(M::Kill_Boss)}, 13));
    auto stored = DataPersistent::ReadDataExist<MissionDataManager>("DailyMissionDataManagerPath");
    EXPECT_EQ(stored->allMissionDatas.size(), 13u);
    EXPECT_EQ(daily->missionDataManager->activeIds.size(), 12u);
}

TEST_F(MissionManagerTest, ActiveMissionsDroppedFromThePoolAreReplacedAtLoad) {
    List<AchievementManager>(MissionType::Achievement, Pool({Setting(M::Kill_Boss, {10})}, 6));
    MissionManager::Achieve(M::Kill_Boss, 4);
    engine::Engine::Reset();
    auto pool = Pool({Setting(M::Kill_Boss, {10})}, 7);
    // Index 1 is Use_Lucky_Spin, the first filler, which was active in the first start. The
    // seventh entry, Upgrade_Tower, is new, so exactly one mission is left to take the free place.
    pool.erase(pool.begin() + 1);  // a later build drops one active achievement and adds another
    auto* achievements = List<AchievementManager>(MissionType::Achievement, pool);
    auto active = achievements->activeMissionDatas();
    ASSERT_EQ(active.size(), 6u);
    // A null setting would mean an active mission that the pool no longer describes.
    for (MissionData* m : active) EXPECT_NE(m->setting, nullptr) << int(m->iD);
    EXPECT_EQ(Count(achievements, M::Kill_Boss), 4) << "the others keep their progress";
}

// The steps add up on one clock: 6.9 days is still inside the seven-day period, and 0.2 more makes
// 7.1 and passes it. The pool fills the list exactly, so after the redraw the mission is active
// again with a count of 0, not -1.
TEST_F(MissionManagerTest, WeeklyListIsDrawnAnewAtAStartAfterItsDailyPeriod) {
    Schedules({Timer(ScheduleID::Weekly_Mission_Daily, "7:00:00:00", 1)});
    auto* weekly = Weekly({Setting(M::Kill_Enemies_Lv1, {500})});
    MissionManager::Achieve(M::Kill_Enemies, 20);
    ASSERT_EQ(Count(weekly, M::Kill_Enemies_Lv1), 20);

    struct Step { double days; int resets; int32_t count; };
    for (auto [days, resets, count] : std::vector<Step>{{6.9, 0, 20}, {0.2, 1, 0}}) {
        Advance(days * 86400);
        engine::Engine::Reset();
        // The timers are set up again after the engine reset and before Load, which decides by
        // them whether the weekly list is due.
        Schedules({Timer(ScheduleID::Weekly_Mission_Daily, "7:00:00:00", 1)});
        auto* again = Create<WeeklyMissionManager>();
        int seen = 0;
        again->OnResetEvent.Subscribe([&] { ++seen; });
        again->missionSettingObject.missionType = MissionType::Weekly;
        again->missionSettingObject.missionSettings = Pool({Setting(M::Kill_Enemies_Lv1, {500})}, 12);
        again->Load();
        EXPECT_EQ(seen, resets) << "after " << days << " more days";
        EXPECT_EQ(Count(again, M::Kill_Enemies_Lv1), count) << "after " << days << " more days";
    }
    // A timer left finished would make the next start draw the list again and wipe new progress.
    EXPECT_FALSE(TimeSchedule::Instance()->GetScheduleTask(ScheduleID::Weekly_Mission_Daily)->IsFinished())
        << "restarted";
}

}  // namespace
}  // namespace Tarvel
