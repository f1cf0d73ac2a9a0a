"""What a window shows on the X screen, read as a picture: xwd dumps the window, this module reads the dump
(any TrueColor depth the server gives) into rows of (r, g, b) and writes PNG files to be looked at.
Pure Python with zlib, so the checks need no imaging package."""

import os
import shutil
import struct
import subprocess
import tempfile
import zlib

HEADER_FIELDS = 25


class Picture:
    """A picture of width x height pixels; pixel(x, y) is an (r, g, b) tuple of 0..255."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        return self.rows[y][x]

    def crop(self, left, top, right, bottom):
        """The part from (left, top) up to, not including, (right, bottom), held to the picture."""
        left, top = max(0, left), max(0, top)
        right, bottom = min(self.width, right), min(self.height, bottom)
        return Picture(max(0, right - left), max(0, bottom - top), [row[left:right] for row in self.rows[top:bottom]])

    def colours(self):
        """How often each colour occurs."""
        counts = {}
        for row in self.rows:
            for p in row:
                counts[p] = counts.get(p, 0) + 1
        return counts

    def save_png(self, path):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in self.rows)

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def _shift_and_scale(mask):
    """The shift that brings a channel mask's lowest bit to bit 0, and the channel's largest value."""
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift, mask or 1


def read_xwd(data):
    """A Picture from an xwd dump (ZPixmap of a TrueColor visual, 16, 24 or 32 bits a pixel)."""
    header = struct.unpack(">" + "I" * HEADER_FIELDS, data[:4 * HEADER_FIELDS])
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order,
     _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_per_rgb,
     _entries, ncolours) = header[:20]
    if pixmap_format != 2:
        raise ValueError(f"xwd dump of format {pixmap_format}, not a ZPixmap")
    if bits_per_pixel not in (16, 24, 32):
        raise ValueError(f"xwd dump of {bits_per_pixel} bits a pixel")
    start = header_size + 12 * ncolours
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    channels = [_shift_and_scale(m) for m in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * size]
        if len(line) < width * size:
            raise ValueError("xwd dump cut short")
        row = []
        for x in range(0, width * size, size):
            v = int.from_bytes(line[x:x + size], order)
            row.append(tuple(((v >> s) & m) * 255 // m for s, m in channels))
        rows.append(row)
    return Picture(width, height, rows)


def available():
    return shutil.which("xwd") is not None


def grab(env, window):
    """The window's client area as it is on the screen now (None when xwd cannot read it, e.g. it closed);
    the window "root" is the whole screen."""
    which = ["-root"] if window == "root" else ["-id", str(window)]
    with tempfile.NamedTemporaryFile(suffix=".xwd") as f:
        r = subprocess.run(["xwd", "-silent", *which, "-out", f.name], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if r.returncode != 0 or os.path.getsize(f.name) == 0:
            return None
        with open(f.name, "rb") as dump:
            return read_xwd(dump.read())
