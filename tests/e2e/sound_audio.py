#!/usr/bin/env python3
"""Reads the sound the program wrote through SDL's disk audio driver: interleaved stereo 32-bit
floats at 48 kHz, 8 bytes a frame. Byte ranges are given as FROM TO (TO exclusive).

  first FILE FROM TO   the byte offset of the first audible frame in the range, or -1
  silent FILE FROM TO  exits 0 when nothing in the range rises above -80 dB
  rms FILE FROM TO     the left and right channels' mean levels in the range
  peak FILE            the loudest sample of the whole file
"""
import array
import math
import sys

FRAME = 8
AUDIBLE = 1e-3
SILENT = 1e-4


def samples(path, start=0, end=None):
    with open(path, "rb") as f:
        f.seek(start - start % FRAME)
        data = f.read(None if end is None else max(0, end - start + start % FRAME))
    data = data[: len(data) - len(data) % FRAME]
    values = array.array("f")
    values.frombytes(data)
    return start - start % FRAME, values


def main():
    command, path = sys.argv[1], sys.argv[2]
    if command == "peak":
        _, values = samples(path)
        print(max((abs(v) for v in values), default=0.0))
        return 0
    start, values = samples(path, int(sys.argv[3]), int(sys.argv[4]))
    if command == "first":
        for i in range(0, len(values) - 1, 2):
            if abs(values[i]) > AUDIBLE or abs(values[i + 1]) > AUDIBLE:
                print(start + i * 4)
                return 0
        print(-1)
        return 0
    if command == "silent":
        return 0 if all(abs(v) < SILENT for v in values) else 1
    if command == "rms":
        left, right = values[0::2], values[1::2]

        def level(channel):
            return math.sqrt(sum(v * v for v in channel) / max(len(channel), 1))

        print(f"{level(left):.6f} {level(right):.6f}")
        return 0
    raise SystemExit(f"unknown command {command}")


if __name__ == "__main__":
    sys.exit(main())
