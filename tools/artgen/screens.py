"""The screens' own pictures: frames, buttons, banners, marks, the world map's pieces and the splash.

Frames are drawn light and neutral: the widget's colour tints them, so one frame serves every panel while its
outline stays a darker shade of that colour and its top keeps a light highlight."""
import math

from draw import (bolt, circle, ellipse, highlight, line, path, poly, regular, rrect, shade, star, star_points, svg)
from items import family_emblem

FRAME_FILL = "#dfe3ea"
FRAME_EDGE = "#525b6b"


def frame(radius=18, fill=FRAME_FILL, edge=FRAME_EDGE, inner=True):
    """A stretchable panel: corners and edges in the outer 24 units."""
    body = ['<rect x="3" y="3" width="90" height="90" rx="%g" fill="%s" stroke="%s" stroke-width="4"/>' % (radius, fill, edge)]
    if inner:
        body.append('<rect x="9" y="9" width="78" height="78" rx="%g" fill="none" stroke="#ffffff" stroke-width="1.5" opacity="0.45"/>' % max(2, radius - 6))
    body.append('<rect x="12" y="7" width="72" height="14" rx="7" fill="#ffffff" opacity="0.42"/>')
    return svg(body, slice_=24)


def button():
    body = ['<rect x="3" y="6" width="90" height="87" rx="20" fill="%s"/>' % shade(FRAME_EDGE, 0.8),
            '<rect x="3" y="3" width="90" height="84" rx="20" fill="%s" stroke="%s" stroke-width="4"/>' % ("#c7cbd3", FRAME_EDGE),
            '<rect x="14" y="8" width="68" height="16" rx="8" fill="#ffffff" opacity="0.55"/>']
    return svg(body, slice_=26)


def banner():
    """A title ribbon: a band with folded ends."""
    body = ['<polygon points="0,30 14,24 14,76 0,70 8,50" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (shade(FRAME_FILL, 0.75), FRAME_EDGE),
            '<polygon points="96,30 82,24 82,76 96,70 88,50" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (shade(FRAME_FILL, 0.75), FRAME_EDGE),
            '<rect x="10" y="18" width="76" height="60" rx="8" fill="%s" stroke="%s" stroke-width="4"/>' % (FRAME_FILL, FRAME_EDGE),
            '<rect x="18" y="23" width="60" height="12" rx="6" fill="#ffffff" opacity="0.42"/>']
    return svg(body, slice_=24)


def bar_track():
    body = ['<rect x="3" y="30" width="90" height="36" rx="18" fill="#6b7383" stroke="%s" stroke-width="4"/>' % FRAME_EDGE,
            '<rect x="12" y="34" width="72" height="8" rx="4" fill="#ffffff" opacity="0.3"/>']
    return svg(body, slice_=24)


def bar_fill():
    body = ['<rect x="0" y="0" width="96" height="96" rx="0" fill="%s"/>' % FRAME_FILL,
            '<rect x="0" y="6" width="96" height="22" fill="#ffffff" opacity="0.4"/>',
            '<rect x="0" y="80" width="96" height="16" fill="#000000" opacity="0.15"/>']
    return svg(body, stretch=True)


def toggle_track(on):
    fill = "#9be29a" if on else "#c9ced6"
    body = ['<rect x="3" y="20" width="90" height="56" rx="28" fill="%s" stroke="%s" stroke-width="4"/>' % (fill, FRAME_EDGE),
            '<rect x="16" y="25" width="64" height="12" rx="6" fill="#ffffff" opacity="0.45"/>']
    return svg(body, slice_=30)


def knob():
    return svg([circle(48, 48, 38, "#f4f6f9")])


def lock():
    return svg([path("M30 44 L30 30 A18 18 0 0 1 66 30 L66 44 L58 44 L58 30 A10 10 0 0 0 38 30 L38 44 Z", "steel", outline=True),
                rrect(20, 42, 56, 44, 8, "gold"), circle(48, 60, 6, "ink", lit=False, outline=False),
                rrect(45, 62, 6, 12, 2, "ink", lit=False, outline=False)])


