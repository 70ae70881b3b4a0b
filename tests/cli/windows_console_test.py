#!/usr/bin/python3
"""Runs pelmor-cli.exe under Wine on a pseudo-terminal, which Wine turns
into a Windows console: the program then reads and writes through the
console API, and text must still be UTF-8 on the terminal both ways.

Usage: windows_console_test.py WINE_LOADER PATH/TO/pelmor-cli.exe
"""

import os
import pty
import re
import select
import sys
import time
import tty
import unittest

COMMAND = None  # [loader, exe], set from the command line
SOURCE_TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
with open(os.path.join(SOURCE_TOP, "session", "notation.txt"), encoding="utf-8") as f:
    NOTATION_FIRST_LINE = f.readline().rstrip("\n")
HANG_GUARD_SECONDS = 120  # turns a hang into a failure; no test depends on speed


def on_console(args, typed=()):
    """Runs the program on a terminal; sends each of `typed` once the
    program has gone quiet, and returns (exit status, everything shown)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(COMMAND[0], COMMAND + list(args))
    # Raw: "\r" reaches the console as the Enter key it is.
    tty.setraw(fd)
    shown, pending = b"", list(typed)
    deadline = time.monotonic() + HANG_GUARD_SECONDS
    try:
        while time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 1.0)
            if not ready:
                if pending:
                    os.write(fd, pending.pop(0).encode())
                continue
            try:
                chunk = os.read(fd, 4096)
            except OSError:  # the program has ended and closed the terminal
                break
            if not chunk:
                break
            shown += chunk
    finally:
        if time.monotonic() >= deadline:
            os.kill(pid, 9)
        _, status = os.waitpid(pid, 0)
        os.close(fd)
    return os.waitstatus_to_exitcode(status), shown.decode("utf-8", "strict")


def plain(shown):
    """What the terminal shows, without cursor control and line-end noise."""
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", shown).replace("\r", "")
    return [line for line in text.split("\n") if line]


class Console(unittest.TestCase):
    # Characters of the Basic Multilingual Plane only: Wine's terminal
    # console shows each half of a surrogate pair on its own.
    def test_arguments_and_messages_in_utf8(self):
        code, shown = on_console(["2*(3+4)^2", "1+\u20ac\u00e9\u4e2d"])
        self.assertEqual(plain(shown), ["98", "pelmor-cli: cannot evaluate: 1+\u20ac\u00e9\u4e2d: "
                                              "\u20ac\u00e9\u4e2d is not a number (column 3)"])
        self.assertEqual(code, 1)

    def test_typed_lines_are_answered_and_ctrl_z_ends(self):
        code, shown = on_console([], ["2*(3+4)^2\r", "-5+3\r", "\x1a\r"])
        lines = plain(shown)
        self.assertEqual([l for l in lines if l in ("98", "-2")], ["98", "-2"], lines)
        self.assertEqual(code, 0)

    def test_started_alone_it_greets_and_takes_help_quit_and_exit(self):
        # A double-click: no arguments, a console both ways. The first line
        # says how to get help and how to leave, Ctrl+Z included.
        code, shown = on_console([], ["help\r", "2*(3+4)^2\r", "1+\r", "quit\r"])
        lines = plain(shown)
        self.assertEqual(lines[0], "help shows the notation; quit, exit or Ctrl+Z then Enter leaves.")
        self.assertIn(NOTATION_FIRST_LINE, lines)
        self.assertIn("98", lines)
        self.assertIn("pelmor-cli: line 3: cannot evaluate: a number is missing after + (column 2)", lines)
        # quit leaves at once, with the status of the lines before it.
        self.assertEqual(code, 1)
        for word in ("exit", " EXIT ", "Quit"):
            with self.subTest(word=word):
                code, shown = on_console([], ["1+2\r", word + "\r"])
                self.assertIn("3", plain(shown))
                self.assertNotIn("not a number", shown)
                self.assertEqual(code, 0)

    def test_typed_non_ascii_is_read_as_typed(self):
        code, shown = on_console(["-q"], ["\u20ac\r", "1+2\r", "\x1a\r"])
        self.assertIn("3", plain(shown))
        self.assertEqual(code, 1)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    COMMAND = [sys.argv[1], os.path.abspath(sys.argv[2])]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
