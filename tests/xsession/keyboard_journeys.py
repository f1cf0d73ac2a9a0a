#!/usr/bin/env python3
"""Keyboard journeys through the real folivex program in an X session with a window manager.

Each journey starts the program in a home folder of its own with a small database, drives it with synthetic
keys and clicks, and checks after each step where the keyboard is and what the program wrote to disk.

Usage: keyboard_journeys.py --program PATH/folivex [unittest arguments, e.g. a test name]
Exits 77 (skipped) when no X session can start on this machine.
"""

import argparse
import os
import signal
import re
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import SKIP, Program, Session, Unavailable, wait_for  # noqa: E402

PROGRAM = None

# Where the main window's controls lie, in its client area (under the menu bar), at its design size.
MENU_BAR = 22
ROW_TOP, ROW_PITCH, EDIT_HEIGHT = 92, 23, 21
ORDER_LEFT, FIELD_LEFT = 8, 168
GROUP_LEFT, GROUP_TOP, CELL_LEFT, CELL_PITCH, CELL_WIDTH = 540, 36, 8, 55, 51


def field_point(row):
    """The middle of the value box of field row (0 to 19)."""
    return FIELD_LEFT + 40, MENU_BAR + ROW_TOP + row * ROW_PITCH + EDIT_HEIGHT // 2


def order_point(row):
    return ORDER_LEFT + 11, MENU_BAR + ROW_TOP + row * ROW_PITCH + EDIT_HEIGHT // 2


def record_command_point(cell):
    """The middle of a record button of the second row: 0 "+", 1 "-", 2 save, 3 cancel."""
    return GROUP_LEFT + CELL_LEFT + cell * CELL_PITCH + CELL_WIDTH // 2, MENU_BAR + GROUP_TOP + 50 + 12


