/*
 * Drives the battle screen around the fight: the ultimate's button and cooldown, the gate's
 * emergency shield, the experience bar of the gauntlet mode, and the pictures that fly when creeps
 * die or items drop. Awake prepares the ultimate, Start subscribes to the battle's events, and a
 * routine finishes the setup once the gate exists. After that Update counts the cooldowns down
 * while the event handlers shorten or restart them. Paid shortcuts go through one confirm box that
 * pauses the battle and hands back a callback for gems or for a video. Positions in the world are
 * turned into viewport fractions and then into places on the effect layer, where the flights run
 * as routines on pooled objects.
 */
#include "game/menus/MenuUi.h"
#include "game/battle_ui/GameScene.h"

#include "game/skills/AbilityManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CameraList.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/TapDamage.h"
#include "game/tutorial/GameTipManager.h"
#include "game/battle_ui/PopupsInGame.h"
#include "game/data/ScaleMotion.h"
#include "game/data/PrefabDictionary.h"
#include "game/battle_ui/PopupChoosePerkGauntlet.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/UnitMainBase.h"
#include "game/services/EnumName.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/menus/ItemWidgets.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/Tables.h"
#include "game/menus/PopupManager.h"
#include "game/rewards/FxClaimItemManager.h"
#include "game/menus/PopupMessage.h"
#include "game/menus/UiCanvas.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/MissionManager.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

namespace {

using Dravik::GameControl;

constexpr engine::Color Yellow{1, 0.92f, 0.016f, 1};
constexpr const char* VideoLocation = "PopupRefreshQuest";

ItemManager* Items() {
    UserData* u = UserData::Instance();
    return u ? u->itemManager.get() : nullptr;
}

LevelDataManager* Levels() {
    UserData* u = UserData::Instance();
    return u ? u->levelDataManager.get() : nullptr;
}

// A running battle controller decides; the mode stored in the level data is asked only when there
// is no controller, and with neither the answer is false.
bool IsGauntlet() {
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance()) return q->IsGauntlet();
    LevelDataManager* levels = Levels();
    return levels && levels->ControlMode == GameModeControl::Gauntlet_Defense;
}

void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

std::string Seconds0(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", double(seconds));
    return buf;
}

void NoVideo() { PopupMessage::ShowAdsNotAvailable(); }

// A paid shortcut: the battle pauses while the confirm box is open; the box resumes it as it closes.
void Confirm(const std::string& text, int32_t gems, std::function<void()> onGem, std::function<void()> onVideo) {
    // The pause comes before the popup manager is looked up, so the branch without a manager has
    // to undo it; neither callback runs then.
    GameControl::PauseGame();
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        GameControl::UnpauseGame();
        return;
    }
    popups->OpenPopup<PopupConfirm>(PopupID::PopupConfirm, [=](PopupConfirm* box) {
        box->Init(text, gems, onGem, onVideo, nullptr);
    });
}

// Pays `gems`, or watches a video, and then runs `then`.
std::function<void()> PayGems(int32_t gems, std::function<void()> then) {
    // The battle resumes before the payment is tried, so a failed payment leaves it running and
    // `then` is skipped. The closure holds copies because it is called after PayGems has returned.
    return [gems, then] {
        GameControl::UnpauseGame();
        ItemManager* items = Items();
        if (!items || !items->SpendItem(ItemID::Gem, gems)) return;
        then();
    };
}

// The battle stays paused until the video reports back. A missing ads manager takes the same path
// as a failed video: resume, show the notice, and leave `then` uncalled.
std::function<void()> PayVideo(std::function<void()> then) {
    return [then] {
        AdsManager* ads = AdsManager::Instance();
        auto result = [then](bool ok) {
            GameControl::UnpauseGame();
            if (ok)
                then();
            else
                NoVideo();
        };
        if (!ads) {
            result(false);
            return;
        }
        ads->ShowRewardBasedVideo(VideoLocation, result);
    };
}

}  // namespace

void GameScene::RegisterTemplates() {
    // A coin or gem flies as the picture of the counter it flies to; a drop takes its item's picture when placed.
    auto effect = [](const char* name, engine::Vector2 size, const char* sprite, engine::Color color) {
        // The factory captures by value, since it can run after this function and its locals are
        // gone. It switches the object off before adding components, and the picture ignores
        // raycasts so a flying coin can't take a tap meant for what lies under it.
        engine::Templates::Register(name, [=](engine::Scene& scene) {
            engine::GameObject* go = engine::GameObject::Create(name, &scene);
            go->SetActive(false);
            go->AddComponent<engine::RectTransform>()->size = size;
            auto* img = go->AddComponent<engine::Image>();
            img->sprite = sprite;
            img->color = color;
            img->raycastTarget = false;
            return go;
        });
    };
    effect(CoinTemplate, {40, 40}, "Coin", {1, 0.8f, 0.2f, 1});
    effect(GemTemplate, {40, 40}, "Gem", engine::Color::white());
    effect(DropTemplate, {80, 80}, "", engine::Color::white());
}

