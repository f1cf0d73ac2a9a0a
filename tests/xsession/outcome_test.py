#!/usr/bin/env python3
"""How a run of journeys ends: a failure fails it, a journey that skipped makes it a skip (exit 77, which
CTest shows as skipped), and only journeys that all ran and held pass. Needs no X session."""

import io
import os
import sys
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyboard_journeys  # noqa: E402
from xsession import SKIP  # noqa: E402


def run(*methods):
    """Runs a suite of journeys made of the given test methods; answers the run's exit status and print."""
    case = type("Journeys", (unittest.TestCase,), {f"test_{i}": m for i, m in enumerate(methods)})
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
    result = unittest.TextTestRunner(stream=io.StringIO(), verbosity=0).run(suite)
    out = io.StringIO()
    with redirect_stdout(out):
        status = keyboard_journeys.outcome(result)
    return status, out.getvalue()


def passes(self):
    pass


def skips(self):
    self.skipTest("Xvfb could not start")


def skips_in_a_step(self):
    for step in ("one", "two"):
        with self.subTest(step=step):
            if step == "two":
                self.skipTest("the window manager is gone")


def fails(self):
    self.fail("the window did not close")


class Outcome(unittest.TestCase):
    def test_each_kind_of_run_ends_as_it_should(self):
        table = [
            ((passes, passes), 0, "every journey ran and held: a pass"),
            ((passes, skips), SKIP, "one journey skipped: the run is a skip, not a pass"),
            ((passes, skips_in_a_step), SKIP, "a step of a journey skipped: the run is a skip"),
            ((skips, fails), 1, "a failure fails the run whatever else skipped"),
            ((), SKIP, "no journey ran: nothing passed"),
        ]
        for methods, status, why in table:
            with self.subTest(why=why):
                got, printed = run(*methods)
                self.assertEqual(got, status, why)
                if status == SKIP and methods:
                    self.assertIn("SKIPPED: ", printed, "the skip is named")
                    self.assertRegex(printed, "Xvfb could not start|the window manager is gone", "with its reason")


if __name__ == "__main__":
    unittest.main()
