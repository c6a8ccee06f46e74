#!/usr/bin/env python3
"""Draws the pictures of the event sheet and the condition catalogue into
images/: event1.bmp .. event8.bmp (33 x 33, one per category) and
labelEvent.bmp (the mark of a cell that holds an action).

Plain Python, no imaging library: a small raster with the few shapes the
icons need, written as 24-bit BMP. Run from anywhere:
    python3 scripts/make_event_icons.py
"""
import math
import os
import struct

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


class Raster:
    def __init__(self, width, height, colour=WHITE):
        self.w, self.h = width, height
        self.px = [[colour] * width for _ in range(height)]

    def set(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t - 1, c)
        self.rect(x0, y1 - t + 1, x1, y1, c)
        self.rect(x0, y0, x0 + t - 1, y1, c)
        self.rect(x1 - t + 1, y0, x1, y1, c)

    def line(self, x0, y0, x1, y1, c, t=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        r = (t - 1) / 2.0
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            self.disc(x, y, r, c)

    def disc(self, cx, cy, r, c):
        if r <= 0:
            self.set(cx, cy, c)
            return
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.25:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c, t=1):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if r - t < d <= r:
                    self.set(x, y, c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.set(x, y, c)

    def save_bmp(self, path):
        row = (self.w * 3 + 3) & ~3
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            line = bytearray()
            for (r, g, b) in self.px[y]:
                line += bytes((b, g, r))
            line += b"\0" * (row - len(line))
            data += line
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + data)


def tile(colour):
    """A 33 x 33 tile: coloured ground with a darker border."""
    img = Raster(33, 33, colour)
    dark = tuple(max(0, v - 70) for v in colour)
    img.frame(0, 0, 32, 32, dark)
    return img


def special():
    # Screen edges: a phone screen with its top and left edges marked.
    img = tile((70, 130, 200))
    img.rect(7, 6, 25, 26, (235, 240, 250))
    img.frame(7, 6, 25, 26, BLACK)
    img.rect(8, 7, 24, 9, (230, 60, 40))
    img.rect(8, 7, 10, 25, (230, 60, 40))
    img.line(14, 15, 20, 15, BLACK)
    img.line(14, 19, 20, 19, BLACK)
    return img


def sound():
    # A loudspeaker with two sound waves.
    img = tile((120, 90, 170))
    img.rect(6, 13, 10, 20, WHITE)
    img.polygon([(10, 13), (17, 7), (17, 26), (10, 20)], WHITE)
    for r in (5, 9):
        for a in range(-50, 51, 1):
            x = 18 + r * math.cos(math.radians(a))
            y = 16.5 + r * math.sin(math.radians(a))
            img.disc(x, y, 0.9, WHITE)
    return img


def script():
    # Levels: stairs going up to a flag.
    img = tile((60, 160, 90))
    for i in range(4):
        img.rect(4 + 6 * i, 26 - 5 * i, 28, 28, WHITE)
    img.line(25, 4, 25, 12, BLACK)
    img.polygon([(25, 4), (31, 6), (25, 9)], (230, 60, 40))
    return img


def creation():
    # Creating an object: a box with a plus.
    img = tile((210, 150, 40))
    img.rect(6, 10, 21, 25, WHITE)
    img.frame(6, 10, 21, 25, BLACK)
    img.disc(23, 9, 6.5, (40, 150, 60))
    img.rect(20, 8, 26, 10, WHITE)
    img.rect(22, 6, 24, 12, WHITE)
    return img


def control():
    # Player control: the navigation cross of a keypad.
    img = tile((90, 90, 100))
    img.rect(13, 5, 19, 27, (220, 220, 225))
    img.rect(5, 13, 27, 19, (220, 220, 225))
    img.disc(16, 16, 3, (230, 60, 40))
    img.polygon([(16, 6), (13, 10), (19, 10)], BLACK)
    img.polygon([(16, 26), (13, 22), (19, 22)], BLACK)
    img.polygon([(6, 16), (10, 13), (10, 19)], BLACK)
    img.polygon([(26, 16), (22, 13), (22, 19)], BLACK)
    return img


def player():
    # The player: a figure with a heart.
    img = tile((200, 70, 70))
    img.disc(14, 8, 3.6, WHITE)
    img.polygon([(8, 14), (20, 14), (19, 22), (9, 22)], WHITE)
    img.rect(10, 22, 12, 28, WHITE)
    img.rect(16, 22, 18, 28, WHITE)
    img.disc(23, 20, 2.2, (255, 220, 60))
    img.disc(27, 20, 2.2, (255, 220, 60))
    img.polygon([(20.8, 21), (29.2, 21), (25, 26)], (255, 220, 60))
    return img


def no_object():
    # A column without an object: a dashed empty frame.
    img = Raster(33, 33, (235, 235, 235))
    img.frame(0, 0, 32, 32, (170, 170, 170))
    for i in range(6, 27, 4):
        img.rect(i, 6, i + 1, 6, (150, 150, 150))
        img.rect(i, 26, i + 1, 26, (150, 150, 150))
        img.rect(6, i, 6, i + 1, (150, 150, 150))
        img.rect(26, i, 26, i + 1, (150, 150, 150))
    return img


def timer():
    # The timer: a clock face.
    img = tile((40, 150, 170))
    img.disc(16, 16, 11, WHITE)
    img.ring(16, 16, 11.5, BLACK, 1.5)
    for h in range(12):
        a = math.radians(h * 30)
        img.set(16 + 9 * math.sin(a), 16 - 9 * math.cos(a), BLACK)
    img.line(16, 16, 16, 8, BLACK, 2)
    img.line(16, 16, 22, 19, (230, 60, 40), 2)
    return img


def mark():
    # The mark of a cell holding an action: a green tick, 17 x 17.
    img = Raster(17, 17, WHITE)
    img.disc(8, 8, 7.6, (40, 150, 60))
    img.line(4, 8.5, 7, 11.5, WHITE, 2)
    img.line(7, 11.5, 12.5, 5, WHITE, 2)
    return img


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "images")
    os.makedirs(out, exist_ok=True)
    pictures = {
        "event1.bmp": special(),
        "event2.bmp": sound(),
        "event3.bmp": script(),
        "event4.bmp": creation(),
        "event5.bmp": control(),
        "event6.bmp": player(),
        "event7.bmp": no_object(),
        "event8.bmp": timer(),
        "labelEvent.bmp": mark(),
    }
    for name, img in pictures.items():
        img.save_bmp(os.path.join(out, name))
        print(os.path.normpath(os.path.join(out, name)))


if __name__ == "__main__":
    main()