void GameScene::Visit(engine::FieldVisitor& v) {
    BaseScene::Visit(v);
    // The visitor knows a field by the quoted name, not by the C++ member, so renaming a member
    // should leave its string as it is.
    v.Field("uiCamera", uiCamera);
    v.Field("gpCanvas", gpCanvas);
    v.Field("btnCoin", btnCoin);
    v.Field("btnBuyGem1", btnBuyGem1);
    v.Field("txtGem1", txtGem1);
    v.Field("rct_EffParent", rct_EffParent);
    v.Field("txt_coinIngame", txt_coinIngame);
    v.Field("rct_main_base_exp_bar", rct_main_base_exp_bar);
    v.Field("tmp_level", tmp_level);
    v.Field("img_expRatio", img_expRatio);
    v.Field("btn_PerkList", btn_PerkList);
    v.Field("btn_MainBaseClear", btn_MainBaseClear);
    v.Field("img_MainBaseClearFill", img_MainBaseClearFill);
    v.Field("img_MainBaseClearFlicker", img_MainBaseClearFlicker);
    v.Field("tmp_mainbaseCooldown", tmp_mainbaseCooldown);
    v.Field("btn_Ultimate", btn_Ultimate);
    v.Field("img_Ultimate", img_Ultimate);
    v.Field("img_UltimateCooldown", img_UltimateCooldown);
    v.Field("img_UltimateWatchAds", img_UltimateWatchAds);
    v.Field("img_UltimateFlicker", img_UltimateFlicker);
    v.Field("tmp_UltimateCooldown", tmp_UltimateCooldown);
    v.Field("coinFlySpeed", coinFlySpeed);
    v.Field("coinJumpPow", coinJumpPow);
    v.Field("coinJumpDur", coinJumpDur);
    v.Field("punchScale", punchScale);
}

namespace {
// The battle's scene controller and the end of its ultimate's cooldown.
struct GameSceneState {
    engine::Ref<GameScene> instance;
    bool                   foundNone = false;  // the last search found no live controller
    engine::Event<>        OnUltimateFinishCooldown;
};
// The state belongs to the battle scope rather than to a static variable, so the cached controller
// and the cooldown event are those of the current battle.
GameSceneState& S() { return BattleScope().State<GameSceneState>(); }

// A controller made or switched on may be one a search missed: the next lookup searches again.
void ForgetSearch() {
    GameRoot& root = GameRoot::Current();
    // A controller can be constructed while no battle exists, so the state is looked up only
    // behind this check. Where there is no state, there is no remembered miss to clear either.
    if (!root.HasBattle()) return;
    if (GameSceneState* s = root.Battle().FindState<GameSceneState>()) s->foundNone = false;
}
}  // namespace

engine::Event<>& GameScene::OnUltimateFinishCooldown() { return S().OnUltimateFinishCooldown; }

// Returns the cached controller while its hooks are live, otherwise searches the scene for one
// that is. A fruitless search is remembered in foundNone so that repeated calls don't scan the
// scene again; the constructor, OnEnable and Awake clear that flag.
GameScene* GameScene::Instance() {
    GameSceneState& s = S();
    engine::Ref<GameScene>& instance = s.instance;
    if (instance && instance->gameObject()->HooksLive()) return instance.get();
    instance = nullptr;
    if (s.foundNone) return nullptr;
    for (GameScene* g : engine::GameObject::FindObjectsOfType<GameScene>())
        if (g->gameObject()->HooksLive()) {
            instance = g;
            break;
        }
    s.foundNone = !instance;
    return instance.get();
}

GameScene::GameScene() { ForgetSearch(); }

void GameScene::OnEnable() { ForgetSearch(); }

// The battle controller's gate; without a controller, the first gate of the scene.
Dravik::UnitMainBase* GameScene::Gate() const {
    // With a controller present its gate is returned even when it is null, without falling back to
    // the scene search, so callers have to test the result.
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance()) return q->MainBase.get();
    auto gates = engine::GameObject::FindObjectsOfType<Dravik::UnitMainBase>();
    return gates.empty() ? nullptr : gates.front();
}

// Uses the battle's camera, then the main camera, and with neither answers the middle of the view.
// The result is a fraction of the view, which LayerPos turns into a place on the effect layer.
engine::Vector2 GameScene::ViewportOf(engine::Vector3 world) const {
    engine::Camera* cam = Dravik::CameraList::Instance() ? Dravik::CameraList::Instance()->CameraGame.get() : nullptr;
    if (!cam) cam = engine::Camera::main();
    if (!cam) return {0.5f, 0.5f};
    engine::Vector3 vp = cam->WorldToViewportPoint(world);
    return {vp.x, vp.y};
}

// Scales the fraction by the layer's size and moves the origin to its pivot. On a layer 800 wide
// with its pivot at 0.5, a viewport x of 0.75 gives 600 - 400 = 200.
engine::Vector2 GameScene::LayerPos(engine::Vector2 viewport) const {
    if (!rct_EffParent) return {0, 0};
    engine::Vector2 size = rct_EffParent->size;
    engine::Vector2 pivot = rct_EffParent->pivot;
    return {viewport.x * size.x - pivot.x * size.x, viewport.y * size.y - pivot.y * size.y};
}

// The caller must have checked that the bar exists, as it is used here without a test. Without an
// effect layer the bar goes to the origin, unclamped.
void GameScene::PlaceExpBar(engine::Vector2 gateViewport) {
    // Under the gate's ring and its life bar, clear of the life panel over the gate; its level under it, and both
    // kept on the screen.
    constexpr float BelowGate = 72, LevelRoom = 36;
    engine::Vector2 p = LayerPos(gateViewport);
    if (rct_EffParent) {
        const engine::Vector2 half{rct_EffParent->size.x / 2, rct_EffParent->size.y / 2};
        const engine::Vector2 bar = rct_main_base_exp_bar->size;
        p.x = std::clamp(p.x, -half.x + bar.x / 2, half.x - bar.x / 2);
        // On a layer 720 high with a bar 20 high, y may run from -360 + 10 + 36 = -314 to 350. A
        // gate at viewport y 0.1 stands at -288, the bar would go to -360, and the clamp lifts it
        // to -314. The layer has to be larger than the bar, since std::clamp needs its lower bound
        // to be no greater than its upper one.
        p.y = std::clamp(p.y - BelowGate, -half.y + bar.y / 2 + LevelRoom, half.y - bar.y / 2);
    }
    rct_main_base_exp_bar->transform()->SetLocalPosition({p.x, p.y, 0});
}

