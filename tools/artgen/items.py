"""Pictures of things the player owns: towers by family, level and evolve, droids, currencies, chests, boosters."""
import math

from draw import (PALETTE, bolt, circle, ellipse, line, path, poly, regular, rrect, shade, star, star_points)

FAMILIES = ["mg", "acid", "ice", "cannon", "thunder"]
FAMILY_NAMES = {"Mg": "mg", "Acid": "acid", "Ice": "ice", "Cannon": "cannon", "Thunder": "thunder"}


def base_plate(colour="steel"):
    """The platform a tower stands on: a low six-sided plate."""
    return [poly([(14, 70), (26, 60), (70, 60), (82, 70), (70, 82), (26, 82)], colour, lit=False)]


def family_emblem(fam, cx, cy, s, colour=None):
    """A small sign of a family: bullet, drop, crystal, shell or bolt, `s` its half size."""
    c = colour or fam
    if fam == "mg":
        return [rrect(cx - s * 0.35, cy - s, s * 0.7, s * 2, s * 0.35, c, lit=False),
                rrect(cx - s * 0.35, cy + s * 0.35, s * 0.7, s * 0.65, 1, shade(c, 0.7), lit=False, outline=False)]
    if fam == "acid":
        return [path("M%g %g Q%g %g %g %g A%g %g 0 1 1 %g %g Q%g %g %g %g Z" % (
            cx, cy - s, cx + s * 0.2, cy - s * 0.4, cx + s * 0.7, cy + s * 0.15, s * 0.72, s * 0.72,
            cx - s * 0.7, cy + s * 0.15, cx - s * 0.2, cy - s * 0.4, cx, cy - s), c)]
    if fam == "ice":
        return [poly([(cx, cy - s), (cx + s * 0.6, cy), (cx, cy + s), (cx - s * 0.6, cy)], c, lit=False)]
    if fam == "cannon":
        return [circle(cx, cy + s * 0.1, s * 0.8, c, lit=False)]
    return [bolt(cx, cy, s, c)]


def tower_body(fam):
    """Each family its own silhouette."""
    c = fam
    if fam == "mg":  # a round turret with twin barrels
        return [rrect(36, 12, 9, 34, 3, "steel", lit=False), rrect(51, 12, 9, 34, 3, "steel", lit=False),
                circle(48, 52, 20, c)]
    if fam == "acid":  # a tank on legs with a nozzle
        return [rrect(44, 10, 8, 20, 3, "steel", lit=False),
                path("M30 62 L34 30 Q48 18 62 30 L66 62 Z", c),
                ellipse(48, 46, 9, 6, shade(c, 1.45), lit=False, outline=False)]
    if fam == "ice":  # a crystal spire
        return [poly([(48, 8), (64, 34), (58, 64), (38, 64), (32, 34)], c),
                poly([(48, 8), (52, 34), (48, 62), (44, 34)], shade(c, 1.4), lit=False, outline=False)]
    if fam == "cannon":  # a squat mortar with a wide muzzle
        return [path("M30 60 Q28 40 40 34 L34 18 L62 18 L56 34 Q68 40 66 60 Z", c),
                ellipse(48, 18, 15, 5, shade(c, 0.55), lit=False)]
    # thunder: a coil mast with a ball on top
    return [rrect(42, 26, 12, 36, 3, "steel", lit=False),
            rrect(36, 34, 24, 6, 3, c, lit=False), rrect(36, 46, 24, 6, 3, c, lit=False),
            circle(48, 20, 11, c)]


def level_marks(level):
    """The level as chevrons at the lower left."""
    out = []
    for i in range(level):
        y = 88 - i * 7
        out.append(line([(6, y), (12, y - 5), (18, y)], "#ffffff", 5))
        out.append(line([(6, y), (12, y - 5), (18, y)], "ink", 2.5))
    return out


def evolve_marks(evolve):
    return [star(84 - i * 15, 12, 7.5) for i in range(evolve)]


