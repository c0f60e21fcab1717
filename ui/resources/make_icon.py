#!/usr/bin/env python3
"""Draws the application icon as Veltrane.ico beside this script.

A monitor on a stand whose screen shows the rows of an EDID's bytes, at 16, 32, 48 and 256
pixels: 32-bit images with alpha, the smaller three as bitmaps, the 256-pixel one as PNG, as the
Windows icon format has them. Each pixel is the average of 8x8 samples of shapes drawn in a
256-unit square. Run it again after changing the drawing; the build uses the committed file.
"""
import os
import struct
import zlib

SIZES = (16, 32, 48, 256)
SAMPLES = 8

BEZEL = (38, 44, 56)
SCREEN_TOP, SCREEN_BOTTOM = (64, 156, 236), (22, 74, 160)
ROW = (236, 244, 255)
STAND = (88, 96, 110)


def rounded(x, y, left, top, right, bottom, radius):
    """Whether (x, y) lies in the rectangle with rounded corners."""
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def colour(x, y):
    """The colour (r, g, b) at a point of the 256-unit square, or None where it is transparent."""
    if rounded(x, y, 20, 202, 236, 236, 12):  # foot
        return STAND
    if rounded(x, y, 108, 176, 148, 210, 0):  # neck
        return STAND
    if not rounded(x, y, 8, 24, 248, 184, 20):  # bezel
        return None
    if not rounded(x, y, 26, 42, 230, 166, 8):
        return BEZEL
    for top, right in ((62, 196), (92, 156), (122, 210)):  # the rows of bytes
        if rounded(x, y, 50, top, right, top + 18, 9):
            return ROW
    t = (y - 42) / 124
    return tuple(round(a + (b - a) * t) for a, b in zip(SCREEN_TOP, SCREEN_BOTTOM))


def image(size):
    """Rows of (r, g, b, a), top row first."""
    scale = 256 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total, red, green, blue = 0, 0, 0, 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour((px + (sx + 0.5) / SAMPLES) * scale, (py + (sy + 0.5) / SAMPLES) * scale)
                    if c is not None:
                        total += 1
                        red, green, blue = red + c[0], green + c[1], blue + c[2]
            if total == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((red // total, green // total, blue // total, total * 255 // SAMPLES ** 2))
        rows.append(row)
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def dib(size, rows):
    """A bottom-up 32-bit bitmap with its AND mask, the height counting both."""
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        line = 0
        for pixel in row:
            line = (line << 1) | (pixel[3] == 0)
        mask += (line << (stride * 8 - size)).to_bytes(stride, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return info + pixels + bytes(mask)


def main():
    images = [png(size, image(size)) if size == 256 else dib(size, image(size)) for size in SIZES]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, data in zip(SIZES, images):
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "Veltrane.ico"), "wb") as f:
        f.write(directory + b"".join(images))


if __name__ == "__main__":
    main()
