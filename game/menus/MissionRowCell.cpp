/*
 * Binds a list row to one mission and redraws it from that mission's count and state. SetData
 * stores the pair and subscribes once to the manager; each achievement event then runs RefreshUI,
 * which reads the stored mission afresh.
 */
#include "game/menus/MissionRowCell.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuUi.h"
#include "game/menus/UIActionQueue.h"

namespace Tarvel {

void MissionRowCell::OnDestroy() {
    // The listener holds a bare `this`, so it must be gone before the row is.
    if (baseMissionManager) baseMissionManager->OnAchieveEvent.Unsubscribe(achieveListener_);
}

void MissionRowCell::SetData(BaseMissionManager* manager, MissionData* mission) {
    // A row moved to another manager leaves the old one first; clearing the token lets the
    // subscription below happen again.
    if (baseMissionManager && baseMissionManager.get() != manager) {
        baseMissionManager->OnAchieveEvent.Unsubscribe(achieveListener_);
        achieveListener_ = {};
    }
    baseMissionManager = manager;
    missionData = mission;
    if (!manager || !mission) return;
    ShowReward(*mission);
    if (txtDescription) txtDescription->text = mission->GetDescription();
    // With the same manager the existing listener is kept, since it picks up the new mission
    // through the member.
    if (!achieveListener_) achieveListener_ = manager->OnAchieveEvent.Subscribe([this] { RefreshUI(); });
    RefreshUI();
}

void MissionRowCell::RefreshUI() {
    if (!missionData) return;
    int32_t required = missionData->requiredCount();
    // A requirement of 0 counts as complete, which also avoids a division by zero; 3 of 4 fills
    // 0.75.
    if (progressBar) progressBar->SetFillAmount(required > 0 ? float(missionData->achievedCount) / float(required) : 1.0f);
    if (txtProgress) txtProgress->text = std::to_string(missionData->achievedCount) + "/" + std::to_string(required);
    MissionState state = missionData->state;
    MenuUi::Show(btnGo, state == MissionState::NotAchieved);
    MenuUi::Show(btnClaim, state == MissionState::Achieved);
    MenuUi::Show(tick, state == MissionState::Claimed);
    if (canvasGroup) canvasGroup->alpha = state == MissionState::Claimed ? 0.5f : 1.0f;
    MenuUi::Rewire(btnGo, [this] { OnGo(); });
    MenuUi::Rewire(btnClaim, [this] { Claim(); });
}

void MissionRowCell::OnGo() {
    MenuUi::Sound("BtnClick");
    if (missionData) UIActionQueue::Invoke(missionData->iD);
}

}  // namespace Tarvel
