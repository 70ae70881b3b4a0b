#!/usr/bin/python3
"""Drives pelmor-cli's live terminal mode through a pseudo-terminal and reads
the screen with a terminal emulator (pyte): typing, editing keys, history
across runs, paste, resize, Ctrl+C, Ctrl+D, signals, and the fallback to the
plain filter.

Usage: interactive_test.py PATH/TO/pelmor-cli [unittest arguments]
"""

import atexit
import curses
import fcntl
import os
import pty
import resource
import select
import shutil
import signal
import struct
import re
import subprocess
import sys
import tempfile
import termios
import time
import unittest

import pyte
import wcwidth

CLI = None  # set from the command line
# Only a guard against hanging: every wait ends as soon as the screen shows
# what it waits for.
GUARD_SECONDS = 20
# Each test case as a whole (several sessions at most): a hang fails in
# about a minute, its own, however the case was started.
CASE_SECONDS = 120


def rmkx_of_length(n):
    """A keypad-off string of exactly `n` bytes, as terminfo source and as
    the bytes it stands for."""
    source, sent, rest = r"\E[?1l", b"\x1b[?1l", n - 5
    if rest % 2:
        source, sent, rest = source * 2, sent * 2, rest - 5
    return source + r"\E>" * (rest // 2), sent + b"\x1b>" * (rest // 2)


# What the signal handler writes is a line feed, a line clear and the keypad
# off (1 + 1 + 3 bytes here, and rmkx): these make it exactly the 128 bytes
# it may hold, and one more.
LEAVE_RMKX = {128: rmkx_of_length(123), 129: rmkx_of_length(124)}

# Terminal types no installed entry has: xterm less one capability (or
# more), to reach every branch that depends on what the terminal can do.
PRIVATE_TERMS = {
    "xterm-noed": "ed@",                     # no clear to end of screen
    "xterm-cuf1": "hpa@, cuf@",              # to a column only one step at a time
    "xterm-nodim": "dim@",
    "xterm-nosgr0": "sgr0@",                 # dim, and no way back from it
    "xterm-noind": "ind@",                   # a line feed scrolls all the same
    "xterm-noel": "el@",                     # these four cannot draw the live line
    "xterm-nocuu1": "cuu1@",
    "xterm-nocr": "cr@",
    "xterm-nocolumn": "hpa@, cuf@, cuf1@",
    "xterm-leave128": r"cr=\r, ind=\n, el=\E[K, rmkx=%s" % LEAVE_RMKX[128][0],
    "xterm-leave129": r"cr=\r, ind=\n, el=\E[K, rmkx=%s" % LEAVE_RMKX[129][0],
}


def install_private_terms():
    """Compiles PRIVATE_TERMS into a folder of their own, found through
    TERMINFO (the system's entries still are) by this process and by every
    pelmor-cli it starts."""
    folder = tempfile.mkdtemp(prefix="pelmor-terminfo-")
    atexit.register(shutil.rmtree, folder, True)
    source = os.path.join(folder, "private.src")
    with open(source, "w") as f:
        for name, changes in PRIVATE_TERMS.items():
            f.write("%s|xterm changed for a test, %s, use=xterm,\n" % (name, changes))
    subprocess.run(["tic", "-o", folder, source], check=True, timeout=GUARD_SECONDS)
    os.environ["TERMINFO"] = folder


class Screen(pyte.Screen):
    """pyte's screen, keeping faint text (SGR 2, which pyte drops) as
    strikethrough, which pelmor-cli never uses: so a test can see what
    shows dim."""

    def select_graphic_rendition(self, *attrs, **kwargs):
        mapped = []
        for a in attrs:
            mapped += {2: [9], 22: [22, 29]}.get(a, [a])  # 22: neither bold nor faint
        super().select_graphic_rendition(*mapped, **kwargs)


def reason(expression):
    """Why the calculator cannot evaluate `expression`, in its own words."""
    done = subprocess.run([CLI, "--", expression], capture_output=True, timeout=GUARD_SECONDS)
    prefix = "pelmor-cli: cannot evaluate: %s: " % expression
    message = done.stderr.decode("utf-8").rstrip("\n")
    assert message.startswith(prefix), message
    message = message[len(prefix):]
    # The live mode names the key that makes a certain fix.
    fix = re.search(r": write (\S+) \(column \d+\)$", message)
    return message + (". Press Tab to write %s." % fix.group(1) if fix else "")


def width(text):
    return sum(max(wcwidth.wcwidth(c), 0) for c in text)


# The line the live mode starts with, and repeats on Ctrl+C on an empty line.
HINT = ["help shows the notation; quit leaves.", "For a screen reader: --screen-reader"]
CUT = "\u2026"  # ends a row that the text under the line goes on from


def key_strings(term):
    """The escape sequences terminfo says the terminal sends for its keys
    (none for a terminal type terminfo does not know)."""
    try:
        curses.setupterm(term, sys.__stdout__.fileno() if sys.__stdout__.isatty() else -1)
    except curses.error:
        return {}
    names = {"up": "kcuu1", "down": "kcud1", "left": "kcub1", "right": "kcuf1",
             "home": "khome", "end": "kend", "delete": "kdch1"}
    return {k: curses.tigetstr(v) for k, v in names.items()}


class Session:
    """One pelmor-cli on a pseudo-terminal of `columns` x `rows`. With
    `split`, only its input is on that terminal; its output goes to a
    second one, whose screen is the one read."""

    def __init__(self, state_dir, args=("-i",), term="xterm", columns=40, rows=12, env=None,
                 split=False):
        self.master, self.slave = pty.openpty()
        self.split = split
        self.screen_master, self.screen_slave = pty.openpty() if split else (self.master, self.slave)
        self.resize_pty(columns, rows)
        self.original = termios.tcgetattr(self.slave)
        self.screen = Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.raw = b""
        self.keys = key_strings(term)
        environment = dict(os.environ, TERM=term, XDG_STATE_HOME=state_dir, LC_ALL="C.UTF-8")
        environment.pop("PELMOR_NO_HISTORY", None)
        environment.update(env or {})
        slave = self.slave

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen([CLI] + list(args), stdin=slave, stdout=self.screen_slave,
                                        stderr=self.screen_slave, env=environment,
                                        preexec_fn=controlling_terminal)

    def resize_pty(self, columns, rows):
        for master in {self.master, self.screen_master}:
            fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def resize(self, columns, rows):
        self.screen.resize(rows, columns)
        self.resize_pty(columns, rows)  # the kernel sends SIGWINCH

    def pump(self, seconds=0.05):
        end = time.time() + seconds
        while True:
            ready, _, _ = select.select([self.screen_master], [], [], max(0, end - time.time()))
            if not ready:
                return
            try:
                data = os.read(self.screen_master, 65536)
            except OSError:
                return
            self.raw += data
            self.stream.feed(data)

    def wait_for(self, condition, what):
        end = time.time() + GUARD_SECONDS
        while not condition():
            if time.time() > end:
                raise AssertionError("screen never showed %s:\n%s" % (what, self.dump()))
            self.pump()

    def send(self, data):
        os.write(self.master, data.encode() if isinstance(data, str) else data)

    def line(self, row):
        return self.screen.display[row].rstrip()

    def dim(self, row):
        """The row with what does not show dim blanked out."""
        cells = self.screen.buffer[row]
        return "".join(cells[x].data if cells[x].strikethrough else " "
                       for x in range(self.screen.columns)).rstrip()

    def lines(self):
        shown = [l.rstrip() for l in self.screen.display]
        while shown and not shown[-1]:
            shown.pop()
        return shown

    def dump(self):
        return "\n".join("%2d|%s|" % (i, l) for i, l in enumerate(self.screen.display)) + \
            "\ncursor at column %d, row %d" % (self.screen.cursor.x, self.screen.cursor.y)

    def rows_below(self):
        """The rows the text under the edited line takes, down to the first
        empty row (what is under them is cleared)."""
        rows = []
        for y in range(self.screen.cursor.y + 1, self.screen.lines):
            if not self.line(y):
                break
            rows.append(self.line(y))
        return rows

    def live(self):
        """(edited line, the text under it, cursor column) at the cursor's
        row; the text under it joined again from its rows: a row that ends
        in the cut mark goes on in the next one, any other wrapped at a space."""
        below = ""
        for row in self.rows_below():
            below += row[:-1] if row.endswith(CUT) else row + " "
        return self.line(self.screen.cursor.y), below.rstrip(" "), self.screen.cursor.x

    def expect_live(self, line, result, what=""):
        """`result` "" stands for a text that cannot be evaluated: then the
        line under it gives the reason (none for an empty line)."""
        if result == "" and line.rstrip() != ">":
            result = reason(line[2:])
        line = line.rstrip()
        self.wait_for(lambda: self.live()[:2] == (line, result),
                      "%r over %r %s" % (line, result, what))

    def finish(self):
        # Reading on while waiting: a program blocked on a full terminal never ends.
        end = time.time() + GUARD_SECONDS
        while self.process.poll() is None and time.time() < end:
            self.pump()
        status = self.process.wait(timeout=1)
        self.pump()
        return status

    def settings_restored(self):
        now = termios.tcgetattr(self.slave)
        return now[:6] == self.original[:6]  # flags and speeds

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)
        if self.split:
            os.close(self.screen_master)
            os.close(self.screen_slave)