// ---- Creation and start

void GameScene::Awake() {
    sceneName = SceneName::GameScene;
    // Registering here lets Instance() answer from the cache without a search, and clears a miss
    // remembered from an earlier lookup.
    S().instance = this;
    S().foundNone = false;
    InitUltimate(GameConfigTable::AbilityUltimateId());
    MenuUi::Rewire(btn_PerkList, [this] { OnClickShowPerkList(); });
}

// Loads the ultimate's record and dresses its button. An unknown id is logged and leaves a default
// record, so the button is wired either way. The cooldown starts full, and OnWarmUpEnd later
// replaces it with the one of the battle's own booster.
void GameScene::InitUltimate(int32_t id) {
    if (const AbilityRecord* rc = Tables::Instance().Ability().Get(id)) {
        ultimateRc = *rc;
    } else {
        engine::Log::Error("GameScene: no ability " + std::to_string(id) + " for the ultimate");
        ultimateRc = AbilityRecord{};
    }
    MenuUi::Rewire(btn_Ultimate, [this] { OnClickUltimate(); });
    for (engine::Image* img : {img_Ultimate.get(), img_UltimateCooldown.get(), img_UltimateFlicker.get()})
        if (img) img->sprite = ultimateRc.IconName;
    // The flicker layer stays invisible until FlickerImage makes it opaque and fades it out again.
    if (img_UltimateFlicker) img_UltimateFlicker->color.a = 0;
    abilityUltimateCooldown = ultimateRc.Cooldown;
    abilityUltimateCooldownCurrent = ultimateRc.Cooldown;
}

void GameScene::Start() {
    BaseScene::Start();
    SetShown(btn_PerkList.get(), IsGauntlet());
    SetShown(rct_main_base_exp_bar.get(), IsGauntlet());
    if (Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance()) {
        // The controller and its tap component are kept so that OnDestroy can unsubscribe from the
        // very objects subscribed to here.
        battle_ = q;
        if (auto* tap = q->GetComponent<Dravik::TapDamage>()) {
            tap_ = tap;
            tapListener_ = tap->OnPerformTapDamage.Subscribe([this](const engine::RaycastHit&) { OnTapDamage(); });
        }
        warmupListener_ = q->WarmupEndAction.Subscribe([this] { OnWarmUpEnd(); });
    }
    gameOverListener_ = Dravik::Dravik::onGameOverE.Subscribe([this](bool win) { OnGameOver(win); });

    showEffectDropCoin = true;
    if (ItemManager* items = Items())
        itemListener_ = items->OnItemChange.Subscribe([this](ItemID id, int32_t n) { OnItemChange(id, n); });
    killListener_ = Dravik::Dravik::onUnitKilledE.Subscribe([this](Dravik::AttackInfo* a) { OnCreepKilled(a); });
    effCoin = engine::Templates::Load(CoinTemplate);
    effGem = engine::Templates::Load(GemTemplate);
    // OnCreepKilled sends coins to this stored place and doesn't ask the counter for its position
    // at the time of the kill.
    if (txt_coinIngame) effCoinPosVP = ViewportOf(txt_coinIngame->transform()->position());
    showTopMenuCount = 0;
    // Each pack of the in-battle gold shop sells once per battle.
    PopupShopGoldInGame::playingLevel() = -1;

    if (PopupManager* popups = PopupManager::Instance()) popups->OnSetupCamera(uiCamera.get());
    if (FxClaimItemManager* fx = FxClaimItemManager::Instance()) fx->OnSetupCamera(uiCamera.get());
    if (AdsManager* ads = AdsManager::Instance()) ads->RequestInterstitial();

    MenuUi::Rewire(btnCoin, [] {
        if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopupAny(PopupID::PopupShopGoldInGame, nullptr);
    });
    if (txtGem1 && Items()) txtGem1->text = Formula::ShortNumber(Items()->Item(ItemID::Gem));
    // What depends on the gate's place is left to this routine, because the gate or its skin may
    // not exist yet when Start runs.
    StartRoutine(GateReadyRoutine());

    FirebaseManager* analytics = FirebaseManager::Instance();
    LevelDataManager* levels = Levels();
    // Start ends here when either service is missing, so setup that the battle needs must stand
    // above this line.
    if (!analytics || !levels) return;
    GameMode mode = levels->PlayingMode;
    // The campaign reports its level number and the modes numbered 1 to 4 report their names;
    // other modes send nothing.
    if (mode == GameMode::Campaign) {
        analytics->FirstSession("play_level_" + std::to_string(levels->playingLevel()));
    } else if (int32_t(mode) >= 1 && int32_t(mode) <= 4) {
        analytics->play_event(mode);
        analytics->FirstSession("play_event_" + EnumName(mode));
    }
}

