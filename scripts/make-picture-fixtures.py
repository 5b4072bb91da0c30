#!/usr/bin/env python3
"""Writes tests/fixtures/pictures/hostile/: small picture files of many kinds, each claiming a
picture of 20000 x 20000 or more in a way a careless header check misses (a kind under another
kind's name, bytes a decoder passes over before the size, sizes stored in a rarer way, sizes in
relative units). The program must refuse every one before it takes memory for the claim. Beside
them, files whose headers pass every check but which make the image decoding library's readers
take gigabytes and minutes (found by fuzzing those readers): the program must survive them,
which it does by decoding such kinds in a decoder process of its own. They seed the fuzz target
of the picture header checks and fill the folders of the end-to-end test of hostile pictures.
Every file is built here byte by byte; run again after changing this script.

With --large FOLDER it writes, instead, pictures that tell the truth about their size but cost
too much to decode, too large to keep in the repository (the end-to-end test makes them at test
time): a 100 x 100 PNG whose data inflates to tens of gigabytes of zeros, a progressive photograph
of 8192 x 4608 (made with ImageMagick's convert), a progressive JPEG of thousands of scans, an
SVG of huge path data and one of deep nesting.
"""
import os
import struct
import subprocess
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "pictures", "hostile")
HUGE = 20000


def gif(screen, frame, stray=b""):
    header = b"GIF89a" + struct.pack("<HH", *screen) + b"\x00\x00\x00"
    descriptor = b"," + struct.pack("<HHHH", 0, 0, *frame) + b"\x00"
    return header + stray + descriptor + b"\x02\x02\x4c\x01\x00;"


def jpeg(before_frame):
    app0 = b"\xff\xe0" + struct.pack(">H", 16) + b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, HUGE, HUGE, 1) + b"\x01\x11\x00"
    return b"\xff\xd8" + app0 + before_frame + sof + b"\xff\xd9"


def tiff_signed():
    def entry(tag, kind, value):
        return struct.pack("<HHI", tag, kind, 1) + struct.pack(
            "<i" if kind == 9 else "<HH", *((value,) if kind == 9 else (value, 0))
        )

    entries = [
        entry(256, 9, HUGE),
        entry(257, 9, HUGE),
        entry(258, 3, 8),
        entry(259, 3, 1),
        entry(262, 3, 1),
        entry(273, 4, 8),
        entry(277, 3, 1),
        entry(278, 9, HUGE),
        entry(279, 4, 1),
    ]
    return b"II*\x00" + struct.pack("<I", 8) + struct.pack("<H", len(entries)) + b"".join(entries) + b"\x00" * 8


def iff_two_headers():
    def bmhd(width, height):
        return (
            b"BMHD"
            + struct.pack(">I", 20)
            + struct.pack(">HHhhBBBBHBBhh", width, height, 0, 0, 1, 0, 0, 0, 0, 1, 1, width, height)
        )

    body = b"BODY" + struct.pack(">I", 4) + b"\x00" * 4
    cmap = b"CMAP" + struct.pack(">I", 6) + b"\x00\x00\x00\xff\xff\xff"
    chunks = bmhd(1, 1) + cmap + bmhd(HUGE, HUGE) + body
    return b"FORM" + struct.pack(">I", 4 + len(chunks)) + b"ILBM" + chunks


def rle_bmp(width, height, data):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 2835, 2835, 2, 0)
    offset = 14 + 40 + 8
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + b"\xff\xff\xff\x00" * 2 + data


FILES = {
    # A GIF under a PNG name: the decoder goes by content.
    "gif-named.png": gif((HUGE, HUGE), (HUGE, HUGE)),
    # Stray bytes before the frame, which the decoder passes over.
    "stray-bytes.gif": gif((1, 1), (HUGE, HUGE), stray=b"\x00\x07junk"),
    # A restart marker, then garbage, before the frame header.
    "restart-before-frame.jpg": jpeg(b"\xff\xd0"),
    "garbage-before-frame.jpg": jpeg(b"garbage\x00"),
    "signed-sizes.tif": tiff_signed(),
    "second-header.iff": iff_two_headers(),
    "huge.xpm": b'/* XPM */\nstatic char *huge[] = {\n"%d %d 1 1",\n"a c #FFFFFF",\n"aaaa"\n};\n' % (HUGE, HUGE),
    "huge.xv": b"P7 332\n#XVVERSION:Version 2.28\n#END_OF_COMMENTS\n%d %d 255\n" % (HUGE, HUGE),
    "em-sizes.svg": b'<svg xmlns="http://www.w3.org/2000/svg" width="3000em" height="3000ex">'
    b'<rect width="10" height="10"/></svg>',
    "percent-sizes.svg": b'<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%">'
    b'<rect width="100000" height="100000" fill="#f00"/></svg>',
    "nan-sizes.svg": b'<svg xmlns="http://www.w3.org/2000/svg" width="nan" height="nan">'
    b'<rect width="100000" height="100000" fill="#f00"/></svg>',
    # A BMP under a PNG name; then run-length files claiming more than their data could cover.
    "bmp-named.png": rle_bmp(2052, 15618, b"\x00\x01"),
    "short-rle.bmp": rle_bmp(2052, 15618, (b"\xff\x00" * 8 + b"\x04\x00" + b"\x00\x00") * 60 + b"\x00\x01"),
}

