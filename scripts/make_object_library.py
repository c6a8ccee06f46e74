#!/usr/bin/env python3
"""Makes the pictures shipped with Karvento: the pictures to start from
(images/) and the object library (objects/), as the editors would save it.
Everything is drawn here, pixel by pixel, with the standard library only, so
the pictures are ours and the script runs anywhere. The example projects
(examples/) are made from this library by tools/make_examples, through the
program's own code.

Run from anywhere:  python3 scripts/make_object_library.py
The output is deterministic; running it twice gives the same bytes.
"""

import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TILE = 16

# ---------------------------------------------------------------- pictures


class Picture:
    """An RGBA picture; pixels are (r, g, b, a) tuples."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.px = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            if len(colour) == 3:
                colour = colour + (255,)
            self.px[y][x] = colour

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        """Filled ellipse centred between pixels when the centre ends in .5."""
        if rx <= 0 or ry <= 0:
            return
        for yy in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for xx in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (xx + 0.5 - cx) / rx
                dy = (yy + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.set(xx, yy, colour)

    def paste(self, other, x, y):
        """Copies other over self; transparent pixels of other leave self."""
        for yy in range(other.height):
            for xx in range(other.width):
                p = other.get(xx, yy)
                if p[3] > 0:
                    self.set(x + xx, y + yy, p)

    def crop(self, x, y, w, h):
        out = Picture(w, h)
        for yy in range(h):
            for xx in range(w):
                out.px[yy][xx] = self.px[y + yy][x + xx]
        return out

    def mirrored(self):
        out = Picture(self.width, self.height)
        for yy in range(self.height):
            out.px[yy] = list(reversed(self.px[yy]))
        return out

    def outline(self, colour):
        """Draws colour around every opaque pixel, on transparent neighbours."""
        edge = []
        for yy in range(self.height):
            for xx in range(self.width):
                if self.px[yy][xx][3] != 0:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = xx + dx, yy + dy
                    if 0 <= nx < self.width and 0 <= ny < self.height and self.px[ny][nx][3] != 0 \
                            and self.px[ny][nx][:3] != colour:
                        edge.append((xx, yy))
                        break
        for xx, yy in edge:
            self.set(xx, yy, colour)


def png_bytes(pic, alpha=True):
    """PNG of colour type 6 (RGBA) or 2 (RGB), filter 0 on every row."""
    raw = bytearray()
    for row in pic.px:
        raw.append(0)
        for p in row:
            raw.extend(p[:4] if alpha else p[:3])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", pic.width, pic.height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def bmp_bytes(pic, background=(255, 255, 255)):
    """24-bit uncompressed BMP, rows bottom-up; transparency shows background."""
    row_size = (pic.width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(pic.height - 1, -1, -1):
        row = bytearray()
        for x in range(pic.width):
            r, g, b, a = pic.get(x, y)
            r = (r * a + background[0] * (255 - a)) // 255
            g = (g * a + background[1] * (255 - a)) // 255
            b = (b * a + background[2] * (255 - a)) // 255
            row.extend((b, g, r))
        row.extend(b"\0" * (row_size - len(row)))
        pixels.extend(row)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, pic.width, pic.height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info + bytes(pixels)


class Dice:
    """A small linear congruential generator, so the art never changes."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


def shade(colour, amount):
    return tuple(max(0, min(255, c + amount)) for c in colour[:3])


# ---------------------------------------------------------------- tiles

GRASS = (86, 170, 72)
GRASS_DARK = (60, 130, 52)
SAND = (226, 204, 140)
DIRT = (150, 110, 70)
BRICK = (170, 70, 50)
MORTAR = (210, 200, 180)
STONE = (140, 140, 150)
WOOD = (160, 110, 60)
WATER = (60, 110, 210)
BLACK = (20, 20, 24)
WHITE = (250, 250, 250)


def speckled(base, seed, spots, colours):
    t = Picture(TILE, TILE, base + (255,))
    d = Dice(seed)
    for _ in range(spots):
        t.set(d.next(TILE), d.next(TILE), colours[d.next(len(colours))])
    return t