engine::Routine GameScene::GateReadyRoutine() {
    // The gate is ready once it wears its skin; a gate that has none is placed by its own object.
    for (int frames = 0;; ++frames) {
        Dravik::UnitMainBase* g = Gate();
        // A gate without a skin is accepted from frame 30 on. The count runs from the start of the
        // routine, not from the gate's arrival: a bare gate that first appears at frame 40 is
        // taken at once. While there is no gate at all, the wait has no limit.
        if (g && (g->currentSkin || frames >= 30)) break;
        co_await engine::WaitNextFrame{};
    }
    Dravik::UnitMainBase* g = Gate();
    engine::Transform* at = g->currentSkin ? g->currentSkin->transform() : g->transform();
    viewportMainbase = ViewportOf(at->position());
    vfx_mainbase_levelup = Dravik::VisualObject(PrefabDictionary::Get(PrefabDictionary::PrefabId::MainbaseLevelupVfx), true, 5);
    if (IsGauntlet()) {
        if (rct_main_base_exp_bar) {
            PlaceExpBar(viewportMainbase);
        }
        if (img_expRatio) img_expRatio->SetFillAmount(0);
        if (battle_) {
            // These events are subscribed to only now because OnGauntletLevelup spawns the effect
            // prepared a few lines above.
            levelupListener_ = battle_->OnGauntletLevelup.Subscribe([this](int level) { OnGauntletLevelup(level); });
            maxLevelListener_ = battle_->OnGauntletMaxLevel.Subscribe([this] { OnGauntletMaxLevel(); });
        }
    } else {
        SetShown(rct_main_base_exp_bar.get(), false);
    }
    // Comes last for the same reason: a lethal hit also spawns the level-up effect, so the hit is
    // listened for only once that effect is set.
    InitMainbaseClear();
}

void GameScene::OnDestroy() {
    FirebaseManager* analytics = FirebaseManager::Instance();
    LevelDataManager* levels = Levels();
    if (analytics && levels)
        analytics->FirstSession(std::string(over_ || GameControl::IsGameOver() ? "complete_level" : "quit_level") + "_" +
                                std::to_string(levels->playingLevel() - 1));
    // The listeners hold a bare pointer to this scene. One left subscribed would be called on a
    // destroyed object at the next kill, gem change or level-up.
    if (ItemManager* items = Items()) items->OnItemChange.Unsubscribe(itemListener_);
    Dravik::Dravik::onUnitKilledE.Unsubscribe(killListener_);
    Dravik::Dravik::onGameOverE.Unsubscribe(gameOverListener_);
    Dravik::Dravik::onLethalDamageE.Unsubscribe(lethalListener_);
    if (tap_) tap_->OnPerformTapDamage.Unsubscribe(tapListener_);
    if (battle_) {
        battle_->WarmupEndAction.Unsubscribe(warmupListener_);
        battle_->OnGauntletLevelup.Unsubscribe(levelupListener_);
        battle_->OnGauntletMaxLevel.Unsubscribe(maxLevelListener_);
    }
    // SlowMotion may be cut off in the middle of its wait, and then its own restoring lines don't
    // run. The scale is put back here, with 1 in place of a stored scale that isn't positive, so
    // the game isn't left slowed or frozen.
    if (slowing_) {
        slowing_ = false;
        GameControl::Battle().IsSlowing = false;
        engine::TimeScaleArbiter::SetBaseScale(cacheTimeScale > 0 ? cacheTimeScale : 1);
    }
    BaseScene::OnDestroy();
    // Cleared only while it still points here, as another controller may have registered itself in
    // the meantime.
    if (S().instance.get() == this) S().instance = nullptr;
}

// ---- Each frame

void GameScene::Update() {
    // The gate's target point is projected anew in each frame, so the bar follows when the gate or
    // the camera moves.
    if (IsGauntlet() && rct_main_base_exp_bar)
        if (Dravik::UnitMainBase* g = Gate()) PlaceExpBar(ViewportOf(g->GetTargetPoint()));

    float dt = engine::Time::deltaTime();
    // The test for a positive value comes before the subtraction, so the finish is reported once:
    // 0.01 s left minus a frame of 0.016 s gives -0.006, and the next frame skips the block.
    if (abilityUltimateCooldownCurrent > 0 && GameControl::IsGamePlaying()) {
        abilityUltimateCooldownCurrent -= dt;
        RefreshUltimate();
        if (abilityUltimateCooldownCurrent <= 0) UltimateFinished();
    }

    // The button is visible only while the shield is recovering, so its active state doubles as
    // the sign that a countdown runs. ShieldTimedOut hides it, which ends this branch.
    if (hasMainBaseClearRecord && btn_MainBaseClear && btn_MainBaseClear->gameObject()->activeSelf()) {
        mainBaseClearCooldown -= dt;
        if (img_MainBaseClearFill && mainBaseClearRecord.Cooldown > 0)
            img_MainBaseClearFill->SetFillAmount(mainBaseClearCooldown / mainBaseClearRecord.Cooldown);
        if (mainBaseClearCooldown <= 0) ShieldTimedOut();
        if (tmp_mainbaseCooldown) tmp_mainbaseCooldown->text = Seconds0(mainBaseClearCooldown);
    } else if (!btn_MainBaseClear && mainBaseClearCooldown > 0) {
        // Without its button the shield still comes back when its cooldown runs out.
        mainBaseClearCooldown -= dt;
        if (mainBaseClearCooldown <= 0) ShieldTimedOut();
    }

    // Counts down to the idle tip and starts over after raising it, so the tip trigger repeats
    // every IdleSeconds until OnTapDamage pushes it back.
    timeDetectIdle -= dt;
    if (timeDetectIdle <= 0) {
        timeDetectIdle = IdleSeconds;
        GameTipManager::Raise(GameTipTriggerEnum::OnUserStartIdle);
    }
}

// The fill shows the share of the cooldown still left: 15 s of 60 gives 0.25. An ability with no
// cooldown skips the division, and the number is hidden once nothing is left.
void GameScene::RefreshUltimate() {
    if (img_UltimateCooldown && abilityUltimateCooldown > 0)
        img_UltimateCooldown->SetFillAmount(abilityUltimateCooldownCurrent / abilityUltimateCooldown);
    if (tmp_UltimateCooldown) {
        tmp_UltimateCooldown->text = Seconds0(abilityUltimateCooldownCurrent);
        tmp_UltimateCooldown->gameObject()->SetActive(abilityUltimateCooldownCurrent > 0);
    }
    SetShown(img_UltimateWatchAds.get(), false);
}

