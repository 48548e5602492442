#!/usr/bin/env python3
"""Writes the battle's unit templates and databases to content/ from the authored tables.

Run by hand from the repository root (python3 tools/contentgen/units.py) and commit the JSON files it writes:
  Units/Towers/<Id>.json       one tower template per tower row (droid rows are pets, not towers)
  Units/Creeps/<Name>.json     one creep template per creep row
  Pet/<Id>.json                one droid template per droid row
  ShootObjects/<Name>.json     the shots the towers fire
  DB/TowerDB.json, DB/CreepDB.json, DB/EffectDB.json, DB/DamageTableDB.json, DB/RscDB.json
The tables fill every template's statistics when the databases load; a template carries only what no table holds
(kind, shot, shoot points, pivots, radius, timings).
"""
import csv
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
TABLES = os.path.join(ROOT, "tables")

# family: (shot template, shot kind fields, share of the cooldown at which the shot leaves, target group)
FAMILY_SHOTS = {
    "Mg": ("Bullet", {"type": "Projectile", "speed": 14, "elevation": 0, "falloffRange": 1, "tgtRadius": 0.1}, 0.3, "All"),
    "Acid": ("AcidBlob", {"type": "Gravity", "speed": 4, "height": 2, "tgtRadius": 0.1}, 0.4, "Ground"),
    "Ice": ("FrostBeam", {"type": "Beam", "beamDuration": 0.3, "startWidth": 0.25, "tgtRadius": 0.1}, 0.4, "All"),
    "Cannon": ("Shell", {"type": "Gravity", "speed": 5, "height": 2.5, "tgtRadius": 0.1}, 0.5, "Ground"),
    "Thunder": ("Zap", {"type": "Lightning", "timeOfZap": 0.25, "tgtRadius": 0.1}, 0.3, "All"),
}

# Damage factors: armour type (rows) against damage type (Normal, MG, Acid, Ice, Cannon, Thunder).
ARMOR = [
    ("Flesh", [1, 1, 1.2, 1, 1, 1]),
    ("Metal", [1, 0.8, 1.2, 1, 1.2, 1.3]),
    ("Anti_MG", [1, 0.5, 1, 1, 1, 1]),
    ("Anti_Acid", [1, 1, 0.5, 1, 1, 1]),
    ("Anti_Ice", [1, 1, 1, 0.5, 1, 1]),
    ("Anti_Cannon", [1, 1, 1, 1, 0.5, 1]),
    ("Anti_Thunder", [1, 1, 1, 1, 1, 0.5]),
]
DAMAGE = ["Normal", "MG", "Acid", "Ice", "Cannon", "Thunder"]


def rows(name):
    with open(os.path.join(TABLES, name), newline="") as f:
        return list(csv.DictReader(f))


