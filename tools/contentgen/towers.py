#!/usr/bin/env python3
"""Writes the tower, star, evolve, perk and perk-tier tables to content/tables/, and the perk catalogue object
content/DB/PerkDB.json (every perk at the position of its id).

Run by hand from the repository root (python3 tools/contentgen/towers.py) and commit the CSV files it writes.
Tower damage is not in these tables: it follows from AttackLevel + level (+ evolve bonus) through the damage formula,
so the families differ here by AttackLevel, cooldown, range, splash, targets and on-hit effects.
"""
import csv
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "tables")

# Effect rows of the effect table that these rows name (authored with the effect table).
EFFECT_SKILL_FIRST = 180          # 180..199: the signature skill of each tower, in tower order
EFFECT_DROID_MG_SKILL = 200
EFFECT_DROID_CANNON_SKILL = 201
EFFECT_DAMAGE_10 = 202            # tower damage +10 %
EFFECT_DAMAGE_20 = 203            # tower damage +20 %
EFFECT_RANGE_10 = 204             # attack range +10 %
EFFECT_SPEED_10 = 205             # attack cooldown -10 %
EFFECT_CRIT_5 = 206               # critical chance +5 points
EFFECT_ACID_ON_HIT = 208          # acid damage over time
EFFECT_ICE_ON_HIT = 209           # ice slow
EFFECT_ICE_STUN = 6               # the brief ice stun that Ice III's hits add and its skill lengthens
NO_EFFECT = -1                    # perks that change no statistics and add their gain
EFFECT_PERK_FACTOR = 54           # perks that change no statistics and multiply by their gain

# family: (groupId, display name (the towers panel names the group so), DamageType, TargetMode, base AttackLevel, cooldown, range, aoe radius, aoe targets, on-hit)
FAMILIES = [
    ("Mg", "Machine Gun", "MG", "NearestToDestination", 0, 0.45, 3.4, 0.0, 0, NO_EFFECT),
    ("Acid", "Acid", "Acid", "MostHP", 0, 1.0, 3.2, 0.0, 0, EFFECT_ACID_ON_HIT),
    ("Ice", "Frozen", "Ice", "NearestToDestination", 0, 1.2, 3.0, 0.0, 0, EFFECT_ICE_ON_HIT),
    ("Cannon", "Rocket", "Cannon", "NearestToDestination", 6, 1.8, 4.2, 1.5, 0, NO_EFFECT),
    ("Thunder", "Thunder", "Thunder", "NearestToDestination", 2, 1.4, 3.8, 0.0, 2, NO_EFFECT),
]
TIER_NAMES = ["I", "II", "III", "IV"]

# Droids: (Id name, family DamageType, cooldown, range, attack count min/max, unlock campaign level, signature effect,
# aoe radius: the reach of the cannon droid's shell blast)
DROIDS = [
    ("Droid_Mg", "Mg", "MG", 0.6, 3.5, 3, 6, 8, EFFECT_DROID_MG_SKILL, 0),
    ("Droid_Acid", "Acid", "Acid", 1.2, 3.2, 2, 4, 35, EFFECT_ACID_ON_HIT, 0),
    ("Droid_Ice", "Ice", "Ice", 1.2, 3.2, 2, 4, 25, EFFECT_ICE_ON_HIT, 0),
    ("Droid_Cannon", "Cannon", "Cannon", 1.6, 4.0, 1, 3, 15, EFFECT_DROID_CANNON_SKILL, 1.5),
    ("Droid_Thunder", "Thunder", "Thunder", 1.4, 3.6, 2, 4, 45, EFFECT_DAMAGE_10, 0),
]

# Star steps of a tower: (LevelRequired, LevelMax). Reaching LevelMax asks for a star-up to LevelMax + 1.
TOWER_STARS = [(0, 5), (6, 10), (11, 15), (16, 20), (21, 25), (26, 30)]
TOWER_STAR_PERKS = [(EFFECT_CRIT_5, "Critical chance +5%"), (EFFECT_DAMAGE_10, "Damage +10%"),
                    (EFFECT_RANGE_10, "Range +10%"), (EFFECT_SPEED_10, "Attack speed +10%"),
                    (EFFECT_DAMAGE_20, "Damage +20%")]
DROID_MAX_STAR = 5
DROID_STAR_CHIPS = [0, 0, 20, 40, 80, 150]          # droid chips to reach star 0..5
# Evolve steps 0..3: chips and coins to reach them (scaled up by tier).
EVOLVE_CHIPS = [0, 10, 30, 60]
EVOLVE_GOLD = [0, 2000, 6000, 15000]


def card_cost_band(level):
    if level <= 10:
        return 0
    if level <= 30:
        return 5
    if level <= 50:
        return 10
    if level <= 70:
        return 15
    if level <= 100:
        return 20
    return 0


