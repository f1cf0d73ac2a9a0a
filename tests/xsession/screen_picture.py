"""What a window shows on the X screen, read as a picture: the pixels of the screen where the window stands,
asked of the X server itself (GetImage on the root window, over the display's socket), into rows of
(r, g, b); pictures are written as PNG files to be looked at. Pure Python with zlib, so the checks need no
imaging package and no X tool.

The root window's pixels are what the screen shows. A screen-dump tool that reads a tree of windows one by
one can paint a window it misplaces in that tree black although the screen shows it drawn, so the pictures
are never taken that way."""

import socket
import struct
import zlib

class Picture:
    """A picture of width x height pixels; pixel(x, y) is an (r, g, b) tuple of 0..255."""

    def __init__(self, width, height, rows, origin=(0, 0)):
        self.width, self.height, self.rows = width, height, rows
        # Where the picture's top left pixel stands on the screen.
        self.origin = origin

    def pixel(self, x, y):
        return self.rows[y][x]

    def crop(self, left, top, right, bottom):
        """The part from (left, top) up to, not including, (right, bottom), held to the picture."""
        left, top = max(0, left), max(0, top)
        right, bottom = min(self.width, right), min(self.height, bottom)
        return Picture(max(0, right - left), max(0, bottom - top), [row[left:right] for row in self.rows[top:bottom]],
                       (self.origin[0] + left, self.origin[1] + top))

    def changed_from(self, earlier):
        """The share of this picture's pixels that differ from what the earlier picture (of a larger part of
        the screen, taken before) showed at the same places of the screen."""
        if not self.width or not self.height:
            return 0.0
        ox, oy = self.origin[0] - earlier.origin[0], self.origin[1] - earlier.origin[1]
        changed = 0
        for y, row in enumerate(self.rows):
            for x, p in enumerate(row):
                ex, ey = ox + x, oy + y
                if not (0 <= ex < earlier.width and 0 <= ey < earlier.height) or earlier.rows[ey][ex] != p:
                    changed += 1
        return changed / (self.width * self.height)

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


def _pad4(n):
    return (n + 3) & ~3


class XError(Exception):
    """The X server answered a request with an error (e.g. the window is gone)."""


class Display:
    """A connection to an X server of this machine (its unix socket, no authorisation: the sessions of the
    tests start their servers so), with the few requests a picture of the screen needs."""

    def __init__(self, display):
        number = display.split(":", 1)[1].split(".", 1)[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{number}")
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        status, _, _, _, length = struct.unpack("<BBHHH", self._read(8))
        setup = self._read(length * 4)
        if status != 1:
            self.sock.close()
            raise ConnectionRefusedError("the X server refused the connection: " + setup.decode(errors="replace").strip("\0 "))
        self._parse_setup(setup)
        self.sequence = 0

    def _parse_setup(self, data):
        vendor_length, = struct.unpack_from("<H", data, 16)
        screens, formats = data[20], data[21]
        self.lsb_first = data[22] == 0
        at = 32 + _pad4(vendor_length)
        self.bits_per_pixel = {}
        for _ in range(formats):
            depth, bpp, pad = struct.unpack_from("<BBB", data, at)
            self.bits_per_pixel[depth] = (bpp, pad)
            at += 8
        (self.root, _cmap, _white, _black, _masks, self.width, self.height, _wmm, _hmm, _min, _max, root_visual,
         _bs, _su, self.depth, depths) = struct.unpack_from("<IIIIIHHHHHHIBBBB", data, at)
        at += 40
        self.masks = None
        for _ in range(depths):
            _depth, visuals = struct.unpack_from("<BxH4x", data, at)
            at += 8
            for _ in range(visuals):
                visual, _cls, _bits, _entries, red, green, blue = struct.unpack_from("<IBBHIII4x", data, at)
                if visual == root_visual:
                    self.masks = (red, green, blue)
                at += 24
        if not self.masks or self.depth not in self.bits_per_pixel:
            raise ValueError("the screen's root visual is not a TrueColor visual this reader knows")

    def _read(self, n):
        chunks, got = [], 0
        while got < n:
            chunk = self.sock.recv(min(n - got, 1 << 20))
            if not chunk:
                raise ConnectionError("the X server closed the connection")
            chunks.append(chunk)
            got += len(chunk)
        return b"".join(chunks)

    def request(self, opcode, detail, body):
        """Sends one request and returns its reply's 32 bytes and the data after them."""
        self.sock.sendall(struct.pack("<BBH", opcode, detail, 1 + len(body) // 4) + body)
        self.sequence += 1
        while True:
            head = self._read(32)
            if head[0] == 0:
                raise XError(f"X error {head[1]} on request {opcode}")
            if head[0] == 1:
                length, = struct.unpack_from("<I", head, 4)
                return head, self._read(length * 4)
            # An event: none are asked for, but skip any.

    def close(self):
        self.sock.close()

    def window_on_screen(self, window):
        """The window's client area as a rectangle of the screen: (x, y, width, height)."""
        head, _ = self.request(14, 0, struct.pack("<I", window))  # GetGeometry
        width, height = struct.unpack_from("<HH", head, 16)
        head, _ = self.request(40, 0, struct.pack("<IIhh", window, self.root, 0, 0))  # TranslateCoordinates
        x, y = struct.unpack_from("<hh", head, 12)
        return x, y, width, height

    def screen_pixels(self, x, y, width, height):
        """The screen's pixels in the rectangle, held to the screen, as a Picture."""
        left, top = max(0, x), max(0, y)
        right, bottom = min(self.width, x + width), min(self.height, y + height)
        if right <= left or bottom <= top:
            return Picture(0, 0, [])
        w, h = right - left, bottom - top
        _, data = self.request(73, 2, struct.pack("<IhhHHI", self.root, left, top, w, h, 0xFFFFFFFF))  # GetImage, ZPixmap
        bpp, pad = self.bits_per_pixel[self.depth]
        if bpp not in (16, 24, 32):
            raise ValueError(f"a screen of {bpp} bits a pixel")
        size = bpp // 8
        line = ((w * bpp + pad - 1) // pad) * pad // 8
        order = "little" if self.lsb_first else "big"
        channels = [_shift_and_scale(m) for m in self.masks]
        rows = []
        for row in range(h):
            start = row * line
            values = [int.from_bytes(data[start + i:start + i + size], order) for i in range(0, w * size, size)]
            rows.append([tuple(((v >> s) & m) * 255 // m for s, m in channels) for v in values])
        return Picture(w, h, rows, (left, top))


def grab(env, window):
    """What the screen shows where the window's client area stands, now (None when the window is gone); the
    window "root" is the whole screen. A part of the window outside the screen is left out."""
    try:
        display = Display(env["DISPLAY"])
    except (OSError, ValueError, KeyError):
        return None
    try:
        if window == "root":
            return display.screen_pixels(0, 0, display.width, display.height)
        return display.screen_pixels(*display.window_on_screen(int(window)))
    except (XError, OSError):
        return None
    finally:
        display.close()
