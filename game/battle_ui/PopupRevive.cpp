/*
 * Offers a second chance when the gate falls and carries it out in two stages. TryToShowRevive
 * checks mode, allowance and the one offer per battle, then pauses the battle and starts a
 * countdown; refusal and a countdown run to zero both end the game. The free, gem and video paths
 * meet in DoRevive, which clears the field, counts the revive and restores life, after which
 * Update waits and ReplayWave restarts the wave. The flags shown_ and reviving_ mark the two
 * stages and guard the handlers against late or repeated calls.
 */
#include "game/battle_ui/PopupRevive.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/store/Settings.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle_ui/BattlePayment.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/Unit.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameMode.h"
#include "game/data/ItemID.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupUpgradeTowerWidgets.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"

namespace Tarvel {

// ---- ReviveAllowance

bool ReviveAllowance::firstFree() { return engine::Settings::GetInt(FirstFreeKey, 0) == 0; }

// The stored number is inverted: 0 means the free revive is still there, so a player without the
// key has it.
void ReviveAllowance::firstFree(bool value) { engine::Settings::SetInt(FirstFreeKey, value ? 0 : 1); }

// With 3 a day, 2 used today leaves one, 3 used leaves none, and a stored time from yesterday
// gives 0 used. The old count is not reset here; CountRevive overwrites it when a revive is taken.
bool ReviveAllowance::HasReviveToken(engine::DateTime now, int perDay, int& used) {
    std::string last = engine::Settings::GetString(LastTimeKey);
    // The first call ever stamps the present time with a count of 0, so the checks below treat it
    // as a day without revives.
    if (last.empty()) {
        engine::Settings::SetString(LastTimeKey, now.ToRoundTripString());
        engine::Settings::SetInt(TokenKey, 0);
        last = now.ToRoundTripString();
    }
    std::optional<engine::DateTime> then = engine::DateTime::ParseRoundTrip(last);
    if (!then) {
        engine::Log::Error("Revive: the stored time of the last revive '" + last + "' cannot be read; no revive today");
        used = perDay;
        return false;
    }
    engine::DateTime t = then->ToUniversal();
    // Both parts are needed: the day of the year alone would match the same day a year later. The
    // stored time is brought to UTC first, so `now` must be UTC as well.
    if (t.Year() == now.Year() && t.DayOfYear() == now.DayOfYear()) {
        used = engine::Settings::GetInt(TokenKey, 0);
        return used < perDay;
    }
    used = 0;
    return true;
}

// Count and time are written together, since the count means something only for the day of the
// stored time. On a new day `used` is 0, so 1 replaces the earlier day's count.
void ReviveAllowance::CountRevive(engine::DateTime now, int used) {
    engine::Settings::SetInt(TokenKey, used + 1);
    engine::Settings::SetString(LastTimeKey, now.ToRoundTripString());
}

// ---- PopupRevive

namespace {

void Shown(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

// Without an item manager the player counts as having no gems.
int32_t Gems() {
    ItemManager* items = PlayerAccess::Items();
    return items ? items->Item(ItemID::Gem) : 0;
}

// The offer's object: a full-screen layer under the popups (so that a message box shows above it).
PopupRevive* Build(engine::Scene& scene) {
    engine::GameObject* root = MenuUi::Node(nullptr, "PopupRevive", {683, 384}, MenuUi::ScreenSize, &scene);
    UiCanvas::MakeCanvas(root, 15);
    // The component sits on the root and only the content below it is switched off, so Update can
    // go on timing a revive while nothing is seen.
    auto* p = root->AddComponent<PopupRevive>();
    engine::GameObject* content = MenuUi::Node(root->transform(), "Content", {0, 0}, MenuUi::ScreenSize);
    p->content = content;
    engine::Transform* c = content->transform();
    MenuUi::Panel(c, "Backdrop", {0, 0}, MenuUi::ScreenSize, "", {0, 0, 0, 0.6f});
    engine::Transform* box = MenuUi::Panel(c, "Box", {0, 0}, {640, 440}, "", {0.15f, 0.18f, 0.25f, 1})->transform();
    MenuUi::Label(box, "Title", {0, 165}, {560, 60}, "Revive?", {1, 0.85f, 0.3f, 1});
    MenuUi::Label(box, "Message", {0, 105}, {560, 50}, "The gate has fallen. Fight on?");
    p->txt_Countdown = MenuUi::Label(box, "Countdown", {0, 35}, {200, 80}, "", {1, 0.4f, 0.3f, 1});
    p->btn_FirstFree = MenuUi::MakeButton(box, "BtnFirstFree", {0, -70}, {280, 80}, "Free", nullptr,
                                          {0.2f, 0.6f, 0.3f, 1});
    p->btn_Video = MenuUi::MakeButton(box, "BtnVideo", {-150, -70}, {260, 80}, "Video");
    // MakeButton hands back its label here; the price is written into it by SetUp.
    engine::Text* gemText = nullptr;
    p->btn_Gem = MenuUi::MakeButton(box, "BtnGem", {150, -70}, {260, 80}, "", &gemText, {0.55f, 0.3f, 0.75f, 1});
    p->txt_Gem = gemText;
    p->btn_Cancel = MenuUi::MakeButton(box, "BtnCancel", {0, -170}, {220, 64}, "No, thanks", nullptr,
                                       {0.5f, 0.5f, 0.55f, 1});
    content->SetActive(false);
    return p;
}

}  // namespace

// An offer already in the scene is reused because hasShown and revive_total live in it; a second
// one would start with both cleared.
PopupRevive* PopupRevive::GetOrCreate(engine::Scene& scene) {
    for (engine::GameObject* go : scene.GetRootGameObjects())
        if (PopupRevive* p = go->GetComponent<PopupRevive>()) return p;
    return Build(scene);
}

// Makes nothing, so asking for the revive total leaves a battle without an offer as it was.
PopupRevive* PopupRevive::Find() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* go : scene->GetRootGameObjects())
        if (PopupRevive* p = go->GetComponent<PopupRevive>()) return p;
    return nullptr;
}

