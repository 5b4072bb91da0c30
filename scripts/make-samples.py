#!/usr/bin/env python3
"""Makes the sample pictures of the program folder from their SVG sources in art/:
art/clips/NAME.svg becomes the clip art samples/Clips/NAME.png (384 x 384), and
art/backgrounds/PAGE/NAME.svg becomes the colouring page samples/Bmps/PAGE/NAME.bmp (1600 x 1120,
two colours). Pictures are drawn with rsvg-convert and written with ImageMagick; the output is
committed, so neither the program nor its build needs these tools.

Every pixel of the output is one of the colours its drawing names: the soft edge pixels of the
drawing tool are given the nearest colour found next to them, so that the fill tool of the
program fills each part of a picture cleanly, without a fringe left behind. Colouring pages are
black outlines on white, written as 1-bit BMP files."""
import os
import re
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
SAMPLES = os.path.join(HERE, "..", "samples")
CLIP_SIZE = 384
PAGE_SIZE = (1600, 1120)
REACH = 2  # how far around an edge pixel the colours of its neighbours are looked for


def render(svg, width, height, out_png):
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-b", "white", "-o", out_png, svg], check=True)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # P6 header: magic, width, height, maximum, each followed by white space.
    parts = data.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    pixels = parts[4][: width * height * 3]
    return width, height, [tuple(pixels[i : i + 3]) for i in range(0, len(pixels), 3)]


def write_ppm(path, width, height, pixels):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(bytes(c for p in pixels for c in p))


def drawing_colours(svg):
    text = open(svg).read()
    colours = {tuple(int(h[i : i + 2], 16) for i in (0, 2, 4)) for h in re.findall(r"#([0-9a-fA-F]{6})\b", text)}
    colours.add((255, 255, 255))
    return colours


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b))


def snap_to_colours(width, height, pixels, colours):
    """Each pixel not of a drawing colour takes the nearest drawing colour among its neighbours
    (or among all drawing colours when no neighbour has one)."""
    out = list(pixels)
    for y in range(height):
        for x in range(width):
            p = pixels[y * width + x]
            if p in colours:
                continue
            near = set()
            for ny in range(max(0, y - REACH), min(height, y + REACH + 1)):
                row = ny * width
                for nx in range(max(0, x - REACH), min(width, x + REACH + 1)):
                    q = pixels[row + nx]
                    if q in colours:
                        near.add(q)
            out[y * width + x] = min(near or colours, key=lambda c: distance(c, p))
    return out


def make_clip(svg, out_png, work):
    png, ppm = os.path.join(work, "clip.png"), os.path.join(work, "clip.ppm")
    render(svg, CLIP_SIZE, CLIP_SIZE, png)
    subprocess.run(["convert", png, "-background", "white", "-flatten", ppm], check=True)
    width, height, pixels = read_ppm(ppm)
    write_ppm(ppm, width, height, snap_to_colours(width, height, pixels, drawing_colours(svg)))
    subprocess.run(["convert", ppm, "-strip", "PNG8:" + out_png], check=True)


def make_page(svg, out_bmp, work):
    png = os.path.join(work, "page.png")
    render(svg, PAGE_SIZE[0], PAGE_SIZE[1], png)
    subprocess.run(
        [
            "convert",
            png,
            "-background",
            "white",
            "-flatten",
            "-threshold",
            "50%",
            "-type",
            "bilevel",
            "BMP3:" + out_bmp,
        ],
        check=True,
    )


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


def main():
    with tempfile.TemporaryDirectory() as work:
        clips = os.path.join(SAMPLES, "Clips")
        fresh_folder(clips)
        for name in sorted(os.listdir(os.path.join(ART, "clips"))):
            if name.endswith(".svg"):
                make_clip(os.path.join(ART, "clips", name), os.path.join(clips, name[:-4] + ".png"), work)
        bmps = os.path.join(SAMPLES, "Bmps")
        fresh_folder(bmps)
        for page in sorted(os.listdir(os.path.join(ART, "backgrounds"))):
            source = os.path.join(ART, "backgrounds", page)
            os.makedirs(os.path.join(bmps, page))
            for name in sorted(os.listdir(source)):
                if name.endswith(".svg"):
                    make_page(os.path.join(source, name), os.path.join(bmps, page, name[:-4] + ".bmp"), work)


if __name__ == "__main__":
    main()
