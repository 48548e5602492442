#!/usr/bin/env python3
"""Writes the map templates content/Levels/Map_M_L.json that the map table names.

Run by hand from the repository root (python3 tools/contentgen/maps.py) and commit the JSON files it writes.
levels.py reads the platform and route counts of every template from TEMPLATES here.

Every template has a gate at (14, 0, 0) with its gate point, walkable platforms that routes cross (their way
across is found on the platform's grid), walkable fork platforms whose route ends there and branches, small
platforms beside the routes that creeps never cross, ground routes and flying routes. Templates differ in the
shape of their routes (SHAPES): a straight lane that forks before the gate, two lanes, a snake, two lanes that
merge, a fork that joins again, a U around the field, three lanes, a three-way fork, a long corridor, entries from
the left and from above, entries from above and below, and a three-legged zigzag. Each template takes the first
platforms and flying routes of its shape: crossing and fork platforms first, then the side ones.

The route list of a template holds the ground routes where creeps enter, then the flying routes (the numbers the
wave rows use), then every route that only continues another one (branches and trunks).
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Levels")
GATE = (14, 0, 0)
G = "gate"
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
            shape("Cross", 1.0, 1.0, rgba(1, 1, 1), "None", 0, ORDER_GATE, "Camera")]},
        # The gate's life on the gate: a long bar under its ring, one segment a life point.
        {"name": "LifeBar", "position": [0, 0.9, -2.1], "components": [
            {"type": "BarRenderer", "fields": {"offset": {"x": 0, "y": 0, "z": 0}, "size": {"x": 96, "y": 10},
                                               "fillColor": rgba(0.3, 0.75, 1.0), "sortingOrder": 5}},
            {"type": "GateLifeBar"}]}]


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




# A shape: its platforms (position (x, z) and cells, walkable ones first), its routes (name, waypoints, next
# routes; a waypoint is a point (x, z), a platform's index or G), the ground routes creeps enter by, and the
# flying routes it may use, in order.
def crossing(x, z, vertical=False):
    return ((x, z), (3, 5) if vertical else (5, 3))


def fork(x, z):
    return ((x, z), (3, 3))


def side(x, z):
    return ((x, z), (2, 2))


def fly(*points):
    return list(points) + [G]


# Behind the gate, where no route runs: towers there reach the creeps at the gate, the bosses that stay to
# attack it and every flying route's end.
GATE_GUARD = side(16.5, 0)


SHAPES = {
    "snake": {
        "platforms": [crossing(-8, 8), crossing(2, 2, True), side(-8, 4.5), side(-1.5, 4.5), side(5.5, -1.5),
                      side(9, -8.5), side(-12, 11.5), side(-13, 4.5)],
        "routes": [("Road", [(-16, 8), 0, (2, 8), 1, (2, -5), (9, -5), G], ())],
        "ground": ["Road"],
        "flying": [fly((-16, -9), (0, -10)), fly((-6, 12), (6, 9))],
    },
    "merge": {
        "platforms": [crossing(-9, 8), crossing(-9, -8), crossing(4, 0), side(-9, 4.5), side(-9, -4.5), side(8, 3.5),
                      side(8, -3.5), side(-4.5, 0), side(-13, 4.5)],
        "routes": [("North", [(-16, 8), 0, (-4, 8), (-2, 2)], ("Trunk",)),
                   ("South", [(-16, -8), 1, (-4, -8), (-2, -2)], ("Trunk",)),
                   ("Trunk", [(-1, 0), 2, (9, 0), G], ())],
        "ground": ["North", "South"],
        "flying": [fly((-6, 12), (5, 8)), fly((-6, -12), (5, -8))],
    },
    "forkjoin": {
        "platforms": [crossing(-11, 0), fork(-4, 0), fork(9, 0), side(0.5, 0), side(0.5, 7), side(0.5, -7),
                      side(-11, 3.5), side(-11, -3.5)],
        "routes": [("Entry", [(-16, 0), 0, (-7, 0), 1], ("Upper", "Lower")),
                   ("Upper", [(-4, 3.5), (5, 3.5)], ("Final",)),
                   ("Lower", [(-4, -3.5), (5, -3.5)], ("Final",)),
                   ("Final", [(6.5, 0), 2, (11.5, 0), G], ())],
        "ground": ["Entry"],
        "flying": [fly((-16, 9), (2, 10)), fly((-16, -9), (2, -10))],
    },
    "ushape": {
        "platforms": [crossing(2, 9), crossing(-10, 0, True), side(-6, 5), side(-6, -4.5), side(2, 5.5),
                      side(3, -4.5), side(-13.5, -4), side(8, -4.5), side(-13.5, 4)],
        "routes": [("Road", [(12, 10), 0, (-10, 9), 1, (-10, -8), (8, -8), G], ())],
        "ground": ["Road"],
        "flying": [fly((-16, 0), (0, 0)), fly((-6, -12), (6, -4))],
    },
    "threelanes": {
        "platforms": [crossing(-8, 8), crossing(-8, 0), crossing(-8, -8), side(-2, 4), side(-2, -4), side(5, 4),
                      side(5, -4), side(-13, 4), side(-13, -4)],
        "routes": [("Top", [(-16, 8), 0, (4, 8), (10, 3), G], ()),
                   ("Middle", [(-16, 0), 1, (2, 0), G], ()),
                   ("Bottom", [(-16, -8), 2, (4, -8), (10, -3), G], ())],
        "ground": ["Top", "Middle", "Bottom"],
        "flying": [fly((-6, 12), (6, 10)), fly((-6, -12), (6, -10))],
    },
    "trident": {
        "platforms": [crossing(-10, 0), fork(-3, 0), fork(5, 0), side(1, 2.5), side(1, -2.5), side(4, 8.5),
                      side(4, -8.5), side(-10, 3.5), side(-10, -3.5)],
        "routes": [("Entry", [(-16, 0), 0, (-6, 0), 1], ("Up", "Mid", "Down")),
                   ("Up", [(-3, 5), (8, 5), G], ()),
                   ("Mid", [(0, 0), 2, (9, 0), G], ()),
                   ("Down", [(-3, -5), (8, -5), G], ())],
        "ground": ["Entry"],
        "flying": [fly((-16, 9), (0, 11)), fly((-16, -9), (0, -11))],
    },
    "corridor": {
        "platforms": [crossing(-11, -4), crossing(1, 3), fork(8, 0), side(-11, -0.5), side(1, 6.5), side(1, -0.5),
                      side(-11, -7.5), side(11, 7.5), side(11, -7.5)],
        "routes": [("Road", [(-16, -4), 0, (-6, -4), (-4, 3), 1, (5, 3), 2], ("Up", "Down")),
                   ("Up", [(8, 4), (11, 4), G], ()),
                   ("Down", [(8, -4), (11, -4), G], ())],
        "ground": ["Road"],
        "flying": [fly((-16, 8), (0, 9)), fly((-16, -10), (2, -10))],
    },
    "pincer": {
        "platforms": [crossing(-10, 0), crossing(-2, 6, True), fork(4, 0), side(-5.5, 3.5), side(-10, -3.5),
                      side(1.5, 8), side(8, 7.5), side(8, -7.5), side(-6, -3.5)],
        "routes": [("West", [(-16, 0), 0, (-4, 0)], ("Join",)),
                   ("North", [(-2, 12), 1, (-2, 2)], ("Join",)),
                   ("Join", [(0, 0), 2], ("JoinUp", "JoinDown")),
                   ("JoinUp", [(4, 4), (10, 4), G], ()),
                   ("JoinDown", [(4, -4), (10, -4), G], ())],
        "ground": ["West", "North"],
        "flying": [fly((-16, -9), (2, -10)), fly((8, 12), (10, 6))],
    },
    "bottleneck": {
        "platforms": [crossing(-8, 6, True), crossing(-8, -6, True), crossing(1, 0), side(-4.5, 6), side(-4.5, -6),
                      side(1, 3.5), side(1, -3.5), side(-11.5, 6), side(-11.5, -6)],
        "routes": [("North", [(-8, 12), 0, (-8, 2)], ("Trunk",)),
                   ("South", [(-8, -12), 1, (-8, -2)], ("Trunk",)),
                   ("Trunk", [(-6, 0), 2, (7, 0), G], ())],
        "ground": ["North", "South"],
        "flying": [fly((-16, 9), (0, 8)), fly((-16, -9), (0, -8))],
    },
    "zigzag": {
        "platforms": [crossing(-8, -9), crossing(0, -3), crossing(0, 4), side(4, -6), side(-4, -6), side(-4, 0.5),
                      side(4, 0.5), side(-4, 7.5), side(-13, -5.5)],
        "routes": [("Road", [(-16, -9), 0, (9, -9), (9, -3), 1, (-9, -3), (-9, 4), 2, (9, 4), G], ())],
        "ground": ["Road"],
        "flying": [fly((-16, 10), (4, 10)), fly((-16, 0), (-12, 0))],
    },
}


def classic(platforms_n, ground, flying, guard=False):
    """A straight lane (two for `ground` 2) from the left: every lane crosses a platform; lane 0 ends on a fork
    platform whose two branches lead to the gate. With `guard` the first side platform stands behind the gate."""
    plats, routes, ground_names = [], [], []
    for g, z in enumerate(GROUND_Z[ground]):
        cross = len(plats)
        plats.append(crossing(-4, z))
        name = "Ground%d" % g
        ground_names.append(name)
        if g == 0:
            fk = len(plats)
            plats.append(fork(6, z))
            routes.append((name, [(-14, z), cross, (2, z), fk], (name + "Left", name + "Right")))
            routes.append((name + "Left", [(6, z + 4), (10, z + 4), G], ()))
            routes.append((name + "Right", [(6, z - 4), (10, z - 4), G], ()))
        else:
            routes.append((name, [(-14, z), cross, (8, z), G], ()))
    slots = ([GATE_GUARD[0]] if guard else []) + SIDE_SLOTS[ground]
    while len(plats) < platforms_n:
        plats.append(side(*slots[len(plats) - (ground + 1)]))
    return {"platforms": plats, "routes": routes, "ground": ground_names,
            "flying": [fly((-14, FLYING_Z[f]), (0, FLYING_Z[f])) for f in range(flying)]}


# The templates of each world map, in layout order: (shape, platforms, flying routes); "classic" takes
# (platforms, ground lanes, flying routes, whether a platform stands behind the gate).
TEMPLATES = {
    0: [("classic", 3, 1, 1), ("classic", 4, 1, 1), ("classic", 5, 2, 1), ("snake", 4, 1), ("forkjoin", 5, 1),
        ("merge", 5, 1)],
    1: [("ushape", 5, 1), ("trident", 6, 1), ("corridor", 6, 2), ("threelanes", 6, 1), ("pincer", 6, 1),
        ("bottleneck", 7, 2)],
    2: [("zigzag", 7, 2), ("corridor", 7, 2), ("merge", 8, 2), ("threelanes", 8, 1), ("trident", 8, 2),
        ("pincer", 8, 2)],
}


def layout_of(map_id, layout):
    """The template's platforms, routes (name, waypoints, next), ground entries and flying routes."""
    kind, *args = TEMPLATES[map_id][layout]
    if kind == "classic":
        plan = classic(*args)
        flying = plan["flying"]
    else:
        platforms_n, flying_n = args
        base = SHAPES[kind]
        assert platforms_n <= len(base["platforms"]) and flying_n <= len(base["flying"]), (map_id, layout)
        walkable = [p for p in base["platforms"] if p[1] != (2, 2)]
        sides = [p for p in base["platforms"] if p[1] == (2, 2)]
        plan = {"platforms": (walkable + [GATE_GUARD] + sides)[:platforms_n], "routes": base["routes"],
                "ground": base["ground"]}
        flying = base["flying"][:flying_n]
    if kind != "classic":
        crossings = [p for p in plan["platforms"] if p[1] != (2, 2)]
        flying = [pass_by_platform(wps, crossings) for wps in flying]
    plan["flying_routes"] = [("Flying%d" % f, wps, ()) for f, wps in enumerate(flying)]
    return plan