int32_t PopupRevive::ReviveTotal() {
    PopupRevive* p = Find();
    return p ? p->revive_total : 0;
}

void PopupRevive::Visit(engine::FieldVisitor& v) {
    v.Field("btn_FirstFree", btn_FirstFree);
    v.Field("btn_Video", btn_Video);
    v.Field("btn_Gem", btn_Gem);
    v.Field("btn_Cancel", btn_Cancel);
    v.Field("txt_Gem", txt_Gem);
    v.Field("txt_Countdown", txt_Countdown);
    v.Field("content", content);
    v.Field("hasShown", hasShown);
    v.Field("revive_total", revive_total);
}

// Runs once per component. The free button and the two paid ones exclude each other: while the
// first free revive is unused, neither gems nor a video are offered.
void PopupRevive::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    const bool free = ReviveAllowance::firstFree();
    Shown(btn_FirstFree, free);
    Shown(btn_Video, !free);
    Shown(btn_Gem, !free);
    MenuUi::Rewire(btn_FirstFree, [this] { OnFreeRevive(); });
    MenuUi::Rewire(btn_Video, [this] { OnClick_Video(); });
    MenuUi::Rewire(btn_Gem, [this] { OnClick_Gem(); });
    MenuUi::Rewire(btn_Cancel, [this] { OnClick_Cancel(); });
    const int32_t cost = GameConfigTable::ReviveGemCost();
    if (txt_Gem) txt_Gem->text = "x" + std::to_string(cost);
    // Holding exactly the price is enough: at a cost of 10, 10 gems enable the button and 9 do
    // not.
    if (btn_Gem) btn_Gem->interactable = Gems() >= cost;
}

bool PopupRevive::HasReviveToken() {
    lastTimeReviveString = engine::Settings::GetString(ReviveAllowance::LastTimeKey);
    int used = 0;
    bool left = ReviveAllowance::HasReviveToken(engine::DeviceClock::UtcNow(), GameConfigTable::ReviveTokenPerDay(), used);
    reviveTokenUsed = used;
    return left;
}

// True tells the battle to wait, false to end. Nothing is saved, paused or shown until every check
// has passed.
bool PopupRevive::TryToShowRevive() {
    // While the offer is up or a revive is under way, the battle keeps waiting for it.
    if (shown_ || reviving_) return true;
    Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance();
    if (!q || q->gameMode != GameMode::Campaign) {
        engine::Log::Info("Revive: none outside the campaign");
        return false;
    }
    if (!HasReviveToken()) {
        engine::Log::Info("Revive: none left today");
        return false;
    }
    if (hasShown) return false;  // one offer per battle
    engine::Log::Info("Revive: offered");
    // The battle may end here (the app closed while the offer counts down): what it earned is kept.
    Dravik::GameControl::SaveItems();
    SetUp();
    // Game time stops here, which is why the countdown in Update runs on unscaled time.
    pause_.Hold(0);
    hasShown = true;
    shown_ = true;
    if (content) content->SetActive(true);
    // Remembered now, because the revive must later rewind to the wave in which the gate fell.
    waveIdxWhenDie = Dravik::SpawnManager::GetCurrentWaveIndex();
    countdown_ = float(GameConfigTable::RevivePopupCountDown());
    // No second has been shown yet: the Update call below then takes no time off and writes the
    // full countdown at once, so 10 starts at 10.
    shownSecond_ = -1;
    Update();
    return true;
}

// The free revive is marked as used before it starts. It still counts towards the day's allowance,
// as DoRevive counts all three kinds alike.
void PopupRevive::OnFreeRevive() {
    if (!shown_) return;
    ReviveAllowance::firstFree(false);
    DoRevive();
}

void PopupRevive::OnClick_Gem() {
    // Checked before paying, so a press after the offer has gone costs no gems.
    if (!shown_) return;
    if (BattlePayment::SpendGems(GameConfigTable::ReviveGemCost(), "PopupRevive", "Not enough gem")) DoRevive();
}

