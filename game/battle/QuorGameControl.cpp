/*
 * Sets up and runs one battle. Awake reads the chosen mode, loads the map and writes waves, lives
 * and starting resources into the battle's components; one frame after Start a routine adds perks,
 * pets, platforms, pools and pre-built towers. StartBattle then runs the countdown that releases
 * the first wave, and event handlers react to waves, kills, the camera and the end. Nearly all of
 * this hangs on hasLevel, which is set only when the map was loaded, and on the order of
 * platforms_, which the level's tower lists follow by index.
 */
#include "game/battle/QuorGameControl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/assets/Templates.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/BattleFieldSetup.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/LevelCampaignManager.h"
#include "game/battle/LevelGauntletManager.h"
#include "game/battle/LevelPaths.h"
#include "game/battle/LevelPrefab.h"
#include "game/battle/LevelQuestManager.h"
#include "game/battle/Path.h"
#include "game/battle/QuorBattle.h"
#include "game/battle/RscManager.h"
#include "game/battle/TapDamage.h"
#include "game/battle/UICountdown.h"
#include "game/battle/Wave.h"
#include "game/combat/Dravik.h"
#include "game/combat/QuorExtensionsUnits.h"
#include "game/combat/ShootObject.h"
#include "game/combat/SkinAssetManager.h"
#include "game/battle/SpawnManager.h"
#include "game/battle/TowerManager.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/combat/UnitTower.h"
#include "game/data/GameConfigTable.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/QuorCollections.h"
#include "game/data/QuorExtensions.h"
#include "game/data/Tables.h"
#include "game/data/TowerGroupId.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AudioManager.h"
#include "game/skills/PerkManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

using engine::Log;
using Cfg = Tarvel::GameConfigTable;

namespace {

// Null while no user data exists, for instance when the battle scene runs by itself; each caller
// tests for it.
Tarvel::LevelDataManager* LevelData() {
    Tarvel::UserData* u = Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr;
    return u ? u->levelDataManager.get() : nullptr;
}

Tarvel::TowerDataManager* TowerData() {
    Tarvel::UserData* u = Tarvel::UserData::HasInstance() ? Tarvel::UserData::Instance() : nullptr;
    return u ? u->towerDataManager.get() : nullptr;
}

// A list of family names, one per platform; a name that is no family reads as None (the platform is hidden).
std::vector<Tarvel::TowerGroupId> Groups(const Tarvel::QuorValue& list) {
    std::vector<Tarvel::TowerGroupId> out;
    for (const std::string& name : list.ToListString()) {
        auto g = Tarvel::QuorCollections::ToEnum<Tarvel::TowerGroupId>(name, true);
        if (!g) Log::Error("Unknown tower family '" + name + "' in the level's platform list; the platform is unused");
        // An unknown name still takes its place in the list, since positions stand for platforms.
        // With the second of three names unknown, the result is {first, None, third}; dropping it
        // would move the third family onto the second platform.
        out.push_back(g.value_or(Tarvel::TowerGroupId::None));
    }
    return out;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The routes creeps start on, by kind: a route that no other route leads into; flying when the map lists it among
// its flying routes, or, on a map that lists none, when its name says so.
Tarvel::LevelPaths StartingPaths(const LevelPrefab& level, const std::vector<Path*>& paths) {
    // Example: with routes A, B and C where A leads to B, the set holds B, so A (index 0) and C
    // (index 2) are the starts.
    std::set<const Path*> entered;
    for (Path* p : paths)
        for (auto& n : p->nextPath)
            if (n) entered.insert(n.get());
    Tarvel::LevelPaths out;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (entered.count(paths[i])) continue;
        const bool flying = level.FlyingPath.empty() ? StartsWith(paths[i]->gameObject()->name(), "Flying")
                                                     : level.IsFlyingPath(paths[i]);
        // The number stored is the position in `paths`. LoadWaves receives that same list, so its
        // order and its filtering of empty entries must not change between the two calls.
        if (flying) out.flying.push_back(int32_t(i));
        else out.ground.push_back(int32_t(i));
    }
    return out;
}

// Back ease-in: a short pull back before the move.
float BackIn(float t) {
    // The curve is 0 at t = 0 and 1 at t = 1 but dips below zero first: at t = 0.5 it is about
    // 0.338 - 0.425 = -0.088.
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    return c3 * t * t * t - c1 * t * t;
}

}  // namespace