# The picture panel under the record group: the "Image 1" button under the picture.
PANEL_TOP = GROUP_TOP + 84 + 8
IMAGE_1_BUTTON = (GROUP_LEFT + CELL_LEFT + CELL_WIDTH // 2, MENU_BAR + PANEL_TOP + 136 + 11)


def record_button_point(cell):
    """The middle of a record button of the first row: 0 "|<", 1 "<", 2 ">", 3 ">|"."""
    return GROUP_LEFT + CELL_LEFT + cell * CELL_PITCH + CELL_WIDTH // 2, MENU_BAR + GROUP_TOP + 18 + 12


def database_text(records):
    """The program's database file for records given as (category, [field values], [image paths], memo)."""
    lines = [f"{len(records)}\r\n"]
    for category, fields, images, memo in records:
        fields = list(fields) + [""] * (20 - len(fields))
        images = list(images) + [""] * (4 - len(images))
        quoted = [f'"{v}"' if v else "" for v in [category] + fields + images + [memo]]
        lines.append("\t".join(quoted) + "\r\n")
    return "".join(lines)


def records_on_disk(text):
    """The records of a database file as lists of values: category, 20 fields, 4 images, memo."""
    rows = text.split("\r\n")[1:]
    return [[v.strip('"') for v in row.split("\t")] for row in rows if row]


# A database large enough that the sort, load and save forms stay on screen while they work.
MANY = database_text([(("4x4", "Executive", "Sport")[i % 3], [f"Car {(i * 7919) % 100000:05d}", str(i % 97)], [], "")
                      for i in range(3000)])

# Three records.
SMALL = database_text([("Executive", ["Jaguar XJ", "12.5"], [], ""),
                       ("4x4", ["Land Rover", "9"], [], ""),
                       ("Sport", ["Lotus", "7"], [], "")])

# Three records; the second one's picture is missing, which the load reports in a message box.
PICTURE_MISSING = database_text([("Executive", ["Jaguar XJ", "12.5"], [], ""),
                                 ("4x4", ["Land Rover", "9"], ["/missing/jag.jpg"] * 4, ""),
                                 ("Sport", ["Lotus", "7"], [], "")])


class Journey(unittest.TestCase):
    """One program in one X session per test."""

    def setUp(self):
        try:
            self.x = Session()
        except Unavailable as e:
            raise unittest.SkipTest(str(e))
        self.addCleanup(self.x.close)
        self.program = None

    def start(self, database, extra_files=None, missing_picture=False):
        self.program = Program(self.x, PROGRAM, database, extra_files)
        self.addCleanup(self.finish)
        self.main = self.program.main_window()
        # The database is written without a settings file beside it, which the load says first.
        self.dismiss_settings_message()
        if missing_picture:
            self.x.wait_focus("^Folivex$", "the load's message naming the missing picture")
            self.x.key("Return")
        # The load form shows before the main window and goes when the database is in.
        self.x.gone("^Loading Database$", "the first load to end")
        self.x.wait_focus(Program.MAIN, "the main window to take the keyboard after the start")
        return self.main

    def dismiss_settings_message(self):
        self.x.wait_focus("^Folivex$", "the load's message naming the missing settings file")
        self.x.key("Return")

    def finish(self):
        failed = any(err for _, err in getattr(self._outcome.result, "errors", []) + getattr(self._outcome.result, "failures", [])
                     if _ is self)
        if failed:
            self.x.screenshot(self.program.path("screen.png"))
            print(f"\nkept for a look: {self.program.home}", file=sys.stderr)
        self.program.close(keep=failed)

    # ---- steps

    def click(self, point, window=None):
        self.x.click(window or self.main, *point)

    def save_by_key_works(self, press, what, database="folivex.db"):
        """press (the keys) saves the database: the file on disk is written again, and the save ends."""
        before = self.program.stamp(database)
        press()
        self.program.wait_written(database, before, f"{what} to save the database")
        self.x.gone(Program.BUSY, f"the save by {what} to end")
        self.x.wait_focus(Program.MAIN, f"the keyboard back in the main window after {what}")

    def assert_keys_work(self, after, database="folivex.db"):
        """Tab, Alt+F and Ctrl+S reach the main window, whose focus is in field 1 of the record shown."""
        # The keys go in once the command's work (a load, a sort) has ended, as a user waits for it.
        self.x.gone(Program.BUSY, f"the work of {after} to end")
        shown = self.x.focused_title()
        self.assertRegex(shown, Program.MAIN, f"X gives the keyboard to the main window after {after}")
        # Tab moves from field 1 to field 2, which takes the typing; Ctrl+S saves the record with it.
        self.x.key("Tab")
        self.x.type("Typed")
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), f"Ctrl+S after {after}", database)
        text = self.program.read(database)
        typed = [r for r in records_on_disk(text) if "Typed" in r]
        self.assertEqual(len(typed), 1, f"after {after}, Tab and typing reached exactly one field")
        self.assertEqual(typed[0][2], "Typed", f"after {after}, Tab moved the keyboard from field 1 to field 2")
        # The menu by its access keys: Alt+F opens File, S runs Save.
        self.save_by_key_works(lambda: self.program.menu_keys("alt+f", "s"), f"Alt+F, S after {after}", database)


class AfterCommands(Journey):
    def test_keys_work_after_resort_by_ctrl_r(self):
        self.start(MANY)
        # Field 1 is the first sort key; the keyboard is in field 1 when the sort runs.
        self.click(order_point(0))
        self.x.type("1")
        self.click(field_point(0))
        self.x.key("ctrl+r")
        # The sort ends on the first record in the new order: field 1 of the record shown is the lowest.
        self.x.wait_focus(Program.MAIN)
        self.assert_keys_work("Ctrl+R")
        saved = [(r[0], r[1]) for r in records_on_disk(self.program.read("folivex.db"))]
        self.assertEqual(saved, sorted(saved), "the saved database is in the order of category and field 1")

    def test_keys_work_after_resort_from_the_menu_by_keyboard(self):
        self.start(MANY)
        self.click(order_point(0))
        self.x.type("1")
        self.click(field_point(0))
        # Tools is the second menu: Alt+T opens it, R runs Resort.
        self.program.menu_keys("alt+t", "r")
        self.x.wait_focus(Program.MAIN)
        self.assert_keys_work("Tools > Resort")
        saved = [(r[0], r[1]) for r in records_on_disk(self.program.read("folivex.db"))]
        self.assertEqual(saved, sorted(saved), "the saved database is in the order of category and field 1")

    def test_keys_work_after_opening_a_database_by_keyboard(self):
        self.start(SMALL, {"another.db": MANY})
        self.click(field_point(0))
        self.x.key("ctrl+o")
        setup = self.x.wait_focus("^DB Configuration$", "the database setup window to take the keyboard")
        # The keyboard is in the database list: Down marks its first file, Return opens it.
        self.x.key_seen(setup, "Down", "Down to mark the first file in the database list")
        self.x.key("Return")
        self.x.gone("^DB Configuration$", "the database setup window to close")
        self.dismiss_settings_message()
        self.x.wait_focus(Program.MAIN)
        self.assert_keys_work("File > Open/Import", "another.db")


    def test_end_in_the_database_list_opens_the_last_file(self):
        self.start(SMALL, {"another.db": MANY, "zz_last.db": MANY})
        self.click(field_point(0))
        self.x.key("ctrl+o")
        setup = self.x.wait_focus("^DB Configuration$", "the database setup window to take the keyboard")
        # Nothing is marked yet: End marks the last file (not the first), Return opens it.
        self.x.key_seen(setup, "End", "End to mark the last file in the database list")
        self.x.key("Return")
        self.x.gone("^DB Configuration$", "the database setup window to close")
        self.dismiss_settings_message()
        self.x.wait_focus(Program.MAIN)
        self.assert_keys_work("End and Return in the database list", "zz_last.db")