void PopupRevive::OnClick_Video() {
    // A press while the video plays starts no second one.
    if (!shown_ || videoPlaying_) return;
    videoPlaying_ = true;
    // The callbacks may run after this object is gone, so they hold a reference and test it
    // instead of capturing `this`.
    engine::Ref<PopupRevive> self(this);
    BattlePayment::Video("PopupRevive", [self] {
        if (self) self->DoRevive();
    }, [self] {
        if (self) self->videoPlaying_ = false;
    });
}

// Also called by Update when the countdown runs out. The offer is hidden first, which releases the
// pause before the battle ends.
void PopupRevive::OnClick_Cancel() {
    if (!shown_) return;
    engine::Log::Info("Revive: refused; the battle is lost");
    Hide();
    Dravik::GameControl::EndGame();
}

void PopupRevive::Hide() {
    shown_ = false;
    pause_.Release();
    if (content) content->SetActive(false);
}

void PopupRevive::DoRevive() {
    // One revive per offer: a second tap, or a video that ends after a gem payment, does nothing.
    if (!shown_ || reviving_) return;
    Hide();
    // From here Update counts down reviveWait_ instead of the offer, and TryToShowRevive keeps
    // answering true, so the battle does not end during the wait.
    reviving_ = true;
    ClearField();
    int used = 0;
    // Asked again only for the count; whether a revive was left was settled when the offer opened.
    // If the UTC day changed during the countdown, `used` is 0 and the revive counts for the new
    // day.
    ReviveAllowance::HasReviveToken(engine::DeviceClock::UtcNow(), GameConfigTable::ReviveTokenPerDay(), used);
    ReviveAllowance::CountRevive(engine::DeviceClock::UtcNow(), used);
    Dravik::GameControl::GainLife(GameConfigTable::PlayerLife());
    reviveWait_ = ReviveWaitSeconds;
}

void PopupRevive::ClearField() {
    Dravik::SpawnManager* sm = Dravik::SpawnManager::GetInstance();
    // The index is checked against the list before use, as there may be no wave at that place.
    if (sm && waveIdxWhenDie >= 0 && waveIdxWhenDie < int(sm->waveList.size())) {
        Dravik::Wave& w = sm->waveList[size_t(waveIdxWhenDie)];
        w.spawned = false;
        w.clean = false;
        w.cleared = false;
    }
    if (sm) {
        sm->spawning = false;
        // The spawner's routines are stopped before the creeps are removed, so that they add none
        // behind the sweep.
        sm->StopAllRoutines();
    }
    // No effect, no reward, no death animation.
    std::vector<Dravik::Unit*> creeps = Dravik::SpawnManager::GetActiveUnitList();
    for (Dravik::Unit* u : creeps)
        if (u) u->Destroyed(false, false, false);
}

// Runs once the wait is over. The revive is counted even when no spawn manager exists to replay a
// wave.
void PopupRevive::ReplayWave() {
    reviving_ = false;
    ++revive_total;
    Dravik::SpawnManager* sm = Dravik::SpawnManager::GetInstance();
    if (!sm) return;
    sm->spawning = false;
    sm->subSpawning = 0;
    sm->readyToSpawn = true;
    if (waveIdxWhenDie >= 0 && waveIdxWhenDie < int(sm->waveList.size())) {
        Dravik::Wave& w = sm->waveList[size_t(waveIdxWhenDie)];
        w.spawned = false;
        w.clean = false;
        w.cleared = false;
        w.activeUnitCount = 0;
        // The whole wave is due again, whatever had already fallen: sub-waves of 5 and 8 creeps
        // give 13.
        int32_t remain = 0;
        for (const Dravik::SubWave& s : w.subWaveList) remain += s.spawnCount;
        w.remainCount = remain;
    }
    // Set one back so that the next wave is the fallen one: for index 4 the current index becomes
    // 3, and for the first wave -1.
    sm->currentWaveIdx = waveIdxWhenDie - 1;
    sm->SpawnNextWave();
}

// Serves one stage at a time: a running revive is handled first and returns, then the offer's
// countdown. Both use unscaled time.
void PopupRevive::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (reviving_) {
        reviveWait_ -= dt;
        if (reviveWait_ <= 0) ReplayWave();
        return;
    }
    if (!shown_) return;
    if (shownSecond_ >= 0) countdown_ -= dt;
    // Rounds up, so 2.3 seconds left shows 3 and the offer ends as zero is reached. The small
    // subtraction keeps float error from showing a second too many: 9.00005 gives 9, not 10.
    const int n = int(std::ceil(countdown_ - 1e-4f));
    if (n <= 0) {
        OnClick_Cancel();
        return;
    }
    // The text is written only when the whole second changes, not every frame.
    if (n != shownSecond_) {
        shownSecond_ = n;
        if (txt_Countdown) txt_Countdown->text = std::to_string(n);
    }
}

// Drops the hold on time if the object goes while the offer is still up.
void PopupRevive::OnDestroy() { pause_.Release(); }

// ---- The seam

bool ReviveOfferPopup::TryToShowRevive() {
    // Without an active scene there is nowhere to put an offer, so the battle ends. Otherwise the
    // offer is built on the first fall of a gate and found again on later calls.
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return false;
    PopupRevive* p = PopupRevive::GetOrCreate(*scene);
    return p && p->TryToShowRevive();
}

}  // namespace Tarvel
