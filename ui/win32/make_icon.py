#!/usr/bin/python3
"""Draws the program's icon, a small pocket calculator, and writes it as the
raw resources the .rc file links in:

  icon-30001.bin  32x32, 2 colours   (RT_ICON image, a DIB with its AND mask)
  icon-30002.bin  32x32, 16 colours
  icon-30003.bin  16x16, 16 colours
  icon-group.bin  the RT_GROUP_ICON directory naming those three ids
  pelmor.ico      the same three images as an ordinary .ico, to look at

windres's ICON statement would number the images itself (1, 2, 3), so the
images and their group are written here and linked as plain resources.

Usage: make_icon.py OUTPUT_DIRECTORY
"""
import os
import struct
import sys

# The standard 16-colour palette, by index.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_GREEN, DARK_RED, LIGHT_GREY, DARK_GREY = 0, 2, 1, 7, 8
RED, GREEN, YELLOW, WHITE = 9, 10, 11, 15
DARK_YELLOW = 3
CLEAR = None  # transparent: the AND mask lets the background through

# 3x5 digits for the display of the large picture.
DIGITS = {
    "9": ["###", "#.#", "###", "..#", "###"],
    "8": ["###", "#.#", "###", "#.#", "###"],
}


def blank(size):
    return [[CLEAR] * size for _ in range(size)]


def fill(pic, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pic[y][x] = colour


def body(pic, x0, y0, x1, y1, outline, inside):
    """A rounded case: outline colour on the edge, corners cut."""
    fill(pic, x0, y0, x1, y1, outline)
    fill(pic, x0 + 1, y0 + 1, x1 - 1, y1 - 1, inside)
    for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        pic[y][x] = CLEAR


def keys(pic, x0, y0, columns, rows, width, height, gap, colours):
    """A keypad; colours(column, row) gives (top row colour, rest colour)."""
    for row in range(rows):
        for column in range(columns):
            top, rest = colours(column, row)
            x = x0 + column * (width + gap)
            y = y0 + row * (height + gap)
            fill(pic, x, y, x + width - 1, y + height - 1, rest)
            fill(pic, x, y, x + width - 1, y, top)


def large_picture(mono):
    pic = blank(32)
    if mono:
        body(pic, 5, 1, 26, 30, BLACK, BLACK)
        fill(pic, 7, 4, 24, 11, WHITE)
        digit_colour = BLACK
        keys(pic, 7, 14, 4, 4, 3, 2, 2, lambda c, r: (WHITE, WHITE))
    else:
        body(pic, 5, 1, 26, 30, BLACK, DARK_GREY)
        fill(pic, 7, 4, 24, 11, BLACK)
        fill(pic, 8, 5, 23, 10, GREEN)
        digit_colour = DARK_GREEN

        def colours(column, row):
            if column == 3 and row == 3:
                return RED, DARK_RED          # the equals key
            if column == 3:
                return YELLOW, DARK_YELLOW    # operators
            return WHITE, LIGHT_GREY          # digits
        keys(pic, 7, 14, 4, 4, 3, 2, 2, colours)
    # "98" right-aligned on the display.
    for i, ch in enumerate("98"):
        for dy, line in enumerate(DIGITS[ch]):
            for dx, mark in enumerate(line):
                if mark == "#":
                    pic[6 + dy][15 + 4 * i + dx] = digit_colour
    return pic


def small_picture():
    pic = blank(16)
    body(pic, 2, 0, 13, 15, BLACK, DARK_GREY)
    fill(pic, 4, 2, 11, 5, GREEN)
    fill(pic, 7, 3, 10, 4, DARK_GREEN)
    keys(pic, 4, 7, 3, 3, 2, 2, 1,
         lambda c, r: (RED, RED) if (c, r) == (2, 2) else (WHITE, LIGHT_GREY))
    return pic


def dib(pic, palette, bits):
    """The RT_ICON image: BITMAPINFOHEADER, palette, XOR bitmap, AND mask,
    rows bottom-up and each padded to 32 bits."""
    size = len(pic)
    index = {colour: i for i, colour in enumerate(palette)}

    def packed_row(values, depth):
        out, acc, used = bytearray(), 0, 0
        for v in values:
            acc = (acc << depth) | v
            used += depth
            if used == 8:
                out.append(acc)
                acc, used = 0, 0
        while len(out) % 4:
            out.append(0)
        return bytes(out)

    xor = b"".join(packed_row([0 if c is CLEAR else index[c] for c in row], bits)
                   for row in reversed(pic))
    mask = b"".join(packed_row([1 if c is CLEAR else 0 for c in row], 1)
                    for row in reversed(pic))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0,
                         len(xor) + len(mask), 0, 0, len(palette), 0)
    rgbquads = b"".join(struct.pack("<BBBB", VGA[c][2], VGA[c][1], VGA[c][0], 0)
                        for c in palette)
    return header + rgbquads + xor + mask


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    images = [  # (id, size, colours, data)
        (30001, 32, 2, dib(large_picture(mono=True), [BLACK, WHITE], 1)),
        (30002, 32, 16, dib(large_picture(mono=False), list(range(16)), 4)),
        (30003, 16, 16, dib(small_picture(), list(range(16)), 4)),
    ]
    group = struct.pack("<HHH", 0, 1, len(images))
    ico = bytearray(group)
    offset = 6 + 16 * len(images)
    for ident, size, colours, data in images:
        bit_count = 1 if colours == 2 else 4
        entry = struct.pack("<BBBBHHI", size, size, colours, 0, 1, bit_count, len(data))
        group += entry + struct.pack("<H", ident)
        ico += entry + struct.pack("<I", offset)
        offset += len(data)
        with open(os.path.join(out, f"icon-{ident}.bin"), "wb") as f:
            f.write(data)
    for _, _, _, data in images:
        ico += data
    with open(os.path.join(out, "icon-group.bin"), "wb") as f:
        f.write(group)
    with open(os.path.join(out, "pelmor.ico"), "wb") as f:
        f.write(ico)


if __name__ == "__main__":
    main()
