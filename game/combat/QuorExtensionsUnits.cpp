/*
 * Moves data between table records and live towers, creeps and effects, in both directions. The
 * LoadCsv functions find a row by object name or prefab id and write it over the object; a null
 * object or missing row leaves everything as it was. Towers and creeps get one freshly built
 * statistics entry, while effects are reset and filled in place. The To...Record functions build
 * rows back from objects, so a column added on one side usually needs its partner on the other.
 * The table lookups by object close the file.
 */
#include <algorithm>
#include <cctype>

#include "game/combat/QuorExtensionsUnits.h"

#include "game/combat/Effect.h"
#include "game/combat/UnitCreep.h"
#include "game/combat/UnitDB.h"
#include "game/combat/UnitTower.h"
#include "game/data/QuorExtensions.h"
#include "game/data/Tables.h"

namespace Tarvel {

namespace {
// Turns an object name into a lookup key. Lowercasing comes first so that one search finds any
// spelling of the clone suffix, and trimming comes last because removing the suffix can bare a
// blank: "Arrow (Clone)" becomes "arrow (clone)", then "arrow ", then "arrow".
std::string ObjectNameKey(std::string name) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (size_t at; (at = name.find("(clone)")) != std::string::npos;) name.erase(at, 7);
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!name.empty() && blank(static_cast<unsigned char>(name.back()))) name.pop_back();
    size_t lead = 0;
    while (lead < name.size() && blank(static_cast<unsigned char>(name[lead]))) ++lead;
    return name.substr(lead);
}

std::string JoinInts(const std::vector<int32_t>& list) { return QuorExtensions::ToStringLine(list); }
}  // namespace

void QuorExtensionsUnits::LoadCsv(Dravik::UnitTower* tower, const TowerRecord* rc) {
    if (!tower || !rc) return;
    tower->prefabID = rc->prefabId;
    tower->targetMode = rc->TargetMode;
    Dravik::Stats s;
    s.Reset(false);
    // The tower table carries neither hit points nor a hit chance: a tower stands with one and always hits.
    s.hp = 1;
    s.hit = 1;
    s.damageType = int32_t(rc->DamageType);
    // Only the first cost entry comes from the table; the check guards against a cost list that
    // Reset leaves empty.
    if (!s.cost.empty()) s.cost[0] = rc->Cost;
    s.sellValue = {rc->SellValue};
    s.buildDuration = rc->BuildDuration;
    s.cooldown = rc->AttackCooldown;
    s.attackRange = rc->AttackRange;
    s.aoeRange = rc->AoeRadius;
    s.aoeTargetCount = rc->AoeTargetCount;
    s.critChance = rc->CriticalChance;
    s.critMultiplier = rc->CritMultiplier;
    s.effectOnHitIDList = rc->EffectOnHitId.ToListInt();
    // The row gives effect ids but no chance for them, so a tower with at least one id applies its
    // effects with chance 1.
    if (!s.effectOnHitIDList.empty()) s.effectOnHitChance = 1;
    s.skinList = rc->SkinList.ToListString();
    // Replaces the whole list, so a tower has exactly one statistics entry after loading.
    tower->statsList = {s};
}

void QuorExtensionsUnits::LoadCsv(Dravik::UnitTower* tower) {
    if (!tower) return;
    // The object's name, not its prefab id, selects the row here; the prefab id is then taken from
    // that row. A name that matches no item leaves the tower untouched.
    auto id = ToEnum<ItemID>(ObjectNameKey(tower->gameObject()->name()), true);
    if (!id) return;
    LoadCsv(tower, Tables::Instance().Tower().Get(*id));
}

