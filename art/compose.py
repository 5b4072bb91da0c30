#!/usr/bin/env python3
"""Composes the colouring pages of art/backgrounds/ from shared pieces: each page is one large
subject (a clip of art/clips/ redrawn as black outlines on white, or a big letter or number)
standing in a scene drawn from the scenery pieces below. Run it after changing a piece or a clip,
then `python3 scripts/make-samples.py`.

Every piece is a closed shape filled white with a black outline, or an open line that closes
nothing, so every area of a page stays closed for the fill tool. Outlines are at least 7 units
wide on the 800 x 560 sheet (14 pixels of the made page), so they stay unbroken at every size."""
import math
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CLIPS = os.path.join(HERE, "clips")
PAGES = os.path.join(HERE, "backgrounds")
W, H = 800, 560
FRAME = (10, 10, 780, 540)
INK = "#000000"
PAPER = "#ffffff"
CLIP_DARK = "#1f1f2e"
LINE = 7  # scenery outlines
BOLD = 9  # the subject's outlines


def num(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


# ---------------------------------------------------------------- clips redrawn as outlines


def clip_body(name):
    """The drawing of art/clips/NAME.svg inside its outer group, with the colours made black
    and white: the clip's dark colour stays ink, every other fill becomes paper, and a coloured
    line drawn over a wider dark copy of itself (a tube) becomes its paper inside."""
    text = open(os.path.join(CLIPS, name + ".svg")).read()
    body = text.split(">", 2)[2]  # after <svg ...> and the outer <g ...>
    body = body[: body.rindex("</g>")]
    elements = re.findall(r"<[^>]+>", body)
    out, previous_d = [], None
    for e in elements:
        d = re.search(r' d="([^"]*)"', e)
        stroke = re.search(r' stroke="(#[0-9a-fA-F]{6})"', e)
        if stroke and stroke.group(1).lower() != CLIP_DARK:
            tube = d is not None and d.group(1) == previous_d
            e = e.replace(stroke.group(0), f' stroke="{PAPER if tube else INK}"')
        e = re.sub(
            r'fill="(#[0-9a-fA-F]{6})"', lambda m: f'fill="{INK if m.group(1).lower() == CLIP_DARK else PAPER}"', e
        )
        out.append(e)
        previous_d = d.group(1) if d else None
    return "".join(out)


def clip(name, x, y, size, flip=False, outline=BOLD):
    """Clip NAME with its 128-unit square at (x, y), size units wide, outlines outline wide."""
    s = size / 128
    k = outline / s / 4  # the clip's own line widths, scaled like its 4-unit outline
    body = re.sub(
        r'stroke-width="([0-9.]+)"', lambda m: f'stroke-width="{num(float(m.group(1)) * k)}"', clip_body(name)
    )
    mirror = " translate(128 0) scale(-1 1)" if flip else ""
    return (
        f'<g transform="translate({num(x)} {num(y)}) scale({s:.4f}){mirror}" '
        f'stroke-width="{num(outline / s)}">{body}</g>'
    )


def clip_on(name, cx, ground, size, flip=False, outline=BOLD, lift=0.06):
    """Clip NAME centred on cx, standing on the ground line (its square's lower edge a little below)."""
    return clip(name, cx - size / 2, ground - size * (1 - lift), size, flip, outline)


# ---------------------------------------------------------------- letters and numbers

GLYPHS = {
    "A": "M8 140L50 0L92 140M26 86H74",
    "B": "M14 0V140M14 0H54Q88 0 88 34Q88 68 54 68H14M54 68Q94 68 94 104Q94 140 54 140H14",
    "C": "M92 24Q78 0 52 0Q8 0 8 70Q8 140 52 140Q78 140 92 116",
    "D": "M14 0V140H44Q92 140 92 70Q92 0 44 0Z",
    "E": "M88 0H14V140H88M14 70H70",
    "F": "M88 0H14V140M14 70H70",
    "G": "M92 24Q78 0 52 0Q8 0 8 70Q8 140 52 140Q92 140 92 84H58",
    "H": "M12 0V140M88 0V140M12 70H88",
    "I": "M50 0V140M18 0H82M18 140H82",
    "J": "M34 0H90M76 0V98Q76 140 44 140Q14 140 10 108",
    "K": "M14 0V140M88 0L14 86M42 58L90 140",
    "L": "M14 0V140H86",
    "M": "M6 140V0L50 84L94 0V140",
    "N": "M12 140V0L88 140V0",
    "O": "M50 0A42 70 0 1 1 50 140A42 70 0 1 1 50 0Z",
    "P": "M14 140V0H54Q90 0 90 38Q90 76 54 76H14",
    "Q": "M50 0A42 70 0 1 1 50 140A42 70 0 1 1 50 0ZM60 106L96 146",
    "R": "M14 140V0H54Q90 0 90 38Q90 76 54 76H14M50 76L90 140",
    "S": "M88 22Q74 0 50 0Q12 0 12 36Q12 62 50 70Q90 78 90 106Q90 140 50 140Q20 140 8 116",
    "T": "M4 0H96M50 0V140",
    "U": "M12 0V92Q12 140 50 140Q88 140 88 92V0",
    "V": "M6 0L50 140L94 0",
    "W": "M0 0L22 140L50 44L78 140L100 0",
    "X": "M8 0L92 140M92 0L8 140",
    "Y": "M6 0L50 74L94 0M50 74V140",
    "Z": "M10 0H90L10 140H90",
    "1": "M22 30L58 0V140M22 140H92",
    "2": "M12 32Q18 0 50 0Q88 0 88 38Q88 62 60 88L12 140H92",
    "3": "M12 20Q26 0 50 0Q86 0 86 34Q86 68 48 68Q90 68 90 104Q90 140 50 140Q20 140 8 118",
    "4": "M68 140V0L8 96H96",
    "5": "M86 0H24L18 62Q30 52 50 52Q90 52 90 96Q90 140 50 140Q20 140 8 118",
    "6": "M84 16Q70 0 50 0Q10 0 10 76Q10 140 52 140Q90 140 90 100Q90 60 52 60Q22 60 10 84",
}
GLYPH_CHANNEL = 24  # the letter's inside, in glyph units (a glyph is 100 x 140)


def glyph(ch, x, y, height, outline=BOLD, inside=PAPER, dark=INK):
    """A bubble letter: its centre line drawn wide in ink and a little narrower in paper."""
    s = height / 140
    d = GLYPHS[ch]
    return (
        f'<g transform="translate({num(x)} {num(y)}) scale({s:.4f})" fill="none">'
        f'<path d="{d}" stroke="{dark}" stroke-width="{num(GLYPH_CHANNEL + 2 * outline / s)}"/>'
        f'<path d="{d}" stroke="{inside}" stroke-width="{GLYPH_CHANNEL}"/></g>'
    )


# ---------------------------------------------------------------- scenery pieces


def p(d, fill=PAPER, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def line(d, width=LINE):
    return f'<path d="{d}" fill="none" stroke-width="{width}"/>'


def circle(cx, cy, r, fill=PAPER):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"/>'


def ground(y):
    return line(f"M0 {y}H{W}")


def hills(y, rng, height=50):
    """Two rolling hills behind the ground line, y their foot."""
    a, b = rng.uniform(150, 300), rng.uniform(480, 650)
    return p(
        f"M-20 {y}Q{num(a - 160)} {y - height} {num(a)} {y - height}Q{num(a + 200)} {y - height} {num(a + 300)} {y}Z"
    ) + p(
        f"M{num(b - 260)} {y}Q{num(b - 120)} {y - height * 0.8} {num(b)} {y - height * 0.8}"
        f"Q{num(b + 150)} {y - height * 0.8} {W + 20} {y}Z"
    )


def sun(cx, cy, r=44, face=True):
    rays = "".join(
        f"M{num(cx + (r + 12) * math.cos(a))} {num(cy + (r + 12) * math.sin(a))}"
        f"L{num(cx + (r + 32) * math.cos(a))} {num(cy + (r + 32) * math.sin(a))}"
        for a in [i * math.pi / 6 for i in range(12)]
    )
    out = line(rays) + circle(cx, cy, r)
    if face:
        out += (
            circle(cx - r * 0.33, cy - r * 0.15, r * 0.09, INK)
            + circle(cx + r * 0.33, cy - r * 0.15, r * 0.09, INK)
            + line(
                f"M{num(cx - r * 0.4)} {num(cy + r * 0.25)}"
                f"Q{num(cx)} {num(cy + r * 0.6)} {num(cx + r * 0.4)} {num(cy + r * 0.25)}"
            )
        )
    return out


def cloud(cx, cy, w=150):
    s = w / 150
    pts = [(-60, 20), (-66, 0), (-44, -20), (-14, -34), (20, -30), (46, -14), (66, 4), (60, 20)]
    d = f"M{num(cx - 60 * s)} {num(cy + 20 * s)}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        d += f"Q{num(cx + (mx * 1.35) * s)} {num(cy + (my * 1.6 - 8) * s)} {num(cx + x1 * s)} {num(cy + y1 * s)}"
    return p(d + "Z")


def bird(cx, cy, s=1.0):
    return line(
        f"M{num(cx - 20 * s)} {num(cy - 6 * s)}Q{num(cx - 10 * s)} {num(cy - 12 * s)} {num(cx)} {num(cy)}"
        f"Q{num(cx + 10 * s)} {num(cy - 12 * s)} {num(cx + 20 * s)} {num(cy - 6 * s)}",
        6,
    )


def grass(x, y, s=1.0):
    return line(
        f"M{num(x - 14 * s)} {y}l{num(4 * s)} {num(-18 * s)}M{num(x)} {y}l0 {num(-24 * s)}M{num(x + 14 * s)} {y}"
        f"l{num(-4 * s)} {num(-18 * s)}",
        6,
    )


def flower(x, y, h=70, r=13):
    cy = y - h
    petals = "".join(
        circle(x + r * 1.3 * math.cos(a), cy + r * 1.3 * math.sin(a), r)
        for a in [i * math.pi * 2 / 5 - math.pi / 2 for i in range(5)]
    )
    leaf = p(
        f"M{x} {num(y - h * 0.35)}q{num(r * 2.2)} {num(-r * 1.6)} {num(r * 3)} {num(-r * 0.4)}"
        f"q{num(-r * 1.2)} {num(r * 1.6)} {num(-r * 3)} {num(r * 0.4)}Z"
    )
    return line(f"M{x} {y}V{num(cy)}") + leaf + petals + circle(x, cy, r * 0.9)


def tree(x, y, h=230):
    w = h * 0.62
    trunk = p(
        f"M{num(x - h * 0.07)} {y}L{num(x - h * 0.05)} {num(y - h * 0.45)}H{num(x + h * 0.05)}L{num(x + h * 0.07)} {y}Z"
    )
    top = y - h * 0.62
    crown = "".join(
        circle(x + dx * w, top + dy * w, rr * w)
        for dx, dy, rr in [
            (-0.28, 0.08, 0.28),
            (0.28, 0.08, 0.28),
            (-0.16, -0.22, 0.3),
            (0.16, -0.22, 0.3),
            (0, 0, 0.36),
        ]
    )
    cover = f'<circle cx="{num(x)}" cy="{num(top - 0.02 * w)}" r="{num(0.34 * w)}" fill="{PAPER}" stroke="none"/>'
    return trunk + crown + cover


def pine(x, y, h=220, snow=False):
    w = h * 0.5
    out = p(f"M{num(x - 14)} {y}V{num(y - h * 0.2)}H{num(x + 14)}V{y}Z")
    for i, (tw, ty) in enumerate([(1.0, 0.18), (0.8, 0.42), (0.58, 0.64)]):
        base, tip = y - h * ty, y - h * (ty + 0.4)
        out += p(
            f"M{num(x - w * tw / 2 * 1.15)} {num(base)}L{num(x)} {num(tip)}L{num(x + w * tw / 2 * 1.15)} {num(base)}Z"
        )
        if snow:
            out += p(
                f"M{num(x - w * tw * 0.18)} {num(tip + h * 0.12)}L{num(x)} {num(tip)}"
                f"L{num(x + w * tw * 0.18)} {num(tip + h * 0.12)}"
                f"Q{num(x)} {num(tip + h * 0.07)} {num(x - w * tw * 0.18)} {num(tip + h * 0.12)}Z"
            )
    return out


def palm(x, y, h=300, lean=30):
    top = (x + lean, y - h)
    out = p(
        f"M{num(x - 16)} {y}Q{num(x + lean * 0.2)} {num(y - h / 2)} {num(top[0] - 8)} {num(top[1])}H{num(top[0] + 8)}"
        f"Q{num(x + lean * 0.4 + 16)} {num(y - h / 2)} {num(x + 16)} {y}Z"
    )
    for a in (-170, -130, -60, -15, 200):
        r = math.radians(a)
        ex, ey = top[0] + 110 * math.cos(r), top[1] + 110 * math.sin(r) + 50
        mx, my = top[0] + 55 * math.cos(r), top[1] + 55 * math.sin(r) - 20
        out += p(
            f"M{num(top[0])} {num(top[1])}Q{num(mx - 10)} {num(my - 18)} {num(ex)} {num(ey)}"
            f"Q{num(mx + 6)} {num(my + 14)} {num(top[0])} {num(top[1])}Z"
        )
    return out + circle(top[0] - 12, top[1] + 14, 12) + circle(top[0] + 12, top[1] + 16, 12)


def fence(x0, x1, y, h=90):
    out = p(f"M{x0} {num(y - h * 0.75)}H{x1}V{num(y - h * 0.58)}H{x0}Z") + p(
        f"M{x0} {num(y - h * 0.35)}H{x1}V{num(y - h * 0.18)}H{x0}Z"
    )
    x = x0 + 20
    while x < x1 - 10:
        out += p(f"M{x - 14} {y}V{num(y - h + 14)}L{x} {y - h}L{x + 14} {num(y - h + 14)}V{y}Z")
        x += 62
    return out


def house(x, y, w=220, door=True):
    h = w * 0.7
    out = p(f"M{num(x + w * 0.7)} {num(y - h - w * 0.3)}h{num(w * 0.12)}v{num(w * 0.25)}h{num(-w * 0.12)}Z")
    out += p(f"M{x} {y}V{num(y - h)}H{num(x + w)}V{y}Z")
    out += p(
        f"M{num(x - w * 0.1)} {num(y - h)}L{num(x + w / 2)} {num(y - h - w * 0.45)}L{num(x + w * 1.1)} {num(y - h)}Z"
    )
    if door:
        out += p(
            f"M{num(x + w * 0.4)} {y}V{num(y - h * 0.55)}"
            f"Q{num(x + w * 0.5)} {num(y - h * 0.65)} {num(x + w * 0.6)} {num(y - h * 0.55)}V{y}Z"
        )
    for wx in (0.1, 0.7) if door else (0.1, 0.4, 0.7):
        out += window(x + w * wx, y - h * 0.8, w * 0.2, h * 0.3)
    return out


def window(x, y, w, h):
    return p(f"M{num(x)} {num(y)}h{num(w)}v{num(h)}h{num(-w)}Z") + line(
        f"M{num(x + w / 2)} {num(y)}v{num(h)}M{num(x)} {num(y + h / 2)}h{num(w)}", 6
    )


def barn(x, y, w=230):
    h = w * 0.6
    out = p(f"M{x} {y}V{num(y - h)}L{num(x + w / 2)} {num(y - h - w * 0.35)}L{num(x + w)} {num(y - h)}V{y}Z")
    dx, dw, dh = x + w * 0.3, w * 0.4, h * 0.7
    out += p(f"M{num(dx)} {y}V{num(y - dh)}h{num(dw)}V{y}Z") + line(
        f"M{num(dx)} {num(y - dh)}L{num(dx + dw)} {y}M{num(dx + dw)} {num(y - dh)}L{num(dx)} {y}"
    )
    return out + circle(x + w / 2, y - h - w * 0.12, w * 0.08)


def waves_top(y):
    """The sea's surface near the top of the sheet, the water below it."""
    d = f"M0 {y}"
    for x in range(0, W + 60, 60):
        d += "q15 -14 30 0q15 14 30 0"
    return line(d)


def sea(y, rng):
    """Open sea from y down to the bottom, with wave lines."""
    d = f"M0 {y}"
    for x in range(0, W, 80):
        d += "q20 -16 40 0q20 16 40 0"
    out = p(d + f"V{H}H0Z")
    for _ in range(3):
        wx, wy = rng.uniform(60, W - 120), rng.uniform(y + 30, H - 30)
        out += line(f"M{num(wx)} {num(wy)}q15 -10 30 0q15 10 30 0", 6)
    return out


def seabed(y):
    return p(f"M0 {y}Q200 {y - 24} 400 {y}Q600 {y + 20} {W} {y - 10}V{H}H0Z")


def seaweed(x, y, h=200, sway=24):
    d = f"M{x} {y}"
    step = h / 4
    for i in range(4):
        side = sway if i % 2 == 0 else -sway
        d += f"q{side} {num(-step / 2)} 0 {num(-step)}"
    return (
        f'<path d="{d}" fill="none" stroke-width="34"/><path d="{d}" fill="none" stroke="{PAPER}" stroke-width="20"/>'
    )


def bubbles(x, y, rng, n=3):
    out = ""
    for i in range(n):
        out += circle(x + rng.uniform(-14, 14), y - i * 44, 10 + 5 * (i % 2))
    return out


def rock(x, y, w=120):
    h = w * 0.5
    return p(
        f"M{num(x - w / 2)} {y}Q{num(x - w / 2)} {num(y - h)} {num(x - w * 0.1)} {num(y - h)}"
        f"Q{num(x + w * 0.2)} {num(y - h * 1.1)} {num(x + w * 0.35)} {num(y - h * 0.6)}"
        f"Q{num(x + w / 2)} {num(y - h * 0.3)} {num(x + w / 2)} {y}Z"
    )


def star(cx, cy, r, points=5, fill=PAPER):
    d = ""
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * 0.48
        d += ("M" if i == 0 else "L") + f"{num(cx + rr * math.cos(a))} {num(cy + rr * math.sin(a))}"
    return p(d + "Z")


def moon(cx, cy, r=50):
    return p(
        f"M{num(cx)} {num(cy - r)}A{num(r)} {num(r)} 0 1 0 {num(cx)} {num(cy + r)}"
        f"A{num(r * 0.75)} {num(r)} 0 1 1 {num(cx)} {num(cy - r)}Z"
    )


def shell(x, y, s=1.0):
    out = p(
        f"M{num(x - 30 * s)} {y}Q{num(x - 30 * s)} {num(y - 40 * s)} {x} {num(y - 40 * s)}"
        f"Q{num(x + 30 * s)} {num(y - 40 * s)} {num(x + 30 * s)} {y}Z"
    )
    return out + line(
        f"M{x} {y}V{num(y - 38 * s)}M{x} {y}L{num(x - 16 * s)} {num(y - 34 * s)}M{x} {y}"
        f"L{num(x + 16 * s)} {num(y - 34 * s)}",
        6,
    )


def road(y, h=70):
    out = p(f"M0 {y}H{W}V{y + h}H0Z")
    for x in range(30, W, 120):
        out += p(f"M{x} {num(y + h / 2 - 6)}h60v12h-60Z")
    return out


def rails(y):
    out = ""
    for x in range(20, W, 56):
        out += p(f"M{x} {y - 6}h24v34h-24Z")
    return out + p(f"M0 {y}H{W}v10H0Z")


def mountains(y, rng):
    out = ""
    for cx, h, w in ((rng.uniform(120, 220), 230, 300), (rng.uniform(520, 640), 200, 280)):
        out += p(f"M{num(cx - w / 2)} {y}L{num(cx)} {num(y - h)}L{num(cx + w / 2)} {y}Z")
        out += p(
            f"M{num(cx - w * 0.15)} {num(y - h * 0.7)}L{num(cx)} {num(y - h)}L{num(cx + w * 0.15)} {num(y - h * 0.7)}"
            f"L{num(cx + w * 0.06)} {num(y - h * 0.62)}L{num(cx)} {num(y - h * 0.72)}"
            f"L{num(cx - w * 0.07)} {num(y - h * 0.62)}Z"
        )
    return out


def city(y, rng):
    out, x = "", 10
    while x < W - 10:
        w, h = rng.uniform(90, 140), rng.uniform(150, 300)
        out += p(f"M{num(x)} {y}V{num(y - h)}h{num(w)}V{y}Z")
        for wy in range(int(y - h + 24), int(y - 50), 60):
            out += window(x + 18, wy, 26, 32) + window(x + w - 44, wy, 26, 32)
        x += w + 14
    return out


def room(floor=430):
    """A wall with a window and a picture, the floor below."""
    return (
        line(f"M0 {floor}H{W}")
        + p(f"M56 {floor + 4}h688v20h-688Z")
        + p("M560 60h170v170h-170Z")
        + line("M645 60v170M560 145h170", 6)
        + p("M540 48h210v16h-210Z")
        + p("M548 64h40q-16 90 0 190h-40Z")
        + p("M742 64h-40q16 90 0 190h40Z")
    )


def table(top=400):
    """A table with a scalloped cloth, seen from the front."""
    d = f"M30 {top}H770V{top + 60}"
    for x in range(770, 30, -74):
        d += f"Q{x - 37} {top + 96} {max(30, x - 74)} {top + 60}"
    return line(f"M0 {top - 6}H{W}", 6) + p(f"M80 {top + 56}h40v110h-40ZM680 {top + 56}h40v110h-40Z") + p(d + "Z")


def plate(cx, y, w=420):
    return p(
        f"M{num(cx - w / 2)} {y}Q{num(cx)} {num(y + w * 0.16)} {num(cx + w / 2)} {y}"
        f"Q{num(cx)} {num(y - w * 0.12)} {num(cx - w / 2)} {y}Z"
    )


def rug(cx, y, w=520):
    return (
        f'<ellipse cx="{num(cx)}" cy="{num(y)}" rx="{num(w / 2)}" ry="{num(w * 0.1)}" fill="{PAPER}"/>'
        + f'<ellipse cx="{num(cx)}" cy="{num(y)}" rx="{num(w / 2 - 34)}" ry="{num(w * 0.1 - 14)}" fill="{PAPER}"/>'
    )


def pond(cx, y, w=360):
    out = f'<ellipse cx="{num(cx)}" cy="{num(y)}" rx="{num(w / 2)}" ry="{num(w * 0.16)}" fill="{PAPER}"/>'
    return out + line(f"M{num(cx - w * 0.3)} {num(y)}q20 -8 40 0M{num(cx + w * 0.1)} {num(y + w * 0.06)}q20 -8 40 0", 6)


def lily(x, y, r=34):
    return p(f"M{x} {y}L{num(x + r)} {num(y - r * 0.12)}A{r} {num(r * 0.4)} 0 1 1 {num(x + r)} {num(y + r * 0.12)}Z")


def reeds(x, y):
    out = ""
    for dx, h in ((-18, 150), (0, 190), (18, 160)):
        out += line(f"M{x + dx} {y}q6 {-h / 2} 0 {-h}", 6)
        out += f'<rect x="{x + dx - 9}" y="{y - h - 4}" width="18" height="50" rx="9" fill="{PAPER}"/>'
    return out


def snowflake(cx, cy, r=18):
    d = "".join(
        f"M{num(cx)} {num(cy)}L{num(cx + r * math.cos(a))} {num(cy + r * math.sin(a))}"
        for a in [i * math.pi / 3 for i in range(6)]
    )
    return line(d, 6)


def snow_ground(y, rng):
    a = rng.uniform(200, 600)
    return p(f"M0 {y}Q{num(a / 2)} {y - 40} {num(a)} {y - 10}Q{num((a + W) / 2)} {y + 20} {W} {y - 30}V{H}H0Z")


def raindrop(x, y, s=1.0):
    return p(
        f"M{x} {num(y - 22 * s)}Q{num(x + 14 * s)} {y} {x} {num(y + 10 * s)}"
        f"Q{num(x - 14 * s)} {y} {x} {num(y - 22 * s)}Z"
    )


def planet(cx, cy, r=60):
    return (
        f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(r * 1.8)}" ry="{num(r * 0.45)}" fill="{PAPER}"'
        f' transform="rotate(-15 {num(cx)} {num(cy)})"/>'
        + circle(cx, cy, r)
        + p(f"M{num(cx - r)} {num(cy)}A{num(r)} {num(r)} 0 0 0 {num(cx + r)} {num(cy)}Z")
        + f'<path d="M{num(cx - r * 1.8)} {num(cy)}A{num(r * 1.8)} {num(r * 0.45)} 0 0 0 {num(cx + r * 1.8)}'
        f' {num(cy)}" transform="rotate(-15 {num(cx)} {num(cy)})" fill="none"/>'
    )


def volcano(x, y, w=300):
    h = w * 0.7
    out = p(f"M{num(x - w / 2)} {y}L{num(x - w * 0.12)} {num(y - h)}H{num(x + w * 0.12)}L{num(x + w / 2)} {y}Z")
    return out + cloud(x, y - h - 50, w * 0.55)


def bench(x, y, w=200):
    return (
        p(f"M{num(x + 20)} {y}v-60h16v60ZM{num(x + w - 36)} {y}v-60h16v60Z")
        + p(f"M{x} {y - 66}h{w}v18h-{w}Z")
        + p(f"M{x} {y - 130}h{w}v40h-{w}Z")
    )


def campfire(x, y):
    return p(f"M{x - 60} {y}l110 -30l10 18l-110 30ZM{x + 60} {y}l-110 -30l-10 18l110 30Z") + p(
        f"M{x} {y - 20}Q{x - 44} {y - 50} {x - 10} {y - 120}Q{x} {y - 80} {x + 14} {y - 96}"
        f"Q{x + 44} {y - 50} {x} {y - 20}Z"
    )


def cone(x, y, h=110):
    return (
        p(f"M{num(x - h * 0.45)} {y}h{num(h * 0.9)}v-14h{num(-h * 0.9)}Z")
        + p(f"M{num(x - h * 0.32)} {y - 14}L{x - 10} {y - h}h20L{num(x + h * 0.32)} {y - 14}Z")
        + line(f"M{num(x - h * 0.24)} {num(y - h * 0.4)}h{num(h * 0.48)}", 6)
    )


def shelf(y, x0=40, x1=300):
    return p(f"M{x0} {y}h{x1 - x0}v18h{x0 - x1}Z") + p(
        f"M{x0 + 20} {y + 18}l20 30h10v-30ZM{x1 - 20} {y + 18}l-20 30h-10v-30Z"
    )


def umbrella_shade(x, y, h=280):
    out = p(f"M{x - 8} {y}V{y - h}h16V{y}Z")
    top = y - h
    d = f"M{x - 160} {top + 40}Q{x} {top - 110} {x + 160} {top + 40}"
    for i in range(4):
        d += f"Q{x + 120 - i * 80} {top + 10} {x + 80 - i * 80} {top + 40}"
    return out + p(d + "Z")


# ---------------------------------------------------------------- settings


def sky(rng, sun_at=None, clouds=2, birds=0):
    out = ""
    if sun_at is not None:
        out += sun(*sun_at)
    spots = [
        (rng.uniform(300, 380), rng.uniform(70, 90)),
        (rng.uniform(560, 640), rng.uniform(80, 110)),
        (rng.uniform(150, 230), rng.uniform(90, 120)),
    ]
    for cx, cy in spots[:clouds]:
        if sun_at is None or abs(cx - sun_at[0]) > 150:
            out += cloud(cx, cy, rng.uniform(130, 170))
    for i in range(birds):
        out += bird(rng.uniform(260, 560), rng.uniform(60, 160), rng.uniform(0.8, 1.2))
    return out


def setting(kind, rng):
    """The scenery behind a subject, and the ground line the subject stands on."""
    g = 470
    if kind == "meadow":
        return (
            sky(rng, (rng.choice([90, 710]), 90), 2)
            + hills(g, rng)
            + ground(g)
            + grass(60, g + 40)
            + grass(740, g + 40),
            g + 20,
        )
    if kind == "farm":
        return sky(rng, (700, 90), 1) + barn(rng.choice([20, 560]), 360, 220) + fence(0, W, 440) + ground(440), 480
    if kind == "garden":
        return sky(rng, (90, 90), 2) + fence(0, W, 420) + ground(420) + flower(56, 530, 90) + flower(744, 530, 100), 490
    if kind == "flowers":
        return (
            sky(rng, (710, 90), 1, 2)
            + ground(440)
            + flower(70, 540, 180, 20)
            + flower(730, 540, 150, 18)
            + grass(170, 520)
            + grass(630, 520),
            470,
        )
    if kind == "pond":
        return (
            sky(rng, (90, 80), 2)
            + ground(380)
            + pond(400, 470, 620)
            + reeds(70, 440)
            + reeds(730, 450)
            + lily(170, 500)
            + lily(610, 510),
            500,
        )
    if kind == "sea":
        return (
            waves_top(60)
            + seabed(490)
            + seaweed(70, 500, 260)
            + seaweed(720, 500, 200)
            + rock(650, 520, 140)
            + bubbles(150, 200, rng)
            + bubbles(660, 220, rng)
        ), 500
    if kind == "beach":
        return (
            sky(rng, (90, 90), 1)
            + line(f"M0 300H{W}")
            + sea(300, rng)
            + p(f"M0 400Q400 360 {W} 410V{H}H0Z")
            + shell(90, 520)
            + shell(700, 510, 0.8),
            480,
        )
    if kind == "open sea":
        return sky(rng, (100, 90), 2, 2) + line(f"M0 260H{W}") + p("M560 260l40 -50h90l50 50Z") + sea(300, rng), 450
    if kind == "jungle":
        return (
            sky(rng, (400, 70), 0)
            + ground(460)
            + palm(60, 470, 380, 40)
            + palm(740, 470, 340, -40)
            + grass(200, 520)
            + grass(600, 520),
            490,
        )
    if kind == "savanna":
        acacia = p("M640 470L652 330L610 270L626 262L660 312L700 250L714 260L676 330L684 470Z") + p(
            "M520 262Q540 200 620 206Q660 170 720 196Q800 190 810 250Q760 286 660 270Q580 290 520 262Z"
        )
        return (
            sky(rng, (110, 100), 1) + ground(460) + hills(460, rng, 40) + acacia + grass(120, 520) + grass(350, 530),
            490,
        )
    if kind == "forest":
        return sky(rng, None, 2) + ground(460) + pine(80, 470, 300) + pine(720, 470, 280) + pine(170, 460, 200), 490
    if kind == "hilltop":
        return (
            sky(rng, None, 3, 3) + hills(470, rng, 70) + ground(470) + flower(80, 530, 80) + flower(720, 530, 70),
            500,
        )
    if kind == "stars":
        out = ground(480)
        for x, y, r in (
            (90, 80, 24),
            (250, 60, 14),
            (620, 70, 18),
            (730, 170, 22),
            (100, 260, 14),
            (700, 330, 14),
            (170, 400, 18),
        ):
            out += star(x, y, r)
        return out + pine(690, 490, 160) + pine(110, 490, 130), 500
    if kind == "night":
        return (
            moon(110, 110, 60)
            + star(660, 80, 24)
            + star(520, 150, 16)
            + star(740, 220, 18)
            + star(280, 70, 14)
            + ground(470),
            500,
        )
    if kind == "ice":
        return (
            sky(rng, None, 1)
            + line(f"M0 330H{W}")
            + sea(330, rng)
            + p("M-20 420Q100 380 300 400Q520 380 820 410V580H-20Z")
            + p("M540 330L590 240L620 270L660 190L720 290L760 330Z")
            + snowflake(90, 120)
            + snowflake(700, 140)
            + snowflake(200, 210)
        ), 490
    if kind == "volcano":
        return (
            sky(rng, None, 0, 2) + volcano(660, 440, 280) + ground(440) + palm(60, 450, 330, 30) + rock(240, 520, 90),
            480,
        )
    if kind == "home":
        return room(430) + rug(400, 470, 560), 480
    if kind == "snow":
        return (
            sky(rng, None, 1)
            + snow_ground(430, rng)
            + pine(80, 450, 260, True)
            + pine(720, 440, 240, True)
            + snowflake(260, 90)
            + snowflake(560, 150)
            + snowflake(680, 60)
            + snowflake(380, 200)
        ), 480
    if kind == "rain":
        drops = "".join(raindrop(rng.uniform(40, 760), rng.uniform(150, 330)) for _ in range(9))
        return (
            cloud(160, 90, 230)
            + cloud(600, 80, 260)
            + drops
            + ground(440)
            + f'<ellipse cx="640" cy="500" rx="110" ry="22" fill="{PAPER}"/>',
            480,
        )
    if kind == "space":
        out = planet(650, 150, 56) + moon(120, 420, 60)
        for x, y, r in (
            (120, 100, 22),
            (300, 60, 14),
            (480, 110, 16),
            (720, 420, 20),
            (600, 500, 14),
            (260, 500, 16),
            (80, 250, 12),
        ):
            out += star(x, y, r)
        return out, 520
    if kind == "sky":
        return sky(rng, (90, 90), 3, 3) + hills(540, rng, 80) + house(620, 520, 110, False), 520
    if kind == "street":
        return (
            sky(rng, (720, 80), 1) + house(30, 380, 200) + house(560, 380, 210) + tree(430, 380, 200) + road(400, 90),
            520,
        )
    if kind == "road":
        return (
            sky(rng, (90, 90), 2) + hills(410, rng, 60) + tree(700, 410, 220) + tree(100, 410, 170) + road(400, 90),
            520,
        )
    if kind == "rails":
        return sky(rng, (700, 80), 2) + mountains(420, rng) + ground(420) + rails(470), 480
    if kind == "city":
        return sky(rng, None, 2) + city(470, rng) + ground(470), 490
    if kind == "site":
        return (
            sky(rng, (710, 90), 1)
            + ground(450)
            + p("M20 460Q120 300 260 460Z")
            + cone(330, 530, 90)
            + cone(720, 530, 110)
            + p("M560 450h140v-40h-140Z")
            + p("M580 410h100v-40h-100Z")
        ), 500
    if kind == "field":
        rows = "".join(line(f"M{x} 560L{400 + (x - 400) * 0.35:.0f} 400", 6) for x in range(-300, 1100, 110))
        return sky(rng, (90, 90), 2) + barn(560, 330, 200) + line(f"M0 400H{W}") + rows, 520
    if kind == "camp":
        return (
            moon(700, 100, 50)
            + star(120, 80, 18)
            + star(400, 60, 14)
            + pine(60, 470, 320)
            + pine(160, 470, 220)
            + ground(460)
            + campfire(660, 520),
            490,
        )
    if kind == "castle":
        return sky(rng, (90, 90), 2, 2) + p("M-20 560Q120 380 400 380Q680 380 820 560Z"), 520
    if kind == "park":
        return (
            sky(rng, (720, 80), 2)
            + ground(420)
            + tree(90, 430, 280)
            + bench(560, 430, 200)
            + line("M0 520Q300 470 800 500", 6),
            480,
        )
    if kind == "table":
        return room(330) + table(440), 456
    if kind == "picnic":
        blanket = p("M60 560L150 400H650L740 560Z") + line("M116 464H684M83 520H717M290 400L250 560M510 400L550 560", 6)
        return sky(rng, (700, 90), 2) + hills(360, rng, 40) + ground(360) + tree(80, 380, 260) + blanket, 470
    if kind == "kitchen":
        return (
            line("M0 380H800")
            + p("M0 380h800v180h-800Z")
            + p("M40 420h320v120h-320ZM440 420h320v120h-320Z")
            + circle(200, 480, 10)
            + circle(600, 480, 10)
            + p("M50 60h200v120h-200Z")
            + shelf(230, 30, 280)
        ), 396
    if kind == "shop":
        awning = "".join(p(f"M{x} 60h100v70q-50 34 -100 0Z") for x in range(0, 800, 100))
        return awning + p("M0 400h800v20h-800Z") + p("M40 420h720v140h-720Z") + line("M40 490h720", 6), 416
    if kind == "playroom":
        return room(430) + shelf(160, 40, 330) + rug(400, 480, 600), 490
    if kind == "bath":
        tiles = "".join(line(f"M0 {y}H800", 5) for y in (90, 170, 250)) + "".join(
            line(f"M{x} 10V300", 5) for x in range(100, 800, 120)
        )
        froth = "".join(
            circle(x, y, r)
            for x, y, r in ((120, 120, 22), (200, 80, 14), (660, 100, 26), (740, 170, 14), (560, 60, 12))
        )
        return p("M0 10h800v290h-800Z") + tiles + p("M30 300h740v30h-740Z") + froth, 380
    raise ValueError(kind)


def front(kind):
    """What stands before the subject in a setting: the side of the bath the duck floats in."""
    if kind == "bath":
        suds = "".join(circle(x, 372, 26) for x in range(70, 740, 48))
        return (
            suds
            + p("M50 330H750V400Q750 500 650 500H150Q50 500 50 400Z")
            + p("M150 500l-30 40h50l20 -40ZM650 500l30 40h-50l-20 -40Z")
            + line("M110 420Q400 440 690 420", 6)
        )
    return ""


# ---------------------------------------------------------------- pages


def page(content):
    x, y, w, h = FRAME
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
        f'<defs><clipPath id="sheet"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="28"/></clipPath></defs>\n'
        f'<rect width="{W}" height="{H}" fill="{PAPER}"/>\n'
        f'<g fill="{PAPER}" stroke="{INK}" stroke-width="{LINE}" stroke-linejoin="round" stroke-linecap="round">\n'
        f'<g clip-path="url(#sheet)">\n{content}\n</g>\n'
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="28" fill="none" stroke-width="8"/>\n'
        f"</g>\n</svg>\n"
    )


