#!/usr/bin/env python3
"""Writes the looks the creep skills show to content/Effects/CreepSkills/ and lists them in the shared template
dictionary (content/Managers/PrefabDictionary.json), keeping the entries other generators put there.

Run by hand from the repository root (python3 tools/contentgen/creepskills.py) and commit what it writes.
Each look is told apart by its shape (colour only adds to it):
  SkillHp              a green ring on the ground the size of the heal, with a cross over it: a group heal
  RedFire              a red star over the creep while it rages
  SmokeExplosionWhite  a white dashed puff: a creep vanishing or coming back, a minion appearing, a bomb going off
  TapDamageStun        a small yellow star over a stunned tower
  XacTrangIce          a pale blue double-edged diamond over a frozen tower, which taps break (it has a collider)
  Bullet_Coin          a small gold coin flying to the thief
  UIEffectCoinEarn     a larger gold coin with a double edge: the thief's gold coming back
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
FOLDER = "Effects/CreepSkills"


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def shape(kind, size, color, outline="Solid", width=2, facing="Camera", order=4, outline_color=None):
    return {"type": "ShapeRenderer", "fields": {
        "shape": kind, "size": {"x": size, "y": size}, "color": color, "outline": outline, "outlineWidth": width,
        "outlineColor": outline_color or rgba(0.08, 0.08, 0.1), "facing": facing, "sortingOrder": order}}


LOOKS = {
    "SkillHp": {"components": [shape("Ring", 4.0, rgba(0.3, 0.95, 0.4, 0.8), "Solid", 3, "Ground", 1)],
                "children": [{"name": "Cross", "position": [0, 0.4, 0], "components": [
                    shape("Cross", 0.7, rgba(0.3, 0.95, 0.4), "Solid", 2, "Camera", 4, rgba(1, 1, 1))]}]},
    "RedFire": {"position_y": 0.9, "components": [
        shape("Star", 0.75, rgba(1.0, 0.3, 0.1, 0.95), "Solid", 2, "Camera", 4, rgba(1.0, 0.85, 0.2))]},
    "SmokeExplosionWhite": {"components": [shape("Circle", 1.1, rgba(1, 1, 1, 0.55), "Dashed", 3, "Camera", 4,
                                                 rgba(1, 1, 1))]},
    "TapDamageStun": {"components": [shape("Star", 0.5, rgba(1.0, 0.9, 0.2), "Solid", 2, "Camera", 6)]},
    "XacTrangIce": {"layer": 31, "components": [
        shape("Diamond", 1.4, rgba(0.65, 0.9, 1.0, 0.8), "Double", 3, "Camera", 6, rgba(1, 1, 1)),
        {"type": "SphereCollider", "fields": {"center": {"x": 0, "y": 0.5, "z": 0}, "radius": 0.7}}]},
    "Bullet_Coin": {"components": [shape("Circle", 0.28, rgba(1.0, 0.82, 0.2), "Solid", 1, "Camera", 6)]},
    "UIEffectCoinEarn": {"components": [shape("Circle", 0.4, rgba(1.0, 0.82, 0.2), "Double", 2, "Camera", 6)]},
}


def main():
    os.makedirs(os.path.join(ROOT, FOLDER), exist_ok=True)
    for name, look in LOOKS.items():
        tpl = {"name": name}
        if "layer" in look:
            tpl["layer"] = look["layer"]
        tpl["components"] = look["components"]
        children = list(look.get("children", []))
        if "position_y" in look:
            # The look floats over the unit it is attached to.
            tpl = {"name": name, "children": [{"name": "Look", "position": [0, look["position_y"], 0],
                                               "components": look["components"]}]}
            tpl["components"] = []
        if children:
            tpl["children"] = tpl.get("children", []) + children
        with open(os.path.join(ROOT, FOLDER, name + ".json"), "w") as f:
            json.dump(tpl, f)
            f.write("\n")
    path = os.path.join(ROOT, "Managers", "PrefabDictionary.json")
    with open(path) as f:
        dictionary = json.load(f)
    fields = dictionary["components"][0]["fields"]
    entries = [e for e in fields.get("PrefabList", []) if e.get("id") not in LOOKS]
    entries += [{"id": name, "obj": "@%s/%s" % (FOLDER, name)} for name in LOOKS]
    fields["PrefabList"] = entries
    with open(path, "w") as f:
        json.dump(dictionary, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
