#pragma once
// The battle scene's controller: the screen pieces of the battle that belong to no single widget. The ultimate
// button (an instant cast of one booster with its own cooldown, shortened by tap damage, or cast early for gems or
// a video); the gate's shield (the first lethal hit is survived with one life, the battle slows down for three
// real seconds and a cooldown button appears, which can be finished early once per battle); the gauntlet
// experience bar over the gate; coin and gem flights at kills and the drop icons of event runs; the in-battle
// currency bar that shop popups lift over themselves; and the idle trigger of the game tips.
#include "game/combat/VisualObject.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/TimeScaleArbiter.h"
#include "game/data/AbilityTable.h"
#include "game/data/ItemID.h"
#include "game/menus/BaseScene.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
}

namespace Dravik {
class Ability;
class AttackInfo;
class QuorGameControl;
class TapDamage;
class UnitMainBase;
}

namespace Tarvel {

class GameScene : public BaseScene {
public:
    static constexpr int32_t UltimateGemPrice = 50;
    static constexpr int32_t ShieldGemPrice = 5;
    static constexpr float   IdleSeconds = 10;
    static constexpr float   SlowMotionScale = 0.1f;
    static constexpr float   SlowMotionSeconds = 3;  // real time

    static constexpr const char* CoinTemplate = "UIEffectCoinEarn";
    static constexpr const char* GemTemplate = "UIEffectGemEarn";
    static constexpr const char* DropTemplate = "UIItemDropEffect";
    // The fly-effect and drop-icon templates.
    static void RegisterTemplates();

    // The controller, or none outside a battle. A search that finds none is not repeated in the same battle
    // until a controller is made or switched on (a battle without its interface asks on every kill).
    static GameScene* Instance();

    GameScene();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitUltimate(int32_t id);
    void OnClickUltimate();
    void StartUltimate();
    // A paid shortcut: the confirm box (the battle paused) with the gem price and a video; either runs `use`.
    void OfferPaidUse(const std::string& text, int32_t gems, std::function<void()> use);
    // Fires the battle's booster of that id at `at`; none when the battle has none or refuses it.
    Dravik::Ability* FireBooster(int32_t prefabID, engine::Vector3 at);
    void InitMainbaseClear();
    void ActiveMainBaseClear();
    void OnClickClearBase();
    void OnClickShowPerkList();
    void ShowGpInPopup();
    void HideGpInPopup();
    void FlickerImage(engine::Image* image, float duration, engine::Color color);
    bool hasVideoAds() const { return false; }

    // Fly effects and drop icons, in the effect layer.
    void DoEffectDrop(engine::GameObject* effect, engine::Vector2 startVP, engine::Vector2 endVP,
                      float durFlyMultiplier, float delayMin, float delayMax);
    engine::RectTransform* DropItem(ItemID id, engine::Vector3 posWorld, engine::Vector3 toWorld);
    void CollectDropItem(std::function<void()> actionDone);

    // Handlers.
    void OnItemChange(ItemID item, int32_t count);
    void OnCreepKilled(Dravik::AttackInfo* attack);
    void OnTapDamage();
    void OnGameOver(bool win);
    void OnWarmUpEnd();
    void OnLethalDamage();
    void OnGauntletLevelup(int32_t level);
    void OnGauntletMaxLevel();

    // The layer position of a viewport point.
    engine::Vector2 LayerPos(engine::Vector2 viewport) const;
    // Moves the gauntlet experience bar to the gate at `gateViewport`.
    void PlaceExpBar(engine::Vector2 gateViewport);

    // The ultimate is ready at 0 or below.
    bool UltimateReady() const { return abilityUltimateCooldownCurrent <= 0; }
    bool ShieldReady() const { return mainBaseClearCooldown <= 0; }
    bool IsSlowMotion() const { return slowing_; }

    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Camera>        uiCamera;
    engine::Ref<engine::GameObject>    gpCanvas;
    engine::Ref<engine::Button>        btnCoin;
    engine::Ref<engine::GameObject>    btnBuyGem1;
    engine::Ref<engine::Text>          txtGem1;
    engine::Ref<engine::RectTransform> rct_EffParent;
    engine::Ref<engine::GameObject>    txt_coinIngame;
    engine::Ref<engine::RectTransform> rct_main_base_exp_bar;
    engine::Ref<engine::Text>          tmp_level;
    engine::Ref<engine::Image>         img_expRatio;
    engine::Ref<engine::Button>        btn_PerkList;
    engine::Ref<engine::Button>        btn_MainBaseClear;
    engine::Ref<engine::Image>         img_MainBaseClearFill;
    engine::Ref<engine::Image>         img_MainBaseClearFlicker;
    engine::Ref<engine::Text>          tmp_mainbaseCooldown;
    engine::Ref<engine::Button>        btn_Ultimate;
    engine::Ref<engine::Image>         img_Ultimate;
    engine::Ref<engine::Image>         img_UltimateCooldown;
    engine::Ref<engine::Image>         img_UltimateWatchAds;
    engine::Ref<engine::Image>         img_UltimateFlicker;
    engine::Ref<engine::Text>          tmp_UltimateCooldown;

    float           coinFlySpeed = 200;
    float           coinJumpPow = 200;
    float           coinJumpDur = 0.5f;
    engine::Vector3 punchScale{1.35f, 1.35f, 1.35f};

    engine::Vector2 viewportMainbase{0, 0};
    Dravik::VisualObject vfx_mainbase_levelup;
    int32_t         showTopMenuCount = 0;
    engine::Ref<engine::GameObject> effCoin;
    engine::Ref<engine::GameObject> effGem;
    engine::Vector2 effCoinPosVP{0, 0};
    AbilityRecord   ultimateRc;
    float           abilityUltimateCooldown = 0;
    float           abilityUltimateCooldownCurrent = 0;
    bool            showEffectDropCoin = true;
    std::vector<engine::Ref<engine::RectTransform>> dropItemList;
    float           mainBaseClearCooldown = 0;
    AbilityRecord   mainBaseClearRecord;
    bool            hasMainBaseClearRecord = false;
    int32_t         mainBaseClearAttempts = 1;
    float           cacheTimeScale = 0;
    float           timeDetectIdle = IdleSeconds;

    // Raised when the ultimate's cooldown of the battle runs out.
    static engine::Event<>& OnUltimateFinishCooldown();

private:
    engine::Routine GateReadyRoutine();
    // The gate's level-up effect at its skin.
    void SpawnLevelupVfx();
    engine::Routine SlowMotion();
    engine::Routine Fly(engine::Ref<engine::RectTransform> rect, engine::Vector2 from, engine::Vector2 to,
                        float jumpSeconds, float flySeconds, bool backToPool);
    void RefreshUltimate();
    void UltimateFinished();
    void FinishShield();
    void ShieldTimedOut();
    void SetShieldShown(bool buttonShown);
    Dravik::UnitMainBase* Gate() const;
    engine::Vector2 ViewportOf(engine::Vector3 world) const;

    engine::EventToken killListener_, gameOverListener_, lethalListener_, itemListener_;
    std::vector<engine::RoutineHandle> dropRoutines_;
    engine::Ref<Dravik::QuorGameControl> battle_;
    engine::Ref<Dravik::TapDamage> tap_;
    engine::EventToken tapListener_, warmupListener_, levelupListener_, maxLevelListener_;
    bool slowing_ = false;
    bool over_ = false;  // the battle has ended (its state may be gone before this controller)
};

}  // namespace Tarvel
