#!/usr/bin/python3
"""Runs the built pelmor-cli as a user would: arguments, standard input,
standard output and error, exit status.

Usage: cli_test.py [--wine LOADER] PRODUCT_ENV PATH/TO/pelmor-cli [unittest arguments, e.g. a class name]

PRODUCT_ENV is the build tree's product.env, the version the program was
built with. With --wine, PATH is pelmor-cli.exe and every run goes through
the Wine loader given (wine or wine64): the same contract holds on Windows.
"""

import json
import os
import random
import re
import select
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "lib"))
import product_env  # noqa: E402

CLI = None  # the command that runs the program, set from the command line
ON_WINDOWS = False
PRODUCT = {}  # the build's product.env, read from the command line

# Only there to turn a hang into a failure; no test depends on speed.
HANG_GUARD_SECONDS = 600

LIMIT = 32767
REFUSED = "refused: longer than 32767 characters"

# Expressions with the text the calculator shows for them.
VALUES = [
    ("1+2", "3"),
    ("2*(3+4)^2", "98"),
    ("-5+3", "-2"),
    ("&hff+1", "256"),
    ("1e20*2", "2E+20"),
    ("10-2-3", "5"),
    ("1<2 and 3>2", "1"),
]
# Expressions that cannot be evaluated, with the reason their message gives.
FAILURES = [
    ("1+", "a number is missing after + (column 2)"),
    ("", "there is nothing to evaluate"),
    ("(1", "( has no matching ) (column 1)"),
    ("2)", ") has no matching ( (column 2)"),
    ("abc", "abc is not a number (column 1)"),
    ("1.50+2", "1.50 is not a number as the calculator writes it: write 1.5 (column 1)"),
    ("2 + 1e5", "1e5 is not a number as the calculator writes it: write 100000 (column 5)"),
    ("log(-1)", "log(-1): log takes a number above 0 (column 1)"),
    ("2^1024", "2^1024 is too large (column 1)"),
    ("5 mod 0", "5 mod 0 divides by zero (column 1)"),
]

# The notation's reference, which --help, the man pages and README all give.
SOURCE_TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
with open(os.path.join(SOURCE_TOP, "session", "notation.txt"), encoding="utf-8") as f:
    NOTATION = f.read()
# What the reference claims, as it words it, with the expression that shows it.
NOTATION_CLAIMS = [
    ("2^10 is 1024", "2^10", "1024"),
    ("-2^2 is -4", "-2^2", "-4"),
    ("2+3*4 is 14", "2+3*4", "14"),
    ("1<2 and 3>2 is 1", "1<2 and 3>2", "1"),
    ("(2+3)*4 is 20", "(2+3)*4", "20"),
    ("shown as &hff& and &o17&", "&hff", "&hff&"),
    ("shown as &hff& and &o17&", "&o17", "&o17&"),
    ("50%                a percentage: 0.5", "50%", "0.5"),
    ("pi                 3.1415926536", "pi", "3.1415926536"),
    ("comparisons: 1 when true, else 0", "2<=1", "0"),
    ("not and or xor eqv logical: 1 when true, else 0", "2 and 3", "1"),
    ("min(x): the smaller of x and 0", "min(5)", "0"),
    ("max(x): the larger of x and 0", "max(-5)", "0"),
    ("atn(x,1)   arctangent in radians; in degrees", "rfx(atn(1,1))", "45"),
    ("sin(x,1)   sine of x in radians; of x in degrees", "rfx(sin(30,1),9)", "0.5"),
    ("log(x)  log(x,b)   natural logarithm", "rfx(log(2.71828182845905),9)", "1"),
    ("log(x,b)   natural logarithm; logarithm to the base b", "log(8,2)", "3"),
    ("left when n > 0", "btm(5,1)", "10"),
    ("fractional part, with the sign of x", "frc(-2.5)", "-0.5"),
    ("1e20  2.5e-7", "1e20", "1E+20"),
    ("1e20  2.5e-7", "2.5e-7", "2.5E-7"),
    ("write 100000, not 1e5", "100000", "100000"),
    ("write 100000, not 1e5", "1e5", ""),
    ("not 1.50, +3 or .25", "1.50", ""),
    ("not 1.50, +3 or .25", "+3", ""),
    ("not 1.50, +3 or .25", ".25", ""),
]
# The names of the rows of the engine's function table.
with open(os.path.join(SOURCE_TOP, "engine", "builtin_functions.cpp"), encoding="utf-8") as f:
    FUNCTION_NAMES = set(re.findall(r'^    \{u"([a-z]{3})", ', f.read(), re.M))