def tower(fam, level, evolve=0):
    body = base_plate() + tower_body(fam)
    if evolve:
        body.insert(0, circle(48, 50, 44, shade(fam, 1.55), lit=False, outline=False, opacity=0.6))
    return body + level_marks(level) + evolve_marks(evolve)


def droid(fam):
    return [ellipse(48, 84, 26, 6, "ink", lit=False, outline=False),
            line([(48, 22), (48, 10)], "steel", 4), circle(48, 9, 5, fam, lit=False),
            rrect(20, 22, 56, 46, 20, "steel"),
            rrect(28, 34, 40, 18, 9, "night", lit=False),
            circle(39, 43, 5, fam, lit=False, outline=False), circle(57, 43, 5, fam, lit=False, outline=False),
            rrect(34, 66, 28, 12, 5, "steel", lit=False)] + family_emblem(fam, 48, 72, 4, fam)


def coin(colour="gold", mark="star"):
    body = [circle(48, 48, 38, colour), circle(48, 48, 27, shade(colour, 0.85), lit=False)]
    if mark == "star":
        body.append(star(48, 50, 17, shade(colour, 1.5), lit=False))
    elif mark == "bolt":
        body.append(bolt(48, 49, 18, shade(colour, 1.5)))
    return body


def gem(colour="gem"):
    return [poly([(26, 18), (70, 18), (88, 40), (48, 86), (8, 40)], colour),
            poly([(26, 18), (38, 40), (48, 18)], shade(colour, 1.4), lit=False, outline=False),
            poly([(8, 40), (88, 40), (48, 86)], shade(colour, 0.8), lit=False, outline=False),
            poly([(38, 40), (58, 40), (48, 86)], shade(colour, 1.2), lit=False, outline=False)]


def ticket():
    d = "M10 28 L86 28 L86 40 A8 8 0 0 0 86 56 L86 68 L10 68 L10 56 A8 8 0 0 0 10 40 Z"
    return [path(d, "ticket"), rrect(22, 36, 40, 5, 2, "#ffffff", lit=False, outline=False, opacity=0.7),
            line([(70, 32), (70, 64)], shade("ticket", 0.5), 2.5), star(40, 54, 8, "gold", lit=False)]


def chip(colour="thunder"):
    body = [rrect(22, 22, 52, 52, 8, "night"), rrect(32, 32, 32, 32, 4, colour)]
    for i in range(4):
        t = 30 + i * 12
        body += [line([(t, 10), (t, 22)], "steel", 4), line([(t, 74), (t, 86)], "steel", 4),
                 line([(10, t), (22, t)], "steel", 4), line([(74, t), (86, t)], "steel", 4)]
    return body


def chest(colour, band):
    return [rrect(12, 40, 72, 44, 6, colour), path("M12 44 Q12 14 48 14 Q84 14 84 44 Z", shade(colour, 1.2)),
            rrect(12, 38, 72, 9, 2, band, lit=False), rrect(40, 40, 16, 20, 4, band, lit=False),
            circle(48, 52, 3, "ink", lit=False, outline=False)]


def gift():
    return [rrect(14, 38, 68, 46, 5, "cannon"), rrect(8, 28, 80, 16, 4, shade("cannon", 1.25)),
            rrect(42, 28, 12, 56, 2, "gold", lit=False),
            path("M48 28 Q30 6 24 20 Q22 28 48 28 Z", "gold"), path("M48 28 Q66 6 72 20 Q74 28 48 28 Z", "gold")]


def video():
    return [rrect(8, 18, 80, 56, 10, "night"), rrect(16, 26, 64, 40, 6, "ice", lit=False),
            poly([(40, 34), (60, 46), (40, 58)], "#ffffff", lit=False), rrect(34, 76, 28, 6, 3, "steel", lit=False)]