void QuorGameControl::Awake() {
    Tarvel::LevelDataManager* data = LevelData();
    if (data) {
        // Both modes must be set before LoadMapPrefab, which picks the level table, the wave
        // generator and the resource mode by them.
        gameMode = data->PlayingMode;
        ControlMode = data->ControlMode;
    }
    // On failure the wake-up event is not raised and hasLevel stays false, so Start, StartBattle
    // and the saves at the end do nothing.
    if (!LoadMapPrefab()) return;
    // Activated only after LoadMapPrefab has written lives, resources and waves, so parts of the
    // group that first wake here find those values in place.
    if (DravikGroup) {
        DravikGroup->SetActive(true);
        if (CameraControl* cc = DravikGroup->GetComponentInChildren<CameraControl>(true))
            mainCam = cc->GetComponentInChildren<engine::Camera>(true);
    }
    rscInterval = Cfg::IngameGoldInterval();
    rscGainList = {float(Cfg::IngameGoldPerInstance())};
    if (Tarvel::AudioManager::HasInstance()) Tarvel::AudioManager::Instance()->PlayMusic(levelConfig.BgMusic);
    ExpRequires = Cfg::GauntletExpLevel();
    dropRewards.clear();
    OnWakeup().Invoke();
}

// Returns none when the level record, the map template or its LevelPrefab is missing; hasLevel is
// cleared first and set only once all three are found. The steps after that build on each other:
// platforms and gate, then routes, then waves, then the resources that depend on the waves.
LevelPrefab* QuorGameControl::LoadMapPrefab() {
    hasLevel = false;
    Tarvel::LevelDataManager* data = LevelData();
    Tarvel::Tables& tables = Tarvel::Tables::Instance();
    int index = -1;
    const Tarvel::LevelRecord* record = nullptr;
    switch (ControlMode) {
        case GameModeControl::Story_Defense:
            if (data) {
                record = &data->questLevelRecord;
                index = record->Id;
            }
            WaveIdxOffsetCreepHpLevel = Cfg::CreepHpWaveIdx();
            break;
        case GameModeControl::Gauntlet_Defense:
            index = data ? data->playingLevel() : -1;
            record = tables.MapGauntlet().Get(index);
            WaveIdxOffsetCreepHpLevel = Cfg::CreepHpWaveIdxGauntlet();
            break;
        case GameModeControl::Tower_Defense:
            index = data ? data->playingLevel() : -1;
            record = tables.Map().GetLevel(index);
            WaveIdxOffsetCreepHpLevel = Cfg::CreepHpWaveIdx();
            break;
        default: break;
    }
    if (!record) {
        Log::Error("không tìm thấy level config <color=red><b>" + std::to_string(index) +
                   "</b></color> trong bảng map config");
        return nullptr;
    }
    // A copy, so the later setup steps read the level from here and not through the table or user
    // data pointer.
    levelConfig = *record;
    engine::GameObject* tmpl = engine::Templates::Load("Levels/" + levelConfig.PrefabMap);
    if (!tmpl) {
        Log::Error("không tìm thấy file prefab <color=red><b>" + levelConfig.PrefabMap +
                   "</b></color> trong folder resources");
        return nullptr;
    }
    engine::GameObject* map = engine::Instantiate(tmpl);
    LevelPrefab* level = map->GetComponent<LevelPrefab>();
    if (!level) {
        Log::Error("Map template " + levelConfig.PrefabMap + " has no LevelPrefab at its root");
        // The instance already stands in the scene, so it has to be removed before giving up on
        // it.
        engine::Object::Destroy(map);
        return nullptr;
    }
    levelComponent = level;
    platforms_ = level->Platforms();
    hasLevel = true;
    // The gate: the map's own, or one made on the map's gate object when the template carries none.
    if (engine::GameObject* gate = level->GameBase.get()) {
        UnitMainBase* base = gate->GetComponent<UnitMainBase>();
        if (!base) {
            // Added while the object is off, so that the gate wakes with its values.
            const bool active = gate->activeSelf();
            gate->SetActive(false);
            base = gate->AddComponent<UnitMainBase>();
            base->LoadQuorAttribute();
            gate->SetActive(active);
        } else base->LoadQuorAttribute();
        MainBase = base;
    }
    // Reset first, because a missing manager leaves it as it is: the spawner then gets an empty
    // configuration and no boss waves are found.
    spawnerConfig = {};

    std::vector<Path*> paths;
    for (auto& p : level->Paths())
        if (p) paths.push_back(p.get());
    const Tarvel::LevelPaths starts = StartingPaths(*level, paths);
    switch (ControlMode) {
        case GameModeControl::Story_Defense:
            if (auto* m = Tarvel::LevelQuestManager::Instance(); m && data)
                spawnerConfig = m->GenerateLevel(levelConfig, starts, data->questEnemies, data->questBossName, geSet);
            break;
        case GameModeControl::Gauntlet_Defense:
            if (auto* m = Tarvel::LevelGauntletManager::Instance()) spawnerConfig = m->GenerateLevel(levelConfig, starts, geSet);
            break;
        default:
            if (auto* m = Tarvel::LevelCampaignManager::Instance()) spawnerConfig = m->GenerateLevel(levelConfig, starts, geSet);
            break;
    }
    // Must follow the generation above, as it reads the generated records.
    bossWaveIdx = GetBossWaveIdx();
    if (Spawner) Spawner->LoadWaves(spawnerConfig, paths);

    if (DravikGroup) {
        if (GameControl* game = DravikGroup->GetComponentInChildren<GameControl>(true)) {
            game->capLife = false;
            game->lifeCap = Cfg::PlayerLife();
            game->life = Cfg::PlayerLife();
        }
        if (RscManager* rsc = DravikGroup->GetComponentInChildren<RscManager>(true)) {
            rsc->playMode = gameMode;  // the gems of this battle's kills are earned under its mode
            rsc->SetStart(levelConfig.ResourceStart.ToListInt(), "Level " + std::to_string(levelConfig.Id));
            if (Spawner && Spawner->waveList.size() >= 2 && !rsc->rscList.empty()) {
                float reserve = 0;
                // Adds to the first resource what the creeps of all waves up to the current index
                // will yield. Index 0 counts the first wave, index 1 the first two, and -1 none;
                // the fraction is cut off, so a reserve of 74.6 adds 74.
                for (int w = 0; w <= Spawner->currentWaveIdx && w < int(Spawner->waveList.size()); ++w)
                    reserve += GetReserve(Spawner->waveList[size_t(w)]);
                rsc->rscList[0] = RscManager::Add(rsc->rscList[0], RscManager::Round(std::trunc(reserve)));
            }
        }
    }
    return level;
}

