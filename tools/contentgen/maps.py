#!/usr/bin/env python3
"""Writes the map templates content/Levels/Map_M_L.json that the map table names.

Run by hand from the repository root (python3 tools/contentgen/maps.py) and commit the JSON files it writes.

Each template follows its layout in levels.py (build platforms, ground routes, flying routes):
- a gate at (14, 0, 0) with its gate point;
- ground route g enters from the left and crosses a walkable platform of 5 x 3 cells (its way across is found on
  the platform's grid); ground route 0 then ends on a walkable platform of 3 x 3 cells that branches into two
  routes, one on each side, that both lead to the gate;
- flying route f flies straight across the map to the gate;
- the remaining platforms are small ones beside the routes, which creeps never cross;
- the route list holds the ground routes, then the flying routes (the numbers the wave rows use), then the branches.
"""
import json
import os

from levels import LAYOUTS

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Levels")
GATE = (14, 0, 0)
GROUND_Z = {1: [0], 2: [-5, 5]}
FLYING_Z = [9, -9]
SIDE_SLOTS = {1: [(-10, 4), (-3, -4.5), (-3, 4.5), (10, -5.5), (10, 5.5), (-10, -4)],
              2: [(-10, 0), (-3, 0), (2, 0), (2, 9)]}
PLATFORM_LAYER = 27


def obj(name, pos, children=None, components=None, **extra):
    o = {"name": name, "position": list(pos)}
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def platform(name, pos, cells):
    return obj(name, pos, layer=PLATFORM_LAYER, rotation=[90, 0, 0], scale=[cells[0], cells[1], 1],
               components=[{"type": "BuildPlatform", "fields": {"walkable": False}}])


def route(name, waypoints, nxt=()):
    """waypoints: a list of points (own child objects) or platform names ("@P1")."""
    children, refs = [], []
    for i, wp in enumerate(waypoints):
        if isinstance(wp, str):
            refs.append("Platforms/" + wp)
        else:
            children.append(obj("W%d" % i, wp))
            refs.append("Routes/%s/W%d" % (name, i))
    fields = {"waypointTList": refs}
    if nxt:
        fields["nextPath"] = ["Routes/" + n for n in nxt]
    return obj(name, (0, 0, 0), children=children, components=[{"type": "Path", "fields": fields}])


def build(map_id, layout):
    platforms_n, ground, flying = LAYOUTS[map_id][layout]
    platforms, routes, ground_names, flying_names, branch_names = [], [], [], [], []
    for g, z in enumerate(GROUND_Z[ground]):
        cross = "P%d" % len(platforms)
        platforms.append(platform(cross, (-4, 0, z), (5, 3)))
        name = "Ground%d" % g
        ground_names.append(name)
        if g == 0:
            fork = "P%d" % len(platforms)
            platforms.append(platform(fork, (6, 0, z), (3, 3)))
            left, right = name + "Left", name + "Right"
            routes.append(route(name, [(-14, 0, z), cross, (2, 0, z), fork], nxt=(left, right)))
            routes.append(route(left, [(6, 0, z + 4), (10, 0, z + 4), GATE]))
            routes.append(route(right, [(6, 0, z - 4), (10, 0, z - 4), GATE]))
            branch_names += [left, right]
        else:
            routes.append(route(name, [(-14, 0, z), cross, (8, 0, z), GATE]))
    for f in range(flying):
        name = "Flying%d" % f
        flying_names.append(name)
        routes.append(route(name, [(-14, 0, FLYING_Z[f]), (0, 0, FLYING_Z[f]), GATE]))
    slots = SIDE_SLOTS[ground]
    while len(platforms) < platforms_n:
        x, z = slots[len(platforms) - (ground + 1)]
        platforms.append(platform("P%d" % len(platforms), (x, 0, z), (2, 2)))
    paths = ["Routes/" + n for n in ground_names + flying_names + branch_names]
    return {
        "name": "Map_%d_%d" % (map_id, layout),
        "components": [{"type": "LevelPrefab", "fields": {
            "CameraSize169": 10 + 2 * map_id, "GameBase": "Gate", "Tr_Gate": "Gate/GatePoint", "_Paths": paths}}],
        "children": [
            obj("Gate", GATE, children=[obj("GatePoint", (0, 0, 0))]),
            obj("Platforms", (0, 0, 0), children=platforms),
            obj("Routes", (0, 0, 0), children=routes),
        ],
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for map_id, layouts in LAYOUTS.items():
        for layout in range(len(layouts)):
            with open(os.path.join(OUT, "Map_%d_%d.json" % (map_id, layout)), "w") as f:
                json.dump(build(map_id, layout), f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
