#pragma once
// The daily reward: a calendar of designed rewards, one claimable per period of the DailyReward timer, shown
// seven to a page. The page state is saved as "DailyRewardPersistentDataPath"; the caller grants the items.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/data/ItemValue.h"
#include "game/data/Singleton.h"
#include "game/progress/DailyRewardPersistentData.h"
#include "game/progress/ScheduleTask.h"

namespace Tarvel {

enum class DailyRewardState : int32_t { NotAchieve = 0, CountDown = 1, Achieved = 2, Claimed = 3 };

// One day of the calendar: its index in the list and its rewards.
class DailyRewardData {
public:
    DailyRewardState state() const;  // by Day and the timer
    void Visit(engine::FieldVisitor& v);

    int32_t                day = 0;
    std::vector<ItemValue> itemValues;
};

class DailyRewardManager : public Singleton<DailyRewardManager> {
public:
    static constexpr std::string_view DailyRewardPersistentDataPath = "DailyRewardPersistentDataPath";
    static constexpr std::string_view AssetPath = "Managers/DailyRewardManager";

    // Reads the record; a first start writes the default record at once.
    void Init();
    bool Save();
    bool Clear();
    // The cloud copy of "DailyRewardPersistentDataPath" alone.
    void BackupToSever(const std::function<void(bool)>& onComplete);
    void RestoreFromServer(const std::function<void(bool)>& onComplete);

    int32_t Day() const { return dailyRewardPersistentData.Day; }
    void Day(int32_t value);  // a day outside the list gives 0; saves
    int32_t OpenPopupDay() const { return dailyRewardPersistentData.OpenPopupDay; }
    void OpenPopupDay(int32_t value);
    bool ClaimFirstReward() const { return dailyRewardPersistentData.ClaimFirstReward; }
    void ClaimFirstReward(bool value);

    // Moves to the next day (after the last back to the first), restarts the timer and announces it.
    void ClaimReward();
    // The entries of the current page (fewer when the list ends early).
    std::vector<DailyRewardData*> GetRewardDatas();
    bool HasAchievedReward();
    std::string GetRemainTime();
    bool IsFinished();
    void ForceFinish();  // the timer counts as finished until it restarts (not stored)

    ScheduleTask* scheduleTask();
    void Visit(engine::FieldVisitor& v) override;

    std::vector<DailyRewardData> datas;
    DailyRewardPersistentData    dailyRewardPersistentData;
    engine::Event<>              OnClaimReward;

    // Local notifications: schedules the daily-gift notice.
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::DailyRewardState, "DailyRewardState", NotAchieve, CountDown, Achieved, Claimed);
