#!/usr/bin/env python3
"""Writes the BMP test fixtures: tests/fixtures/bmp/good/*.bmp, each with a .expect file naming the
pixels a reader must produce, and tests/fixtures/bmp/bad/*.bmp, malformed files a reader must
reject. Every file is built here byte by byte; run again after changing this script.

.expect format: line 1 "width height format alpha"; line 2 the colour table as 0x00BBGGRR hex
words (empty line when there is none); then one line per pixel row, top row first, of 0xAARRGGBB
hex words.
"""
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "bmp")

BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS, BI_JPEG, BI_ALPHABITFIELDS = 0, 1, 2, 3, 4, 6


def file_header(total, offset):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, offset)


def info_header(size, width, height, bits, compression=BI_RGB, size_image=0, colors_used=0, masks=(0, 0, 0, 0)):
    base = struct.pack(
        "<IiiHHIIiiII", size, width, height, 1, bits, compression, size_image, 2835, 2835, colors_used, 0
    )
    if size == 40:
        return base
    extra = struct.pack("<IIII", *masks)
    if size == 52:
        return base + extra[:12]
    if size == 56:
        return base + extra
    # 108 and 124: colour space "sRGB", end points, gammas, and for 124 intent and profile.
    v4 = base + extra + b"BGRs" + bytes(36) + bytes(12)
    return v4 if size == 108 else v4 + struct.pack("<IIII", 4, 0, 0, 0)


def bmp(
    width,
    height,
    bits,
    data,
    palette=(),
    compression=BI_RGB,
    header_size=40,
    masks=(0, 0, 0, 0),
    trailing_masks=b"",
    colors_used=0,
    size_image=None,
    palette_entry=4,
    offset=None,
):
    if header_size == 12:
        header = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        header = info_header(
            header_size,
            width,
            height,
            bits,
            compression,
            len(data) if size_image is None else size_image,
            colors_used,
            masks,
        )
    table = b"".join(struct.pack("<BBB", b, g, r) + (b"\0" if palette_entry == 4 else b"") for (r, g, b) in palette)
    start = 14 + len(header) + len(trailing_masks) + len(table)
    if offset is None:
        offset = start
    body = header + trailing_masks + table
    return file_header(14 + len(body) + len(data), offset) + body + data


# ---- the reference pictures -----------------------------------------------------------------


def colour(x, y):
    return ((x * 37 + y * 11 + 5) % 256, (x * 13 + y * 71 + 100) % 256, (x * 97 + y * 29 + 200) % 256)


def pixel(r, g, b, a=255):
    return (a << 24) | (r << 16) | (g << 8) | b


def tcolor(r, g, b):
    return r | (g << 8) | (b << 16)


def pad(row):
    return row + bytes((-len(row)) % 4)


def rows_bottom_up(height, make_row, top_down=False):
    order = range(height) if top_down else range(height - 1, -1, -1)
    return b"".join(pad(make_row(y)) for y in order)


def palette_of(n):
    return [((i * 53 + 7) % 256, (i * 101 + 31) % 256, (i * 197 + 63) % 256) for i in range(n)]


def write_expect(path, width, height, fmt, alpha, palette, grid):
    with open(path, "w") as out:
        out.write(f"{width} {height} {fmt} {1 if alpha else 0}\n")
        out.write(" ".join(f"{tcolor(*c):06X}" for c in palette) + "\n")
        for y in range(height):
            out.write(" ".join(f"{grid[y][x]:08X}" for x in range(width)) + "\n")


GOOD = {}
BAD = {}


def good(name, data, width, height, fmt, grid, palette=(), alpha=False):
    GOOD[name] = (data, (width, height, fmt, alpha, list(palette), grid))


