#!/usr/bin/env python3
"""Draws the program's icon (a concrete section with its bars) as
data/korsec.png, SIZE x SIZE pixels, with the standard library only."""
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4  # per pixel and axis, for smooth edges

BACKGROUND = (20, 40, 80, 255)
CONCRETE = (150, 150, 150, 255)
EDGE = (235, 235, 235, 255)
BAR = (220, 30, 30, 255)


def colour_at(x, y):
    """The colour of the point (x, y), both from 0 to 1."""
    # The section: a square with a light outline, bars along its sides.
    lo, hi = 0.16, 0.84
    inside = lo <= x <= hi and lo <= y <= hi
    if not inside:
        # Rounded corners of the background tile.
        r = 0.12
        cx = min(max(x, r), 1 - r)
        cy = min(max(y, r), 1 - r)
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return (0, 0, 0, 0)
        return BACKGROUND
    if min(x - lo, hi - x, y - lo, hi - y) < 0.025:
        return EDGE
    centres = [0.27, 0.42, 0.58, 0.73]
    for cx in centres:
        for cy in centres:
            on_side = cx in (centres[0], centres[-1]) or cy in (centres[0], centres[-1])
            if on_side and (x - cx) ** 2 + (y - cy) ** 2 <= 0.048 ** 2:
                return BAR
    return CONCRETE


def pixel(i, j):
    total = [0, 0, 0, 0]
    for a in range(SAMPLES):
        for b in range(SAMPLES):
            c = colour_at((i + (a + 0.5) / SAMPLES) / SIZE, (j + (b + 0.5) / SAMPLES) / SIZE)
            for k in range(3):
                total[k] += c[k] * c[3]
            total[3] += c[3]
    n = SAMPLES * SAMPLES
    alpha = total[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(round(total[k] / total[3]) for k in range(3)) + (round(alpha),)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main(path):
    rows = b""
    for j in range(SIZE):
        rows += b"\0" + b"".join(bytes(pixel(i, j)) for i in range(SIZE))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/korsec.png")
