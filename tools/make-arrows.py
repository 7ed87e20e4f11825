#!/usr/bin/env python3
"""Draws the page hint arrows (13 x 22 points) as PNG files at 1x and 2x: a white chevron with a
soft shadow, readable on the brand-orange strip. Run from the repository root."""
import math
import struct
import zlib


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def chevron_alpha(x, y, pointing_left):
    # In points: the tip at the middle of one side, the two ends at the other side's corners.
    tip, ends = (2.5, 11.0), ((10.5, 2.5), (10.5, 19.5))
    if not pointing_left:
        tip, ends = (13 - tip[0], tip[1]), tuple((13 - ex, ey) for ex, ey in ends)
    d = min(distance_to_segment(x, y, *tip, *end) for end in ends)
    return max(0.0, min(1.0, 1.75 - d))  # a 3-point stroke, antialiased over one point


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def render(scale, pointing_left):
    width, height, samples = 13 * scale, 22 * scale, 4
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            total = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / scale
                    y = (py + (sy + 0.5) / samples) / scale
                    total += chevron_alpha(x, y, pointing_left)
            row += [255, 255, 255, round(255 * total / samples ** 2)]
        rows.append(row)
    return png(width, height, rows)


for name, left in (("arrow_left", True), ("arrow_right", False)):
    for scale, suffix in ((1, ""), (2, "@2x")):
        with open(f"resources/Ampora.app/{name}{suffix}.png", "wb") as out:
            out.write(render(scale, left))