// Names the creep table does not know are skipped. A wave with two boss records appears twice,
// which makes no difference to the membership test in OnNewWave.
std::vector<int> QuorGameControl::GetBossWaveIdx() const {
    std::vector<int> out;
    const Tarvel::CreepTable& creeps = Tarvel::Tables::Instance().Creep();
    for (const Tarvel::WaveRecord& r : spawnerConfig.items)
        if (const Tarvel::CreepRecord* c = creeps.GetRecordByUnitName(r.CreepPrefabId); c && c->isBoss)
            out.push_back(r.WaveIdx);
    return out;
}

// Only the first resource counts. Sub-waves of 10 creeps at 5 and 3 creeps at 8 give 50 + 24 = 74.
float QuorGameControl::GetReserve(const Wave& wave) {
    float sum = 0;
    for (const SubWave& sw : wave.subWaveList)
        if (!sw.rscGain.empty()) sum += float(sw.rscGain[0]) * float(sw.spawnCount);
    return sum;
}

void QuorGameControl::Start() {
    if (!hasLevel) return;
    StartRoutine(StartSetup());
}

// The order matters. The gate leaves the tower list before platforms are handled, the buildable
// list must be filled before pools and pre-building walk it, and SetupBuildPlatforms writes the
// exclusion lists that both of those read.
engine::Routine QuorGameControl::StartSetup() {
    co_await engine::WaitNextFrame{};
    ReleaseGateFromTowers();
    SetupUnlockedPerks();
    CallPets();
    // The buildable towers: every tower of the database unless the tower manager has listed them already.
    if (TowerManager::GetBuildableList().empty()) TowerManager::LoadBuildableList({});
    SetupBuildPlatforms();
    SetupObjectPool();
    PrebuildTower();
    WarmupAction.Invoke(WarmupSeconds);
    if (CameraControl* cc = CameraControl::Instance())
        cc->AnimStart(levelComponent ? levelComponent->CameraSize169 : 10.f);
    InitRewardEvent();
}