def pass_by_platform(waypoints, platforms):
    """A flying route bent so that its middle waypoint passes 1.5 units from the walkable platform nearest to it,
    where towers can reach the flyers."""
    start, mid, *rest = waypoints
    (px, pz), _ = min(platforms, key=lambda p: (p[0][0] - mid[0]) ** 2 + (p[0][1] - mid[1]) ** 2)
    dx, dz = mid[0] - px, mid[1] - pz
    d = max(1e-6, (dx * dx + dz * dz) ** 0.5)
    return [start, (round(px + 1.5 * dx / d, 2), round(pz + 1.5 * dz / d, 2))] + rest


def facts(map_id, layout):
    """(platforms, ground entry routes, flying routes) of a template: the route list numbers the entries first,
    then the flying routes."""
    plan = layout_of(map_id, layout)
    return len(plan["platforms"]), len(plan["ground"]), len(plan["flying_routes"])


def template_name(map_id, layout):
    return "Map_%d_%d" % (map_id, layout)


def build(map_id, layout):
    plan = layout_of(map_id, layout)
    platforms = [platform("P%d" % i, (x, 0, z), cells) for i, ((x, z), cells) in enumerate(plan["platforms"])]

    def waypoint(wp):
        if wp == G:
            return GATE
        if isinstance(wp, int):
            return "P%d" % wp
        return (wp[0], 0, wp[1])

    routes = [route(name, [waypoint(w) for w in wps], nxt) for name, wps, nxt in plan["routes"]]
    routes += [route(name, [waypoint(w) for w in wps]) for name, wps, _ in plan["flying_routes"]]
    flying_names = [r[0] for r in plan["flying_routes"]]
    add_route_looks(routes, platforms, flying_names)
    ordered = list(plan["ground"]) + flying_names
    ordered += [r[0] for r in plan["routes"] if r[0] not in ordered]
    extent = max(abs(z) for (_, z), _ in plan["platforms"])
    for _, wps, _ in plan["routes"] + plan["flying_routes"]:
        extent = max([extent] + [abs(w[1]) for w in wps if isinstance(w, tuple)])
    camera = max(10 + 2 * map_id, int(extent) + 1)
    return {
        "name": template_name(map_id, layout),
        "components": [{"type": "LevelPrefab", "fields": {
            "CameraSize169": camera, "GameBase": "Gate", "Tr_Gate": "Gate/GatePoint",
            "_Paths": ["Routes/" + n for n in ordered]}}],
        "children": [
            ground_look(),
            obj("Gate", GATE, children=[obj("GatePoint", (0, 0, 0))] + gate_look()),
            obj("Platforms", (0, 0, 0), children=platforms),
            obj("Routes", (0, 0, 0), children=routes),
        ],
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for map_id, layouts in TEMPLATES.items():
        for layout in range(len(layouts)):
            with open(os.path.join(OUT, template_name(map_id, layout) + ".json"), "w") as f:
                json.dump(build(map_id, layout), f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