def booster(kind):
    """Boosters: what each does, on a round badge."""
    c = {"freeze": "ice", "mainbaseclear": "gold", "meteor": "cannon", "rainoffire": "fire", "scanning": "acid",
         "teleport": "thunder", "thunderball": "thunder"}[kind]
    body = [circle(48, 48, 40, shade(c, 0.6), lit=False), circle(48, 48, 34, c)]
    if kind == "freeze":
        for a in range(0, 180, 60):
            r = math.radians(a)
            body.append(line([(48 - 24 * math.cos(r), 48 - 24 * math.sin(r)), (48 + 24 * math.cos(r), 48 + 24 * math.sin(r))], "#ffffff", 6))
        body.append(circle(48, 48, 6, "#ffffff", lit=False))
    elif kind == "mainbaseclear":
        body.append(path("M48 20 L70 28 Q70 58 48 76 Q26 58 26 28 Z", "#ffffff"))
        body.append(line([(38, 48), (46, 56), (60, 38)], shade(c, 0.45), 6))
    elif kind == "meteor":
        body += [line([(24, 24), (46, 46)], "gold", 9), line([(34, 18), (52, 40)], "fire", 6), circle(56, 56, 15, "stone")]
    elif kind == "rainoffire":
        for x, y in [(32, 30), (56, 24), (44, 52), (66, 50)]:
            body.append(path("M%g %g Q%g %g %g %g A7 7 0 1 1 %g %g Q%g %g %g %g Z" % (
                x, y - 12, x + 2, y - 4, x + 6, y, x - 6, y, x - 2, y - 4, x, y - 12), "gold"))
    elif kind == "scanning":
        body += [circle(48, 48, 24, shade(c, 0.75), lit=False), circle(48, 48, 12, shade(c, 0.85), lit=False),
                 line([(48, 48), (66, 32)], "#ffffff", 5), circle(60, 60, 4, "#ffffff", lit=False, outline=False)]
    elif kind == "teleport":
        body += [circle(48, 48, 22, "#ffffff", lit=False, outline=False, opacity=0.35),
                 path("M48 26 A22 22 0 0 1 70 48 L62 48 A14 14 0 0 0 48 34 Z", "#ffffff", outline=False),
                 path("M48 70 A22 22 0 0 1 26 48 L34 48 A14 14 0 0 0 48 62 Z", "#ffffff", outline=False)]
    else:  # thunderball
        body += [circle(48, 48, 18, shade(c, 1.5)), bolt(48, 48, 16, "gold")]
    return body


def item_pictures():
    """Every item sprite name and its picture body."""
    out = {}
    for name, fam in FAMILY_NAMES.items():
        for level in range(1, 5):
            out["Item_%s_%d" % (name, level)] = tower(fam, level)
            out["%s_%d" % (name, level)] = tower(fam, level)
            for e in range(1, 4):
                out["Item_%s_%d_Evolve%d" % (name, level, e)] = tower(fam, level, e)
        out["Item_Droid_%s" % name] = droid(fam)
    out["Item_Gem"] = gem()
    out["Item_Coin"] = coin("gold", "star")
    out["Item_CoinInGame"] = coin("sand", "bolt")
    out["Item_PlayTicket"] = ticket()
    out["Item_Chip"] = chip("mg")
    out["Item_DroidChip"] = chip("ice")
    out["Item_Ads"] = video()
    out["Item_REWARD"] = gift()
    out["Item_Chest_Basic"] = chest("creep", "steel")
    out["Item_Chest_Rare"] = chest("ice", "gold")
    out["Item_Chest_Epic"] = chest("thunder", "gold")
    for kind, name in [("freeze", "Freeze"), ("mainbaseclear", "MainBaseClear"), ("meteor", "Meteor"),
                       ("rainoffire", "RainOfFire"), ("scanning", "Scanning"), ("teleport", "Teleport"),
                       ("thunderball", "ThunderBall")]:
        out["Item_Booster_%s" % name] = booster(kind)
        out["booster_%s" % kind] = booster(kind)
    out["rsc_gold"] = coin("gold", "star")
    out["rsc_gem"] = gem()
    return out
