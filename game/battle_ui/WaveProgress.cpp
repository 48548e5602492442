/*
 * Shows how far a battle has come through its waves, as one summary display and as one cell per
 * wave in a list. Both react to the hub's new-wave event: the summary subscribes in Start, a cell
 * in OnEnable, and each drops its subscription in OnDisable. Start also builds the wave table,
 * which must exist before the time bar or the boss check can use it. The event sets the current
 * wave, and the per-frame update then looks up that wave's duration to fill the time bar.
 */
#include "game/battle_ui/WaveProgress.h"

#include <algorithm>
#include <cstdlib>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Tween.h"
#include "engine/core/Field.h"
#include "engine/core/Transform.h"
#include "game/battle/GameControl.h"
#include "game/combat/Dravik.h"
#include "game/battle/SpawnManager.h"
#include "game/menus/MenuUi.h"
#include "game/progress/LevelDataManager.h"
#include "game/startup/UserData.h"
#include "game/battle/QuorGameControl.h"

namespace Tarvel {

namespace {
// Null while there is no user data, so callers check the result before using it.
LevelDataManager* Levels() {
    UserData* u = UserData::Instance();
    return u ? u->levelDataManager.get() : nullptr;
}
}  // namespace

std::string WaveProgress::WaveText(int wavesPassed, int count) {
    const std::string waves = "Wave " + std::to_string(wavesPassed) + "/" + std::to_string(count);
    LevelDataManager* levels = Levels();
    if (!levels || levels->PlayingMode != GameMode::Campaign) return waves;
    // The level index is 0-based and its sign is dropped: both 4 and -4 show as "Level 5".
    return "Level " + std::to_string(std::abs(levels->playingLevel()) + 1) + " - " + waves;
}

// Rebuilds the table from nothing, so it can run again when the wave count changes. Entry i
// describes wave i, which lets the other methods index the table directly by wave number.
void WaveProgress::BuildWaveDatas() {
    waveDatas.clear();
    // The battle controller's boss waves; none without a controller.
    Dravik::QuorGameControl* controller = Dravik::QuorGameControl::Instance();
    const std::vector<int> bosses = controller ? controller->GetBossWaveIdx() : std::vector<int>{};
    Dravik::SpawnManager* spawner = Dravik::SpawnManager::GetInstance();
    const int count = Dravik::SpawnManager::GetTotalWaveCount();
    for (int i = 0; i < count; ++i)
        waveDatas.emplace_back(i, std::find(bosses.begin(), bosses.end(), i) != bosses.end(),
                               spawner->GetWaveDuration(i));
}

void WaveProgress::Start() {
    BuildWaveDatas();
    // The listener captures this component, so the token is kept for OnDisable to end the
    // subscription.
    newWave_ = Dravik::Dravik::onNewWaveE.Subscribe([this](int wave) { OnNewWave(wave); });
    if (engine::Text* t = txtWaveProgress.get()) t->text = WaveText(0, int(waveDatas.size()));
    // Opens Update, and is set last so that no frame reads the table before it is built.
    IsInit = true;
}

void WaveProgress::OnDisable() { Dravik::Dravik::onNewWaveE.Unsubscribe(newWave_); }

void WaveProgress::Update() {
    if (!IsInit || !Dravik::GameControl::IsGamePlaying()) return;
    Dravik::SpawnManager* spawner = Dravik::SpawnManager::GetInstance();
    engine::Image* bar = waveTimeProgress.get();
    if (!spawner || !bar) return;
    const float playTime = spawner->GetWavePlayTime();
    // At exactly -1 the bar is left alone and keeps its last fill.
    if (playTime == -1.0f) return;
    // A wave outside the table counts as duration 0, which the fill below shows as a full bar.
    // With a duration of 20, a play time of 5 fills 0.25 and one of 25 is clamped to 1.
    const float duration = curWave >= 0 && size_t(curWave) < waveDatas.size() ? waveDatas[size_t(curWave)].duration : 0;
    // A wave that spawns all at once is through at its start.
    bar->SetFillAmount(duration > 0 ? std::clamp(playTime / duration, 0.0f, 1.0f) : 1.0f);
}

void WaveProgress::OnNewWave(int wave) {
    // The waves may be loaded after this display started.
    if (int(waveDatas.size()) != Dravik::SpawnManager::GetTotalWaveCount()) BuildWaveDatas();
    curWave = wave;
    const int count = int(waveDatas.size());
    if (engine::Image* bar = waveProgress.get()) {
        // The previous fill may still be running if waves follow each other within BarDuration. It
        // is stopped first, or two tweens would write the same fill amount.
        engine::Tween::Kill(bar);
        // The wave just started counts as passed here: wave index 1 of 10 gives 2/10, a fill of
        // 0.2. An empty table gives 0 instead of a division by zero.
        const float target = count > 0 ? float(curWave + 1) / float(count) : 0.0f;
        engine::Tween::To(bar, [bar] { return bar->fillAmount(); }, [bar](float f) { bar->SetFillAmount(f); },
                          target, BarDuration);
    }
    if (engine::Text* t = txtWaveProgress.get()) t->text = WaveText(curWave + 1, count);
    // The range check comes before the lookup because the event's wave number need not lie inside
    // the table.
    if (wave >= 0 && wave < count && waveDatas[size_t(wave)].isBoss) StartRoutine(BossBanner());
}

// Runs as a routine: it shows the banner, plays its animation once with the sound, waits, then
// hides it. Without a banner it ends at once, and the sound is not played either.
engine::Routine WaveProgress::BossBanner() {
    engine::SkeletonGraphic* banner = objBossWave.get();
    if (!banner) co_return;
    banner->gameObject()->SetActive(true);
    banner->Initialize(true);
    if (engine::AnimationState* state = banner->state()) state->SetAnimation(0, BossAnimation, false);
    MenuUi::Sound("BossWave");
    co_await engine::WaitSeconds{BossBannerSeconds};
    // The reference is read again after the wait, since the banner may have gone in the meantime
    // and the earlier pointer would not show it.
    if (engine::SkeletonGraphic* b = objBossWave.get()) b->gameObject()->SetActive(false);
}

void WaveProgress::Visit(engine::FieldVisitor& v) {
    v.Field("txtWaveProgress", txtWaveProgress);
    v.Field("waveProgress", waveProgress);
    v.Field("waveTimeProgress", waveTimeProgress);
    v.Field("objBossWave", objBossWave);
}

// Registers the cell type as well, so this one call covers both components.
void WaveProgress::RegisterType() {
    engine::ComponentRegistry::Register<WaveProgress>("WaveProgress");
    engine::ComponentRegistry::Register<WaveCellView>("WaveCellView");
}

// Fills the cell for one wave and removes any highlight left from earlier data. A negative waveID
// turns off both looks and empties the text; a normal wave with waveID 4 reads "5", while a boss
// wave shows no number.
void WaveCellView::SetData(const WaveData& data) {
    waveData = data;
    if (current) current->SetActive(false);
    const bool valid = data.waveID >= 0;
    if (normal) normal->SetActive(valid && !data.isBoss);
    if (boss) boss->SetActive(valid && data.isBoss);
    if (engine::Text* t = txtWave.get()) t->text = valid && !data.isBoss ? std::to_string(data.waveID + 1) : "";
}

void WaveCellView::SetCurrent(bool isCurrent) {
    // An empty cell stays empty: without this return, a new-wave event would switch its normal
    // look back on.
    if (waveData.waveID < 0) return;
    // A boss cell keeps its look whether or not it is current, so only its size marks it. Other
    // cells swap between the normal and the current object.
    if (waveData.isBoss) {
        if (boss) boss->SetActive(true);
    } else {
        if (current) current->SetActive(isCurrent);
        if (normal) normal->SetActive(!isCurrent);
    }
    engine::RectTransform* r = root.get();
    if (!r) return;
    // Only a cell standing exactly at CurrentScale is shrunk, so cells already at normal size
    // start no tween on each new wave.
    if (isCurrent) ScaleRoot(CurrentScale, 1);
    else if (r->transform()->localScale().x == CurrentScale) ScaleRoot(1, 1);
}

void WaveCellView::OnShow() { ScaleRoot(1, 2); }
void WaveCellView::OnHide() { ScaleRoot(0, 1); }

// Scales from the present size to `to`, reading x and writing the same value to all three axes.
// Any running scale tween is stopped first, so showing, hiding and highlighting replace one
// another.
void WaveCellView::ScaleRoot(float to, float duration) {
    engine::RectTransform* r = root.get();
    if (!r) return;
    engine::Transform* t = r->transform();
    engine::Tween::Kill(t);
    engine::Tween::To(t, [t] { return t->localScale().x; }, [t](float s) { t->SetLocalScale({s, s, s}); }, to,
                      duration);
}

void WaveCellView::OnEnable() {
    newWave_ = Dravik::Dravik::onNewWaveE.Subscribe([this](int wave) { OnNewWave(wave); });
}

void WaveCellView::OnDisable() { Dravik::Dravik::onNewWaveE.Unsubscribe(newWave_); }

void WaveCellView::Visit(engine::FieldVisitor& v) {
    v.Field("root", root);
    v.Field("normal", normal);
    v.Field("current", current);
    v.Field("boss", boss);
    v.Field("txtWave", txtWave);
}

}  // namespace Tarvel
