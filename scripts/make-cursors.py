#!/usr/bin/env python3
"""Draws the 21 tool cursors as cursor art text into resources/cursors/.

Each cursor is 32 x 32: '.' transparent, 'X' black, 'o' white. Shapes are drawn in black (with
white insides where a shape is hollow) and every transparent pixel touching black is then turned
white, so that each cursor has a white rim and shows on any colour. The generated files are the
sources that the build embeds; run this script again only to redraw them.
"""
import math
import os
import random

SIZE = 32
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "cursors")


class Art:
    def __init__(self):
        self.px = [["." for _ in range(SIZE)] for _ in range(SIZE)]

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < SIZE and 0 <= y < SIZE else "."

    def line(self, x0, y0, x1, y1, c="X"):
        steps = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(steps + 1):
            t = i / steps if steps else 0
            self.set(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), c)

    def region(self, inside, outline="X", fill="o"):
        """Draws the pixel set inside(x, y): its border pixels in outline, the rest in fill."""
        for y in range(SIZE):
            for x in range(SIZE):
                if not inside(x, y):
                    continue
                border = any(not inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if border:
                    self.set(x, y, outline)
                elif fill is not None:
                    self.set(x, y, fill)

    def rim(self):
        """Turns every transparent pixel that touches black (8 neighbours) white."""
        black = {(x, y) for y in range(SIZE) for x in range(SIZE) if self.px[y][x] == "X"}
        for y in range(SIZE):
            for x in range(SIZE):
                if self.px[y][x] == "." and any((x + dx, y + dy) in black for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    self.px[y][x] = "o"

    def text(self, hot):
        rows = ["".join(r) for r in self.px]
        return "hotspot %d %d\n" % hot + "\n".join(rows) + "\n"


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    """Pixel centres inside the polygon (even-odd rule)."""

    def inside(x, y):
        px, py = x + 0.0, y + 0.0
        result = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > py) != (y1 > py):
                xc = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
                if px < xc:
                    result = not result
        return result

    return inside


def ring(art, c, diameter):
    """A one-pixel ring exactly `diameter` pixels across around pixel centre c (or between
    pixels for even diameters)."""
    centre = c if diameter % 2 else c - 0.5
    art.region(disc(centre, centre, diameter / 2), outline="X", fill=None)


def centre_dot(art, x, y):
    art.set(x, y, "X")


def pen_cross(hot, arm, gap, ring_diameter=None):
    art = Art()
    c = hot[0]
    for d in range(gap, arm + 1):
        for sx, sy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            art.set(c + sx * d, c + sy * d, "X")
    if ring_diameter:
        ring(art, c, ring_diameter)
    centre_dot(art, c, c)
    art.rim()
    return art.text(hot)


def pen_ring(diameter):
    art = Art()
    ring(art, 16, diameter)
    centre_dot(art, 16, 16)
    art.rim()
    return art.text((16, 16))


def spray(radius, seed):
    """A cloud of single dots inside the radius, spaced so that their rims stay apart."""
    art = Art()
    rng = random.Random(seed)
    dots = [(16, 16)]
    for _ in range(4000):
        x, y = rng.randint(16 - radius, 16 + radius), rng.randint(16 - radius, 16 + radius)
        if (x - 16) ** 2 + (y - 16) ** 2 > radius * radius:
            continue
        if all((x - a) ** 2 + (y - b) ** 2 >= 10 for a, b in dots):
            dots.append((x, y))
    for x, y in dots:
        art.set(x, y, "X")
    art.rim()
    return art.text((16, 16))


def rotate(points, angle, about):
    ca, sa = math.cos(angle), math.sin(angle)
    ax, ay = about
    return [(ax + (x - ax) * ca - (y - ay) * sa, ay + (x - ax) * sa + (y - ay) * ca) for x, y in points]


def filler():
    """A paint bucket tipped over to the left with its handle up, paint running from its lip
    into a drop; the hot spot is the drop's lowest pixel."""
    art = Art()

    def tipped(points):
        # Drawn upright (mouth up), then turned 120 degrees to the left and moved up-left.
        return [(x - 5, y - 2.5) for x, y in rotate(points, -math.radians(120), (20, 12))]

    art.region(polygon(tipped([(13.5, 5), (27.5, 5), (25, 20), (16, 20)])), outline="X", fill="o")
    # The open mouth shows the paint inside: a dark band along the lip.
    art.region(polygon(tipped([(13.6, 5.1), (27.4, 5.1), (27.1, 7.6), (13.9, 7.6)])), outline="X", fill="X")
    # The handle: a loop over the bucket's side.
    for t in range(0, 181, 3):
        a = math.radians(t)
        ((x, y),) = tipped([(20.5 + 9 * math.cos(a), 14 + 9 * math.sin(a))])
        if art.get(round(x), round(y)) == ".":
            art.set(round(x), round(y), "X")
    # Paint running from the lower end of the lip into a drop hanging at (8, 22).
    ((mx, my),) = tipped([(14.2, 6.5)])
    art.region(polygon([(mx - 1.2, my), (mx + 1.2, my), (9.3, 19), (6.7, 19)]), outline="X", fill="X")
    art.region(disc(8, 20, 2.3), outline="X", fill="X")
    art.set(8, 22, "X")
    art.rim()
    return art.text((8, 22))


def gum():
    """An eraser block lying at 45 degrees; the hot spot is the middle of its rubbing face."""
    art = Art()
    ux, uy = 1 / math.sqrt(2), -1 / math.sqrt(2)  # along the block, towards the upper right
    vx, vy = 1 / math.sqrt(2), 1 / math.sqrt(2)  # across the block
    hx, hy, half, length = 9, 18, 5, 19

    def corner(a, b):
        return (hx + ux * a + vx * b, hy + uy * a + vy * b)

    block = [corner(0, -half), corner(length, -half), corner(length, half), corner(0, half)]
    art.region(polygon(block), outline="X", fill="o")
    # The paper sleeve: a dark band across the upper half of the block.
    sleeve = [corner(9, -half), corner(13, -half), corner(13, half), corner(9, half)]
    art.region(polygon(sleeve), outline="X", fill="X")
    art.set(hx, hy, "X")
    art.rim()
    return art.text((hx, hy))


def line_cursor():
    art = Art()
    art.line(4, 27, 27, 4)
    art.rim()
    return art.text((4, 27))


def rect_cursor(filled):
    art = Art()
    art.region(lambda x, y: 4 <= x <= 27 and 4 <= y <= 27, outline="X", fill="X" if filled else None)
    art.rim()
    return art.text((4, 4))


def circ_cursor(filled):
    art = Art()
    art.region(disc(15, 15, 12.75), outline="X", fill="X" if filled else None)
    art.rim()
    return art.text((6, 6))


def main():
    cursors = {
        "PEN2": pen_cross((7, 7), arm=7, gap=2),
        "PEN5": pen_cross((9, 9), arm=9, gap=5, ring_diameter=7),
        "FILLER": filler(),
        "GUM": gum(),
        "LINE": line_cursor(),
        "RECT": rect_cursor(False),
        "RECTFILL": rect_cursor(True),
        "CIRC": circ_cursor(False),
        "CIRCFILL": circ_cursor(True),
    }
    for tag, diameter in ((10, 11), (15, 15), (20, 21), (25, 25), (40, 29), (60, 32)):
        cursors["PEN%d" % tag] = pen_ring(diameter)
    for tag, radius in ((10, 4), (15, 6), (20, 8), (25, 10), (40, 12), (60, 14)):
        cursors["SPRUZ%d" % tag] = spray(radius, seed=tag)
    os.makedirs(OUT, exist_ok=True)
    for name, text in sorted(cursors.items()):
        with open(os.path.join(OUT, name + ".cur.txt"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
