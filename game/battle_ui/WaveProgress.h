#pragma once
// Where the battle stands in its waves: the counter ("Wave 2/10", or "Level 5 - Wave 2/10" in the campaign), a bar
// of the waves passed, a bar of the current wave's elapsed time and, when a boss wave starts, the boss banner for
// 3 seconds of game time.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Event.h"
#include "game/battle_ui/UIObject.h"

namespace Tarvel {

struct WaveData {
    WaveData() = default;
    WaveData(int id, bool boss, float d) : waveID(id), isBoss(boss), duration(d) {}
    int waveID = -1;  // 0-based; negative marks an empty cell
    bool isBoss = false;
    float duration = 0;
};

class WaveProgress : public engine::Component {
public:
    static constexpr float BarDuration = 1.0f;
    static constexpr float BossBannerSeconds = 3.0f;
    static constexpr const char* BossAnimation = "xuat hien";

    // The counter text for `wavesPassed` of `count` waves.
    static std::string WaveText(int wavesPassed, int count);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    void OnNewWave(int wave);

    engine::Ref<engine::Text> txtWaveProgress;
    engine::Ref<engine::Image> waveProgress;
    engine::Ref<engine::Image> waveTimeProgress;
    engine::Ref<engine::SkeletonGraphic> objBossWave;
    std::vector<WaveData> waveDatas;
    int curWave = 0;
    bool IsInit = false;

private:
    void BuildWaveDatas();
    engine::Routine BossBanner();
    engine::EventToken newWave_;
};

// One wave in a list of waves: its number, or the boss look; the current wave grows.
class WaveCellView : public engine::Component {
public:
    static constexpr float CurrentScale = 1.4f;

    void SetData(const WaveData& data);
    void SetCurrent(bool isCurrent);
    void OnNewWave(int wave) { SetCurrent(wave == waveData.waveID); }
    void OnShow();
    void OnHide();

    void OnEnable() override;
    void OnDisable() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::GameObject> normal;
    engine::Ref<engine::GameObject> current;
    engine::Ref<engine::GameObject> boss;
    engine::Ref<engine::Text> txtWave;
    WaveData waveData;

private:
    void ScaleRoot(float to, float duration);
    engine::EventToken newWave_;
};

}  // namespace Tarvel
