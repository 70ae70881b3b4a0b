#!/usr/bin/python3
"""Makes the program's icon from the PNGs the Linux window uses, so that both
windows show the same calculator, and writes it as the raw resources the .rc
file links in:

  icon-30001.bin  32x32, 2 colours   (RT_ICON image, a DIB with its AND mask)
  icon-30002.bin  32x32, 16 colours
  icon-30003.bin  16x16, 16 colours
  icon-30004.bin  16x16, 32-bit with alpha
   ... to
  icon-30010.bin  256x256, 32-bit with alpha, stored as PNG
  icon-group.bin  the RT_GROUP_ICON directory naming those ten ids
  pelmor.ico      the same images as an ordinary .ico, for the installer

The first three are the images the window has always carried, for displays
of 2 and 16 colours: pixels less than half opaque go to the AND mask, the
others take the nearest colour of the standard 16-colour palette (in linear
light), or black or white by brightness. The 32-bit images are the PNGs
themselves at 16, 32, 48, 64, 128 and 256 pixels (Windows picks the size
and depth it needs from the group), and at 24 the 48-pixel one halved; the
256-pixel image is kept as PNG, as Windows reads it and smaller.

windres's ICON statement would number the images itself (1, 2, 3), so the
images and their group are written here and linked as plain resources.
Only the standard library is used: the build machine need not have PIL.

Usage: make_icon.py ICON_DIRECTORY OUTPUT_DIRECTORY
ICON_DIRECTORY holds pelmor-16.png, -32, -48, -64, -128 and -256.png.
"""
import os
import struct
import sys
import zlib

# The standard 16-colour palette, by index.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, WHITE = 0, 15
CLEAR = None  # transparent: the AND mask lets the background through

# Below half opacity a pixel is background; the 1-bit image's black and white
# split at half brightness, which keeps the dark case and the display digits
# black and the display and keys white.
OPAQUE_FROM = 128
WHITE_FROM = 128


class PngError(Exception):
    pass