class TimedCase(unittest.TestCase):
    def setUp(self):
        def expired(signum, frame):
            raise TimeoutError("the case took over %d seconds" % CASE_SECONDS)
        signal.signal(signal.SIGALRM, expired)
        signal.alarm(CASE_SECONDS)
        self.addCleanup(signal.alarm, 0)


class LiveTest(TimedCase):
    term = "xterm"

    def setUp(self):
        super().setUp()
        self.state = tempfile.TemporaryDirectory()
        self.sessions = []

    def tearDown(self):
        for s in self.sessions:
            s.close()
        self.state.cleanup()

    def start(self, **kwargs):
        kwargs.setdefault("term", self.term)
        s = Session(self.state.name, **kwargs)
        self.sessions.append(s)
        s.expect_live("> ", "", "at start")
        return s

    def type_keys(self, s, keys):
        for k in keys:
            s.send(s.keys[k[1:]] if k.startswith("@") else k)


class Typing(LiveTest):
    # After each piece typed: the line and the result under it.
    STEPS = [("2", "2"), ("*", ""), ("(", ""), ("3", ""), ("+", ""), ("4", ""),
             (")", "14"), ("^", ""), ("2", "98")]

    def test_result_shows_live_while_typing(self):
        s = self.start()
        typed = ""
        for key, result in self.STEPS:
            typed += key
            s.send(key)
            s.expect_live("> " + typed, result, "after typing " + typed)
            self.assertEqual(s.live()[2], 2 + len(typed))  # cursor after the text

    def test_enter_keeps_line_and_result_and_starts_a_new_line(self):
        s = self.start()
        s.send("2*(3+4)^2\r")
        s.expect_live("> ", "")
        s.send("1+")
        s.expect_live("> 1+", "")  # the reason shows while typing...
        s.send("\r")  # ...and stays in the scroll-back under its line, as a result does
        s.expect_live("> ", "")
        s.send("-5+3")
        s.expect_live("> -5+3", "-2")
        self.assertEqual(s.lines(), [*HINT, "> 2*(3+4)^2", "98", "> 1+", reason("1+"), "> -5+3", "-2"])
        s.send("\x15\x04")
        self.assertEqual(s.finish(), 0)
        self.assertTrue(s.settings_restored())

    def test_lines_wider_than_the_screen_scroll_sideways(self):
        s = self.start(columns=20)
        text = "+".join(["1"] * 20)  # 39 characters on a 20-column screen
        s.send(text)
        s.expect_live("> " + text[-16:], "20")
        self.assertEqual(s.live()[2], 18)
        s.send("\x01")  # Ctrl+A: back to the start
        s.expect_live("> " + text[:17], "20")
        s.send("\r")  # the whole line stays in the scroll-back, wrapped
        s.expect_live("> ", "")
        whole = "> " + text
        # (under the hint, which takes several rows here)
        lines = s.lines()
        start = lines.index(whole[:20])
        self.assertEqual(lines[start:start + 4], [whole[:20], whole[20:40], whole[40:], "20"])


