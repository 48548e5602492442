#!/usr/bin/env python3
"""Writes the creep, effect, tower-skill and creep-skill tables to content/tables/.

Run by hand from the repository root (python3 tools/contentgen/creeps.py) and commit the CSV files it writes.

Ids that other tables and the skill classes rely on:
- creep Id = prefabId = the CreepName value, and the creep database holds each kind at the position of its id;
- effect ids are also positions in the effect database. Fixed ones: 6 ice stun of the ice tower's own hits, 18 instant
  kill, 53 perk fallback, 54 the factor kind of perks without statistics, 71 rage speed, 72 carrier speed, 74 kill-streak damage, 91 frost-wave slow, 100 attack-speed
  burst, 105 range boost, 110 extra targets, 113 stun, 120 tap stun, 155 droid grip slow, 177 bomb stun of towers,
  178 ice prison of towers;
- 180..199 give the signature skill of each tower (Mg_1 .. Thunder_4), 200 and 201 the droid skills, 202..209 the
  tower perks' stat changes, the double attack and the towers' own on-hit effects.
"""
import csv
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "tables")


def write(name, header, rows):
    with open(os.path.join(OUT, name + ".csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(header)
        w.writerows(rows)


def fmt(x):
    if isinstance(x, bool):
        return "true" if x else "false"
    return ("%.3f" % x).rstrip("0").rstrip(".") if isinstance(x, float) else str(x)


# ---------------------------------------------------------------------------------------------------------------
# Creep skills (Tables/SkillCreep). Id: (class, description, ActiveWhenDie, Cooldown, CastDuration, CastPoint, values)
CREEP_SKILLS = [
    (1, "SCAngry", "Enrages below 30% health: faster and half healed", False, 0, 1.0, 0.5, [50, 30]),
    (2, "SCRestoreHp", "Heals the zombies around it while hurt", False, 8, 1.2, 0.5, [10, 60, 1.5]),
    (3, "SCRestoreHp", "Heals the zombies around it strongly", False, 5, 1.2, 0.5, [20, 90, 2.5]),
    (4, "SCInvisible", "Vanishes from sight for a while", False, 8, 0.5, 0.5, [3]),
    (5, "SCHoldBomb", "Explodes when killed, stunning towers nearby", True, 0, 0.3, 0.5, [0.5, 2, 2]),
    (6, "SCBigFoot", "Throws a nearby zombie forward", False, 7, 1.5, 0.4, [3, 0.8, 2, 2]),
    (7, "SCPharaoh", "Summons a ring of mummies", False, 12, 2.0, 0.5, ["Mummy", 5, 1.5, 0.4, 1, 6]),
    (8, "SCTransporter", "Picks up walkers and drops them when destroyed", False, 2, 0.3, 0.5, [0, 4, 1.1, 1]),
    (9, "SCXacTrang", "Freezes the towers around it in ice", False, 15, 0, 0, [3, 0, 5]),
    (10, "SCDaoTac", "Steals the gold of every kill and drops it when killed", False, 0, 1.0, 0.5, []),
    (11, "SCAngry", "Enrages at half health", False, 0, 1.5, 0.5, [30, 50]),
    (12, "SCBigFoot", "Hurls zombies far ahead", False, 9, 1.8, 0.4, [4, 1.0, 3, 3]),
    (13, "SCPharaoh", "Releases a ring of drones", False, 14, 1.5, 0.5, ["MayBay", 3, 1.2, 0.3, 1, 8]),
]

# Creeps (Tables/Creep), one per CreepName member 0..28, Id = prefabId = member value.
# (name, call name, tier, enable, boss, machine, flying, armor, radius, speed, hp, skills, sod (id, count, mul), intro)
CREEPS = [
    ("LinhCoBan", "Walker", 0, True, False, False, False, "Flesh", 0.3, 1.0, 1.0, "", None,
     "The walker is slow and weak;Many of them are still dangerous"),
    ("Support", "Medic", 1, True, False, False, False, "Flesh", 0.3, 1.0, 1.0, "2", None,
     "The medic heals the zombies around it;Take it out first"),
    ("MayBay", "Drone", 1, True, False, True, True, "Metal", 0.35, 1.4, 0.8, "", None,
     "Drones fly over the road;Only some towers can hit them"),
    ("Speeder", "Runner", 0, True, False, False, False, "Flesh", 0.25, 1.8, 0.6, "", None,
     "Runners are fast but fragile"),
    ("Tank", "Brute", 2, True, False, False, False, "Metal", 0.45, 0.7, 2.5, "1", None,
     "The brute is armoured and slow;It rages when hurt"),
    ("BossTank", "Warlord", 0, False, True, False, False, "Metal", 0.7, 0.6, 6.0, "11", None,
     "The warlord leads the horde;It rages at half health"),
    ("BossRobo", "Iron Giant", 0, False, True, True, False, "Metal", 0.75, 0.55, 7.0, "12", None,
     "The iron giant hurls zombies past your towers"),
    ("BossFly", "Sky Terror", 0, False, True, False, True, "Flesh", 0.7, 0.9, 5.0, "11", None,
     "The sky terror flies straight at your gate;It rages at half health"),
    ("MayBayTo", "Bomber", 3, True, False, True, True, "Metal", 0.5, 1.0, 2.0, "", None,
     "Bombers are tough flying machines"),
    ("BossMayBay", "Sky Fortress", 0, False, True, True, True, "Metal", 0.8, 0.8, 6.0, "13", None,
     "The sky fortress is the largest flying machine;It releases drones as it flies"),
    ("Carrier", "Carrier", 2, True, False, False, False, "Flesh", 0.45, 0.8, 2.0, "", (0, 1, "0.5;0.5;1;0.5;0.5"),
     "The carrier releases walkers as it goes;It drops one more when killed"),
    ("HoiSuc", "Reviver", 2, True, False, False, False, "Flesh", 0.3, 0.9, 1.4, "3", None,
     "The reviver heals its friends strongly"),
    ("NoiKhung", "Berserker", 2, True, False, False, False, "Flesh", 0.35, 1.1, 1.5, "1", None,
     "The berserker rages when hurt"),
    ("TangHinh", "Phantom", 3, True, False, False, False, "Flesh", 0.3, 1.2, 1.2, "4", None,
     "The phantom vanishes from time to time"),
    ("ChanTo", "Bigfoot", 4, True, False, False, False, "Flesh", 0.55, 0.7, 3.0, "6", None,
     "Bigfoot throws zombies forward along the road"),
    ("SnowBall", "Snowball", 1, True, False, False, False, "Anti_Ice", 0.4, 1.2, 1.2, "", None,
     "Snowballs shrug off the cold"),
    ("XacTrang", "Ice Mummy", 4, True, False, False, False, "Flesh", 0.4, 0.8, 2.5, "9", None,
     "The ice mummy freezes your towers;Tap the ice to break it"),
    ("Mummy", "Mummy", 1, True, False, False, False, "Flesh", 0.3, 0.9, 1.2, "", None,
     "Mummies are slow but sturdy"),
    ("MummyBettle", "Scarab", 2, True, False, False, False, "Anti_Acid", 0.3, 1.5, 0.8, "", None,
     "Scarabs are quick and resist acid"),
    ("Transporter", "Transporter", 3, True, False, True, False, "Metal", 0.55, 0.8, 2.5, "8",
     (0, 1, "0.8;0.5;1;0.5;0.5"), "The transporter carries walkers;They jump off when it is destroyed"),
    ("HoldBomb", "Bomb Carrier", 3, True, False, False, False, "Flesh", 0.35, 1.0, 1.4, "5", None,
     "The bomb carrier explodes when killed;Its blast stuns your towers"),
    ("Pharaoh", "Pharaoh", 0, False, True, False, False, "Anti_Acid", 0.7, 0.55, 7.0, "7", None,
     "The pharaoh summons mummies around itself"),
    ("DaoTac", "Thief", 3, True, False, False, False, "Flesh", 0.3, 1.4, 1.2, "10", None,
     "The thief steals your gold;Kill it to get the gold back"),
    ("LinhCoBanElite", "Elite Walker", 3, True, False, False, False, "Anti_MG", 0.35, 1.0, 1.8, "", None,
     "Elite walkers resist bullets"),
    ("SpeederElite", "Elite Runner", 3, True, False, False, False, "Flesh", 0.25, 2.0, 1.0, "", None,
     "Elite runners are even faster"),
    ("SpeederDiamond", "Diamond Runner", 5, True, False, False, False, "Anti_Cannon", 0.3, 2.1, 1.6, "", None,
     "Diamond runners are fast and shrug off shells"),
    ("LinhCoBanDiamond", "Diamond Walker", 5, True, False, False, False, "Anti_Thunder", 0.4, 1.0, 2.8, "", None,
     "Diamond walkers are hard and resist lightning"),
    ("CarrierSolo", "Big Carrier", 4, True, False, False, False, "Flesh", 0.55, 0.7, 3.0, "", (4, 1, "0.5;0.5;1;0.5;0.5"),
     "The big carrier drops a brute when killed"),
    ("Police", "Riot Cop", 4, True, False, False, False, "Metal", 0.4, 0.9, 2.6, "", None,
     "The riot cop hides behind a shield"),
]

CREEP_HEADER = ["Id", "DisplayName", "CallName", "IconName", "prefabId", "enable", "creepTier", "isShowIntro",
                "introText", "ArmorType", "isBoss", "isMachine", "isFlying", "radius", "spawnOnDestroyedPrefabId",
                "sodCount", "sodHpShSpdExpRsc", "speed", "hp", "PathOffsetRandom", "SnapToDir", "immuneEffectList",
                "deadCameraShake", "SkinList", "CreepSkillIds", "NumberOfCoinEffectDrop", "Description",
                "PopupTransform", "SpacingRandom"]


def creep_rows():
    rows = []
    for cid, (name, call, tier, enable, boss, machine, flying, armor, radius, speed, hp, skills, sod, intro) in \
            enumerate(CREEPS):
        sod_id, sod_count, sod_mul = sod if sod else (-999, 0, "")
        # Snowballs are immune to the freezing effects; bosses to the instant kill.
        immune = "5;6;91" if name == "SnowBall" else ("18" if boss else "")
        rows.append([cid, name, call, "creep_" + name.lower(), cid, fmt(enable and not boss), tier,
                     fmt(cid != 0), intro, armor, fmt(boss), fmt(machine), fmt(flying), fmt(radius), sod_id,
                     sod_count, sod_mul, fmt(speed), fmt(hp), fmt(0.0 if boss or flying else 0.3), fmt(flying),
                     immune, fmt(1.0 if boss else 0.0), name + "_0", skills, "3;1" if boss else "1;1",
                     intro.split(";")[0] + ".", "0;1" if not boss else "-0.2;0.7", "0;0.3"])
    return rows


# ---------------------------------------------------------------------------------------------------------------
# Effects (Tables/Effect).
STATS = ["Cost", "SellValue", "HitPoint", "HitPointRate", "HpPercentRate", "DamageMin", "DamageMax", "Speed",
         "AttackCooldown", "AttackRange", "AoeRadius", "AoeTargetCount", "CriticalChance", "CriticalMultiple"]
EFFECT_HEADER = ["Id", "DisplayName", "Description", "IconName", "stackable", "towerSkillId", "duration", "effType",
                 "stun", "instantKill", "individualChance"] + STATS + [
                 "EffectOnHitId", "PerkOverrideEffect", "rscGain", "UpgradeIngame", "CreepCrit", "BossCrit",
                 "FlyingCreepCrit"]

TOWERS = ["%s_%d" % (g, t) for g in ["Mg", "Acid", "Ice", "Cannon", "Thunder"] for t in range(1, 5)]
SKILL_ID_OF_TOWER = {tower: 1 + 10 * (i // 4) + i % 4 for i, tower in enumerate(TOWERS)}  # Mg 1-4 .. Thunder 41-44
SKILL_DROID_MG, SKILL_DROID_CANNON = 51, 52


def effect(eid, name, desc, icon, mul=False, duration=0.0, stun=False, kill=False, skill=-1, stackable=False,
           on_hit="-1", **stats):
    # A multiplier's untouched statistics are 1, a modifier's 0, so that a row changes only what it names.
    neutral = 1.0 if mul else 0.0
    values = [stats.get(s, neutral) for s in STATS]
    values[STATS.index("AoeTargetCount")] = int(stats.get("AoeTargetCount", 1 if mul else 0))
    return [eid, name, desc, icon, fmt(stackable), skill, fmt(float(duration)), "Multiplier" if mul else "Modifier",
            fmt(stun), fmt(kill), 1] + [fmt(v) for v in values] + [
            on_hit, "false", fmt(stats.get("rscGain", neutral)), 1 if mul else 0] + [fmt(neutral)] * 3


def effect_rows():
    rows = [
        effect(5, "Frozen", "Frozen solid", "Freeze", duration=2, stun=True),
        effect(6, "Ice Stun", "Stunned by ice", "Freeze", duration=0.25, stun=True),
        effect(18, "Instant Kill", "Killed outright", "Stun", duration=0.1, kill=True),
        effect(53, "Perk Bonus", "A perk's bonus", "ArmorBreak"),
        effect(54, "Perk Factor", "A perk's factor", "ArmorBreak", mul=True),
        effect(71, "Rage", "Moves faster", "Burn", mul=True, duration=5, Speed=1.5),
        effect(72, "Loaded", "Speeds up with each passenger", "Burn", mul=True, duration=600, stackable=True,
               Speed=1.1),
        effect(74, "Kill Streak", "Damage grows with each kill", "ArmorBreak", mul=True, duration=600, DamageMin=1.0,
               DamageMax=1.0),
        effect(91, "Frost Wave", "Slowed by frost", "Slow", mul=True, duration=2, Speed=0.7),
        effect(100, "Rapid Fire", "Attacks faster", "Burn", mul=True, duration=3, AttackCooldown=0.7),
        effect(105, "Long Shot", "Reaches further", "ArmorBreak", mul=True, duration=5, AttackRange=1.2),
        effect(110, "Forked Lightning", "Strikes more targets", "Stun", duration=5, AoeTargetCount=1),
        effect(113, "Stun", "Cannot move", "Stun", duration=1, stun=True),
        effect(120, "Tap Stun", "Dazed by a tap", "Stun", duration=0.5, stun=True),
        # The acid puddle's effects outlast the puddle: a creep keeps them while it stands in it.
        effect(131, "Acid Pool", "Burned by acid", "Poison", duration=5, HitPointRate=-5.0),
        effect(132, "Acid Mire", "Slowed by acid", "Poison", mul=True, duration=5, Speed=0.8),
        effect(155, "Droid Grip", "Held by the droid's hand", "Slow", mul=True, duration=3, Speed=0.5),
        effect(177, "Bomb Stun", "Tower stunned by a blast", "Stun", duration=2, stun=True),
        effect(178, "Ice Prison", "Tower frozen in ice", "Freeze", duration=30, stun=True),
    ]
    for i, tower in enumerate(TOWERS):
        rows.append(effect(180 + i, "%s Skill" % tower, "Gives %s its signature skill" % tower, "ArmorBreak",
                           skill=SKILL_ID_OF_TOWER[tower]))
    rows += [
        effect(200, "Droid Mg Skill", "Gives the machine-gun droid its grip", "ArmorBreak", skill=SKILL_DROID_MG),
        effect(201, "Droid Cannon Skill", "Gives the cannon droid its shell", "ArmorBreak", skill=SKILL_DROID_CANNON),
        effect(202, "Damage +10%", "Damage +10%", "ArmorBreak", mul=True, DamageMin=1.1, DamageMax=1.1),
        effect(203, "Damage +20%", "Damage +20%", "ArmorBreak", mul=True, DamageMin=1.2, DamageMax=1.2),
        effect(204, "Range +10%", "Attack range +10%", "ArmorBreak", mul=True, AttackRange=1.1),
        effect(205, "Attack Speed +10%", "Attack cooldown -10%", "ArmorBreak", mul=True, AttackCooldown=0.9),
        effect(206, "Critical +5%", "Critical chance +5 points", "ArmorBreak", CriticalChance=0.05),
        effect(207, "Double Attack", "Towers deal double damage", "Burn", mul=True, duration=30, DamageMin=2.0,
               DamageMax=2.0),
        # The tower's own damage over time: its rate is scaled by the tower's damage (percent per tick).
        effect(208, "Acid Burn", "Loses health over time", "Poison", duration=3, HitPointRate=-20.0),
        effect(209, "Chill", "Slowed by the cold", "Slow", mul=True, duration=1.5, Speed=0.75),
    ]
    return sorted(rows, key=lambda r: r[0])


# ---------------------------------------------------------------------------------------------------------------
# Tower skills (Tables/Skill): (class, description, CooldownBy, HitCountCooldown, Cooldown, values)
TOWER_SKILLS = {
    "Mg_1": ("SkillMg", "Every 5th shot deals 150% damage", "HitCount", 5, 0, [150, 0]),
    "Mg_2": ("SkillMg", "Every 4th shot deals 180% damage with a 3% instant kill", "HitCount", 4, 0, [180, 3]),
    "Mg_3": ("SkillMg3", "Each kill adds 5% damage, up to 10 times", "Time", 0, 10, [5, 10]),
    "Mg_4": ("SkillMg4", "+30% damage against bosses", "Time", 0, 10, [30]),
    "Acid_1": ("SkillPoison1", "25% of shots splash acid around the target", "Time", 0, 10, [25, 1.2]),
    "Acid_2": ("SkillPoison2", "Leaves an acid pool that burns and slows", "Time", 0, 8,
               ["AcidShell", "AcidPool", 1.5, 4, "131;132", -40]),
    "Acid_3": ("SkillPoison3", "An acid aura burns zombies nearby", "Time", 0, 10, [20, 2]),
    "Acid_4": ("SkillPoison4", "+40% damage against machines", "Time", 0, 10, [40]),
    "Ice_1": ("SkillIce1", "A frost wave slows zombies in range by 30%", "Time", 0, 6, [30, 2]),
    "Ice_2": ("SkillIce2", "A freezing shot stuns everything around its target", "Time", 0, 9,
              ["IceShell", 1.5, 1.5, 5]),
    "Ice_3": ("SkillIce3", "Its stuns last 50% longer", "Time", 0, 10, [50]),
    "Ice_4": ("SkillIce4", "+40% damage against frozen zombies", "Time", 0, 10, [40, "5;6;91;209"]),
    "Cannon_1": ("SkillCannon1", "30% chance after a kill to attack 40% faster", "Time", 0, 10, [30, 40, 3]),
    "Cannon_2": ("SkillCannon2", "A blast around the tower", "Time", 0, 7,
                 ["CannonBlast", "CannonBlastHit", 2, 60, "CannonShell"]),
    "Cannon_3": ("SkillCannon3", "Range +25% for a while", "Time", 0, 8, [25]),
    "Cannon_4": ("SkillCannon4", "+50% damage against flying zombies", "Time", 0, 10, [50]),
    "Thunder_1": ("SkillThunder1", "Strikes one more target for a while", "Time", 0, 8, [1]),
    "Thunder_2": ("SkillThunder2", "Lightning strikes zombies around a target", "Time", 0, 7, [80, 1.5, 40, 1]),
    "Thunder_3": ("SkillThunder3", "Chain lightning jumps between zombies", "Time", 0, 8,
                  ["ThunderShell", 70, 4, "ThunderLink", 2.5]),
    "Thunder_4": ("SkillThunder4", "Kills zombies below 10% health", "Time", 0, 10, [10]),
}
DROID_SKILLS = [
    (SKILL_DROID_MG, "SkillDroidMg", "A giant hand grips and slows zombies", [2]),
    (SKILL_DROID_CANNON, "SkillDroidCannon", "Fires a heavy shell", ["DroidShell"]),
]
SKILL_HEADER = ["Id", "Icon", "Description", "MechanicType", "ActiveWhenDie", "TargetGroup", "CooldownBy",
                "HitCountCooldown", "Cooldown", "CastDuration", "CastPoint"] + ["Value%d" % k for k in range(1, 7)]


def values6(values):
    cells = [fmt(v) for v in values]
    return cells + [""] * (6 - len(cells))


def skill_rows():
    rows = []
    for tower in TOWERS:
        cls, desc, by, hits, cd, values = TOWER_SKILLS[tower]
        rows.append([SKILL_ID_OF_TOWER[tower], "skill_" + tower.lower(), desc, "Tarvel." + cls, "false", "All", by,
                     hits, fmt(float(cd)), 0, 0] + values6(values))
    for sid, cls, desc, values in DROID_SKILLS:
        rows.append([sid, "skill_" + cls.lower(), desc, "Tarvel." + cls, "false", "All", "Manual", 0, 0, 0, 0]
                    + values6(values))
    return rows


def creep_skill_rows():
    return [[sid, "skill_" + cls.lower(), desc, "Tarvel." + cls, fmt(die), "All", "Time", 0, fmt(float(cd)),
             fmt(float(cast)), fmt(float(point))] + values6(values)
            for sid, cls, desc, die, cd, cast, point, values in CREEP_SKILLS]


def main():
    write("Creep", CREEP_HEADER, creep_rows())
    write("Effect", EFFECT_HEADER, effect_rows())
    write("Skill", SKILL_HEADER, skill_rows())
    write("SkillCreep", SKILL_HEADER, creep_skill_rows())


if __name__ == "__main__":
    main()