def node_locked():
    """Over a locked level's node: a dark veil, and a lock at its lower right."""
    return svg([circle(48, 48, 44, "ink", lit=False, outline=False, opacity=0.55)] +
               ['<g transform="translate(52 50) scale(0.45)">'] + svg_body_lock(1.0) + ['</g>'])


def svg_body_lock(s):
    """The lock drawn at a scale around the middle."""
    o = 48 * (1 - s)
    def t(v):
        return o + v * s
    return [path("M%g %g L%g %g A%g %g 0 0 1 %g %g L%g %g L%g %g L%g %g A%g %g 0 0 0 %g %g L%g %g Z" % (
        t(30), t(44), t(30), t(30), 18 * s, 18 * s, t(66), t(30), t(66), t(44), t(58), t(44), t(58), t(30),
        10 * s, 10 * s, t(38), t(30), t(38), t(44)), "steel"),
        rrect(t(20), t(42), 56 * s, 44 * s, 8 * s, "gold"), circle(t(48), t(60), 6 * s, "ink", lit=False, outline=False)]


def tick():
    return svg([circle(48, 48, 40, "acid"), line([(28, 50), (42, 64), (68, 34)], "#ffffff", 10)])


def notice_mark():
    return svg([circle(48, 48, 38, "cannon"), rrect(43, 24, 10, 32, 5, "#ffffff", lit=False, outline=False),
                circle(48, 68, 6, "#ffffff", lit=False, outline=False)])


def up_mark():
    return svg([poly([(48, 10), (86, 50), (64, 50), (64, 86), (32, 86), (32, 50), (10, 50)], "acid")])


def heart():
    return svg([path("M48 86 C-6 50 14 6 48 30 C82 6 102 50 48 86 Z", "cannon")])


def star_picture():
    # white, so the colour a widget gives it shows; a darker rim keeps its shape on any ground
    return svg([poly(star_points(48, 50, 44), "#ffffff", lit=False, outline=False),
                '<polygon points="%s" fill="#ffffff" stroke="#5a4a1a" stroke-width="4" stroke-linejoin="round"/>' % " ".join(
                    "%g,%g" % p for p in star_points(48, 50, 42)),
                highlight(42, 34, 14, 6, 0.5)])


def boss_mark():
    return svg([circle(48, 52, 40, "boss"), poly([(22, 44), (30, 20), (40, 34), (48, 14), (56, 34), (66, 20), (74, 44)], "gold", lit=False),
                circle(38, 60, 6, "#ffffff", lit=False, outline=False), circle(58, 60, 6, "#ffffff", lit=False, outline=False)])


def mark_dot(colour):
    return svg([circle(48, 48, 34, colour)])


def sale_tag():
    return svg([poly([(4, 48), (24, 14), (92, 14), (92, 82), (24, 82)], "cannon"), circle(24, 48, 6, "#ffffff", lit=False)])


def glow(colour="#fff6c8", rays=False):
    body = ['<defs><radialGradient id="g"><stop offset="0" stop-color="%s" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>' % (colour, colour),
            '<circle cx="48" cy="48" r="47" fill="url(#g)"/>']
    if rays:
        for i in range(12):
            a0, a1 = 2 * math.pi * i / 12, 2 * math.pi * (i + 0.4) / 12
            body.append('<polygon points="48,48 %g,%g %g,%g" fill="%s" opacity="0.5"/>' % (
                48 + 47 * math.cos(a0), 48 + 47 * math.sin(a0), 48 + 47 * math.cos(a1), 48 + 47 * math.sin(a1), colour))
    return svg(body)


def pointer():
    return svg([poly([(48, 90), (20, 44), (36, 44), (36, 8), (60, 8), (60, 44), (76, 44)], "gold")])


def hand():
    """A pointing hand, the finger up: the tips point at what the player should press."""
    return svg([rrect(40, 6, 18, 50, 9, "snow"),
                rrect(24, 40, 50, 44, 14, "snow"),
                rrect(14, 46, 16, 26, 8, "snow", lit=False),
                line([(40, 58), (70, 58)], "stone", width=3.0, opacity=0.6)])