class TypingVt100(Typing):
    """The same on a terminal with other capabilities (no column address)."""
    term = "vt100"


class TypingNoClearToEnd(Typing):
    """The same where the rest of the screen can only be cleared row by row."""
    term = "xterm-noed"


class TypingStepwiseColumns(Typing):
    """The same where the cursor reaches a column only one step at a time."""
    term = "xterm-cuf1"


class Editing(LiveTest):
    # Keys ("@name": the terminal's key from terminfo), then the line, the
    # result and the cursor's column.
    CASES = [
        ("Left, Right, insert", ["1+3", "@left", "@left", "2", "@right", "@right", "0"],
         "12+30", "42", 7),
        ("Home and End", ["2+3", "@home", "1", "@end", "4"], "12+34", "46", 7),
        ("Ctrl+A and Ctrl+E", ["2+3", "\x01", "1", "\x05", "4"], "12+34", "46", 7),
        ("Backspace (DEL and ^H)", ["12+345", "\x7f", "\x08"], "12+3", "15", 6),
        ("Delete", ["12+34", "@home", "@delete"], "2+34", "36", 2),
        ("Ctrl+K", ["12+34", "@left", "@left", "\x0b"], "12+", "", 5),
        ("Ctrl+U", ["12+34", "@left", "@left", "\x15"], "34", "34", 2),
        # Back to the previous blank, as a shell does: the blanks stay.
        ("Ctrl+W", ["1 + 2 *  3", "\x17"], "1 + 2 *  ", "", 11),
        ("Ctrl+W twice", ["1 + 2 *  3", "\x17\x17"], "1 + 2 ", "3", 8),
        ("Ctrl+D deletes with text", ["12", "@home", "\x04"], "2", "2", 2),
        ("Ctrl+C drops the line", ["5+5", "\x03"], "", "", 2),
        ("unknown keys insert nothing", ["1", "\t", "\x1b[15~", "\x1b[1;5C", "+1"], "1+1", "2", 5),
        ("UTF-8 and wide characters", ["\u4e2d\u00e9", "@left"], "\u4e2d\u00e9", "", 4),
        ("Backspace takes a wide character whole", ["1\u4e2d", "\x7f", "+1"], "1+1", "2", 5),
    ]

    def test_editing_keys(self):
        for name, keys, line, result, column in self.CASES:
            with self.subTest(name):
                s = self.start()
                self.type_keys(s, keys)
                s.expect_live("> " + line, result, name)
                self.assertEqual(s.live()[2], column, s.dump())
                self.assertIsNone(s.process.poll())
                s.close()
                self.sessions.remove(s)

    def test_every_common_encoding_of_the_editing_keys(self):
        # What tmux, screen, rxvt and xterm in either keypad mode send, which
        # the xterm-256color entry names only in part (tmux sends ESC [ 1 ~
        # for Home under it).
        homes = ["\x1b[1~", "\x1b[H", "\x1bOH", "\x1b[7~"]
        ends = ["\x1b[4~", "\x1b[F", "\x1bOF", "\x1b[8~"]
        lefts, rights = ["\x1b[D", "\x1bOD"], ["\x1b[C", "\x1bOC"]
        cases = [([home, "1", end, "4"], "12+34", "46", 7) for home, end in zip(homes, ends)]
        cases += [([left, left, "2", right, right, "0"], "22+30", "52", 7)
                  for left, right in zip(lefts, rights)]
        cases += [([home, "\x1b[3~"], "+3", "", 2) for home in homes]
        s = self.start(term="xterm-256color")
        for keys, line, result, column in cases:
            with self.subTest(keys=keys):
                s.send("2+3")
                s.expect_live("> 2+3", "5")
                self.type_keys(s, keys)
                s.expect_live("> " + line, result, repr(keys))
                self.assertEqual(s.live()[2], column, s.dump())
                s.send("\x05\x15")  # Ctrl+E, Ctrl+U: an empty line for the next case
                s.expect_live("> ", "")

    def test_a_character_split_across_reads(self):
        s = self.start()
        data = "\u4e2d".encode()
        s.send(data[:1])
        s.pump(0.2)
        s.send(data[1:] + b"1")
        s.expect_live("> \u4e2d1", "")

    def test_a_line_stops_at_the_longest_text_the_window_holds(self):
        s = self.start()
        s.send("1+" + "2" * 40000)
        s.wait_for(lambda: s.live()[0].endswith("2" * 30), "the paste")
        s.send("\r\x04")
        self.assertEqual(s.finish(), 0)
        with open(os.path.join(self.state.name, "pelmor", "history"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "1+" + "2" * 32765 + "\n")

    def test_paste_of_several_lines_runs_one_line_at_a_time(self):
        s = self.start()
        s.send("1+1\r2*3\n4\r\n5-")
        s.expect_live("> 5-", "")
        self.assertEqual(s.lines(), [*HINT, "> 1+1", "2", "> 2*3", "6", "> 4", "4", "> 5-", reason("5-")])


class History(LiveTest):
    def test_up_brings_back_lines_after_a_restart(self):
        s = self.start()
        s.send("1+2\r7*6\r\x04")
        self.assertEqual(s.finish(), 0)
        path = os.path.join(self.state.name, "pelmor", "history")
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read(), "1+2\n7*6\n")

        s = self.start()
        s.send("9")
        s.expect_live("> 9", "9")
        self.type_keys(s, ["@up"])
        s.expect_live("> 7*6", "42")
        self.type_keys(s, ["@up"])
        s.expect_live("> 1+2", "3")
        self.type_keys(s, ["@up"])  # the oldest: stays
        s.pump(0.2)
        s.expect_live("> 1+2", "3")
        self.type_keys(s, ["-3", "@down"])  # editing a recalled line changes nothing
        s.expect_live("> 7*6", "42")
        self.type_keys(s, ["@down"])
        s.expect_live("> 9", "9")  # what was being typed
        self.type_keys(s, ["@up", "@up", "\r"])
        s.expect_live("> ", "")
        s.send("\x04")
        self.assertEqual(s.finish(), 0)
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read(), "1+2\n7*6\n1+2\n")

    def test_no_history_written_when_told_not_to(self):
        s = self.start(env={"PELMOR_NO_HISTORY": "1"})
        s.send("1+2\r")
        s.expect_live("> ", "")
        self.type_keys(s, ["@up"])  # still recalled within the run
        s.expect_live("> 1+2", "3")
        s.send("\x15\x04")
        self.assertEqual(s.finish(), 0)
        self.assertFalse(os.path.exists(os.path.join(self.state.name, "pelmor", "history")))

    def test_a_damaged_history_is_set_aside_and_reported(self):
        os.makedirs(os.path.join(self.state.name, "pelmor"))
        path = os.path.join(self.state.name, "pelmor", "history")
        with open(path, "wb") as f:
            f.write(b"1+1\n\xff\xfe garbage")
        s = self.start()
        self.assertIn(b"set aside as " + path.encode() + b".bad", s.raw)
        s.send("2+2\r\x04")
        self.assertEqual(s.finish(), 0)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), b"2+2\n")
        with open(path + ".bad", "rb") as f:
            self.assertEqual(f.read(), b"1+1\n\xff\xfe garbage")


