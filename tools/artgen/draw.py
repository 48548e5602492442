"""The drawing kit of the game's pictures: one palette, flat shapes with a darker outline and a light top highlight.

Every shape takes its fill colour; its outline is the same colour darkened, and `lit` shapes get a soft highlight
over their top part. Coordinates are in the picture's view box (96 x 96 unless said)."""
import math

# The palette: each family, currency and screen colour once.
PALETTE = {
    "mg": "#e9a23b",       # machine guns: amber
    "acid": "#7cc243",     # acid: green
    "ice": "#59c3ec",      # frost: sky blue
    "cannon": "#de5a4c",   # cannons: brick red
    "thunder": "#a274e0",  # thunder: violet
    "gold": "#f4c542",
    "gem": "#4fd1c5",
    "ticket": "#f28b3c",
    "steel": "#8d9aab",
    "stone": "#b9ab93",
    "night": "#2c3446",
    "leaf": "#5fae58",
    "sand": "#e2c27d",
    "snow": "#e8f1f7",
    "ink": "#1d2230",
    "white": "#ffffff",
    "creep": "#9c6b4e",
    "boss": "#b5394a",
    "flyer": "#6f86c9",
    "poison": "#8bd05a",
    "fire": "#f0703a",
}
OUTLINE_SHADE = 0.45
STROKE = 3.0


def rgb(hexcolour):
    h = hexcolour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexof(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def shade(colour, f):
    """Darker (f < 1) or lighter (f > 1, towards white) of a colour."""
    r, g, b = rgb(PALETTE.get(colour, colour))
    if f <= 1:
        return hexof(r * f, g * f, b * f)
    t = min(1.0, f - 1)
    return hexof(r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t)


def col(colour):
    return PALETTE.get(colour, colour)


def _style(colour, outline=True, width=STROKE, opacity=1.0):
    s = 'fill="%s"' % col(colour)
    if outline:
        s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (
            shade(colour, OUTLINE_SHADE), width)
    if opacity < 1:
        s += ' opacity="%g"' % opacity
    return s


def highlight(cx, cy, rx, ry, opacity=0.38):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="%g"/>' % (cx, cy, rx, ry, opacity)


def circle(cx, cy, r, colour, lit=True, outline=True, width=STROKE, opacity=1.0):
    out = '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, _style(colour, outline, width, opacity))
    if lit and r > 4:
        out += highlight(cx - r * 0.12, cy - r * 0.5, r * 0.6, r * 0.3)
    return out


def ellipse(cx, cy, rx, ry, colour, lit=True, outline=True, width=STROKE):
    out = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, _style(colour, outline, width))
    if lit and min(rx, ry) > 4:
        out += highlight(cx, cy - ry * 0.5, rx * 0.6, ry * 0.3)
    return out


def rrect(x, y, w, h, r, colour, lit=True, outline=True, width=STROKE, opacity=1.0):
    out = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r, _style(colour, outline, width, opacity))
    if lit and h > 8:
        inset = max(2.0, min(w, h) * 0.1)
        out += '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" opacity="0.32"/>' % (
            x + inset, y + inset * 0.7, w - 2 * inset, h * 0.28, max(1.0, r * 0.6))
    return out


def poly(points, colour, lit=True, outline=True, width=STROKE, opacity=1.0):
    pts = " ".join("%g,%g" % (round(x, 2), round(y, 2)) for x, y in points)
    out = '<polygon points="%s" %s/>' % (pts, _style(colour, outline, width, opacity))
    if lit:
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        cx, top, h, w = (min(xs) + max(xs)) / 2, min(ys), max(ys) - min(ys), max(xs) - min(xs)
        if h > 10 and w > 10:
            out += highlight(cx, top + h * 0.28, w * 0.24, h * 0.1)
    return out


def path(d, colour, outline=True, width=STROKE, opacity=1.0):
    return '<path d="%s" %s/>' % (d, _style(colour, outline, width, opacity))


def line(points, colour, width=4.0, opacity=1.0):
    pts = " ".join("%g,%g" % (round(x, 2), round(y, 2)) for x, y in points)
    return '<polyline points="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round" opacity="%g"/>' % (
        pts, col(colour), width, opacity)


def regular(cx, cy, r, n, turn=0.0):
    return [(cx + r * math.sin(2 * math.pi * (i + turn) / n), cy - r * math.cos(2 * math.pi * (i + turn) / n)) for i in range(n)]


def star_points(cx, cy, r, inner=0.45, n=5):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.pi * i / n
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return pts


def star(cx, cy, r, colour="gold", lit=True, width=STROKE):
    return poly(star_points(cx, cy, r), colour, lit, True, width)


def bolt(cx, cy, s, colour="gold"):
    pts = [(0.1, -1), (-0.45, 0.12), (-0.02, 0.12), (-0.15, 1), (0.45, -0.2), (0.04, -0.2), (0.25, -1)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts], colour, lit=False)


def svg(body, w=96, h=96, slice_=None, stretch=False):
    attrs = 'xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"' % (w, h, w, h)
    if slice_:
        attrs += ' data-slice="%g"' % slice_
    if stretch:
        attrs += ' preserveAspectRatio="none"'
    return "<svg %s>\n%s\n</svg>\n" % (attrs, "\n".join(body) if isinstance(body, list) else body)
