/*
 * Pays out sub-periods of the PlayCard timer as tickets: the achieved count minus the used count
 * is what is still owed.
 */
#include "game/progress/PlayTicketManager.h"

#include <algorithm>

#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/ScheduleData.h"
#include "game/progress/TimeSchedule.h"

namespace Tarvel {

void PlayTicketManager::Update() {
    if (!IsInit) return;
    ScheduleTask* task = scheduleTask();
    if (!task) return;
    int32_t achieved = task->achievedPeriodCount();
    int64_t n = int64_t(achieved) - task->usedPeriodCount;
    if (n <= 0) return;
    ItemManager* items = PlayerAccess::Items();
    if (!items) return;  // the sub-periods wait until the items are there
    int32_t count = items->Item(ItemID::PlayTicket);
    if (count < DefaultPlayCard) {
        // With 98 tickets and 5 sub-periods owed, min(103, 100) sets 100. The sum is 64-bit, so a
        // large backlog cannot overflow.
        items->SetItem(ItemID::PlayTicket, int32_t(std::min<int64_t>(count + n, DefaultPlayCard)));
        items->Save();
    }
    // Marked used even when nothing was added; otherwise a full stock would collect a backlog to
    // be paid later.
    task->usedPeriodCount = achieved;
    if (task->IsFinished()) task->Init();
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->Save();
}

std::string PlayTicketManager::RemainTime() {
    ScheduleTask* task = scheduleTask();
    if (!task || !task->data()) return TimeSchedule::GetStringTime(0);
    // The end of the running sub-period minus the time run: with 600-second sub-periods, 2
    // achieved and 1500 seconds run, 600 * 3 - 1500 = 300 seconds.
    return TimeSchedule::GetStringTime(task->data()->onePeriodSeconds * (task->achievedPeriodCount() + 1) -
                                       task->runSeconds());
}

ScheduleTask* PlayTicketManager::scheduleTask() {
    TimeSchedule* schedule = TimeSchedule::Instance();
    return schedule ? schedule->GetScheduleTask(ScheduleID::PlayCard) : nullptr;
}

}  // namespace Tarvel