def scene(kind, subject, size=400, cx=400, flip=False, extras=(), seed=None):
    """One large clip in a setting; extras are (clip, x, size[, flip]) stood on the same ground."""
    rng = random.Random(seed or subject)
    back, g = setting(kind, rng)
    out = back + clip_on(subject, cx, g, size, flip)
    for e in extras:
        out += clip_on(e[0], e[1], g + (e[3] if len(e) > 3 else 0), e[2], outline=LINE + 1)
    return out + front(kind)


def letter_page(ch, subject):
    """A big letter beside a picture of a word it starts."""
    return line("M0 490H800") + glyph(ch, 60, 50, 400) + clip(subject, 360, 60, 420)


def number_page(n, subject):
    """A big number beside as many pictures to count."""
    out = line("M0 490H800") + glyph(str(n), 50, 60, 380)
    cols = 1 if n == 1 else 2 if n <= 4 else 3
    rows = (n + cols - 1) // cols
    size = min(440 / cols, 450 / rows)
    x0, y0 = 560 - cols * size / 2, 30 + (450 - rows * size) / 2
    for i in range(n):
        r, c = divmod(i, cols)
        left = (cols - min(cols, n - r * cols)) * size / 2  # the last row centred
        out += clip(subject, x0 + left + c * size, y0 + r * size, size * 0.95, outline=BOLD if n < 3 else LINE + 1)
    return out