def truecolour_fixtures():
    w, h = 9, 5
    grid = [[pixel(*colour(x, y)) for x in range(w)] for y in range(h)]

    def row24(y):
        return b"".join(struct.pack("<BBB", *reversed(colour(x, y))) for x in range(w))

    good("rgb24", bmp(w, h, 24, rows_bottom_up(h, row24)), w, h, "pf24bit", grid)
    good("rgb24_topdown", bmp(w, -h, 24, rows_bottom_up(h, row24, top_down=True)), w, h, "pf24bit", grid)
    # The last row's padding is missing, as some writers leave it out.
    good("rgb24_unpadded_end", bmp(w, h, 24, rows_bottom_up(h, row24)[:-1]), w, h, "pf24bit", grid)
    good("rgb24_huge_sizeimage", bmp(w, h, 24, rows_bottom_up(h, row24), size_image=0xFFFFFFF0), w, h, "pf24bit", grid)
    # Pixel data placed after a gap following the headers.
    gapped = bmp(w, h, 24, b"", offset=54 + 10)
    gapped = gapped[:2] + struct.pack("<I", 64 + len(rows_bottom_up(h, row24))) + gapped[6:]
    good("rgb24_gap", gapped + bytes(10) + rows_bottom_up(h, row24), w, h, "pf24bit", grid)
    good("rgb24_core", bmp(w, h, 24, rows_bottom_up(h, row24), header_size=12), w, h, "pf24bit", grid)
    good("rgb24_v5", bmp(w, h, 24, rows_bottom_up(h, row24), header_size=124), w, h, "pf24bit", grid)

    def row32(y):  # the fourth byte is junk the reader must ignore
        return b"".join(struct.pack("<BBBB", *reversed(colour(x, y)), 0x5A) for x in range(w))

    good("rgb32", bmp(w, h, 32, rows_bottom_up(h, row32)), w, h, "pf32bit", grid)
    good(
        "rgb32_bitfields",
        bmp(
            w,
            h,
            32,
            rows_bottom_up(h, row32),
            compression=BI_BITFIELDS,
            trailing_masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF),
        ),
        w,
        h,
        "pf32bit",
        grid,
    )

    # Red and blue swapped by the masks.
    def row32_rgba(y):
        return b"".join(struct.pack("<BBBB", *colour(x, y), 0) for x in range(w))

    good(
        "rgb32_swapped_masks",
        bmp(
            w,
            h,
            32,
            rows_bottom_up(h, row32_rgba),
            compression=BI_BITFIELDS,
            trailing_masks=struct.pack("<III", 0xFF, 0xFF00, 0xFF0000),
        ),
        w,
        h,
        "pf32bit",
        grid,
    )

    # 10 bits a channel (2:10:10:10), values v * 4 + 3 so that only the top 8 bits count.
    def row101010(y):
        out = b""
        for x in range(w):
            r, g, b = colour(x, y)
            out += struct.pack("<I", (r * 4 + 3) << 20 | (g * 4 + 3) << 10 | (b * 4 + 3))
        return out

    good(
        "rgb32_101010",
        bmp(
            w,
            h,
            32,
            rows_bottom_up(h, row101010),
            header_size=56,
            compression=BI_BITFIELDS,
            masks=(0x3FF00000, 0xFFC00, 0x3FF, 0),
        ),
        w,
        h,
        "pf32bit",
        grid,
    )


def alpha_fixtures():
    w, h = 6, 3
    alphas = [[(x * 50 + y * 20) % 256 for x in range(w)] for y in range(h)]
    alphas[0][0] = 255
    grid = [[pixel(*colour(x, y), alphas[y][x]) for x in range(w)] for y in range(h)]

    def row(y):
        return b"".join(struct.pack("<BBBB", *reversed(colour(x, y)), alphas[y][x]) for x in range(w))

    masks = (0xFF0000, 0xFF00, 0xFF, 0xFF000000)
    good(
        "argb32_v5",
        bmp(w, h, 32, rows_bottom_up(h, row), header_size=124, compression=BI_BITFIELDS, masks=masks),
        w,
        h,
        "pf32bit",
        grid,
        alpha=True,
    )
    good(
        "argb32_v4",
        bmp(w, h, 32, rows_bottom_up(h, row), header_size=108, compression=BI_BITFIELDS, masks=masks),
        w,
        h,
        "pf32bit",
        grid,
        alpha=True,
    )
    good(
        "argb32_alphabitfields",
        bmp(
            w, h, 32, rows_bottom_up(h, row), compression=BI_ALPHABITFIELDS, trailing_masks=struct.pack("<IIII", *masks)
        ),
        w,
        h,
        "pf32bit",
        grid,
        alpha=True,
    )

    # Alpha mask given but every alpha 0: a writer that did not use alpha, so the picture is opaque.
    def row_zero(y):
        return b"".join(struct.pack("<BBBB", *reversed(colour(x, y)), 0) for x in range(w))

    opaque = [[pixel(*colour(x, y)) for x in range(w)] for y in range(h)]
    good(
        "argb32_all_zero_alpha",
        bmp(w, h, 32, rows_bottom_up(h, row_zero), header_size=124, compression=BI_BITFIELDS, masks=masks),
        w,
        h,
        "pf32bit",
        opaque,
    )

    # 1:5:5:5 with the top bit as alpha.
    def scale5(v):
        return (v * 255 + 15) // 31

    def row1555(y):
        return b"".join(struct.pack("<H", (x % 2) << 15 | (x + y) << 10 | (2 * x) << 5 | (31 - x)) for x in range(w))

    grid1555 = [
        [pixel(scale5(x + y), scale5(2 * x), scale5(31 - x), 255 if x % 2 else 0) for x in range(w)] for y in range(h)
    ]
    good(
        "argb16_1555",
        bmp(
            w,
            h,
            16,
            rows_bottom_up(h, row1555),
            header_size=56,
            compression=BI_BITFIELDS,
            masks=(0x7C00, 0x3E0, 0x1F, 0x8000),
        ),
        w,
        h,
        "pf24bit",
        grid1555,
        alpha=True,
    )


