#!/usr/bin/env python3
"""The chart window and its print preview in the real folivex program, made small, left at their size and
made large in an X session, and checked each time by what a reader sees on the screen: the chart drawn in
its place inside the window and filling it, the toolbar's buttons there, the axes' labels apart; the
preview's paper filling the form and growing with it.

The pictures are the screen's own pixels, asked of the X server. Each check is retried on a new picture until it holds or
the guard runs out, so a slow repaint on a loaded machine only makes the wait longer. The last picture of
every size is kept beside the program's home folder of a failed run, and in FOLIVEX_X_PICTURES when set.

Usage: chart_window_journeys.py --program PATH/folivex [unittest arguments]
Exits 77 (skipped) when no X session can start on this machine.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyboard_journeys as journeys  # noqa: E402
import screen_picture  # noqa: E402
from xsession import GUARD, wait_for  # noqa: E402

# Twelve records whose fields 1, 2, 5 and 7 (the ones the chart window plots) are numbers.
RECORDS = journeys.database_text([("Sport", [str(10 + i), str(3 * i), "", "", str(20 - i), "", str((i * 7) % 11)], [], "")
                                  for i in range(12)])

# The window's four series in their colours, as the chart draws them (no shading on a line's front).
SERIES = [(255, 0, 0), (0, 0, 255), (0, 128, 0), (255, 255, 0)]

# Where the chart window lays out its parts in its client area, for any size w x h: the chart's place
# (inside the outer panel, at 8 + 8 + 16 across and 6 + 60 + 84 down, the scroll bar and margins below),
# and the toolbar's row of buttons, which keeps its place.
def chart_place(w, h):
    return 32, 150, w - 32, h - 53


TOOLBAR_BUTTONS = (34, 86, 268, 116)
# Where the print preview puts its page: right of the settings (130 wide), under the printer row (41 high).
PREVIEW_LEFT, PREVIEW_TOP = 130, 41


def dark(p):
    return max(p) < 100


def runs(flags, joined):
    """(start, end) of the runs of true flags, runs apart by at most `joined` false ones taken as one."""
    out = []
    for i, f in enumerate(flags):
        if not f:
            continue
        if out and i - out[-1][1] <= joined + 1:
            out[-1][1] = i
        else:
            out.append([i, i])
    return [tuple(r) for r in out]


class ChartLook:
    """What a reader sees of the chart in one picture of the chart window (raises AssertionError if wrong)."""

    def __init__(self, pic):
        self.pic = pic
        w, h = pic.width, pic.height
        left, top, right, bottom = self.place = chart_place(w, h)
        # The series' pixels: all of them inside the chart's place, none of them below the toolbar outside it.
        found = {c: [] for c in SERIES}
        strays = 0
        for y in range(TOOLBAR_BUTTONS[3] + 2, h):
            row = pic.rows[y]
            for x in range(w):
                p = row[x]
                if p in found:
                    if left <= x < right and top <= y < bottom:
                        found[p].append((x, y))
                    else:
                        strays += 1
        if strays:
            raise AssertionError(f"{strays} pixels of the series' colours outside the chart's place {self.place}")
        for colour, points in found.items():
            if len(points) < 30:
                raise AssertionError(f"the series in {colour} is not drawn in the chart ({len(points)} pixels)")
        xs = [x for pts in found.values() for x, _ in pts]
        ys = [y for pts in found.values() for _, y in pts]
        self.series_box = (min(xs), min(ys), max(xs), max(ys))
        if self.series_box[2] - self.series_box[0] < (right - left) * 0.6:
            raise AssertionError(f"the series span {self.series_box}, not most of the chart's place {self.place}")
        self.toolbar = pic.crop(*TOOLBAR_BUTTONS)
        if len(self.toolbar.colours()) < 6:
            raise AssertionError("the toolbar's buttons are not there")
        self.find_axes()
        self.check_labels()

    def find_axes(self):
        """The front bottom axis: the lowest dark line across most of the chart; the left axis starts at its
        left end."""
        left, top, right, bottom = self.place
        axis = None
        for y in range(top, bottom):
            for start, end in runs([dark(p) for p in self.pic.rows[y][left:right]], 0):
                if end - start >= (right - left) * 0.5:
                    axis = (y, left + start, left + end)
        if axis is None:
            raise AssertionError("no bottom axis line in the chart")
        self.axis_y, self.axis_left, self.axis_right = axis

    def check_labels(self):
        left, top, right, bottom = self.place
        # The bottom labels: below the axis line, each a short word of dark columns apart from the next.
        band = self.pic.crop(self.axis_left - 12, self.axis_y + 1, self.axis_right + 12, min(self.axis_y + 24, bottom))
        columns = [any(dark(band.rows[y][x]) for y in range(band.height)) for x in range(band.width)]
        self.bottom_labels = runs(columns, 2)
        if len(self.bottom_labels) < 2:
            raise AssertionError(f"{len(self.bottom_labels)} labels under the bottom axis")
        for a, b in self.bottom_labels:
            # The labels are the record numbers 0..11: two digits at most (11 pixels in the window's font),
            # never a run of labels together, nor two overlapping by half.
            if b - a + 1 > 15:
                raise AssertionError(f"labels run together under the bottom axis over {b - a + 1} pixels")
        # The value labels: left of the left axis, each one line high and apart from the next.
        band = self.pic.crop(left + 2, top + 20, self.axis_left - 2, self.axis_y + 4)
        rows = [any(dark(p) for p in row) for row in band.rows]
        self.left_labels = runs(rows, 1)
        if not self.left_labels:
            raise AssertionError("no value label by the left axis")
        for a, b in self.left_labels:
            # A label's digits are 8 pixels high: more is two labels on one another.
            if b - a + 1 > 11:
                raise AssertionError(f"value labels pile up by the left axis over {b - a + 1} pixels")


class PaperLook:
    """What a reader sees of the print preview: the white paper, centred in the page area and filling it."""

    def __init__(self, pic):
        w, h = pic.width, pic.height
        xs, ys = [], []
        for y in range(PREVIEW_TOP + 1, h):
            row = pic.rows[y]
            for x in range(PREVIEW_LEFT + 1, w):
                if row[x] == (255, 255, 255):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            raise AssertionError("no paper in the preview")
        self.paper = (min(xs), min(ys), max(xs) + 1, max(ys) + 1)
        pw, ph = self.paper[2] - self.paper[0], self.paper[3] - self.paper[1]
        aw, ah = w - PREVIEW_LEFT, h - PREVIEW_TOP
        if pw < aw * 0.85 and ph < ah * 0.85:
            raise AssertionError(f"the paper {self.paper} does not fill the page area of {aw} x {ah}")
        if abs((self.paper[0] + self.paper[2]) - (PREVIEW_LEFT + w)) > 6 or \
                abs((self.paper[1] + self.paper[3]) - (PREVIEW_TOP + h)) > 6:
            raise AssertionError(f"the paper {self.paper} is not centred in the page area")
        drawn = sum(1 for y in range(self.paper[1], self.paper[3])
                    for p in pic.rows[y][self.paper[0]:self.paper[2]] if p in SERIES)
        if drawn < 20:
            raise AssertionError("the chart is not drawn on the paper")


class ChartWindowJourney(journeys.Journey):
    """A journey in the chart window: its opening, its pictures judged until they hold, its resizing."""

    def keep(self, pic, name):
        folder = os.environ.get("FOLIVEX_X_PICTURES") or self.program.home
        os.makedirs(folder, exist_ok=True)
        pic.save_png(os.path.join(folder, name + ".png"))

    def judged(self, window, judge, name, ready):
        """Waits until a picture of the window that ready(picture, the picture taken before it) takes passes
        judge, and returns the verdict. The last picture taken is kept under name; a failure says judge's
        last word."""
        last = {"pic": None, "error": None}

        def attempt():
            pic = screen_picture.grab(self.x.env, window)
            previous, last["pic"] = last["pic"], pic
            if pic is None or not ready(pic, previous):
                return None
            try:
                return judge(pic)
            except AssertionError as e:
                last["error"] = e
                return None

        try:
            return wait_for(attempt, f"{name}: what the window shows", GUARD)
        except AssertionError:
            raise AssertionError(f"{name}: {last['error']}") from None
        finally:
            if last["pic"] is not None:
                self.keep(last["pic"], name)

    def look(self, window, judge, name):
        """Waits until a picture of the window at its present size passes judge, and returns the verdict."""
        return self.judged(window, judge, name,
                           lambda pic, previous: (pic.width, pic.height) == self.x.geometry(window)[2:])

    def resize(self, window, width, height):
        """Asks the window manager for a client size; waits until the window has taken a new size."""
        before = self.x.geometry(window)[2:]
        self.x.xdo("windowsize", str(window), str(width), str(height))
        return wait_for(lambda: (lambda s: s if s != before else None)(self.x.geometry(window)[2:]),
                        f"the window to take the size {width} x {height}")

    def open_chart(self):
        self.start(RECORDS)
        self.click((8 + 5 * 68 + 32, journeys.MENU_BAR + 6 + 12))  # the Chart button
        return self.x.wait_focus("^Chart$", "the chart window to show and take the keyboard")


class ChartWindowSizes(ChartWindowJourney):
    def test_the_chart_fills_its_window_at_every_size(self):
        chart = self.open_chart()
        looks = {"default": self.look(chart, ChartLook, "chart_default")}
        # Asked for less than its minimum, the window keeps the size at which everything still fits.
        w, h = self.resize(chart, 400, 200)
        self.assertGreaterEqual((w, h), (600, 280), "the window stays as large as its minimum")
        looks["small"] = self.look(chart, ChartLook, "chart_small")
        w, h = self.resize(chart, 1000, 750)
        self.assertEqual((w, h), (1000, 750))
        looks["large"] = self.look(chart, ChartLook, "chart_large")
        small, default, large = looks["small"], looks["default"], looks["large"]

        def span(look):
            b = look.series_box
            return b[2] - b[0], b[3] - b[1]

        self.assertLess(span(small)[1], span(default)[1], "the chart grows down with the window")
        self.assertLess(span(default)[0], span(large)[0], "the chart grows across with the window")
        self.assertLess(span(default)[1], span(large)[1], "the chart grows down with the window")
        self.assertGreater(len(large.left_labels), len(small.left_labels),
                           "the taller chart has room for more value labels")
        for name, look in looks.items():
            self.assertEqual(look.toolbar.rows, looks["default"].toolbar.rows, f"the toolbar looks the same ({name})")
        self.assertTrue(self.program.alive())

    def test_the_print_preview_paper_fills_the_form(self):
        chart = self.open_chart()
        self.look(chart, ChartLook, "chart_before_preview")
        self.x.key("alt+p")
        preview = self.x.wait_focus("^Chart Print Preview$", "the print preview to show and take the keyboard")
        first = self.look(preview, PaperLook, "preview_default")
        self.resize(preview, 900, 800)
        large = self.look(preview, PaperLook, "preview_large")
        a, b = first.paper, large.paper
        self.assertGreater(b[2] - b[0], a[2] - a[0], "the paper grows across with the form")
        self.assertGreater(b[3] - b[1], a[3] - a[1], "the paper grows down with the form")
        self.x.key("Escape")
        wait_for(lambda: preview not in self.x.windows("."), "Escape to close the print preview")
        self.x.wait_focus("^Chart$", "the keyboard back in the chart window")


def chart_file_properties(data):
    """The chart's own properties in a chart file's bytes, by name: numbers, texts and truth values as they
    are, an owned part (an axis, the 3D view) as a dictionary of its properties."""
    import struct
    at = [0]

    def take(n):
        if at[0] + n > len(data):
            raise AssertionError("the chart file is cut short")
        chunk = data[at[0]:at[0] + n]
        at[0] += n
        return chunk

    def string():
        n, = struct.unpack("<I", take(4))
        return take(n).decode()

    def properties(end):
        found = {}
        while at[0] < end:
            kind = take(1)[0]
            if kind == 0:
                return found
            name = string()
            length, = struct.unpack("<I", take(4))
            stop = at[0] + length
            if kind == 1:
                found[name] = take(1)[0] != 0
            elif kind == 2:
                found[name], = struct.unpack("<i", take(4))
            elif kind == 3:
                found[name], = struct.unpack("<d", take(8))
            elif kind == 9:
                found[name] = properties(stop)
            at[0] = stop
        raise AssertionError("a property list without its end in the chart file")

    if take(2) != b"\x60\x30":
        raise AssertionError("not a chart file")
    take(4)  # the version and the layout's number
    string()  # the chart's class
    string()  # its name
    return properties(len(data))


def series_pixels(pic, box):
    """The pixels of each series' colour inside box (left, top, right, bottom): {colour: count}."""
    left, top, right, bottom = box
    counts = {c: 0 for c in SERIES}
    for y in range(max(0, top), min(pic.height, bottom)):
        for p in pic.rows[y][max(0, left):right]:
            if p in counts:
                counts[p] += 1
    return counts