def apple_tree():
    rng = random.Random("apple tree")
    apples = "".join(
        circle(x, y, 17) + line(f"M{x} {y - 17}l4 -10", 6)
        for x, y in ((330, 180), (420, 130), (480, 230), (300, 260), (390, 290), (520, 160), (250, 200))
    )
    fallen = "".join(circle(x, 508, 18) for x in (180, 560, 610))
    return (
        sky(rng, (700, 90), 1, 2)
        + ground(470)
        + tree(400, 520, 500)
        + apples
        + fallen
        + clip_on("rabbit", 130, 500, 150, outline=LINE + 1)
        + grass(680, 530)
    )


PAGES_BY_THEME = {
    "Animals": {
        "Cat": lambda: scene("home", "cat", 470, extras=[("ball", 670, 140)]),
        "Dog": lambda: scene("garden", "dog", 470, extras=[("ball", 650, 120)]),
        "Bear": lambda: scene("forest", "bear", 470, extras=[("mushroom", 680, 120)]),
        "Bee": lambda: scene("flowers", "bee", 450),
        "Bird": lambda: scene("park", "bird", 430, cx=360),
        "Butterfly": lambda: scene("flowers", "butterfly", 470, seed="bf"),
        "Chick": lambda: scene("farm", "chick", 430, extras=[("egg", 130, 120)]),
        "Duck": lambda: scene("pond", "duck", 450),
        "Frog": lambda: scene("pond", "frog", 430, seed="frog2"),
        "Ladybird": lambda: scene("garden", "ladybird", 430, extras=[("flower", 150, 150), ("flower", 650, 150)]),
        "Owl": lambda: scene("night", "owl", 470),
        "Pig": lambda: scene("farm", "pig", 470, seed="pig2"),
        "Rabbit": lambda: scene("meadow", "rabbit", 450, extras=[("carrot", 120, 140), ("carrot", 680, 140)]),
        "Snail": lambda: scene("garden", "snail", 450, extras=[("mushroom", 660, 130)], seed="sn"),
        "Turtle": lambda: scene("beach", "turtle", 430),
        "Fish": lambda: scene("sea", "fish", 470),
        "Whale": lambda: scene("sea", "whale", 500, seed="wh"),
        "Elephant": lambda: scene("savanna", "elephant", 470, cx=360),
        "Lion": lambda: scene("savanna", "lion", 450, cx=360, seed="li"),
        "Giraffe": lambda: scene("savanna", "giraffe", 500, cx=360, seed="gi"),
        "Monkey": lambda: scene("jungle", "monkey", 450, extras=[("banana", 640, 110)]),
        "Horse": lambda: scene("farm", "horse", 490, seed="ho"),
        "Zebra": lambda: scene("savanna", "zebra", 490, cx=370, seed="ze"),
        "Cow": lambda: scene("meadow", "cow", 470, seed="co"),
        "Sheep": lambda: scene("meadow", "sheep", 470, seed="sh", extras=[("flower", 700, 140)]),
        "Penguin": lambda: scene("ice", "penguin", 450, cx=360),
        "Mouse": lambda: scene("home", "mouse", 430, extras=[("cheese", 660, 150)], seed="mo"),
        "Fox": lambda: scene("forest", "fox", 450, seed="fo"),
        "Hen": lambda: scene("farm", "hen", 450, extras=[("egg", 660, 100)], seed="he"),
        "Dinosaur": lambda: scene("volcano", "dinosaur", 500, cx=380),
        "Octopus": lambda: scene("sea", "octopus", 470, seed="oc"),
        "Crab": lambda: scene("beach", "crab", 450, seed="cr"),
    },
    "Letters": {
        **{
            f"{ch}-{s.capitalize()}": (lambda ch=ch, s=s: letter_page(ch, s))
            for ch, s in [
                ("A", "apple"),
                ("B", "bus"),
                ("C", "cat"),
                ("D", "dog"),
                ("E", "elephant"),
                ("F", "fish"),
                ("G", "giraffe"),
                ("H", "horse"),
                ("I", "icecream"),
                ("J", "teddy"),
                ("K", "kite"),
                ("L", "lion"),
                ("M", "mouse"),
                ("N", "nest"),
                ("O", "octopus"),
                ("P", "pig"),
                ("Q", "crown"),
                ("R", "rabbit"),
                ("S", "sun"),
                ("T", "train"),
                ("U", "umbrella"),
                ("V", "van"),
                ("W", "whale"),
                ("X", "xylophone"),
                ("Y", "yoyo"),
                ("Z", "zebra"),
            ]
        },
        **{
            f"{n}-{s.capitalize()}": (lambda n=n, s=s: number_page(n, s))
            for n, s in [(1, "sun"), (2, "duck"), (3, "apple"), (4, "star"), (5, "ladybird"), (6, "egg")]
        },
    },
    "Places": {
        "Car": lambda: scene("street", "car", 420, cx=400),
        "Bus": lambda: scene("street", "bus", 440, seed="bu"),
        "Train": lambda: scene("rails", "train", 470),
        "Plane": lambda: scene("sky", "plane", 460, seed="pl"),
        "Rocket": lambda: scene("space", "rocket", 520, cx=380),
        "Boat": lambda: scene("open sea", "boat", 460, cx=380, seed="bo"),
        "Truck": lambda: scene("road", "truck", 440),
        "Tractor": lambda: scene("field", "tractor", 420, cx=330),
        "Bicycle": lambda: scene("park", "bicycle", 420, cx=330, seed="bi"),
        "Helicopter": lambda: scene("city", "helicopter", 400, seed="he2"),
        "FireEngine": lambda: scene("street", "fire_engine", 460, seed="fe"),
        "Digger": lambda: scene("site", "digger", 440, cx=420),
        "Submarine": lambda: scene("sea", "submarine", 440, seed="su"),
        "Van": lambda: scene("road", "van", 420, seed="va"),
        "House": lambda: scene("garden", "house", 430, seed="ho2"),
        "Castle": lambda: scene("castle", "castle", 470),
        "Tent": lambda: scene("camp", "tent", 400, cx=380),
        "Boy": lambda: scene("park", "boy", 400, cx=340, extras=[("ball", 700, 130)], seed="boy"),
        "Girl": lambda: scene("meadow", "girl", 400, extras=[("kite", 660, 180, -260)], seed="girl"),
        "Mum": lambda: scene("home", "mum", 420, extras=[("flower", 680, 140)], seed="mum"),
        "Dad": lambda: scene("park", "dad", 420, cx=340, seed="dad"),
        "Baby": lambda: scene("playroom", "baby", 400, extras=[("teddy", 660, 150), ("blocks", 140, 130)]),
        "Grandma": lambda: scene("garden", "grandma", 420, seed="gm"),
        "Grandpa": lambda: scene("park", "grandpa", 420, cx=320, seed="gp"),
        "Sun": lambda: scene("hilltop", "sun", 420, seed="sun"),
        "Rainbow": lambda: scene("meadow", "rainbow", 520, seed="rb"),
        "Rain": lambda: scene("rain", "umbrella", 400, cx=330),
        "Snowman": lambda: scene("snow", "snowman", 420),
        "Moon": lambda: scene("stars", "moon", 440, seed="mn"),
        "Balloon": lambda: scene(
            "sky", "balloon", 440, seed="ba", extras=[("balloon", 150, 260, -120), ("balloon", 650, 240, -150)]
        ),
        "Storm": lambda: scene("rain", "storm", 420, cx=420, seed="st"),
        "AppleTree": lambda: apple_tree(),
    },
    "Things": {
        "Apple": lambda: scene("table", "apple", 430),
        "Banana": lambda: scene("kitchen", "banana", 420),
        "Cake": lambda: scene("table", "cake", 460, seed="ca"),
        "Carrot": lambda: scene("shop", "carrot", 380, extras=[("carrot", 140, 160), ("carrot", 660, 160)]),
        "Cherries": lambda: scene("picnic", "cherries", 400),
        "Egg": lambda: scene("kitchen", "egg", 360, extras=[("egg", 140, 130), ("egg", 660, 130)], seed="eg"),
        "IceCream": lambda: scene("beach", "icecream", 440, seed="ic"),
        "Lollipop": lambda: scene("shop", "lollipop", 420, seed="lo"),
        "Pear": lambda: scene("picnic", "pear", 400, seed="pe"),
        "Pizza": lambda: scene("table", "pizza", 460, seed="pi"),
        "Strawberry": lambda: scene("picnic", "strawberry", 400, seed="sb"),
        "Mushroom": lambda: scene("forest", "mushroom", 400, seed="mu"),
        "Grapes": lambda: scene("shop", "grapes", 400, seed="gr", extras=[("pear", 130, 140), ("apple", 670, 140)]),
        "Watermelon": lambda: scene("picnic", "watermelon", 440, seed="wm"),
        "Orange": lambda: scene("kitchen", "orange", 380, seed="or", extras=[("orange", 660, 130)]),
        "Cupcake": lambda: scene("table", "cupcake", 440, seed="cu"),
        "Cookie": lambda: scene("kitchen", "cookie", 380, seed="ck", extras=[("cookie", 130, 130)]),
        "Bread": lambda: scene("kitchen", "bread", 400, seed="br"),
        "Cheese": lambda: scene("table", "cheese", 460, seed="ch"),
        "Teddy": lambda: scene("playroom", "teddy", 420, seed="te"),
        "Robot": lambda: scene("playroom", "robot", 420, seed="ro", extras=[("ball", 130, 120)]),
        "Blocks": lambda: scene("playroom", "blocks", 400, seed="bl"),
        "Top": lambda: scene("playroom", "top", 380, seed="to", extras=[("yoyo", 660, 130)]),
        "Ball": lambda: scene("park", "ball", 360, cx=340, seed="ba2"),
        "Drum": lambda: scene("playroom", "drum", 400, seed="dr"),
        "Kite": lambda: scene("sky", "kite", 420, seed="ki"),
        "Xylophone": lambda: scene("playroom", "xylophone", 420, seed="xy"),
        "Crown": lambda: scene("castle", "crown", 380, seed="cw"),
        "Heart": lambda: scene("meadow", "heart", 400, seed="ht", extras=[("flower", 110, 150), ("flower", 690, 150)]),
        "Flower": lambda: scene("garden", "flower", 440, seed="fl"),
        "Cactus": lambda: scene("savanna", "cactus", 420, seed="cc"),
        "Duck": lambda: scene("bath", "duck", 380, seed="bd"),
    },
}


def main():
    for theme, pages in PAGES_BY_THEME.items():
        folder = os.path.join(PAGES, theme)
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name.endswith(".svg"):
                os.remove(os.path.join(folder, name))
        for name, draw in pages.items():
            with open(os.path.join(folder, name + ".svg"), "w") as f:
                f.write(page(draw()))


if __name__ == "__main__":
    main()
