/*
 * Places and binds the battle HUD's buttons and turns their presses into calls on the spawner, the
 * time scale, the ad service and the damage bonus. OnEnable ties it to battle events: WarmUp
 * brings up the start and gate buttons, and once the start countdown ends the gate buttons call
 * waves. What a gate button does depends on the last Bind call, so warm-up and battle share the
 * same widgets. Update drives the rings while coutingDown is set. Rewarded actions go through
 * ShowVideo and finish in its callback, which may run after the HUD is gone.
 */
#include "game/battle_ui/UIHUDButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/UICountdown.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/data/GameConfigTable.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupMessage.h"
#include "game/progress/MissionManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/battle/CameraList.h"
#include "game/battle/Path.h"
#include "game/battle_ui/UIControl.h"

namespace Tarvel {

namespace {
constexpr const char* AdsNotAvailable = "Ads not available";

// A rewarded video; without an ad service it is not available.
void ShowVideo(std::string_view location, std::function<void(bool)> done) {
    // Without an ad service done runs at once, before ShowVideo returns, so callers must finish
    // their own setup before the call.
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardBasedVideo(location, std::move(done));
    else done(false);
}

bool SpeedButtonEnabled() {
    FirebaseManager* firebase = FirebaseManager::Instance();
    return firebase && firebase->remote.isBtnSpeed_Enable();
}
}  // namespace

// buttonSpawn must be filled before this runs: each button is initialised here and gets one entry
// in both progress vectors.
void UIHUDButton::Start() {
    for (Dravik::UIButton& b : buttonSpawn) b.SetActive(false);
    spawnProgressBarBG.clear();
    spawnProgressBar.clear();
    for (Dravik::UIButton& b : buttonSpawn) {
        b.Init();
        engine::Transform* bg = b.rootT ? b.rootT->Find("ProgressBG") : nullptr;
        engine::Transform* fill = bg ? bg->Find("Progress") : nullptr;
        // A missing ProgressBG or Progress child still adds a null entry, which keeps both vectors
        // index-aligned with buttonSpawn; the loops over them test for null.
        spawnProgressBarBG.emplace_back(bg ? bg->gameObject() : nullptr);
        spawnProgressBar.emplace_back(fill ? fill->gameObject()->GetComponent<engine::Image>() : nullptr);
        if (bg) bg->gameObject()->SetActive(false);
    }
    buttonStart.Init();
    buttonFF.Init();
    buttonFF.SetCallback(nullptr, nullptr, [this](engine::GameObject* o, int id) { OnFFButton(o, id); }, nullptr);
    // Without Firebase, SpeedButtonEnabled gives false and the button stays hidden.
    buttonFF.SetActive(SpeedButtonEnabled());
    buttonPause.Init();
    buttonPause.SetCallback(nullptr, nullptr, [this](engine::GameObject* o, int id) { OnPauseButton(o, id); },
                            nullptr);
    buttonX2Damage.Init();
    buttonX2Damage.SetCallback(nullptr, nullptr,
                               [this](engine::GameObject* o, int id) { OnX2DamageButton(o, id); }, nullptr);
    // An area assigned beforehand is kept; otherwise the HUD's own rectangle bounds the gate
    // buttons.
    if (!rct_renderButtonSpawn) rct_renderButtonSpawn = GetComponent<engine::RectTransform>();
}

void UIHUDButton::OnEnable() {
    enableSpawn_ = Dravik::Dravik::onEnableSpawnE.Subscribe([this] { OnEnableSpawn(); });
    spawnCountDown_ = Dravik::Dravik::onSpawnCountDownE.Subscribe([this] { OnSpawnCountDown(); });
    newWave_ = Dravik::Dravik::onNewWaveE.Subscribe([this](int wave) { UpdateWaveDisplay(wave); });
    camera_ = Dravik::CameraControl::OnAnimComplete().Subscribe([this] { OnCameraAnimComplete(); });
    // The controller is remembered so that OnDisable unsubscribes from the object that issued the
    // token, even if Instance() has changed by then. With no controller at this moment, WarmUp
    // stays unsubscribed until the next enable.
    if (Dravik::QuorGameControl* c = Dravik::QuorGameControl::Instance()) {
        controller_ = c;
        warmup_ = c->WarmupAction.Subscribe([this](int countdown) { WarmUp(countdown); });
    }
}

void UIHUDButton::OnDisable() {
    Dravik::Dravik::onEnableSpawnE.Unsubscribe(enableSpawn_);
    Dravik::Dravik::onSpawnCountDownE.Unsubscribe(spawnCountDown_);
    Dravik::Dravik::onNewWaveE.Unsubscribe(newWave_);
    Dravik::CameraControl::OnAnimComplete().Unsubscribe(camera_);
    if (Dravik::QuorGameControl* c = controller_.get()) c->WarmupAction.Unsubscribe(warmup_);
    controller_.Reset();
}

void UIHUDButton::WarmUp(int countdown) {
    // The gate buttons are placed, then rebound: the warm-up binding replaces any wave call left
    // on them, so pressing one now starts no wave.
    OnEnableSpawn();
    BindWarmupGateButtons();
    buttonStart.SetActive(true);
    buttonStart.SetCallback(nullptr, nullptr, [this, countdown](engine::GameObject*, int) { OnStartButton(countdown); },
                            nullptr);
}

// The gates are where the waves come in: the first points of the battle's starting routes, one per place.
std::vector<engine::Vector3> UIHUDButton::GatePoints() {
    constexpr float SameGate = 1.0f;  // route starts closer than this are one gate
    std::vector<engine::Vector3> gates;
    Dravik::SpawnManager* spawner = Dravik::SpawnManager::GetInstance();
    if (!spawner) return gates;
    for (Dravik::Path* path : spawner->pathList) {
        if (!path) continue;
        const engine::Vector3 p = path->GetFirstWP();
        bool known = false;
        // Compared with the gates already kept, in pathList order. Starts at x = 0, 0.6 and 1.2
        // give two gates: 0.6 merges into 0, while 1.2 is 1.2 away from 0 and is kept. A distance
        // of exactly 1 counts as separate.
        for (const engine::Vector3& g : gates) known = known || engine::Vector3::Distance(g, p) < SameGate;
        if (!known) gates.push_back(p);
    }
    return gates;
}

engine::Camera* UIHUDButton::GameCamera() {
    Dravik::CameraList* list = Dravik::CameraList::Instance();
    // The listed game camera is preferred; the main camera serves when the list or its entry is
    // missing.
    return list && list->CameraGame ? list->CameraGame.get() : Dravik::CameraControl::GetMainCam();
}

void UIHUDButton::OnStartButton(int countdown) {
    // Hidden at once, so this button cannot start a second countdown.
    buttonStart.SetActive(false);
    const std::vector<std::string>& cries = Dravik::QuorGameControl::goStrings;
    // An empty goStrings gives an empty cry, which avoids indexing a list with no elements.
    const std::string cry = cries.empty() ? std::string() : cries[size_t(engine::Random::Range(0, int(cries.size())))];
    Dravik::UICountdown::StartCountdown(countdown, [this] {
        // The warm-up is over: a gate button calls the next wave from now on, pressed in the warm-up or not.
        BindSpawnButtons();
        Dravik::QuorGameControl::WarmupEnd();
        Dravik::SpawnManager::Spawn();
        StartRoutine(StartDelay());
    }, cry);
}

engine::Routine UIHUDButton::StartDelay() {
    co_await engine::WaitSeconds{UiFadeInDelay};
    // Looked up after the wait, since the control may have gone during that second.
    if (UIControl* input = UIControl::Instance()) input->OnSpawnCreep();
}

// During the warm-up a gate button only dismisses the gate buttons: the battle waits for the start button.
void UIHUDButton::BindWarmupGateButtons() {
    // One press hides and rebinds the whole set, not just the pressed button, so without a new
    // WarmUp the next buttons to come up call waves.
    for (Dravik::UIButton& b : buttonSpawn)
        b.SetCallback(nullptr, nullptr, [this](engine::GameObject*, int) {
            HideAllSpawnButtons();
            BindSpawnButtons();
        }, nullptr);
}

void UIHUDButton::BindSpawnButtons() {
    for (Dravik::UIButton& b : buttonSpawn)
        b.SetCallback(nullptr, nullptr, [this](engine::GameObject* o, int id) { OnSpawnButton(o, id); }, nullptr);
}

void UIHUDButton::OnSpawnButton(engine::GameObject*, int) {
    Dravik::SpawnManager::Spawn();
    HideAllSpawnButtons();
}

void UIHUDButton::OnEnableSpawn() {
    // Hidden first because the placing step activates just the buttons that have a gate; without
    // this, buttons beyond the gate count would keep their earlier state.
    HideAllSpawnButtons();
    UpdateButtonSpawnPosition();
}

void UIHUDButton::HideAllSpawnButtons() {
    for (Dravik::UIButton& b : buttonSpawn) b.SetActive(false);
}

void UIHUDButton::UpdateButtonSpawnPosition() {
    const std::vector<engine::Vector3> gates = GatePoints();
    engine::Camera* cam = GameCamera();
    engine::RectTransform* area = rct_renderButtonSpawn.get();
    if (!cam || !area) return;
    if (gates.size() > buttonSpawn.size())
        engine::Log::Warning("More gates than call-wave buttons: " + std::to_string(gates.size()) + " gates");
    const engine::Vector2 as = area->size;
    for (size_t i = 0; i < gates.size() && i < buttonSpawn.size(); ++i) {
        Dravik::UIButton& b = buttonSpawn[i];
        // Gate i belongs to button i, so a button without a root leaves its gate without one
        // instead of passing it to the next button.
        if (!b.rootObj) continue;
        b.SetActive(true);
        const engine::Vector3 vp = cam->WorldToViewportPoint(gates[i]);
        const engine::Vector2 bs = b.rectT ? b.rectT->size : engine::Vector2{};
        // Kept clear of the display's resource column on the left and its wave and button row along the top.
        constexpr float leftStrip = 180, topStrip = 90;
        // Viewport fractions become area units, then are clamped so the whole button fits. In a
        // 1366 by 768 area a 100 by 100 button at vp (0, 1) starts at (0, 768) and ends at (230,
        // 628). The inner std::max keeps the upper bound from falling under the lower one in a
        // small area, which std::clamp does not allow.
        const float x = std::clamp(vp.x * as.x, leftStrip + bs.x / 2, std::max(leftStrip + bs.x / 2, as.x - bs.x / 2));
        const float y = std::clamp(vp.y * as.y, bs.y / 2, std::max(bs.y / 2, as.y - topStrip - bs.y / 2));
        // Placed from the area's bottom-left corner, in the area's space.
        const engine::Vector3 inArea{x - area->pivot.x * as.x, y - area->pivot.y * as.y, 0};
        // With the pivot at 0.5 in a 1366 wide area, x = 230 has become -453. The button's parent
        // need not be the area, so the point goes through world space into the parent's space
        // before it is set as a local position.
        engine::Transform* parent = b.rootT->parent();
        const engine::Vector3 world = area->transform()->TransformPoint(inArea);
        b.rootT->SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
    }
}

// The buttons were placed for the view at that moment and do not follow the camera, so after a
// camera move they would no longer sit on their gates.
void UIHUDButton::OnCameraAnimComplete() { HideAllSpawnButtons(); }

void UIHUDButton::UpdateWaveDisplay(int) { HideAllSpawnButtons(); }

void UIHUDButton::OnSpawnCountDown() {
    coutingDown = true;
    // Run at once so the fills hold the current ratio before the rings appear. Update also clears
    // coutingDown when no time is left, and then the rings are not shown at all.
    Update();
    if (coutingDown) ShowProgressBars(true);
}

void UIHUDButton::ShowProgressBars(bool on) {
    for (auto& bg : spawnProgressBarBG)
        if (bg) bg->SetActive(on);
}

void UIHUDButton::Update() {
    if (!coutingDown) return;
    if (Dravik::SpawnManager::GetTimeToNextWave() > 0) {
        const float ratio = Dravik::SpawnManager::GetTimeToNextWaveRatio();
        for (auto& fill : spawnProgressBar)
            if (fill) fill->SetFillAmount(ratio);
        return;
    }
    // The countdown has run out: the rings go and the flag drops, so later frames return at the
    // top until the next OnSpawnCountDown.
    ShowProgressBars(false);
    coutingDown = false;
}

// Any speed other than normal goes back to normal; normal goes fast after a completed video.
void UIHUDButton::OnFFButton(engine::GameObject*, int) {
    if (engine::TimeScaleArbiter::baseScale() != 1) {
        engine::TimeScaleArbiter::SetBaseScale(1);
        // The icon shows the speed the next press leads to: spriteX2 at normal speed, spriteX1
        // while fast.
        if (engine::Image* icon = imgX2.get()) icon->sprite = spriteX2;
        return;
    }
    // The callback holds a Ref rather than this, because the HUD can be destroyed while the video
    // plays. The speed change does not depend on the HUD; just the icon does.
    engine::Ref<UIHUDButton> self(this);
    ShowVideo("X2Speed", [self](bool ok) {
        if (!ok) {
            PopupMessage::Show(AdsNotAvailable, AdsNotAvailable, nullptr, nullptr, "Yes", "No");
            return;
        }
        // A battle that ended while the video ran stays at normal speed.
        if (Dravik::GameControl::IsGameOver()) return;
        engine::TimeScaleArbiter::SetBaseScale(FastScale);
        if (UIHUDButton* b = self.get())
            if (engine::Image* icon = b->imgX2.get()) icon->sprite = b->spriteX1;
    });
}

void UIHUDButton::OnPauseButton(engine::GameObject*, int) {
    MenuUi::Sound("BtnClick");
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupSettingInGame, nullptr);
}

