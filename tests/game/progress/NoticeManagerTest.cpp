/*
 * Checks which notice badges NoticeManager lights and clears as missions, items, idle coins, the
 * daily reward and the free spin change. A test builds the managers and the badges, creates
 * NoticeManager and runs a Frame before it looks at the marks. After that, mission reports, claims
 * and item spends must reach the badges at once, without another Frame, whereas a free spin that
 * comes due with the clock is found by a timed check. Several badges also light the badge of the
 * tab that contains them.
 */
#include "game/progress/NoticeManager.h"

#include <gtest/gtest.h>

#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/SpecialOffersManager.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

class NoticeManagerTest : public ProgressFixture {
protected:
    // Level 10 lies above the limit of four, under which no badge shows. The timer texts read
    // days:hours:minutes:seconds, so the spin is due after 6 hours and idle coins come in 60 parts
    // of an hour.
    void SetUp() override {
        ProgressFixture::SetUp();
        highest = 10;
        Schedules({Timer(ScheduleID::Lucky_Spin_Free, "0:06:00:00", 1), Timer(ScheduleID::IdleReward, "0:01:00:00", 60),
                   Timer(ScheduleID::DailyReward, "1:00:00:00", 1, true)});
    }
    // A badge for id with its mark shown, so that a send visibly sets it.
    Notice* Badge(NoticeID id) {
        engine::GameObject* go = engine::GameObject::Create("Badge");
        auto* n = go->AddComponent<Notice>();
        n->id = id;
        engine::GameObject* mark = engine::GameObject::Create("Mark");
        // The mark is a child object, so hiding it leaves the badge's own object and its Notice
        // component active.
        mark->transform()->SetParent(go->transform());
        n->bg = mark;
        n->txtMsg = mark->AddComponent<engine::Text>();
        return n;
    }
    static bool Shown(Notice* n) { return n->bg->activeSelf(); }
    DailyMissionManager* Missions() {
        auto* daily = Create<DailyMissionManager>();
        // Twelve missions fill the twelve places, so the ids 0 to 11 are all active after Load.
        // Each needs a count of 5, which is why a single report of 5 makes a mission claimable.
        for (int i = 0; i < 12; ++i) daily->missionSettingObject.missionSettings.push_back({MissionID(i), 10, "{n}", {5}, {}});
        daily->Load();
        return daily;
    }
};

TEST_F(NoticeManagerTest, MissionBadgesLightOnAClaimableMissionAndClearOnItsClaim) {
    DailyMissionManager* daily = Missions();
    Notice* mission = Badge(NoticeID::Daily_Mission);
    Notice* tab = Badge(NoticeID::Tab_Mission);
    Create<NoticeManager>();
    Frame();
    // The marks were built shown, so a hidden mark here proves that the manager sent an "off" at
    // its start.
    EXPECT_FALSE(Shown(mission));
    EXPECT_FALSE(Shown(tab));

    MissionManager::Achieve(MissionID::Kill_Enemies, 5);
    EXPECT_TRUE(Shown(mission));
    EXPECT_TRUE(Shown(tab));
    EXPECT_EQ(mission->txtMsg->text, "!");
    // With its only achieved mission claimed, the list has nothing left to claim, so both the
    // badge and its tab must go dark.
    daily->OnClaim(MissionID::Kill_Enemies);
    EXPECT_FALSE(Shown(mission));
    EXPECT_FALSE(Shown(tab));
}

TEST_F(NoticeManagerTest, NoBadgeShowsUpToHighestLevelFour) {
    struct Case { int32_t highest; bool shown; };
    for (auto [level, shown] : std::vector<Case>{{4, false}, {5, true}}) {
        engine::Engine::Reset();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        SetUp();
        // Must come after SetUp, which puts the level back to 10.
        highest = level;
        Missions();
        Notice* mission = Badge(NoticeID::Daily_Mission);
        // Hidden by hand because at level 4 the badge may receive no send at all, and a mark still
        // shown from its construction would look like a lit badge.
        mission->bg->SetActive(false);
        Create<NoticeManager>();
        Frame();
        MissionManager::Achieve(MissionID::Kill_Enemies, 5);
        EXPECT_EQ(Shown(mission), shown) << "highest " << level;
    }
}

