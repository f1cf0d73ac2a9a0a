#!/usr/bin/env python3
"""What a window offers is what the real folivex program does, in an X session with a window manager:

- the import wizard that opens at start for a delimited file left as the last database previews that file's
  first rows (its preview is the file's: the same for files whose first three rows agree, another for a file
  whose second row differs);
- View with a desktop opener that fails at once starts the browser picked, without a question about a browser
  never tried; a browser that fails itself is asked about, and after No the next View offers the choice
  again, whose View starts it;
- View with a browser that fails (exits 1) and "Don't ask me again": Yes to "Launch again ?" offers the
  choice at once, Escape is No, and every later View offers the choice until a browser starts;
- categories added at the end of the Modify Categories list are offered by the category box and taken by it,
  and the record saved with one keeps it.

Usage: window_offers_journeys.py --program PATH/folivex [unittest arguments]
Exits 77 (skipped) when no X session can start on this machine.
"""

import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyboard_journeys as journeys  # noqa: E402
import screen_picture  # noqa: E402
from xsession import Program, wait_for  # noqa: E402

# The last-use file of the start folder: the database folder and file, the browser's folder and program,
# then the 22 window sizes (0 leaves a window as it is).
def last_use(database_folder, database, browser_folder="", browser=""):
    lines = [database_folder, database, browser_folder or "(null)", browser or "(null)"] + ["0"] * 22
    return "".join(line + "\r\n" for line in lines)


# Where the wizard's three preview rows lie in its client area: from y 242, 22 apart, 20 high.
PREVIEW_TOP, PREVIEW_BOTTOM = 242, 242 + 2 * 22 + 20

ROWS = ["Rose bush,Red,12,Tall", "Tulip,Yellow,7,Short", "Daisy,White,3,Short"]


def delimited(rows, fourth):
    return "".join(r + "\r\n" for r in rows + [fourth])


