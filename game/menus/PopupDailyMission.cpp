/*
 * Shows the missions and the milestone rewards of one mission manager, which holds the state they
 * all share. PopupDailyMission sorts the active missions and feeds them to recycled MissionCell
 * rows, whose claim turns a finished mission into points. MissionRewardCell compares those points
 * with its milestone and pays its reward through the claim overlay, once per milestone. The popup
 * and the reward cells redraw on the manager's claim event, and the popup also on its reset event.
 * Update watches the schedule and starts a new period when the old one ends.
 */
#include "game/menus/PopupDailyMission.h"

#include <algorithm>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ClaimSave.h"
#include "game/menus/DoubleReward.h"
#include "game/menus/ItemWidgets.h"
#include "game/menus/MenuUi.h"
#include "game/progress/MissionManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TimeSchedule.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

namespace {
bool IsChest(ItemID id) { return id == ItemID::Chest_Basic || id == ItemID::Chest_Rare || id == ItemID::Chest_Epic; }

}  // namespace

// ---- MissionCell

void MissionCell::Visit(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("txtPoint", txtPoint);
    v.Field("txtDescription", txtDescription);
    v.Field("progressBar", progressBar);
    v.Field("txtProgress", txtProgress);
    v.Field("btnGo", btnGo);
    v.Field("btnClaim", btnClaim);
    v.Field("tick", tick);
}

void MissionCell::ShowReward(const MissionData& mission) {
    // A mission without a setting shows 0 points.
    if (txtPoint) txtPoint->text = std::to_string(mission.setting ? mission.setting->point : 0);
}

void MissionCell::OnClaim() {
    if (!missionData || !baseMissionManager) return;
    MenuUi::Sound("ReceiveReward");
    // Missions pay points: the claim moves them to the track (saved by the manager). Only a claim that took
    // counts toward the mission of completing missions, so a second press of a stale row counts nothing.
    MissionID id = missionData->iD;
    if (baseMissionManager->OnClaim(id)) MissionManager::Achieve(MissionID::Complete_Mission, 1);
    // Redraws after a refused claim too, so a stale row catches up with the mission's real state.
    RefreshUI();
}

// ---- MissionRewardCell

void MissionRewardCell::Visit(engine::FieldVisitor& v) {
    v.Field("achieveFx", achieveFx);
    v.Field("btnClaim", btnClaim);
    v.Field("imgItem", imgItem);
    v.Field("txtRequiredPoint", txtRequiredPoint);
    v.Field("txtValue", txtValue);
}

void MissionRewardCell::OnDestroy() {
    // The listener captures a bare this, so the manager would call into a destroyed cell if it
    // stayed subscribed.
    if (baseMissionManager) baseMissionManager->OnClaimEvent.Unsubscribe(claimListener_);
}

// Enlarges chest sprites against other items: 1.3 for the basic and rare chest, 1.7 for the epic
// one.
float MissionRewardCell::ItemScale(ItemID id) {
    if (id == ItemID::Chest_Basic || id == ItemID::Chest_Rare) return 1.3f;
    if (id == ItemID::Chest_Epic) return 1.7f;
    return 1.0f;
}

// Looks the milestone up afresh on each call instead of keeping the pointer, since a pointer into
// the manager's vector goes bad when that vector is rebuilt. Returns null without a manager or for
// an index outside the list.
RewardData* MissionRewardCell::rewardData() {
    if (!baseMissionManager || !baseMissionManager->rewardDataManager) return nullptr;
    auto& datas = baseMissionManager->rewardDataManager->rewardDatas;
    return index >= 0 && index < int32_t(datas.size()) ? &datas[size_t(index)] : nullptr;
}

// Binds the cell to a milestone and may be called repeatedly. Under the same manager only the
// index and texts change and the one subscription stays, because RefreshUI finds its milestone
// through the current index.
void MissionRewardCell::SetData(BaseMissionManager* manager, int32_t _index) {
    // The old listener must go while baseMissionManager still points to its manager. Emptying the
    // token then lets the check further down subscribe to the new one.
    if (baseMissionManager && baseMissionManager.get() != manager) {
        baseMissionManager->OnClaimEvent.Unsubscribe(claimListener_);
        claimListener_ = {};
    }
    baseMissionManager = manager;
    index = _index;
    RewardData* reward = rewardData();
    rewards = reward ? reward->itemValues : std::vector<ItemValue>{};
    // A milestone with no items keeps its point label, if it exists, but shows no icon or amount.
    // Its empty rewards also keep RefreshUI and OnClaim from offering a claim.
    if (!reward || rewards.empty()) {
        engine::Log::Error("MissionRewardCell: milestone " + std::to_string(index) + " has no reward");
        if (txtRequiredPoint) txtRequiredPoint->text = reward ? std::to_string(reward->requiredPoint) : "";
        if (txtValue) txtValue->text = "";
        if (imgItem) imgItem->sprite.clear();
    } else {
        if (txtRequiredPoint) txtRequiredPoint->text = std::to_string(reward->requiredPoint);
        if (imgItem) {
            imgItem->sprite = ItemSprite(rewards[0].item);
            float s = ItemScale(rewards[0].item);
            imgItem->transform()->SetLocalScale({s, s, 1});
        }
        if (txtValue) txtValue->text = "x" + std::to_string(rewards[0].value);
    }
    // Subscribes only when no token is held, so rebinding doesn't stack up listeners that each
    // redraw the cell.
    if (manager && !claimListener_) claimListener_ = manager->OnClaimEvent.Subscribe([this] { RefreshUI(); });
    RefreshUI();
}

