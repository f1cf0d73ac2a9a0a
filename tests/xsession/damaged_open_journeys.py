#!/usr/bin/env python3
"""Open then Save in the real folivex program, with one of its own files damaged, loses no byte.

The program first makes a database of its own (its `.db`, `.cfg` and `.rep`, and the last-use file at its
exit). Each case of the table damages one file in one shape (or changes it on disk while a question of the
program is on screen), then opens the database by the keyboard, saves it with no edit, answers every
question and message with its first button (Yes, OK), and exits. On disk afterwards every byte that was
there before exists: in the file itself or in a copy kept beside it; and a word was shown about the damage.

A message box's text cannot be read from the X server (Qt copies none on Ctrl+C here): the journeys note
each box's title, and check that the damage was said at all; the app-layer tests check the words.

Usage: damaged_open_journeys.py --program PATH/folivex [unittest arguments]
Exits 77 (skipped) when no X session can start on this machine.
"""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyboard_journeys as journeys  # noqa: E402
from xsession import Program, wait_for  # noqa: E402

# Records whose values differ in length, with memos: a shifted slot or a joined line shows in them.
RECORDS = journeys.database_text([
    ("Executive", ["Jaguar XJ", "12.5", "Coventry"], [], "First memo, long enough to be cut " * 3),
    ("4x4", ["Land Rover", "9", "Solihull", "Green"], [], "Second memo"),
    ("Sport", ["Lotus", "7"], [], ""),
    ("Executive", ["Bentley", "3", "Crewe"], [], "Fourth memo"),
    ("Sport", ["Morgan", "4", "Malvern", "Red", "Wood"], [], "Fifth memo"),
])

LAST_USE = "qlxlast.cfg"

# The program's windows that are not questions or messages (a drop-down menu's window has the program's name).
NOT_A_BOX = re.compile(r"^(folivex$|Folivex: \[|(Saving|Loading|Sorting) Database$|DB Configuration$)")


def snapshot(home):
    """Every file under home (links as links): relative name -> bytes, or ("link", target)."""
    files = {}
    for folder, _, names in os.walk(home):
        for name in names:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, home)
            if rel in ("program.log", "screen.png"):
                continue
            if os.path.islink(path):
                files[rel] = ("link", os.readlink(path))
            else:
                with open(path, "rb") as f:
                    files[rel] = f.read()
    return files


# ---- damage, one file at a time (each gives the bytes it leaves in the file)

def edit(path, change):
    with open(path, "rb") as f:
        data = f.read()
    new = change(data)
    assert new != data, f"the damage changed nothing in {path}"
    with open(path, "wb") as f:
        f.write(new)


def line_span(data, number):
    """The start and end (before its CR LF or LF) of line number (0 the first) of data."""
    start = 0
    for _ in range(number):
        start = data.index(b"\n", start) + 1
    end = data.index(b"\n", start)
    return start, end - 1 if data[end - 1:end] == b"\r" else end


def tab_lost(data):
    start, end = line_span(data, 2)
    tab = data.index(b"\t", start)
    return data[:tab] + data[tab + 1:]


def bytes_over_crlf(data):
    _, end = line_span(data, 1)
    return data[:end] + b"xy" + data[end + 2:]


def lf_to_letter(data):
    _, end = line_span(data, 3)
    return data[:end + 1] + b"Q" + data[end + 2:]


def nuls_over_first_line(data):
    start, end = line_span(data, 0)
    return data[:start] + b"\0" * (end - start) + data[end:]


def bytes_over_line_end(number):
    def damage(data):
        _, end = line_span(data, number)
        return data[:end - 2] + b"#!#!" + data[end + 2:]
    return damage


def byte_appended(data):
    return data + b"\x07"