class Keys(Journey):
    def test_return_in_a_field_is_part_of_the_typing(self):
        self.start(SMALL)
        self.click(field_point(0))
        self.x.key("End")
        self.x.type("abc")
        self.x.key("Return")
        # Had Return opened a window, the next typing would go there and not into the field.
        self.x.type("def")
        self.assertRegex(self.x.focused_title(), Program.MAIN, "Return opened no window")
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), "Ctrl+S")
        first = records_on_disk(self.program.read("folivex.db"))[0]
        self.assertEqual(first[1], "Jaguar XJabcdef", "the typing after Return went on in the same field")

    def test_f3_in_a_field_searches_it(self):
        self.start(SMALL)
        self.click(field_point(0))
        self.x.key("F3")
        search = self.x.wait_focus("^(?!Folivex: \\[).+", "the search window to take the keyboard")
        self.x.type("Lotus")
        self.x.key("Return")
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window after the search")
        self.x.key("Tab")
        self.x.type("Found")
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), "Ctrl+S")
        found = [r for r in records_on_disk(self.program.read("folivex.db")) if r[2] == "Found"]
        self.assertEqual([r[1] for r in found], ["Lotus"], "the search moved to the record it found")

    def test_a_search_by_double_click_leaves_the_found_text_selected(self):
        self.start(database_text([("Executive", ["Alpha"], [], ""),
                                  ("Sport", ["Grandtourer Executive Sport"], [], "")]))
        # A double click on field 1 (on the word the next record has first there) opens the search.
        self.x.xdo("mousemove", "--window", str(self.main), *map(str, field_point(0)))
        self.x.xdo("click", "--repeat", "2", "1")
        self.x.wait_focus("^(?!Folivex: \\[).+", "the search window to open on the double click")
        self.x.type("Sport")
        self.x.key("Return")
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window after the search")
        # What is typed now replaces the selection: the text found, not the word under the mouse.
        self.x.type("Z")
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), "Ctrl+S")
        fields = [r[1] for r in records_on_disk(self.program.read("folivex.db"))]
        self.assertEqual(fields, ["Alpha", "Grandtourer Executive Z"], "the found text stayed selected")