# Files for the library's readers themselves, each passing the header checks.
LIBRARY_BREAKERS = {
    # 69 bytes claiming 517 x 5: the library's reader, lost among its blocks, takes the letters of
    # a later signature ("IF", "89") for a frame of 17993 x 14648 and decodes it, taking 2.3 GB
    # and 19 seconds.
    "frame-from-signature.gif": bytes.fromhex(
        "474946383961f80005005249462c00020000050005004946383861f80005005249462c000204474946383961"
        "00050005000000f80005005249462c00020000050005000000"
    ),
    # 140 bytes: one line of a hundred million pixels, dashed every tenth of a pixel. The
    # rasteriser makes every dash before it clips: more than a gigabyte after 30 seconds, and
    # growing.
    "endless-dashes.svg": b'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><path d="M0 0 '
    b'L100000000 100" stroke="#000" stroke-width="1" stroke-dasharray="0.1"/></svg>\n',
}


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bomb(width, height, megabytes):
    """White rows, then megabytes of zeros in the same data stream (about a thousandth of that
    in the file): every further megabyte of zeros compresses to the same bytes."""
    z = zlib.compressobj(9)
    rows = (b"\x00" + b"\xff" * (width * 3)) * height
    stream = z.compress(rows) + z.compress(b"\x00" * (1 << 20)) + z.flush(zlib.Z_SYNC_FLUSH)
    megabyte = z.compress(b"\x00" * (1 << 20)) + z.flush(zlib.Z_SYNC_FLUSH)
    stream += megabyte * (megabytes - 2) + z.flush(zlib.Z_FINISH)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", stream) + png_chunk(b"IEND", b"")


def progressive_jpeg(path, size, pattern="gradient:#3060c0-#f0d040"):
    subprocess.run(["convert", "-size", size, pattern, "-interlace", "JPEG", "-quality", "80", path], check=True)


def with_repeated_last_scan(jpeg, times):
    """The file with its last scan repeated: each repetition is one more scan to decode."""
    scan = jpeg.rfind(b"\xff\xda")
    return jpeg[:-2] + jpeg[scan:-2] * times + b"\xff\xd9"


def huge_path_svg(megabytes):
    step = b" l 3 4 -3 -4" * 1000
    body = step * (megabytes * 1024 * 1024 // len(step))
    return (
        b'<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><path fill="#f00" d="M10 10'
        + body
        + b'"/></svg>'
    )


def deep_svg(depth):
    return (
        b'<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300">'
        + b"<g>" * depth
        + b'<rect width="400" height="300" fill="#0f0"/>'
        + b"</g>" * depth
        + b"</svg>"
    )


def write_large(folder):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "bomb.png"), "wb") as out:
        out.write(png_bomb(100, 100, 58 * 1024))
    progressive_jpeg(os.path.join(folder, "panorama.jpg"), "8192x4608")
    small = os.path.join(folder, "scans.jpg")
    progressive_jpeg(small, "640x480")
    with open(small, "rb") as f:
        many = with_repeated_last_scan(f.read(), 5000)
    with open(small, "wb") as out:
        out.write(many)
    with open(os.path.join(folder, "long-path.svg"), "wb") as out:
        out.write(huge_path_svg(32))
    with open(os.path.join(folder, "deep.svg"), "wb") as out:
        out.write(deep_svg(1000000))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--large":
        write_large(sys.argv[2])
        return
    os.makedirs(ROOT, exist_ok=True)
    for name, data in {**FILES, **LIBRARY_BREAKERS}.items():
        with open(os.path.join(ROOT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
