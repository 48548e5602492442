/*
 * Runs a timer widget against a clock that the tests move by hand, and checks the coins it shows,
 * pays and saves. The set-up wires a reward presenter and a services double, then schedules one
 * hour cut into sixty sub-periods. A test advances the clock, runs a frame so that the widget
 * recounts, and then claims. The claim hands its reward to the presenter, which earns the items
 * and saves them. Paid sub-periods are marked as used on the schedule task, so the task and the
 * item counts must agree after a claim.
 */
#include "game/progress/IdleRewardManager.h"

#include <gtest/gtest.h>

#include "game/progress/DailyMissionManager.h"
#include "game/progress/DataPersistent.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

constexpr double Minute = 60;

class IdleRewardManagerTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // The presenter earns and saves, as the reward screens' one does.
        presenter = &WireDouble<RewardSources, Presenter>();
        // OnShowList reaches the items and the list of shows through this pointer, so it has to be
        // set before the first claim.
        presenter->test = this;
        services = &WireDouble<ProgressServices, ProgressServicesDouble>();
        // One sub-period a minute for an hour.
        Schedules({Timer(ScheduleID::IdleReward, "0:01:00:00", 60)});
        idle = Create<IdleRewardManager>("Idle");
        idle->txtCoinCount = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
        Frame();
    }
    ScheduleTask* Task() { return idle->scheduleTask(); }
    // The three frames let whatever the claim leaves to later frames finish before a test looks at
    // the results.
    void Claim(bool x2) {
        idle->ClaimReward(x2);
        for (int i = 0; i < 3; ++i) Frame();
    }

    // The presenter earns and saves, as the reward screens' one does, and records each presentation.
    struct Presenter : RewardSourcesDouble {
        IdleRewardManagerTest* test = nullptr;
        bool OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& list, std::string_view location,
                        std::function<void()>, bool tapToClose, std::function<void()>, float,
                        int32_t chestID) override {
            // One line per presentation, such as "9000x110 IdleReward 13 tap 9999": the items, the
            // location, the source as a number, the tap mark and the chest id.
            test->shows.push_back(Text(list) + " " + std::string(location) + " " + std::to_string(int(source)) +
                                  (tapToClose ? " tap " : " ") + std::to_string(chestID));
            // The reward is earned before the save, and the result of the save is what the claim
            // gets back.
            for (const ItemValue& v : list) test->items->EarnItem(v.item, v.value, source);
            return test->items->Save();
        }
    };

    IdleRewardManager* idle = nullptr;
    Presenter* presenter = nullptr;
    ProgressServicesDouble* services = nullptr;
    std::vector<std::string> shows;
};

TEST_F(IdleRewardManagerTest, CoinsAccruePerSubPeriodByHighestLevelAndAClaimPaysThem) {
    struct Case { int32_t highest; double minutes; bool x2; int32_t coins, paid; };
    // Only whole sub-periods count: at level 10 a minute gives 22 coins, so 5.5 minutes give 5 *
    // 22 = 110. Doubling changes the 220 paid, not the 110 shown. At level 0 a minute gives 12.
    for (auto c : std::vector<Case>{{10, 5.5, false, 110, 110}, {10, 5, true, 110, 220}, {0, 1, false, 12, 12}}) {
        // SetUp has already run once for this test, so each case resets the engine and empties the
        // folder before running it again. Otherwise coins and used sub-periods of the previous
        // case would carry over.
        engine::Engine::Reset();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        SetUp();
        shows.clear();
        highest = c.highest;
        Advance(c.minutes * Minute);
        Frame();
        EXPECT_EQ(idle->coin, c.coins) << "h " << c.highest;
        EXPECT_EQ(idle->txtCoinCount->text, std::to_string(c.coins));

        Claim(c.x2);
        EXPECT_EQ(shows, std::vector<std::string>{"9000x" + std::to_string(c.paid) + " IdleReward 13 tap 9999"});
        EXPECT_EQ(items->Item(ItemID::Coin), c.paid);
        EXPECT_EQ(*DataPersistent::ReadDataExist<ItemData>("ItemDataPath")->datas.Find(ItemID::Coin), c.paid);
        EXPECT_EQ(Task()->usedPeriodCount, Task()->achievedPeriodCount());
        EXPECT_EQ(idle->coin, 0) << "nothing waits after the claim";
        // Read back from the file, to show that the claim also saved the used count.
        EXPECT_EQ(DataPersistent::ReadDataExist<std::vector<ScheduleTask>>("TimeSchedulePath")->front().usedPeriodCount,
                  Task()->usedPeriodCount);
        EXPECT_EQ(services->idleRewardNotifications, 0) << "the timer keeps running before its end";
    }
}

