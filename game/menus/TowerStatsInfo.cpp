/*
 * Turns one saved tower or droid into display figures by joining its level with the data tables.
 * Get chooses the branch by id, and both branches call Fill first, then feed an attack level to
 * Formula::GetDamageTower three times, for the current, next and top level. A missing record does
 * not stop the work: its figures fall back to zero or to the current level, and a result is still
 * returned.
 */
#include "game/menus/TowerStatsInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/Formula.h"
#include "game/data/GameConfigTable.h"
#include "game/data/ItemType.h"
#include "game/data/Tables.h"
#include "game/data/TowerGroupData.h"
#include "game/services/EnumName.h"

namespace Tarvel {

namespace {

// What Fill looked up, handed back so that the two branches need not search again. The pointers
// may be null; stars is a copy of its own.
struct Common {
    const TowerRecord* record = nullptr;
    const TowerStarRecord* star = nullptr;
    std::vector<TowerStarRecord> stars;
};

// The record, the current star record (its absence logged) and the range and speed every kind shows.
Common Fill(const TowerData& tower, TowerStatsInfo& s) {
    Tables& t = Tables::Instance();
    Common c;
    c.record = t.Tower().Get(tower.id);
    c.star = t.TowerStar().GetCurrent(tower);
    // Without a star record the callers take the current level as the top one, so DamageMax equals
    // DamageCurrent.
    if (!c.star) engine::Log::Error(EnumName(tower.id));
    c.stars = t.TowerStar().Get(tower.id);
    for (auto& r : c.stars) {
        s.StarUnlockPerkIds.push_back(r.UnlockPerkId);
        s.StarLevelRequireds.push_back(r.LevelRequired);
    }
    if (c.record) {
        // Range and speed do not grow with the level, so Next equals Current. A range of 3.5 shows
        // as 350.
        s.RangeCurrent = s.RangeNext = int32_t(c.record->AttackRange * 100.0f);
        // Attacks per 100 seconds: a cooldown of 0.5 gives 200. A zero cooldown shows 0 instead of
        // dividing by it.
        s.SpeedCurrent = s.SpeedNext = c.record->AttackCooldown != 0 ? int32_t(100.0f / c.record->AttackCooldown) : 0;
    }
    s.RangeMax = TowerStatsInfo::RangeMaxValue;
    s.SpeedMax = TowerStatsInfo::SpeedMaxValue;
    return c;
}

// A hit's damage plus the poison it leaves, saturating at the top of int: a level far past the tables shows the
// largest damage instead of wrapping.
int32_t AddPoison(int32_t damage, float poison) {
    // Double holds both int limits exactly, which float does not, so the final cast stays in
    // range.
    constexpr double top = std::numeric_limits<int32_t>::max(), bottom = std::numeric_limits<int32_t>::min();
    if (std::isnan(poison)) return damage;
    const double sum = double(damage) + std::trunc(std::min(double(poison), top));
    return int32_t(std::clamp(sum, bottom, top));
}

// The last tower skill named by the effects of an evolve record's perks; 0 when there is none.
int32_t SkillOfEvolve(ItemID id, int32_t evolveLevel) {
    Tables& t = Tables::Instance();
    const TowerEvolveRecord* evolve = t.TowerEvolve().Get(id, evolveLevel);
    int32_t skill = 0;
    if (!evolve) return skill;
    for (int32_t perkId : evolve->UnlockPerkIds.ToListInt()) {
        const PerkRecord* perk = t.Perk().Get(perkId);
        const EffectRecord* effect = perk ? t.Effect().Get(perk->EffectId) : nullptr;
        // An effect with -1 leaves an earlier find alone: skills 4, -1, 7 give 7.
        if (effect && effect->towerSkillId != -1) skill = effect->towerSkillId;
    }
    return skill;
}

}  // namespace

TowerStatsInfo TowerStatsInfo::Get(const TowerData& tower) {
    bool droid = std::find(ItemType::Droids.begin(), ItemType::Droids.end(), tower.id) != ItemType::Droids.end();
    return droid ? GetDroid(tower) : GetTower(tower);
}

TowerStatsInfo TowerStatsInfo::GetTower(const TowerData& tower) {
    TowerStatsInfo s;
    Common c = Fill(tower, s);
    float a = c.record ? float(c.record->AttackLevel) : 0.0f;
    float l = float(tower._level), e = float(tower._levelEvolve);
    float m = c.star ? float(c.star->LevelMax) : l;
    float b = float(GameConfigTable::UpgradeTowerIngameBonusAttackLevel());
    // With a 10, level 5, b 20 and evolve level 2, the attack level is 10 + 5 + 40 = 55. Next uses
    // 56, and a star limit of 30 gives 80 for the maximum.
    s.DamageCurrent = Formula::GetDamageTower(a + l + b * e);
    s.DamageNext = Formula::GetDamageTower(a + l + b * e + 1);
    s.DamageMax = Formula::GetDamageTower(a + m + b * e);
    int32_t id = int32_t(tower.id);
    if (c.record && id >= 100 && id <= 103) {
        if (const EffectRecord* poison = Tables::Instance().Effect().Get(c.record->EffectOnHitId.ToInt())) {
            // Runs after the three damages are set, as each gets poison from its own value: damage
            // 200, duration 3 and rate 5 add 3 * 10 = 30, so 230.
            for (int32_t* d : {&s.DamageCurrent, &s.DamageNext, &s.DamageMax})
                *d = AddPoison(*d, std::fabs(poison->duration * (poison->HitPointRate * float(*d) * 0.01f)));
        }
    }
    s.EvolveSkillId = SkillOfEvolve(tower.id, 0);
    if (tower._levelEvolve != 1) s.EvolveSkillId = SkillOfEvolve(tower.id, tower._levelEvolve);
    Tables& t = Tables::Instance();
    for (const TowerEvolveRecord& r : t.TowerEvolve().Get(tower.id)) {
        std::string text;
        for (int32_t perkId : r.UnlockPerkIds.ToListInt())
            if (const PerkRecord* perk = t.Perk().Get(perkId)) text += perk->Description + "\n";
        // A record without perk texts still adds an empty entry, which keeps the list in step with
        // the evolve records.
        s.EvolveSkillDescriptions.push_back(text);
    }
    return s;
}

TowerStatsInfo TowerStatsInfo::GetDroid(const TowerData& tower) {
    TowerStatsInfo s;
    Common c = Fill(tower, s);
    float a = c.record ? float(c.record->AttackLevel) : 0.0f;
    float l = float(tower._level);
    float m = c.star ? float(c.star->LevelMax) : l;
    s.DamageCurrent = Formula::GetDamageTower(a + 5 * l);
    // A droid level is worth five attack levels, so the next level adds 5: a 10 at level 4 gives
    // 30, then 35.
    s.DamageNext = Formula::GetDamageTower(a + 5 * l + 5);
    s.DamageMax = Formula::GetDamageTower(a + 5 * m);
    int32_t speed = c.record ? int32_t(c.record->Speed * 100.0f) : 0;
    s.MoveSpeedCurrent = speed;
    // Scaled from the speed already cut to an integer: 250 gives 300 here and 375 for the maximum.
    s.MoveSpeedNext = int32_t(float(speed) * 1.2f);
    s.MoveSpeedMax = int32_t(float(speed) * 1.5f);
    Tables& t = Tables::Instance();
    for (auto& r : c.stars) {
        const PerkRecord* perk = t.Perk().Get(r.UnlockPerkId);
        // A missing perk adds an empty text, so index i still belongs to star record i.
        s.DroidEffectDesctiptions.push_back(perk ? perk->Description : std::string());
    }
    return s;
}

}  // namespace Tarvel