def run(args, stdin=b"", stdout=subprocess.PIPE):
    """Runs the program; returns (exit status, stdout bytes, stderr lines)."""
    done = subprocess.run(CLI + list(args), input=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=HANG_GUARD_SECONDS)
    err = done.stderr.decode("utf-8", "strict").splitlines()
    return done.returncode, done.stdout, err


def lines(text):
    return [] if text == b"" else text.decode("utf-8", "strict").split("\n")[:-1]


class Arguments(unittest.TestCase):
    def test_each_expression_gives_its_result(self):
        code, out, err = run([e for e, _ in VALUES])
        self.assertEqual(lines(out), [v for _, v in VALUES])
        self.assertEqual((code, err), (0, []))

    def test_failures_give_an_empty_line_a_message_and_status_1(self):
        args = ["1+2", "1+", "-5+3", "", "2*(3+4)^2", "  "]
        code, out, err = run(args)
        self.assertEqual(out, b"3\n\n-2\n\n98\n\n")
        # An empty argument is named by its place: there is no text to quote.
        self.assertEqual(err, ["pelmor-cli: cannot evaluate: 1+: a number is missing after + (column 2)",
                               "pelmor-cli: cannot evaluate: expression 4 is empty",
                               "pelmor-cli: cannot evaluate: expression 6 is empty"])
        self.assertEqual(code, 1)

    def test_an_expression_split_by_the_shell_gets_a_quoting_hint(self):
        # Each argument keeps its own result line; when some failed and all
        # of them joined would evaluate, one last message shows the quoting.
        quote = '"' if ON_WINDOWS else "'"
        cases = [
            (["5", "+", "3"], b"5\n\n3\n", "3 arguments; to get 8, quote it whole: pelmor-cli %s5 + 3%s"),
            (["2*(3", "+4)^2"], b"\n\n", "2 arguments; to get 98, quote it whole: pelmor-cli %s2*(3 +4)^2%s"),
            (["1+", "2"], b"\n2\n", "2 arguments; to get 3, quote it whole: pelmor-cli %s1+ 2%s"),
            # Every argument evaluated: nothing to say, whatever the join gives.
            (["2", "3"], b"2\n3\n", None),
            # The join does not evaluate either, or an argument was empty.
            (["5", "-3", "x"], b"5\n-3\n\n", None),
            (["1+2", ""], b"3\n\n", None),
        ]
        for args, expected, hint in cases:
            with self.subTest(args=args):
                code, out, err = run(args)
                self.assertEqual((code, out), (1 if b"\n\n" in b"\n" + out else 0, expected))
                hints = [line for line in err if "the shell split" in line]
                if hint is None:
                    self.assertEqual(hints, [])
                else:
                    self.assertEqual(err[-1], "pelmor-cli: the shell split one expression into " +
                                     hint % (quote, quote))
                    self.assertEqual(len(hints), 1, err)
        # --quiet is quiet about it too.
        self.assertEqual(run(["-q", "5", "+", "3"]), (1, b"5\n\n3\n", []))

    def test_every_failure_is_reported_with_its_reason(self):
        code, out, err = run([e for e, _ in FAILURES])
        self.assertEqual(out, b"\n" * len(FAILURES))
        self.assertEqual(err, ["pelmor-cli: cannot evaluate: %s: %s" % (e, reason) if e else
                               "pelmor-cli: cannot evaluate: expression %d is empty" % (n + 1)
                               for n, (e, reason) in enumerate(FAILURES)])
        self.assertEqual(code, 1)

    def test_quiet_silences_the_messages_but_not_the_status(self):
        for args in (["-q", "1+", "1+2"], ["1+", "--quiet", "1+2"]):
            with self.subTest(args=args):
                code, out, err = run(args)
                self.assertEqual((code, out, err), (1, b"\n3\n", []))

    def test_message_stays_on_one_line(self):
        code, out, err = run(["1\n+\r\x01", "2\x7f"])
        self.assertEqual(out, b"\n\n")
        self.assertEqual(err, ["pelmor-cli: cannot evaluate: 1\\u000a+\\u000d\\u0001: "
                               "a number is missing before \\u0001 (column 5)",
                               "pelmor-cli: cannot evaluate: 2\\u007f: 2\\u007f is not a number (column 1)"])

    def test_non_ascii_arguments_arrive_intact(self):
        # On Windows they come from the UTF-16 command line, not a code page.
        # The column counts UTF-16 units: the emoji before ")" takes two.
        cases = [("1+\u20ac", "\u20ac is not a number (column 3)"),
                 ("\U0001F600)", ") has no matching ( (column 3)"),
                 ("\u00e9\u4e2d", "\u00e9\u4e2d is not a number (column 1)")]
        code, out, err = run([a for a, _ in cases])
        self.assertEqual(out, b"\n" * len(cases))
        self.assertEqual(err, ["pelmor-cli: cannot evaluate: %s: %s" % c for c in cases])
        self.assertEqual(code, 1)

    def test_invalid_utf8_reads_as_replacement_characters(self):
        if ON_WINDOWS:
            self.skipTest("Windows passes arguments as UTF-16: the bytes are decoded by Wine")
        cases = [
            (b"1+\xff2", "1+\ufffd2", "\ufffd2 is not a number (column 3)"),
            (b"\xe2\x82" + b"5", "\ufffd5", "\ufffd5 is not a number (column 1)"),
            (b"\xed\xa0\x80", "\ufffd\ufffd\ufffd", "\ufffd\ufffd\ufffd is not a number (column 1)"),
            (b"\xc0\xaf", "\ufffd\ufffd", "\ufffd\ufffd is not a number (column 1)"),
        ]
        code, out, err = run([raw for raw, _, _ in cases])
        self.assertEqual(out, b"\n" * len(cases))
        self.assertEqual(err, ["pelmor-cli: cannot evaluate: %s: %s" % (shown, reason)
                               for _, shown, reason in cases])
        self.assertEqual(code, 1)

    def test_pasted_reads_outside_forms_into_the_notation(self):
        # Exact by default; with --pasted, the forms a paste brings are read
        # where the reading is certain, and a message quotes the text read.
        cases = [("19.90*3", "59.7"), ("1,234.56+1", "1235.56"), ("1e5", "100000"),
                 ("6\u00f72", "3"), ("2+3=", "5"), ("&hff&+1", "256"), ("0x1F", "&h1f&"),
                 ("\u2212 5", "-5"), ("1+2", "3")]
        code, out, err = run(["--pasted"] + [e for e, _ in cases])
        self.assertEqual((code, lines(out), err), (0, [v for _, v in cases], []))
        code, out, _ = run([e for e, _ in cases])
        self.assertEqual(lines(out)[:2], ["", ""])
        code, out, err = run(["--pasted", "1,234", "19.90+"])
        self.assertEqual((code, out), (1, b"\n\n"))
        self.assertEqual(err[1], "pelmor-cli: cannot evaluate: 19.9+: a number is missing after + (column 5)")
        # The filter, its --json form and the limit on what is evaluated.
        self.assertEqual(run(["--pasted"], stdin=b"19.90*3\n# note\n1e5\n"), (0, b"59.7\n\n100000\n", []))
        self.assertEqual(run(["--pasted", "--json"], stdin=b'"1e5"\n'), (0, b'"100000"\n', []))
        code, out, err = run(["--pasted"], stdin=b"1e5+" * 6553 + b"1e5\n")
        self.assertEqual((code, out, err), (1, b"\n", ["pelmor-cli: line 1: " + REFUSED]))

    def test_an_argument_past_the_limit_is_refused(self):
        if ON_WINDOWS:
            self.skipTest("a Windows command line holds at most 32,767 characters in all")
        code, out, err = run(["1+2", "1" * (LIMIT + 1), "-5+3"], stdin=b"")
        self.assertEqual(out, b"3\n\n-2\n")
        self.assertEqual(err, ["pelmor-cli: expression 2 " + REFUSED])
        self.assertEqual(code, 1)