void MissionRewardCell::RefreshUI() {
    // Starts from the locked look with no click handler, then adds what the state allows. For a
    // milestone at 60 points, 50 claimed points leave it locked, 60 light the effect and wire the
    // button, and a paid one turns grey.
    MenuUi::Rewire(btnClaim, nullptr);
    if (imgItem) imgItem->color = engine::Color::white();
    MenuUi::Show(achieveFx, false);
    RewardData* reward = rewardData();
    if (!reward || !baseMissionManager) return;
    if (reward->isRewarded) {
        if (imgItem) imgItem->color = {147 / 255.0f, 147 / 255.0f, 147 / 255.0f, 1};
    } else if (baseMissionManager->ClaimedPoint() >= reward->requiredPoint && !rewards.empty()) {
        MenuUi::Show(achieveFx, true);
        MenuUi::Rewire(btnClaim, [this] { OnClaim(); });
    }
}

// Pays the milestone and returns true, or returns false and changes nothing. The conditions are
// tested again here because the state may have moved on since RefreshUI wired the button.
bool MissionRewardCell::OnClaim() {
    RewardData* reward = rewardData();
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    if (!reward || !baseMissionManager || rewards.empty() || reward->isRewarded ||
        baseMissionManager->ClaimedPoint() < reward->requiredPoint)
        return false;
    if (!fx || !PlayerAccess::Items()) {
        engine::Log::Error("MissionRewardCell: no player items; milestone " + std::to_string(index) + " stays unpaid");
        return false;
    }
    MenuUi::Sound("BtnClick");
    const ItemValue first = rewards[0];
    std::vector<ItemValue> paid{first};
    int32_t chest = NoChest;
    // A chest is paid as its contents, not as a chest item. The converted list is kept in
    // chestRewards so that OnAds can later pick from what was really paid; other items go through
    // unchanged with NoChest.
    if (IsChest(first.item)) {
        // The chest's contents times its count, with the chest's opening.
        chestRewards = FxClaimItemManager::ConvertChest({first});
        paid = chestRewards;
        chest = int32_t(first.item);
    }
    engine::Ref<MissionRewardCell> self(this);
    BaseMissionManager* manager = baseMissionManager.get();
    // The payout, the paid mark and the manager's save run together in one claim, so the milestone
    // isn't recorded apart from its reward. The block captures locals by reference and is
    // therefore valid only while this call is running.
    ClaimSave::Run(Location, [&] {
        fx->OnShowList(ItemSourceEarn::MissionDaily, paid, Location, nullptr, true,
                       [self] {
                           if (self) self->OnAds();
                       },
                       0, chest);
        reward->isRewarded = true;
        manager->Save();
    });
    RefreshUI();
    return true;
}

// Offers a double of the reward just claimed. A plain item is offered as it is; for a chest, one
// random entry of its paid contents is the base, so a chest that gave three entries offers one of
// them.
void MissionRewardCell::OnAds() {
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress(Location, FirebaseManager::BtnID::Video);
    if (rewards.empty()) return;
    const ItemValue first = rewards[0];
    if (!IsChest(first.item)) {
        DoubleReward::Offer(Location, ItemSourceEarn::MissionDaily, first, NoChest);
        return;
    }
    if (chestRewards.empty()) return;
    ItemValue base = chestRewards[size_t(engine::Random::Range(0, int(chestRewards.size())))];
    DoubleReward::Offer(Location, ItemSourceEarn::MissionDaily, base, int32_t(first.item));
}

// A null object or one without a MissionRewardCell is skipped quietly.
void MissionRewardCells::setRewardCell(engine::GameObject* cell, BaseMissionManager& manager, int32_t i) {
    if (auto* reward = cell ? cell->GetComponent<MissionRewardCell>() : nullptr) reward->SetData(&manager, i);
}