// Reached from Update and from OnTapDamage, whichever brings the cooldown to zero; both guard
// against calling it a second time.
void GameScene::UltimateFinished() {
    OnUltimateFinishCooldown().Invoke();
    FlickerImage(img_UltimateFlicker.get(), 0.5f, Yellow);
}

// ---- Ultimate

void GameScene::OnWarmUpEnd() {
    // The cooldown starts again in full when the warm-up ends, so time and taps counted during the
    // warm-up are dropped. The booster's own cooldown is preferred, and the table's value serves
    // when the battle has no such booster.
    const Dravik::Ability* booster =
        Dravik::AbilityManager::GetAbility(Dravik::AbilityManager::GetAbilityIndex(ultimateRc.Id));
    abilityUltimateCooldown = booster ? booster->GetCooldown() : ultimateRc.Cooldown;
    abilityUltimateCooldownCurrent = abilityUltimateCooldown;
}

void GameScene::OnTapDamage() {
    if (img_Ultimate) ScaleMotion::Punch(img_Ultimate->transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 1, 1);
    if (abilityUltimateCooldownCurrent > 0) {
        // A duration of 0 shortens only the punch in size; the fade of the colour keeps its fixed
        // half second.
        FlickerImage(img_UltimateFlicker.get(), 0, Yellow);
        // A tap can overshoot: with 3 s left and a cut of 5 the value becomes -2, which counts as
        // finished just like zero.
        abilityUltimateCooldownCurrent -= GameConfigTable::TapDamageReduceCooldownUltimate();
        RefreshUltimate();
        if (abilityUltimateCooldownCurrent <= 0) UltimateFinished();
    }
    timeDetectIdle = IdleSeconds;
}

void GameScene::OnClickUltimate() {
    if (UltimateReady()) {
        StartUltimate();
        return;
    }
    // The confirm box or a video can outlast this scene, so the callback holds a Ref and does
    // nothing once the scene is gone.
    engine::Ref<GameScene> self(this);
    auto cast = [self] {
        if (self) self->StartUltimate();
    };
    Confirm("Are you instantly casting Rain Of Fire?", UltimateGemPrice, PayGems(UltimateGemPrice, cast),
            PayVideo(cast));
}

void GameScene::StartUltimate() {
    // The ultimate's booster fires at the centre of the field; its cooldown is the booster's own.
    Dravik::Ability* booster = FireBooster(ultimateRc.Id, {0, 0, 0});
    // When nothing was fired, the mission doesn't count and the cooldown stays as it was, so the
    // button remains usable.
    if (!booster) return;
    MissionManager::Achieve(MissionID::Use_Ultimate, 1);
    abilityUltimateCooldown = booster->GetCooldown();
    abilityUltimateCooldownCurrent = abilityUltimateCooldown;
    RefreshUltimate();
}

void GameScene::OfferPaidUse(const std::string& text, int32_t gems, std::function<void()> use) {
    // The gems spent are saved at once, as the booster used for them may spend nothing.
    auto paid = [use] {
        if (ItemManager* items = Items()) items->Save();
        use();
    };
    // Only the gem path goes through the saving wrapper; the video path spends no gems and passes
    // `use` directly.
    Confirm(text, gems, PayGems(gems, paid), PayVideo(use));
}

// This scene keeps the ultimate's and the gate's cooldowns (taps and gems shorten them), so the booster's own
// countdown is cleared before it is fired; its price and use limit still hold.
Dravik::Ability* GameScene::FireBooster(int32_t prefabID, engine::Vector3 at) {
    // Boosters are addressed by their index in the battle, while this class keeps ability ids, so
    // the id is translated first.
    const int32_t index = Dravik::AbilityManager::GetAbilityIndex(prefabID);
    Dravik::Ability* booster = Dravik::AbilityManager::GetAbility(index);
    if (!booster) {
        engine::Log::Error("GameScene: the battle has no booster " + std::to_string(prefabID) + " to fire");
        return nullptr;
    }
    booster->currentCD = 0;
    // Callers must test the result before reading a cooldown from it: it is null at least when the
    // battle lacks the booster.
    return Dravik::AbilityManager::ActivateAbility(index, at);
}

// ---- Shield

void GameScene::InitMainbaseClear() {
    // Dropping the old subscription first keeps a repeated call from leaving two handlers, which
    // would answer one lethal hit twice.
    Dravik::Dravik::onLethalDamageE.Unsubscribe(lethalListener_);
    lethalListener_ = Dravik::Dravik::onLethalDamageE.Subscribe([this] { OnLethalDamage(); });
    if (const AbilityRecord* rc = Tables::Instance().Ability().Get(ItemID::Booster_MainBaseClear)) {
        mainBaseClearRecord = *rc;
        hasMainBaseClearRecord = true;
        // The shield's button shows the shield's own picture under its cooldown, as the ultimate's does.
        engine::Transform* icon = btn_MainBaseClear ? btn_MainBaseClear->transform()->Find("Icon") : nullptr;
        for (engine::Image* img : {icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr,
                                   img_MainBaseClearFill.get(), img_MainBaseClearFlicker.get()})
            if (img) img->sprite = rc->IconName;
    } else {
        engine::Log::Error("GameScene: no ability record of the gate's shield");
    }
    MenuUi::Rewire(btn_MainBaseClear, [this] { OnClickClearBase(); });
    // The battle begins with the shield up and its recovery button hidden.
    SetShieldShown(false);
}

