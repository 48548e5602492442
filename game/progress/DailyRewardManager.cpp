/*
 * Walks the player through a reward calendar with one stored index, Day, and the DailyReward
 * timer. An entry's state is not stored but worked out from both on each call, so moving Day or
 * restarting the timer changes what every entry reports. Init must run after datas is filled, as
 * it checks the stored day against the list. The setters save at once, and ClaimReward builds on
 * the Day setter.
 */
#include "game/progress/DailyRewardManager.h"

#include <algorithm>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/ProgressServices.h"
#include "game/progress/RecordFile.h"
#include "game/progress/TimeSchedule.h"

namespace Tarvel {

DailyRewardState DailyRewardData::state() const {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    // Without a manager the current day is 0, and entry 0 then reports CountDown.
    int32_t current = manager ? manager->Day() : 0;
    if (day < current) return DailyRewardState::Claimed;
    if (day > current) return DailyRewardState::NotAchieve;
    return manager && manager->IsFinished() ? DailyRewardState::Achieved : DailyRewardState::CountDown;
}

void DailyRewardData::Visit(engine::FieldVisitor& v) {
    v.Field("day", day);
    v.Field("itemValues", itemValues);
}

namespace {
constexpr RecordFile<DailyRewardPersistentData> File{DailyRewardManager::DailyRewardPersistentDataPath};
}  // namespace

void DailyRewardManager::Init() {
    File.LoadOr(dailyRewardPersistentData, [] { return DailyRewardPersistentData{}; });
    int32_t day = dailyRewardPersistentData.Day;
    // An empty calendar gives nothing to check against, so the stored day is kept. The correction
    // to 0 is made in memory and reaches the file with the next save.
    if (day < 0 || (!datas.empty() && day >= int32_t(datas.size()))) {
        engine::Log::Error("DailyRewardManager: the stored day " + std::to_string(day) + " is not a reward day; "
                           "taken as 0");
        dailyRewardPersistentData.Day = 0;
    }
}

bool DailyRewardManager::Save() { return File.Save(dailyRewardPersistentData); }
bool DailyRewardManager::Clear() { return File.Clear(); }
void DailyRewardManager::BackupToSever(const std::function<void(bool)>& onComplete) { File.Backup(onComplete); }
void DailyRewardManager::RestoreFromServer(const std::function<void(bool)>& onComplete) { File.Restore(onComplete); }

void DailyRewardManager::Day(int32_t value) {
    // This also wraps the calendar: with 28 entries, a claim on day 27 asks for 28 and gets 0.
    dailyRewardPersistentData.Day = value >= 0 && value < int32_t(datas.size()) ? value : 0;
    Save();
}

void DailyRewardManager::OpenPopupDay(int32_t value) {
    dailyRewardPersistentData.OpenPopupDay = value;
    Save();
}

void DailyRewardManager::ClaimFirstReward(bool value) {
    dailyRewardPersistentData.ClaimFirstReward = value;
    Save();
}

void DailyRewardManager::ClaimReward() {
    // Adding in 64 bits keeps the largest day from overflowing. Each call moves the day on
    // whatever the timer says, so call it once per claim.
    Day(int32_t(std::min<int64_t>(int64_t(Day()) + 1, std::numeric_limits<int32_t>::max())));
    // Restarted before the event, so listeners see the new day with its timer already running.
    if (ScheduleTask* task = scheduleTask()) task->Start();
    OnClaimReward();
    if (ProgressServices* services = GameScope().Find<ProgressServices>()) services->RegisterDailyGiftNotification();
    NoticeManager::CheckWorldMapInMenu();
}

std::vector<DailyRewardData*> DailyRewardManager::GetRewardDatas() {
    std::vector<DailyRewardData*> page;
    // Rounds the day down to a multiple of seven: day 9 gives first = 7 and a page of entries 7 to
    // 13.
    size_t first = size_t(std::max(Day(), 0) / 7 * 7);
    for (size_t i = first; i < first + 7 && i < datas.size(); ++i) page.push_back(&datas[i]);
    return page;
}

bool DailyRewardManager::HasAchievedReward() {
    for (DailyRewardData* d : GetRewardDatas())
        if (d->state() == DailyRewardState::Achieved) return true;
    return false;
}

std::string DailyRewardManager::GetRemainTime() {
    ScheduleTask* task = scheduleTask();
    return TimeSchedule::GetStringTime(task ? task->remainSeconds() : 0);
}

bool DailyRewardManager::IsFinished() {
    ScheduleTask* task = scheduleTask();
    // With no timer nothing counts as finished, so the current entry stays at CountDown.
    return task && task->IsFinished();
}

void DailyRewardManager::ForceFinish() {
    if (ScheduleTask* task = scheduleTask()) task->_forceFinish = true;
}

ScheduleTask* DailyRewardManager::scheduleTask() {
    // Looked up on each call and null while there is no TimeSchedule, so callers must check the
    // result.
    TimeSchedule* schedule = TimeSchedule::Instance();
    return schedule ? schedule->GetScheduleTask(ScheduleID::DailyReward) : nullptr;
}

void DailyRewardManager::Visit(engine::FieldVisitor& v) { v.Field("datas", datas); }

}  // namespace Tarvel