class Escape(Journey):
    def escape_closes(self, open_window, what):
        """open_window opens a window from the main window; Escape closes it and the main window has the keys."""
        open_window()
        window = self.x.wait_focus("^(?!Folivex: \\[).+", f"{what} to take the keyboard")
        title = self.x.title(window)
        self.x.key("Escape")
        wait_for(lambda: window not in self.x.windows("."), f"Escape to close {what} ({title})")
        self.x.wait_focus(Program.MAIN, f"the keyboard back in the main window after Escape in {what}")
        return title

    def test_escape_closes_every_window_as_its_cancel_does(self):
        self.start(SMALL)
        opened = []
        table = [
            ("the database setup window", lambda: self.x.key("ctrl+o")),
            ("the FTP settings", lambda: self.x.key("ctrl+f")),
            ("the HTML headers and footers", lambda: self.x.key("ctrl+h")),
            ("the search engine settings", lambda: self.x.key("ctrl+e")),
            ("the language settings", lambda: self.x.key("ctrl+l")),
            ("the General Publishing Rules", lambda: self.program.menu_keys("alt+p", "Down", "Right", "Return")),
            ("the shopping-cart setup", lambda: self.program.menu_keys("alt+c", "Return")),
            ("the search window", lambda: (self.click(field_point(0)), self.x.key("F3"))),
            ("the chart window", lambda: self.click((8 + 5 * 68 + 32, MENU_BAR + 6 + 12))),
        ]
        for what, open_window in table:
            with self.subTest(window=what):
                opened.append(self.escape_closes(open_window, what))
        self.assertEqual(len(set(opened)), len(table), f"each step opened a window of its own: {opened}")
        self.assertTrue(self.program.alive())

    def test_escape_in_the_ftp_settings_throws_the_typing_away(self):
        self.start(SMALL)
        self.x.key("ctrl+f")
        self.x.wait_focus("^FTP Web Server Settings$")
        self.x.key("ctrl+a")
        self.x.type("typed.example.org")
        self.x.key("Escape")
        self.x.gone("^FTP Web Server Settings$")
        self.x.wait_focus(Program.MAIN)
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), "Ctrl+S")
        settings = self.program.read("folivex.cfg")
        self.assertIsNotNone(settings, "the save wrote the settings")
        self.assertNotIn("typed.example.org", settings)
        self.assertIn("ftp.example.com", settings, "the host as it was before the window opened")


class Questions(Journey):
    """Escape on a question is its No, or its Cancel where it has one; each question's No is seen to happen."""

    def escape_on(self, ask, title, what):
        ask()
        box = self.x.wait_focus(title, f"the question {what}")
        self.x.key("Escape")
        wait_for(lambda: box not in self.x.windows("."), f"Escape to answer {what}")

    def test_escape_answers_each_question_no(self):
        self.start(SMALL)
        # "DELETE this record ?" (the "-" button): No keeps the record.
        self.escape_on(lambda: self.click(record_command_point(1)), "^Delete$", '"DELETE this record ?"')
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window after Escape on the delete")
        self.click(field_point(0))
        self.x.key("End")
        self.x.type("+")
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), "Ctrl+S")
        self.assertEqual(len(records_on_disk(self.program.read("folivex.db"))), 3, "Escape deleted nothing")
        saved = self.program.read("folivex.db")

        # A change to save: a sort order typed marks the database modified.
        self.click(order_point(5))
        self.x.type("1")
        # "Save Changes?" before another database opens: No goes on to the database window, saving nothing.
        self.escape_on(lambda: self.x.key("ctrl+o"), "^Save Changes\\?$", '"Save Changes?" of Open')
        self.x.wait_focus("^DB Configuration$", "the database window that No goes on to")
        self.x.key("Escape")
        self.x.gone("^DB Configuration$")
        self.x.wait_focus(Program.MAIN)
        # "Save Changes?" on leaving: Escape is its Cancel, and the program stays with its change.
        self.escape_on(lambda: self.program.menu_keys("alt+f", "e"), "^Save Changes\\?$", '"Save Changes?" of Exit')
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window: the program stayed")
        self.assertTrue(self.program.alive())
        self.assertEqual(self.program.read("folivex.db"), saved, "nothing was saved on the way")

        # "Continue ?" of the upload, with one page waiting in the publish folder: No sends nothing.
        os.makedirs(self.program.path("publish"), exist_ok=True)
        with open(self.program.path(os.path.join("publish", "qlx_index.htm")), "w") as f:
            f.write("<html>page</html>")
        self.x.key("ctrl+g")
        self.x.wait_focus("^Upload to Web Site$", "the upload window")
        self.escape_on(lambda: self.x.key("Return"), "^Continue \\?$", '"Continue ?" of the upload')
        self.x.gone("^Upload to Web Site$", "No to end the upload")
        self.x.wait_focus(Program.MAIN)
        self.assertTrue(os.path.exists(self.program.path(os.path.join("publish", "qlx_index.htm"))))
        self.assertFalse(os.path.exists(self.program.path(os.path.join("publish", "atsite", "qlx_index.htm"))),
                         "no page went to the site")

        # "Overwrite file?": the database file is no longer the program's own; No writes nothing over it.
        alien = "not a database of the program's\r\n"
        with open(self.program.path("folivex.db"), "w", newline="") as f:
            f.write(alien)
        self.escape_on(lambda: self.x.key("ctrl+s"), "^Overwrite file\\?$", '"Overwrite file?" of Save')
        self.x.wait_focus(Program.MAIN)
        self.assertEqual(self.program.read("folivex.db"), alien, "No left the file as it was")
        self.assertTrue(self.program.alive())