// The button and the gate's shield exclude each other: the argument speaks of the button, so true
// means the shield is used up and recovering, and false puts it back on the gate.
void GameScene::SetShieldShown(bool buttonShown) {
    SetShown(btn_MainBaseClear.get(), buttonShown);
    if (Dravik::UnitMainBase* g = Gate())
        if (g->Obj_Shield) g->Obj_Shield->SetActive(!buttonShown);
}

void GameScene::OnLethalDamage() {
    // The remaining cooldown is what bars another rescue, so nothing is done for a lethal hit
    // until the shield has timed out or been paid for.
    if (mainBaseClearCooldown > 0) return;
    StartRoutine(SlowMotion());
    GameControl::GainLife(1);
    SpawnLevelupVfx();
    bool buttonShowing = btn_MainBaseClear && btn_MainBaseClear->gameObject()->activeSelf();
    if (!buttonShowing) {
        FlickerImage(img_MainBaseClearFlicker.get(), 0.75f, Yellow);
        ActiveMainBaseClear();
    }
}

void GameScene::ActiveMainBaseClear() {
    SetShieldShown(true);
    Dravik::UnitMainBase* g = Gate();
    // The booster goes off at the gate, or at the origin when there is none. The cooldown then
    // comes from the fired booster, and from the table's record when firing gave nothing.
    const Dravik::Ability* booster = FireBooster(mainBaseClearRecord.Id, g ? g->GetPos() : engine::Vector3{});
    if (booster) mainBaseClearCooldown = booster->GetCooldown();
    else mainBaseClearCooldown = hasMainBaseClearRecord ? mainBaseClearRecord.Cooldown : 0;
}

void GameScene::ShieldTimedOut() {
    mainBaseClearCooldown = std::min(mainBaseClearCooldown, 0.0f);
    FlickerImage(img_MainBaseClearFlicker.get(), 0.75f, Yellow);
    SetShieldShown(false);
}

// Ends the recovery after a payment. Unlike ShieldTimedOut it uses up one attempt, so waiting
// costs none. Setting the cooldown to zero makes OnLethalDamage respond again.
void GameScene::FinishShield() {
    mainBaseClearCooldown = 0;
    --mainBaseClearAttempts;
    FlickerImage(img_MainBaseClearFlicker.get(), 0.75f, Yellow);
    SetShieldShown(false);
}

void GameScene::OnClickClearBase() {
    // With no attempts left a click does nothing. The last attempt shows the plain question, while
    // three left add "Attempts x 3" on a second line.
    if (mainBaseClearAttempts <= 0) return;
    std::string text = mainBaseClearAttempts < 2
                           ? std::string("Finish shield cooldown?")
                           : "Finish shield cooldown?\nAttempts x " + std::to_string(mainBaseClearAttempts);
    engine::Ref<GameScene> self(this);
    auto finish = [self] {
        if (self) self->FinishShield();
    };
    Confirm(text, ShieldGemPrice, PayGems(ShieldGemPrice, finish), PayVideo(finish));
}

engine::Routine GameScene::SlowMotion() {
    // The current scale is stored before it is overwritten, so a battle running at a higher speed
    // returns to that speed. The battle's IsSlowing flag is shared with other code, while slowing_
    // tells OnDestroy that this scene still owes the restoring.
    cacheTimeScale = engine::TimeScaleArbiter::baseScale();
    GameControl::Battle().IsSlowing = true;
    slowing_ = true;
    engine::TimeScaleArbiter::SetBaseScale(SlowMotionScale);
    // Waits in real time, since a wait in game time would be stretched by the very slowdown it
    // measures.
    co_await engine::WaitRealSeconds{SlowMotionSeconds};
    // A pause during the slow motion has ended it already.
    if (!GameControl::IsGamePaused() && GameControl::Battle().IsSlowing) engine::TimeScaleArbiter::SetBaseScale(cacheTimeScale);
    GameControl::Battle().IsSlowing = false;
    slowing_ = false;
}

// ---- Kills, flights and drops

void GameScene::OnCreepKilled(Dravik::AttackInfo* attack) {
    if (!attack || !attack->tgtUnit) return;
    // The event also carries units that aren't creeps; those give no flights here.
    auto* creep = dynamic_cast<Dravik::UnitCreep*>(attack->tgtUnit.get());
    if (!creep) return;
    engine::Vector2 from = ViewportOf(creep->transform()->position());
    // Both lists use the same order, coins at 0 and gems at 1. The record's number says how many
    // pictures fly, not how much is earned: a gain of 25 with a count of 3 sends three coins.
    std::vector<int32_t> counts = creep->record.NumberOfCoinEffectDrop.ToListInt();
    const std::vector<int32_t>& gain = creep->rscGainOnDestroyed;
    auto fly = [this](engine::GameObject* effect, int32_t n, engine::Vector2 a, engine::Vector2 b) {
        if (!rct_EffParent || !effect) return;
        for (int32_t i = 0; i < n; ++i)
            DoEffectDrop(ObjectPoolManager::Spawn(effect), a, b, 0.5f, -0.3f, 0.3f);
    };
    // A creep record that names fewer flights than the resources it gives shows none for the missing ones.
    if (showEffectDropCoin && !gain.empty() && gain[0] >= 1 && !counts.empty())
        fly(effCoin.get(), counts[0], from, effCoinPosVP);
    // Gems start and end at the gate's stored place, so they burst out around it and fall back
    // instead of crossing the screen.
    if (gain.size() >= 2 && gain[1] >= 1 && counts.size() >= 2)
        fly(effGem.get(), counts[1], viewportMainbase, viewportMainbase);
    Dravik::QuorGameControl* q = Dravik::QuorGameControl::Instance();
    if (img_expRatio && q) img_expRatio->SetFillAmount(q->GetExpRatio());
}

