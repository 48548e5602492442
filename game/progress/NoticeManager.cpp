/*
 * Turns player progress into badge updates: the Check methods ask the managers, and
 * SendNoticeActice passes each answer to the registered badges. Start prepares the state map,
 * subscribes checks to manager events and runs a first round; OnDisable undoes the subscriptions,
 * and Update polls the spin and offer badges, which no subscription here covers. The three mission
 * flags are shared, so an event of one list can refresh the common mission tab without asking the
 * other lists.
 */
#include "game/progress/NoticeManager.h"

#include <algorithm>
#include <string>

#include "engine/time/Time.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/RewardSources.h"
#include "game/progress/SpecialOffersManager.h"
#include "game/progress/TimeSchedule.h"
#include "game/progress/TowerDataManager.h"
#include "game/progress/WeeklyMissionManager.h"

namespace Tarvel {

namespace {
// Callers test the result for null and go on without it: upgrades and video spins then count as
// unavailable.
RewardSources* Sources() { return GameScope().Find<RewardSources>(); }
}  // namespace

// Adding the same badge twice has no effect, but several badges may share an id and then change
// together. A new badge is not told the current state; it waits for the next send for its id.
void NoticeManager::AddNoticeObj(Notice* notice) {
    if (!notice) return;
    for (const auto& n : notices)
        if (n.get() == notice) return;
    notices.emplace_back(notice);
    // try_emplace keeps a state that is already there, so a badge may register before or after
    // Init without resetting anything.
    noticeState.try_emplace(notice->id, false);
}

void NoticeManager::Init() {
    for (int id = 0; id <= int(NoticeID::Play_Ticket_Ads); ++id) noticeState.try_emplace(NoticeID(id), false);
    isInit = true;
}

// Drops the notice before Init, for an id without a state entry, and up to highest level 4; level
// 5 is the first that passes. A dropped notice leaves the badges as they were.
void NoticeManager::SendNoticeActice(NoticeID id, bool isActive, std::string_view msg) {
    if (!isInit || !noticeState.count(id) || PlayerAccess::HighestLevel() <= 4) return;
    // Without a living badge of this id the recorded state stays unchanged too. Refs whose badge
    // is gone remain in the list and test false, hence the null check.
    bool any = std::any_of(notices.begin(), notices.end(), [id](const engine::Ref<Notice>& n) {
        return n && n->id == id;
    });
    if (!any) return;
    noticeState[id] = isActive;
    for (const auto& n : notices)
        if (Notice* notice = n.get()) notice->OnNotice(id, isActive, msg);
}

void NoticeManager::CheckDailyMission() {
    DailyMissionManager* m = DailyMissionManager::Instance();
    // Kept in a member because CheckMission combines it with the flags of the other two lists.
    dailyMissionActive = m && m->HasAchievedMission();
    SendNoticeActice(NoticeID::Daily_Mission, dailyMissionActive, "!");
    CheckMission();
}

void NoticeManager::CheckWeeklyMission() {
    WeeklyMissionManager* m = WeeklyMissionManager::Instance();
    weeklyMissionActive = m && m->HasAchievedMission();
    SendNoticeActice(NoticeID::Weekly_Mission, weeklyMissionActive, "!");
    CheckMission();
}

void NoticeManager::CheckAchievement() {
    AchievementManager* m = AchievementManager::Instance();
    achievementActive = m && m->HasAchievedMission();
    SendNoticeActice(NoticeID::Achievement, achievementActive, "!");
    CheckMission();
}

void NoticeManager::CheckMission() {
    SendNoticeActice(NoticeID::Tab_Mission, dailyMissionActive || weeklyMissionActive || achievementActive, "!");
}

// Also runs on each item change, whichever item it was, since OnItemChange ignores its arguments.
void NoticeManager::CheckUpgradeTower() {
    // The order must match the Upgrade_ ids: i = 2 is Ice here, and Upgrade_Mg + 2 = 16 + 2 = 18
    // is Upgrade_Ice.
    const TowerGroupId families[5] = {TowerGroupId::Mg, TowerGroupId::Acid, TowerGroupId::Ice, TowerGroupId::Cannon,
                                      TowerGroupId::Thunder};
    RewardSources* sources = Sources();
    bool anyTower = false;
    for (int i = 0; i < 5; ++i) {
        bool can = sources && sources->towerCanUpgrade(families[i]);
        SendNoticeActice(NoticeID(int(NoticeID::Upgrade_Mg) + i), can, "");
        anyTower = anyTower || can;
    }
    // Droids light their own tab and are left out of anyTower, so they do not light the tower tab.
    SendNoticeActice(NoticeID::Tab_Droid, sources && sources->towerCanUpgrade(TowerGroupId::Droid), "");
    SendNoticeActice(NoticeID::Tab_Tower, anyTower, "");
}

void NoticeManager::CheckShop() {
    if (!isInit) return;
    RewardSources* sources = Sources();
    bool any = false;
    for (NoticeID id : {NoticeID::Shop_Free_Basic_Chest, NoticeID::Shop_Free_Gold, NoticeID::Shop_Free_Gem,
                        NoticeID::Shop_Free_Booster}) {
        std::optional<ShopFreeState> state = sources ? sources->shopFreeState(id) : std::nullopt;
        // No such shop module: its badge keeps its last look and does not count toward the shop
        // tab.
        if (!state) continue;
        // The text is the number of free takes left, passed even when the mark is being hidden.
        SendNoticeActice(id, state->canOpenByAds, std::to_string(state->freeLeftToday));
        any = any || state->canOpenByAds;
    }
    SendNoticeActice(NoticeID::Tab_Shop, any, "!");
}

void NoticeManager::CheckWorldMap() {
    if (!isInit) return;
    IdleRewardManager* idle = IdleRewardManager::Instance();
    bool idleReward = idle && idle->coin > 0;
    SendNoticeActice(NoticeID::Idle_Reward, idleReward, "!");
    DailyRewardManager* daily = DailyRewardManager::Instance();
    bool dailyReward = daily && daily->HasAchievedReward();
    SendNoticeActice(NoticeID::Daily_Reward, dailyReward, "!");
    bool any = idleReward || dailyReward;
    // The poll runs here only if neither reward already lights the tab; otherwise the spin and
    // offer badges wait for the next poll from Update.
    if (!any) any = PoolCheckWorldMap();
    SendNoticeActice(NoticeID::Tab_World_Map, any, "!");
}

// Sends the spin badge and the three offer badges, and returns whether any of them has something
// to collect, for the world map tab.
bool NoticeManager::PoolCheckWorldMap() {
    TimeSchedule* schedule = TimeSchedule::Instance();
    ScheduleTask* spinTask = schedule ? schedule->GetScheduleTask(ScheduleID::Lucky_Spin_Free) : nullptr;
    RewardSources* sources = Sources();
    // A free spin is ready when its timer has finished; failing that, a remaining video spin is
    // enough. A missing timer task counts as not ready.
    bool spin = (spinTask && spinTask->IsFinished()) || (sources && sources->spinVideoLeftInMenu());
    SendNoticeActice(NoticeID::Free_Lucky_Spin, spin, "!");
    SpecialOffersManager* offers = SpecialOffersManager::Instance();
    bool offer = offers && offers->HasAdsOffer();
    for (NoticeID id : {NoticeID::Free_Special_Offer, NoticeID::Free_Special_Offer_1, NoticeID::Free_Special_Offer_2})
        SendNoticeActice(id, offer, "!");
    return spin || offer;
}

void NoticeManager::CheckWorldMapInMenu() {
    RewardSources* sources = Sources();
    if (!sources || !sources->isMenuScene()) return;
    if (NoticeManager* manager = Instance()) manager->CheckWorldMap();
}

// Init has to come first, because notices sent before it are dropped and the first round of checks
// below would show nothing.
void NoticeManager::Start() {
    Init();
    // Ties one check to the reset, achieve and claim events of a mission list; a list that does
    // not exist is passed over.
    auto follow = [this](BaseMissionManager* m, void (NoticeManager::*check)()) {
        if (!m) return;
        engine::Ref<BaseMissionManager> source(m);
        for (engine::Event<>* e : {&m->OnResetEvent, &m->OnAchieveEvent, &m->OnClaimEvent}) {
            engine::EventToken token = e->Subscribe([this, check] { (this->*check)(); });
            // e points into the manager, so the Ref is tested first: once the manager is gone, the
            // event must not be touched.
            unsubscribes.push_back([source, e, token]() mutable {
                if (source) e->Unsubscribe(token);
            });
        }
    };
    follow(DailyMissionManager::Instance(), &NoticeManager::CheckDailyMission);
    follow(WeeklyMissionManager::Instance(), &NoticeManager::CheckWeeklyMission);
    follow(AchievementManager::Instance(), &NoticeManager::CheckAchievement);
    if (TowerDataManager* towers = PlayerAccess::Towers()) {
        engine::Ref<TowerDataManager> source(towers);
        for (ChangeTowerEvent* e : {&towers->OnUpgradeTower, &towers->OnEvolveTower, &towers->OnUnlockTower}) {
            engine::EventToken token = e->Subscribe([this](ItemID id) { OnUpgradeTower(id); });
            unsubscribes.push_back([source, e, token]() mutable {
                if (source) e->Unsubscribe(token);
            });
        }
    }
    if (ItemManager* items = PlayerAccess::Items()) {
        engine::Ref<ItemManager> source(items);
        engine::EventToken token =
            items->OnItemChange.Subscribe([this](ItemID id, int32_t value) { OnItemChange(id, value); });
        unsubscribes.push_back([source, token]() mutable {
            if (source) source->OnItemChange.Unsubscribe(token);
        });
    }
    // The mission tab is sent after each of these three, and only the last send has all three
    // flags up to date.
    CheckDailyMission();
    CheckWeeklyMission();
    CheckAchievement();
    CheckUpgradeTower();
    CheckShop();
    CheckWorldMap();
}

// The subscribed callbacks hold a bare this, so they must be removed before this object goes away.
// Clearing the list keeps a second call from unsubscribing twice.
void NoticeManager::OnDisable() {
    for (auto& undo : unsubscribes) undo();
    unsubscribes.clear();
}

// Adds up frame time until it reaches coolDown, then polls on the following frame and starts again
// from 0.
void NoticeManager::Update() {
    if (time < coolDown) {
        time += engine::Time::deltaTime();
        return;
    }
    time = 0;
    PoolCheckWorldMap();
}

}  // namespace Tarvel
