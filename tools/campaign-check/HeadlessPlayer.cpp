#include "tools/campaign-check/HeadlessPlayer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/BattleAssembly.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/LevelQuestManager.h"
#include "game/battle/NodeTD.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/RscManager.h"
#include "game/combat/Dravik.h"
#include "game/combat/EnumText.h"
#include "game/battle/SpawnManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitTower.h"
#include "game/composition/Composition.h"
#include "game/data/GameRoot.h"
#include "game/data/LevelUnlockID.h"
#include "game/data/QuorCollections.h"
#include "game/data/Tables.h"
#include "game/data/TowerTable.h"
#include "game/data/UnlockItemTalbe.h"
#include "game/menus/PopupManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/startup/GameManagers.h"
#include "game/startup/UserData.h"

namespace Tarvel {

std::vector<ItemID> HeadlessPlayer::OwnedTowers(int32_t level) {
    std::vector<ItemID> owned;
    Tables& t = Tables::Instance();
    for (const TowerRecord& row : t.Tower().items) {
        if (row.groupId == TowerGroupId::Droid) continue;
        auto id = QuorCollections::ToEnum<LevelUnlockID>(Dravik::EnumName(row.Id), false);
        const UnlockItemRecord* unlock = id ? t.UnlockItems().Get(*id) : nullptr;
        if (unlock && unlock->LevelUnlock <= level) owned.push_back(row.Id);
    }
    return owned;
}

ItemID HeadlessPlayer::ChosenTower(TowerGroupId group, int32_t level) {
    ItemID chosen = ItemID::None;
    const TowerTable& towers = Tables::Instance().Tower();
    for (ItemID id : OwnedTowers(level)) {
        const TowerRecord* row = towers.Get(id);
        if (row && row->groupId == group) chosen = id;
    }
    return chosen;
}

int32_t HeadlessPlayer::TowerLevel(int32_t level) { return std::clamp(level / 2, 0, TowerDataManager::MaxLevel); }
int32_t HeadlessPlayer::TowerEvolve(int32_t level) {
    return std::clamp(level / 20, 0, TowerDataManager::MaxEvolveLevel);
}

namespace {

using Dravik::BuildPlatform;
using Dravik::UnitTower;

constexpr float DecisionSeconds = 0.5f;
constexpr float TapReach = 5;  // creeps this close to the gate are tapped

// The run's managers and player data as the splash builds them: once per run, and again after an engine reset.
UserData* Player() {
    static UserData* loaded = nullptr;
    // The game's own wiring, with battles that go without their interface.
    Composition::Assemble(BattleInterface::Hidden);
    GameManagers::Build();
    PopupManager::GetOrCreate();
    UserData* u = UserData::HasInstance() || UserData::Instance() ? UserData::Instance() : nullptr;
    if (u && (u != loaded || !u->levelDataManager || !u->towerDataManager)) {
        u->Init();
        loaded = u;
    }
    return u;
}

// The player's towers at campaign level `reached`: owned ones unlocked at their level, each family using its
// strongest; with `towers` false the player owns none.
void SetTowers(TowerDataManager& data, int32_t reached, bool towers) {
    std::vector<ItemID> owned = towers ? HeadlessPlayer::OwnedTowers(reached) : std::vector<ItemID>{};
    for (TowerGroupData& group : data.towerGroups) {
        if (group.groupId == TowerGroupId::Droid) continue;
        for (TowerData& t : group.towers) {
            t._unlocked = std::find(owned.begin(), owned.end(), t.id) != owned.end();
            t._level = HeadlessPlayer::TowerLevel(reached);
            t._levelEvolve = HeadlessPlayer::TowerEvolve(reached);
        }
        group._usingTowerId = HeadlessPlayer::ChosenTower(group.groupId, towers ? reached : -1);
    }
    data.usingDroidIds({});
}

// Every enabled creep that is not a boss, by tier: what the events screen offers a quest.
std::map<int32_t, std::vector<std::string>> QuestEnemies() {
    std::map<int32_t, std::vector<std::string>> out;
    for (const CreepRecord& c : Tables::Instance().Creep().items)
        if (c.enable && !c.isBoss) out[c.creepTier].push_back(c.DisplayName);
    return out;
}

// The play context of the request, as the menus leave it; false with `error` when there is no such battle.
bool SetPlayContext(UserData& user, const PlayRequest& r, int32_t reached, std::string& error) {
    LevelDataManager& levels = *user.levelDataManager;
    levels.levelDatas._highestLevel = reached;
    switch (r.mode) {
        case GameModeControl::Tower_Defense:
            if (!Tables::Instance().Map().GetLevel(r.level)) {
                error = "the map table has no campaign level " + std::to_string(r.level);
                return false;
            }
            levels.PlayingMode = GameMode::Campaign;
            break;
        case GameModeControl::Gauntlet_Defense:
            if (!Tables::Instance().MapGauntlet().Get(r.level)) {
                error = "the gauntlet table has no level " + std::to_string(r.level);
                return false;
            }
            levels.PlayingMode = GameMode::Event_Tech_Farm;
            break;
        case GameModeControl::Story_Defense: {
            LevelQuestManager* quests = LevelQuestManager::Instance();
            if (!quests || r.level < 0 || r.level >= int32_t(quests->levelGenSetup.size())) {
                error = "there is no quest tier " + std::to_string(r.level);
                return false;
            }
            levels.PlayingMode = GameMode::DailyQuest;
            levels.questLevelRecord = quests->GenerateLevelRecord(r.level, -1);
            levels.questEnemies = QuestEnemies();
            levels.questBossName = quests->bossName.empty() ? std::string() : quests->bossName[0];
            levels.questTowerUse = quests->GetTowersUsing();
            break;
        }
    }
    levels.ControlMode = r.mode;
    // A quest carries its own level record; the campaign and the gauntlet name theirs by the playing level.
    if (r.mode != GameModeControl::Story_Defense) levels.playingLevel(r.level);
    return true;
}

// One platform the player builds on, with the one tower it allows.
struct Site {
    BuildPlatform* platform = nullptr;
    UnitTower* tower = nullptr;  // template; none when the platform builds nothing
    std::vector<UnitTower*> built;
    bool full = false;  // no free node is left
};

std::vector<Site> Sites(const Dravik::QuorGameControl& control) {
    std::vector<Site> sites;
    for (BuildPlatform* bp : control.platforms()) {
        if (!bp || !bp->gameObject()->activeInHierarchy()) continue;
        Site s;
        s.platform = bp;
        const auto& no = bp->unavailablePrefabIDList;
        for (UnitTower* t : Dravik::TowerManager::GetBuildableList())
            if (t && std::find(no.begin(), no.end(), t->prefabID) == no.end()) {
                s.tower = t;
                break;
            }
        sites.push_back(s);
    }
    return sites;
}

// One step of the building rule; true when it built or upgraded something.
bool BuildOrUpgrade(std::vector<Site>& sites, int32_t perPlatform, PlayResult& result) {
    const auto& active = Dravik::TowerManager::GetActiveTowerList();
    Site* emptiest = nullptr;
    for (Site& s : sites) {
        std::erase_if(s.built, [&](UnitTower* t) { return std::find(active.begin(), active.end(), t) == active.end(); });
        if (!s.tower || s.full || int32_t(s.built.size()) >= perPlatform) continue;
        if (!emptiest || s.built.size() < emptiest->built.size()) emptiest = &s;
    }
    if (emptiest) {
        if (!Dravik::RscManager::HasSufficientRsc(emptiest->tower->GetCost(-1))) return false;
        for (int n = 0; n < emptiest->platform->GetNodeCount(); ++n) {
            Dravik::NodeTD* node = emptiest->platform->GetNode(n);
            if (!node || node->IsOccupied() || !emptiest->platform->CheckForNode(n)) continue;
            if (UnitTower* t = Dravik::TowerManager::BuildTower(emptiest->tower, emptiest->platform, n, true)) {
                emptiest->built.push_back(t);
                ++result.towersBuilt;
                return true;
            }
            return false;  // the price was not met after all
        }
        emptiest->full = true;
        return true;
    }
    UnitTower* lowest = nullptr;
    for (Site& s : sites)
        for (UnitTower* t : s.built)
            if (!t->IsMaxLevelIngame() && !t->InConstruction() &&
                (!lowest || t->levelAttributeIngame < lowest->levelAttributeIngame))
                lowest = t;
    if (lowest && lowest->CanUpgradeIngame() && lowest->UpgradeIngame()) {
        ++result.upgrades;
        return true;
    }
    return false;
}

// Taps the creep nearest to the gate when it is within reach, through the pointer as a finger would.
bool TapNearGate(engine::Vector3 gate) {
    engine::Camera* cam = Dravik::CameraControl::GetMainCam();
    if (!cam) return false;
    Dravik::Unit* nearest = nullptr;
    float best = TapReach;
    for (Dravik::Unit* u : Dravik::SpawnManager::GetActiveUnitList()) {
        float d = engine::Vector3::HorizontalDistance(u->GetPos(), gate);
        if (d < best) {
            best = d;
            nearest = u;
        }
    }
    if (!nearest) return false;
    engine::Vector3 screen = cam->WorldToScreenPoint(nearest->GetPos());
    engine::Input::QueuePointerDown(0, {screen.x, screen.y});
    engine::Input::QueuePointerUp(0, {screen.x, screen.y});
    return true;
}

void Frame() { engine::Engine::Frame(engine::Time::fixedDeltaTime()); }

}  // namespace

PlayResult HeadlessPlayer::Play(const PlayRequest& request) {
    PlayResult result;
    UserData* user = Player();
    if (!user || !user->levelDataManager || !user->towerDataManager) {
        result.error = "the player's data is missing";
        return result;
    }
    int32_t reached = request.reachedLevel >= 0 ? request.reachedLevel
                      : request.mode == GameModeControl::Tower_Defense ? request.level
                                                                        : 30;
    SetTowers(*user->towerDataManager, reached, request.towers);
    if (!SetPlayContext(*user, request, reached, result.error)) return result;

    const double opened = engine::Time::time();
    // The same battle every time: the draws of a level depend on nothing played before it.
    engine::Random::InitState(uint32_t(7919 * (int32_t(request.mode) + 1) + request.level));
    engine::SceneManager::LoadScene("GameScene");
    // The controller registers at its first lookup.
    Dravik::QuorGameControl* control = Dravik::QuorGameControl::Instance();
    if (!control || !control->levelComponent) {
        result.error = "the battle could not be set up";
        return result;
    }
    result.opened = true;
    int32_t gameOvers = 0;
    auto overToken = Dravik::Dravik::onGameOverE.Subscribe([&gameOvers](bool) { ++gameOvers; });
    auto waveToken = Dravik::Dravik::onNewWaveE.Subscribe(
        [&result](int) { result.lifeAtWaves.push_back(Dravik::GameControl::GetLife()); });
    // The start routine runs one frame after the start: the platforms are set and the towers pre-built.
    for (int i = 0; i < 3; ++i) Frame();
    std::vector<Site> sites = Sites(*control);
    engine::Vector3 gate = control->MainBase ? control->MainBase->transform()->position() : engine::Vector3{};

    Dravik::QuorGameControl::StartBattle();
    const float dt = engine::Time::fixedDeltaTime();
    const int decideEvery = std::max(1, int(DecisionSeconds / dt));
    const double start = engine::Time::time();
    for (int step = 0; !Dravik::GameControl::IsGameOver(); ++step) {
        if (engine::Time::time() - start > request.maxSeconds) break;
        if (step % decideEvery == 0) {
            if (request.towers)
                for (int i = 0; i < 64 && BuildOrUpgrade(sites, request.towersPerPlatform, result); ++i) {
                }
            if (request.taps && Dravik::GameControl::IsGamePlaying() && TapNearGate(gate)) ++result.taps;
        }
        Frame();
    }
    for (Site& s : sites) {
        if (!s.built.empty() && !result.attackLevel) result.attackLevel = s.built.front()->GetAttackLevel();
        result.sites += " " + (s.tower ? s.tower->unitName : std::string("-")) + "x" + std::to_string(s.built.size());
    }
    result.ended = Dravik::GameControl::IsGameOver();
    result.won = result.ended && Dravik::GameControl::HasPlayerWon();
    result.life = Dravik::GameControl::GetLife();
    result.seconds = float(engine::Time::time() - start);
    if (Dravik::SpawnManager* spawner = Dravik::SpawnManager::GetInstance()) result.kills = spawner->creepKillCount;
    // Creeps still walking after the end change nothing; a second end would show here.
    for (int i = 0; i < int(5 / dt) && result.ended; ++i) Frame();
    result.gameOvers = gameOvers;
    result.simulated = engine::Time::time() - opened;
    Dravik::Dravik::onGameOverE.Unsubscribe(overToken);
    Dravik::Dravik::onNewWaveE.Unsubscribe(waveToken);
    return result;
}

}  // namespace Tarvel