// A send for an id without a badge is dropped and its state stays false, so a badge that appears
// later is not taken as already lit. After the badge exists and a Frame has run, the same send is
// recorded and its text set.
TEST_F(NoticeManagerTest, ASendWithoutABadgeRecordsNothing) {
    auto* notices = Create<NoticeManager>();
    Frame();
    notices->SendNoticeActice(NoticeID::Star_Chest, true, "!");
    EXPECT_FALSE(notices->noticeState.at(NoticeID::Star_Chest));
    Notice* star = Badge(NoticeID::Star_Chest);
    Frame();
    notices->SendNoticeActice(NoticeID::Star_Chest, true, "3");
    EXPECT_TRUE(notices->noticeState.at(NoticeID::Star_Chest));
    EXPECT_EQ(star->txtMsg->text, "3");
    notices->SendNoticeActice(NoticeID::Max_Notice_ID, true, "!");
    // Uses count instead of at, because at would throw on the absent key. The send must not add an
    // entry for it either.
    EXPECT_FALSE(notices->noticeState.count(NoticeID::Max_Notice_ID)) << "no entry: nothing recorded";
}

TEST_F(NoticeManagerTest, AFamilyBadgeFollowsItemChanges) {
    items->Item(ItemID::Coin, 150);
    // Only the Mg family can be upgraded, and only with 100 coins or more. Spending 100 of the 150
    // leaves 50, which turns the answer to false for the recheck that follows the item change.
    rewards->canUpgrade = [this](TowerGroupId g) { return g == TowerGroupId::Mg && items->Item(ItemID::Coin) >= 100; };
    Notice* mg = Badge(NoticeID::Upgrade_Mg);
    Notice* ice = Badge(NoticeID::Upgrade_Ice);
    Notice* tab = Badge(NoticeID::Tab_Tower);
    Notice* droid = Badge(NoticeID::Tab_Droid);
    Create<NoticeManager>();
    Frame();
    EXPECT_TRUE(Shown(mg));
    EXPECT_TRUE(Shown(tab));
    EXPECT_FALSE(Shown(ice));
    EXPECT_FALSE(Shown(droid));
    EXPECT_EQ(mg->txtMsg->text, "");
    ASSERT_TRUE(items->SpendItem(ItemID::Coin, 100));  // the last affordable upgrade
    EXPECT_FALSE(Shown(mg));
    EXPECT_FALSE(Shown(tab));
}

TEST_F(NoticeManagerTest, WorldMapBadgesForIdleCoinsDailyRewardSpinAndOffers) {
    rewards->menuScene = true;
    auto* idle = Create<IdleRewardManager>("Idle");
    auto* daily = Create<DailyRewardManager>("Daily");
    for (int i = 0; i < 7; ++i) daily->datas.push_back({i, {{ItemID::Coin, 100}}});
    daily->Init();
    Notice* idleBadge = Badge(NoticeID::Idle_Reward);
    Notice* dailyBadge = Badge(NoticeID::Daily_Reward);
    Notice* spin = Badge(NoticeID::Free_Lucky_Spin);
    Notice* tab = Badge(NoticeID::Tab_World_Map);
    Create<NoticeManager>();
    Frame();
    EXPECT_FALSE(Shown(idleBadge));
    EXPECT_FALSE(Shown(dailyBadge));
    EXPECT_FALSE(Shown(tab));

    // 120 seconds are two of the one-minute idle parts, enough to earn coins.
    Advance(120);
    Frame();  // the idle coins change and refresh the world map
    EXPECT_TRUE(Shown(idleBadge));
    EXPECT_TRUE(Shown(tab));
    idle->coin = 0;

    // Ends the daily timer without moving the clock; the check is then called directly so that the
    // result does not depend on its timing.
    daily->ForceFinish();
    NoticeManager::Instance()->CheckWorldMap();
    EXPECT_TRUE(Shown(dailyBadge));

    Advance(7 * 3600);  // the free spin is due; found by the check about every 2 seconds
    // Still dark, because no Frame has run since the clock moved and so no check has seen the
    // finished timer.
    EXPECT_FALSE(Shown(spin));
    // Enough frames to pass at least one of the timed checks.
    for (int i = 0; i < 110; ++i) Frame();
    EXPECT_TRUE(Shown(spin));
}

}  // namespace
}  // namespace Tarvel