class WindowOffers(journeys.Journey):
    # ---- the import wizard at start

    def preview_at_start(self, text, home=None):
        """Starts the program with a delimited file as the last database; gives the home folder and the
        picture of the wizard's preview rows once it stands still."""
        program = Program(self.x, journeys.PROGRAM, extra_files={"plants.txt": text,
                                                                 "qlxlast.cfg": last_use("{HOME}", "plants.txt")},
                          home=home)
        try:
            wizard = self.x.window("^Import Wizard$", "the import wizard of the start-up's load")

            def band():
                picture = screen_picture.grab(self.x.env, wizard)
                return None if picture is None else picture.crop(0, PREVIEW_TOP, picture.width, PREVIEW_BOTTOM).rows

            # The preview stands still: two pictures in a row alike.
            last = [None]

            def still():
                now = band()
                same = now is not None and now == last[0]
                last[0] = now
                return now if same else None

            return program.home, wait_for(still, "the wizard's preview to stand still")
        finally:
            program.close(keep=True)

    def test_the_wizard_at_start_previews_the_files_first_rows(self):
        home, first = self.preview_at_start(delimited(ROWS, "Lily,Pink,9,Tall"))
        self.addCleanup(shutil.rmtree, home, True)
        # A file whose first three rows are the same, with another fourth row: the same preview.
        _, same = self.preview_at_start(delimited(ROWS, "Orchid,Blue,1,Small,Rare,Indoor"), home)
        self.assertTrue(same == first, "the preview shows the first three rows only")
        # A file whose second row differs: another preview (a blank preview is the same for every file).
        _, other = self.preview_at_start(delimited([ROWS[0], "Sunflower,Orange,15,Giant", ROWS[2]], "Lily"), home)
        self.assertTrue(other != first, "the preview shows the file's rows (a blank one is alike for every file)")

    # ---- View with an opener that fails at once

    BROWSER_CHECK = (8 + 6, 224 + 8)     # "Don't ask me again this session", in the dialog's client area
    BROWSER_VIEW = (216 + 37, 248 + 12)  # its View button

    def lines(self, name):
        text = self.program.read(name)
        return [] if text is None else text.splitlines()

    def start_with_a_failing_opener(self, browser_fails):
        """Starts the program on the small database with the desktop's opener failing at once (as xdg-open
        does where the desktop has no program: every launch ends with the browser picked) and, picked in
        the last-use file, a browser that records each start in browser.log and runs the shell line
        browser_fails (which may exit 1) before it exits 0. The opener records its starts in opener.log."""
        files = {
            "bin/xdg-open*": "#!/bin/sh\necho \"$@\" >> {HOME}/opener.log\nexit 4\n",
            "browsers/browser*": "#!/bin/sh\necho \"$@\" >> {HOME}/browser.log\n" + browser_fails + "\nexit 0\n",
            "qlxlast.cfg": last_use("{HOME}", "folivex.db", "{HOME}/browsers", "{HOME}/browsers/browser"),
        }
        self.program = Program(self.x, journeys.PROGRAM, journeys.SMALL, files, path_first="bin")
        self.addCleanup(self.finish)
        self.main = self.program.main_window()
        self.dismiss_settings_message()
        self.x.gone("^Loading Database$", "the first load to end")
        self.x.wait_focus(Program.MAIN)

    def first_view_without_asking_again(self):
        """The first View: the dialog, the browser picked (from the last-use file), "Don't ask me again"
        ticked, View; waits until the browser has started with the page."""
        self.x.key("ctrl+w")
        dialog = self.x.wait_focus("^Browser Selection$", "the browser dialog of the first View")
        self.x.click(dialog, *self.BROWSER_CHECK)
        self.x.click(dialog, *self.BROWSER_VIEW)
        wait_for(lambda: len(self.lines("browser.log")) == 1, "the browser picked to start with the page")

    def test_an_opener_that_fails_at_once_starts_the_browser_picked(self):
        # The browser picked fails once while the file fail-once is there.
        self.start_with_a_failing_opener("if [ -e {HOME}/fail-once ]; then rm {HOME}/fail-once; exit 1; fi")
        self.first_view_without_asking_again()
        page = self.lines("browser.log")[0]
        self.assertTrue(page.endswith("qlx_index.htm"), page)
        self.x.wait_focus(Program.MAIN)

        # The second View opens the page through the desktop's opener, which fails at once: the browser
        # picked starts with the page, and no question comes.
        self.x.key("ctrl+w")
        wait_for(lambda: len(self.lines("browser.log")) == 2,
                 "the browser picked to start after the opener failed (no question on the way)")
        self.assertEqual(len(self.lines("opener.log")), 1, "the opener was tried first")
        self.assertEqual(self.lines("browser.log")[1], page)
        self.x.wait_focus(Program.MAIN, "the keyboard back in the main window: no question is up")
        self.assertEqual(self.x.windows("^Launch Browser"), [])

        # The third View: the opener fails, then the browser fails too: the question comes; No.
        with open(self.program.path("fail-once"), "w"):
            pass
        self.x.key("ctrl+w")
        self.x.wait_focus("^Launch Browser", "the question about the browser that failed")
        self.assertEqual(len(self.lines("browser.log")), 3, "the browser was tried before the question")
        self.x.key("alt+n")
        self.x.gone("^Launch Browser", "No to close the question")
        self.x.wait_focus(Program.MAIN)

        # The next View offers the choice again (the user saw the browser fail); its View starts the browser
        # picked, not the opener.
        self.x.key("ctrl+w")
        dialog = self.x.wait_focus("^Browser Selection$", "the choice offered again after the failure")
        self.x.click(dialog, *self.BROWSER_VIEW)
        wait_for(lambda: len(self.lines("browser.log")) == 4, "the next View to start the browser picked")
        self.assertEqual(len(self.lines("opener.log")), 2, "the opener was not run again after No")
        self.x.wait_focus(Program.MAIN)
        self.assertTrue(self.program.alive())

    def test_a_failing_browser_with_dont_ask_again_brings_the_choice_back(self):
        # The browser picked fails (exits 1) while the file "broken" is there.
        self.start_with_a_failing_opener("if [ -e {HOME}/broken ]; then exit 1; fi")
        self.first_view_without_asking_again()
        self.x.wait_focus(Program.MAIN)

        # The browser breaks. The next View launches without the dialog; the browser fails; Yes to launch
        # again offers the choice, rather than running the same failing program by itself.
        with open(self.program.path("broken"), "w"):
            pass
        self.x.key("ctrl+w")
        self.x.wait_focus("^Launch Browser", "the question about the browser that failed")
        self.assertEqual(len(self.lines("browser.log")), 2)
        self.x.key("alt+y")
        self.x.wait_focus("^Browser Selection$", "Yes to offer the choice again")
        self.assertEqual(len(self.lines("browser.log")), 2, "Yes did not run the failing browser by itself")
        self.x.key("Escape")
        self.x.gone("^Browser Selection$")
        self.x.wait_focus(Program.MAIN)

        # The next View offers the choice again; the browser fails once more and Escape on the question is
        # its No: the request is given up.
        self.x.key("ctrl+w")
        dialog = self.x.wait_focus("^Browser Selection$", "the choice offered again on the next View")
        self.x.click(dialog, *self.BROWSER_VIEW)
        question = self.x.wait_focus("^Launch Browser", "the question about the browser that failed again")
        self.assertEqual(len(self.lines("browser.log")), 3)
        self.x.key("Escape")
        wait_for(lambda: question not in self.x.windows("."), "Escape to answer the question")
        self.x.gone("^Browser Selection$", "No to give the request up")
        self.x.wait_focus(Program.MAIN)
        self.assertEqual(len(self.lines("browser.log")), 3, "No ran nothing more")

        # The browser mended: the next View still offers the choice, and its View starts the browser.
        os.remove(self.program.path("broken"))
        self.x.key("ctrl+w")
        dialog = self.x.wait_focus("^Browser Selection$", "the choice offered after the last failure")
        self.x.click(dialog, *self.BROWSER_VIEW)
        wait_for(lambda: len(self.lines("browser.log")) == 4, "the browser picked to start")
        self.x.wait_focus(Program.MAIN, "no question: the browser started")
        self.assertEqual(self.x.windows("^Launch Browser"), [])
        self.assertEqual(len(self.lines("opener.log")), 1, "only the View without the dialog tried the opener")
        self.assertTrue(self.program.alive())

    # ---- categories typed at the end of the list

    CATEGORY_BOX = (journeys.FIELD_LEFT + 100, journeys.MENU_BAR + 40 + 10)
    CATEGORY_OK = (130 + 37, 276 + 12)  # the OK button of "Modify Categories"

    def test_categories_typed_after_the_last_line_are_offered_and_taken(self):
        self.start(journeys.SMALL)
        self.x.xdo("mousemove", "--window", str(self.main), *map(str, self.CATEGORY_BOX))
        self.x.xdo("click", "--repeat", "2", "1")
        dialog = self.x.wait_focus("^Modify Categories$", "the category list to open on a double click")
        # The keyboard is in the list: to its end, a new line, three categories.
        self.x.key("ctrl+End", "Return")
        self.x.type("Herbs")
        self.x.key("Return")
        self.x.type("Trees")
        self.x.key("Return")
        self.x.type("Bulbs")
        self.x.click(dialog, *self.CATEGORY_OK)
        self.x.gone("^Modify Categories$")
        self.x.wait_focus(Program.MAIN)
        # The box's list, opened from the keyboard: End picks its last item, the one typed last.
        self.click(self.CATEGORY_BOX)
        self.x.key("alt+Down")
        wait_for(lambda: self.x.menus(self.program.proc.pid) or self.x.windows("."), "the category list to drop")
        self.x.key("End", "Return")
        self.save_by_key_works(lambda: self.x.key("ctrl+s"), "Ctrl+S")
        first = journeys.records_on_disk(self.program.read("folivex.db"))[0]
        self.assertEqual(first[0], "Bulbs", "the category picked is the record's")
        settings = self.program.read("folivex.cfg") or ""
        for name in ("Herbs", "Trees", "Bulbs"):
            self.assertIn(name, settings, "the list is saved with the new categories")
        self.assertEqual(self.x.windows("^Folivex$"), [], "no message came")


if __name__ == "__main__":
    sys.exit(journeys.main())