void QuorExtensionsUnits::LoadCsv(Dravik::UnitCreep* unit) {
    if (!unit) return;
    const CreepRecord* row = Tables::Instance().Creep().GetRecordById(unit->prefabID);
    if (!row) return;
    // The whole row is kept, so that ToCreepRecord can start from it and preserve columns it does
    // not write itself.
    unit->record = *row;
    unit->unitName = row->DisplayName;
    unit->icon.name = row->IconName;
    unit->desp = row->Description;
    unit->unitRadius = row->radius;
    // Cleared before the search, so a creep whose row names no known prefab releases nothing from
    // an earlier load.
    unit->spawnOnDestroyed.Reset();
    if (auto* list = Dravik::CreepDB::GetList())
        for (auto& c : *list)
            if (c && c->prefabID == row->spawnOnDestroyedPrefabId) {
                unit->spawnOnDestroyed = c.get();
                break;
            }
    std::vector<float> sod = row->sodHpShSpdExpRsc.ToListFloat();
    // The order is hit points, shield, speed, experience, resources, the same as ToCreepRecord
    // writes. A list of any other length is ignored and the present override stays.
    if (sod.size() == 5) unit->sodOverride = {sod[0], sod[1], sod[2], sod[3], sod[4]};
    unit->sodCount = row->sodCount;
    unit->effectImmunityList = row->immuneEffectList.ToListInt();
    Dravik::Stats s;
    s.Reset(false);
    s.armorType = int32_t(row->ArmorType);
    s.speed = row->speed;
    s.hp = row->hp;
    s.skinList = row->SkinList.ToListString();
    // The creep table holds no attack: a creep that fights (strikes, shoots, buffs or releases creeps) keeps the
    // attack its template sets.
    if (unit->creepType != Dravik::UnitCreep::CreepType::Default && !unit->statsList.empty()) {
        // A reference into the list that is replaced below, so the attack must be copied into the
        // new entry before that assignment.
        const Dravik::Stats& own = unit->statsList[0];
        s.damageMin = own.damageMin;
        s.damageMax = own.damageMax;
        s.attackRange = own.attackRange;
        s.aoeRange = own.aoeRange;
        s.cooldown = own.cooldown;
        s.damageType = own.damageType;
        s.effectOnHitID = own.effectOnHitID;
        s.effectOnHitIDList = own.effectOnHitIDList;
        // A template hit chance of zero or less becomes 1.
        s.hit = own.hit > 0 ? own.hit : 1;
    }
    unit->statsList = {s};
    unit->PathOffsetRandom = row->PathOffsetRandom;
    unit->snapToDir = row->SnapToDir;
    unit->skillIds = row->CreepSkillIds.ToListInt();
    unit->isBoss = row->isBoss;
    unit->flying = row->isFlying;
    unit->isMachine = row->isMachine;
    unit->isShowIntro = row->isShowIntro;
    // Comes after the new statistics are in place, since the hit points may have changed.
    unit->ForgetFullHP();
}

void QuorExtensionsUnits::LoadCsv(Dravik::Effect* eff) {
    if (!eff) return;
    LoadCsv(eff, Tables::Instance().Effect().Get(*eff));
}