class Options(unittest.TestCase):
    def test_version(self):
        version = "Pelmor %s\n" % PRODUCT["PELMOR_VERSION_TEXT"]
        for option in ("-v", "--version"):
            with self.subTest(option=option):
                self.assertEqual(run([option]), (0, version.encode(), []))

    def test_help_states_the_rules(self):
        for option in ("-h", "--help"):
            with self.subTest(option=option):
                code, out, err = run([option])
                self.assertEqual((code, err), (0, []))
                text = out.decode()
                self.assertTrue(text.startswith("Usage: pelmor-cli "))
                self.assertEqual([l for l in text.splitlines() if len(l) > 80], [])
                for needle in ("--json", "--quiet", "-v, --version", str(LIMIT), "Exit status",
                               "--screen-reader", "PELMOR_SCREEN_READER", "comment",
                               "Ctrl+Z then Enter"):
                    self.assertIn(needle, text)

    def test_help_ends_with_the_notation_reference(self):
        code, out, err = run(["--help"])
        self.assertEqual((code, err), (0, []))
        self.assertTrue(out.decode().endswith("\n\n" + NOTATION))
        # README quotes the same text as an indented block.
        with open(os.path.join(SOURCE_TOP, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        indented = "".join("    " + line if line.strip() else line
                           for line in NOTATION.splitlines(True))
        self.assertIn(indented, readme)

    def test_notation_reference_says_what_the_calculator_does(self):
        self.assertTrue(all(len(line) <= 78 for line in NOTATION.splitlines()))
        listed = set(re.findall(r"^  ([a-z]{3})\(", NOTATION, re.M))
        self.assertEqual(listed, FUNCTION_NAMES)
        for claim, expression, value in NOTATION_CLAIMS:
            with self.subTest(expression=expression):
                self.assertIn(claim, NOTATION)
                code, out, _ = run(["--", expression])
                self.assertEqual(lines(out), [value])
                self.assertEqual(code, 0 if value else 1)

    def test_usage_errors(self):
        for args in (["--bogus"], ["--JSON"], ["--json=1"], ["---"], ["1+2", "--nope"],
                     ["--json", "1+2"], ["-x"], ["-V"], ["-qi"], ["1+2", "-pi"]):
            with self.subTest(args=args):
                code, out, err = run(args, stdin=b"1+2\n")
                self.assertEqual((code, out), (2, b""))
                self.assertEqual(len(err), 1, err)
                self.assertTrue(err[0].startswith("pelmor-cli: "), err)
        # An unknown option is named as one, not evaluated as an expression.
        self.assertEqual(run(["-x"])[2], ["pelmor-cli: unknown option '-x' (see pelmor-cli --help)"])

    def test_interactive_without_a_terminal_stays_the_filter(self):
        data = b"2*(3+4)^2\n1+2\n"
        plain = run([], stdin=data)
        for option in ("-i", "--interactive"):
            with self.subTest(option=option):
                code, out, err = run([option], stdin=data)
                self.assertEqual((code, out), plain[:2])
                # One line says why there is no live mode.
                self.assertEqual(len(err), 1, err)
                self.assertTrue(err[0].startswith("pelmor-cli: "), err)
                self.assertIn("interactive mode", err[0])
        for args in (["-i", "1+2"], ["--json", "-i"]):
            with self.subTest(args=args):
                code, out, err = run(args, stdin=data)
                self.assertEqual((code, out, len(err)), (2, b"", 1))

    def test_leading_dash_is_an_expression(self):
        for args, expected, status in ((["-5+3"], b"-2\n", 0),
                                       (["-", "-5+3"], b"\n-2\n", 1),
                                       (["-(2)", "-2^2"], b"-2\n-4\n", 0),
                                       (["--", "-x"], b"\n", 1),
                                       (["--", "-q", "1+2"], b"\n3\n", 1),
                                       (["--", "--json"], b"\n", 1),
                                       (["-q", "--", "--", "1+2"], b"\n3\n", 1)):
            with self.subTest(args=args):
                code, out, _ = run(args)
                self.assertEqual((code, out), (status, expected))

    def test_options_alone_read_standard_input(self):
        self.assertEqual(run(["-q"], stdin=b"1+2\n1+\n"), (1, b"3\n\n", []))


class Filter(unittest.TestCase):
    def test_line_ends(self):
        cases = [
            (b"1+2\n-5+3\n", b"3\n-2\n", 0),
            (b"1+2\r\n-5+3\r\n", b"3\n-2\n", 0),
            (b"1+2\n-5+3", b"3\n-2\n", 0),
            (b"1+2\r\n-5+3", b"3\n-2\n", 0),
            (b"1+2\n\n-5+3\r\n\r\n", b"3\n\n-2\n\n", 0),
            (b"", b"", 0),
            (b"\n", b"\n", 0),
            # Only "\r\n" ends a line; any other "\r" is a character.
            (b"1+2\r", b"\n", 1),
            (b"1+2\r\r\n-5+3\n", b"\n-2\n", 1),
        ]
        for given, expected, status in cases:
            with self.subTest(given=given):
                self.assertEqual(run(["-q"], stdin=given), (status, expected, []))

    def test_messages_name_the_line(self):
        code, out, err = run([], stdin=b"1+2\n1+\nabc\r\n-5+3\n\n#1\n")
        self.assertEqual(out, b"3\n\n\n-2\n\n\n")
        self.assertEqual(err, ["pelmor-cli: line 2: cannot evaluate: a number is missing after + (column 2)",
                               "pelmor-cli: line 3: cannot evaluate: abc is not a number (column 1)"])
        self.assertEqual(code, 1)

    def test_blank_and_comment_lines_keep_their_place_and_do_not_fail(self):
        # (line, whether it is spacing or a note): those give an empty result
        # line, no message and no failure; a "#" after an expression does not
        # make a comment, and --json reads every string as an expression.
        cases = [
            (b"", True), (b"   ", True), (b"\t \t", True), (b"# sum of the parts", True),
            (b"  #1+2", True), (b"#", True), (b"\x0b", False), (b"1+2 # a note", False),
            (b"\xc2\xa0", False),
        ]
        for line, skipped in cases:
            with self.subTest(line=line):
                code, out, err = run([], stdin=b"2*(3+4)^2\n" + line + b"\n-5+3\n")
                self.assertEqual(out, b"98\n\n-2\n")
                self.assertEqual((code, len(err)), (0, 0) if skipped else (1, 1), err)
        self.assertEqual(run(["--json"], stdin=b'"1+2"\n""\n"#1"\n')[::2],
                         (1, ["pelmor-cli: line 2: cannot evaluate: there is nothing to evaluate",
                              "pelmor-cli: line 3: cannot evaluate: #1 is not a number (column 1)"]))

    def test_console_words_are_expressions_in_a_pipe(self):
        # Only a person at a Windows console is greeted and may type help,
        # quit or exit; through a pipe they are lines like any other.
        code, out, err = run([], stdin=b"help\nquit\nexit\n1+2\n")
        self.assertEqual((code, out, len(err)), (1, b"\n\n\n3\n", 3))

    def test_all_evaluated_is_status_0_and_silent(self):
        given = "".join(e + "\n" for e, _ in VALUES).encode()
        code, out, err = run([], stdin=given)
        self.assertEqual(lines(out), [v for _, v in VALUES])
        self.assertEqual((code, err), (0, []))

    def test_invalid_utf8_lines(self):
        code, out, err = run([], stdin=b"\xff\n1+2\n\xe2\x82\n-5+3\xc0\n2*(3+4)^2")
        self.assertEqual(out, b"\n3\n\n\n98\n")
        self.assertEqual(err, ["pelmor-cli: line 1: cannot evaluate: \ufffd is not a number (column 1)",
                               "pelmor-cli: line 3: cannot evaluate: \ufffd is not a number (column 1)",
                               "pelmor-cli: line 4: cannot evaluate: 3\ufffd is not a number (column 4)"])
        self.assertEqual(code, 1)

    def test_100000_lines_answered_in_order(self):
        given, expected = [], []
        for i in range(100000):
            if i % 997 == 0:
                given.append("%d+" % i)
                expected.append("")
            else:
                given.append("%d*2-%d" % (i, i - 1))
                expected.append(str(i + 1))
        code, out, err = run(["-q"], stdin=("\n".join(given) + "\n").encode())
        answers = lines(out)
        # Names the first wrong line; a full diff of 100,000 lines takes minutes.
        wrong = next((n for n, pair in enumerate(zip(answers, expected)) if pair[0] != pair[1]),
                     None)
        self.assertIsNone(wrong, wrong is not None and "line %d: %r gave %r, not %r" % (
            wrong + 1, given[wrong], answers[wrong], expected[wrong]))
        self.assertEqual(len(answers), len(expected))
        self.assertEqual((code, err), (1, []))

    def test_answers_each_line_before_the_next_is_sent(self):
        for option in ([], ["--json"]):
            with self.subTest(option=option):
                proc = subprocess.Popen(CLI + ["-q"] + option, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                try:
                    for expression, value in VALUES + [("1+", "")]:
                        if option:
                            expression, value = json.dumps(expression), json.dumps(value)
                        proc.stdin.write(expression.encode() + b"\n")
                        proc.stdin.flush()
                        ready, _, _ = select.select([proc.stdout], [], [], HANG_GUARD_SECONDS)
                        self.assertTrue(ready, "no answer to " + expression)
                        self.assertEqual(proc.stdout.readline(), value.encode() + b"\n")
                    proc.stdin.close()
                    self.assertEqual(proc.wait(HANG_GUARD_SECONDS), 1)
                finally:
                    if proc.poll() is None:
                        proc.kill()
                        proc.wait()
                    proc.stdout.close()
                    proc.stderr.close()

    def test_unreadable_input_is_status_2(self):
        directory = os.open(os.path.dirname(os.path.abspath(__file__)), os.O_RDONLY)
        try:
            done = subprocess.run(CLI, stdin=directory, capture_output=True,
                                  timeout=HANG_GUARD_SECONDS)
        finally:
            os.close(directory)
        self.assertEqual((done.returncode, done.stdout), (2, b""))
        self.assertRegex(done.stderr.decode(), r"^pelmor-cli: cannot read standard input: .+\n$")

    def test_unwritable_output_is_status_2(self):
        if not os.path.exists("/dev/full"):
            self.skipTest("no /dev/full")
        for args, given in ((["-q", "1+2"], b""), (["-q"], b"1+2\n"),
                            (["-q", "--json"], b'"1+2"\n')):
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                code, _, err = run(args, stdin=given, stdout=full)
                self.assertEqual(code, 2)
                self.assertEqual(len(err), 1, err)
                self.assertRegex(err[0], r"^pelmor-cli: cannot write standard output: .+$")


class Json(unittest.TestCase):
    def run_json(self, expressions, args=()):
        given = "".join(json.dumps(e) + "\n" for e in expressions).encode()
        return run(["--json"] + list(args), stdin=given)

    def test_results_are_json_strings(self):
        code, out, err = self.run_json([e for e, _ in VALUES] + ["1+"])
        self.assertEqual(out, "".join(json.dumps(v) + "\n" for _, v in VALUES).encode() + b'""\n')
        self.assertEqual(err, ["pelmor-cli: line %d: cannot evaluate: "
                               "a number is missing after + (column 2)" % (len(VALUES) + 1)])
        self.assertEqual(code, 1)

    def test_control_characters_are_operator_codes(self):
        # The notation reads the codes 0..21 as operators, 10 and 13 included.
        cases = [
            ("1\u000a2", "1"),     # <=
            ("2\u000a1", "0"),
            ("12\u000d10", "8"),   # band
            ("7\u000d\u000d1", ""),
            ("1\u00062", "3"),     # +
            ("2\u00003", "8"),     # ^
            ("\u00052", "-2"),     # sign
        ]
        code, out, err = run(["--json", "-q"],
                             stdin="".join(json.dumps(e) + "\n" for e, _ in cases).encode())
        self.assertEqual([json.loads(line) for line in lines(out)], [v for _, v in cases])
        self.assertEqual((code, err), (1, []))

    def test_line_ends_and_white_space(self):
        code, out, err = run(["--json"], stdin=b' "1+2" \r\n\t"\\u002d5+3"\n"2*(3+4)^2"')
        self.assertEqual((code, out, err), (0, b'"3"\n"-2"\n"98"\n', []))

    def test_malformed_line_stops_with_its_number(self):
        bad = [b"1+2", b"", b'"unterminated', b'["1+2"]', b"5", b"null", b'"1" "2"',
               b'"\\ud800"', b'"\xff"', b'"\\x41"', b"'1+2'"]
        for line in bad:
            with self.subTest(line=line):
                code, out, err = run(["--json"], stdin=b'"1+2"\n"1+"\n' + line + b'\n"-5+3"\n')
                self.assertEqual(out, b'"3"\n""\n')
                self.assertEqual(err[0], "pelmor-cli: line 2: cannot evaluate: "
                                         "a number is missing after + (column 2)")
                self.assertEqual(len(err), 2, err)
                self.assertTrue(err[1].startswith("pelmor-cli: line 3: not a JSON string"), err)
                self.assertEqual(code, 2)

    def test_non_ascii_result_of_a_failure_is_plain_json(self):
        code, out, _ = self.run_json(["\u20ac", "\U0001F600"], ["-q"])
        self.assertEqual((code, out), (1, b'""\n""\n'))


class BadInput(unittest.TestCase):
    def test_length_limit_counts_utf16_units(self):
        # (line, refused): the limit is on UTF-16 units, not bytes or code points.
        emoji = "\U0001F600"  # two units
        # A long quote in a reason is cut after 36 units, never inside a pair.
        too_large = "cannot evaluate: " + "1" * 36 + "... is too large (column 1)"
        no_number = "cannot evaluate: %s... is not a number (column 1)"
        cases = [
            ("1" * LIMIT, too_large),
            ("1" * (LIMIT + 1), REFUSED),
            (emoji * (LIMIT // 2) + "1", no_number % (emoji * 18)),
            (emoji * (LIMIT // 2 + 1), REFUSED),
            ("1" * (LIMIT - 1) + emoji, REFUSED),
            ("\u20ac" * LIMIT, no_number % ("\u20ac" * 36)),
            ("\u20ac" * (LIMIT + 1), REFUSED),
        ]
        for line, message in cases:
            for ending in (b"\n", b"\r\n", b""):
                with self.subTest(length=len(line), char=line[-1], ending=ending):
                    code, out, err = run([], stdin=b"1+2\n" + line.encode() + ending)
                    self.assertEqual(out, b"3\n\n")
                    self.assertEqual(err, ["pelmor-cli: line 2: " + message])
                    self.assertEqual(code, 1)

    def test_long_expression_within_the_limit_is_evaluated(self):
        # 32,767 characters exactly: 1 plus 16,383 times "+1".
        expression = "1" + "+1" * 16383
        self.assertEqual(len(expression), LIMIT)
        code, out, err = run([], stdin=expression.encode() + b"\n" + b"1" + expression.encode())
        self.assertEqual(out, b"16384\n\n")
        self.assertEqual(err, ["pelmor-cli: line 2: " + REFUSED])
        self.assertEqual(code, 1)

    def test_json_limit_is_on_the_decoded_expression(self):
        within = json.dumps("\u0031" * LIMIT, ensure_ascii=False)
        escaped = '"' + "\\u0031" * LIMIT + '"'
        over = '"' + "\\u0031" * (LIMIT + 1) + '"'
        code, out, err = run(["--json"], stdin=(within + "\n" + escaped + "\n" + over + "\n").encode())
        self.assertEqual(out, b'""\n""\n""\n')
        too_large = "cannot evaluate: " + "1" * 36 + "... is too large (column 1)"
        self.assertEqual(err, ["pelmor-cli: line 1: " + too_large,
                               "pelmor-cli: line 2: " + too_large,
                               "pelmor-cli: line 3: " + REFUSED])
        self.assertEqual(code, 1)

    def test_10_mb_line_is_refused_and_the_next_one_answered(self):
        huge = b"1+" * (5 * 1024 * 1024)
        for args, given, expected in (([], huge + b"\n-5+3\n", b"\n-2\n"),
                                      ([], huge, b"\n"),
                                      (["--json"], b'"' + huge + b'"\n"-5+3"\n', b'""\n"-2"\n'),
                                      (["--json", "-q"], huge + b"\n", b'""\n')):
            with self.subTest(args=args, size=len(given)):
                code, out, err = run(args, stdin=given)
                self.assertEqual(out, expected)
                self.assertEqual(err, ["pelmor-cli: line 1: " + REFUSED])
                self.assertEqual(code, 1)

    def test_binary_garbage_on_standard_input(self):
        garbage = random.Random(9).randbytes(3 * 1024 * 1024)
        expected_lines = garbage.count(b"\n") + (0 if garbage.endswith(b"\n") else 1)
        code, out, err = run([], stdin=garbage)
        self.assertIn(code, (0, 1))
        self.assertEqual(len(lines(out)), expected_lines)
        for line in err:
            self.assertRegex(line, r"^pelmor-cli: line \d+: (cannot evaluate: .+|%s)$" % REFUSED)

    def test_binary_garbage_with_json(self):
        garbage = random.Random(9).randbytes(1024 * 1024)
        code, out, err = run(["--json"], stdin=garbage)
        self.assertEqual(code, 2)
        self.assertRegex(err[-1], r"^pelmor-cli: line \d+: not a JSON string")

    def test_garbage_lines_with_every_byte_value(self):
        rng = random.Random(17)
        given = b"".join(bytes(rng.randrange(256) for _ in range(rng.randrange(1, 200)))
                         .replace(b"\n", b"") + b"\n" for _ in range(2000))
        code, out, err = run(["-q"], stdin=given)
        self.assertIn(code, (0, 1))
        self.assertEqual(len(lines(out)), 2000)
        self.assertEqual(err, [])

    def test_binary_garbage_as_arguments(self):
        rng = random.Random(3)
        args = [bytes(rng.randrange(1, 256) for _ in range(rng.randrange(1, 300)))
                for _ in range(50)]
        code, out, err = run(["-q", "--"] + args)
        self.assertIn(code, (0, 1))
        self.assertEqual(len(lines(out)), len(args))
        self.assertEqual(err, [])


if __name__ == "__main__":
    rest = sys.argv[1:]
    if rest[:1] == ["--wine"]:
        CLI, ON_WINDOWS, rest = [rest[1]], True, rest[2:]
    if len(rest) < 2:
        sys.exit(__doc__)
    PRODUCT = product_env.read(rest[0])
    CLI = (CLI or []) + [os.path.abspath(rest[1])]
    unittest.main(argv=[sys.argv[0]] + rest[2:], verbosity=2)
