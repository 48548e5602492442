/*
 * Shows the achievements as a recycled list and pays the gems of a finished one. PopupAchievement
 * listens to its manager's reset event; each refresh sorts the active missions into `data`, and
 * the list then asks for the cells it needs by index. A cell bound to a mission starts the claim
 * itself and hands the overlay two callbacks, one to reset the manager and one to offer the double
 * reward.
 */
#include "game/menus/PopupAchievement.h"

#include <algorithm>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ClaimSave.h"
#include "game/menus/DoubleReward.h"
#include "game/menus/MenuUi.h"
#include "game/progress/PlayerAccess.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {


// ---- AchievementCell

void AchievementCell::Visit(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("item", item);
    v.Field("txtGemReward", txtGemReward);
    v.Field("txtDescription", txtDescription);
    v.Field("progressBar", progressBar);
    v.Field("txtProgress", txtProgress);
    v.Field("btnGo", btnGo);
    v.Field("btnClaim", btnClaim);
    v.Field("tick", tick);
}

void AchievementCell::ShowReward(const MissionData& mission) {
    // Kept as a field because OnClaim and OnAds pay from this number and do not read the mission
    // again.
    gemReward = mission.GemReward();
    if (txtGemReward) txtGemReward->text = std::to_string(gemReward);
}

bool AchievementCell::OnClaim() {
    FxClaimItemManager* fx = FxClaimItemManager::Instance();
    // Only a mission in the Achieved state gets past this line; an unbound cell is refused as
    // well.
    if (!missionData || !baseMissionManager || missionData->state != MissionState::Achieved) return false;
    if (!fx || !PlayerAccess::Items()) {
        engine::Log::Error("AchievementCell: no player items; the achievement stays unclaimed");
        return false;
    }
    MenuUi::Sound("BtnClick");
    // The overlay calls back later, when the cell or the manager may be gone, so the callbacks
    // hold Refs and test them before use. The id and the amount are copied before the claim, so
    // the payment stays that of the step being claimed, whatever the claim changes.
    engine::Ref<AchievementCell> self(this);
    engine::Ref<BaseMissionManager> manager = baseMissionManager;
    const MissionID id = missionData->iD;
    const int32_t gems = gemReward;
    // The gems and the claimed mark are one change, so leaving while the gems fly can never pay the step twice;
    // the claim comes first, as the overlay's close (the next step) may follow at once.
    ClaimSave::Run(Location, [&] {
        manager->OnClaim(id);
        fx->OnShowList(ItemSourceEarn::Achievement, {ItemValue(ItemID::Gem, gems)}, Location,
                       [manager] {
                           if (manager) manager->Reset();
                       },
                       true,
                       [self] {
                           if (self) self->OnAds();
                       },
                       0, 9999);
    });
    RefreshUI();
    return true;
}

void AchievementCell::OnAds() {
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->buttonPress(Location, FirebaseManager::BtnID::Video);
    DoubleReward::Offer(Location, ItemSourceEarn::Achievement, ItemValue(ItemID::Gem, gemReward), 9999);
}

// ---- PopupAchievement

void PopupAchievement::Visit(engine::FieldVisitor& v) {
    v.Field("list", list);
    v.Field("cellTemplate", cellTemplate);
}

void PopupAchievement::OnDestroy() {
    // The listener captures a bare `this`, so it must not outlive the popup.
    if (baseMissionManager) baseMissionManager->OnResetEvent.Unsubscribe(resetListener_);
}

std::vector<MissionData*> PopupAchievement::Sorted(std::vector<MissionData*> missions) {
    // Compares the numeric values of the state enum, so reordering MissionState reorders the list.
    // With A claimed, B achieved and C achieved the result is B, C, A: the stable sort keeps B
    // ahead of C.
    std::stable_sort(missions.begin(), missions.end(), [](const MissionData* a, const MissionData* b) {
        return int32_t(a->state) < int32_t(b->state);
    });
    return missions;
}

void PopupAchievement::SetData(BaseMissionManager* manager) {
    // Leaves the former manager first, so a repeated SetData never ends with two listeners
    // refreshing the same list.
    if (baseMissionManager) baseMissionManager->OnResetEvent.Unsubscribe(resetListener_);
    resetListener_ = {};
    baseMissionManager = manager;
    // A null manager leaves the popup detached: no listener is added and RefreshUI returns at
    // once.
    if (!manager) return;
    resetListener_ = manager->OnResetEvent.Subscribe([this] { RefreshUI(); });
    // The source is set before the refresh, because the reload takes its cells from it.
    if (list) list->source = this;
    RefreshUI();
}

void PopupAchievement::RefreshUI() {
    if (!baseMissionManager) return;
    data = Sorted(baseMissionManager->activeMissionDatas());
    if (list) list->ReloadData();
}

int PopupAchievement::GetNumberOfCells(engine::RecyclingList&) { return int(data.size()); }

float PopupAchievement::GetCellViewSize(engine::RecyclingList&, int) { return CellSize; }

engine::GameObject* PopupAchievement::GetCellView(engine::RecyclingList& l, int dataIndex) {
    if (!cellTemplate || dataIndex < 0 || dataIndex >= int(data.size())) return nullptr;
    engine::GameObject* view = l.GetCellView(cellTemplate->gameObject());
    if (!view) return nullptr;
    view->SetName("Cell " + std::to_string(dataIndex));
    // The view may have shown another row before, so it is bound again each time it is handed out.
    if (auto* cell = view->GetComponent<AchievementCell>()) cell->SetData(baseMissionManager.get(), data[size_t(dataIndex)]);
    return view;
}

}  // namespace Tarvel