def sixteen_bit_fixtures():
    w, h = 5, 4

    def scale(v, bits):
        top = (1 << bits) - 1
        return (v * 255 + top // 2) // top

    def v555(x, y):
        return ((x * 7 + y) % 32, (x * 3 + y * 5) % 32, (31 - x - y) % 32)

    def row555(y):
        # The unused top bit is set to show that it is ignored.
        return b"".join(
            struct.pack("<H", 0x8000 | r << 10 | g << 5 | b) for (r, g, b) in (v555(x, y) for x in range(w))
        )

    grid = [[pixel(*(scale(c, 5) for c in v555(x, y))) for x in range(w)] for y in range(h)]
    good("rgb16_555", bmp(w, h, 16, rows_bottom_up(h, row555)), w, h, "pf24bit", grid)

    def v565(x, y):
        return ((x * 7 + y) % 32, (x * 13 + y * 9) % 64, (31 - x - y) % 32)

    def row565(y):
        return b"".join(struct.pack("<H", r << 11 | g << 5 | b) for (r, g, b) in (v565(x, y) for x in range(w)))

    grid565 = [
        [pixel(scale(v565(x, y)[0], 5), scale(v565(x, y)[1], 6), scale(v565(x, y)[2], 5)) for x in range(w)]
        for y in range(h)
    ]
    good(
        "rgb16_565",
        bmp(
            w,
            h,
            16,
            rows_bottom_up(h, row565),
            compression=BI_BITFIELDS,
            trailing_masks=struct.pack("<III", 0xF800, 0x7E0, 0x1F),
        ),
        w,
        h,
        "pf24bit",
        grid565,
    )
    good(
        "rgb16_565_v3",
        bmp(
            w,
            h,
            16,
            rows_bottom_up(h, row565),
            header_size=52,
            compression=BI_BITFIELDS,
            masks=(0xF800, 0x7E0, 0x1F, 0),
        ),
        w,
        h,
        "pf24bit",
        grid565,
    )


def indexed_fixtures():
    for bits, w, h in ((1, 11, 3), (4, 7, 4), (8, 6, 3)):
        count = 1 << bits
        palette = palette_of(count)

        def index(x, y, count=count):
            return (x * 3 + y * 5) % count

        def row(y):
            if bits == 8:
                return bytes(index(x, y) for x in range(w))
            per = 8 // bits
            out = bytearray((w * bits + 7) // 8)
            for x in range(w):
                out[x // per] |= index(x, y) << (8 - bits - (x % per) * bits)
            return bytes(out)

        grid = [[pixel(*palette[index(x, y)]) for x in range(w)] for y in range(h)]
        fmt = {1: "pf1bit", 4: "pf4bit", 8: "pf8bit"}[bits]
        good(f"pal{bits}", bmp(w, h, bits, rows_bottom_up(h, row), palette), w, h, fmt, grid, palette)
        good(
            f"pal{bits}_topdown",
            bmp(w, -h, bits, rows_bottom_up(h, row, top_down=True), palette),
            w,
            h,
            fmt,
            grid,
            palette,
        )
        good(
            f"pal{bits}_core",
            bmp(w, h, bits, rows_bottom_up(h, row), palette, header_size=12, palette_entry=3),
            w,
            h,
            fmt,
            grid,
            palette,
        )

    # A short colour table (colours used 20): indices beyond it are black.
    w, h = 8, 2
    palette = palette_of(20)
    idx = [[(x * 4 + y * 3) for x in range(w)] for y in range(h)]
    grid = [[pixel(*palette[i]) if i < 20 else pixel(0, 0, 0) for i in r] for r in idx]
    data = rows_bottom_up(h, lambda y: bytes(idx[y]))
    good("pal8_short_table", bmp(w, h, 8, data, palette, colors_used=20), w, h, "pf8bit", grid, palette)
    # colours used 0 but the data begins after 4 entries: the table is what fits.
    palette4 = palette_of(4)
    idx4 = [[(x + y) % 4 for x in range(w)] for y in range(h)]
    grid4 = [[pixel(*palette4[i]) for i in r] for r in idx4]
    good(
        "pal8_table_cut_by_offset",
        bmp(w, h, 8, rows_bottom_up(h, lambda y: bytes(idx4[y])), palette4),
        w,
        h,
        "pf8bit",
        grid4,
        palette4,
    )


def rle_fixtures():
    palette = palette_of(256)

    def p(i):
        return pixel(*palette[i])

    # RLE8, 6 x 4, rows listed from the bottom.
    rle8 = bytes(
        [
            3,
            1,
            0,
            3,
            2,
            3,
            4,
            0,
            0,
            0,  # row 0: run, odd absolute run with its pad byte, end of line
            2,
            5,
            0,
            2,
            2,
            1,  # row 1: run, then a delta right 2 and up 1
            2,
            6,
            0,
            0,  # row 2: at x 4 a run, end of line
            0,
            4,
            7,
            8,
            9,
            10,
            0,
            1,
        ]
    )  # row 3: even absolute run, end of picture
    bottom_up = [[1, 1, 1, 2, 3, 4], [5, 5, 0, 0, 0, 0], [0, 0, 0, 0, 6, 6], [7, 8, 9, 10, 0, 0]]
    grid = [[p(i) for i in row] for row in reversed(bottom_up)]
    good("rle8", bmp(6, 4, 8, rle8, palette, compression=BI_RLE8), 6, 4, "pf8bit", grid, palette)

    palette16 = palette_of(16)

    def q(i):
        return pixel(*palette16[i])

    rle4 = bytes(
        [
            4,
            0x12,
            0,
            3,
            0x34,
            0x50,
            0,
            0,  # row 0: run of alternating 1 2, absolute 3 4 5
            0,
            2,
            3,
            0,
            3,
            0x56,
            0,
            0,  # row 1: delta right 3, run 5 6 5, end of line
            0,
            5,
            0x78,
            0x9A,
            0xB0,
            0,
            0,
            1,
        ]
    )  # row 2: absolute 7..11 (3 bytes padded to 4), end
    bottom_up4 = [[1, 2, 1, 2, 3, 4, 5], [0, 0, 0, 5, 6, 5, 0], [7, 8, 9, 10, 11, 0, 0]]
    grid4 = [[q(i) for i in row] for row in reversed(bottom_up4)]
    good("rle4", bmp(7, 3, 4, rle4, palette16, compression=BI_RLE4), 7, 3, "pf4bit", grid4, palette16)


def bad_fixtures():
    w, h = 4, 2
    data24 = rows_bottom_up(h, lambda y: bytes(3 * w))
    ok = bmp(w, h, 24, data24)

    def patch(data, offset, fmt, value):
        return data[:offset] + struct.pack(fmt, value) + data[offset + struct.calcsize(fmt) :]

    BAD["empty"] = b""
    BAD["magic_only"] = b"BM"
    BAD["file_header_only"] = ok[:14]
    BAD["truncated_info_header"] = ok[:30]
    BAD["truncated_pixels"] = ok[:-5]
    BAD["bad_magic"] = b"XM" + ok[2:]
    BAD["unknown_header_size"] = patch(ok, 14, "<I", 41)
    BAD["header_size_past_end"] = patch(ok, 14, "<I", 124)
    BAD["zero_width"] = patch(ok, 18, "<i", 0)
    BAD["negative_width"] = patch(ok, 18, "<i", -4)
    BAD["zero_height"] = patch(ok, 22, "<i", 0)
    BAD["int_min_height"] = patch(ok, 22, "<i", -(2**31))
    BAD["int_min_width"] = patch(ok, 18, "<i", -(2**31))
    BAD["absurd_width"] = patch(ok, 18, "<i", 16385)
    BAD["absurd_height"] = patch(ok, 22, "<i", 100000)
    BAD["huge_claim_tiny_data"] = patch(patch(ok, 18, "<i", 16384), 22, "<i", 16384)
    BAD["offset_past_end"] = patch(ok, 10, "<I", 0xFFFFFFF0)
    BAD["offset_at_end"] = patch(ok, 10, "<I", len(ok))
    BAD["offset_inside_headers"] = patch(ok, 10, "<I", 20)
    BAD["offset_zero"] = patch(ok, 10, "<I", 0)
    BAD["bits_zero"] = patch(ok, 28, "<H", 0)
    BAD["bits_7"] = patch(ok, 28, "<H", 7)
    BAD["bits_64"] = patch(ok, 28, "<H", 64)
    BAD["compression_jpeg"] = patch(ok, 30, "<I", BI_JPEG)
    BAD["compression_unknown"] = patch(ok, 30, "<I", 99)
    BAD["rle8_with_24_bits"] = patch(ok, 30, "<I", BI_RLE8)
    BAD["bitfields_with_24_bits"] = patch(ok, 30, "<I", BI_BITFIELDS)
    BAD["core_truncated"] = bmp(w, h, 24, data24, header_size=12)[:-3]

    palette = palette_of(256)
    data8 = rows_bottom_up(h, lambda y: bytes(w))
    BAD["palette_too_large"] = bmp(w, h, 8, data8, palette, colors_used=300)
    BAD["palette_larger_than_bits"] = bmp(w, h, 1, rows_bottom_up(h, lambda y: b"\0"), palette_of(2), colors_used=3)
    BAD["palette_cut_by_file_end"] = bmp(w, h, 8, b"", palette)[: 14 + 40 + 100]
    BAD["palette_missing"] = bmp(w, h, 8, data8, ())
    BAD["pixels_missing_after_palette"] = bmp(w, h, 8, data8[:3], palette)

    def bitfields(masks, bits=32):
        data = rows_bottom_up(h, lambda y: bytes(bits // 8 * w))
        return bmp(w, h, bits, data, compression=BI_BITFIELDS, trailing_masks=struct.pack("<III", *masks))

    BAD["bitfields_zero_mask"] = bitfields((0xFF0000, 0, 0xFF))
    BAD["bitfields_overlap"] = bitfields((0xFF0000, 0x1FF00, 0xFF))
    BAD["bitfields_gaps"] = bitfields((0xF0F000, 0xF00, 0xFF))
    BAD["bitfields_outside_16_bits"] = bitfields((0x1F0000, 0x7E0, 0x1F), bits=16)
    BAD["bitfields_masks_cut"] = bitfields((0xFF0000, 0xFF00, 0xFF))[: 14 + 40 + 6]
    BAD["bitfields_alpha_overlaps"] = bmp(
        w,
        h,
        32,
        rows_bottom_up(h, lambda y: bytes(4 * w)),
        header_size=124,
        compression=BI_BITFIELDS,
        masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000080),
    )

    palette16 = palette_of(16)

    def rle(code, bits=8, width=4, height=2):
        return bmp(
            width,
            height,
            bits,
            bytes(code),
            palette if bits == 8 else palette16,
            compression=BI_RLE8 if bits == 8 else BI_RLE4,
        )

    BAD["rle8_run_overruns_row"] = rle([5, 1, 0, 1])
    BAD["rle8_runs_add_past_row"] = rle([3, 1, 2, 1, 0, 1])
    BAD["rle8_absolute_overruns_row"] = rle([0, 5, 1, 2, 3, 4, 5, 0, 0, 1])
    BAD["rle8_absolute_cut"] = rle([0, 4, 1, 2])
    BAD["rle8_delta_past_top"] = rle([0, 2, 0, 2, 0, 1])
    BAD["rle8_delta_past_right"] = rle([0, 2, 5, 0, 0, 1])
    BAD["rle8_delta_cut"] = rle([0, 2, 1])
    BAD["rle8_rows_past_top"] = rle([0, 0, 0, 0, 1, 1, 0, 1])
    BAD["rle8_no_end_code"] = rle([4, 1, 0, 0, 4, 2])
    BAD["rle8_odd_end"] = rle([4, 1, 0])
    BAD["rle8_top_down"] = patch(rle([4, 1, 0, 1]), 22, "<i", -2)
    BAD["rle4_run_overruns_row"] = rle([5, 0x12, 0, 1], bits=4)
    BAD["rle4_absolute_overruns_row"] = rle([0, 6, 0x12, 0x34, 0x56, 0, 0, 1], bits=4)
    BAD["rle4_with_8_bits"] = patch(rle([4, 1, 0, 1]), 30, "<I", BI_RLE4)


def write_all():
    for kind in ("good", "bad"):
        folder = os.path.join(ROOT, kind)
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
    for name, (data, expect) in GOOD.items():
        with open(os.path.join(ROOT, "good", name + ".bmp"), "wb") as out:
            out.write(data)
        write_expect(os.path.join(ROOT, "good", name + ".expect"), *expect)
    for name, data in BAD.items():
        with open(os.path.join(ROOT, "bad", name + ".bmp"), "wb") as out:
            out.write(data)


def main():
    truecolour_fixtures()
    alpha_fixtures()
    sixteen_bit_fixtures()
    indexed_fixtures()
    rle_fixtures()
    bad_fixtures()
    write_all()
    print(f"{len(GOOD)} good and {len(BAD)} bad BMP fixtures in {os.path.normpath(ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