class Terminal(LiveTest):
    def test_resize_redraws_for_the_new_width(self):
        s = self.start(columns=40)
        text = "+".join(["1"] * 15)  # 29 characters
        s.send(text)
        s.expect_live("> " + text, "15")
        s.resize(20, 12)
        s.send("\x1b[0n")  # an unknown sequence: no change but a nudge
        s.expect_live("> " + text[-16:], "15", "after the resize")
        self.assertEqual(s.live()[2], 18)

    def test_ctrl_d_on_an_empty_line_leaves_with_status_0(self):
        s = self.start()
        s.send("1+1")
        s.expect_live("> 1+1", "2")
        s.send("\x15\x04")
        self.assertEqual(s.finish(), 0)
        self.assertTrue(s.settings_restored())

    def test_signals_restore_the_terminal(self):
        resource.setrlimit(resource.RLIMIT_CORE, (0, resource.getrlimit(resource.RLIMIT_CORE)[1]))
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGQUIT):  # (no core dump)
            with self.subTest(signal=sig):
                s = self.start()
                s.send("1+1")
                s.expect_live("> 1+1", "2")
                self.assertFalse(s.settings_restored())  # raw while running
                s.process.send_signal(sig)
                self.assertEqual(s.finish(), -sig)
                self.assertTrue(s.settings_restored())

    def test_a_signal_restores_the_terminal_the_keys_come_from(self):
        # Keys from one terminal, the screen on another: the settings made
        # raw are the keyboard's, and those are the ones to put back.
        s = self.start(split=True)
        s.send("1+1")
        s.expect_live("> 1+1", "2")
        self.assertFalse(s.settings_restored())
        s.process.send_signal(signal.SIGTERM)
        self.assertEqual(s.finish(), -signal.SIGTERM)
        self.assertTrue(s.settings_restored())

    def test_a_signal_writes_the_restore_sequence_whole_or_not_at_all(self):
        # At exactly the size the handler can hold it goes out whole; one
        # byte more and none of it does (never a part). The terminal's
        # settings come back either way.
        for size, written in ((128, True), (129, False)):
            with self.subTest(size=size):
                s = self.start(term="xterm-leave%d" % size)
                s.send("1+1")
                s.expect_live("> 1+1", "2")
                s.process.send_signal(signal.SIGTERM)
                self.assertEqual(s.finish(), -signal.SIGTERM)
                self.assertTrue(s.settings_restored())
                self.assertEqual(s.raw.endswith(LEAVE_RMKX[size][1]), written, s.raw[-200:])
                s.close()
                self.sessions.remove(s)

    def test_ctrl_l_clears_the_screen_and_draws_the_line_again(self):
        s = self.start()
        s.send("1+1\r6*7")
        s.expect_live("> 6*7", "42")
        s.send("\x0c")
        s.wait_for(lambda: s.lines() == ["> 6*7", "42"], "the line alone at the top")
        self.assertEqual((s.screen.cursor.x, s.screen.cursor.y), (5, 0))

    def test_without_clear_to_end_of_screen_no_old_rows_stay(self):
        s = self.start(term="xterm-noed", columns=20)
        s.send("1.50+2")
        s.wait_for(lambda: len(s.rows_below()) == 4, "a reason in four rows")
        s.send("\x15" "7")  # Ctrl+U, then a line with a result of one row
        s.expect_live("> 7", "7")
        self.assertEqual(s.lines()[s.screen.cursor.y + 2:], [], s.dump())

    def test_nothing_dim_where_the_terminal_cannot_show_it_or_end_it(self):
        for term in ("xterm-nodim", "xterm-nosgr0"):
            with self.subTest(term=term):
                s = self.start(term=term, columns=100)
                s.send("1+\r1+")
                s.expect_live("> 1+", "")
                self.assertEqual(s.lines(), [*HINT, "> 1+", reason("1+"), "> 1+", reason("1+")])
                self.assertEqual([s.dim(y) for y in range(5)], [""] * 5)
                s.close()
                self.sessions.remove(s)

    def test_without_a_scroll_capability_a_line_feed_moves_down(self):
        s = self.start(term="xterm-noind")
        s.send("1+1")
        s.expect_live("> 1+1", "2")

    def test_closing_the_terminal_ends_the_program(self):
        s = self.start()
        s.send("1")
        s.expect_live("> 1", "1")
        os.close(s.master)
        s.master = os.open(os.devnull, os.O_RDONLY)  # for close()
        # The hang-up ends it, whether the signal or the end of input comes first.
        self.assertIn(s.process.wait(timeout=GUARD_SECONDS), (0, -signal.SIGHUP))


