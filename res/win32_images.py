#!/usr/bin/env python3
"""Turns the skin's PNG images into the forms a Windows resource script
takes: each bitmap as a 24-bit BMP, the program icon as one ICO holding
every size with its alpha. A bitmap drawn at twice the size (145@2x.png)
becomes the bitmap of its number plus 1000 (1145.bmp). Only the standard library is used; it reads the
8-bit RGB and RGBA non-interlaced PNGs that draw_skin writes.

    win32_images.py IMAGES_DIR OUT_DIR
"""
import os
import struct
import sys
import zlib

BITMAPS = ["145", "152", "153", "154", "155", "156", "157"]
DOUBLE_SIZE = 1000
ICON_SIZES = [16, 32, 48, 64, 128]


def read_png(path):
    """Returns (width, height, rows of (r, g, b, a) tuples)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB or RGBA, not interlaced")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 0xFF
        previous = line
        pixels = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            pixels.append((px[0], px[1], px[2], px[3] if channels == 4 else 255))
        rows.append(pixels)
    return width, height, rows


def bmp_24(width, height, rows):
    """A BMP file: bottom-up rows of blue, green, red, padded to 4 bytes."""
    pad = (4 - width * 3 % 4) % 4
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, _ in row:
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def icon_image(width, height, rows):
    """One icon image: a 32-bit bitmap with alpha and its AND mask."""
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def ico(images):
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, bodies = b"", b""
    for width, height, body in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(body), offset)
        bodies += body
        offset += len(body)
    return head + entries + bodies


def main():
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for name in BITMAPS:
        with open(os.path.join(out, name + ".bmp"), "wb") as f:
            f.write(bmp_24(*read_png(os.path.join(source, name + ".png"))))
        with open(os.path.join(out, "%d.bmp" % (int(name) + DOUBLE_SIZE)), "wb") as f:
            f.write(bmp_24(*read_png(os.path.join(source, name + "@2x.png"))))
    images = []
    for size in ICON_SIZES:
        width, height, rows = read_png(os.path.join(source, "129-%d.png" % size))
        images.append((width, height, icon_image(width, height, rows)))
    with open(os.path.join(out, "129.ico"), "wb") as f:
        f.write(ico(images))


if __name__ == "__main__":
    main()