// The gate is handled as a tower elsewhere, so it is taken out of the tower manager and loses its
// platform. The parent test below limits the destruction to a platform that hangs under the gate
// and spares one belonging to the map.
void QuorGameControl::ReleaseGateFromTowers() {
    UnitMainBase* gate = MainBase.get();
    if (!gate) return;
    gate->LoadQuorAttribute();
    TowerManager::RemoveTower(gate);
    // The platform made for it when it registered, under the gate itself.
    if (BuildPlatform* own = gate->buildPlatform; own && own->transform()->parent() == gate->transform())
        engine::Object::Destroy(own->gameObject());
    // Cleared in either case, so that the gate keeps no pointer to a platform that is being
    // destroyed.
    gate->buildPlatform = nullptr;
}

void QuorGameControl::SetupUnlockedPerks() {
    Tarvel::TowerDataManager* towers = TowerData();
    if (!towers) return;
    Tarvel::Tables& t = Tarvel::Tables::Instance();
    // Three lists fix the purchase order: star perks of unlocked towers, then evolve perks, then
    // star perks of the droids in use. Ids of 0 or less mean no perk and are left out; duplicates
    // are kept, so PurchasePerk can be called more than once for an id.
    std::vector<int32_t> stars, evolves, droids;
    std::vector<Tarvel::TowerData*> unlocked = towers->GetUnlockedTowerDatas();
    for (Tarvel::TowerData* d : unlocked)
        for (const auto& row : t.TowerStar().GetCurrentUnlocked(*d))
            if (row.UnlockPerkId > 0) stars.push_back(row.UnlockPerkId);
    for (Tarvel::TowerData* d : unlocked)
        for (const auto& row : t.TowerEvolve().GetCurrentUnlocked(*d))
            for (int32_t id : row.UnlockPerkIds.ToListInt())
                if (id > 0) evolves.push_back(id);
    for (const Tarvel::TowerData& d : towers->GetTotalUsingDroidDatas())
        for (const auto& row : t.TowerStar().GetCurrentUnlocked(d))
            if (row.UnlockPerkId > 0) droids.push_back(row.UnlockPerkId);
    // Bought by id where the purchase takes a position in the battle's perk list: every perk of the catalogue sits
    // at the position of its id, and the battle leaves none of them out.
    for (auto* group : {&stars, &evolves, &droids})
        for (int32_t id : *group) PerkManager::PurchasePerk(id, false, false);
}

void QuorGameControl::CallPets() {
    Tarvel::TowerDataManager* towers = TowerData();
    if (!towers) return;
    const std::vector<Tarvel::ItemID> ids = towers->totalUsingDroidIds();
    if (ids.empty()) return;
    for (Tarvel::ItemID id : ids) PetManager::Instance().CreateNewDroid(id);
    // Cleared after the loop, and only when there were droids to create; the loop runs on its own
    // copy of the ids.
    towers->bonusDroidIds({});
}