def read_png(path):
    """The picture in a PNG file as rows of (red, green, blue, alpha), 8 bits
    each. Reads the non-interlaced kinds an icon is saved as."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{path}: not a PNG file")
    pos, header, palette, trns, idat = 8, None, None, None, bytearray()
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack_from(">I", data, pos + 8 + length)
        if zlib.crc32(kind + body) != crc:
            raise PngError(f"{path}: bad CRC in chunk {kind.decode('latin-1')}")
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError(f"{path}: no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour_type)
    if channels is None or depth not in (1, 2, 4, 8, 16) or interlace:
        raise PngError(f"{path}: colour type {colour_type}, depth {depth}, "
                       f"interlace {interlace} is not read here")
    if colour_type == 3 and palette is None:
        raise PngError(f"{path}: palette image without a PLTE chunk")

    raw = zlib.decompress(bytes(idat))
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)  # the filters' "corresponding byte" distance
    if len(raw) < height * (stride + 1):
        raise PngError(f"{path}: image data too short")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise PngError(f"{path}: unknown filter {kind} on row {y}")
        rows.append(_pixels(line, width, channels, depth, colour_type, palette, trns))
        previous = line
    return rows


def _pixels(line, width, channels, depth, colour_type, palette, trns):
    """One unfiltered row as (red, green, blue, alpha) tuples."""
    if depth == 16:
        samples = [line[i] << 8 | line[i + 1] for i in range(0, 2 * width * channels, 2)]
    elif depth == 8:
        samples = list(line)
    else:
        per_byte, top = 8 // depth, (1 << depth) - 1
        samples = [(line[i // per_byte] >> (8 - depth * (i % per_byte + 1))) & top
                   for i in range(width * channels)]
    # tRNS holds one colour (in 16-bit fields) that stands for transparency.
    key = struct.unpack(f">{channels}H", trns[:2 * channels]) \
        if trns is not None and colour_type in (0, 2) else None
    full = (1 << depth) - 1
    out = []
    for x in range(width):
        s = samples[x * channels:(x + 1) * channels]
        if colour_type == 3:
            r, g, b = palette[s[0]]
            a = trns[s[0]] if trns is not None and s[0] < len(trns) else 255
            out.append((r, g, b, a))
            continue
        a = 0 if key is not None and tuple(s) == key else 255
        s = [v * 255 // full for v in s]
        if colour_type in (0, 4):
            r = g = b = s[0]
        else:
            r, g, b = s[:3]
        if colour_type in (4, 6):
            a = s[-1]
        out.append((r, g, b, a))
    return out


def _linear(value):
    """An 8-bit sRGB value as linear light, 0 to 1."""
    c = value / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


LINEAR = [_linear(v) for v in range(256)]


def nearest(colour):
    """The index of the palette colour nearest to colour. Distances are taken
    in linear light: measured on the sRGB values, the dark-blue case would
    come out teal and its anti-aliased rim as navy specks on a black edge."""
    light = [LINEAR[v] for v in colour]
    return min(range(16), key=lambda i: sum((LINEAR[p] - q) ** 2 for p, q in zip(VGA[i], light)))


def sixteen_colours(rows):
    return [[CLEAR if a < OPAQUE_FROM else nearest((r, g, b))
             for r, g, b, a in row] for row in rows]


def black_and_white(rows):
    # Rec. 601 weights: green looks brightest, blue darkest.
    return [[CLEAR if a < OPAQUE_FROM
             else WHITE if 299 * r + 587 * g + 114 * b >= 1000 * WHITE_FROM else BLACK
             for r, g, b, a in row] for row in rows]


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


def picture(path, size):
    rows = read_png(path)
    if len(rows) != size or any(len(row) != size for row in rows):
        raise PngError(f"{path}: not {size}x{size} pixels")
    return rows


def halved(rows):
    """The picture at half its size, each pixel the mean of four, weighted
    by their opacity so that a transparent neighbour adds no colour."""
    out = []
    for y in range(0, len(rows), 2):
        line = []
        for x in range(0, len(rows[0]), 2):
            four = [rows[y][x], rows[y][x + 1], rows[y + 1][x], rows[y + 1][x + 1]]
            alpha = sum(p[3] for p in four)
            if alpha == 0:
                line.append((0, 0, 0, 0))
                continue
            line.append(tuple((sum(p[c] * p[3] for p in four) + alpha // 2) // alpha for c in range(3))
                        + ((alpha + 2) // 4,))
        out.append(line)
    return out


def dib32(rows):
    """A 32-bit RT_ICON image: BITMAPINFOHEADER, blue-green-red-alpha rows
    bottom-up, and the AND mask, which only displays without alpha read."""
    size = len(rows)
    colour = b"".join(bytes(c for r, g, b, a in row for c in (b, g, r, a)) for row in reversed(rows))
    stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < OPAQUE_FROM:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + bytes(mask)


# The 32-bit images' sizes, after the three older ones.
TRUE_COLOUR_SIZES = [16, 24, 32, 48, 64, 128, 256]


def icon_images(icons):
    """[(id, size, colours, RT_ICON data)] of every image, colours 0 for
    the 32-bit ones. `icons` is the folder of the Linux PNGs."""
    png = lambda size: os.path.join(icons, f"pelmor-{size}.png")
    large, small = picture(png(32), 32), picture(png(16), 16)
    images = [
        (30001, 32, 2, dib(black_and_white(large), [BLACK, WHITE], 1)),
        (30002, 32, 16, dib(sixteen_colours(large), list(range(16)), 4)),
        (30003, 16, 16, dib(sixteen_colours(small), list(range(16)), 4)),
    ]
    for ident, size in enumerate(TRUE_COLOUR_SIZES, start=30004):
        if size == 256:
            picture(png(256), 256)  # checked, then kept as it is
            with open(png(256), "rb") as f:
                data = f.read()
        else:
            data = dib32(halved(picture(png(48), 48)) if size == 24 else picture(png(size), size))
        images.append((ident, size, 0, data))
    return images


def directory_entry(size, colours, data):
    """An icon directory entry's first 12 bytes: 0 stands for 256 pixels."""
    bit_count = {2: 1, 16: 4, 0: 32}[colours]
    return struct.pack("<BBBBHHI", size % 256, size % 256, colours, 0, 1, bit_count, len(data))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    icons, out = sys.argv[1:]
    try:
        images = icon_images(icons)
    except (OSError, PngError, zlib.error) as e:
        sys.exit(f"make_icon.py: {e}")
    os.makedirs(out, exist_ok=True)
    group = struct.pack("<HHH", 0, 1, len(images))
    ico = bytearray(group)
    offset = 6 + 16 * len(images)
    for ident, size, colours, data in images:
        entry = directory_entry(size, colours, data)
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
