#pragma once
// What every shop section shares: its pack given for a rewarded video, at most `MaxOpenFreeOneDay` times a day and
// once per run of the section's timer. The section keeps two settings, the day of the year of its last counted
// claim and the claims counted since then (`openFreeToday`, which the badges read). The section checks the shop
// badges when it starts, every frame and after a claim.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/store/Settings.h"
#include "game/data/SceneName.h"
#include "game/data/Singleton.h"
#include "game/progress/MissionID.h"
#include "game/progress/MissionManager.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/ScheduleTask.h"
#include "game/progress/TimeSchedule.h"

namespace Tarvel {

// T names its settings keys and timer as `static constexpr std::string_view DayKey, OpenFreeTodayKey` and
// `static constexpr ScheduleID Schedule`.
template <class T>
class ShopFreeModule : public Singleton<T> {
public:
    static int32_t Today() {
        auto now = TimeSchedule::GetTime();
        return now ? now->DayOfYear() : 0;
    }
    int32_t openFreeToday() const { return engine::Settings::GetInt(T::OpenFreeTodayKey, 0); }
    void    openFreeToday(int32_t value) { engine::Settings::SetInt(T::OpenFreeTodayKey, value); }
    // A missing day reads as today, which is stored first.
    int32_t day() const {
        if (!engine::Settings::HasKey(T::DayKey)) engine::Settings::SetInt(T::DayKey, Today());
        return engine::Settings::GetInt(T::DayKey, 0);
    }
    void day(int32_t value) { engine::Settings::SetInt(T::DayKey, value); }

    ScheduleTask* scheduleTask() const {
        TimeSchedule* schedule = TimeSchedule::Instance();
        return schedule ? schedule->GetScheduleTask(T::Schedule) : nullptr;
    }

    // The section's start (once): a new day clears the count; then the video's availability and the badges.
    void Start() override {
        if (isInit) return;
        if (day() != Today()) openFreeToday(0);
        CheckCanOpenByAds();
        isInit = true;
        CheckShop();
    }
    // While the video is unavailable, the moment it becomes available again; the badges every frame.
    void Update() override {
        if (update && !canOpenByAds && isInit && CheckCanOpenByAds()) OnVideoAvailable.Invoke();
        CheckShop();
    }

    // The first claim of a day is available at once; a later one when the timer has run out, up to the daily
    // limit; otherwise the availability stays as it is. True when the video can be claimed now.
    bool CheckCanOpenByAds() {
        int32_t claims = openFreeToday();
        ScheduleTask* timer = scheduleTask();
        if (claims == 0 || (claims < MaxOpenFreeOneDay && timer && timer->IsFinished())) canOpenByAds = true;
        showTimer = !canOpenByAds && claims < MaxOpenFreeOneDay;
        return canOpenByAds;
    }
    // "Free in " and the time left on the timer.
    std::string TimerText() const {
        ScheduleTask* timer = scheduleTask();
        return "Free in " + TimeSchedule::GetStringTime(timer ? timer->remainSeconds() : 0);
    }
    // One claim of the day counted: stored with today's day, the video unavailable until the restarted timer ends.
    void CountClaim() {
        day(Today());
        openFreeToday(openFreeToday() + 1);
        canOpenByAds = false;
        if (ScheduleTask* timer = scheduleTask()) timer->Start();
        CheckCanOpenByAds();
    }
    void setUpdate(bool isUpdate) { update = isUpdate; }

    bool    canOpenByAds = false;
    int32_t MaxOpenFreeOneDay = 5;
    bool    isInit = false;
    bool    update = true;
    bool    showTimer = false;         // the timer text is shown
    engine::Event<> OnVideoAvailable;  // the video became available again

protected:
    static void CheckShop() {
        if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
    }
    static void Mission(MissionID id) { MissionManager::Achieve(id, 1); }
};

}  // namespace Tarvel