void UIHUDButton::OnX2DamageButton(engine::GameObject*, int) {
    // This pause must be matched by one UnpauseGame on every outcome: success unpauses at the end
    // of the callback, failure through X2DamageFailed, or directly when the HUD is gone.
    Dravik::GameControl::PauseGame();
    MenuUi::Sound("BtnClick");
    // Disabled before ShowVideo, since a failure may arrive inside that call and X2DamageFailed
    // enables the button again. In the other order it would stay disabled.
    buttonX2Damage.SetInteractable(false);
    engine::Ref<UIHUDButton> self(this);
    ShowVideo("PopupAtkX2", [self](bool ok) {
        UIHUDButton* b = self.get();
        if (!ok) {
            if (b) b->X2DamageFailed();
            else Dravik::GameControl::UnpauseGame();
            return;
        }
        MissionManager::Achieve(MissionID::Use_X2_Attack, 1);
        if (Dravik::QuorGameControl* c = Dravik::QuorGameControl::Instance()) c->OnClickX2Damage();
        // The button stays disabled while the bonus runs; the countdown enables it again, so
        // bonuses bought here do not overlap.
        if (b) b->StartRoutine(b->X2DamageCountdown());
        Dravik::GameControl::UnpauseGame();
    });
}

void UIHUDButton::X2DamageFailed() {
    buttonX2Damage.SetInteractable(true);
    // Closing the box resumes the battle; with no box to close it resumes now.
    if (!PopupManager::Instance()) {
        Dravik::GameControl::UnpauseGame();
        return;
    }
    // The closing callback captures nothing, so it can resume the battle even if the HUD has been
    // destroyed while the box was open.
    PopupMessage::Show(AdsNotAvailable, AdsNotAvailable, nullptr, nullptr, "Yes", "No",
                       [] { Dravik::GameControl::UnpauseGame(); });
}