def write(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def tower(row):
    shot, _, delay, group = FAMILY_SHOTS[row["groupId"]]
    return {
        "name": row["Id"], "layer": 29,
        "components": [{"type": "UnitTower", "fields": {
            "unitName": row["Id"], "towerType": "Turret", "targetGroup": group, "unitRadius": 0.4,
            "shootObject": "@ShootObjects/" + shot, "shootPoint": ["Turret/Muzzle"], "turretPivot": "Turret",
            "targetPoint": "TargetPoint", "snapAiming": True, "aimInXAxis": False, "animationAttackDelay": delay}},
            {"type": "SphereCollider", "fields": {"center": {"x": 0, "y": 0.5, "z": 0}, "radius": 0.4}}],
        "children": [
            {"name": "Turret", "position": [0, 0.6, 0], "children": [{"name": "Muzzle", "position": [0, 0, 0.4]}]},
            {"name": "TargetPoint", "position": [0, 0.5, 0]},
        ],
    }


def droid(row):
    """A droid hovers above the field; obstacles (layer 24) block its moves."""
    shot = FAMILY_SHOTS[row["Id"].split("_", 1)[1]][0]
    return {
        "name": row["Id"], "layer": 29,
        "components": [{"type": "UnitPet", "fields": {
            "unitName": row["Id"], "unitRadius": 0.3, "shootObject": "@ShootObjects/" + shot,
            "shootPoint": ["Turret/Muzzle"], "turretPivot": "Turret", "targetPoint": "TargetPoint",
            "snapAiming": True, "aimInXAxis": False, "layerCheckMove": 1 << 24, "SkinPlace": "Turret"}}],
        "children": [
            {"name": "Turret", "position": [0, 1.2, 0], "children": [{"name": "Muzzle", "position": [0, 0, 0.3]}]},
            {"name": "TargetPoint", "position": [0, 1.2, 0]},
        ],
    }


# Creeps that fight back: the kind and the attack the creep table does not hold. They never destroy a tower (a
# tower stands with one hit point): strikes and shots do no damage and stun instead (effect 113), supporters
# hasten the creeps around them (effect 71), spawners release walkers on their cooldown.
FIGHTING = {
    "Tank": {"creepType": "AOE", "stats": {"hit": 1, "damageMin": 0, "damageMax": 0, "attackRange": 1.3, "cooldown": 8,
                                           "effectOnHitIDList": [113]}},
    "Police": {"creepType": "AOE", "stats": {"hit": 1, "damageMin": 0, "damageMax": 0, "attackRange": 1.6, "cooldown": 5,
                                             "effectOnHitIDList": [113]}},
    "MayBay": {"creepType": "Turret", "stats": {"hit": 1, "damageMin": 0, "damageMax": 0, "attackRange": 2.0, "cooldown": 6,
                                                "effectOnHitIDList": [113]},
               "fields": {"shootObject": "@ShootObjects/Bullet", "shootPoint": ["TargetPoint"],
                          "stopToAttack": False, "attackLimitPerStop": 1, "stopToAttackCooldown": 6}},
    "Support": {"creepType": "Support", "stats": {"hit": 1, "damageMin": 0, "damageMax": 0, "attackRange": 1.5, "cooldown": 1,
                                                  "effectOnHitIDList": [71]}},
    "Carrier": {"creepType": "Spawner", "stats": {"hit": 1, "damageMin": 0, "damageMax": 0, "attackRange": 0, "cooldown": 12},
                "fields": {"spawnerPrefab": "@Units/Creeps/LinhCoBan", "spawnerCount": 1,
                           "spawnerOverride": {"mulHP": 0.2, "mulSH": 0, "mulSpd": 1.0, "mulExp": 0, "mulRsc": 1}}},
}


def creep(row):
    flying = row["isFlying"] == "true"
    fields = {"prefabID": int(row["prefabId"]), "unitName": row["DisplayName"], "unitRadius": float(row["radius"]),
              "targetPoint": "TargetPoint", "animDieDuration": 0.5}
    fight = FIGHTING.get(row["DisplayName"])
    if fight:
        fields["creepType"] = fight["creepType"]
        fields["statsList"] = [fight["stats"]]
        fields.update(fight.get("fields", {}))
    return {
        "name": row["DisplayName"], "layer": 31,
        "components": [{"type": "UnitCreep", "fields": fields},
            {"type": "SphereCollider", "fields": {"center": {"x": 0, "y": 1.6 if flying else 0.5, "z": 0}, "radius": float(row["radius"])}}],
        "children": [{"name": "TargetPoint", "position": [0, 1.6 if flying else 0.5, 0]}],
    }


# How the battle shows its units, by shape first and colour second (the outlines are in
# engine/render/Silhouettes.cpp): each tower family its own turret seen from above, turning with its turret to its
# target, on a dark plate that carries its level and evolve marks; each creep kind its own body seen from above,
# heading where it walks, with its health bar (flyers raised with a dashed edge over a shadow; bosses large, edged
# white, crowned, with a long segmented bar); each shot kind its own shape and size, with a small hit effect.
# Sizes are in world units; the first map's camera shows about 38 px a unit.
def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


FAMILY_LOOKS = {
    "Mg": ("TowerMg", rgba(0.92, 0.82, 0.3)),
    "Cannon": ("TowerCannon", rgba(0.85, 0.5, 0.22)),
    "Ice": ("TowerIce", rgba(0.6, 0.88, 1.0)),
    "Acid": ("TowerAcid", rgba(0.5, 0.9, 0.25)),
    "Thunder": ("TowerThunder", rgba(0.78, 0.55, 1.0)),
}
# Creep kinds by the creep's name: (silhouette, colour).
WALKER, RUNNER = rgba(0.9, 0.3, 0.25), rgba(0.95, 0.55, 0.2)
CREEP_LOOKS = {
    "LinhCoBan": ("CreepWalker", WALKER), "LinhCoBanElite": ("CreepWalker", rgba(0.75, 0.2, 0.3)),
    "LinhCoBanDiamond": ("CreepWalker", rgba(0.55, 0.85, 0.95)),
    "Speeder": ("CreepRunner", RUNNER), "SpeederElite": ("CreepRunner", rgba(0.85, 0.4, 0.15)),
    "SpeederDiamond": ("CreepRunner", rgba(0.55, 0.85, 0.95)),
    "Tank": ("CreepBrute", rgba(0.55, 0.35, 0.3)), "Police": ("CreepShield", rgba(0.3, 0.4, 0.75)),
    "Support": ("CreepMedic", rgba(0.95, 0.95, 0.9)), "HoiSuc": ("CreepMedic", rgba(0.4, 0.9, 0.6)),
    "Carrier": ("CreepCarrier", rgba(0.65, 0.5, 0.3)), "CarrierSolo": ("CreepCarrier", rgba(0.5, 0.35, 0.25)),
    "Transporter": ("CreepTransporter", rgba(0.5, 0.55, 0.6)),
    "NoiKhung": ("CreepSpiked", rgba(0.85, 0.15, 0.15)), "ChanTo": ("CreepSpiked", rgba(0.6, 0.45, 0.35)),
    "SnowBall": ("CreepRound", rgba(0.92, 0.96, 1.0)),
    "Mummy": ("CreepMummy", rgba(0.85, 0.8, 0.6)), "XacTrang": ("CreepMummy", rgba(0.7, 0.9, 1.0)),
    "MummyBettle": ("CreepBeetle", rgba(0.3, 0.6, 0.55)),
    "TangHinh": ("CreepPhantom", rgba(0.75, 0.75, 0.85)),
    "HoldBomb": ("CreepBombCarrier", rgba(0.9, 0.45, 0.2)),
    "DaoTac": ("CreepThief", rgba(0.35, 0.3, 0.35)),
    "MayBay": ("CreepDrone", rgba(0.85, 0.45, 0.85)), "MayBayTo": ("CreepPlane", rgba(0.7, 0.35, 0.75)),
    "BossTank": ("BossWarlord", rgba(0.75, 0.12, 0.12)), "BossRobo": ("BossGiant", rgba(0.45, 0.45, 0.55)),
    "BossFly": ("BossSkyTerror", rgba(0.6, 0.15, 0.45)), "BossMayBay": ("BossFortress", rgba(0.5, 0.3, 0.6)),
    "Pharaoh": ("BossPharaoh", rgba(0.85, 0.7, 0.2)),
}
# Shots: (silhouette, width, length, colour, facing, hit effect: (shape, size, colour)).
SHOT_LOOKS = {
    "Bullet": ("ShotBullet", 0.14, 0.3, rgba(1.0, 0.95, 0.5), "Ground", ("Star", 0.3, rgba(1.0, 0.95, 0.6))),
    "AcidBlob": ("ShotBlob", 0.34, 0.4, rgba(0.45, 0.95, 0.2), "Camera", ("Circle", 0.5, rgba(0.45, 0.95, 0.2, 0.7))),
    "FrostBeam": ("ShotShard", 0.2, 0.5, rgba(0.75, 0.95, 1.0), "Ground", ("Diamond", 0.45, rgba(0.8, 0.97, 1.0))),
    "Shell": ("ShotShell", 0.3, 0.5, rgba(0.35, 0.32, 0.3), "Ground", ("Hexagon", 0.7, rgba(1.0, 0.55, 0.15, 0.85))),
    "Zap": ("ShotBolt", 0.4, 0.5, rgba(0.95, 0.85, 1.0), "Camera", ("Star", 0.45, rgba(0.9, 0.8, 1.0))),
}
# Draw order in the world: ground, routes, platforms and their cells, tower bases, units, shots, bars.
ORDER_TOWER_BASE, ORDER_CREEP_SHADOW, ORDER_TOWER, ORDER_CREEP, ORDER_SHOT, ORDER_BAR = -2, -1, 1, 2, 3, 5


def shape(kind, size, color, outline="Solid", width=2, facing="Camera", order=0, outline_color=None, height=None):
    return {"type": "ShapeRenderer", "fields": {
        "shape": kind, "size": {"x": size, "y": size if height is None else height}, "color": color,
        "outline": outline, "outlineWidth": width, "outlineColor": outline_color or rgba(0.08, 0.08, 0.1),
        "facing": facing, "sortingOrder": order}}


def silhouette(name, size, color, outline="Solid", width=2, facing="Ground", order=0, outline_color=None, height=None):
    look = shape("Silhouette", size, color, outline, width, facing, order, outline_color, height)
    look["fields"]["silhouette"] = name
    return look


def tower_look(tpl, row):
    """A dark plate on its node and the family's turret on its turning pivot; the plate carries the level marks."""
    kind, color = FAMILY_LOOKS[row["groupId"]]
    tier = int(row["Id"].rsplit("_", 1)[-1])
    tpl["children"] += [
        {"name": "Base", "position": [0, 0, 0], "components": [
            shape("Square", 0.9, rgba(0.22, 0.22, 0.26), "Solid", 2, "Ground", ORDER_TOWER_BASE)]},
    ]
    turret = tpl["children"][0]
    assert turret["name"] == "Turret"
    turret["children"].append({"name": "Look", "position": [0, 0, 0], "components": [
        silhouette(kind, 0.8 + 0.05 * min(tier, 4), color, "Solid", 1.5, "Ground", ORDER_TOWER)]})
    tpl["components"].append({"type": "UnitLook", "fields": {"level": tier}})
    return tpl


def droid_look(tpl, row):
    """A droid hovers: its family's turret, small and dashed-edged on its turning pivot, over a shadow."""
    kind, color = FAMILY_LOOKS[row["Id"].split("_", 1)[1]]
    turret = tpl["children"][0]
    assert turret["name"] == "Turret"
    turret["children"].append({"name": "Look", "position": [0, 0, 0], "components": [
        silhouette(kind, 0.6, color, "Dashed", 1.5, "Ground", ORDER_TOWER + 1)]})
    tpl["children"].append({"name": "Shadow", "position": [0, 0.02, 0], "components": [
        shape("Circle", 0.5, rgba(0, 0, 0, 0.35), "None", 0, "Ground", ORDER_CREEP_SHADOW)]})
    return tpl


def creep_look(tpl, row):
    """The kind's body on the ground along the creep's heading and a health bar fed from its hit points."""
    flying, boss = row["isFlying"] == "true", row["isBoss"] == "true"
    radius = float(row["radius"])
    size = radius * (3.4 if boss else 3.0)
    kind, color = CREEP_LOOKS[row["DisplayName"]]
    outline = "Dashed" if flying else "Solid"
    body = silhouette(kind, size, color, outline, 2 if boss else 1.5, "Ground", ORDER_CREEP,
                      rgba(1, 1, 1) if boss else None)
    height = 1.6 if flying else 0.02
    tpl["children"].append({"name": "Look", "position": [0, height, 0], "components": [body]})
    if boss:
        # A gold crown standing over the boss: no other creep wears one.
        tpl["children"].append({"name": "Crown", "position": [0, height + 0.5, 0], "components": [
            shape("Star", 0.5, rgba(1.0, 0.8, 0.15), "Solid", 2, "Camera", ORDER_CREEP + 1)]})
    if row["DisplayName"] == "HoldBomb":
        # The bomb it carries: a dark ball with an orange double edge riding on its back.
        tpl["children"].append({"name": "Bomb", "position": [0, height + 0.55, 0], "components": [
            shape("Circle", 0.42, rgba(0.12, 0.12, 0.14), "Double", 2, "Camera", ORDER_CREEP + 1,
                  rgba(1.0, 0.55, 0.15))]})
        # At its death it throws bombs like the one it carries, from where that one rides.
        fields = tpl["components"][0]["fields"]
        fields["shootObject"] = "@ShootObjects/Bomb"
        fields["shootPoint"] = ["Bomb"]
    if flying:
        tpl["children"].append({"name": "Shadow", "position": [0, 0, 0], "components": [
            shape("Circle", size * 0.7, rgba(0, 0, 0, 0.35), "None", 0, "Ground", ORDER_CREEP_SHADOW)]})
    tpl["components"] += [
        {"type": "BarRenderer", "fields": {
            "offset": {"x": 0, "y": height, "z": size * 0.5 + 0.35},  # just beyond its body, up the screen
            "size": {"x": 64 if boss else 30, "y": 8 if boss else 5},
            "fillColor": rgba(0.95, 0.2, 0.2) if boss else rgba(0.25, 0.9, 0.3), "sortingOrder": ORDER_BAR,
            "segments": 4 if boss else 0}},
        {"type": "UnitHealthBar"},
        {"type": "UnitLook"},
    ]
    return tpl


def shot_look(tpl, name):
    kind, width, length, color, facing, hit = SHOT_LOOKS[name]
    tpl["children"] = [{"name": "Look", "position": [0, 0, 0], "components": [
        silhouette(kind, width, color, "Solid", 1, facing, ORDER_SHOT, None, length)]}]
    fields = tpl["components"][0]["fields"]
    fields["effectHit"] = {"obj": "@Effects/Hit" + name, "autoDestroy": True, "duration": 0.25}
    if fields["type"] in ("Beam", "Lightning"):
        tpl["components"].append({"type": "ShotLook"})
    if fields["type"] == "Lightning":
        tpl["children"].append({"name": "Bolt", "position": [0, 0, 0], "components": [
            {"type": "PolylineRenderer", "fields": {"width": 0.12, "color": color, "sortingOrder": ORDER_SHOT}}]})
    return tpl


def bomb():
    """The bomb a bomb carrier throws at the towers around it when it dies: a dark ball on a short arc."""
    return {"name": "Bomb", "components": [
        {"type": "ShootObject", "fields": {"type": "Gravity", "speed": 4, "height": 1.6, "tgtRadius": 0.1,
                                           "effectHit": {"obj": "@Effects/HitBomb", "autoDestroy": True,
                                                         "duration": 0.35}}}],
        "children": [{"name": "Look", "position": [0, 0, 0], "components": [
            shape("Circle", 0.34, rgba(0.12, 0.12, 0.14), "Double", 2, "Camera", ORDER_SHOT, rgba(1.0, 0.55, 0.15))]}]}


def hit_look(name):
    """A small burst where a shot lands: it grows and fades in a quarter of a second."""
    kind, size, color = SHOT_LOOKS[name][5]
    return {"name": "Hit" + name, "components": [
        shape(kind, size, color, "None", 0, "Camera", ORDER_SHOT + 1),
        {"type": "LookFade", "fields": {"duration": 0.25, "grow": 1.8}}]}


def main():
    towers = [r for r in rows("Tower.csv") if r["groupId"] in FAMILY_SHOTS]
    creeps = rows("Creep.csv")
    effects = rows("Effect.csv")
    for r in towers:
        write("Units/Towers/%s.json" % r["Id"], tower_look(tower(r), r))
    for r in rows("Tower.csv"):
        if r["groupId"] == "Droid":
            write("Pet/%s.json" % r["Id"], droid_look(droid(r), r))
    for r in creeps:
        write("Units/Creeps/%s.json" % r["DisplayName"], creep_look(creep(r), r))
    for shot, fields, _, _ in FAMILY_SHOTS.values():
        write("ShootObjects/%s.json" % shot,
              shot_look({"name": shot, "components": [{"type": "ShootObject", "fields": dict(fields)}]}, shot))
        write("Effects/Hit%s.json" % shot, hit_look(shot))
    write("ShootObjects/Bomb.json", bomb())
    write("Effects/HitBomb.json", {"name": "HitBomb", "components": [
        shape("Star", 1.0, rgba(1.0, 0.55, 0.15, 0.9), "Solid", 2, "Camera", ORDER_SHOT + 1, rgba(0.4, 0.1, 0.0)),
        {"type": "LookFade", "fields": {"duration": 0.35, "grow": 1.6}}]})
    write("DB/TowerDB.json", {"name": "TowerDB", "components": [{"type": "TowerDB", "fields": {
        "towerList": ["@Units/Towers/" + r["Id"] for r in towers]}}]})
    write("DB/CreepDB.json", {"name": "CreepDB", "components": [{"type": "CreepDB", "fields": {
        "creepList": ["@Units/Creeps/" + r["DisplayName"] for r in creeps]}}]})
    write("DB/EffectDB.json", {"name": "EffectDB", "components": [{"type": "EffectDB", "fields": {
        "effectList": [{"prefabID": int(r["Id"]), "name": r["DisplayName"]} for r in effects]}}]})
    write("DB/DamageTableDB.json", {"name": "DamageTableDB", "components": [{"type": "DamageTableDB", "fields": {
        "armorTypeList": [{"name": n, "modifiers": m} for n, m in ARMOR],
        "damageTypeList": [{"name": n} for n in DAMAGE]}}]})
    write("DB/RscDB.json", {"name": "RscDB", "components": [{"type": "RscDB", "fields": {
        "rscList": [{"name": "Gold", "icon": "rsc_gold", "enableCarry": True},
                    {"name": "Gem", "icon": "rsc_gem", "enableCarry": False}]}}]})


if __name__ == "__main__":
    main()
