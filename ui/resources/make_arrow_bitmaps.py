#!/usr/bin/env python3
"""Draws the arrow glyphs of the list buttons as BMP files beside this script.

Plain set (100-108 up, 200-208 down): monochrome, one glyph, 9x11 to 21x27 pixels.
Themed set (110-118 up, 210-218 down): 16 colours, a normal and a disabled glyph side by side,
14x9 to 38x25 pixels for the pair, on a magenta background that the program masks out.
Run it again after changing the drawing; the build uses the committed files.
"""
import os
import struct

SIZES = 9
VGA_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREY, MAGENTA, WHITE = 0, 8, 13, 15


def arrow(width, height, up):
    """Rows of booleans, top row first: a triangular head over a stem, centred."""
    head = (width + 1) // 2
    stem = max(1, width // 3)
    if stem % 2 != width % 2:
        stem += 1
    rows = []
    for y in range(height):
        r = y if up else height - 1 - y
        reach = 2 * r + (1 - width % 2) if r < head else stem - 1
        rows.append([abs(2 * x - (width - 1)) <= reach for x in range(width)])
    return rows


def bmp(width, height, bits, palette, rows):
    """A bottom-up BMP of palette indices; rows are lists of indices, top row first."""
    stride = (width * bits + 31) // 32 * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = 0
        for index in row:
            line = (line << bits) | index
        line <<= stride * 8 - width * bits
        pixels += line.to_bytes(stride, "big")
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       len(palette), 0)
    return header + info + table + bytes(pixels)


def plain(i, up):
    width, height = 9 + 3 * i // 2, 11 + 2 * i
    rows = [[0 if on else 1 for on in row] for row in arrow(width, height, up)]
    return bmp(width, height, 1, [(0, 0, 0), (255, 255, 255)], rows)


def themed(i, up):
    width, height = 7 + 3 * i // 2, 9 + 2 * i
    shape = arrow(width, height, up)
    rows = [[BLACK if on else MAGENTA for on in row] + [GREY if on else MAGENTA for on in row]
            for row in shape]
    return bmp(2 * width, height, 4, VGA_PALETTE, rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for i in range(SIZES):
        for base, up in ((100, True), (200, False)):
            for offset, draw in ((0, plain), (10, themed)):
                with open(os.path.join(here, "arrow%d.bmp" % (base + offset + i)), "wb") as f:
                    f.write(draw(i, up))


if __name__ == "__main__":
    main()