// ---- PopupDailyMission

void PopupDailyMission::Visit(engine::FieldVisitor& v) {
    v.Field("list", list);
    v.Field("cellTemplate", cellTemplate);
    v.Field("progressBar", progressBar);
    v.Field("txtRemainTime", txtRemainTime);
    v.Field("update", update);
}

// Works on the manager currently held, so it has to run before baseMissionManager is replaced.
// OnDestroy needs it as well, since both listeners capture a bare this.
void PopupDailyMission::Unlisten() {
    if (!baseMissionManager) return;
    baseMissionManager->OnClaimEvent.Unsubscribe(claimListener_);
    baseMissionManager->OnResetEvent.Unsubscribe(resetListener_);
    claimListener_ = {};
    resetListener_ = {};
}

void PopupDailyMission::OnDestroy() { Unlisten(); }

// Orders by the numeric value of the state, then by the higher achieved count. Counts of 3, 7 and
// 3 in one state become 7, 3, 3, and the stable sort keeps the two equal missions in their given
// order, so rows don't swap places on a redraw. The list is taken by value, leaving the caller's
// order alone.
std::vector<MissionData*> PopupDailyMission::Sorted(std::vector<MissionData*> missions) {
    std::stable_sort(missions.begin(), missions.end(), [](const MissionData* a, const MissionData* b) {
        if (a->state != b->state) return int32_t(a->state) < int32_t(b->state);
        return a->achievedCount > b->achievedCount;
    });
    return missions;
}

void PopupDailyMission::SetData(BaseMissionManager* manager) {
    // Each listener is attached once, to the manager shown.
    Unlisten();
    baseMissionManager = manager;
    // With no manager the popup stays unbound: RefreshUI and Update both return early.
    if (!manager) return;
    claimListener_ = manager->OnClaimEvent.Subscribe([this] { RefreshUI(); });
    resetListener_ = manager->OnResetEvent.Subscribe([this] { RefreshUI(); });
    // Set before RefreshUI, whose reload asks this source for its cells.
    if (list) list->source = this;
    RefreshUI();
}

void PopupDailyMission::RefreshUI() {
    if (!baseMissionManager) return;
    if (progressBar) progressBar->SetData(baseMissionManager.get());
    // Rebuilt before the reload, because the row count and each row's mission are read from data.
    // It holds pointers to the missions, not copies, so it must be refreshed when the manager
    // changes its set; the reset listener does that.
    data = Sorted(baseMissionManager->activeMissionDatas());
    if (list) list->ReloadData();
}

void PopupDailyMission::Update() {
    // The update flag lets an instance show the missions without driving the schedule or the
    // countdown.
    if (!update || !baseMissionManager) return;
    TimeSchedule* schedule = TimeSchedule::Instance();
    ScheduleTask* task = schedule ? schedule->GetScheduleTask(baseMissionManager->missionSettingObject.scheduleID) : nullptr;
    if (!task) return;
    if (task->IsFinished()) {
        // A new period: new missions and rewards, and the timer starts again.
        baseMissionManager->Reset();
        // Fetched again by its id after the reset instead of reusing the earlier pointer. The
        // restart comes before the label is written, so the text shows the new period's time; a
        // task left finished would also send the next frame into Reset again.
        if (ScheduleTask* again = schedule->GetScheduleTask(baseMissionManager->missionSettingObject.scheduleID))
            again->Start();
        task = schedule->GetScheduleTask(baseMissionManager->missionSettingObject.scheduleID);
        if (!task) return;
    }
    if (txtRemainTime) txtRemainTime->text = "Refreshed after " + TimeSchedule::GetStringTime(task->remainSeconds());
}

// Counts the sorted snapshot, not the manager's live list, so the count matches the indexes
// GetCellView reads.
int PopupDailyMission::GetNumberOfCells(engine::RecyclingList&) { return int(data.size()); }

float PopupDailyMission::GetCellViewSize(engine::RecyclingList&, int) { return CellSize; }

engine::GameObject* PopupDailyMission::GetCellView(engine::RecyclingList& l, int dataIndex) {
    if (!cellTemplate || dataIndex < 0 || dataIndex >= int(data.size())) return nullptr;
    // The list may hand back a view that showed another mission, so the name and the data are set
    // on every request.
    engine::GameObject* view = l.GetCellView(cellTemplate->gameObject());
    if (!view) return nullptr;
    view->SetName("Cell " + std::to_string(dataIndex));
    if (auto* cell = view->GetComponent<MissionCell>()) cell->SetData(baseMissionManager.get(), data[size_t(dataIndex)]);
    return view;
}

}  // namespace Tarvel