void QuorExtensionsUnits::LoadCsv(Dravik::Effect* eff, const EffectRecord* rec) {
    if (!eff || !rec) return;
    // The type has to be known before Reset, which picks 1 or 0 as the neutral value from it.
    // Statistics the row does not set below then stay neutral for that type.
    eff->effType = rec->effType;
    eff->Reset();
    eff->prefabID = rec->Id;
    eff->name = rec->DisplayName;
    eff->desp = rec->Description;
    eff->icon.name = rec->IconName;
    eff->stackable = rec->stackable;
    eff->duration = rec->duration;
    eff->effType = rec->effType;
    eff->stun = rec->stun;
    eff->instantKill = rec->instantKill;
    eff->individualChance = rec->individualChance;
    Dravik::Stats& s = eff->stats;
    // Cost, sell value and resource gain are lists in the statistics but single numbers in the
    // row, so only entry 0 is written, and only where it exists.
    if (!s.cost.empty()) s.cost[0] = rec->Cost;
    if (!s.sellValue.empty()) s.sellValue[0] = rec->SellValue;
    if (!s.rscGain.empty()) s.rscGain[0] = rec->rscGain;
    s.hpRate = rec->HitPointRate;
    s.hpPercentRate = rec->HpPercentRate;
    s.hp = rec->HitPoint;
    s.damageMin = rec->DamageMin;
    s.damageMax = rec->DamageMax;
    s.speed = rec->Speed;
    s.cooldown = rec->AttackCooldown;
    s.attackRange = rec->AttackRange;
    s.aoeRange = rec->AoeRadius;
    s.aoeTargetCount = rec->AoeTargetCount;
    s.critChance = rec->CriticalChance;
    s.critMultiplier = rec->CriticalMultiple;
    s.effectOnHitIDList = rec->EffectOnHitId.ToListInt();
    s.overrideExistingEffect = rec->PerkOverrideEffect;
    s.towerSkillId = rec->towerSkillId;
    s.upgradeIngame = rec->UpgradeIngame;
    s.creepCrit = rec->CreepCrit;
    s.bossCrit = rec->BossCrit;
    s.flyingCreepCrit = rec->FlyingCreepCrit;
}

// Fills just the columns that come from statistics; the overload for a tower adds name, ids and
// target mode. Empty cost or sell lists are written as 0.
TowerRecord QuorExtensionsUnits::ToTowerRecord(const Dravik::Stats& stats) {
    TowerRecord r;
    r.DamageType = Tarvel::DamageType(stats.damageType);
    r.Cost = stats.cost.empty() ? 0 : stats.cost[0];
    r.SellValue = stats.sellValue.empty() ? 0 : stats.sellValue[0];
    r.BuildDuration = stats.buildDuration;
    r.AttackCooldown = stats.cooldown;
    r.AttackRange = stats.attackRange;
    r.AoeRadius = stats.aoeRange;
    r.AoeTargetCount = stats.aoeTargetCount;
    r.CriticalChance = stats.critChance;
    r.CritMultiplier = stats.critMultiplier;
    r.EffectOnHitId = QuorValue(JoinInts(stats.effectOnHitIDList));
    r.SkinList = QuorValue(ToStringLine(stats.skinList));
    return r;
}

TowerRecord QuorExtensionsUnits::ToTowerRecord(const Dravik::UnitTower& tower) {
    // A tower without statistics is written from default ones, so indexing an empty list is
    // avoided.
    TowerRecord r = ToTowerRecord(tower.statsList.empty() ? Dravik::Stats{} : tower.statsList[0]);
    // A name that is no item id leaves the record's default Id.
    if (!tower.unitName.empty())
        if (auto id = ToEnum<ItemID>(tower.unitName, true)) r.Id = *id;
    r.DisplayName = tower.unitName;
    r.prefabId = tower.prefabID;
    r.TargetMode = tower.targetMode;
    // The group is the name without its last two characters, so "Arrow_2" looks up "Arrow". The
    // length check keeps the subtraction from wrapping round and the remainder from being empty.
    if (tower.unitName.size() > 2)
        if (auto g = ToEnum<TowerGroupId>(tower.unitName.substr(0, tower.unitName.size() - 2), true)) r.groupId = *g;
    return r;
}