class FullImage(Journey):
    def test_the_full_image_by_the_keyboard(self):
        # The first record shows a picture (the program's splash picture), in its first image slot.
        home = tempfile.mkdtemp(prefix="folivex-x-")
        picture = os.path.join(home, "car.png")
        shutil.copyfile(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "splash.png"),
                        picture)
        database = database_text([("Executive", ["Jaguar XJ", "12.5"], [picture], ""),
                                  ("Sport", ["Lotus", "7"], [], "")])
        self.program = Program(self.x, PROGRAM, database, home=home)
        self.addCleanup(self.finish)
        self.main = self.program.main_window()
        self.dismiss_settings_message()
        self.x.gone("^Loading Database$", "the first load to end")
        self.x.wait_focus(Program.MAIN)
        # The keyboard goes to the "Image 1" button (pressed, and let go away from it: no click), Shift+Tab
        # goes back to the picture, and Return on it shows the Full Image; Escape closes it.
        self.x.xdo("mousemove", "--window", str(self.main), *map(str, IMAGE_1_BUTTON))
        self.x.xdo("mousedown", "1")
        self.x.xdo("mousemove", "--window", str(self.main), *map(str, field_point(19)))
        self.x.xdo("mouseup", "1")
        self.x.key("shift+Tab", "Return")
        full = self.x.wait_focus("^Full Image$", "the Full Image to take the keyboard")
        self.x.key("Escape")
        wait_for(lambda: full not in self.x.windows("."), "Escape to close the Full Image")
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window")


class Navigation(Journey):
    def shown_record_after_typing(self, marker):
        """Types marker at the end of field 1 and saves: the record it lands in is the one on screen."""
        self.click(field_point(0))
        self.x.key("End")
        self.x.type(marker)
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), "Ctrl+S")
        return [r[1] for r in records_on_disk(self.program.read("folivex.db")) if r[1].endswith(marker)]

    def test_a_click_on_back_onto_a_missing_picture_moves_one_record(self):
        self.start(PICTURE_MISSING, missing_picture=True)
        self.click(record_button_point(3))  # ">|": the last record, which has its picture
        self.click(record_button_point(1))  # "<": onto the record whose picture is missing
        box = self.x.wait_focus("^Folivex$", "the message naming the missing picture")
        # The user reads the message a while before answering it (not a wait for anything: the record
        # reached must be the same however long the message stays).
        time.sleep(1.0)
        self.x.key("Return")
        wait_for(lambda: box not in self.x.windows("."), "the message to close")
        self.x.wait_focus(Program.MAIN)
        self.assertEqual(self.shown_record_after_typing("+"), ["Land Rover+"], "one click moved one record")

    def test_a_held_back_button_ends_when_a_message_shows(self):
        self.start(PICTURE_MISSING, missing_picture=True)
        self.click(record_button_point(3))
        # Held down: the scroll steps back onto the record whose picture is missing, and its message takes
        # over; the button is let go only once the message shows.
        self.x.click(self.main, *record_button_point(1),
                     hold=lambda: self.x.wait_focus("^Folivex$", "the message naming the missing picture"))
        self.x.key("Return")
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window after the message")
        self.assertEqual(self.shown_record_after_typing("+"), ["Land Rover+"],
                         "the scroll ended where the message showed")


# Five thousand records with long texts, and a mirror folder full of files for the forced clean-up to delete:
# a forced publish of them lasts long enough to be cancelled from its progress window.
LONG = database_text([(("4x4", "Executive", "Sport")[i % 3],
                       [f"Car {i:05d} " + "abcdefghij" * (5 + (i + f) % 20) for f in range(20)], [], "memo " * 40)
                      for i in range(5000)])