class DamagedOpen(journeys.Journey):
    made = None  # the home folder of the database the program made, shared by the cases

    def setUp(self):
        super().setUp()
        self.kept = set()  # the home folders of cases that failed, kept for a look

    @classmethod
    def tearDownClass(cls):
        if cls.made:
            shutil.rmtree(cls.made, ignore_errors=True)

    # ---- the program's steps, every question and message answered with its first button

    def box(self):
        """The question or message that has the keyboard, or None."""
        focus = self.x.focus()
        title = self.x.title(focus) if focus else ""
        if not focus or not title or NOT_A_BOX.search(title):
            return None
        # A window of the program's (the window manager's own window takes the focus between windows).
        if self.x.xdo("getwindowpid", str(focus), check=False) != str(self.program.proc.pid):
            return None
        return focus

    def answer(self, box):
        """Answers the box with Return, its first button (Yes, OK); its title is noted."""
        self.shown.append(self.x.title(box))
        if self.on_question and self.on_question(self.shown[-1]):
            self.on_question = None
        if self.shown[-1] == "Overwrite Import File":
            # Its first button, "Overwrite Import File", follows the name of the file it writes over.
            self.x.key("Tab", "space")
        else:
            self.x.key("Return")
        wait_for(lambda: box not in self.x.windows("."), f"the answer to {self.shown[-1]!r}")

    def settle(self, done, what):
        """Answers each box that shows until done() holds."""
        def step():
            if done():
                return True
            box = self.box()
            if box:
                self.answer(box)
            return False
        wait_for(step, what)

    def idle(self):
        return (not self.x.windows(Program.BUSY) and
                re.search(Program.MAIN, self.x.focused_title() or "") is not None)

    def menu(self, item, what):
        """File > item by the keys, once the main window takes them (its menu opens): a box that shows
        first is answered."""
        pid = self.program.proc.pid
        while True:
            self.settle(self.idle, f"the main window to take the keys for {what}")
            self.x.key("alt+f")
            got = wait_for(lambda: "menu" if self.menu_shown(pid) else ("box" if self.box() else None),
                           f"the File menu for {what}")
            if os.environ.get("FOLIVEX_X_TRACE"):
                print(f"{what}: {got} {self.shown}", file=sys.stderr)
            if got == "menu":
                self.x.key(item)
                return

    def kept_for_a_look(self, program):
        failed = any(test is self and err for test, err in self._outcome.result.errors + self._outcome.result.failures)
        if failed and program is self.program:
            self.x.screenshot(program.path("screen.png"))
        if failed:
            print(f"\nkept for a look: {program.home}", file=sys.stderr)
        return failed

    def menu_shown(self, pid):
        """Whether a menu of the program is on the screen. A drop-down menu opened again is a new window
        that X may know only as a window without a title of its own (the program's name), not as a menu."""
        out = self.x.xdo("search", "--onlyvisible", "--pid", str(pid), check=False)
        for window in out.split() if out else []:
            kind = self.x.run_tool(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"]) or ""
            if "_MENU" in kind or self.x.title(int(window)) == "folivex":
                return True
        return False

    # ---- the database the program makes

    def make_database(self):
        """The program's own files for RECORDS: saved, then the program exited (its last-use file)."""
        if DamagedOpen.made:
            return DamagedOpen.made
        self.shown, self.on_question = [], None
        self.program = Program(self.x, journeys.PROGRAM, RECORDS, home=tempfile.mkdtemp(prefix="folivex-x-made-"))
        self.program.main_window()
        before = self.program.stamp("folivex.db")
        self.menu("s", "the first save")
        self.settle(lambda: self.program.stamp("folivex.db") != before and self.idle(), "the first save to end")
        self.menu("e", "the exit")
        self.settle(lambda: not self.program.alive(), "the program to end")
        self.program.log.close()
        home = self.program.home
        self.program = None
        os.remove(os.path.join(home, "program.log"))
        for suffix in (".db", ".cfg", ".rep"):
            shutil.copyfile(os.path.join(home, "folivex" + suffix), os.path.join(home, "plants" + suffix))
        DamagedOpen.made = home
        return home

    # ---- one case

    def journey(self, damage=None, file=None, during=None):
        """Opens plants.db by the keyboard, saves it with no edit, exits; gives the files before (after the
        damage) and after; self.shown gets the titles of the boxes shown. during(home) changes a file on
        disk while the first box is on screen."""
        made = self.make_database()
        home = tempfile.mkdtemp(prefix="folivex-x-")
        shutil.rmtree(home)
        shutil.copytree(made, home, symlinks=True)
        # The last-use file names the database's folder: this copy's, as the program writes it for it.
        last = os.path.join(home, "qlxlast.cfg")
        with open(last, "rb") as f:
            text = f.read()
        assert made.encode() in text, "the last-use file names the folder of the database"
        with open(last, "wb") as f:
            f.write(text.replace(made.encode(), home.encode()))
        if damage:
            damage(home)
        before = snapshot(home)
        self.shown = []
        self.on_question = (lambda text: (during(home), True)[1]) if during else None
        self.program = Program(self.x, journeys.PROGRAM, home=home)
        program = self.program
        self.addCleanup(lambda: program.close(keep=program.home in self.kept or self.kept_for_a_look(program)))
        try:
            return before, self.steps(home)
        except BaseException:
            # A case that failed leaves the screen to the next one: its program ends here, its files stay.
            self.x.screenshot(program.path("screen.png"))
            print(f"\nkept for a look: {program.home}", file=sys.stderr)
            program.close(keep=True)
            self.kept.add(program.home)
            raise

    def steps(self, home):
        self.main = self.program.main_window()
        # Open: the last file of the database list.
        self.menu("o", "Open")
        setup = self.x.wait_focus("^DB Configuration$", "the database window of Open")
        self.x.key_seen(setup, "End", "End to mark the last database of the list")
        self.x.key("Return")
        self.x.gone("^DB Configuration$", "the database window to close")
        # Save with no edit.
        target = os.path.realpath(os.path.join(home, "plants.db"))
        stamp = lambda: os.stat(target).st_mtime_ns if os.path.exists(target) else None  # noqa: E731
        saved = stamp()
        self.menu("s", "Save")
        self.settle(lambda: stamp() != saved and self.idle(), "the save of the database opened")
        # Exit.
        self.menu("e", "Exit")
        self.settle(lambda: not self.program.alive(), "the program to end")
        return snapshot(home)

    def assert_nothing_lost(self, before, after, what, damaged):
        for name, old in before.items():
            if name == LAST_USE and damaged != LAST_USE:
                continue  # it names the database opened last, which the journey changed
            if isinstance(old, tuple):
                self.assertEqual(after.get(name), old, f"{what}: the link {name} stays a link to its file")
                continue
            kept = [n for n, v in after.items() if v == old and (n == name or n.startswith(name))]
            self.assertTrue(kept, f"{what}: the bytes of {name} are on disk afterwards, in it or beside it; "
                                  f"the files now: {sorted(after)}; the boxes shown: {self.shown}")

    # ---- the cases

    def test_open_and_save_of_the_files_as_made_writes_them_as_they_were(self):
        before, after = self.journey()
        # The last-use file names the database opened last: the one opened now.
        self.assertIn(b"\r\nplants.db\r\n", after.pop(LAST_USE))
        before.pop(LAST_USE)
        self.assertEqual(sorted(after), sorted(before), "nothing kept beside the files")
        for name in before:
            self.assertTrue(after[name] == before[name], f"{name} as it was")
        self.assertEqual(self.shown, [], "no word of damage")

    # What is damaged, how, and why it matters: each a file the save writes over.
    DAMAGE = [
        ("a TAB gone from a record line", "plants.db", tab_lost),
        ("an LF turned into a letter", "plants.db", lf_to_letter),
        ("NULs over the settings' version line", "plants.cfg", nuls_over_first_line),
        ("four bytes over the end of a settings line", "plants.cfg", bytes_over_line_end(20)),
        ("a byte after the republish flags", "plants.rep", byte_appended),
        ("four bytes over a line end of the last-use file", "qlxlast.cfg", bytes_over_line_end(1)),
    ]

    def damaged_journey(self, what, name, shape):
        before, after = self.journey(lambda home: edit(os.path.join(home, name), shape), name)
        self.assert_nothing_lost(before, after, what, name)
        self.assertTrue(self.shown, f"{what}: a word of the damage was shown")

    def test_damage_of_one_file_is_kept_and_named(self):
        for what, name, shape in self.DAMAGE:
            with self.subTest(damage=what):
                self.damaged_journey(what, name, shape)

    def test_a_database_that_is_a_symbolic_link_stays_one(self):
        def link(home):
            os.makedirs(os.path.join(home, "real"))
            os.rename(os.path.join(home, "plants.db"), os.path.join(home, "real", "plants.db"))
            os.symlink(os.path.join("real", "plants.db"), os.path.join(home, "plants.db"))
        before, after = self.journey(link)
        self.assert_nothing_lost(before, after, "a symbolic link", "plants.db")
        self.assertEqual(after["real/plants.db"], before["real/plants.db"], "the save wrote the link's file")

    # Two bytes over the CR LF that ends the first record line join two records: the file is still ours
    # (its other record lines are whole), read with the damage named, and kept before the save.
    def test_two_bytes_over_a_record_lines_crlf(self):
        self.damaged_journey("two bytes over a record line's CR LF", "plants.db", bytes_over_crlf)


if __name__ == "__main__":
    sys.exit(journeys.main())