void QuorGameControl::SetupBuildPlatforms() {
    const std::vector<Tarvel::TowerGroupId> groups = Groups(levelConfig.TowersSet);
    const std::vector<int32_t>& allIds = Tarvel::Tables::Instance().Tower().GetTowerPrefabIDs();
    Tarvel::TowerDataManager* towers = TowerData();
    for (size_t i = 0; i < platforms_.size(); ++i) {
        // Names are matched by index: with 5 platforms and 3 names, the last two platforms are
        // switched off.
        BuildPlatform* bp = platforms_[i];
        // A platform the level does not list takes no tower.
        const Tarvel::TowerGroupId g = i < groups.size() ? groups[i] : Tarvel::TowerGroupId::None;
        if (g == Tarvel::TowerGroupId::None) {
            bp->gameObject()->SetActive(false);
            continue;
        }
        bp->gameObject()->SetActive(true);
        // A platform no route crosses gets its grid here unless the tower manager has formatted it.
        if (bp->GetNodeCount() == 0) bp->Format(TowerManager::GetGridSize(), false);
        // The family's tower in use is turned into an exclusion list of all other ids. With ids 1,
        // 2 and 3 and tower 2 in use, the list becomes {1, 3}; with -1, which matches no ordinary
        // id, every tower is excluded.
        const int32_t using_ = towers ? towers->GetUsingTowerPrefabId(g) : -1;
        bp->unavailablePrefabIDList.clear();
        for (int32_t id : allIds)
            if (id != using_) bp->unavailablePrefabIDList.push_back(id);
        // Its tower is known now: the tap box and the build display with the tower's hologram.
        BattleFieldSetup::EquipPlatform(bp);
    }
}

// Creates pooled skins and shot effects ahead of the fight, so that the first build and the first
// shots need not create them. It relies on the exclusion lists from SetupBuildPlatforms to pass
// over towers a platform cannot take.
void QuorGameControl::SetupObjectPool() {
    if (!Tarvel::ObjectPoolManager::Instance()) {
        Log::Error("Cannot setup pool, ObjectPoolManager is null");
        return;
    }
    SkinAssetManager* skins = SkinAssetManager::Instance();
    for (BuildPlatform* bp : platforms_) {
        for (UnitTower* tower : TowerManager::GetBuildableList()) {
            if (!tower) continue;
            const auto& no = bp->unavailablePrefabIDList;
            if (std::find(no.begin(), no.end(), tower->prefabID) != no.end()) continue;
            // The table values must be loaded before statsList is read. Only the skins of the
            // first stats entry are pooled here.
            Tarvel::QuorExtensionsUnits::LoadCsv(tower);
            if (!skins || tower->statsList.empty()) continue;
            for (const std::string& id : tower->statsList[0].skinList) {
                TowerSkinGameObject* skin = skins->GetTowerSkin(id);
                if (!skin) continue;
                Tarvel::ObjectPoolManager::New(skin->gameObject(), 2);
                if (ShootObject* so = skin->ShootObject.get())
                    for (const VisualObject* v : {&so->effectShoot, &so->effectHit, &so->effectHitOnAir, &so->effectOnTarget})
                        if (v->obj) Tarvel::ObjectPoolManager::New(v->obj.get(), 3);
            }
        }
    }
}

// The family name only decides whether a platform starts with a tower; which tower it is comes
// from the platform's exclusion list. SetupBuildPlatforms must therefore have run, and names
// beyond the last platform are ignored.
void QuorGameControl::PrebuildTower() {
    if (!levelComponent) return;
    const std::vector<Tarvel::TowerGroupId> groups = Groups(levelConfig.TowersPrebuilt);
    for (size_t i = 0; i < groups.size() && i < platforms_.size(); ++i) {
        BuildPlatform* bp = platforms_[i];
        if (groups[i] == Tarvel::TowerGroupId::None || !bp->gameObject()->activeSelf()) continue;
        UnitTower* tower = QuorBattle::GetTowerPrebuilt(bp);
        if (!tower) {
            Log::Warning("Platform " + bp->gameObject()->name() + " allows no buildable tower; none is pre-built");
            continue;
        }
        TowerManager::BuildTower(tower, bp, 0, false);
    }
}

