#!/usr/bin/env python3
"""Writes the level-generation setups of the three control modes as manager assets.

Run by hand from the repository root (python3 tools/contentgen/levelgen.py) and commit the JSON files it writes:
content/Managers/LevelCampaignManager.json, LevelGauntletManager.json and LevelQuestManager.json.

- Campaign: one setup per level (FromLevel = the level's LevelId, 0..89), so that difficulty grows level by level.
  A level has 5 + level // 15 waves; wave w sends 1 to 3 groups ("segments") 4 seconds apart of about
  min(20, 3 + w + level // 6) creeps, fewer on templates with more entry lanes, times the level's pressure
  (campaign_tuning.py). The bulk are light walkers (all the level has unlocked, and its three newest); from the
  second wave a few flyers and heavy walkers join, at most 1 + level // 15 a row times the pressure, and heavy kinds
  whose hit-point level would outgrow the towers stay out. The level that unlocks a kind brings two of them as a
  fixed row in its second wave. A kill pays 3 + level // 5 gold. Boss levels are those whose number ends in 9: the
  boss comes in the last wave, after its groups. Level 0 sends as many creeps as its packaged wave table.
- Gauntlet: one setup of 20 waves that grow from 5 to 24 creeps a group and bring more kinds every 5 waves; a
  boss on waves 4, 9, 14 and 19, in turn from the five bosses.
- Quests: one setup per quest tier (junior, mid-level, senior: 6, 8 and 10 waves) whose creeps are tier
  placeholders; the quest's boss comes on waves 5, 7 and 9 (the last wave of each tier).
The curves are flat, so that the counts above are what the battles get; the gauntlet and the quests draw among a
few spawn and experience curves for variety.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import levels  # noqa: E402  the campaign's creep kinds, bosses and level numbering
import maps  # noqa: E402  the templates' lanes
import campaign_tuning  # noqa: E402  the pressure of each level

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Managers")
CURVE_COUNT = 16  # one per wave index; the longest campaign level has 13 waves


def flat(value):
    return {"keys": [{"time": 0, "value": value, "inSlope": 0, "outSlope": 0}]}


def line(a, b):
    return {"keys": [{"time": 0, "value": a, "inSlope": round(b - a, 4), "outSlope": round(b - a, 4)},
                     {"time": 1, "value": b, "inSlope": round(b - a, 4), "outSlope": round(b - a, 4)}]}


def zombie(names, ratio, max_count, delays, ignore_max=False):
    return {"zombieNameEnumRandom": names, "countRatio": ratio, "ignoreMaxCount": ignore_max, "maxCount": max_count,
            "delayRandom": delays}


def wave(duration, per_group, groups, entries, gold, exp, presents=()):
    """`groups` segments of about `per_group` creeps, each mixing one draw per entry (every entry has ratio 1)."""
    n = len(entries)
    return {"spawnDuration": float(duration), "limitZombieCount": n * math.ceil(per_group / n), "limitRsc": gold,
            "limitExp": exp, "waveSegments": groups - 1, "diversity": n, "zombiePresents": list(presents),
            "zombies": entries}


def asset(name, fields):
    return {"name": name, "components": [{"type": name, "fields": fields}]}


# Creep kinds by the share they take of a wave: light walkers make the bulk, flyers and heavy walkers (a hit-point
# factor above LIGHT_HP, which the cubic hit-point formula makes far tougher at high levels, or a walker that
# vanishes from sight) come a few a wave.
LIGHT_HP = 1.2
ELUSIVE = {"TangHinh"}  # vanishes from sight: never part of the bulk
HEAVY_LEVEL_CAP = 110  # heavy kinds whose factor x level is above this stay out


def kinds_at(level):
    unlocked = [c for c in levels.CREEPS if c[1] <= level]
    light = [c[0] for c in unlocked if not c[3] and c[2] <= LIGHT_HP and c[0] not in ELUSIVE]
    flyers = [c[0] for c in unlocked if c[3] and (c[2] <= LIGHT_HP or c[2] * level <= HEAVY_LEVEL_CAP)]
    # Heavy kinds whose hit-point level (factor x level) would outgrow the towers of the level are left out.
    heavy = [c[0] for c in unlocked if not c[3] and (c[2] > LIGHT_HP or c[0] in ELUSIVE)
             and c[2] * level <= HEAVY_LEVEL_CAP]
    return light, flyers, heavy


# Maps whose creeps enter by more lanes split the towers: their groups are smaller.
LANE_SHARE = {1: 1.0, 2: 0.85, 3: 0.7}


# Tuning from the campaign check (tools/campaign-check): a level's pressure scales its group sizes and the flyers
# and heavy walkers it allows (campaign_tuning.py), and some levels take another boss than that of their decade.
BOSS_OF = {19: "BossTank", 69: "BossTank"}


def pressure(level):
    return campaign_tuning.PRESSURE.get(level, 1.0)


def campaign_shape(level):
    """(waves, groups of wave w, creeps per group of wave w, flyers per row, heavy walkers per row, gold a kill)."""
    waves = 5 + level // 15
    lanes = maps.facts(*levels.layout_of(level))[1]

    def per_group(w):
        return max(3, int(min(20, 3 + w + level // 6) * LANE_SHARE[lanes] * pressure(level)))

    capped = max(1, round((1 + level // 15) * pressure(level)))
    return waves, lambda w: 1 + min(2, w // 2), per_group, capped, capped, 3 + level // 5


def campaign_setup(level):
    light, flyers, heavy = kinds_at(level)
    new = [c[0] for c in levels.CREEPS if c[1] == level and level > 0]
    waves, groups_of, per_group_of, flyer_cap, heavy_cap, gold = campaign_shape(level)
    out = []
    groups = 1
    for w in range(waves):
        groups = groups_of(w)
        entries = [zombie(light, 1, 20, [0.0])]
        if len(light) > 1:
            entries.append(zombie(light[-3:], 1, 20, [1.5]))
        if flyers and w >= 1:
            entries.append(zombie(flyers, 1, flyer_cap, [0.5]))
        if heavy and w >= 1:
            entries.append(zombie(heavy, 1, heavy_cap, [2.5]))
        presents = [zombie(new, 1, 2, [3.0])] if new and w == 1 else []
        out.append(wave(4 * max(1, groups - 1), per_group_of(w), groups, entries, gold, 1, presents))
    boss = levels.is_boss_level(level)
    boss_name = BOSS_OF.get(level, levels.BOSSES[(level // 10) % len(levels.BOSSES)][0])
    return {"FromLevel": level, "IsBossLevel": boss, "BossWaveIdx": waves - 1 if boss else 0,
            "BossSet": zombie([boss_name] if boss else [], 1, 1, [float(4 * (groups - 1) + 2)] if boss else []),
            "waves": out}


def campaign():
    count = levels.MAP_COUNT * levels.LEVELS_PER_MAP
    return asset("LevelCampaignManager", {
        "LevelGenSetup": [campaign_setup(l) for l in range(count)],
        "spawnCurves": [flat(1) for _ in range(CURVE_COUNT)],
        "rscCurves": [flat(1) for _ in range(CURVE_COUNT)],
        "expCurves": [flat(1) for _ in range(CURVE_COUNT)],
        "ErrorInfo": "", "EnemyInLevel": ""})


GAUNTLET_KINDS = [
    ["LinhCoBan", "Speeder", "Support", "MayBay"],
    ["Mummy", "Tank", "SnowBall"],
    ["Carrier", "NoiKhung", "MummyBettle", "HoiSuc", "MayBayTo"],
    ["TangHinh", "Transporter", "HoldBomb", "DaoTac"],
]


def gauntlet():
    waves = []
    for w in range(20):
        kinds = sum(GAUNTLET_KINDS[: 1 + w // 5], [])
        entries = [zombie(kinds, 1, 24, [0.0]), zombie(GAUNTLET_KINDS[w // 5], 1, 24, [2.0])]
        groups = 1 + min(2, w // 4)
        waves.append(wave(4 * max(1, groups - 1), min(24, 5 + w), groups, entries, 4, 3))
    setup = {"FromLevel": 0, "IsBossLevel": False, "BossWaveIdx": 0, "BossSet": zombie([], 1, 1, [10.0]),
             "waves": waves}
    return asset("LevelGauntletManager", {
        "spawnCurves": [flat(1), line(0.8, 1.2), line(1.2, 0.8)],
        "rscCurves": [flat(1)],
        "expCurves": [flat(1), flat(1.5)],
        "bossName": [b[0] for b in levels.BOSSES],
        "bossWaveIdx": [4, 9, 14, 19],
        "rotateBoss": 0,
        "LevelGenSetup": [setup]})


# Per quest tier: its wave count and the creep tiers its waves mix, easiest first.
QUEST_TIERS = [(6, ["Tier_0", "Tier_1"]), (8, ["Tier_1", "Tier_2", "Tier_3"]), (10, ["Tier_2", "Tier_3", "Tier_4", "Tier_5"])]


def quest():
    setups = []
    for tier, (count, tiers) in enumerate(QUEST_TIERS):
        waves = []
        for w in range(count):
            # Later waves lean toward the harder tiers.
            hard = tiers[min(len(tiers) - 1, w * len(tiers) // count):]
            entries = [zombie(tiers, 1, 24, [0.0]), zombie(hard, 1, 24, [2.0])]
            groups = 1 + min(2, w // 3)
            waves.append(wave(4 * max(1, groups - 1), min(24, 4 + 2 * tier + w), groups, entries, 4 + tier, 0))
        setups.append({"FromLevel": 0, "IsBossLevel": False, "BossWaveIdx": 0, "BossSet": zombie([], 1, 1, []),
                       "waves": waves})
    return asset("LevelQuestManager", {
        "spawnCurves": [flat(1), line(0.8, 1.2)],
        "rscCurves": [flat(1)],
        "expCurves": [flat(1)],
        "bossName": [b[0] for b in levels.BOSSES],
        "bossWaveIdx": [count - 1 for count, _ in QUEST_TIERS],
        "levelGenSetup": setups,
        "wavesSetup": []})


def dump(data):
    """The asset with every entry of a field's list on a line of its own, so that a change shows as a line."""
    fields = data["components"][0]["fields"]
    lines = []
    for key, value in fields.items():
        if isinstance(value, list) and value:
            items = ",\n".join("      " + json.dumps(v, separators=(",", ":")) for v in value)
            lines.append('    "%s": [\n%s\n    ]' % (key, items))
        else:
            lines.append('    "%s": %s' % (key, json.dumps(value)))
    return ('{\n  "name": "%s",\n  "components": [ { "type": "%s", "fields": {\n%s\n  } } ]\n}\n'
            % (data["name"], data["name"], ",\n".join(lines)))


def main():
    for name, data in (("LevelCampaignManager", campaign()), ("LevelGauntletManager", gauntlet()),
                       ("LevelQuestManager", quest())):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(dump(data))


if __name__ == "__main__":
    main()