// Sends one pooled picture from start to end in two steps: a short jump to a random spot nearby,
// then the flight. The picture goes back to its pool when Fly is done with it.
void GameScene::DoEffectDrop(engine::GameObject* effect, engine::Vector2 startVP, engine::Vector2 endVP,
                             float durFlyMultiplier, float delayMin, float delayMax) {
    if (!effect || !rct_EffParent) return;
    engine::Vector2 end = LayerPos(endVP);
    engine::Vector2 start = LayerPos(startVP);
    effect->transform()->SetParent(rct_EffParent->transform(), false);
    effect->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    effect->transform()->SetLocalPosition({start.x, start.y, 0});
    float dist = std::hypot(end.x - start.x, end.y - start.y);
    // The time follows the distance: 600 units at a multiplier of 0.5 and a speed of 1000 take 0.3
    // s. A speed of zero or less skips the flight instead of dividing by it.
    float fly = coinFlySpeed > 0 ? dist * durFlyMultiplier / coinFlySpeed : 0;
    // This is no pause before the start but a change to the jump's length: a jump of 0.5 s with a
    // draw of -0.2 lasts 0.3 s. It keeps coins of the same kill from moving in step.
    float delay = engine::Random::Range(delayMin, delayMax);
    // The jump ends at a random point within 150 units of the start, which spreads the pictures of
    // one kill.
    engine::Vector2 burst = engine::Random::insideUnitCircle();
    engine::Vector2 jumpTo{start.x + 150 * burst.x, start.y + 150 * burst.y};
    auto* rect = effect->GetComponent<engine::RectTransform>();
    if (!rect) rect = effect->AddComponent<engine::RectTransform>();
    // The effect grows to its full size over half its whole flight.
    engine::Transform* et = effect->transform();
    // A pooled object may still carry the growth tween of its last use, which would fight the new
    // one over the scale.
    engine::Tween::Kill(rect);
    engine::Tween::To(rect, [et] { return et->localScale().x; }, [et](float v) { et->SetLocalScale({v, v, v}); }, 1.0f,
                      std::max(0.0f, (fly + coinJumpDur + delay) / 2));
    StartRoutine(Fly(rect, jumpTo, end, std::max(0.0f, coinJumpDur + delay), fly, true));
}

// Drops an item's icon that jumps to its place and lies there until CollectDropItem fetches it.
// The object belongs to the pool, so the returned pointer is good only until then; it is null
// without an effect layer or a pooled object.
engine::RectTransform* GameScene::DropItem(ItemID id, engine::Vector3 posWorld, engine::Vector3 toWorld) {
    if (!rct_EffParent) return nullptr;
    engine::GameObject* go = ObjectPoolManager::Spawn(engine::Templates::Load(DropTemplate));
    if (!go) return nullptr;
    engine::Tween::Kill(go->transform());
    go->transform()->SetParent(rct_EffParent->transform(), false);
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) rect = go->AddComponent<engine::RectTransform>();
    if (auto* img = go->GetComponent<engine::Image>()) img->sprite = ItemSprite(id);
    go->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    engine::Vector2 from = LayerPos(ViewportOf(posWorld));
    engine::Vector2 to = LayerPos(ViewportOf(toWorld));
    go->transform()->SetLocalPosition({from.x, from.y, 0});
    // Zero flight seconds and no return to the pool make Fly stop after the jump. The routine is
    // remembered so that CollectDropItem can halt a jump still under way.
    dropRoutines_.push_back(StartRoutine(Fly(rect, to, to, coinJumpDur + engine::Random::Range(-0.3f, 0.3f), 0, false)));
    dropItemList.push_back(rect);
    return rect;
}

// Sends the dropped icons to the gate. `actionDone` runs once for each icon as it arrives, not
// once for the whole batch, and doesn't run at all when nothing was dropped.
void GameScene::CollectDropItem(std::function<void()> actionDone) {
    engine::Vector2 target{0, 0};
    if (Dravik::UnitMainBase* g = Gate()) target = LayerPos(ViewportOf(g->transform()->position()));
    std::vector<engine::Ref<engine::RectTransform>> icons;
    // Swapping empties the member list before the flights start, so an item dropped by a callback
    // joins a fresh list and isn't collected twice.
    icons.swap(dropItemList);
    // The icons' own jumps stop; they fly to the gate from where they are.
    for (auto& r : dropRoutines_) StopRoutine(r);
    dropRoutines_.clear();
    for (auto& icon : icons) {
        if (!icon) continue;
        engine::Vector3 p = icon->transform()->localPosition();
        float dist = std::hypot(target.x - p.x, target.y - p.y);
        float seconds = coinFlySpeed > 0 ? dist / coinFlySpeed : 0;
        engine::Ref<engine::RectTransform> rect = icon;
        // Everything the routine needs is passed as a parameter, because a coroutine copies its
        // parameters into its own frame. Captures would live in the temporary lambda, which is
        // gone by the time the routine resumes.
        StartRoutine([](GameScene* self, engine::Ref<engine::RectTransform> r, engine::Vector2 to, float secs,
                        std::function<void()> done) -> engine::Routine {
            engine::Vector3 from = r ? r->transform()->localPosition() : engine::Vector3{};
            for (float t = 0; t < secs;) {
                co_await engine::WaitNextFrame{};
                if (!r) break;
                t += engine::Time::deltaTime();
                float k = std::min(1.0f, t / secs);
                r->transform()->SetLocalPosition({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0});
            }
            // The icon returns to the pool before the callback runs, and the callback still runs
            // when the icon vanished on the way, so a caller counting arrivals gets its full
            // number.
            if (r) ObjectPoolManager::Unspawn(r->gameObject());
            if (done) done();
            (void)self;
        }(this, rect, target, seconds, actionDone));
    }
}