class Publishing(Journey):
    # The cancel button of the progress window, in its client area.
    CANCEL = (2 + 83 + 37, 2 + 52 + 12)

    def test_the_cancel_button_stops_a_forced_publish_in_the_window(self):
        self.start(LONG)
        # The pages go into the folder "publish" of the start folder; its mirror folder is full.
        mirror = self.program.path(os.path.join("publish", "atsite"))
        os.makedirs(mirror, exist_ok=True)
        for i in range(20000):
            with open(os.path.join(mirror, f"old{i:05d}.htm"), "w") as f:
                f.write("old page")
        before = self.program.read("folivex.rep")
        # Publish > Force Publish of ALL records, by its keys.
        self.program.menu_keys("alt+p", "Down", "Down", "Return")
        progress = self.x.window("^Publishing$", "the progress window of the publish")
        # The program is held while the click goes in, so that the run cannot end before the click is in
        # its queue however loaded the machine is: it takes the click at its next look at its events.
        os.kill(self.program.proc.pid, signal.SIGSTOP)
        try:
            self.x.click(progress, *self.CANCEL)
        finally:
            os.kill(self.program.proc.pid, signal.SIGCONT)
        self.x.wait_focus("^Folivex$", "the message that the publish was cancelled")
        self.x.key("Return")
        self.x.gone("^Publishing$", "the progress window to go after the cancel")
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window after the cancel")
        self.assertTrue(self.program.alive())
        # The forced publish marked every record first; a cancelled run does not clear the marks.
        flags = self.program.read("folivex.rep")
        self.assertIsNotNone(flags)
        self.assertNotEqual(flags, before, "the forced publish marked every record for publishing")
        self.assertIn("\x01", flags, "the cancelled run left records still to publish")
        left = len(os.listdir(mirror))
        pages = [n for n in os.listdir(self.program.path("publish")) if n.startswith("qlx_") and n.endswith(".htm")]
        self.assertTrue(left > 0 or len(pages) < 5000, "the run stopped before its end")


class ChartToolbar(Journey):
    def test_the_chart_toolbar_by_keyboard(self):
        self.start(SMALL)
        self.click((8 + 5 * 68 + 32, MENU_BAR + 6 + 12))  # the Chart button
        chart = self.x.wait_focus("^(?!Folivex: \\[).+", "the chart window to take the keyboard")
        title = self.x.title(chart)
        seen = {title}
        # Alt+E opens the chart editor, Alt+P the print preview; Escape closes each and the chart window
        # has the keyboard again.
        for keys, what in (("alt+e", "the chart editor"), ("alt+p", "the print preview")):
            self.x.key(keys)
            opened = wait_for(lambda: (lambda f: f if f not in (chart, 0) and self.x.title(f) else None)(self.x.focus()),
                              f"{what} to take the keyboard")
            seen.add(self.x.title(opened))
            self.x.key("Escape")
            wait_for(lambda: opened not in self.x.windows("."), f"Escape to close {what}")
            self.x.wait_focus("^" + re.escape(title) + "$", f"the keyboard back in the chart window after {what}")
        self.assertEqual(len(seen), 3, f"the editor and the preview are windows of their own: {seen}")
        # Escape closes the chart window as its Close button does.
        self.x.key("Escape")
        wait_for(lambda: chart not in self.x.windows("."), "Escape to close the chart window")
        self.x.wait_focus(Program.MAIN)


def main():
    global PROGRAM
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--program", required=True)
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    try:
        Session().close()
    except Unavailable as e:
        print(f"SKIPPED: no X session on this machine: {e}")
        return SKIP
    result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    return outcome(result)


def outcome(result):
    """The exit status of a run: a failure fails it; a journey that skipped makes the whole run a skip (never a
    pass), and each skipped journey is named with its reason."""
    if not result.wasSuccessful():
        return 1
    if result.skipped or not result.testsRun:
        for test, reason in result.skipped:
            print(f"SKIPPED: {test.id()}: {reason}")
        if not result.testsRun:
            print("SKIPPED: no journey ran")
        return SKIP
    return 0


if __name__ == "__main__":
    sys.exit(main())
