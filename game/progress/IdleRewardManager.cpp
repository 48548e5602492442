/*
 * Turns elapsed sub-periods of the idle reward timer into coins, shows the total and pays it out
 * on a claim. The timer task holds the real state, since waiting coins are recomputed from its
 * achieved and used counts and never added up here. A claim runs as a routine across frame ends,
 * and IsInit keeps Update from recounting until it is done.
 */
#include "game/progress/IdleRewardManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/progress/MissionManager.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/ProgressScreens.h"
#include "game/progress/ProgressServices.h"
#include "game/progress/RewardSources.h"
#include "game/progress/ScheduleData.h"
#include "game/progress/TimeSchedule.h"

namespace Tarvel {

void IdleRewardManager::Start() {
    if (engine::Button* button = btnClaim.get()) {
        // Clearing first leaves a single handler even if Start runs again.
        button->onClick.Clear();
        button->onClick.Subscribe([] {
            if (ProgressServices* services = GameScope().Find<ProgressServices>()) services->PlaySound("BtnClick");
            if (IdleRewardPopup* popup = GameScope().Find<IdleRewardPopup>()) popup->OpenIdleRewardPopup();
        });
    }
    IsInit = true;
}

// Unpaid sub-periods times the rate: at highest level 8 the rate is 20, so 10 achieved with 4 used
// gives 120. The product is 64-bit and capped before narrowing.
int32_t IdleRewardManager::WaitingCoins() {
    ScheduleTask* task = scheduleTask();
    if (!task) return 0;
    int64_t periods = int64_t(task->achievedPeriodCount()) - task->usedPeriodCount;
    if (periods <= 0) return 0;
    return int32_t(std::min<int64_t>(periods * coinPerSecond(), std::numeric_limits<int32_t>::max()));
}

void IdleRewardManager::Update() {
    if (!update || !IsInit) return;
    coin = WaitingCoins();
    // The notice check runs just when the amount changes, while the text is rewritten on each
    // active update.
    if (coin != prevCoin) {
        NoticeManager::CheckWorldMapInMenu();
        prevCoin = coin;
    }
    if (engine::Text* text = txtCoinCount.get()) text->text = std::to_string(coin);
}

int32_t IdleRewardManager::coinPerSecond() const { return PlayerAccess::HighestLevel() + 12; }

std::string IdleRewardManager::TotalTime() {
    ScheduleTask* task = scheduleTask();
    if (!task || !task->data()) return TimeSchedule::GetStringTime(0);
    // Subtracts paid sub-periods only, so a partly run one still counts: 200 seconds run, 60 per
    // period and 3 used leave 20.
    return TimeSchedule::GetStringTime(task->runSeconds() - task->data()->onePeriodSeconds * task->usedPeriodCount);
}

void IdleRewardManager::ClaimReward(bool isX2) {
    StartRoutine(ClaimRoutine(isX2));
    NoticeManager::CheckWorldMapInMenu();
}

engine::Routine IdleRewardManager::ClaimRoutine(bool isX2) {
    coin = WaitingCoins();
    if (coin <= 0) co_return;
    co_await engine::WaitEndOfFrame{};

    ScheduleTask* task = scheduleTask();
    if (!task) co_return;
    RewardSources* presenter = GameScope().Find<RewardSources>();
    if (!presenter) {
        // Without the presenter nothing would earn the coins: keep them waiting rather than lose them.
        engine::Log::Error("IdleRewardManager: no reward presenter; the idle coins stay unclaimed");
        co_return;
    }
    // The coins and the sub-periods they pay come from one reading of the timer, taken now: a second claim of the
    // same frame finds nothing left to pay, and sub-periods run since the widget last counted are paid, not lost.
    int32_t achieved = task->achievedPeriodCount();
    int64_t periods = int64_t(achieved) - task->usedPeriodCount;
    if (periods <= 0) {
        coin = 0;
        co_return;
    }
    // From here Update leaves coin alone, so it keeps the paid amount until the routine ends.
    IsInit = false;
    int64_t amount = periods * coinPerSecond() * (isX2 ? 2 : 1);
    coin = int32_t(std::min<int64_t>(amount, std::numeric_limits<int32_t>::max()));
    if (!presenter->OnShowList(ItemSourceEarn::IdleReward, {ItemValue{ItemID::Coin, coin}}, "IdleReward", nullptr, true, nullptr,
                    0.0f, 9999)) {
        IsInit = true;  // not earned: the sub-periods stay unpaid
        co_return;
    }
    // Stores the count that was paid, not a fresh reading, so a sub-period completed since stays
    // claimable.
    task->usedPeriodCount = achieved;
    if (task->IsFinished()) {
        task->Init();
        if (ProgressServices* services = GameScope().Find<ProgressServices>())
            services->RegisterIdleRewardNotification();
    }
    // Saved after both the used count and a possible restart, so the record holds the final timer
    // state.
    if (TimeSchedule* schedule = TimeSchedule::Instance()) schedule->Save();
    co_await engine::WaitEndOfFrame{};

    IsInit = true;
    // Counts one per paid claim, whatever the amount; the early exits above skip it.
    MissionManager::Achieve(MissionID::Claim_Idle_Reward, 1);
}

// Null without a TimeSchedule, so callers must check.
ScheduleTask* IdleRewardManager::scheduleTask() {
    TimeSchedule* schedule = TimeSchedule::Instance();
    return schedule ? schedule->GetScheduleTask(ScheduleID::IdleReward) : nullptr;
}

void IdleRewardManager::Visit(engine::FieldVisitor& v) {
    v.Field("btnClaim", btnClaim);
    v.Field("txtCoinCount", txtCoinCount);
}

}  // namespace Tarvel
