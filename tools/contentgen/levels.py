#!/usr/bin/env python3
"""Writes the campaign map table, the gauntlet map table, the campaign wave tables and the event table.

Run by hand from the repository root (python3 tools/contentgen/levels.py) and commit the CSV files it writes
(content/tables/Map.csv, MapGauntlet.csv, GameEvents.csv and Levels/level_0000.csv .. level_0089.csv).

- 90 campaign levels, Id 0..89, 30 on each of the maps 0..2. `LevelId` is the level's number counted through the
  whole campaign (= Id), so that the level generators' setups (compared with `LevelId`) and the boss flags (looked up
  by level id) agree, and difficulty keeps growing from map to map.
- Each level plays on one of the eighteen map templates "Levels/Map_M_L" of maps.py (M the map, L its layout; a
  map moves to its next layout every 5 levels). maps.facts gives each template's build-platform count and routes:
  the routes are numbered ground entries first, then flying ones, and wave rows name them by that number.
- Boss levels are those whose Id ends in 9; their last wave brings a boss.
"""
import csv
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import maps  # noqa: E402  the map templates and their platform and route counts

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "tables")

LEVELS_PER_MAP = 30
MAP_COUNT = 3
LEVELS_PER_LAYOUT = 5  # a map's levels move to its next template every 5 levels
# Tower families and the campaign level from which the player holds their first tower (the unlock table); a level
# offers a family on its platforms only once it is unlocked before that level.
FAMILIES = [("Mg", 0), ("Acid", 1), ("Ice", 3), ("Cannon", 5), ("Thunder", 9)]
FAMILY_TOWER = {"Mg": "Mg_1", "Acid": "Acid_1", "Ice": "Ice_1", "Cannon": "Cannon_1", "Thunder": "Thunder_1"}

# Creep kinds and the first level that sends them; (hp, flying) as in the creep table.
CREEPS = [
    ("LinhCoBan", 0, 1.0, False), ("Speeder", 1, 0.6, False), ("Support", 3, 1.0, False), ("MayBay", 4, 0.8, True),
    ("Mummy", 6, 1.2, False), ("Tank", 8, 2.5, False), ("SnowBall", 10, 1.2, False), ("Carrier", 12, 2.0, False),
    ("NoiKhung", 14, 1.5, False), ("MummyBettle", 16, 0.8, False), ("HoiSuc", 18, 1.4, False),
    ("MayBayTo", 20, 2.0, True), ("TangHinh", 22, 1.2, False), ("Transporter", 25, 2.5, False),
    ("HoldBomb", 28, 1.4, False), ("DaoTac", 31, 1.2, False), ("LinhCoBanElite", 34, 1.8, False),
    ("SpeederElite", 37, 1.0, False), ("XacTrang", 40, 2.5, False), ("ChanTo", 44, 3.0, False),
    ("CarrierSolo", 48, 3.0, False), ("Police", 52, 2.6, False), ("SpeederDiamond", 60, 1.6, False),
    ("LinhCoBanDiamond", 66, 2.8, False),
]
BOSSES = [("BossTank", 6.0, False), ("BossFly", 5.0, True), ("BossRobo", 7.0, False), ("Pharaoh", 7.0, False),
          ("BossMayBay", 6.0, True)]
MIN_TIME_TO_NEXT_WAVE = 4

LEVEL_HEADER = ["Id", "MapId", "LevelId", "PrefabMap", "MapIcon", "BgMusic", "ResourceStart", "TowersSet",
                "TowersPrebuilt", "requiredMg", "requiredMgLevel", "requiredIce", "requiredIceLevel", "requiredCannon",
                "requiredCannonLevel", "requiredAcid", "requiredAcidLevel", "requiredThunder", "requiredThunderLevel"]
WAVE_HEADER = ["WaveIdx", "CreepPrefabId", "Delay", "Count", "Spacing", "PathIdx", "PathOffsetRandom", "HpOverride",
               "RscGain", "ExpGain", "TimeToNextWave"]


def write(path, header, rows):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def fmt(x):
    return ("%.3f" % x).rstrip("0").rstrip(".") if isinstance(x, float) else str(x)


def template(map_id, layout):
    return maps.template_name(map_id, layout)


def layout_of(level):
    """(map, layout) of a campaign level."""
    map_id, n = divmod(level, LEVELS_PER_MAP)
    return map_id, n // LEVELS_PER_LAYOUT


def families_at(level):
    return [f for f, unlock in FAMILIES if unlock < level or f == "Mg"]


def START_GOLD(level):
    """Battle gold at the start: enough for the first towers, growing with the towers' prices and the creeps."""
    return 350 + 16 * level


def is_boss_level(level):
    return level % 10 == 9


