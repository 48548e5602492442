#include "game/tutorial/GameTipManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/QuorFormat.h"
#include "game/data/Tables.h"
#include "game/tutorial/ObjectMarker.h"
#include "game/tutorial/TutorialManager.h"

namespace Tarvel {

namespace {

using TipState = GameTip::TipState;

GameTipSaves* Saves() { return GameScope().Find<GameTipSaves>(); }

bool IsShown(GameTipEnum id) {
    GameTipSaves* s = Saves();
    return s && s->IsShown(id);
}

template <class E>
std::string EnumText(E value) {
    for (auto& [name, v] : engine::EnumInfo<E>::Names())
        if (v == int32_t(value)) return std::string(name);
    return std::to_string(int32_t(value));
}

// An ease-out that overshoots a little before it settles at 1.
float BackOut(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

engine::Vector2 GameTip::GetOffset() const {
    const float d = rc.DialogueOffset;
    switch (rc.DialogueShowFromDirection) {
        case GameTipDirection::Up: return {0, d};
        case GameTipDirection::Down: return {0, -d};
        case GameTipDirection::Left: return {-d, 0};
        case GameTipDirection::Right: return {d, 0};
        default: return {0, 0};
    }
}

void GameTipManager::Raise(GameTipTriggerEnum ev) {
    if (GameTipManager* m = GetInstance()) m->OnEventGameTip(ev);
}

void GameTipManager::Awake() {
    Singleton::Awake();
    if (Instance() != this) {
        // The scene already has its manager: this one goes at once.
        engine::Object::Destroy(gameObject());
        return;
    }
    registered_ = true;
    LoadTips();
    if (can_GameTip) can_GameTip->SetActive(false);
    if (btn_close) {
        btn_close->onClick.Clear();
        btn_close->onClick.Subscribe([this] { OnClickClose(); });
    }
}

void GameTipManager::OnDestroy() {
    if (!registered_) return;
    // A tip that held the game paused lets go with its manager.
    pause_.Release();
    Singleton::OnDestroy();
}

void GameTipManager::LoadTips() {
    allTips.clear();
    current_.reset();
    for (GameTipRecord& row : Tables::Instance().GameTips().Get()) {
        if (IsShown(row.Id)) continue;
        GameTip tip;
        tip.rc = std::move(row);
        allTips.push_back(std::move(tip));
    }
}

GameTip* GameTipManager::CurrentTip() const {
    return current_ ? const_cast<GameTip*>(&allTips[*current_]) : nullptr;
}

void GameTipManager::OnEventGameTip(GameTipTriggerEnum ev) {
    for (size_t i = 0; i < allTips.size(); ++i) {
        GameTip& tip = allTips[i];
        if (tip.State == TipState::Idle && ev == tip.rc.EventTriggerIn && !IsShown(tip.rc.Id)) {
            tip.State = TipState::Wait;
            tip.timeToShow = float(engine::Time::time()) + tip.rc.TimePenaltyFromTrigger;
        }
        // A tip whose in and out events are the same is disarmed at once.
        if (tip.State == TipState::Wait && ev == tip.rc.EventTriggerOut) {
            tip.State = TipState::Idle;
            tip.timeToShow = -1;
        }
        if (tip.State == TipState::Showing && ev == tip.rc.EventTriggerOut && current_ == i) CloseCurrentTip();
    }
}

// The close button answers the tip on screen only: a tip still waiting its turn was never seen, so the press does
// not disarm it.
void GameTipManager::OnClickClose() {
    GameTip* tip = CurrentTip();
    if (tip && tip->rc.EventTriggerOut == GameTipTriggerEnum::OnClickButton) CloseCurrentTip();
}

void GameTipManager::OnRscChanged(const std::vector<int>& rsc) {
    const int before = currentRsc.empty() ? 0 : currentRsc[0];
    const int now = rsc.empty() ? 0 : rsc[0];
    if (before < 100 && now >= 100) OnEventGameTip(GameTipTriggerEnum::OnGoldReach100);
    if (before < 150 && now >= 150) OnEventGameTip(GameTipTriggerEnum::OnGoldReach150);
    currentRsc = rsc.empty() ? std::vector<int>{0} : rsc;
}

void GameTipManager::OnLifeChanged(int life) {
    if (life <= 5 && currentLife > 5) OnEventGameTip(GameTipTriggerEnum::OnHpFallBelow5);
    currentLife = life;
}

void GameTipManager::Update() {
    // A tip on screen steps aside while a screen covers the layer, and comes back when it closes.
    if (GameTip* tip = CurrentTip(); tip && can_GameTip) {
        const bool covered = isCovered && isCovered(*tip);
        if (can_GameTip->activeSelf() == covered) can_GameTip->SetActive(!covered);
    }
    Animate();
    cooldownCheck -= engine::Time::deltaTime();
    if (cooldownCheck > 0) return;
    cooldownCheck = 1;
    // A tip due while a tutorial plays, another tip is up or a popup covers the layer stays armed for a later check.
    if (current_ || TutorialManager::IsPlaying()) return;
    const float now = float(engine::Time::time());
    for (GameTip& tip : allTips)
        if (tip.State == TipState::Wait && tip.timeToShow <= now && !(isCovered && isCovered(tip))) {
            ShowTip(tip);
            return;
        }
}

void GameTipManager::ShowTip(GameTip& tip) {
    if (current_) CloseCurrentTip();
    engine::Log::Info("Game tip shown: " + EnumText(tip.rc.Id));
    if (GameTipSaves* s = Saves()) s->MarkShown(tip.rc.Id);
    else engine::Log::Error("GameTipManager: the shown tips cannot be saved (no GameTipSaves)");
    // A tip that holds the game still takes every pointer for a moment, so a tap meant for the game is not lost on
    // it; over a running battle the game keeps its taps, and only the tip's own button waits out that moment.
    blockLeft_ = BlockSeconds;
    if (img_blockInput) img_blockInput->gameObject()->SetActive(tip.rc.PauseGame);
    if (btn_close) btn_close->interactable = false;
    tip.State = TipState::Showing;
    if (can_GameTip) can_GameTip->SetActive(true);
    current_ = size_t(&tip - allTips.data());
    shownFor_ = 0;

    if (ObjectMarker* marker = ObjectMarker::Get(tip.rc.Marker)) {
        if (rct_HandGroup && rct_TipParent) {
            const engine::Vector2 vp = marker->ViewportPoint();
            const engine::Vector2 size = rct_TipParent->size, pivot = rct_TipParent->pivot;
            rct_HandGroup->gameObject()->SetActive(true);
            rct_HandGroup->transform()->SetLocalPosition(
                {vp.x * size.x - pivot.x * size.x, vp.y * size.y - pivot.y * size.y, 0});
        }
    } else {
        engine::Log::Error("marker " + EnumText(tip.rc.Marker) + " đã bị xóa hoặc không tồn tại trong scene");
    }
    if (tmp_message) tmp_message->text = QuorFormat::Break(tip.rc.Message);
    if (rct_Dialogue && rct_HandGroup) {
        const engine::Vector3 at = rct_HandGroup->transform()->localPosition();
        const engine::Vector2 off = tip.GetOffset();
        engine::Vector2 p{at.x + off.x, at.y + off.y};
        // The whole bubble stays on the screen, whatever the marked point and offset.
        if (rct_TipParent) {
            const engine::Vector2 room{(rct_TipParent->size.x - rct_Dialogue->size.x) / 2,
                                       (rct_TipParent->size.y - rct_Dialogue->size.y) / 2};
            p.x = std::clamp(p.x, -room.x, room.x);
            p.y = std::clamp(p.y, -room.y, room.y);
        }
        rct_Dialogue->transform()->SetLocalPosition({p.x, p.y, 0});
    }
    // Only a tip that closes on the close button shows one; the others close on what they ask the player to do.
    if (btn_close) btn_close->gameObject()->SetActive(tip.rc.EventTriggerOut == GameTipTriggerEnum::OnClickButton);
    Animate();
    if (tip.rc.PauseGame) pause_.Hold(0);
}

void GameTipManager::CloseCurrentTip() {
    if (can_GameTip) can_GameTip->SetActive(false);
    if (!current_) return;
    GameTip& tip = allTips[*current_];
    tip.State = TipState::Done;
    tip.timeToShow = -1;
    // Only this tip's own pause goes: a screen that paused the game too keeps it paused.
    pause_.Release();
    current_.reset();
}

// The hand bobs toward the marked point and back; the bubble grows in after a short delay. Both run in real time,
// so they move while a tip holds the game still.
void GameTipManager::Animate() {
    if (blockLeft_ > 0) {
        blockLeft_ -= engine::Time::unscaledDeltaTime();
        if (blockLeft_ <= 0) {
            if (img_blockInput) img_blockInput->gameObject()->SetActive(false);
            if (btn_close) btn_close->interactable = true;
        }
    }
    if (!current_) return;
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (rct_Hand) {
        const float leg = std::fmod(shownFor_, 2 * HandLegSeconds) / HandLegSeconds;
        const float p = leg <= 1 ? leg : 2 - leg;
        const float y = hand_offset * (1 - p) + HandJump * 4 * p * (1 - p);
        rct_Hand->transform()->SetLocalPosition({0, y, 0});
    }
    if (rct_Dialogue) {
        const float t = std::clamp((shownFor_ - BubbleDelay) / BubbleGrow, 0.0f, 1.0f);
        rct_Dialogue->gameObject()->SetActive(shownFor_ >= BubbleDelay);
        rct_Dialogue->transform()->SetLocalScale({BackOut(t), 1, 1});
    }
}

void GameTipManager::Visit(engine::FieldVisitor& v) {
    v.Field("rct_TipParent", rct_TipParent);
    v.Field("rct_HandGroup", rct_HandGroup);
    v.Field("rct_Hand", rct_Hand);
    v.Field("rct_Dialogue", rct_Dialogue);
    v.Field("tmp_message", tmp_message);
    v.Field("can_GameTip", can_GameTip);
    v.Field("btn_close", btn_close);
    v.Field("img_blockInput", img_blockInput);
    v.Field("hand_offset", hand_offset);
}


}  // namespace Tarvel
