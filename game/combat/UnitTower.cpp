/*
 * Carries a tower from its data row to its removal from the field. Start waits a frame and Init
 * then reads the row and the player's record, takes the skill, wears the skin and begins
 * construction. FixedUpdate counts construction down, does the work of resource, area and mine
 * towers and steps the skill. Support towers and the towers they buff keep lists of each other,
 * which must change together. A sale or a sprung mine leaves through Destroyed, while Upgrade
 * swaps in a replacement tower itself.
 */
#include "game/combat/UnitTower.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/combat/AttackInfo.h"
#include "game/combat/CombatField.h"
#include "game/combat/Dravik.h"
#include "game/combat/Scratch.h"
#include "game/combat/SkinAssetManager.h"
#include "game/combat/UnitMainBase.h"
#include "game/combat/UnitPet.h"
#include "game/combat/UnitSkin.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/QuorExtensions.h"
#include "game/data/Tables.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/AudioManager.h"
#include "game/skills/PerkManager.h"
#include "game/skills/Skill.h"
#include "game/startup/UserData.h"

namespace Dravik {

namespace {

CombatField* Field() { return CombatField::Current(); }

bool IsGamePlaying() {
    CombatField* f = Field();
    return f && f->IsGamePlaying();
}

// The config's attack levels per upgrade and per evolve level, each read once a battle (the table does not change
// within one): a tower's attack level is read for every attack it rolls. Outside a battle they are read as asked.
struct TowerBonusLevelState {
    struct Once {
        // A flag of its own, so a configured value of 0 also counts as read.
        bool read = false;
        int32_t value = 0;
    };
    Once upgrade, evolve;
};
// `slot` picks which of the two stored values is meant, so both settings share one path. The value
// lives in the battle's state and not in a static, which ties it to that battle.
int32_t ReadOnceABattle(TowerBonusLevelState::Once TowerBonusLevelState::*slot, int32_t (*config)()) {
    Tarvel::GameRoot& root = Tarvel::GameRoot::Current();
    if (!root.HasBattle()) return config();
    TowerBonusLevelState::Once& once = root.Battle().State<TowerBonusLevelState>().*slot;
    if (!once.read) once.value = config(), once.read = true;
    return once.value;
}
int32_t UpgradeBonusAttackLevel() {
    return ReadOnceABattle(&TowerBonusLevelState::upgrade, &Tarvel::GameConfigTable::UpgradeTowerIngameBonusAttackLevel);
}
int32_t EvolveBonusAttackLevel() {
    return ReadOnceABattle(&TowerBonusLevelState::evolve, &Tarvel::GameConfigTable::EvolveTowerBonusAttackLevel);
}

// Without a battle nothing can be afforded, and SpendRsc likewise fails.
bool HasSufficientRsc(const std::vector<float>& cost) {
    CombatField* f = Field();
    return f && f->HasSufficientRsc(cost);
}

bool SpendRsc(const std::vector<float>& cost) {
    CombatField* f = Field();
    return f && f->SpendRsc(cost);
}

}  // namespace

UnitTower::UnitTower() = default;
UnitTower::~UnitTower() = default;

int UnitTower::GetAttackLevel() const {
    if (!towerRecordData) return 0;
    int level = towerRecordData->AttackLevel;
    if (userTowerData) level += userTowerData->_level + userTowerData->_levelEvolve * UpgradeBonusAttackLevel();
    return level + levelAttribute * EvolveBonusAttackLevel();
}

int UnitTower::DamageOfAttackLevel() const {
    return damageOfLevel_.Of(GetAttackLevel(), [](int level) { return Tarvel::Formula::GetDamageTower(float(level)); });
}

// The lower and upper damage share one base: a base of 40 with multipliers 0.9 and 1.1 gives 36 to
// 44. A tower without its row deals 0.
float UnitTower::GetDamageMin() const {
    if (!towerRecordData) return 0;
    return float(DamageOfAttackLevel()) * GetMul(UnitStat::DamageMin);
}

float UnitTower::GetDamageMax() const {
    if (!towerRecordData) return 0;
    return float(DamageOfAttackLevel()) * GetMul(UnitStat::DamageMax);
}

void UnitTower::DoShoot() {
    Unit::DoShoot();
    ScratchList<Unit*> found;
    if (CombatField* f = Field())
        f->GetUnitsWithinRange(this, GetAttackRange(), GetTargetGroup(), GetAoeTargetCount(), *found);
    // Filled anew for each shot, so without a battle the list ends up empty instead of keeping the
    // last shot's targets.
    _targets.clear();
    for (Unit* u : *found)
        if (!u->IsDestroyed()) _targets.emplace_back(u);
}

void UnitTower::Aim() {
    engine::Transform* turret = turretPivot.get();
    // The field is looked up only for a turret with no attack target; such a turret drifts toward
    // the gate.
    const CombatField* field = attackTarget || !turret ? nullptr : Field();
    const UnitMainBase* gate = field ? field->Gate() : nullptr;
    if (gate) {
        engine::Vector3 d = gate->transform()->position() - turret->position();
        // Height is dropped so that the turret turns level, and a gate straight above or below
        // gives no direction to turn to.
        d.y = 0;
        if (d.sqrMagnitude() > 0) {
            // Idle turning runs at a quarter of the aim speed: an aimSpeed of 12 and a frame of
            // 0.02 s give a step of 12 * 0.25 * 0.02 = 0.06.
            const engine::Quaternion turn =
                gateTurn_(turret->rotation(), gateLook_(d), aimSpeed * 0.25f * engine::Time::deltaTime());
            const engine::Transform* parent = turret->parent();
            // Under a parent, the rotation is written again only if the wanted turn, the parent's
            // rotation or the turret's local rotation differs from the last write. The parent is
            // compared because its turning moves the turret's world rotation, and the local value
            // because other code may have turned the turret. Bits are compared without tolerance,
            // so the smallest step still gets through.
            GateHold& h = gateHold_;
            if (!parent) {
                turret->SetRotation(turn);
            } else if (!h.held || !engine::SameBits(turn, h.turn) ||
                       !engine::SameBits(parent->rotation(), h.parentRotation) ||
                       !engine::SameBits(turret->localRotation(), h.local)) {
                turret->SetRotation(turn);
                // The local rotation is read back after the write, so the next comparison is
                // against what the transform really holds.
                h = {turn, parent->rotation(), turret->localRotation(), true};
            }
        }
    }
    Unit::Aim();
}

void UnitTower::ScaleOwnDamageOverTime(std::vector<EffectPtr>& effects, size_t first) {
    // Leaves before the read flag is set, so a tower that gets its name later can still be read.
    if (unitName.empty()) return;
    if (!ownOnHitRead_) {
        // The tower's own on-hit effect and the player's state of it, read once.
        ownOnHitRead_ = true;
        auto id = Tarvel::QuorExtensions::ToEnum<Tarvel::ItemID>(unitName, true);
        const Tarvel::TowerRecord* row = id ? Tarvel::Tables::Instance().Tower().Get(*id) : nullptr;
        std::vector<int32_t> own = row ? row->EffectOnHitId.ToListInt() : std::vector<int32_t>{};
        // A non-empty list means that the row, and so the id, was found; this is what allows `*id`
        // below.
        if (!own.empty()) {
            ownOnHitId_ = own[0];
            // A tower the player has no record of is reckoned at level and evolve level 0.
            Tarvel::TowerData data = userTowerData.value_or(Tarvel::TowerData{*id, true, 0, 0});
            // Damage counts as a percentage: a tower damage of 250 gives a factor of 2.5, which
            // turns an hpRate of 4 into 10.
            ownOnHitFactor_ = float(Tarvel::Formula::GetDamageTower(data)) * 0.01f;
        }
    }
    if (ownOnHitId_ < 0) return;
    // Entries before `first` belong to the caller and stay as they are. Only the first match is
    // scaled, and the entries must not be null. The scaling is done in place, so passing the same
    // effect twice would multiply it twice.
    for (size_t i = first; i < effects.size(); ++i)
        if (effects[i]->prefabID == ownOnHitId_) {
            effects[i]->stats.hpRate *= ownOnHitFactor_;
            break;
        }
}

void UnitTower::LoadQuorAttribute() { LoadTowerAttribute(); }

void UnitTower::LoadTowerAttribute() {
    // Makes the next ScaleOwnDamageOverTime read the row again, since the name or the player's
    // record may have changed.
    ownOnHitRead_ = false;
    towerRecordData = nullptr;
    userTowerData.reset();
    auto id = unitName.empty() ? std::nullopt : Tarvel::QuorExtensions::ToEnum<Tarvel::ItemID>(unitName, true);
    if (id) {
        towerRecordData = Tarvel::Tables::Instance().Tower().Get(*id);
        // The player's record is copied, so later progress does not reach this tower until its
        // attributes are loaded again.
        if (Tarvel::UserData::HasInstance())
            if (Tarvel::TowerDataManager* m = Tarvel::UserData::Instance()->towerDataManager.get())
                if (Tarvel::TowerData* data = m->GetTowerDataById(*id)) userTowerData = *data;
    } else if (!isPreview && !unitName.empty()) {
        engine::Log::Error("The tower " + unitName + " is named after no item; it fights without its row");
    }
    levelAttribute = 0;
    levelEvolve = userTowerData ? userTowerData->_levelEvolve : 0;
    // Comes last, so the skill is chosen with the row, the player's record and the levels already
    // in place.
    TakeSkill();
}

void UnitTower::TakeSkill() {
    // The earlier subscription goes first; otherwise a second load would tell the skill of each
    // shot twice.
    if (skillShootToken_) OnUnitDoShoot.Unsubscribe(skillShootToken_);
    skillInstance = Tarvel::Skill::GetInstance(this, GetSkillId());
    if (!skillInstance) return;
    // The handlers look up `skillInstance` when they are called instead of capturing the skill, so
    // after a reload they reach the new one, and with none they do nothing.
    skillShootToken_ = OnUnitDoShoot.Subscribe([this] {
        if (skillInstance) skillInstance->OnUnitDoShoot();
    });
    OnShootAttackInfo = [this](AttackInfo& a) {
        if (skillInstance) skillInstance->OnShootAttackInfo(a);
    };
    OnShootDone = [this] {
        if (skillInstance) skillInstance->OnShootDone();
    };
}

// Evolve level 0 wears the first skin. With three skins, level 2 wears the last and level 3 falls
// back to the configured main base skin. The tower needs at least one stats entry.
std::string UnitTower::GetSkinIdForEvolve() const {
    const std::vector<std::string>& skins = statsList[0].skinList;
    if (levelEvolve < 0 || skins.size() < size_t(levelEvolve) + 1) return Tarvel::GameConfigTable::GlobalMainBaseSkinId();
    return skins[size_t(levelEvolve)];
}

void UnitTower::ChangeSkin(const std::string& skinId) {
    if (skinId.empty()) return;
    SkinAssetManager* skins = SkinAssetManager::Instance();
    TowerSkinGameObject* tpl = skins ? skins->GetTowerSkin(skinId) : nullptr;
    if (!tpl) {
        // The look in place stays: taking the old skin off with nothing to replace it would leave the tower aiming
        // and firing through a pooled object that another unit may wear next.
        if (skins) engine::Log::Warning("The skin " + skinId + " is not in the skin catalogue; " + unitName + " keeps its look");
        return;
    }
    WearSkin(*this, tpl, GetT() ? GetT() : transform());
}

void UnitTower::Init() {
    // The tower's own reading: the gate reads its values from the configuration when the battle sets it up.
    LoadTowerAttribute();
    // Without a skin catalogue (logged once) every unit keeps the look of its own template.
    if (SkinAssetManager::Instance()) ChangeSkin(GetSkinIdForEvolve());
    if (!isPreview) {
        // A tower placed by hand in the field registers itself on its platform node; one built through the
        // manager starts building.
        if (instanceID < 0) {
            if (CombatField* f = Field()) f->PreBuildTower(this);
        }
        else Build(false);
    }
    // A resource tower begins with a full cooldown, so its first payout comes after one whole
    // interval.
    if (IsResource()) cooldown = GetCooldown();
    hp = GetFullHP();
    sh = GetFullSH();
    levelAttributeIngame = 0;
    // Announced last, so listeners meet a tower with its row, look and full hit points in place.
    Dravik::OnNewUnit(this);
}

void UnitTower::Build(bool isUpgrade) {
    if (isUpgrade) {
        constructState = ConstructState::Upgrade;
        Tarvel::AudioManager::OnUpgradeStart();
        PlayUnitSound(soundUpgrading);
    } else {
        constructState = ConstructState::Build;
        Tarvel::AudioManager::OnBuildStart();
        PlayUnitSound(soundBuilding);
    }
    // An upgrade is timed by the level it leads to, a build by the present level.
    constructDuration = GetBuildDuration(isUpgrade ? level + 1 : level);
    // Zero still counts as running, because only a negative value means idle; an upgrade therefore
    // completes on the next construction step.
    constructRemained = isUpgrade ? 0 : constructDuration;
    effectBuilding.Spawn(GetPos());
    Dravik::OnTowerConstructing(this);
}

// Only starts the countdown. The refund and the removal follow in IterateConstruction when it runs
// out.
void UnitTower::Sell() {
    if (disableSelling) return;
    constructState = ConstructState::Sell;
    constructDuration = constructRemained = statsList[size_t(level)].sellDuration;
    effectBuilding.Spawn(GetPos());
    PlayUnitSound(soundSold);
    AnimPlayDeconstruct();
    Tarvel::AudioManager::OnTowerSold();
    Dravik::OnTowerConstructing(this);
}

void UnitTower::IterateConstruction(float dt) {
    // A negative remainder means that nothing is under construction. A remainder of exactly zero
    // after the subtraction already completes.
    if (constructRemained < 0) return;
    constructRemained -= dt;
    if (constructRemained > 0) return;
    // Marked idle before the completion runs, so it happens once for each countdown.
    constructRemained = -1;
    switch (constructState) {
        case ConstructState::Sell: {
            // Kept aside because Destroyed clears `buildPlatform`, and the platform is still
            // needed to reopen it.
            BuildPlatform* platform = buildPlatform;
            // Paid before Destroyed takes this tower off the field: GetSellValue counts the active
            // towers and must still find this one among them.
            if (CombatField* f = Field()) f->GainRsc(GetSellValue(), CombatGain::Generic);
            effectSold.Spawn(GetPos());
            Destroyed(false, true, true);
            // The emptied platform offers its tower again.
            if (CombatField* f = Field()) f->ReopenPlatform(platform);
            break;
        }
        case ConstructState::Upgrade:
            // Each construction closes on its own clip: an upgrade on the upgraded sound, a build on the built one.
            effectBuilt.Spawn(GetPos());
            IncreaseLevel();
            Tarvel::AudioManager::OnUpgradeComplete();
            PlayUnitSound(soundUpgraded);
            break;
        case ConstructState::Build:
            if (isPreview) break;
            effectBuilt.Spawn(GetPos());
            Tarvel::AudioManager::OnBuildComplete();
            PlayUnitSound(soundBuilt);
            break;
    }
}

float UnitTower::GetConstructionStatus() const {
    const float r = constructDuration > 0 ? constructRemained / constructDuration : 0.0f;
    return constructState == ConstructState::Sell ? r : 1 - r;
}

bool UnitTower::IsMaxLevelIngame() const { return levelAttributeIngame >= GetUpgradeIngameMaxLevel(); }

bool UnitTower::CanUpgradeIngame() const {
    return !IsMaxLevelIngame() && HasSufficientRsc(GetUpgradeIngameCost());
}

// Tests the price alone; the level cap is CanUpgradeIngame's part, so ask that first. If the
// payment fails, no construction starts.
bool UnitTower::UpgradeIngame() {
    if (!SpendRsc(GetUpgradeIngameCost())) return false;
    Build(true);
    return true;
}

void UnitTower::FixedUpdate() {
    Unit::FixedUpdate();
    // A preview gets the base unit's step but never builds, works or uses a skill.
    if (isPreview) return;
    IterateConstruction(engine::Time::fixedDeltaTime());
    TowerFunction();
    // The skill runs only while the game is playing, whereas construction above advances without
    // that condition.
    if (skillInstance && IsGamePlaying()) skillInstance->FixedUpdate(engine::Time::fixedDeltaTime());
}

void UnitTower::Update() {
    if (skillInstance && !isPreview && IsGamePlaying()) skillInstance->Update();
}

void UnitTower::Awake() {
    Unit::Awake();
    // Entries that point to nothing are removed, so the option count and the indices given to
    // GetUpgradeTower cover replacements that exist.
    std::erase_if(upgradeTowerList, [](const engine::Ref<UnitTower>& t) { return !t; });
    if (!untargetableToken_)
        untargetableToken_ = Dravik::onUnitBecomeUntargetableE.Subscribe([this](Unit* u) { OnUnitBecomeUntargetable(u); });
}

void UnitTower::OnDestroy() {
    // Both handlers capture this tower, so they must be gone before it is, or the next event would
    // call into a dead object.
    if (untargetableToken_) Dravik::onUnitBecomeUntargetableE.Unsubscribe(untargetableToken_);
    if (skillShootToken_) OnUnitDoShoot.Unsubscribe(skillShootToken_);
    Unit::OnDestroy();
}

void UnitTower::OnUnitBecomeUntargetable(Unit* u) {
    if (u && attackTarget.get() == u) attackTarget.Reset();
}

// Gives 0 while the tower's own stats hold a further level, 1 when it can only be replaced by
// another tower and -1 when neither is left. With three stats entries, level 1 gives 0 and level 2
// gives 1 or -1.
int UnitTower::GetUpgradeType() const {
    if (size_t(level) + 1 < statsList.size()) return 0;
    return upgradeTowerList.empty() ? -1 : 1;
}

int UnitTower::GetUpgradeOptionCount() const {
    if (statsList.size() > 1 && size_t(level) + 1 < statsList.size()) return 1;
    return int(upgradeTowerList.size());
}

// Gives none for an index outside the list, and also for an entry whose tower is gone.
UnitTower* UnitTower::GetUpgradeTower(int idx) const {
    if (idx < 0 || size_t(idx) >= upgradeTowerList.size()) return nullptr;
    return upgradeTowerList[size_t(idx)].get();
}

std::vector<float> UnitTower::GetUpgradeCost(int upgradeIdx) const {
    // A replacement is priced as a new tower at its first level; `upgradeIdx` plays no part in an
    // upgrade to the tower's own next level.
    if (GetUpgradeType() == 1) {
        const UnitTower* next = GetUpgradeTower(upgradeIdx);
        return next ? next->GetCost(0) : std::vector<float>{};
    }
    if (size_t(level) + 1 >= statsList.size()) return {};
    std::vector<float> cost = statsList[size_t(level) + 1].cost;
    RscList::ApplyModifier(cost, PerkManager::GetModUnitCost(prefabID));
    RscList::ApplyMultiplier(cost, PerkManager::GetMulUnitCost(prefabID));
    return cost;
}

bool UnitTower::Upgrade(int upgradeIdx) {
    const int type = GetUpgradeType();
    if (type < 0) {
        engine::Log::Warning(unitName + " has no upgrade");
        return false;
    }
    if (type == 0) {
        // A further level of its own is paid for here and then goes through construction; the
        // tower stays on its node.
        if (!SpendRsc(GetUpgradeCost(0))) return false;
        Build(true);
        return true;
    }
    UnitTower* next = GetUpgradeTower(upgradeIdx);
    if (!next) {
        engine::Log::Warning(unitName + " has no replacement " + std::to_string(upgradeIdx));
        return false;
    }
    // The price is tested before this tower leaves its node, so a replacement the player cannot pay for never
    // costs the player the tower that stands there.
    if (!HasSufficientRsc(next->GetCost(0))) {
        engine::Log::Info("Insufficient resources");
        return false;
    }
    CombatField* field = Field();
    if (!field) return false;
    // Platform, node and position are noted while the tower still stands, both for the replacement
    // and for the way back.
    BuildPlatform* platform = buildPlatform;
    const int node = nodeID;
    const engine::Vector3 pos = GetPos();
    // The node has to be vacated before the replacement is built on it.
    field->RemoveTower(this);
    field->FreePlatformNode(platform, node);
    buildPlatform = nullptr;
    UnitTower* built = platform ? field->BuildTower(next, platform, node, true) : field->BuildTower(next, pos, true);
    if (!built) {
        // If nothing was built, this tower returns to the field with its former platform and node,
        // or with node -1 when it had no platform.
        field->AddTower(this, platform, platform ? node : -1);
        return false;
    }
    // The old object goes only once its replacement stands, and without Destroyed, so there is no
    // destruction effect, sound or refund.
    engine::GameObject::Destroy(gameObject());
    return true;
}

void UnitTower::TowerFunction() {
    // Only resource, area and mine towers have work of their kind; a turret leaves before asking the battle.
    if (!IsResource() && !IsAOE() && !IsMine()) return;
    CombatField* field = Field();
    if (!field || !field->HasGameStarted() || InConstruction() || IsStunned() || IsDestroyed() || cooldown > 0)
        return;
    if (IsResource()) {
        field->GainRsc(GetRscGain(), CombatGain::RscTower);
        cooldown = GetCooldown();
    } else if (IsAOE()) {
        ScratchList<Unit*> found;
        field->GetUnitsWithinRange(this, GetAttackRange(), GetTargetGroup(), GetAoeTargetCount(), *found);
        StrikeAll(*found);
    } else if (IsMine()) {
        // Set before the search, so an idle mine looks for creeps about ten times a second instead
        // of on every step.
        cooldown = 0.1f;
        ScratchList<Unit*> found;
        // The trigger reaches a quarter of a grid cell: 0.5 for a cell size of 2.
        field->GetUnitsWithinRange(this, field->GetGridSize() * 0.25f, GetTargetGroup(), 0, *found);
        if (found->empty()) return;
        Unit* first = (*found)[0];
        AttackInfo a(this, first, true);
        first->ApplyAttack(a);
        // A mine is spent by its one attack.
        Destroyed(true, true, true);
    }
}

// Links an arriving tower with those already standing. A new support tower buffs the others around
// it, and any other new tower is buffed by the supports near it. In both cases the support's own
// attack range decides, with a distance equal to the range left out, and supports never buff each
// other.
void UnitTower::NewTower(UnitTower* tower) {
    CombatField* field = Field();
    if (!tower || !field) return;
    if (tower->IsSupport()) {
        for (Unit* u : field->GetActiveTowerList()) {
            UnitTower* t = u->GetTower();
            if (!t || t == tower || t->IsSupport()) continue;
            if (engine::Vector3::Distance(t->GetPos(), tower->GetPos()) < tower->GetAttackRange())
                tower->SupportBuffTower(t);
        }
        return;
    }
    for (UnitTower* s : field->GetSupportTowerList())
        if (s != tower && engine::Vector3::Distance(s->GetPos(), tower->GetPos()) < s->GetAttackRange())
            s->SupportBuffTower(tower);
}

void UnitTower::RemoveTower(UnitTower* tower) {
    if (!tower) return;
    if (tower->IsSupport()) {
        for (UnitTower* t : std::vector<UnitTower*>(tower->supportTgtList)) tower->SupportUnbuffTower(t, false);
        tower->supportTgtList.clear();
        return;
    }
    // Walks a copy, because SupportUnbuffTower erases the support from this very list while the
    // loop runs.
    for (UnitTower* s : std::vector<UnitTower*>(tower->supportSrcList)) s->SupportUnbuffTower(tower, true);
}

// The link is recorded on both sides without looking for an existing one, so call it once per
// pair; a second call would list the pair twice and apply the effects again.
void UnitTower::SupportBuffTower(UnitTower* tower) {
    if (!IsSupport()) {
        engine::Log::Info("calling non support tower to buff?");
        return;
    }
    supportTgtList.push_back(tower);
    tower->supportSrcList.push_back(this);
    std::vector<EffectPtr> effects;
    GetEffectOnHit(effects);
    for (EffectPtr& e : effects) {
        // An infinite duration never runs down by subtraction, so the buff holds until
        // SupportUnbuffTower sets its remainder to zero.
        e->duration = std::numeric_limits<float>::infinity();
        e->durationRemain = e->duration;
        tower->ApplyEffect(std::move(e));
    }
}

void UnitTower::SupportUnbuffTower(UnitTower* tower, bool removeFromList) {
    if (!IsSupport()) {
        engine::Log::Info("calling non support tower to unbuff?");
        return;
    }
    // RemoveTower passes false when the support itself leaves, as it walks and then clears that
    // list on its own.
    if (removeFromList) std::erase(supportTgtList, tower);
    // Must come before the search below, or this support would find itself and the buff would stay
    // on.
    std::erase(tower->supportSrcList, this);
    // Another support of the same prefab and level still covers the tower, so the effect is left
    // running.
    for (UnitTower* other : tower->supportSrcList)
        if (other->prefabID == prefabID && other->level == level) return;
    for (EffectPtr& e : tower->allEffectList)
        if (e && e->FromTower() && e->srcPrefabID == prefabID) {
            e->durationRemain = 0;
            break;
        }
}

void UnitTower::Destroyed(bool spawnEffDestroyed, bool, bool isPlayAnim) {
    if (spawnEffDestroyed) {
        effectDestroyed.Spawn(GetPos());
        PlayUnitSound(soundDestroyed);
    }
    // The object outlives this call by the length of its animation, but it leaves the field at
    // once, so its node is free while the clip still plays.
    const float t = isPlayAnim ? AnimPlayDestroyed() : 0;
    ClearAllEffect();
    if (CombatField* f = Field()) {
        f->RemoveTower(this);
        f->FreePlatformNode(buildPlatform, nodeID);
    }
    buildPlatform = nullptr;
    engine::GameObject::Destroy(gameObject(), t);
}

// A negative level asks for the current one, and a level past the stats gives an empty price.
std::vector<float> UnitTower::GetCost(int lvl) const {
    if (lvl < 0) lvl = level;
    if (size_t(lvl) >= statsList.size()) return {};
    std::vector<float> cost = statsList[size_t(lvl)].cost;
    RscList::ApplyModifier(cost, PerkManager::GetModUnitCost(prefabID));
    RscList::ApplyMultiplier(cost, PerkManager::GetMulUnitCost(prefabID));
    return cost;
}

// Counts the present level's price plus the in-game upgrades: a price of 100 and three upgrades at
// 50 give 250. Only the first resource is counted, and the result is a single-entry list.
std::vector<float> UnitTower::GetTotalSpent() const {
    const std::vector<float> cost = GetCost(-1);
    const float first = cost.empty() ? 0.0f : cost[0];
    return {first + Tarvel::GameConfigTable::UpgradeIngameCost() * float(levelAttributeIngame)};
}

std::vector<float> UnitTower::GetSellValue() const {
    std::vector<float> spent = GetTotalSpent();
    // The only tower on the field is refunded in full; with others standing, the battle's sell
    // multiplier applies.
    if (CombatField::ActiveTowers().size() == 1) return spent;
    CombatField* f = Field();
    return RscList::ApplyMultiplier(spent, f ? f->GetSellMultiplier() : 1.0f);
}

std::vector<float> UnitTower::GetUpgradeIngameCost() const { return {Tarvel::GameConfigTable::UpgradeIngameCost()}; }

float UnitTower::GetBuildDuration(int lvl) const {
    float d = lvl >= 0 && size_t(lvl) < statsList.size()
                  ? statsList[size_t(lvl)].buildDuration +
                        PerkManager::GetModUnit(UnitStat::BuildDuration, prefabID, 0)
                  : (statsList.empty() ? 0.0f : statsList[0].buildDuration);
    return d * PerkManager::GetMulUnit(UnitStat::BuildDuration, prefabID, 1);
}

float UnitTower::GetSellDuration(int lvl) const {
    if (lvl < 0 || size_t(lvl) >= statsList.size()) return 0;
    return (statsList[size_t(lvl)].sellDuration + PerkManager::GetModUnit(UnitStat::SellDuration, prefabID, 0)) *
           PerkManager::GetMulUnit(UnitStat::SellDuration, prefabID, 1);
}

void UnitTower::Start() {
    // The tower completes one frame after it starts.
    StartRoutine([](UnitTower* self) -> engine::Routine {
        // The tower comes in as a parameter and not as a capture: parameters are kept in the
        // routine's frame, while the lambda object is gone by the time the routine resumes.
        co_await engine::WaitNextFrame{};
        self->Init();
    }(this));
}

// Covers the authored settings. The row, the player's record and the skill are left out, because
// Init obtains them afresh.
void UnitTower::Visit(engine::FieldVisitor& v) {
    Unit::Visit(v);
    v.Field("towerType", towerType);
    v.Field("targetGroup", targetGroup);
    v.Field("isPreview", isPreview);
    v.Field("disableSelling", disableSelling);
    v.Field("prebuilt", prebuilt);
    v.Field("hideInInspector", hideInInspector);
    v.Field("limitInScene", limitInScene);
    v.Field("effectBuilding", effectBuilding);
    v.Field("effectBuilt", effectBuilt);
    v.Field("effectSold", effectSold);
    v.Field("effectDestroyed", effectDestroyed);
    v.Field("soundBuilding", soundBuilding);
    v.Field("soundBuilt", soundBuilt);
    v.Field("soundUpgrading", soundUpgrading);
    v.Field("soundUpgraded", soundUpgraded);
    v.Field("soundSold", soundSold);
    v.Field("soundDestroyed", soundDestroyed);
    v.Field("soundDestination", soundDestination);
    v.Field("radius", radius);
    v.Field("upgradeTowerList", upgradeTowerList);
}

}  // namespace Dravik
