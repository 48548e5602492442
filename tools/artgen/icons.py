"""Pictures of the battle's cast and signs: creeps, effects, perks, skills, maps."""
import math

from draw import bolt, circle, ellipse, line, path, poly, regular, rrect, shade, star, star_points
from items import family_emblem

# Creep kinds by name: the body's shape first, its colour second.
def creep(name):
    n = name.lower()
    boss = "boss" in n or n in ("creep_pharaoh", "creep_xactrang", "creep_daotac")
    colour = "boss" if boss else "creep"
    if "diamond" in n:
        colour = "gem"
    elif "elite" in n:
        colour = "thunder"
    elif "snow" in n:
        colour = "ice"
    elif "mummy" in n or "pharaoh" in n:
        colour = "sand"
    elif "police" in n:
        colour = "flyer"
    elif "support" in n or "hoisuc" in n:
        colour = "acid"
    body = [ellipse(48, 88, 28, 5, "ink", lit=False, outline=False)]
    flying = any(k in n for k in ("fly", "maybay", "flyer"))
    if flying:  # wings and a round body
        body += [poly([(48, 44), (6, 30), (14, 54)], shade(colour, 1.2)), poly([(48, 44), (90, 30), (82, 54)], shade(colour, 1.2)),
                 ellipse(48, 48, 18, 22, colour)]
    elif any(k in n for k in ("tank", "robo", "brute", "noikhung", "bigfoot")):  # wide, on treads
        body += [rrect(12, 64, 72, 18, 9, "night", lit=False), rrect(18, 30, 60, 38, 10, colour),
                 rrect(38, 18, 20, 16, 5, shade(colour, 0.8), lit=False)]
    elif any(k in n for k in ("speeder", "runner")):  # a leaning arrowhead
        body += [poly([(18, 78), (48, 14), (80, 78), (48, 64)], colour)]
    elif any(k in n for k in ("carrier", "transporter")):  # a box truck
        body += [rrect(8, 30, 56, 42, 6, colour), rrect(62, 42, 26, 30, 6, shade(colour, 1.2)),
                 circle(24, 76, 8, "night", lit=False), circle(70, 76, 8, "night", lit=False)]
    elif "holdbomb" in n or "chanto" in n:  # carries a bomb overhead
        body += [ellipse(48, 62, 20, 22, colour), circle(48, 26, 14, "night"), line([(56, 14), (62, 6)], "gold", 4)]
    else:  # a walker: a head over a body
        body += [rrect(28, 44, 40, 38, 12, colour), circle(48, 32, 16, shade(colour, 1.15))]
    eyes_y = 44 if flying else 32 if not any(k in n for k in ("tank", "robo", "brute", "noikhung", "speeder", "runner",
                                                                  "carrier", "transporter", "holdbomb", "chanto")) else 46
    body += [circle(42, eyes_y, 3.5, "#ffffff", lit=False, outline=False), circle(54, eyes_y, 3.5, "#ffffff", lit=False, outline=False),
             circle(42, eyes_y, 1.6, "ink", lit=False, outline=False), circle(54, eyes_y, 1.6, "ink", lit=False, outline=False)]
    if boss:  # a crown: bosses are never mistaken
        body += [poly([(30, 16), (36, 2), (42, 12), (48, 0), (54, 12), (60, 2), (66, 16)], "gold", lit=False)]
    return body


def effect(name):
    n = name.lower()
    if n == "burn":
        return [path("M48 8 Q70 34 68 58 A20 20 0 0 1 28 58 Q26 40 40 28 Q42 44 50 46 Q56 30 48 8 Z", "fire"),
                path("M48 46 Q60 58 56 68 A8 8 0 0 1 40 68 Q38 58 48 46 Z", "gold", outline=False)]
    if n == "freeze":
        out = [circle(48, 48, 40, shade("ice", 0.7), lit=False)]
        for a in (0, 60, 120):
            r = math.radians(a)
            dx, dy = 30 * math.cos(r), 30 * math.sin(r)
            out.append(line([(48 - dx, 48 - dy), (48 + dx, 48 + dy)], "#ffffff", 6))
        return out + [circle(48, 48, 7, "#ffffff", lit=False, outline=False)]
    if n == "stun":
        return [ellipse(48, 60, 34, 14, "gold", lit=False), star(30, 36, 11, "gold"), star(62, 30, 13, "gold"),
                star(48, 58, 9, "#ffffff", lit=False)]
    if n == "poison":
        return [path("M48 8 Q58 30 72 50 A24 24 0 1 1 24 50 Q38 30 48 8 Z", "poison"),
                circle(40, 60, 5, "#ffffff", lit=False, outline=False), circle(56, 60, 5, "#ffffff", lit=False, outline=False)]
    if n == "slow":
        return [circle(48, 50, 38, "ice"), circle(48, 50, 30, "#ffffff", lit=False),
                line([(48, 50), (48, 28)], "ink", 5), line([(48, 50), (62, 58)], "ink", 5)]
    # armour break: a cracked shield
    return [path("M48 8 L82 20 Q82 60 48 88 Q14 60 14 20 Z", "steel"),
            line([(48, 14), (40, 36), (54, 48), (44, 66), (50, 82)], "ink", 4)]


PERK_SIGNS = {"booster": "bolt", "crit": "target", "damage": "sword", "droid": "droid", "gold": "coin", "life": "heart",
              "range": "rings", "speed": "arrows", "star": "star"}


