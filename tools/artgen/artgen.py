#!/usr/bin/env python3
"""Writes the game's pictures, content/art/<sprite name>.svg, one for every sprite name the content and the code ask
for, all in one style (tools/artgen/draw.py). Run from anywhere: python3 tools/artgen/artgen.py

A name the content asks for that no rule here draws stops the run with its name, so a new sprite name is never
left without a picture."""
import csv
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw import svg  # noqa: E402
import icons  # noqa: E402
import items  # noqa: E402
import screens  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# Table columns that hold sprite names.
TABLE_ICONS = [("Ability", "IconName"), ("Creep", "IconName"), ("Effect", "IconName"), ("Map", "MapIcon"),
               ("MapGauntlet", "MapIcon"), ("Perk", "IconName"), ("Skill", "Icon"), ("SkillCreep", "Icon")]


def content_names():
    names = set()
    for sheet in ("CreepIcons", "EffectIcons", "ItemIcons"):
        with open(os.path.join(CONTENT, "Sprites", sheet + ".json")) as f:
            names.update(s["name"] for s in json.load(f)["sprites"])
    with open(os.path.join(CONTENT, "Sprites", "ItemSprites.json")) as f:
        for row in json.load(f)["itemSprites"]:
            names.add(row["sprite"])
            names.update(row["others"])
    with open(os.path.join(CONTENT, "Managers", "SpriteManager.json")) as f:
        fields = json.load(f)["components"][0]["fields"]
    for row in fields["itemSprites"]:
        names.add(row["sprite"]["name"])
        names.update(o["name"] for o in row["others"])
    for row in fields["bgItemSprite"]:
        names.add(row["sprite"]["name"])
    for key in ("perks", "skills", "enemyIcons", "abilities", "maps", "frames", "unlockItems"):
        names.update(r["name"] for r in fields.get(key, []))
    with open(os.path.join(CONTENT, "DB", "RscDB.json")) as f:
        for comp in json.load(f)["components"]:
            for v in json.dumps(comp["fields"]).split('"icon": "')[1:]:
                names.add(v.split('"')[0])
    for table, column in TABLE_ICONS:
        with open(os.path.join(CONTENT, "tables", table + ".csv"), newline="") as f:
            rows = list(csv.reader(f))
        i = rows[0].index(column)
        names.update(r[i] for r in rows[1:] if len(r) > i and r[i])
    return names


# Names the code itself gives (menus, battle interface, notices).
CODE_NAMES = {"Ads", "Chest", "Coin", "Gem", "Chip", "PlayTicket", "Part", "Map1", "Map2", "frame_0", "frame_1",
              "frame_2", "notify_icon_small", "notify_large_icon", "booster_energy", "perk_point", "default_perk_icon",
              "rsc_gold", "rsc_gem",
              # The unlock notice shows a feature by its unlock name.
              "Shop", "Mission", "Droid", "AirDrop", "DailyReward", "Spin", "Event"}


def picture(name, drawn):
    """The picture of a name: a screen piece, an item, or by the kind its name says."""
    if name in drawn:
        return drawn[name]
    low = name.lower()
    if name.startswith("Item_") and name[5:] in drawn:
        return drawn[name[5:]]
    if low.startswith("creep_") or name in ("Grunt", "Runner", "Brute", "Flyer"):
        return svg(icons.creep(name))
    if name in ("Burn", "Freeze", "Stun", "Poison", "Slow", "ArmorBreak"):
        return svg(icons.effect(name))
    if low.startswith("perk_") or low == "default_perk_icon":
        return svg(icons.perk("perk_star" if low in ("default_perk_icon", "perk_point") else low))
    if low.startswith("skill_"):
        return svg(icons.skill(low))
    if low.startswith("map_icon_"):
        return svg(icons.map_icon(int(low.rsplit("_", 1)[1])))
    if low.startswith("frame_"):
        return screens.frame(14)
    return None


def main():
    drawn = {name: svg(body) for name, body in items.item_pictures().items()}
    for alias, real in [("REWARD", "Item_REWARD"), ("Chest", "Item_Chest_Basic"), ("Part", "Item_Chip"),
                        ("booster_energy", "Item_Booster_ThunderBall"), ("notify_icon_small", "Item_Coin"),
                        ("notify_large_icon", "Item_Chest_Epic"), ("Ads", "Item_Ads"), ("Droid", "Item_Droid_Mg")]:
        drawn[alias] = drawn[real]
    for name in list(drawn):
        if name.startswith("Item_") and name[5:] not in drawn:
            drawn[name[5:]] = drawn[name]
    drawn.update(screens.screen_pictures())
    wanted = content_names() | CODE_NAMES | set(drawn)
    missing = []
    out_dir = os.path.join(CONTENT, "art")
    os.makedirs(out_dir, exist_ok=True)
    written = 0
    for name in sorted(wanted):
        text = picture(name, drawn)
        if text is None:
            missing.append(name)
            continue
        with open(os.path.join(out_dir, name + ".svg"), "w") as f:
            f.write(text)
        written += 1
    if missing:
        print("artgen: no picture drawn for: " + ", ".join(missing), file=sys.stderr)
        return 1
    print("artgen: %d pictures in %s" % (written, os.path.relpath(out_dir, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