// Each token is kept for OnDisable, so a new subscription here needs its counterpart there. Tap
// hits are passed on through this object's own event, which lets listeners do without the
// TapDamage component.
void QuorGameControl::OnEnable() {
    newWave_ = Dravik::onNewWaveE.Subscribe([this](int w) { OnNewWave(w); });
    killed_ = Dravik::onUnitKilledE.Subscribe([this](AttackInfo* a) { OnCreepKilled(a); });
    gameOver_ = Dravik::onGameOverE.Subscribe([this](bool win) { OnGameOver(win); });
    camera_ = CameraControl::OnAnimComplete().Subscribe([this] { OnCameraEndAnimation(); });
    if (TapDamage* tap = tapDamage())
        tap_ = tap->OnPerformTapDamage.Subscribe([this](const engine::RaycastHit& hit) { OnPerformTapDamage.Invoke(hit); });
}

void QuorGameControl::OnDisable() {
    Dravik::onNewWaveE.Unsubscribe(newWave_);
    Dravik::onUnitKilledE.Unsubscribe(killed_);
    Dravik::onGameOverE.Unsubscribe(gameOver_);
    CameraControl::OnAnimComplete().Unsubscribe(camera_);
    if (TapDamage* tap = tapDamage()) tap->OnPerformTapDamage.Unsubscribe(tap_);
}

TapDamage* QuorGameControl::tapDamage() const { return gameObject()->GetComponent<TapDamage>(); }

void QuorGameControl::OnCursorDown() {
    if (TapDamage* tap = tapDamage()) tap->OnCursorDown();
}

void QuorGameControl::OnClickX2Damage() {
    if (TapDamage* tap = tapDamage()) tap->OnClickX2Damage();
}

void QuorGameControl::OnEndX2Damage() {
    if (TapDamage* tap = tapDamage()) tap->OnEndX2Damage();
}

void QuorGameControl::OnDestroy() {
    // Called directly so that no event can reach this object once it is gone. OnDisable may thus
    // run twice for one object, and whatever is added to it must tolerate that.
    OnDisable();
    if (hasLevel) GameControl::SaveItems();
    Destroy();
}

void QuorGameControl::OnApplicationQuit() {
    if (hasLevel) GameControl::SaveItems();
}

// Announces the last wave, with indices counted from 0: of 10 waves it is index 9. A boss wave
// returns first, so a last wave with a boss shows no text and raises no event here; neither does a
// battle with a single wave.
void QuorGameControl::OnNewWave(int waveIdx) {
    const int total = SpawnManager::GetTotalWaveCount();
    if (std::find(bossWaveIdx.begin(), bossWaveIdx.end(), waveIdx) != bossWaveIdx.end()) return;
    if (total < 2 || waveIdx + 1 != total) return;
    // The list must not be empty, and the upper bound must be exclusive, because the index is used
    // unchecked.
    const std::string& text = endStrings[size_t(engine::Random::Range(0, int(endStrings.size())))];
    UICountdown::StartCountdown(0, nullptr, text);
    OnLastWaveStart().Invoke();
}

namespace {
// The two events sit in separate structs because they live in different scopes: this one belongs
// to the battle, the wake-up event to the whole game.
struct BattleEvents {
    engine::Event<> OnLastWaveStart;
};
struct RunEvents {
    engine::Event<> OnWakeup;
};
}  // namespace

engine::Event<>& QuorGameControl::OnLastWaveStart() { return Tarvel::BattleScope().State<BattleEvents>().OnLastWaveStart; }
engine::Event<>& QuorGameControl::OnWakeup() { return Tarvel::GameScope().State<RunEvents>().OnWakeup; }

