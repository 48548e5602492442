#pragma once
// The battle controller: sets a level up from the play context the menus left in the level data (the level
// record of the control mode, the map template, the generated waves, life and start gold), then one frame after
// it starts applies the player's perks, calls the droids, prepares the platforms and pools, pre-builds the
// level's towers and starts the warm-up and the camera intro. While the battle runs it pays passive gold, shows
// the last-wave text, keeps the gauntlet experience, the kills and the event drops, and collects the rewards
// when the battle ends. The game state, life and the end itself belong to GameControl.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "game/battle/LevelGenSetup.h"
#include "game/data/GameMode.h"
#include "game/data/GameModeControl.h"
#include "game/data/ItemValue.h"
#include "game/data/LevelRecord.h"
#include "game/data/Singleton.h"
#include "game/data/SpawnerTable.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Dravik {

// The gauntlet's perk choice, which sits above the battle: it forgets the perks of an earlier battle when the
// camera intro ends, and offers a choice of perks for a gauntlet level reached. Wired per battle.
struct GauntletPerkChoice {
    static constexpr const char* SeamName = "GauntletPerkChoice";
    virtual ~GauntletPerkChoice() = default;
    virtual void OnGauntletPopupWakeup() = 0;
    virtual void ShowChoosePerk(int level) = 0;
};

// What the battle's interface shows of the drops of kills and events: a drop's icon jumps from `from` toward
// `halo`; later the icons fly out to the gate. Wired per battle.
struct BattleDrops {
    static constexpr const char* SeamName = "BattleDrops";
    virtual ~BattleDrops() = default;
    virtual void DropItem(Tarvel::ItemID id, engine::Vector3 from, engine::Vector3 halo) = 0;
    virtual void CollectDrops() = 0;
};

class AttackInfo;
class BuildPlatform;
class LevelPrefab;
class SpawnManager;
class TapDamage;
class UnitMainBase;
class Wave;

class QuorGameControl : public Tarvel::Singleton<QuorGameControl> {
public:
    using GameModeControl = Tarvel::GameModeControl;
    using GameMode = Tarvel::GameMode;

    static constexpr int WarmupSeconds = 3;

    // The creation step: reads the modes, loads the map and the level, switches the framework group on. It does
    // not register the controller; the first lookup does.
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The items earned in the battle are saved on every way out: its end, leaving the scene, quitting.
    void OnApplicationQuit() override;
    void Update() override;
    void FixedUpdate() override;
    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    // Where the running game registers its controller (what IfRegistered reads), for a caller that asks many times.
    static const engine::Ref<QuorGameControl>& Registration() { return Registered(); }

    bool IsGauntlet() const { return ControlMode == GameModeControl::Gauntlet_Defense; }
    bool IsCampaign() const { return ControlMode == GameModeControl::Tower_Defense; }
    // Every platform of the map, those hidden by the level set-up included, in hierarchy order.
    const std::vector<BuildPlatform*>& platforms() const { return platforms_; }

    // The map and level set-up; none (with an error line) when the level record or the map is missing.
    LevelPrefab* LoadMapPrefab();
    // The wave index of every boss record of the wave table, in record order.
    std::vector<int> GetBossWaveIdx() const;
    // The gold a wave brings: its sub-waves' first gain times their creep count.
    static float GetReserve(const Wave& wave);
    // The warm-up countdown has ended: announced, and the gate goes back to idle.
    static void WarmupEnd();
    // What the start button does once pressed: the 3-step countdown (1.1 s a step) ending on a battle cry, then
    // WarmupEnd and the first wave. For headless callers and tests; false when there is no battle to start or it
    // was started already.
    static bool StartBattle();

    // Taps and the double-damage boost, handled by the controller's tap damage.
    void OnCursorDown();
    void OnClickX2Damage();
    void OnEndX2Damage();
    TapDamage* tapDamage() const;