// Moves a picture through a jump and then a flight; a phase with no seconds is skipped. Positions
// are computed from the phase's start and not added up, so k = 1 lands exactly on the target
// whatever the frame rate. The Ref is tested after each wait, as the object may be gone by then.
engine::Routine GameScene::Fly(engine::Ref<engine::RectTransform> rect, engine::Vector2 jumpTo, engine::Vector2 to,
                               float jumpSeconds, float flySeconds, bool backToPool) {
    if (!rect) co_return;
    engine::Vector3 from = rect->transform()->localPosition();
    for (float t = 0; t < jumpSeconds;) {
        co_await engine::WaitNextFrame{};
        if (!rect) co_return;  // given back to its pool meanwhile
        t += engine::Time::deltaTime();
        float k = std::min(1.0f, t / jumpSeconds);
        // With fabs below, the sine gives two hops, the second lower. For a coinJumpPow of 100 the
        // first reaches 18.75 at k = 0.25 and the second 6.25 at k = 0.75; the height is zero at
        // the start, the middle and the end.
        float arc = coinJumpPow * std::sin(k * 3.14159265f * 2) * (1 - k) * 0.25f;
        rect->transform()->SetLocalPosition(
            {from.x + (jumpTo.x - from.x) * k, from.y + (jumpTo.y - from.y) * k + std::fabs(arc), 0});
    }
    for (float t = 0; t < flySeconds;) {
        co_await engine::WaitNextFrame{};
        if (!rect) co_return;
        t += engine::Time::deltaTime();
        float k = std::min(1.0f, t / flySeconds);
        // The cube makes the flight start slowly and speed up: halfway through the time only 0.125
        // of the way is covered.
        float e = k * k * k;
        rect->transform()->SetLocalPosition({jumpTo.x + (to.x - jumpTo.x) * e, jumpTo.y + (to.y - jumpTo.y) * e, 0});
    }
    if (!backToPool || !rect) co_return;
    ObjectPoolManager::Unspawn(rect->gameObject());
    if (txt_coinIngame) ScaleMotion::Punch(txt_coinIngame->transform(), {1, 1, 1}, 0.35f, 5, 1);
}

// ---- Currency bar, gauntlet level, perk list

void GameScene::ShowGpInPopup() {
    // Counts the popups that want the currency bar. Only the first raises it above them and locks
    // the coin button, and only the last HideGpInPopup undoes this, so the two calls must come in
    // pairs.
    ++showTopMenuCount;
    if (showTopMenuCount > 1) return;
    if (gpCanvas) UiCanvas::SetSortingOrder(gpCanvas.get(), 30);
    if (btnBuyGem1) btnBuyGem1->SetActive(true);
    if (btnCoin) btnCoin->interactable = false;
}

void GameScene::HideGpInPopup() {
    --showTopMenuCount;
    if (showTopMenuCount > 0) return;
    if (gpCanvas) UiCanvas::SetSortingOrder(gpCanvas.get(), 3);
    if (btnBuyGem1) btnBuyGem1->SetActive(false);
    if (btnCoin) btnCoin->interactable = true;
}

void GameScene::OnGauntletLevelup(int32_t level) {
    SpawnLevelupVfx();
    if (tmp_level) tmp_level->text = "Lvl " + std::to_string(level);
}

void GameScene::OnGauntletMaxLevel() {
    if (tmp_level) tmp_level->text = "Lvl Max";
    if (img_expRatio) img_expRatio->SetFillAmount(1);
}

void GameScene::OnClickShowPerkList() {
    if (!IsGauntlet()) return;
    PopupManager* popups = PopupManager::Instance();
    // The list shows the perks chosen in the choice popup, so it opens only when that popup
    // exists.
    if (!popups || !popups->GetPopup(PopupID::PopupChoosePerkGauntlet)) return;
    popups->OpenPopup<PopupPerkList>(PopupID::PopupPerkList,
                                     [](PopupPerkList* list) { list->LoadPerks(PopupChoosePerkGauntlet::chosenPerks()); });
}

void GameScene::OnItemChange(ItemID item, int32_t) {
    if (item != ItemID::Gem) return;
    // The total is read from the item manager and the number passed with the event is ignored.
    if (txtGem1 && Items()) txtGem1->text = Formula::ShortNumber(Items()->Item(ItemID::Gem));
    if (FirebaseManager* analytics = FirebaseManager::Instance()) analytics->Property_Gem();
}

void GameScene::SpawnLevelupVfx() {
    Dravik::UnitMainBase* g = Gate();
    if (!g) return;
    // The effect appears at the skin when the gate wears one, the same point GateReadyRoutine uses
    // for the gate's stored place.
    engine::Transform* at = g->currentSkin ? g->currentSkin->transform() : g->transform();
    vfx_mainbase_levelup.Spawn(at->position());
}

void GameScene::OnGameOver(bool) {
    // Remembered for OnDestroy, which names the closing analytics event by it; a won and a lost
    // battle are treated alike.
    over_ = true;
    SetShown(rct_main_base_exp_bar.get(), false);
}

void GameScene::FlickerImage(engine::Image* image, float duration, engine::Color color) {
    if (!image) return;
    engine::Transform* t = image->transform();
    // The fade runs on the image and the punch on its transform, so both are stopped; otherwise a
    // flash begun during another would have two tweens writing the same value.
    engine::Tween::Kill(image);
    engine::Tween::Kill(t);
    ScaleMotion::Punch(t, punchScale, duration, 1, 1);
    // The colour is set opaque at once and the tween then takes the alpha to zero, so the image is
    // invisible again after each flash.
    image->color = color;
    engine::Tween::To(image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, 0.5f)
        ->SetUpdate(true);
}

}  // namespace Tarvel