// Looks the controller up again when called, so the countdown callback holds no pointer to it and
// nothing happens if it is gone by then.
void QuorGameControl::WarmupEnd() {
    QuorGameControl* c = Instance();
    if (!c) return;
    c->WarmupEndAction.Invoke();
    if (UnitMainBase* gate = c->MainBase.get()) gate->SwitchAnimIdle();
}

bool QuorGameControl::StartBattle() {
    QuorGameControl* c = Instance();
    if (!c || !c->hasLevel || c->started_ || GameControl::HasGameStarted()) return false;
    // Set before the countdown starts, so a second call while it is running returns false and
    // cannot lead to a second Spawn.
    c->started_ = true;
    UICountdown* countdown = UICountdown::Instance();
    if (!countdown) countdown = c->gameObject()->AddComponent<UICountdown>();
    const std::string& cry = goStrings[size_t(engine::Random::Range(0, int(goStrings.size())))];
    countdown->StartCountdownImpl(WarmupSeconds, [] {
        // Listeners hear that the warm-up is over before the first wave is spawned.
        WarmupEnd();
        SpawnManager::Spawn();
    }, cry);
    return true;
}

void QuorGameControl::OnCameraEndAnimation() {
    if (GauntletPerkChoice* choice = Tarvel::BattleScope().Find<GauntletPerkChoice>()) choice->OnGauntletPopupWakeup();
    if (IsGauntlet()) GainGauntletExp(0);
}

void QuorGameControl::OnGameOver(bool win) {
    if (MainBase && MainBase->Obj_Shield) StartRoutine(ShrinkShield());
    // Rewards are collected before the save, so that it runs with them already handed out.
    CollectRewardsAtEnd(win);
    GameControl::SaveItems();
}

// Shrinks the shield over one second of game time, first swelling it slightly: halfway through,
// the factor is 1 + 0.088 = 1.088. Each frame scales the original size, so the factors do not
// build up on each other.
engine::Routine QuorGameControl::ShrinkShield() {
    engine::Transform* t = MainBase && MainBase->Obj_Shield ? MainBase->Obj_Shield->transform() : nullptr;
    if (!t) co_return;
    const engine::Vector3 from = t->localScale();
    for (float time = 0; time < 1; time += engine::Time::deltaTime()) {
        const float k = 1 - BackIn(time);
        t->SetLocalScale(from * k);
        co_await engine::WaitNextFrame{};
        // The shield or the gate can be destroyed during the wait, which would leave t pointing at
        // nothing valid.
        if (!MainBase || !MainBase->Obj_Shield) co_return;
    }
    // The last pass of the loop runs before time reaches 1, so the scale is not exactly zero yet.
    t->SetLocalScale({0, 0, 0});
}

void QuorGameControl::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    // The cooldown also runs down while the battle is not playing, but no gains pile up: however
    // far below zero it is, the first step in play pays once and starts a full interval.
    currentCooldownRsc -= dt;
    if (GameControl::IsGamePlaying() && currentCooldownRsc <= 0) {
        currentCooldownRsc = rscInterval;
        RscManager::GainRsc(rscGainList, RscManager::GainType::Generic);
    }
}

void QuorGameControl::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || !GameControl::HasGameStarted()) return;
    // Without touches the press came from the mouse, passed as -1; otherwise the first touch, 0,
    // is checked. A press that lands on the UI must not count as a tap on the field as well.
    const int inputId = engine::Input::touchCount() == 0 ? -1 : 0;
    if (CameraControl::IsCursorOnUI(inputId)) return;
    OnCursorDown();
}

void QuorGameControl::Visit(engine::FieldVisitor& v) {
    v.Field("DravikGroup", DravikGroup);
    v.Field("Spawner", Spawner);
    // Only an initial value: LoadMapPrefab replaces it when the map names a gate object.
    v.Field("MainBase", MainBase);
}

void QuorGameControl::RegisterType() { engine::ComponentRegistry::Register<QuorGameControl>("QuorGameControl"); }



}  // namespace Dravik