def sign(kind, cx=48, cy=48, s=20, colour="#ffffff"):
    """The white signs drawn over a badge."""
    if kind == "bolt":
        return [bolt(cx, cy, s, colour)]
    if kind == "target":
        return [circle(cx, cy, s, colour, lit=False, width=2), circle(cx, cy, s * 0.55, "cannon", lit=False, width=2),
                circle(cx, cy, s * 0.18, colour, lit=False, outline=False)]
    if kind == "sword":
        return [poly([(cx - 4, cy + s * 0.4), (cx - 4, cy - s), (cx, cy - s * 1.2), (cx + 4, cy - s), (cx + 4, cy + s * 0.4)], colour, lit=False),
                rrect(cx - 12, cy + s * 0.4, 24, 5, 2, "gold", lit=False), rrect(cx - 3, cy + s * 0.4 + 5, 6, 12, 2, "creep", lit=False)]
    if kind == "droid":
        return [rrect(cx - s, cy - s * 0.7, 2 * s, s * 1.5, s * 0.5, colour, lit=False),
                circle(cx - s * 0.4, cy, s * 0.2, "ink", lit=False, outline=False), circle(cx + s * 0.4, cy, s * 0.2, "ink", lit=False, outline=False)]
    if kind == "coin":
        return [circle(cx, cy, s, "gold"), star(cx, cy, s * 0.55, "#ffffff", lit=False)]
    if kind == "heart":
        return [path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
            cx, cy + s, cx - s * 1.6, cy - s * 0.2, cx - s * 0.6, cy - s * 1.4, cx, cy - s * 0.5,
            cx + s * 0.6, cy - s * 1.4, cx + s * 1.6, cy - s * 0.2, cx, cy + s), "cannon")]
    if kind == "rings":
        return [circle(cx, cy, s, colour, lit=False, width=2, opacity=0.5), circle(cx, cy, s * 0.6, colour, lit=False, width=2),
                circle(cx, cy, s * 0.2, colour, lit=False, outline=False)]
    if kind == "arrows":
        return [poly([(cx - s, cy - s * 0.6), (cx, cy), (cx - s, cy + s * 0.6)], colour, lit=False),
                poly([(cx, cy - s * 0.6), (cx + s, cy), (cx, cy + s * 0.6)], colour, lit=False)]
    return [star(cx, cy, s, "gold")]


def perk(name):
    n = name.lower().replace("perk_", "")
    if n.startswith("skill_"):
        fam = n[len("skill_"):]
        return [poly(regular(48, 48, 42, 6), shade(fam, 0.6), lit=False), poly(regular(48, 48, 36, 6), fam)] + family_emblem(fam, 48, 50, 18, "#ffffff")
    base = {"booster": "thunder", "crit": "cannon", "damage": "cannon", "droid": "steel", "gold": "gold", "life": "acid",
            "range": "ice", "speed": "mg", "star": "night"}.get(n, "steel")
    return [poly(regular(48, 48, 42, 6), shade(base, 0.6), lit=False), poly(regular(48, 48, 36, 6), base)] + sign(PERK_SIGNS.get(n, "star"))


def skill(name):
    n = name.lower().replace("skill_", "")
    parts = n.split("_")
    fam = parts[0]
    if fam in ("mg", "acid", "ice", "cannon", "thunder"):
        rank = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 1
        body = [rrect(8, 8, 80, 80, 16, shade(fam, 0.6), lit=False), rrect(14, 14, 68, 68, 12, fam)]
        body += family_emblem(fam, 48, 44, 20, "#ffffff")
        for i in range(rank):
            body.append(circle(48 - (rank - 1) * 7 + i * 14, 74, 4.5, "#ffffff", lit=False))
        return body
    if n.startswith("skilldroid"):
        fam = n[len("skilldroid"):]
        return [rrect(8, 8, 80, 80, 16, "night", lit=False), rrect(14, 14, 68, 68, 12, fam)] + sign("droid", 48, 42, 18) + \
            family_emblem(fam, 48, 70, 7, "#ffffff")
    # a creep's skill: a round badge in the creeps' colour with the skill's sign
    signs = {"scangry": "arrows", "scbigfoot": "target", "scdaotac": "sword", "scholdbomb": "target", "scinvisible": "rings",
             "scpharaoh": "star", "screstorehp": "heart", "sctransporter": "droid", "scxactrang": "bolt"}
    return [circle(48, 48, 42, "boss", lit=False), circle(48, 48, 35, shade("boss", 1.25))] + sign(signs.get(n, "star"))


def map_icon(index):
    sky, ground, feature = [("ice", "leaf", "steel"), ("sand", "sand", "stone"), ("snow", "ice", "#ffffff")][index % 3]
    body = [rrect(6, 6, 84, 84, 14, sky), path("M6 64 Q30 50 52 60 T90 56 L90 76 Q90 90 76 90 L20 90 Q6 90 6 76 Z", ground)]
    if index % 3 == 0:  # a town's towers
        body += [rrect(22, 36, 14, 28, 2, feature, lit=False), rrect(40, 26, 16, 38, 2, feature, lit=False), rrect(60, 40, 12, 24, 2, feature, lit=False)]
    elif index % 3 == 1:  # dunes and a pyramid
        body += [poly([(30, 62), (50, 28), (70, 62)], feature)]
    else:  # snowy peaks
        body += [poly([(14, 66), (38, 24), (62, 66)], "steel"), poly([(40, 66), (62, 34), (84, 66)], "steel"),
                 poly([(31, 36), (38, 24), (45, 36)], "#ffffff", lit=False)]
    return body
