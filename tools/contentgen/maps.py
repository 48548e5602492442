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


# How the battle shows the map: a ground plane, routes as bands (ground routes solid with edges, flying routes
# dashed), platforms as slabs with every build cell drawn, the gate as a large ringed keep with a cross.
ORDER_GROUND, ORDER_ROUTE, ORDER_FLYING_ROUTE, ORDER_PLATFORM, ORDER_CELL, ORDER_GATE = -10, -7, -6, -5, -4, 0


def rgba(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def vec(p):
    return {"x": p[0], "y": p[1], "z": p[2]}


def shape(kind, w, h, color, outline="Solid", width=2, order=0, facing="Ground", outline_color=None):
    return {"type": "ShapeRenderer", "fields": {
        "shape": kind, "size": {"x": w, "y": h}, "color": color, "outline": outline, "outlineWidth": width,
        "outlineColor": outline_color or rgba(0.08, 0.08, 0.1), "facing": facing, "sortingOrder": order}}


def platform_look(cells):
    """Children of a platform (which lies on its own x-y plane, scaled to its cells): the slab and one square per
    build cell, in the platform's space, so a cell of one world unit is 1 / cells of the platform."""
    nx, ny = cells
    flat = [-90, 0, 0]  # the children's x-z plane is the platform's x-y plane
    looks = [{"name": "Slab", "position": [0, 0, 0], "rotation": flat, "components": [
        shape("Square", 1, 1, rgba(0.42, 0.4, 0.36), "Double", 3, ORDER_PLATFORM)]}]
    for r in range(ny):
        for c in range(nx):
            pos = [-0.5 + (c + 0.5) / nx, -0.5 + (r + 0.5) / ny, 0]
            looks.append({"name": "Cell%d" % (r * nx + c), "position": pos, "rotation": flat, "components": [
                shape("Square", 0.84 / nx, 0.84 / ny, rgba(0.55, 0.53, 0.47), "Solid", 1, ORDER_CELL,
                      outline_color=rgba(0.3, 0.29, 0.26))]})
    return looks


def route_look(points, flying):
    return {"type": "PolylineRenderer", "fields": {
        "points": [vec(p) for p in points], "width": 0.5 if flying else 1.3, "dashed": flying,
        "color": rgba(0.55, 0.75, 0.95) if flying else rgba(0.72, 0.6, 0.4),
        "outline": "None" if flying else "Solid", "outlineColor": rgba(0.35, 0.27, 0.16), "arrowAtEnd": flying,
        "sortingOrder": ORDER_FLYING_ROUTE if flying else ORDER_ROUTE}}


def gate_look():
    return [{"name": "Look", "position": [0, 0, 0], "components": [
        shape("Ring", 3.4, 3.4, rgba(0.28, 0.3, 0.38), "Solid", 4, ORDER_GATE - 2)]},
        {"name": "Keep", "position": [0, 0.9, 0], "components": [
            shape("Circle", 2.0, 2.0, rgba(0.3, 0.5, 0.92), "Double", 4, ORDER_GATE - 1, "Camera", rgba(1, 1, 1))]},
        {"name": "Sign", "position": [0, 0.9, 0], "components": [
            shape("Cross", 1.0, 1.0, rgba(1, 1, 1), "None", 0, ORDER_GATE, "Camera")]}]


def ground_look():
    return obj("Ground", (0, -0.05, 0), components=[shape("Square", 44, 32, rgba(0.3, 0.42, 0.25), "None", 0,
                                                          ORDER_GROUND)])


def obj(name, pos, children=None, components=None, **extra):
    o = {"name": name, "position": list(pos)}
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def platform(name, pos, cells):
    return obj(name, pos, children=platform_look(cells), layer=PLATFORM_LAYER, rotation=[90, 0, 0],
               scale=[cells[0], cells[1], 1], components=[{"type": "BuildPlatform", "fields": {"walkable": False}}])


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


def add_route_looks(routes, platforms, flying_names):
    """Each route draws a band through its waypoints (a platform stands for its centre); a branch starts where
    the route before it ends."""
    where = {"Platforms/" + p["name"]: p["position"] for p in platforms}
    for r in routes:
        for c in r.get("children", []):
            where["Routes/%s/%s" % (r["name"], c["name"])] = c["position"]
    where["Gate/GatePoint"] = list(GATE)
    points = {}
    for r in routes:
        points[r["name"]] = [where.get(ref, list(GATE)) for ref in r["components"][0]["fields"]["waypointTList"]]
    for r in routes:
        for nxt in r["components"][0]["fields"].get("nextPath", []):
            points[nxt.split("/")[-1]].insert(0, points[r["name"]][-1])
    for r in routes:
        r["components"].append(route_look(points[r["name"]], r["name"] in flying_names))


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
    add_route_looks(routes, platforms, flying_names)
    paths = ["Routes/" + n for n in ground_names + flying_names + branch_names]
    return {
        "name": "Map_%d_%d" % (map_id, layout),
        "components": [{"type": "LevelPrefab", "fields": {
            "CameraSize169": 10 + 2 * map_id, "GameBase": "Gate", "Tr_Gate": "Gate/GatePoint", "_Paths": paths}}],
        "children": [
            ground_look(),
            obj("Gate", GATE, children=[obj("GatePoint", (0, 0, 0))] + gate_look()),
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
