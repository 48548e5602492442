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


def creep(row):
    flying = row["isFlying"] == "true"
    return {
        "name": row["DisplayName"], "layer": 31,
        "components": [{"type": "UnitCreep", "fields": {
            "prefabID": int(row["prefabId"]), "unitName": row["DisplayName"], "unitRadius": float(row["radius"]),
            "targetPoint": "TargetPoint", "animDieDuration": 0.5}},
            {"type": "SphereCollider", "fields": {"center": {"x": 0, "y": 1.6 if flying else 0.5, "z": 0}, "radius": float(row["radius"])}}],
        "children": [{"name": "TargetPoint", "position": [0, 1.6 if flying else 0.5, 0]}],
    }


def main():
    towers = [r for r in rows("Tower.csv") if r["groupId"] in FAMILY_SHOTS]
    creeps = rows("Creep.csv")
    effects = rows("Effect.csv")
    for r in towers:
        write("Units/Towers/%s.json" % r["Id"], tower(r))
    for r in rows("Tower.csv"):
        if r["groupId"] == "Droid":
            write("Pet/%s.json" % r["Id"], droid(r))
    for r in creeps:
        write("Units/Creeps/%s.json" % r["DisplayName"], creep(r))
    for shot, fields, _, _ in FAMILY_SHOTS.values():
        write("ShootObjects/%s.json" % shot, {"name": shot, "components": [{"type": "ShootObject", "fields": fields}]})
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