class FirstContact(LiveTest):
    """What a new user meets: nothing cut without a mark, no debris after a
    resize, the hint, the command words, reasons kept in the scroll-back."""

    def test_nothing_under_the_line_is_cut_unmarked(self):
        # (columns, typed, the rows it takes under the line); at 20 columns
        # 2^100 must not read as 1.26765060022823E+3.
        cases = [(20, "2^100", 2), (100, "2^100", 1), (20, "1.50+2", 4), (100, "1.50+2", 1),
                 (100, "12345678901234567890+1", 2), (20, "\u4e2d" * 30, 4)]
        for columns, typed, rows in cases:
            with self.subTest(columns=columns, typed=typed):
                s = self.start(columns=columns)
                s.send(typed)
                done = subprocess.run([CLI, "--", typed], capture_output=True, timeout=GUARD_SECONDS)
                below = done.stdout.decode().strip() or reason(typed)
                # All of it, or as much as the rows hold with the cut marked.
                # (rows wrap at spaces, which the joined rows leave out)
                squeeze = lambda text: text.replace(" ", "").replace(CUT, "")
                s.wait_for(lambda: len(s.rows_below()) == rows and (
                    squeeze(s.live()[1]) == squeeze(below) or
                    (squeeze(below).startswith(squeeze(s.live()[1])) and s.rows_below()[-1].endswith(CUT))),
                    "%r in %d rows" % (below, rows))
                self.assertTrue(all(width(row) <= columns - 1 for row in s.rows_below()), s.dump())
                s.send("\r")  # the scroll-back keeps it whole, wrapped as the live view wraps it
                s.expect_live("> ", "")
                lines = s.lines()
                start = max(i for i, line in enumerate(lines) if line.startswith("> ") and line != "> ")
                # The typed line, wrapped by the terminal, then the rows kept under it.
                line_rows = -(-width("> " + typed) // columns)
                kept_rows = lines[start + line_rows:-1]
                kept = "".join(kept_rows)
                # (a blank where a row wrapped is not kept by lines())
                self.assertEqual(kept.replace(" ", "").replace(CUT, ""), below.replace(" ", ""), s.dump())
                self.assertTrue(all(row.endswith(CUT) or row == kept_rows[-1] or " " in row
                                    for row in kept_rows), kept_rows)
                s.close()
                self.sessions.remove(s)

    def test_shrinking_the_terminal_leaves_no_debris(self):
        s = self.start(columns=80)
        s.send("1.50+2")
        s.expect_live("> 1.50+2", "")
        s.resize(20, 12)
        # A terminal that reflows on a resize (tmux) wraps the 80-column reason
        # onto the rows below: what it leaves there, as pyte does not reflow.
        y = s.screen.cursor.y
        debris = b"\x1b7" + b"".join(b"\x1b[%d;1H%s" % (y + 2 + i, piece.encode()) for i, piece in
                                     enumerate(["rites it: write 1.5", "(column 1)", "x" * 19,
                                                "y" * 19, "z" * 19, "(column 1)"])) + b"\x1b8"
        s.stream.feed(debris)
        s.send("+1")
        # (the reason takes the four rows it may, its end cut with a mark)
        s.wait_for(lambda: s.live()[0] == "> 1.50+2+1" and len(s.rows_below()) == 4 and
                   s.rows_below()[-1].endswith(CUT), "the reason in four rows")
        rows = s.rows_below()
        self.assertEqual(s.lines()[y + 1 + len(rows):], [], s.dump())

    def test_a_big_jump_in_width_leaves_a_clean_screen(self):
        # A reflowing terminal (tmux, VTE) moves what was drawn by an amount no
        # program knows: after a change of width the screen is drawn again
        # from the top, the last entries wrapped for the new width, then the line.
        s = self.start(columns=80, rows=24)
        s.send("2*(3+4)^2\r1.50+2")
        s.expect_live("> 1.50+2", "")
        for columns in (30, 80, 50, 20, 40, 80):
            s.resize(columns, 24)
            s.wait_for(lambda: s.lines()[:2] == ["> 2*(3+4)^2", "98"] and s.live()[0] == "> 1.50+2" and
                       all(width(line) < columns for line in s.lines()),
                       "the entries and the line at %d columns" % columns)
            s.pump(0.2)
            self.assertEqual(sum(line.startswith("> ") for line in s.lines()), 2, s.dump())

    def test_hint_at_start_and_again_on_ctrl_c_on_an_empty_line(self):
        s = self.start()
        self.assertEqual(s.lines(), [*HINT, ">"])
        dim = curses.tigetstr("dim")
        self.assertIn(dim + HINT[0].encode(), s.raw)  # fainter than results
        s.send("1+1")
        s.expect_live("> 1+1", "2")
        s.send("\x03")  # drops the line, which stays in view marked, as in a shell: no hint yet
        s.expect_live("> ", "")
        self.assertEqual(s.lines(), [*HINT, "> 1+1^C", ">"])
        s.send("\x03")
        s.wait_for(lambda: s.lines() == [*HINT, "> 1+1^C", *HINT, ">"], "the hint again")
        s.expect_live("> ", "")
        # Both hints dim, however the screen wraps them, and nothing else.
        dim = "".join(s.dim(y) for y in range(s.screen.lines))
        self.assertEqual(dim.replace(" ", ""), ("".join(HINT) * 2).replace(" ", ""))

    def test_only_the_hint_shows_dim(self):
        # Reasons are in full contrast: faint text is hard to read on a light terminal.
        s = self.start(columns=100)
        self.assertEqual([s.dim(0), s.dim(1), s.dim(2)], [*HINT, ""])  # the prompt after the hint is not
        s.send("1+")
        s.expect_live("> 1+", "")
        self.assertEqual([s.dim(2), s.dim(3)], ["", ""])
        s.send("\r1+1")  # the scroll-back keeps them as they were
        s.expect_live("> 1+1", "2")
        self.assertEqual(s.lines(), [*HINT, "> 1+", reason("1+"), "> 1+1", "2"])
        self.assertEqual([s.dim(y) for y in range(6)], [*HINT, "", "", "", ""])

    def test_quit_and_exit_leave(self):
        # (the last also where what Enter leaves under the line is cleared row by row)
        for word, term in (("quit", "xterm"), ("exit", "xterm"), (" Quit ", "xterm"),
                           ("quit", "xterm-noed")):
            with self.subTest(word=word, term=term):
                s = self.start(term=term)
                s.send(word)
                s.expect_live("> " + word, "Enter leaves.")
                s.send("\r")
                self.assertEqual(s.finish(), 0)
                self.assertTrue(s.settings_restored())
                self.assertEqual(s.lines()[-1], ("> " + word).rstrip())
                s.close()
                self.sessions.remove(s)
        # Commands are no entries of the history.
        self.assertFalse(os.path.exists(os.path.join(self.state.name, "pelmor", "history")))

    def test_help_prints_the_notation(self):
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "session",
                               "notation.txt"), encoding="utf-8") as f:
            notation = [line.rstrip() for line in f.read().splitlines()]
        s = self.start(columns=100, rows=len(notation) + 6)
        s.send("help")
        s.expect_live("> help", "Enter shows the notation.")
        s.send("\r")
        s.expect_live("> ", "")
        self.assertEqual(s.lines(), [*HINT, "> help"] + notation + [">"])
        s.send("1+1\r\x04")
        self.assertEqual(s.finish(), 0)
        with open(os.path.join(self.state.name, "pelmor", "history"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "1+1\n")


class ScreenReader(LiveTest):
    # Both ways to ask for the quiet form.
    ASKED = [{"args": ("-i", "--screen-reader")},
             {"args": ("-i",), "env": {"PELMOR_SCREEN_READER": "1"}}]

    def test_typing_is_echoed_alone_and_enter_prints_one_line(self):
        for asked in self.ASKED:
            with self.subTest(**asked):
                s = self.start(**asked)
                typed = ""
                for key in "2*(3+4)^2":
                    typed += key
                    before = len(s.raw)
                    s.send(key)
                    s.wait_for(lambda: s.line(s.screen.cursor.y) == "> " + typed, "> " + typed)
                    s.pump()
                    # The key's echo and nothing else: no result, no redraw.
                    self.assertEqual(s.raw[before:], key.encode())
                    self.assertEqual(s.rows_below(), [])
                before = len(s.raw)
                s.send("\r")
                s.wait_for(lambda: s.lines()[-2:] == ["98", ">"], "the result under the line")
                s.pump()
                self.assertNotIn(b"2*(3+4)^2", s.raw[before:])  # the line is not read again
                s.send("1+")
                s.wait_for(lambda: s.line(s.screen.cursor.y) == "> 1+", "> 1+")
                s.pump()
                self.assertEqual(s.rows_below(), [])  # no reason while typing
                s.send("\r")
                s.wait_for(lambda: s.lines()[-1:] == [">"] and len(s.lines()) == len(HINT) + 5, "the reason")
                self.assertEqual(s.lines(), [*HINT, "> 2*(3+4)^2", "98", "> 1+", reason("1+"), ">"])
                s.send("\x04")
                self.assertEqual(s.finish(), 0)
                self.assertTrue(s.settings_restored())

    def test_editing_inside_the_line_redraws_only_the_line(self):
        s = self.start(args=("-i", "--screen-reader"))
        s.send("6*7")
        s.send(s.keys["home"])
        s.send("1")
        s.wait_for(lambda: s.live()[0] == "> 16*7", "> 16*7")
        self.assertEqual(s.rows_below(), [])
        self.assertEqual(s.live()[2], 2 + 1)  # after the 1
        s.send("\r")
        s.wait_for(lambda: s.lines()[-2:] == ["112", ">"], "the result")

    def test_ctrl_l_clears_the_screen_and_draws_the_line_again(self):
        s = self.start(args=("-i", "--screen-reader"))
        s.send("1+1\r6*7")
        s.wait_for(lambda: s.line(s.screen.cursor.y) == "> 6*7", "> 6*7")
        s.send("\x0c")
        s.wait_for(lambda: s.lines() == ["> 6*7"], "the line alone at the top")
        self.assertEqual((s.screen.cursor.x, s.screen.cursor.y), (5, 0))
        s.send("+1")  # and typing at its end is echoed alone again
        s.wait_for(lambda: s.lines() == ["> 6*7+1"], "> 6*7+1")

    def test_a_resize_draws_the_line_again(self):
        s = self.start(args=("-i", "--screen-reader"))
        s.send("6*7")
        s.wait_for(lambda: s.line(s.screen.cursor.y) == "> 6*7", "> 6*7")
        s.stream.feed(b"\r\x1b[2K")  # what a terminal that reflows may leave of the row
        s.resize(30, 12)
        s.wait_for(lambda: s.line(s.screen.cursor.y) == "> 6*7", "the line again")


class Fallback(TimedCase):
    def run_cli(self, args, term, stdin_data):
        env = dict(os.environ, TERM=term)
        return subprocess.run([CLI] + args, input=stdin_data, capture_output=True, env=env,
                              timeout=GUARD_SECONDS)

    def test_pipes_stay_the_filter_byte_for_byte(self):
        data = b"2*(3+4)^2\n1+\n\xe4\xb8\xad\n"
        plain = self.run_cli([], "xterm", data)
        self.assertEqual(plain.stdout, b"98\n\n\n")
        asked = self.run_cli(["-i"], "xterm", data)
        self.assertEqual(asked.stdout, plain.stdout)
        self.assertEqual(asked.stderr.decode().splitlines()[0],
                         "pelmor-cli: no interactive mode: standard input and output are not "
                         "both a terminal; reading expressions from standard input, one per line")

    def test_dumb_terminal_is_the_filter(self):
        with tempfile.TemporaryDirectory() as state:
            s = Session(state, args=(), term="dumb")
            try:
                s.send("2*(3+4)^2\n")
                s.wait_for(lambda: b"98" in s.raw, "98")
                s.send(b"\x04")
                self.assertEqual(s.finish(), 0)
                # The terminal's own echo and the answer, nothing drawn.
                self.assertEqual(s.raw, b"2*(3+4)^2\r\n98\r\n")
                self.assertFalse(os.path.exists(os.path.join(state, "pelmor")))
            finally:
                s.close()

    def test_terminals_that_cannot_draw_the_line_get_the_filter(self):
        cannot = "cannot move its cursor or clear a line"
        cases = [("xterm-noel", cannot), ("xterm-nocuu1", cannot), ("xterm-nocr", cannot),
                 ("xterm-nocolumn", cannot), ("pelmor-unknown", "is unknown"), ("", "not set")]
        for term, why in cases:
            with self.subTest(term=term), tempfile.TemporaryDirectory() as state:
                s = Session(state, term=term)
                try:
                    s.wait_for(lambda: b"reading expressions from standard input" in s.raw,
                               "the notice")
                    notice = s.raw.decode().splitlines()[0]
                    self.assertIn("pelmor-cli: no interactive mode: ", notice)
                    self.assertIn(why, notice)
                    s.send("6*7\n")
                    s.wait_for(lambda: s.raw.endswith(b"6*7\r\n42\r\n"), "42")
                    s.send(b"\x04")
                    self.assertEqual(s.finish(), 0)
                finally:
                    s.close()

    def test_usage_errors(self):
        for args in (["-i", "1+1"], ["-i", "--json"]):
            with self.subTest(args=args):
                done = self.run_cli(args, "xterm", b"")
                self.assertEqual(done.returncode, 2)
                self.assertIn(b"--interactive", done.stderr)


if __name__ == "__main__":
    CLI = os.path.abspath(sys.argv.pop(1))
    install_private_terms()
    unittest.main()
