#pragma once
// The buttons of the heads-up display: the start button of the warm-up, one call-wave button per gate (where the
// waves come in) with a ring for the time to the next wave, fast-forward (x2 after a rewarded video, through the time-scale base),
// pause, and double damage (a rewarded video buys some seconds of doubled tower damage, counted in game time).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/battle_ui/UIButton.h"
#include "game/data/Singleton.h"

namespace engine {
class Camera;
}

namespace Dravik {
class QuorGameControl;
}

namespace Tarvel {

class UIHUDButton : public Singleton<UIHUDButton> {
public:
    static constexpr float FastScale = 2.0f;
    static constexpr float UiFadeInDelay = 1.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    // The battle's warm-up of `countdown` steps: the gate buttons and the start button come up.
    void WarmUp(int countdown);
    void OnEnableSpawn();
    void OnSpawnCountDown();
    void UpdateWaveDisplay(int wave);
    void OnCameraAnimComplete();

    void OnStartButton(int countdown);
    void OnSpawnButton(engine::GameObject* obj, int pointerId);
    void OnFFButton(engine::GameObject* obj, int pointerId);
    void OnPauseButton(engine::GameObject* obj, int pointerId);
    void OnX2DamageButton(engine::GameObject* obj, int pointerId);

    void HideAllSpawnButtons();
    void UpdateButtonSpawnPosition();

    Dravik::UIButton buttonStart;
    std::vector<Dravik::UIButton> buttonSpawn;
    std::vector<engine::Ref<engine::GameObject>> spawnProgressBarBG;
    std::vector<engine::Ref<engine::Image>> spawnProgressBar;
    Dravik::UIButton buttonFF;
    engine::Ref<engine::Image> imgX2;
    std::string spriteX1 = "SpeedX1";
    std::string spriteX2 = "SpeedX2";
    Dravik::UIButton buttonPause;
    Dravik::UIButton buttonX2Damage;
    engine::Ref<engine::Text> x2DamageProgress;
    Dravik::UIButton buttonMeteor;
    engine::Ref<engine::RectTransform> rct_renderButtonSpawn;
    bool coutingDown = false;

    // The battle's gates, where the waves come in (the first points of its starting routes), and the camera
    // that shows them.
    static std::vector<engine::Vector3> GatePoints();
    static engine::Camera* GameCamera();

private:
    void BindWarmupGateButtons();
    void BindSpawnButtons();
    void ShowProgressBars(bool on);
    void X2DamageFailed();
    engine::Routine StartDelay();
    engine::Routine X2DamageCountdown();
    void ShowX2Seconds(float left);

    engine::EventToken enableSpawn_, spawnCountDown_, newWave_, camera_, warmup_;
    engine::Ref<Dravik::QuorGameControl> controller_;
};

}  // namespace Tarvel