def wheel():
    body = [circle(48, 48, 45, "night", lit=False)]
    colours = ["mg", "acid", "ice", "cannon", "thunder", "gold", "gem", "ticket"]
    for i, c in enumerate(colours):
        a0, a1 = 2 * math.pi * i / 8, 2 * math.pi * (i + 1) / 8
        body.append('<path d="M48 48 L%g %g A40 40 0 0 1 %g %g Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            48 + 40 * math.sin(a0), 48 - 40 * math.cos(a0), 48 + 40 * math.sin(a1), 48 - 40 * math.cos(a1),
            shade(c, 1.0), shade(c, 0.45)))
    body += [circle(48, 48, 9, "gold"), highlight(48, 24, 26, 10, 0.25)]
    return svg(body)


def speed(n):
    body = [circle(48, 48, 40, "ice")]
    for i in range(n):
        x = 48 - (n - 1) * 9 + i * 18 - 6
        body.append(poly([(x - 6, 30), (x + 14, 48), (x - 6, 66)], "#ffffff", lit=False))
    return svg(body)


def path_piece(open_):
    """A stretch of the world map's road: a band with a dashed middle, stretched along its length."""
    fill = "#efe2b8" if open_ else "#8e929a"
    edge = "#7a6535" if open_ else "#4b4f57"
    body = ['<rect x="0" y="22" width="96" height="52" fill="%s"/>' % fill,
            '<rect x="0" y="22" width="96" height="6" fill="%s"/>' % edge,
            '<rect x="0" y="68" width="96" height="6" fill="%s"/>' % edge]
    for x in range(4, 96, 24):
        body.append('<rect x="%d" y="44" width="14" height="8" rx="3" fill="%s" opacity="0.7"/>' % (x, edge))
    return svg(body, stretch=True)


MAP_LANDS = [  # ground, its lighter patches, hills, water
    ("#3f6e44", "#4b7d4d", "#2f5a34", "#3b7fb0"),   # meadows
    ("#8a6a3c", "#9b7a48", "#6f532c", "#3b8fa8"),   # dunes
    ("#5b7386", "#6c8597", "#44596b", "#7fb6d6"),   # snowfields
]


def world_map_ground(variant=0):
    """A world map's land: ground, a river and hills, stretched over the map; dark enough for white labels."""
    ground, patch, hill, water = MAP_LANDS[variant % len(MAP_LANDS)]
    body = ['<rect x="0" y="0" width="1366" height="768" fill="%s"/>' % ground,
            '<path d="M0 560 Q260 470 520 560 T1040 540 T1366 500 L1366 768 L0 768 Z" fill="%s"/>' % patch,
            '<path d="M0 180 Q320 120 640 200 T1366 150 L1366 0 L0 0 Z" fill="%s"/>' % patch,
            '<path d="M-20 420 Q300 340 560 430 T1100 380 T1400 420" fill="none" stroke="%s" stroke-width="46"/>' % water,
            '<path d="M-20 420 Q300 340 560 430 T1100 380 T1400 420" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.25"/>']
    for x, y, r in [(120, 120, 40), (300, 660, 46), (980, 110, 52), (1240, 640, 44), (700, 690, 36), (560, 90, 30)]:
        body.append('<circle cx="%d" cy="%d" r="%d" fill="%s" stroke="%s" stroke-width="4"/>' % (x, y, r, hill, shade(hill, 0.6)))
        body.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#ffffff" opacity="0.18"/>' % (x - r * 0.2, y - r * 0.45, r * 0.5, r * 0.25))
    return svg(body, w=1366, h=768, stretch=True)