def series_box(pic, place):
    """The smallest box (left, top, right, bottom) round the series' pixels inside place."""
    left, top, right, bottom = place
    xs, ys = [], []
    for y in range(top, bottom):
        for x in range(left, right):
            if pic.rows[y][x] in SERIES:
                xs.append(x)
                ys.append(y)
    if not xs:
        raise AssertionError("no series drawn in the chart")
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def bottom_label_pitch(pic):
    """The distance on the screen from one bottom axis label to the next (the record numbers, one apart):
    from the first label's centre to the last one's, over the labels between. It grows with the view's
    zoom, whatever the clip leaves of the series and labels at the chart's sides, or of the axis line."""
    left, top, right, bottom = chart_place(pic.width, pic.height)
    # The labels are the lowest dark pixels in the chart: a line of digits 8 pixels high up from there.
    dark_rows = [y for y in range(top, bottom) if any(dark(p) for p in pic.rows[y][left:right])]
    if not dark_rows:
        raise AssertionError("nothing dark in the chart")
    band = pic.crop(left, dark_rows[-1] - 8, right, dark_rows[-1] + 1)
    columns = [any(dark(band.rows[y][x]) for y in range(band.height)) for x in range(band.width)]
    centres = [(a + b) / 2 for a, b in runs(columns, 2)]
    if len(centres) < 4:
        raise AssertionError(f"{len(centres)} labels under the bottom axis")
    gaps = sorted(b - a for a, b in zip(centres, centres[1:]))
    median = gaps[len(gaps) // 2]
    # The box's slanting edge at an end of the axis may reach into the band: a mark too near the next is
    # no label.
    while len(centres) > 4 and centres[1] - centres[0] < median * 0.8:
        centres.pop(0)
    while len(centres) > 4 and centres[-1] - centres[-2] < median * 0.8:
        centres.pop()
    gaps = sorted(b - a for a, b in zip(centres, centres[1:]))
    if gaps[0] < median * 0.8 or gaps[-1] > median * 1.2:
        raise AssertionError(f"the bottom labels are not evenly apart: {centres}")
    return (centres[-1] - centres[0]) / (len(centres) - 1)


def front_plot_height(look):
    """The plot's height in pixels as the front of the opening (orthogonal, unzoomed) view shows it: the
    front left axis line, the dark run of pixels up from the bottom axis' left end."""
    best = 0
    for x in range(look.axis_left - 2, look.axis_left + 2):
        y = look.axis_y
        while y > look.place[1] and dark(look.pic.rows[y][x]):
            y -= 1
        best = max(best, look.axis_y - y - 1)
    if best < 20:
        raise AssertionError(f"no left axis line up from the bottom axis ({best} pixels)")
    return best


class ChartMouse(ChartWindowJourney):
    """The mouse on the chart in the real window: a drag in Zoom mode zooms by the step for the distance
    dragged, however many moves the drag is made of; a box zoom (a left drag in Normal mode) over the
    series of a zoomed 3D view keeps them on the screen, drawn larger."""

    def drag(self, window, start, end, moves):
        """A left drag inside the window from start to end in `moves` moves of the mouse, in one run of
        xdotool: the button goes down at start, the mouse moves, the button comes up at end."""
        (x0, y0), (x1, y1) = start, end
        steps = ["mousemove", "--window", str(window), str(x0), str(y0), "mousedown", "1"]
        for k in range(1, moves + 1):
            steps += ["mousemove", "--window", str(window), str(x0 + (x1 - x0) * k // moves), str(y0 + (y1 - y0) * k // moves)]
        steps += ["mouseup", "1"]
        self.x.xdo(*steps)

    def mode(self, window, key, what):
        """Puts the toolbar in a mode by its key, and waits until the window shows it (the button down, the
        status text changed). Keys and the mouse reach the program in the order sent: once a mode key sent
        after a drag shows, the program has handled the drag."""
        self.x.key_seen(window, key, what)

    def zoom_drag(self, window, start, end, moves):
        """A drag in Zoom mode: the toolbar put in Zoom mode, the drag (as drag makes it), and the toolbar
        back in Normal mode, whose showing says that the program has handled the drag."""
        self.mode(window, "alt+z", "Alt+Z to put the toolbar in Zoom mode")
        self.drag(window, start, end, moves)
        self.mode(window, "alt+n", "Alt+N to put the toolbar back in Normal mode")

    def settled(self, window, judge, name):
        """Waits for a picture of the window that passes judge and is the same as the picture taken before
        it (the window is done painting), and returns judge's verdict."""
        return self.judged(window, judge, name,
                           lambda pic, previous: previous is not None and pic.rows == previous.rows)

    def saved_chart(self):
        """Closes the chart window, saves the database (which writes the chart file of a chart that was
        shown) and returns the chart's properties as the file holds them."""
        chart = self.x.windows("^Chart$")[-1]
        self.x.key("Escape")
        wait_for(lambda: chart not in self.x.windows("."), "Escape to close the chart window")
        self.x.wait_focus(journeys.Program.MAIN, "the keyboard back in the main window")
        before = self.program.stamp("folivex.cht")
        self.x.key("ctrl+s")
        self.program.wait_written("folivex.cht", before, "Ctrl+S to write the chart file")
        self.x.gone(journeys.Program.BUSY, "the save to end")
        with open(self.program.path("folivex.cht"), "rb") as f:
            return chart_file_properties(f.read())

    def test_a_zoom_drag_zooms_by_the_step_for_its_distance(self):
        chart = self.open_chart()
        opening = self.look(chart, ChartLook, "zoom_drag_before")
        height = front_plot_height(opening)
        before = bottom_label_pitch(opening.pic)
        # 70 pixels up, a pixel a move: each move zooms by the step for its own pixel, so the drag ends
        # 70 * 10 / PlotHeight percent up, whatever number of moves the X server and Qt make of it. Zooms
        # that add the whole distance so far at every move end hundreds of percent up.
        distance = 70
        x, y = (opening.place[0] + opening.place[2]) // 2, opening.axis_y - 10
        self.zoom_drag(chart, (x, y), (x, y - distance), distance)
        grown = self.settled(chart, bottom_label_pitch, "zoom_drag_after")
        zoom = self.saved_chart().get("View3DOptions", {}).get("Zoom", 100)
        # The plot's height read off the screen may be a pixel or two off the chart's own.
        steps = {100 + round(distance * 10 / h) for h in range(height - 2, height + 3)}
        self.assertIn(zoom, steps, f"a drag of {distance} px over a plot about {height} px high")
        self.assertLessEqual(max(steps) - min(steps), 1, "the plot's height tells the step")
        # The screen shows the view grown by the zoom: the labels stand that much further apart.
        self.assertAlmostEqual(grown / before, zoom / 100, delta=0.015,
                               msg=f"the bottom labels {grown:.1f} px apart, {before:.1f} before: the view is not zoomed {zoom} %")
        self.assertTrue(self.program.alive())

    def test_a_box_zoom_in_a_zoomed_3d_view_keeps_the_series_on_the_screen(self):
        chart = self.open_chart()
        opening = self.look(chart, ChartLook, "box_zoom_opening")
        place = opening.place
        # The opening 3D view zoomed by a long drag in Zoom mode, up past the window's top.
        x = (place[0] + place[2]) // 2
        self.zoom_drag(chart, (x, opening.axis_y - 10), (x, -150), 40)
        pitch = bottom_label_pitch(opening.pic)

        def zoomed_in(pic):
            if bottom_label_pitch(pic) < pitch * 1.25:
                raise AssertionError(f"the view is not zoomed in: labels {bottom_label_pitch(pic):.1f} px apart")
            return pic

        zoomed = self.settled(chart, zoomed_in, "box_zoom_zoomed")
        # The box: the middle half of the series across, down from inside the plot's rectangle (a press
        # there starts a box zoom; one on the title does not) to below the lowest series.
        left, top, right, bottom = series_box(zoomed, place)
        front_top = opening.axis_y - front_plot_height(opening)
        box = (left + (right - left) // 4, max(top, front_top + 5), right - (right - left) // 4, min(place[3] - 1, bottom + 2))
        boxed = series_pixels(zoomed, box)
        self.assertGreaterEqual(sum(boxed.values()), 200, f"the box {box} holds the series")
        self.drag(chart, box[:2], box[2:], 10)
        self.mode(chart, "alt+z", "Alt+Z after the box zoom")

        def kept(pic):
            now = series_pixels(pic, place)
            if pic.changed_from(zoomed) < 0.02:
                raise AssertionError("the chart is not zoomed to the box")
            for colour, n in boxed.items():
                if n >= 30 and now[colour] < 30:
                    raise AssertionError(f"the series in {colour} had {n} pixels in the box and has {now[colour]} now")
            if sum(now.values()) * 2 < sum(boxed.values()):
                raise AssertionError(f"{sum(now.values())} series pixels on the screen of the {sum(boxed.values())} boxed")
            return now

        self.settled(chart, kept, "box_zoom_after")
        # The axes show the boxed values: the left axis' range overlaps the values the records plot.
        left_axis = self.saved_chart().get("LeftAxis", {})
        self.assertFalse(left_axis.get("Automatic", True), "the box zoom set the left axis' range")
        values = [v for i in range(12) for v in (10 + i, 3 * i, 20 - i, (i * 7) % 11)]
        low, high = left_axis["Minimum"], left_axis["Maximum"]
        self.assertLess(low, max(values), f"the left axis {low}..{high} shows the records' values")
        self.assertGreater(high, min(values), f"the left axis {low}..{high} shows the records' values")
        self.assertTrue(self.program.alive())


def message_drawn(pic):
    """True when a picture of a message box shows a drawn box: its face is the most common colour, not the
    black of a window nobody drew into, and dark text pixels stand on it."""
    if pic is None or pic.width < 20 or pic.height < 20:
        return False
    counts = pic.colours()
    face = max(counts, key=counts.get)
    text = sum(n for c, n in counts.items() if dark(c))
    return not dark(face) and text >= 30


# How long a window may take to be drawn: far past a repaint on a loaded machine.
DRAWN_GUARD = 20


def assert_drawn(journey, window, name, before):
    """Waits until the window shows a drawn face with its text, and the screen there is not what it was
    before the window opened (a window that never paints keeps what was under it). The picture is kept in
    FOLIVEX_X_PICTURES when set, and beside the program of a failed run."""
    last = {}

    def drawn():
        last["pic"] = screen_picture.grab(journey.x.env, window)
        return message_drawn(last["pic"]) and last["pic"].changed_from(before) > 0.3

    try:
        wait_for(drawn, f"{name} to be drawn", DRAWN_GUARD)
    except AssertionError:
        if last.get("pic") is not None:
            last["pic"].save_png(journey.program.path(name + ".png"))
        raise
    folder = os.environ.get("FOLIVEX_X_PICTURES")
    if folder:
        os.makedirs(folder, exist_ok=True)
        last["pic"].save_png(os.path.join(folder, name + ".png"))


class PrintPreviewWithoutPrinter(journeys.Journey):
    """The print preview on a machine without a printer: Printer Setup opens Qt's print dialog, Print says
    that there is no printer and offers the PDF file through the same dialog, and the chart is printed to
    it; each dialog and the message, opened from the preview (a modal form), is drawn on the screen.
    Looking at the chart and its preview changes nothing: Exit then asks no question."""

    # The preview's buttons, in its client area: "Printer Setup..." and "Print".
    SETUP = (280 + 50, 8 + 12)
    PRINT = (388 + 37, 8 + 12)

    def setUp(self):
        super().setUp()
        if not os.path.exists("/run/cups/cups.sock"):
            return
        # A machine with a scheduler may list printers; the journey is about a machine without one.
        self.skipTest("a CUPS scheduler runs here: the machine may have printers")

    def test_setup_and_print_reach_the_pdf_file_and_a_look_leaves_nothing_to_save(self):
        self.start(RECORDS)
        self.click((8 + 5 * 68 + 32, journeys.MENU_BAR + 6 + 12))  # the Chart button
        chart = self.x.wait_focus("^Chart$", "the chart window to show and take the keyboard")
        self.x.key("alt+p")
        preview = self.x.wait_focus("^Chart Print Preview$", "the print preview to show and take the keyboard")

        # Printer Setup... opens Qt's print dialog; Escape leaves it and the preview has the keyboard again.
        before = screen_picture.grab(self.x.env, "root")
        self.x.click(preview, *self.SETUP)
        setup = self.x.wait_focus("^Printer Setup$", "Printer Setup... to open the print dialog")
        assert_drawn(self, setup, "printer_setup_dialog", before)
        self.x.key("Escape")
        wait_for(lambda: setup not in self.x.windows("."), "Escape to close the print dialog")
        self.x.wait_focus("^Chart Print Preview$", "the keyboard back in the preview after the dialog")

        # Print says that there is no printer, in a message; OK opens the print dialog with the PDF file,
        # whose Print writes the chart to it.
        pdf = self.program.path("chart.pdf")
        self.assertFalse(os.path.exists(pdf))
        before = screen_picture.grab(self.x.env, "root")
        self.x.click(preview, *self.PRINT)
        message = self.x.wait_focus("^Folivex$", "Print to say that there is no printer")
        assert_drawn(self, message, "print_without_printer", before)
        self.x.key("Return")
        wait_for(lambda: message not in self.x.windows("."), "the message to close")
        dialog = self.x.wait_focus("^Printer Setup$", "the print dialog to offer the PDF file")
        assert_drawn(self, dialog, "print_dialog", before)
        self.x.key("Return")
        wait_for(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, "the chart printed to the PDF file")
        self.x.wait_focus("^Chart Print Preview$", "the keyboard back in the preview after printing")
        with open(pdf, "rb") as f:
            self.assertEqual(f.read(5), b"%PDF-", "the file is a PDF")

        # Both windows closed with Escape: nothing was changed, so Exit ends the program without a question.
        self.x.key("Escape")
        wait_for(lambda: preview not in self.x.windows("."), "Escape to close the print preview")
        self.x.wait_focus("^Chart$", "the keyboard back in the chart window")
        self.x.key("Escape")
        wait_for(lambda: chart not in self.x.windows("."), "Escape to close the chart window")
        self.x.wait_focus(journeys.Program.MAIN)
        self.program.menu_keys("alt+f", "e")  # File > Exit Folivex
        wait_for(lambda: not self.program.alive() or self.x.windows("^Save Changes\\?$"), "Exit to end the program")
        self.assertEqual(self.x.windows("^Save Changes\\?$"), [], "Exit asked to save after only a look")
        self.assertFalse(self.program.alive())


class DialogsDrawn(journeys.Journey):
    """A message box from the main window shows its face and its text on the screen (those opened from the
    print preview, a modal form, are checked in PrintPreviewWithoutPrinter)."""

    def test_a_message_from_the_main_window_is_drawn(self):
        self.start(journeys.PICTURE_MISSING, missing_picture=True)
        self.click(journeys.record_button_point(3))  # ">|": the last record, which has its picture
        before = screen_picture.grab(self.x.env, "root")
        self.click(journeys.record_button_point(1))  # "<": onto the record whose picture is missing
        box = self.x.wait_focus("^Folivex$", "the message naming the missing picture")
        assert_drawn(self, box, "main_window_message", before)
        self.x.key("Return")
        wait_for(lambda: box not in self.x.windows("."), "the message to close")


if __name__ == "__main__":
    sys.exit(journeys.main())