void UIHUDButton::ShowX2Seconds(float left) {
    engine::Text* t = x2DamageProgress.get();
    if (!t) return;
    // The conversion truncates: 9.9 shows as "9s" and the last part-second as "0s". The label's
    // parent is switched on as well, and X2DamageCountdown switches that same parent off.
    t->text = std::to_string(int(left)) + "s";
    if (engine::Transform* parent = t->transform()->parent()) parent->gameObject()->SetActive(true);
}

engine::Routine UIHUDButton::X2DamageCountdown() {
    float left = GameConfigTable::X2DamageDuration();
    ShowX2Seconds(left);
    while (left > 0) {
        co_await engine::WaitNextFrame{};
        // deltaTime follows the time scale, so at FastScale a 10 second bonus lasts 5 real
        // seconds.
        left -= engine::Time::deltaTime();
        // The last step usually lands at or below zero, and that value is not shown. A duration of
        // zero skips the loop and ends the bonus straight away.
        if (left > 0) ShowX2Seconds(left);
    }
    buttonX2Damage.SetInteractable(true);
    if (engine::Text* t = x2DamageProgress.get())
        if (engine::Transform* parent = t->transform()->parent()) parent->gameObject()->SetActive(false);
    // Ends what OnClickX2Damage began, on the controller that exists now, which may be none.
    if (Dravik::QuorGameControl* c = Dravik::QuorGameControl::Instance()) c->OnEndX2Damage();
}

void UIHUDButton::Visit(engine::FieldVisitor& v) {
    v.Field("imgX2", imgX2);
    v.Field("spriteX1", spriteX1);
    v.Field("spriteX2", spriteX2);
    v.Field("x2DamageProgress", x2DamageProgress);
    v.Field("rct_renderButtonSpawn", rct_renderButtonSpawn);
}

}  // namespace Tarvel