    // Gauntlet experience: levels come from `ExpRequires`; each level-up offers a perk 1.5 s later.
    void GainGauntletExp(int exp);
    float GetExpRatio() const;
    bool CanLevelupGauntlet() const;
    // Event drops.
    void InitRewardEvent();
    void CollectDropItem();
    void AddCollectReward(const Tarvel::ItemValue& item);

    // Scene values.
    engine::Ref<engine::GameObject> DravikGroup;
    engine::Ref<SpawnManager> Spawner;
    engine::Ref<UnitMainBase> MainBase;

    // The running battle.
    engine::Ref<LevelPrefab> levelComponent;
    engine::Ref<engine::Camera> mainCam;
    engine::Event<int> WarmupAction;
    engine::Event<> WarmupEndAction;
    // Raised after each tap that hit the tap layer (re-raised from the tap damage).
    engine::Event<const engine::RaycastHit&> OnPerformTapDamage;
    GameMode gameMode = GameMode::Campaign;
    GameModeControl ControlMode = GameModeControl::Tower_Defense;
    float rscInterval = 0;
    float currentCooldownRsc = 0;
    std::vector<float> rscGainList;
    bool hasLevel = false;
    Tarvel::LevelRecord levelConfig;
    std::vector<int> bossWaveIdx;
    Tarvel::SpawnerTable spawnerConfig;
    Tarvel::LevelGenSetup geSet{};
    float WaveIdxOffsetCreepHpLevel = 0;

    // Gauntlet experience.
    int CurrentLevel = 0;
    int CurrentExp = 0;
    int ExpLevelUp = 0;
    std::vector<int32_t> ExpRequires;
    engine::Event<int> OnGauntletLevelup;
    engine::Event<> OnGauntletMaxLevel;

    // Kills and event drops.
    std::vector<Tarvel::ItemValue> dropRewards;
    std::vector<Tarvel::ItemValue> collectedRewards;
    int totalCards = 3, cardsRemain = 3, dropCardNum = 0;
    int totalGold = 400, goldRemain = 400, dropGoldNum = 0, totalGoldDropNum = 10;
    int totalCreep = 0, creepKilled = 0;
    float dropCardFrom = 0.3f, dropGoldFrom = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> halo;

    static inline const std::vector<std::string> goStrings{"Defend!", "Make Them Cry!", "Go! Go! Go!"};
    static inline const std::vector<std::string> endStrings{"Last Wave!", "Any Last Words?", "It Ends Here!"};
    // Raised when the last wave of a battle starts.
    static engine::Event<>& OnLastWaveStart();
    // Raised when a battle's controller wakes with its level set up (run-wide: a listener may wait for the next
    // battle before it is built).
    static engine::Event<>& OnWakeup();

private:
    engine::Routine StartSetup();
    // The gate registers itself as a tower when it wakes; it is no tower of the player's (no sell refund, tap
    // share, support buff or build platform of its own), so it leaves the tower lists.
    void ReleaseGateFromTowers();
    void SetupUnlockedPerks();
    void CallPets();
    void SetupBuildPlatforms();
    void SetupObjectPool();
    void PrebuildTower();
    void OnCameraEndAnimation();
    void OnNewWave(int waveIdx);
    void OnCreepKilled(AttackInfo* info);
    void OnGameOver(bool win);
    engine::Routine ShrinkShield();
    engine::Routine OfferGauntletPerk();
    engine::Routine CollectDrops();
    // The rewards game over collects, by control mode.
    void CollectRewardsAtEnd(bool win);
    Tarvel::ItemValue DropItem(Tarvel::ItemID id, int num, engine::Vector3 position);
    int GetTotalCardsDrop() const;
    int GetGoldDropEvent() const;
    // Whether the k-th drop of a kind of `n` may fall at the present kill fraction.
    bool DropDue(float from, int k, int n) const;

    std::vector<BuildPlatform*> platforms_;
    bool started_ = false;
    engine::EventToken newWave_, killed_, gameOver_, camera_, tap_;
};

}  // namespace Dravik
