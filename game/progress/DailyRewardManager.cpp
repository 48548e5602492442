#include "game/progress/DailyRewardManager.h"

#include <algorithm>

#include "game/progress/DataPersistent.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/TimeSchedule.h"

namespace Tarvel {

DailyRewardState DailyRewardData::state() const {
    DailyRewardManager* manager = DailyRewardManager::Instance();
    int32_t current = manager ? manager->Day() : 0;
    if (day < current) return DailyRewardState::Claimed;
    if (day > current) return DailyRewardState::NotAchieve;
    return manager && manager->IsFinished() ? DailyRewardState::Achieved : DailyRewardState::CountDown;
}

void DailyRewardData::Visit(engine::FieldVisitor& v) {
    v.Field("day", day);
    v.Field("itemValues", itemValues);
}

void DailyRewardManager::Init() {
    if (auto stored = DataPersistent::ReadDataExist<DailyRewardPersistentData>(DailyRewardPersistentDataPath)) {
        dailyRewardPersistentData = *stored;
    } else {
        dailyRewardPersistentData = {};
        Save();
    }
}

bool DailyRewardManager::Save() {
    return DataPersistent::SaveData(DailyRewardPersistentDataPath, dailyRewardPersistentData);
}

bool DailyRewardManager::Clear() { return DataPersistent::ClearData(DailyRewardPersistentDataPath); }

void DailyRewardManager::Day(int32_t value) {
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
    Day(Day() + 1);
    if (ScheduleTask* task = scheduleTask()) task->Start();
    OnClaimReward();
    if (registerDailyGiftNotification) registerDailyGiftNotification();
    NoticeManager::CheckWorldMapInMenu();
}

std::vector<DailyRewardData*> DailyRewardManager::GetRewardDatas() {
    std::vector<DailyRewardData*> page;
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
    return task && task->IsFinished();
}

void DailyRewardManager::ForceFinish() {
    if (ScheduleTask* task = scheduleTask()) task->_forceFinish = true;
}

ScheduleTask* DailyRewardManager::scheduleTask() {
    TimeSchedule* schedule = TimeSchedule::Instance();
    return schedule ? schedule->GetScheduleTask(ScheduleID::DailyReward) : nullptr;
}

void DailyRewardManager::Visit(engine::FieldVisitor& v) { v.Field("datas", datas); }

}  // namespace Tarvel