def write(name, header, rows):
    with open(os.path.join(OUT, name + ".csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def fmt(x):
    return ("%.3f" % x).rstrip("0").rstrip(".") if isinstance(x, float) else str(x)


PERK_HEADER = ["Id", "Name", "Description", "IconName", "PerkType", "Cost", "CostRsc", "MinPerkCountRequired",
               "PrePerksRequiredList", "ApplyToAll", "EffectId", "TowerPIdList", "EffectPIdList", "CreepPIdList",
               "BossPIdList", "Gain", "GainList", "NewTowerId", "ReplaceTowerId"]


def perk(pid, name, desc, icon, ptype, effect, towers="", apply_all=False, gain=0, gain_list=""):
    # Perks granted by stars, evolves and the gauntlet choice are free: their price is 0.
    return [pid, name, desc, icon, ptype, 0, "0;0", 0, "", "true" if apply_all else "false", effect, towers, "", "",
            "", fmt(gain), gain_list, -1, -1]


def main():
    towers, stars, evolves, perks = [], [], [], []
    perks.append(perk(0, "None", "No bonus", "default_perk_icon", "ModifyTower", NO_EFFECT))

    prefab = 0
    for f, (group, family, dmg, mode, base_atk, cooldown, rng, aoe, aoe_n, on_hit) in enumerate(FAMILIES):
        for t in range(4):
            item = "%s_%d" % (group, t + 1)
            cost = 80 + 20 * f + 30 * t
            skins = ";".join("%s_%d" % (item, e) for e in range(4))
            towers.append([group, item, "%s %s" % (family, TIER_NAMES[t]), prefab, mode, base_atk + 3 * t, dmg,
                           cost, cost // 2, fmt(1.0 + 0.2 * t), fmt(round(cooldown * (1 - 0.05 * t), 3)),
                           fmt(round(rng + 0.2 * t, 2)), fmt(round(aoe + (0.2 * t if aoe else 0), 2)),
                           aoe_n + (1 if aoe_n and t >= 2 else 0), fmt(0.05 + 0.02 * t), fmt(1.5 + 0.1 * t),
                           "%s;%d" % (on_hit, EFFECT_ICE_STUN) if item == "Ice_3" else on_hit,
                           skins, 0, 0, 0, 0, 0, 0, "false"])
            i = f * 4 + t
            base = 1 + i * 9
            towers_pid = str(prefab)
            perks.append(perk(base, "%s Skill" % item, "Unlocks the signature skill of %s %s" % (family,
                              TIER_NAMES[t]), "perk_skill_%s" % group.lower(), "ModifyTower",
                              EFFECT_SKILL_FIRST + i, towers_pid))
            perks.append(perk(base + 1, "%s Evolve Damage" % item, "Damage +10%", "perk_damage", "ModifyTower",
                              EFFECT_DAMAGE_10, towers_pid))
            perks.append(perk(base + 2, "%s Evolve Range" % item, "Range +10%", "perk_range", "ModifyTower",
                              EFFECT_RANGE_10, towers_pid))
            perks.append(perk(base + 3, "%s Evolve Speed" % item, "Attack speed +10%", "perk_speed",
                              "ModifyTower", EFFECT_SPEED_10, towers_pid))
            for s, (eff, desc) in enumerate(TOWER_STAR_PERKS):
                perks.append(perk(base + 4 + s, "%s Star %d" % (item, s + 1), desc, "perk_star", "ModifyTower",
                                  eff, towers_pid))
            for s, (req, cap) in enumerate(TOWER_STARS):
                star_perk = base + 3 + s if s > 0 else 0
                stars.append([item, req, cap, star_perk, card_cost_band(req - 1) if s > 0 else 0])
            # Evolve 0 carries the signature skill; evolves 2 and 3 keep listing it beside their own bonus.
            evolve_perks = [str(base), str(base + 1), "%d;%d" % (base, base + 2), "%d;%d" % (base, base + 3)]
            scale = 1 + 0.5 * t
            for e in range(4):
                evolves.append([item, e, evolve_perks[e], int(EVOLVE_CHIPS[e] * scale), int(EVOLVE_GOLD[e] * scale)])
            prefab += 1

    for j, (item, group, dmg, cooldown, rng, cmin, cmax, unlock, signature, aoe) in enumerate(DROIDS):
        towers.append(["Droid", item, "%s Droid" % group, prefab, "NearestToSelf", 2, dmg, 0, 0, 0, fmt(cooldown),
                       fmt(rng), fmt(aoe), 0, fmt(0.05), fmt(1.5), -1, "%s_0" % item, cmin, cmax, fmt(2.0), fmt(0.5),
                       fmt(3.0), unlock, "true"])
        base = 181 + j * 5
        pid = str(prefab)
        star_effects = [(signature, "Signature attack"), (EFFECT_DAMAGE_10, "Damage +10%"),
                        (EFFECT_SPEED_10, "Attack speed +10%"), (EFFECT_RANGE_10, "Range +10%"),
                        (EFFECT_DAMAGE_20, "Damage +20%")]
        for s, (eff, desc) in enumerate(star_effects):
            perks.append(perk(base + s, "%s Star %d" % (item, s + 1), desc, "perk_droid", "ModifyTower", eff, pid))
        for star in range(DROID_MAX_STAR + 1):
            stars.append([item, star, DROID_MAX_STAR, base + star - 1 if star > 0 else 0, DROID_STAR_CHIPS[star]])
        prefab += 1

    # Gauntlet perks, drawn by tier.
    g = 206
    gauntlet = [
        (0, "Sharp Rounds", "All towers: damage +10%", "perk_damage", "ModifyTower", EFFECT_DAMAGE_10, 0, ""),
        (2, "Heavy Rounds", "All towers: damage +20%", "perk_damage", "ModifyTower", EFFECT_DAMAGE_20, 0, ""),
        (0, "Long Barrels", "All towers: range +10%", "perk_range", "ModifyTower", EFFECT_RANGE_10, 0, ""),
        (0, "Quick Loaders", "All towers: attack speed +10%", "perk_speed", "ModifyTower", EFFECT_SPEED_10, 0, ""),
        (1, "Keen Sights", "All towers: critical chance +5%", "perk_crit", "ModifyTower", EFFECT_CRIT_5, 0, ""),
        (0, "Patch Up", "Gain 5 life", "perk_life", "GainLife", NO_EFFECT, 5, ""),
        (1, "Thick Walls", "Life cap +5", "perk_life", "LifeCap", NO_EFFECT, 5, ""),
        (2, "Field Medic", "Regain 1 life every 10 seconds", "perk_life", "LifeRegen", NO_EFFECT, 0.1, ""),
        (0, "Supply Drop", "Gain 100 gold", "perk_gold", "GainRsc", NO_EFFECT, 0, "100;0"),
        (1, "Bounty", "Gold from kills +10%", "perk_gold", "RscGainCreepDestroyed", EFFECT_PERK_FACTOR, 1.1, "1;1"),
        (0, "War Chest", "Gain 20 gold after each wave", "perk_gold", "RscGainWaveCleared", NO_EFFECT, 0, "20;0"),
        (2, "Overcharge", "Booster energy cap +20", "perk_booster", "AbilityRscCap", NO_EFFECT, 20, ""),
        (1, "Recharge", "Booster energy regeneration +0.5 per second", "perk_booster", "AbilityRscRegen",
         NO_EFFECT, 0.5, ""),
    ]
    tiers = {0: [], 1: [], 2: []}
    for tier, name, desc, icon, ptype, eff, gain, gain_list in gauntlet:
        perks.append(perk(g, name, desc, icon, ptype, eff, apply_all=True, gain=gain, gain_list=gain_list))
        tiers[tier].append(str(g))
        g += 1

    tier_rows = [
        [0, 3, ";".join(tiers[0])] + [80, 75, 70, 65, 60, 55, 50, 45, 40, 40],
        [1, 2, ";".join(tiers[1])] + [18, 22, 25, 28, 30, 32, 35, 37, 40, 40],
        [2, 1, ";".join(tiers[2])] + [2, 3, 5, 7, 10, 13, 15, 18, 20, 20],
    ]

    write("Tower", ["groupId", "Id", "DisplayName", "prefabId", "TargetMode", "AttackLevel", "DamageType", "Cost",
                    "SellValue", "BuildDuration", "AttackCooldown", "AttackRange", "AoeRadius", "AoeTargetCount",
                    "CriticalChance", "CritMultiplier", "EffectOnHitId", "SkinList", "AttackCountMin",
                    "AttackCountMax", "WaitIdle", "MoveNearEnemy", "Speed", "UnlockCampaignLevel", "ReadyToUse"],
          towers)
    write("TowerStar", ["TowerItemId", "LevelRequired", "LevelMax", "UnlockPerkId", "CostCard"], stars)
    write("TowerEvolve", ["TowerItemId", "LevelEvolve", "UnlockPerkIds", "CostChip", "CostGold"], evolves)
    write("Perk", PERK_HEADER, perks)
    write("PerkTier", ["Tier", "PerkChance", "PerkList"] + ["TierChance%d" % k for k in range(1, 11)], tier_rows)
    write_perk_db(perks)


def write_perk_db(perks):
    # The catalogue lists the perks by id; the perk table fills in the rest when the game first reads it.
    assert [p[0] for p in perks] == list(range(len(perks))), "perk ids must equal their positions"
    db = {"name": "PerkDB", "components": [{"type": "PerkDB", "fields": {
        "rscIcon": "perk_point", "perkList": [{"prefabID": p[0]} for p in perks]}}]}
    path = os.path.join(OUT, "..", "DB")
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, "PerkDB.json"), "w") as f:
        json.dump(db, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