def splash():
    """The splash: dusk over the town's wall, a tower with its pennant before it."""
    # the sky in flat bands, night above, the sunset's glow low down
    sky = ["#1f2a4a", "#27345a", "#30406a", "#3c4d7a", "#56608a", "#7a6c88", "#a97a78", "#d68f68"]
    body = ['<rect x="0" y="%d" width="1366" height="%d" fill="%s"/>' % (i * 72, 73, c) for i, c in enumerate(sky)]
    body.append('<circle cx="190" cy="150" r="60" fill="#f6e3a6" stroke="#b9a268" stroke-width="5"/>')
    for x, y in [(140, 90), (330, 160), (520, 70), (760, 120), (920, 60), (1250, 90), (620, 200), (240, 250)]:
        body.append('<circle cx="%d" cy="%d" r="3" fill="#ffffff" opacity="0.8"/>' % (x, y))
    body += ['<path d="M0 600 Q200 520 420 580 T860 560 T1366 540 L1366 768 L0 768 Z" fill="#2d3b2f"/>',
             '<rect x="0" y="640" width="1366" height="128" fill="#3b4a36"/>']
    # the wall with its battlements
    body.append('<rect x="0" y="560" width="1366" height="90" fill="#8b8272" stroke="#3c372f" stroke-width="6"/>')
    for x in range(0, 1366, 60):
        body.append('<rect x="%d" y="530" width="36" height="34" fill="#8b8272" stroke="#3c372f" stroke-width="5"/>' % x)
    body.append('<rect x="0" y="568" width="1366" height="14" fill="#ffffff" opacity="0.18"/>')
    # the tower, right of the title
    x = 1110
    body += ['<rect x="%d" y="300" width="180" height="300" fill="#a79c88" stroke="#3c372f" stroke-width="7"/>' % x,
             '<rect x="%d" y="310" width="156" height="26" fill="#ffffff" opacity="0.2"/>' % (x + 12)]
    for i in range(4):
        body.append('<rect x="%d" y="262" width="36" height="42" fill="#a79c88" stroke="#3c372f" stroke-width="6"/>' % (x + i * 48))
    body += ['<path d="M%d 600 L%d 500 A36 36 0 0 1 %d 500 L%d 600 Z" fill="#2a241e"/>' % (x + 54, x + 54, x + 126, x + 126),
             '<rect x="%d" y="380" width="18" height="50" rx="8" fill="#2a241e"/>' % (x + 81),
             '<rect x="%d" y="170" width="8" height="96" fill="#3c372f"/>' % (x + 86),
             '<polygon points="%d,172 %d,196 %d,222" fill="#de5a4c" stroke="#6b2520" stroke-width="4" stroke-linejoin="round"/>' % (x + 94, x + 177, x + 94)]
    return svg(body, w=1366, h=768, stretch=True)


def loading_backdrop():
    return svg(['<rect x="0" y="0" width="96" height="96" fill="#28324a"/>',
                '<rect x="0" y="0" width="96" height="30" fill="#ffffff" opacity="0.06"/>'], stretch=True)


def booster_pack():
    """A bundle of boosters: three badges fanned out."""
    body = []
    for cx, c in [(30, "ice"), (66, "cannon"), (48, "thunder")]:
        body += [circle(cx, 52 if cx != 48 else 44, 26, shade(c, 0.6), lit=False), circle(cx, 52 if cx != 48 else 44, 21, c)]
    body.append(bolt(48, 44, 14, "gold"))
    return svg(body)


def shop_bag():
    """The shop: a bag with a coin on it."""
    return svg(['<path d="M32 36 C32 12 64 12 64 36" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                % shade("ticket", 0.45),
                rrect(16, 30, 64, 58, 12, "ticket"),
                circle(48, 60, 14, "gold"),
                star(48, 60, 7, "#ffffff", lit=False, width=1.5)])


def clipboard():
    """Missions: a board with a ticked task list."""
    body = [rrect(16, 12, 64, 78, 10, "stone"), rrect(24, 22, 48, 62, 6, "snow", lit=False),
            rrect(34, 6, 28, 14, 5, "steel", lit=False)]
    for i, y in enumerate((36, 52, 68)):
        body.append(line([(30, y), (34, y + 4), (41, y - 4)], "acid" if i < 2 else "steel", width=4.0))
        body.append(line([(47, y), (64, y)], "steel", width=4.0))
    return svg(body)


