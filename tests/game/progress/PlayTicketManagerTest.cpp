/*
 * Checks how play tickets refill with time, using the fixture's clock: a test sets the timer,
 * moves the clock with Advance and runs a Frame, in which the manager pays the tickets due. The
 * timer's usedPeriodCount remembers which sub-periods are already paid, so it must move together
 * with the item count.
 */
#include "game/progress/PlayTicketManager.h"

#include <gtest/gtest.h>

#include "game/progress/DataPersistent.h"
#include "tests/game/progress/ProgressFixture.h"

namespace Tarvel {
namespace {

// In seconds, as Advance takes them; equal to the ten-hour period of Tickets divided by its 60
// parts.
constexpr double TenMinutes = 600;

class PlayTicketManagerTest : public ProgressFixture {
protected:
    // One ticket per 10 minutes, 60 a period.
    PlayTicketManager* Tickets() {
        Schedules({Timer(ScheduleID::PlayCard, "0:10:00:00", 60)});
        auto* m = Create<PlayTicketManager>();
        m->Init();
        return m;
    }
};

// The cap is 100. From 98, five sub-periods give 2 tickets but count as 5 used, so the lost 3
// cannot be collected after spending. A count already above the cap, 120, is not cut down.
TEST_F(PlayTicketManagerTest, RefillsOnePerSubPeriodUpToTheCapAndMarksEverySubPeriodUsed) {
    struct Case { int32_t before; int periods; int32_t after; };
    for (auto [before, periods, after] : std::vector<Case>{{0, 1, 1}, {98, 5, 100}, {100, 3, 100}, {120, 2, 120},
                                                           {40, 0, 40}}) {
        engine::Engine::Reset();
        // A timer record from the previous case would bring its start time and used count along.
        std::filesystem::remove(root / "TimeSchedulePath");
        items = Create<ItemManager>("Items");
        items->Load();
        items->Item(ItemID::PlayTicket, before);
        auto* m = Tickets();
        Advance(periods * TenMinutes + 1);
        Frame();
        // The second Frame must not pay the same sub-periods again.
        Frame();
        EXPECT_EQ(items->Item(ItemID::PlayTicket), after) << before << " + " << periods;
        EXPECT_EQ(m->scheduleTask()->usedPeriodCount, periods) << before << " + " << periods;
        if (after != before) {
            EXPECT_EQ(*DataPersistent::ReadDataExist<ItemData>("ItemDataPath")->datas.Find(ItemID::PlayTicket), after);
        }
    }
}

TEST_F(PlayTicketManagerTest, AFullPeriodRestartsTheTimerAndAClockSetBackGivesNothing) {
    items->Item(ItemID::PlayTicket, 0);
    auto* m = Tickets();
    Advance(60 * TenMinutes * 3);  // three periods away: one period's tickets
    Frame();
    EXPECT_EQ(items->Item(ItemID::PlayTicket), 60);
    EXPECT_EQ(m->scheduleTask()->usedPeriodCount, 0);
    EXPECT_EQ(m->scheduleTask()->startTime, engine::DeviceClock::Now().ticks);

    Advance(2 * TenMinutes);
    Frame();
    EXPECT_EQ(items->Item(ItemID::PlayTicket), 62);
    // Relative to the restart, the clock goes from sub-period 2 back to -3 and then forward to 3.
    // Sub-periods 1 and 2 are already paid, so the whole trip yields one ticket.
    Advance(-5 * TenMinutes);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(items->Item(ItemID::PlayTicket), 62);
    Advance(6 * TenMinutes);  // one sub-period past the last paid one
    Frame();
    EXPECT_EQ(items->Item(ItemID::PlayTicket), 63);
}

// About 514.29 seconds per ticket does not fall on whole minutes, so rounding could lose the
// seventh ticket at the very end of the hour.
TEST_F(PlayTicketManagerTest, ATimerOfUnevenSubPeriodsPaysItsLastTicketAndRestarts) {
    // Seven tickets an hour: a sub-period of 3600 / 7 seconds.
    Schedules({Timer(ScheduleID::PlayCard, "0:01:00:00", 7)});
    auto* m = Create<PlayTicketManager>();
    m->Init();
    items->Item(ItemID::PlayTicket, 0);
    for (int minute = 0; minute < 60; ++minute) {
        Advance(60);
        Frame();
    }
    EXPECT_EQ(items->Item(ItemID::PlayTicket), 7);
    EXPECT_EQ(m->scheduleTask()->startTime, engine::DeviceClock::Now().ticks) << "the full period restarts the timer";
    Advance(3600);
    Frame();
    EXPECT_EQ(items->Item(ItemID::PlayTicket), 14);
}

TEST_F(PlayTicketManagerTest, RemainTimeIsTheTimeToTheNextTicket) {
    auto* m = Tickets();
    // 25 minutes in, the next ticket is due at 30, which leaves 5 minutes.
    Advance(TenMinutes * 2.5);
    EXPECT_EQ(m->RemainTime(), "00:05:00");
}

}  // namespace
}  // namespace Tarvel