def requirement(family, level):
    # Not read by the game: the tower tier and level a player is expected to bring.
    if family not in families_at(level):
        return ["None", 0]
    # The tower level the headless player of tools/campaign-check brings (half the level, up to the last level 30).
    tier = 1 + min(3, level // 25)
    return ["%s_%d" % (family, tier), 1 + min(29, level // 2)]


def level_row(level):
    map_id, layout = layout_of(level)
    platforms = maps.facts(map_id, layout)[0]
    fams = families_at(level)
    towers_set = [fams[i % len(fams)] for i in range(platforms)]
    prebuilt = ["Mg" if level == 0 and i == 0 else "None" for i in range(platforms)]
    gold = START_GOLD(level)
    req = []
    for family in ["Mg", "Ice", "Cannon", "Acid", "Thunder"]:
        req += requirement(family, level)
    return [level, map_id, level, template(map_id, layout), "map_icon_%d" % map_id, "battle_map_%d" % map_id,
            "%d;0" % gold, ";".join(towers_set), ";".join(prebuilt)] + req


def wave_rows(level):
    rnd = random.Random(1000 + level)
    _, ground, flying = maps.facts(*layout_of(level))
    pool = [c for c in CREEPS if c[1] <= level]
    waves = 5 + level // 10
    gold = 3 + level // 10
    rows = []

    def path(is_flying):
        return ground + rnd.randrange(flying) if is_flying and flying else rnd.randrange(ground)

    for w in range(waves):
        subs = 1 + min(2, w // 2 + level // 30)
        wait = float(max(MIN_TIME_TO_NEXT_WAVE, 10 - w // 2))
        for s in range(subs):
            # Later sub-waves lean toward the newest kinds of the level.
            recent = pool[-4:] if s > 0 else pool
            name, _, hp, is_flying = rnd.choice(recent)
            count = min(20, 3 + w + level // 6 - (2 if is_flying else 0))
            spacing = round(max(0.5, 1.2 - level * 0.006), 2)
            rows.append([w, name, float(s * 4), max(1, count), spacing, path(is_flying), 0.3,
                         float(round(max(hp * level, hp), 2)), "%d;0" % gold, 0, wait])
        if is_boss_level(level) and w == waves - 1:
            name, hp, is_flying = BOSSES[(level // 10) % len(BOSSES)]
            rows.append([w, name, float(subs * 4 + 2), 1, 0.0, path(is_flying), -1.0,
                         float(round(max(hp * level, hp), 2)), "%d;0" % (gold * 10), 0, wait])
    return [[fmt(c) if isinstance(c, float) else c for c in row] for row in rows]


GAUNTLET = [  # (Id, template, Enable)
    (0, (0, 5), True), (1, (1, 1), True), (2, (1, 4), True), (3, (1, 5), True), (4, (2, 2), True), (5, (2, 5), True),
]


def gauntlet_rows():
    rows = []
    for gid, (map_id, layout), enable in GAUNTLET:
        platforms = maps.facts(map_id, layout)[0]
        fams = [f for f, _ in FAMILIES]
        towers_set = ";".join(fams[i % len(fams)] for i in range(platforms))
        prebuilt = ";".join(["None"] * platforms)
        base = [gid, map_id, 0, template(map_id, layout), "map_icon_%d" % map_id, "battle_map_%d" % map_id, "300;0",
                towers_set, prebuilt] + ["None", 0] * 5
        rows.append(["true" if enable else "false", "%d" % (500 + 100 * gid), "2", "%d" % (5 + gid)] + base)
    return rows


EVENTS_HEADER = ["Id", "EventName", "GameModeMechanic", "GameModeControlMechanic", "Description", "FreeAttempt",
                 "PremiumAttempt", "TicketCost", "GemCost", "RewardCard"]
EVENTS = [
    [1, "Tech Farm", "Event_Tech_Farm", "Gauntlet_Defense",
     "Hold out as long as you can: every kill drops chips and coins.", 3, 2, 5, 20, 0],
    [2, "Tower Trainee", "Event_Tower_Trainee", "Gauntlet_Defense",
     "Train your towers against endless waves and collect tower cards.", 3, 2, 5, 20, 12],
    [3, "Daily Quest", "DailyQuest", "Story_Defense",
     "Three new missions every day, each with its own enemies and boss.", 3, 0, 5, 10, 0],
]


def main():
    levels = range(MAP_COUNT * LEVELS_PER_MAP)
    write("Map.csv", LEVEL_HEADER, [level_row(l) for l in levels])
    for l in levels:
        write("Levels/level_%04d.csv" % l, WAVE_HEADER, wave_rows(l))
    write("MapGauntlet.csv", ["Enable", "RewardGold", "RewardTowerCard", "RewardChip"] + LEVEL_HEADER,
          gauntlet_rows())
    write("GameEvents.csv", EVENTS_HEADER, EVENTS)


if __name__ == "__main__":
    main()