def calendar():
    """The daily reward: a calendar page with the day's star."""
    body = [rrect(12, 18, 72, 70, 10, "snow"), rrect(12, 18, 72, 20, 8, "cannon", lit=False)]
    for x in (30, 66):
        body.append(rrect(x - 4, 8, 8, 20, 4, "steel", lit=False))
    body.append(star(48, 62, 17, "gold"))
    return svg(body)


def supply_crate():
    """The air drop: a crate under its parachute."""
    body = [path("M10 40 C10 6 86 6 86 40 C74 32 62 32 48 40 C34 32 22 32 10 40 Z", "ice"),
            line([(12, 40), (34, 62)], "steel", width=2.5), line([(84, 40), (62, 62)], "steel", width=2.5),
            line([(48, 40), (48, 60)], "steel", width=2.5),
            rrect(30, 58, 36, 32, 5, "sand"), line([(30, 74), (66, 74)], "creep", width=3.0)]
    return svg(body)


def event_flag():
    """The events: a pennant on its pole with a star."""
    return svg([rrect(18, 8, 8, 84, 4, "steel", lit=False),
                poly([(26, 12), (86, 28), (26, 48)], "thunder"),
                star(46, 30, 9, "gold", lit=False, width=1.5)])


def screen_pictures():
    out = {
        "Button": button(),
        "PanelBG": frame(22),
        "Panel": frame(22),
        "BG": frame(18),
        "Box": frame(14),
        "ShopCellBG": frame(16),
        "ItemBGDefault": frame(14),
        "CardBGDefault": frame(16),
        "LockBanner": frame(10, inner=False),
        "LockCover": frame(16, fill="#c2c6cf", inner=False),
        "BossWave": banner(),
        "ProgressBG": bar_track(),
        "BarBG": bar_track(),
        "BarBack": bar_track(),
        "ProgressBack": bar_track(),
        "LoadingBar": bar_fill(),
        "Progress": bar_fill(),
        "Fill": bar_fill(),
        "ToggleTrack": toggle_track(False),
        "ToggleOn": toggle_track(True),
        "ToggleHandleOn": knob(),
        "ToggleHandleOff": knob(),
        "Lock": lock(),
        "NodeLocked": node_locked(),
        "Tick": tick(),
        "NoticeMark": notice_mark(),
        "UpMark": up_mark(),
        "Heart": heart(),
        "Star": star_picture(),
        "BossMark": boss_mark(),
        "ActiveMark": mark_dot("acid"),
        "PlayingMark": mark_dot("gold"),
        "SaleTag": sale_tag(),
        "CardFlash": glow(),
        "Glow": glow(),
        "HaloGlow": glow(),
        "HaloRay": glow(rays=True),
        "EvolveBurst": glow("#ffe27a", rays=True),
        "EvolveCharge": glow("#bfe8ff"),
        "Pointer": pointer(),
        "Hand": hand(),
        "Wheel": wheel(),
        "SpeedX1": speed(1),
        "SpeedX2": speed(2),
        "PathLocked": path_piece(False),
        "PathUnlocked": path_piece(True),
        "Map0": world_map_ground(0),
        "Map1": world_map_ground(1),
        "Map2": world_map_ground(2),
        "SplashBG": splash(),
        "BGLoading": loading_backdrop(),
        "BoosterPack": booster_pack(),
        # The features a campaign opens, as the unlock notice shows them.
        "Shop": shop_bag(),
        "Mission": clipboard(),
        "DailyReward": calendar(),
        "Spin": wheel(),
        "AirDrop": supply_crate(),
        "Event": event_flag(),
    }
    for i in range(4):
        out["CardBG%d" % i] = frame(16)
        out["CellBG%d" % i] = frame(14)
    for fam in ["Mg", "Acid", "Ice", "Cannon", "Thunder", "Droid"]:
        out["Title" + fam] = banner()
    for name in ["Bg_Towers", "Bg_Droids", "Bg_Currencies", "Bg_Boosters", "Bg_Chests"]:
        out[name] = frame(16)
    return out