CreepRecord QuorExtensionsUnits::ToCreepRecord(const Dravik::UnitCreep& creep) {
    CreepRecord r = creep.record;
    // Both id columns get the prefab id, the number by which LoadCsv looks the creep up again.
    r.Id = creep.prefabID;
    r.prefabId = creep.prefabID;
    r.DisplayName = creep.unitName;
    // An empty icon name is written as the default one, so loading the row back gives the creep
    // that name.
    r.IconName = creep.icon.name.empty() ? "default_unit_icon" : creep.icon.name;
    r.Description = creep.desp;
    r.radius = creep.unitRadius;
    // -999 stands for a creep that releases nothing.
    r.spawnOnDestroyedPrefabId = creep.spawnOnDestroyed ? creep.spawnOnDestroyed->prefabID : -999;
    const auto& o = creep.sodOverride;
    r.sodHpShSpdExpRsc = QuorValue(std::vector<float>{o.mulHP, o.mulSH, o.mulSpd, o.mulExp, o.mulRsc});
    r.sodCount = creep.sodCount;
    r.immuneEffectList = QuorValue(JoinInts(creep.effectImmunityList));
    // Without statistics, armour, speed, hit points and skins keep the values of the row copied at
    // the start.
    if (!creep.statsList.empty()) {
        const Dravik::Stats& s = creep.statsList[0];
        r.ArmorType = Tarvel::ArmorType(s.armorType);
        r.speed = s.speed;
        r.hp = s.hp;
        r.SkinList = QuorValue(ToStringLine(s.skinList));
    }
    r.PathOffsetRandom = creep.PathOffsetRandom;
    r.SnapToDir = creep.snapToDir;
    r.CreepSkillIds = QuorValue(JoinInts(creep.skillIds));
    r.isBoss = creep.isBoss;
    r.isFlying = creep.flying;
    r.isMachine = creep.isMachine;
    r.isShowIntro = creep.isShowIntro;
    return r;
}

// Starts from a blank record, unlike ToCreepRecord, so a column not assigned here keeps the
// record's default.
EffectRecord QuorExtensionsUnits::ToEffectRecord(const Dravik::Effect& e) {
    EffectRecord r;
    r.Id = e.prefabID;
    r.DisplayName = e.name;
    r.Description = e.desp;
    r.IconName = e.icon.name.empty() ? "default_effect_icon" : e.icon.name;
    r.stackable = e.stackable;
    r.towerSkillId = e.stats.towerSkillId;
    r.duration = e.duration;
    r.effType = e.effType;
    r.stun = e.stun;
    r.instantKill = e.instantKill;
    r.individualChance = e.individualChance;
    const Dravik::Stats& s = e.stats;
    r.Cost = s.cost.empty() ? 0 : s.cost[0];
    r.SellValue = s.sellValue.empty() ? 0 : s.sellValue[0];
    r.HitPoint = s.hp;
    r.HitPointRate = s.hpRate;
    r.HpPercentRate = s.hpPercentRate;
    r.DamageMin = s.damageMin;
    r.DamageMax = s.damageMax;
    r.Speed = s.speed;
    r.AttackCooldown = s.cooldown;
    r.AttackRange = s.attackRange;
    r.AoeRadius = s.aoeRange;
    r.AoeTargetCount = s.aoeTargetCount;
    r.CriticalChance = s.critChance;
    r.CriticalMultiple = s.critMultiplier;
    r.EffectOnHitId = QuorValue(int32_t(s.effectOnHitIDList.empty() ? -1 : s.effectOnHitIDList[0]));
    r.PerkOverrideEffect = s.overrideExistingEffect;
    r.rscGain = s.rscGain.empty() ? 0 : s.rscGain[0];
    r.UpgradeIngame = s.upgradeIngame;
    r.CreepCrit = s.creepCrit;
    r.BossCrit = s.bossCrit;
    r.FlyingCreepCrit = s.flyingCreepCrit;
    return r;
}

// A linear search by prefab id in which the first match wins. The pointer leads into the table's
// items, so it must not outlive them.
const TowerRecord* TowerTable::Get(const Dravik::UnitTower& t) const {
    for (const TowerRecord& r : items)
        if (r.prefabId == t.prefabID) return &r;
    return nullptr;
}

const CreepRecord* CreepTable::Get(const Dravik::UnitCreep& unit) const { return GetRecordById(unit.prefabID); }

// Matches by prefab id alone, so copies of an effect find the same row as its database entry.
const EffectRecord* EffectTable::Get(const Dravik::Effect& eff) const { return Get(eff.prefabID); }

}  // namespace Tarvel