TEST_F(IdleRewardManagerTest, AClaimOfNothingPresentsNothingAndReportsNothing) {
    highest = 10;
    DailyMissionManager* daily = Create<DailyMissionManager>();
    // Missions 3 to 14 are set up before Load, because the checks below read the count of an
    // active mission without testing it for null.
    for (int i = 0; i < 12; ++i)
        daily->missionSettingObject.missionSettings.push_back({MissionID(i + 3), 10, "{n}", {5}, {}});
    daily->Load();
    // The clock has not moved, so no sub-period is complete and the claim is worth 0.
    Claim(false);
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(daily->GetActiveMission(MissionID::Claim_Idle_Reward)->achievedCount, 0);
    Advance(2 * Minute);
    Frame();
    Claim(false);
    EXPECT_EQ(daily->GetActiveMission(MissionID::Claim_Idle_Reward)->achievedCount, 1);
}

TEST_F(IdleRewardManagerTest, AClockSetBackGivesNoCoinsNeverNegativeOnes) {
    Advance(10 * Minute);
    Frame();
    Claim(false);
    ASSERT_EQ(items->Item(ItemID::Coin), 220);
    // The two steps add up: the clock stands first at minute 7, behind the ten sub-periods already
    // paid, and then at minute -113, before the timer even started.
    for (double back : {-3 * Minute, -2 * 60 * Minute}) {
        Advance(back);
        Frame();
        EXPECT_EQ(idle->coin, 0) << back;
        EXPECT_EQ(idle->txtCoinCount->text, "0");
        Claim(false);
        EXPECT_EQ(items->Item(ItemID::Coin), 220) << back;
    }
    EXPECT_EQ(shows.size(), 1u);
}

TEST_F(IdleRewardManagerTest, CoinsStopAtTheEndOfThePeriodAndTheClaimThenRestartsTheTimer) {
    // Five hours on a one-hour timer still give 60 sub-periods, so 60 * 22 = 1320 coins.
    Advance(5 * 60 * Minute);
    Frame();
    EXPECT_EQ(idle->coin, 60 * 22);
    Claim(false);
    EXPECT_EQ(services->idleRewardNotifications, 1);
    EXPECT_EQ(Task()->usedPeriodCount, 0);
    EXPECT_EQ(Task()->startTime, engine::DeviceClock::Now().ticks);
}

TEST_F(IdleRewardManagerTest, WithoutAPresenterTheCoinsStayWaiting) {
    // With nobody to pay the reward out, the claim must not mark sub-periods as used, or the 3 *
    // 22 = 66 coins would be lost.
    GameScope().Unwire<RewardSources>();
    Advance(3 * Minute);
    Frame();
    Claim(false);
    EXPECT_EQ(Task()->usedPeriodCount, 0);
    Frame();
    EXPECT_EQ(idle->coin, 66);
}

TEST_F(IdleRewardManagerTest, TwoClaimsInOneFramePayTheWaitingCoinsOnce) {
    Advance(5 * Minute);
    Frame();
    ASSERT_EQ(idle->coin, 110);
    // No frame runs between the two claims, so the second one, though doubled, must find nothing
    // left to pay.
    for (bool x2 : {false, true}) idle->ClaimReward(x2);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(shows.size(), 1u);
    EXPECT_EQ(items->Item(ItemID::Coin), 110);
    EXPECT_EQ(Task()->usedPeriodCount, 5);
}

TEST_F(IdleRewardManagerTest, AClaimPaysEverySubPeriodItMarksUsedAlsoWhileTheWidgetIsPaused) {
    // Minutes run before the widget pauses, minutes run while it is paused: the claim pays them all.
    struct Case { double before, paused; int32_t paid; };
    for (auto c : std::vector<Case>{{1, 10, 11 * 22}, {0, 4, 4 * 22}, {3, 0, 3 * 22}}) {
        engine::Engine::Reset();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        SetUp();
        Advance(c.before * Minute);
        Frame();
        // A paused widget no longer follows the clock, so the claim has to count for itself. In
        // the first case the last frame before the pause saw 1 minute, but the claim marks 11 as
        // used and must pay 242, not 22.
        idle->setUpdate(false);
        Advance(c.paused * Minute);
        Frame();
        Claim(false);
        EXPECT_EQ(items->Item(ItemID::Coin), c.paid) << c.before << " + " << c.paused;
        EXPECT_EQ(Task()->usedPeriodCount, int32_t(c.before + c.paused)) << c.before << " + " << c.paused;
    }
}

TEST_F(IdleRewardManagerTest, TotalTimeCountsFromTheLastPaidSubPeriod) {
    Advance(5 * Minute + 30);
    Frame();
    EXPECT_EQ(idle->TotalTime(), "00:05:30");
    // The claim pays the five whole minutes, and the 30 seconds already run towards the sixth are
    // kept.
    Claim(false);
    EXPECT_EQ(idle->TotalTime(), "00:00:30");
}

}  // namespace
}  // namespace Tarvel