def grass(seed=1):
    t = speckled(GRASS, seed, 40, [GRASS_DARK, shade(GRASS, 30)])
    d = Dice(seed * 7)
    for _ in range(6):  # blades
        x, y = d.next(TILE), 2 + d.next(12)
        t.set(x, y, GRASS_DARK)
        t.set(x, y - 1, GRASS_DARK)
    return t


def flowers(colour, seed):
    t = grass(seed)
    d = Dice(seed * 13)
    for _ in range(4):
        x, y = 2 + d.next(12), 2 + d.next(12)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            t.set(x + dx, y + dy, colour)
        t.set(x, y, (250, 220, 40))
    return t


def bricks(base, mortar, course=4, length=8):
    t = Picture(TILE, TILE, mortar + (255,))
    for row in range(TILE // course):
        offset = 0 if row % 2 == 0 else length // 2
        for start in range(-length, TILE, length):
            x0 = start + offset
            t.rect(x0 + 1, row * course + 1, length - 1, course - 1, base)
            t.rect(x0 + 1, row * course + 1, length - 1, 1, shade(base, 30))
    return t


def stone_blocks():
    t = Picture(TILE, TILE, (90, 90, 100, 255))
    for (x, y, w, h) in ((0, 0, 8, 8), (8, 0, 8, 8), (0, 8, 8, 8), (8, 8, 8, 8)):
        t.rect(x + 1, y + 1, w - 2, h - 2, STONE)
        t.rect(x + 1, y + 1, w - 2, 1, shade(STONE, 40))
        t.rect(x + 1, y + h - 2, w - 2, 1, shade(STONE, -30))
    return t


def crate():
    t = Picture(TILE, TILE, (100, 64, 30, 255))
    t.rect(1, 1, 14, 14, WOOD)
    for i in range(14):
        t.set(1 + i, 1 + i, (110, 70, 35))
        t.set(14 - i, 1 + i, (110, 70, 35))
    t.rect(1, 1, 14, 1, shade(WOOD, 40))
    return t


def round_thing_on_grass(colour, rx, ry, seed, highlight=True):
    t = grass(seed)
    t.ellipse(8, 9, rx, ry, shade(colour, -40))
    t.ellipse(7.5, 8.5, rx - 1, ry - 1, colour)
    if highlight:
        t.ellipse(6, 6, 2, 1.5, shade(colour, 50))
    return t


def water(phase):
    t = Picture(TILE, TILE, WATER + (255,))
    for y in range(2 + phase, TILE, 5):
        for x in range(TILE):
            if (x + y * 3) % 8 < 4:
                t.set(x, y, (120, 170, 240))
    return t


def shore():
    t = water(0)
    g = grass(21)
    for y in range(7):
        for x in range(TILE):
            t.set(x, y, g.get(x, y))
    t.rect(0, 7, TILE, 1, SAND)
    return t


def planks():
    t = Picture(TILE, TILE, (90, 60, 30, 255))
    for i in range(4):
        t.rect(0, i * 4, TILE, 3, shade(WOOD, 10 * (i % 2)))
        t.set(3 + 6 * (i % 2), i * 4 + 1, (70, 45, 20))
    return t


def ice():
    t = Picture(TILE, TILE, (200, 230, 250, 255))
    for i in range(5):
        t.set(3 + i, 10 - i, WHITE)
        t.set(9 + i, 6 - i, WHITE)
    return t


def tree():
    t = grass(31)
    t.rect(7, 10, 3, 6, (110, 70, 40))
    t.ellipse(8, 6, 7, 6, (30, 100, 40))
    t.ellipse(7, 5, 5, 4, (50, 140, 60))
    t.set(5, 3, (110, 190, 110))
    return t


def mushroom():
    t = grass(41)
    t.rect(7, 9, 3, 5, (240, 230, 210))
    t.ellipse(8.5, 8, 6, 4, (210, 40, 40))
    for (x, y) in ((6, 6), (10, 7), (8, 5)):
        t.set(x, y, WHITE)
    return t


def lava():
    t = speckled((220, 80, 20), 51, 40, [(250, 180, 40), (160, 40, 10)])
    return t


def snow():
    return speckled((240, 244, 250), 61, 30, [(210, 220, 235), WHITE])


def door():
    t = bricks(BRICK, MORTAR)
    t.rect(3, 3, 10, 13, (100, 60, 30))
    t.ellipse(8, 4, 5, 3, (100, 60, 30))
    t.rect(4, 4, 8, 12, (140, 90, 45))
    t.set(10, 10, (240, 210, 60))
    return t


def floor_tiles():
    t = Picture(TILE, TILE, (150, 140, 120, 255))
    t.rect(1, 1, 6, 6, (200, 190, 170))
    t.rect(9, 1, 6, 6, (200, 190, 170))
    t.rect(1, 9, 6, 6, (200, 190, 170))
    t.rect(9, 9, 6, 6, (200, 190, 170))
    return t


def checker():
    t = Picture(TILE, TILE, WHITE + (255,))
    for y in range(TILE):
        for x in range(TILE):
            if (x // 4 + y // 4) % 2:
                t.set(x, y, BLACK)
    return t


def carpet():
    t = Picture(TILE, TILE, (150, 30, 50, 255))
    t.rect(0, 0, TILE, 2, (230, 190, 60))
    t.rect(0, 14, TILE, 2, (230, 190, 60))
    t.ellipse(8, 8, 3, 3, (230, 190, 60))
    return t


def night():
    t = Picture(TILE, TILE, (16, 16, 40, 255))
    d = Dice(71)
    for _ in range(5):
        t.set(d.next(TILE), d.next(TILE), (240, 240, 200))
    return t


def make_tile_sheet():
    """5 × 5 tiles of 16 × 16, numbered 1..25 row by row as the map editor cuts them."""
    tiles = [
        grass(1), flowers(WHITE, 2), speckled(GRASS_DARK, 3, 50, [GRASS, (40, 100, 40)]),
        speckled(SAND, 4, 30, [shade(SAND, -30), shade(SAND, 20)]),
        speckled(DIRT, 5, 40, [shade(DIRT, -25), shade(DIRT, 25)]),
        bricks(BRICK, MORTAR), stone_blocks(), crate(),
        round_thing_on_grass((40, 120, 50), 7, 6, 9), round_thing_on_grass((130, 130, 135), 6, 5, 10),
        water(0), water(2), shore(), planks(), ice(),
        tree(), flowers((220, 40, 60), 17), mushroom(), lava(), snow(),
        door(), floor_tiles(), checker(), carpet(), night(),
    ]
    sheet = Picture(5 * TILE, 5 * TILE)
    for i, t in enumerate(tiles):
        sheet.paste(t, (i % 5) * TILE, (i // 5) * TILE)
    return sheet


# ---------------------------------------------------------------- sprites

SKIN = (245, 200, 160)
HAIR = (110, 60, 30)
SHIRT = (40, 90, 200)
TROUSERS = (40, 40, 70)
OUTLINE = (25, 20, 30)


def hero_frame(direction, phase):
    """direction 1 right, 2 up, 3 left, 4 down; phase 0..3 of the walk."""
    if direction == 3:
        return hero_frame(1, phase).mirrored()
    f = Picture(TILE, TILE)
    swing = (0, 1, 0, -1)[phase]
    # legs
    if direction == 1:
        f.rect(6 + swing, 12, 2, 3, TROUSERS)
        f.rect(8 - swing, 12, 2, 3, TROUSERS)
        f.rect(6 + swing, 15, 3, 1, OUTLINE)
        f.rect(8 - swing, 15, 3, 1, OUTLINE)
    else:
        left_up = 1 if swing > 0 else 0
        right_up = 1 if swing < 0 else 0
        f.rect(5, 12, 2, 3 - left_up, TROUSERS)
        f.rect(9, 12, 2, 3 - right_up, TROUSERS)
        f.rect(5, 15 - left_up, 2, 1, OUTLINE)
        f.rect(9, 15 - right_up, 2, 1, OUTLINE)
    # body and arms
    f.rect(5, 8, 6, 4, SHIRT)
    if direction == 1:
        f.rect(7 - swing, 9, 2, 3, SKIN)
    else:
        f.rect(4, 8 + (1 if swing > 0 else 0), 1, 3, SKIN)
        f.rect(11, 8 + (1 if swing < 0 else 0), 1, 3, SKIN)
    # head
    f.ellipse(8, 4.5, 4, 4, SKIN)
    if direction == 2:
        f.ellipse(8, 4.5, 4, 4, HAIR)
    else:
        f.ellipse(8, 3, 4, 2.5, HAIR)
        if direction == 1:
            f.set(10, 5, OUTLINE)
            f.set(11, 6, (200, 120, 100))
            f.rect(4, 3, 2, 3, HAIR)
        else:
            f.set(6, 5, OUTLINE)
            f.set(9, 5, OUTLINE)
            f.rect(7, 7, 2, 1, (200, 120, 100))
    f.outline(OUTLINE)
    return f


SHELL = (150, 30, 110)
SHELL_DARK = (90, 10, 70)


def beetle_frame(facing_right, phase, flat=0, grey=False):
    f = Picture(TILE, TILE)
    shell = (120, 120, 120) if grey else SHELL
    dark = (70, 70, 70) if grey else SHELL_DARK
    height = max(1, 3 - flat)
    cy = 10 + flat * 0.7
    # legs, three a side, moving in turn
    if flat < 3:
        for i, x in enumerate((4, 7, 10)):
            lift = (phase + i) % 2
            f.rect(x, int(cy) + height - 1, 1, 4 - lift - min(flat, 2), OUTLINE)
    f.ellipse(7.5, cy, 5.5, height, shell)
    f.ellipse(7.5, cy, 5.5, max(0.6, height - 1.5), dark)
    f.rect(7, int(cy - height) + 1, 1, max(1, 2 * height - 2), OUTLINE)
    f.ellipse(6, cy - height / 2, 1.5, 1, (230, 150, 210) if not grey else (200, 200, 200))
    # head with antennae
    f.ellipse(13.5, cy, 2.5, max(1, min(2.5, height)), OUTLINE)
    if flat == 0:
        wiggle = phase % 2
        f.set(14, int(cy) - 3, OUTLINE)
        f.set(15, int(cy) - 4 - wiggle, OUTLINE)
        f.set(13, int(cy) - 3, OUTLINE)
        f.set(13 - wiggle, int(cy) - 4, OUTLINE)
        f.set(14, int(cy) - 1, (255, 255, 255))
    f.outline(OUTLINE)
    return f if facing_right else f.mirrored()


def coin_frame(phase):
    f = Picture(TILE, TILE)
    widths = (6, 5, 3, 1, 3, 5)
    rx = widths[phase]
    f.ellipse(8, 8, rx + 0.5, 6.5, (180, 120, 10))
    f.ellipse(8, 8, max(0.5, rx - 0.5), 5.5, (250, 200, 40))
    if rx >= 3:
        f.rect(8 - rx // 3, 5, 1, 6, (255, 240, 150))
    f.outline((110, 70, 0))
    return f


def strip(frames):
    out = Picture(TILE * len(frames), TILE)
    for i, f in enumerate(frames):
        out.paste(f, i * TILE, 0)
    return out


def make_hero():
    # frames 1-4 right, 5-8 up, 9-12 left, 13-16 down
    return strip([hero_frame(d, p) for d in (1, 2, 3, 4) for p in range(4)])


def make_beetle():
    # 1-4 walk right, 5-8 walk left, 9-10 rest right, 11-12 rest left, 13-16 squashed
    frames = [beetle_frame(True, p) for p in range(4)] + [beetle_frame(False, p) for p in range(4)]
    frames += [beetle_frame(True, 0), beetle_frame(True, 1), beetle_frame(False, 0), beetle_frame(False, 1)]
    frames += [beetle_frame(True, 0, flat=k, grey=k >= 2) for k in (1, 2, 3, 4)]
    return strip(frames)


def make_coin():
    return strip([coin_frame(p) for p in range(6)])


def heart(f, x0, colour):
    f.ellipse(x0 + 5, 6, 3.5, 3.5, colour)
    f.ellipse(x0 + 11, 6, 3.5, 3.5, colour)
    for y in range(7, 15):
        half = 14 - y
        for x in range(x0 + 8 - half, x0 + 8 + half):
            f.set(x, y, colour)
    f.set(x0 + 4, 4, (255, 200, 200))
    f.set(x0 + 5, 4, (255, 200, 200))


def make_hearts():
    """Three hearts side by side, a horizontal indicator strip."""
    f = Picture(48, 16, (255, 255, 255, 255))
    for i in range(3):
        heart(f, i * 16, (220, 30, 50))
    return f


# ---------------------------------------------------------------- objects

def write_lines(path, lines):
    """One value a line, CR LF line ends, Windows-1251, as every file of the program."""
    data = "".join("%s\r\n" % v for v in lines).encode("cp1251")
    with open(path, "wb") as out:
        out.write(data)


def write_bytes(path, data):
    with open(path, "wb") as out:
        out.write(data)


def round_half_even(v):
    return int(round(v))  # Python's round() already sends halves to the even neighbour


def map_preview(sheet, columns_across, fw, fh, columns, rows, cells):
    """The 137 × 129 preview the map editor writes beside a map: the map on a
    1500 × 1500 working picture of RGB(255, 245, 255), shrunk (nearest pixel)
    so that its longer side, measured against the preview's, fills it."""
    side = 1500
    bg = (255, 245, 255, 255)
    a, b = columns * fw, rows * fh
    work_w, work_h = min(a, side), min(b, side)
    work = [[bg] * work_w for _ in range(work_h)]
    for x in range(work_w):
        work[0][x] = (0, 0, 0, 255)
    for y in range(work_h):
        work[y][0] = (0, 0, 0, 255)
    for r in range(rows):
        for c in range(columns):
            k = cells[r * columns + c]
            if k < 1:
                continue
            sx, sy = ((k - 1) % columns_across) * fw, ((k - 1) // columns_across) * fh
            for yy in range(fh):
                for xx in range(fw):
                    x, y = c * fw + xx, r * fh + yy
                    if x < work_w and y < work_h:
                        work[y][x] = sheet.get(sx + xx, sy + yy)
    out = Picture(137, 129, (255, 255, 255, 255))
    out.rect(0, 0, 137, 1, (0, 0, 0))
    out.rect(0, 0, 1, 129, (0, 0, 0))
    s = a / 137 if a >= b else b / 129
    dw, dh = round_half_even(a / s), round_half_even(b / s)
    # Nearest pixel in 16.16 fixed point, the way the editor's painter samples.
    step_x, step_y = a * 65536 // dw, b * 65536 // dh
    for y in range(dh):
        for x in range(dw):
            src_x = (x * step_x + step_x // 2) >> 16
            src_y = (y * step_y + step_y // 2) >> 16
            p = work[src_y][src_x] if src_x < work_w and src_y < work_h else bg
            out.set(x, y, p)
    return out


# The maps fill the 240 × 320 screen of the default preview: 15 × 20 tiles.
COLUMNS, ROWS = 15, 20


def meadow_cells():
    d = Dice(2024)
    cells = []
    for r in range(ROWS):
        for c in range(COLUMNS):
            roll = d.next(100)
            cells.append(2 if roll < 8 else 17 if roll < 12 else 3 if roll < 22 else 18 if roll < 24 else 1)
    # a sandy path down the middle column and along the bottom
    for r in range(ROWS):
        cells[r * COLUMNS + 11] = 5
    for c in range(1, 12):
        cells[17 * COLUMNS + c] = 5
    return cells


def walls_cells():
    cells = [0] * (COLUMNS * ROWS)

    def put(c, r, k):
        cells[r * COLUMNS + c] = k

    for c in range(COLUMNS):
        put(c, 0, 6)
        put(c, ROWS - 1, 6)
    for r in range(ROWS):
        put(0, r, 6)
        put(COLUMNS - 1, r, 6)
    for c in range(1, 10):  # a wall across the middle, open on the right
        put(c, 10, 7)
    for c, r in ((5, 6), (6, 6), (9, 6)):
        put(c, r, 8)
    for c, r in ((3, 14), (4, 14), (8, 13), (12, 15)):
        put(c, r, 16)
    put(7, 0, 21)
    return cells


def anim_table(entries):
    """entries: {(direction, kind): [frames]}; returns the 96 file values,
    slot outer, then direction, then kind."""
    values = []
    for s in range(1, 7):
        for d in range(1, 5):
            for k in range(1, 5):
                frames = entries.get((d, k), [])
                values.append(frames[s - 1] if s <= len(frames) else 0)
    return values


HERO_ANIM = {}
for _d, _first in ((1, 1), (2, 5), (3, 9), (4, 13)):
    HERO_ANIM[(_d, 1)] = [_first]
    HERO_ANIM[(_d, 2)] = list(range(_first, _first + 4))

BEETLE_ANIM = {}
for _d in (1, 2, 3, 4):
    _right = _d in (1, 2)
    BEETLE_ANIM[(_d, 2)] = [1, 2, 3, 4] if _right else [5, 6, 7, 8]
    BEETLE_ANIM[(_d, 1)] = [9, 10] if _right else [11, 12]
    BEETLE_ANIM[(_d, 4)] = [13, 14, 15, 16]

COIN_ANIM = {}
for _d in (1, 2, 3, 4):
    COIN_ANIM[(_d, 1)] = [1, 2, 3, 4, 5, 6]
    COIN_ANIM[(_d, 2)] = [1, 2, 3, 4, 5, 6]

# ---------------------------------------------------------------- the maze example

GHOST = (235, 240, 255)
GHOST_SHADE = (170, 180, 220)
GOLD = (240, 190, 40)
GOLD_DARK = (150, 100, 10)


def ghost_frame(phase):
    f = Picture(TILE, TILE)
    f.ellipse(8, 7, 6, 6, GHOST)
    f.rect(2, 7, 12, 6, GHOST)
    # the hem waves: three scallops that shift with the phase
    for i in range(4):
        x = 2 + i * 3 + (phase % 2)
        f.rect(x, 13, 2, 1 + (i + phase) % 2, GHOST)
    f.rect(2, 9, 12, 1, GHOST_SHADE)
    for ex in (5, 10):
        f.rect(ex, 5, 2, 3, (255, 255, 255))
        f.rect(ex + (1 if phase < 2 else 0), 6, 1, 2, (30, 30, 120))
    f.outline((60, 60, 110))
    return f


def key_frame(phase):
    f = Picture(TILE, TILE)
    f.ellipse(5, 8, 3.5, 3.5, GOLD)
    f.ellipse(5, 8, 1.5, 1.5, (0, 0, 0, 0))
    f.rect(8, 7, 6, 2, GOLD)
    f.rect(11, 9, 1, 2, GOLD)
    f.rect(13, 9, 1, 3, GOLD)
    f.outline(GOLD_DARK)
    # a glint that runs along the shaft
    f.set(8 + phase * 2, 7, (255, 250, 210))
    return f


def door_frame(open_):
    f = Picture(TILE, TILE)
    f.rect(1, 1, 14, 15, (90, 55, 25))
    f.rect(2, 2, 12, 14, (0, 0, 0) if open_ else (150, 95, 45))
    if not open_:
        for x in (5, 10):
            f.rect(x, 2, 1, 14, (120, 75, 35))
        f.rect(11, 9, 2, 2, GOLD)
    f.outline(OUTLINE)
    return f


def make_ghost():
    return strip([ghost_frame(p) for p in range(4)])


def make_key():
    return strip([key_frame(p) for p in range(4)])


def make_door():
    return strip([door_frame(False), door_frame(True)])


GHOST_ANIM = {}
KEY_ANIM = {}
DOOR_ANIM = {}
for _d in (1, 2, 3, 4):
    for _k in (1, 2):
        GHOST_ANIM[(_d, _k)] = [1, 2, 3, 4]
        KEY_ANIM[(_d, _k)] = [1, 2, 3, 4]
        DOOR_ANIM[(_d, _k)] = [1]


def maze_cells(walls):
    """A 15 × 20 map: tile 7 (stone) where walls has '#', nothing elsewhere."""
    cells = []
    for row in walls:
        assert len(row) == COLUMNS
        cells += [7 if ch == "#" else 0 for ch in row]
    assert len(walls) == ROWS
    return cells


# The player starts top left, the key lies at the end of the top corridor,
# the door at the bottom of the right-hand shaft; the ghost haunts the rooms.
MAZE_A = [
    "###############",
    "#.............#",
    "#..##########.#",
    "#.#.......#...#",
    "#.#.#####.#.#.#",
    "#...#.....#.#.#",
    "###.#.#####.#.#",
    "#...#.......#.#",
    "#.#########.#.#",
    "#.........#.#.#",
    "#####.###.#.#.#",
    "#.....#...#.#.#",
    "#.#####.###.#.#",
    "#.......#...#.#",
    "#.#####.#.###.#",
    "#.#...#.#.....#",
    "#.#.#.#.#####.#",
    "#...#.........#",
    "#.............#",
    "###############",
]

# The player starts bottom left, the key lies at the top of the left-hand
# shaft, the door at the right end of the top corridor.
MAZE_B = [
    "###############",
    "#.............#",
    "#.##########..#",
    "#.#.......#...#",
    "#.#.#####.#.###",
    "#.#.#...#.#...#",
    "#.#.#.#.#.###.#",
    "#.#...#.....#.#",
    "#.#####.###.#.#",
    "#.#.....#.#...#",
    "#.#.#####.###.#",
    "#.#.#.......#.#",
    "#.#.#.#####.#.#",
    "#.#...#...#...#",
    "#.#####.#.###.#",
    "#.#.....#.....#",
    "#.#.#######.###",
    "#.#...........#",
    "#.............#",
    "###############",
]


def floor_cells():
    return [22] * (COLUMNS * ROWS)


def write_maze_objects(sheet, files):
    """The maze example's objects: floor and two mazes cut from the tile sheet,
    the ghost, the key and the door."""
    tiles = png_bytes(sheet, alpha=False)
    for base, cells in (("floor", floor_cells()), ("maze_a", maze_cells(MAZE_A)), ("maze_b", maze_cells(MAZE_B))):
        files[base + ".obf"] = ["fon", base + ".png", TILE, TILE, COLUMNS, ROWS] + cells
        files[base + ".png"] = tiles
        files[base + ".bmp"] = bmp_bytes(map_preview(sheet, 5, TILE, TILE, COLUMNS, ROWS, cells))
    for base, pic, count, anim in (("ghost", make_ghost(), 4, GHOST_ANIM), ("key", make_key(), 4, KEY_ANIM),
                                   ("door", make_door(), 2, DOOR_ANIM)):
        fw = round_half_even(pic.width / count)
        files[base + ".oba"] = ["active", base + ".png", count, fw, pic.height] + anim_table(anim)
        files[base + ".png"] = png_bytes(pic)
        files[base + ".bmp"] = bmp_bytes(pic.crop(0, 0, fw, pic.height))


# ---------------------------------------------------------------- the dodge example

ROCK = (125, 115, 105)
GEM = (60, 200, 230)


def rock_frame(phase):
    f = Picture(TILE, TILE)
    f.ellipse(8, 8, 6.5, 6.5, ROCK)
    f.ellipse(7, 7, 4.5, 4.5, shade(ROCK, 20))
    # a crack that turns as the rock rolls
    for i in range(4):
        dx, dy = ((1, 0), (1, 1), (0, 1), (-1, 1))[phase]
        f.set(8 + dx * (i - 2), 8 + dy * (i - 2), shade(ROCK, -50))
    f.outline((60, 55, 50))
    return f


def gem_frame(phase):
    f = Picture(TILE, TILE)
    for y in range(3, 14):
        half = (y - 2) if y < 7 else (13 - y) * 4 // 6 + 1
        f.rect(8 - half, y, 2 * half, 1, GEM)
    f.rect(5, 6, 6, 1, shade(GEM, 50))
    f.set(4 + phase * 2, 5, (255, 255, 255))
    f.outline((20, 90, 120))
    return f


def make_rock():
    return strip([rock_frame(p) for p in range(4)])


def make_gem():
    return strip([gem_frame(p) for p in range(4)])


ROCK_ANIM = {}
GEM_ANIM = {}
for _d in (1, 2, 3, 4):
    for _k in (1, 2):
        ROCK_ANIM[(_d, _k)] = [1, 2, 3, 4] if _d in (1, 2) else [4, 3, 2, 1]
        GEM_ANIM[(_d, _k)] = [1, 2, 3, 4]


def fence_cells():
    """Bricks round the field and a ledge at the top where the door stands."""
    cells = [0] * (COLUMNS * ROWS)
    for c in range(COLUMNS):
        cells[c] = 6
        cells[(ROWS - 1) * COLUMNS + c] = 6
    for r in range(ROWS):
        cells[r * COLUMNS] = 6
        cells[r * COLUMNS + COLUMNS - 1] = 6
    return cells


def write_dodge_objects(sheet, files):
    """The dodge example's objects: sand and a fence cut from the tile sheet,
    the rolling rock and the gem."""
    tiles = png_bytes(sheet, alpha=False)
    for base, cells in (("sand", [4] * (COLUMNS * ROWS)), ("fence", fence_cells())):
        files[base + ".obf"] = ["fon", base + ".png", TILE, TILE, COLUMNS, ROWS] + cells
        files[base + ".png"] = tiles
        files[base + ".bmp"] = bmp_bytes(map_preview(sheet, 5, TILE, TILE, COLUMNS, ROWS, cells))
    for base, pic, count, anim in (("rock", make_rock(), 4, ROCK_ANIM), ("gem", make_gem(), 4, GEM_ANIM)):
        fw = round_half_even(pic.width / count)
        files[base + ".oba"] = ["active", base + ".png", count, fw, pic.height] + anim_table(anim)
        files[base + ".png"] = png_bytes(pic)
        files[base + ".bmp"] = bmp_bytes(pic.crop(0, 0, fw, pic.height))


def write_library(images, objects):
    """Writes the starting pictures and the object library."""
    sheet = make_tile_sheet()
    hero, beetle, coin, hearts = make_hero(), make_beetle(), make_coin(), make_hearts()

    files = {}
    start = {
        "tiles.png": png_bytes(sheet, alpha=False),
        "hero.png": png_bytes(hero),
        "beetle.png": png_bytes(beetle),
        "coin.png": png_bytes(coin),
        "hearts.bmp": bmp_bytes(hearts),
    }
    for name, data in start.items():
        write_bytes(os.path.join(images, name), data)

    # Background objects, as the map editor saves them from tiles.png split 5 × 5.
    for base, cells in (("meadow", meadow_cells()), ("walls", walls_cells())):
        files[base + ".obf"] = ["fon", base + ".png", TILE, TILE, COLUMNS, ROWS] + cells
        files[base + ".png"] = start["tiles.png"]
        files[base + ".bmp"] = bmp_bytes(map_preview(sheet, 5, TILE, TILE, COLUMNS, ROWS, cells))

    # Active objects, as the sprite editor saves them: strip, frame table, first frame.
    for base, pic, count, anim in (("hero", hero, 16, HERO_ANIM), ("beetle", beetle, 16, BEETLE_ANIM),
                                   ("coin", coin, 6, COIN_ANIM)):
        fw = round_half_even(pic.width / count)
        files[base + ".oba"] = ["active", base + ".png", count, fw, pic.height] + anim_table(anim)
        files[base + ".png"] = start[base + ".png"]
        files[base + ".bmp"] = bmp_bytes(pic.crop(0, 0, fw, pic.height))

    # The indicator, as its editor saves it with "горизонтальное".
    files["hearts.obl"] = ["lives", hearts.width, hearts.height, "gor"]
    files["hearts.bmp"] = start["hearts.bmp"]

    write_maze_objects(sheet, files)
    write_dodge_objects(sheet, files)

    for name, content in files.items():
        path = os.path.join(objects, name)
        if isinstance(content, list):
            write_lines(path, content)
        else:
            write_bytes(path, content)


def main():
    images = os.path.join(ROOT, "images")
    objects = os.path.join(ROOT, "objects")
    os.makedirs(images, exist_ok=True)
    os.makedirs(objects, exist_ok=True)
    write_library(images, objects)


if __name__ == "__main__":
    main()
