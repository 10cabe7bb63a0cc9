#!/usr/bin/env python3
"""Draws the navigational site's small images into conf/fv: the tree view's
lines, folders and documents (GIF, 16x22) and the arrows and new-window
button (PNG). Everything is drawn here from lines and boxes, so the images
can be made again at any time:

    python3 scripts/site_images.py [conf/fv]
"""
import os
import struct
import sys
import zlib

TRANSPARENT = None
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
WHITE = (255, 255, 255)
NAVY = (51, 51, 153)
FOLDER = (255, 204, 51)
FOLDER_EDGE = (153, 102, 0)
FOLDER_LIGHT = (255, 230, 140)
RED = (204, 0, 0)
BLUE = (0, 0, 204)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[TRANSPARENT] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def hline(self, x0, x1, y, colour, dotted=False):
        for x in range(x0, x1 + 1):
            if not dotted or (x + y) % 2 == 0:
                self.put(x, y, colour)

    def vline(self, x, y0, y1, colour, dotted=False):
        for y in range(y0, y1 + 1):
            if not dotted or (x + y) % 2 == 0:
                self.put(x, y, colour)

    def box(self, x0, y0, x1, y1, edge, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                if border:
                    self.put(x, y, edge)
                elif fill is not None:
                    self.put(x, y, fill)

    def triangle(self, left, top, size, pointing_right, colour):
        """A filled arrow head `size` pixels wide, 2 * size - 1 high."""
        for i in range(size):
            x = left + i if pointing_right else left + size - 1 - i
            self.vline(x, top + i, top + 2 * size - 2 - i, colour)


# Tree lines: the vertical line runs at x = 7, a branch leaves it at y = 11.
def tree_line(last, branch):
    c = Canvas(16, 22)
    c.vline(7, 0, 11 if last else 21, GREY, dotted=True)
    if branch:
        c.hline(7, 15, 11, GREY, dotted=True)
    return c


def tree_toggle(last, plus):
    c = tree_line(last, True)
    c.box(3, 7, 11, 15, GREY, WHITE)
    c.hline(5, 9, 11, BLACK)
    if plus:
        c.vline(7, 9, 13, BLACK)
    return c


def folder(open_):
    c = Canvas(16, 22)
    c.box(1, 5, 6, 7, FOLDER_EDGE, FOLDER)  # the tab
    c.box(1, 7, 14, 17, FOLDER_EDGE, FOLDER)
    if open_:  # the front flap, tilted back
        for y in range(11, 18):
            shift = (17 - y) // 2
            c.hline(1 + shift, 13 + shift, y, FOLDER_LIGHT)
            c.put(1 + shift, y, FOLDER_EDGE)
            c.put(13 + shift, y, FOLDER_EDGE)
        c.hline(4, 15, 11, FOLDER_EDGE)
        c.hline(1, 13, 17, FOLDER_EDGE)
    return c


def document():
    c = Canvas(16, 22)
    c.box(3, 3, 12, 18, GREY, WHITE)
    for y in (7, 9, 11, 13, 15):
        c.hline(5, 10, y, LIGHT)
    c.hline(9, 12, 3, TRANSPARENT)  # the folded corner
    c.vline(12, 3, 6, TRANSPARENT)
    c.hline(9, 12, 6, GREY)
    c.vline(9, 3, 6, GREY)
    return c


def link():
    c = document()
    c.hline(6, 13, 16, BLUE)
    c.triangle(11, 13, 4, True, BLUE)
    return c


def marked(canvas):
    canvas.box(10, 14, 14, 18, RED, RED)
    return canvas


def blank():
    return Canvas(16, 22)


def arrow(pointing_right, colour):
    c = Canvas(20, 20)
    c.box(0, 0, 19, 19, colour)
    for y in (8, 9, 10):  # the shaft
        c.hline(4, 10, y, colour) if pointing_right else c.hline(9, 15, y, colour)
    c.triangle(10 if pointing_right else 4, 4, 6, pointing_right, colour)
    return c


def new_window():
    c = Canvas(18, 18)
    c.box(1, 3, 14, 16, NAVY, WHITE)
    c.box(1, 3, 14, 5, NAVY, NAVY)  # the title bar
    c.box(9, 0, 17, 6, NAVY, WHITE)  # a second window behind, to the upper right
    c.triangle(12, 1, 3, True, RED)
    return c


def palette_of(canvas):
    colours = []
    for row in canvas.pixels:
        for p in row:
            if p is not None and p not in colours:
                colours.append(p)
    return colours


def gif(canvas):
    """An 89a GIF with one transparent index. The LZW stream sends a clear code
    before the code width would grow, so every code keeps one width."""
    colours = palette_of(canvas)
    bits = 2
    while (1 << bits) < len(colours) + 1:
        bits += 1
    table = colours + [(255, 255, 255)] * ((1 << bits) - len(colours))
    transparent = len(colours)
    indexes = [transparent if p is None else colours.index(p) for row in canvas.pixels for p in row]

    clear, end = 1 << bits, (1 << bits) + 1
    width = bits + 1
    codes = []
    for i, index in enumerate(indexes):
        if i % max(1, (1 << bits) - 3) == 0:
            codes.append(clear)
        codes.append(index)
    codes.append(end)
    stream, value, filled = bytearray(), 0, 0
    for code in codes:
        value |= code << filled
        filled += width
        while filled >= 8:
            stream.append(value & 0xFF)
            value >>= 8
            filled -= 8
    if filled:
        stream.append(value & 0xFF)

    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", canvas.width, canvas.height, 0x80 | (bits - 1), 0, 0)
    for r, g, b in table:
        out += bytes((r, g, b))
    out += bytes((0x21, 0xF9, 4, 1, 0, 0, transparent, 0))  # graphic control: transparency
    out += b"," + struct.pack("<HHHHB", 0, 0, canvas.width, canvas.height, 0)
    out.append(bits)
    for start in range(0, len(stream), 255):
        block = stream[start:start + 255]
        out.append(len(block))
        out += block
    out += b"\x00;"
    return bytes(out)


def png(canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in canvas.pixels:
        raw.append(0)  # no filter
        for p in row:
            raw += bytes((0, 0, 0, 0)) if p is None else bytes(p + (255,))
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


TREEVIEW = {
    "ftv2blank.gif": blank,
    "ftv2vertline.gif": lambda: tree_line(False, False),
    "ftv2node.gif": lambda: tree_line(False, True),
    "ftv2lastnode.gif": lambda: tree_line(True, True),
    "ftv2pnode.gif": lambda: tree_toggle(False, True),
    "ftv2plastnode.gif": lambda: tree_toggle(True, True),
    "ftv2mnode.gif": lambda: tree_toggle(False, False),
    "ftv2mlastnode.gif": lambda: tree_toggle(True, False),
    "ftv2folderclosed.gif": lambda: folder(False),
    "ftv2folderopen.gif": lambda: folder(True),
    "ftv2doc.gif": document,
    "ftv2link.gif": link,
    "diffDoc.gif": lambda: marked(document()),
    "diffFolder.gif": lambda: marked(folder(False)),
}

NAV = {
    "next-on.png": lambda: arrow(True, NAVY),
    "next-off.png": lambda: arrow(True, LIGHT),
    "prev-on.png": lambda: arrow(False, NAVY),
    "prev-off.png": lambda: arrow(False, LIGHT),
    "new-win.png": new_window,
}


def main():
    conf = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "conf", "fv")
    os.makedirs(os.path.join(conf, "treeview"), exist_ok=True)
    for name, draw in TREEVIEW.items():
        with open(os.path.join(conf, "treeview", name), "wb") as f:
            f.write(gif(draw()))
    for name, draw in NAV.items():
        with open(os.path.join(conf, name), "wb") as f:
            f.write(png(draw()))


if __name__ == "__main__":
    main()
