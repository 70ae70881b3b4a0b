#!/usr/bin/python3
"""The web page in a real browser (headless Chromium through Selenium).

The single file is opened from file://, the site from a local server that
sends the site's Content-Security-Policy, and then offline. Typing is real
keystrokes; what the page shows is read back from it.

  tests/web/browser_test.py BUILD_WEB LABELS_JSONL TYPED_FILE [unittest options]

BUILD_WEB is build/web; LABELS_JSONL the window's labels for the lines of
TYPED_FILE (ui/qt/tests/typing_labels). With PELMOR_WEB_TIMINGS=FILE the
timings for BENCHMARKS.md are written there as JSON.
"""
import functools
import http.server
import json
import os
import pathlib
import shutil
import statistics
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

BUILD = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else None
LABELS = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
TYPED = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else None
TIMINGS = {}
CTRL = Keys.CONTROL


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 f"--user-data-dir={profile}"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def single_file_url(fragment=""):
    return (BUILD / "pelmor.html").as_uri() + fragment


class PageTest(unittest.TestCase):
    """One browser with its own fresh profile for each test."""

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="pelmor-browser-")
        self.driver = browser(self.profile)
        self.addCleanup(shutil.rmtree, self.profile, ignore_errors=True)
        self.addCleanup(self.driver.quit)

    def open(self, url):
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))
        self.text1 = self.driver.find_element(By.ID, "text1")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def label(self):
        return self.js("return document.getElementById('label1').textContent")

    def value(self):
        return self.js("return document.getElementById('text1').value")

    def reason(self):
        return self.js("""const label = document.getElementById('label1');
            const described = document.getElementById(label.getAttribute('aria-describedby'));
            return [label.title, described.textContent];""")

    def type_line(self, text):
        self.text1.send_keys(text)

    def clear(self):
        self.text1.send_keys(CTRL, "a")
        self.text1.send_keys(Keys.BACKSPACE)

    def banner(self):
        # The window's banner, from the module (there is no other copy in the page).
        self.clear()
        return self.label()

    def severe_log(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


class SingleFile(PageTest):
    def test_labels_keystroke_by_keystroke_equal_the_window(self):
        self.open(single_file_url())
        lines = [line for line in TYPED.read_text().split("\n") if line and not line.startswith("#")]
        expected = [json.loads(line) for line in LABELS.read_text().splitlines()]
        self.assertEqual(len(lines), len(expected))
        # Keystroke to label: from the key's time stamp to the end of the
        # page's input handler, which runs before this one.
        self.js("""window.keystrokeTimes = [];
            const text1 = document.getElementById('text1');
            text1.addEventListener('keydown', event => { window.keyTime = event.timeStamp; });
            text1.addEventListener('input',
                () => window.keystrokeTimes.push(performance.now() - window.keyTime));""")
        for line, labels in zip(lines, expected):
            self.clear()
            seen = []
            for key in line:
                self.text1.send_keys(key)
                seen.append(self.label())
            self.assertEqual(seen, labels, line)
            self.assertEqual(self.value(), line)
        times = self.js("return window.keystrokeTimes")
        TIMINGS["keystroke_to_label_median_ms"] = statistics.median(times)
        TIMINGS["keystroke_to_label_90th_ms"] = statistics.quantiles(times, n=10)[-1]
        TIMINGS["keystrokes"] = len(times)

    def test_banner_with_its_reason_as_tooltip_and_description(self):
        self.open(single_file_url())
        banner = self.banner()
        self.assertRegex(banner, r"^Pelmor \d+\.\d\d\.\d\d")
        self.assertEqual(self.reason(), ["", ""])  # the empty line is the resting state
        self.type_line("1/0")
        self.assertEqual(self.label(), banner)
        title, described = self.reason()
        self.assertIn("1/0", title)
        self.assertEqual(described, title)
        self.type_line(Keys.BACKSPACE + "2")
        self.assertEqual(self.label(), "0.5")
        self.assertEqual(self.reason(), ["", ""])

    def test_results_are_announced_when_typing_pauses_and_reasons_on_enter(self):
        self.open(single_file_url())
        said = lambda: self.js("return document.getElementById('announcement').textContent")
        self.assertEqual(self.js("return document.getElementById('label1').getAttribute('aria-live')"), "off")
        self.type_line("6*7")
        self.assertEqual(said(), "")                        # not while typing
        WebDriverWait(self.driver, 5).until(lambda d: said() == "42")
        self.clear()
        self.type_line("1/0")
        time.sleep(1)
        self.assertEqual(said(), "42")                      # a reason waits for Enter
        self.type_line(Keys.ENTER)
        self.assertIn("1/0", said())

    def test_copy_with_nothing_selected_copies_the_result(self):
        self.open(single_file_url())
        # What each copy put on the clipboard, seen after the page's handler.
        self.js("""window.copies = [];
            document.addEventListener('copy', event => window.copies.push(
                event.defaultPrevented ? event.clipboardData.getData('text/plain') : null));""")
        self.type_line("6*7")
        self.text1.send_keys(CTRL, "c")                     # nothing selected: the result
        self.text1.send_keys(Keys.SHIFT, Keys.HOME)
        self.text1.send_keys(CTRL, "c")                     # a selection: the browser copies it
        self.text1.send_keys(Keys.END, "+")
        self.assertEqual(self.label(), self.label_for("1/0"))
        self.text1.send_keys(CTRL, "c")                     # the banner: nothing to copy
        self.assertEqual(self.js("return window.copies"), ["42", None])
        # And the clipboard itself holds the selection now: paste it.
        self.clear()
        self.text1.send_keys(CTRL, "v")
        self.assertEqual(self.value(), "6*7")

    def label_for(self, text):
        """What a fresh session shows for `text`."""
        return self.js("""return PelmorSession.load().then(module => {
            const session = new PelmorSession(module);
            session.evaluate(arguments[0]);
            return session.caption(); });""", text)

    def test_enter_up_down_and_history_across_reload(self):
        self.open(single_file_url())
        for line in ("1+1", "2*3", "10/4"):
            self.type_line(line + Keys.ENTER)
            # Enter selects the line, so that typing replaces it.
            self.assertEqual(self.js("const t = document.getElementById('text1');"
                                     "return [t.selectionStart, t.selectionEnd]"), [0, len(line)])
        self.type_line("7")
        self.text1.send_keys(Keys.UP)
        self.assertEqual((self.value(), self.label()), ("10/4", "2.5"))
        self.text1.send_keys(Keys.UP, Keys.UP)
        self.assertEqual((self.value(), self.label()), ("1+1", "2"))
        self.text1.send_keys(Keys.UP)                      # no older line: stays
        self.assertEqual(self.value(), "1+1")
        self.text1.send_keys(Keys.DOWN, Keys.DOWN, Keys.DOWN)
        self.assertEqual((self.value(), self.label()), ("7", "7"))  # the line being typed comes back

        # Enter put the line in the address: it opens with the page again.
        self.assertTrue(self.driver.current_url.endswith("#10%2F4"))
        self.open(single_file_url())
        self.text1.send_keys(Keys.UP)
        self.assertEqual(self.value(), "10/4")
        self.assertEqual(json.loads(self.js("return localStorage.getItem('pelmor.history')")),
                         ["1+1", "2*3", "10/4"])

    def test_history_is_shared_by_tabs_and_keeps_the_newest_thousand(self):
        self.open(single_file_url())
        self.js("localStorage.setItem('pelmor.history', JSON.stringify(arguments[0]))",
                [str(n) for n in range(1200)])
        self.driver.switch_to.new_window("tab")
        self.open(single_file_url())
        self.type_line("2+2" + Keys.ENTER)
        self.driver.switch_to.window(self.driver.window_handles[0])
        self.wait_ready()
        self.text1.send_keys(Keys.UP)
        self.assertEqual(self.value(), "2+2")              # entered in the other tab
        stored = json.loads(self.js("return localStorage.getItem('pelmor.history')"))
        self.assertEqual(len(stored), 1000)
        self.assertEqual(stored[-2:], ["1199", "2+2"])

    def test_a_corrupt_stored_history_is_set_aside(self):
        self.open(single_file_url())
        for corrupt in ('{"not": "a list"', '[1, 2]', '"text"'):
            with self.subTest(corrupt=corrupt):
                self.js("localStorage.setItem('pelmor.history', arguments[0])", corrupt)
                self.open(single_file_url())
                self.assertEqual(self.js("return localStorage.getItem('pelmor.history.bad')"), corrupt)
                self.text1.send_keys(Keys.UP)
                self.assertEqual(self.value(), "")         # a fresh history
                self.type_line("3*3" + Keys.ENTER)
                self.assertEqual(self.label(), "9")
                self.assertEqual(self.js("return localStorage.getItem('pelmor.history')"), '["3*3"]')
        self.assertEqual([m for m in self.severe_log() if "Uncaught" in m], [])

    def test_a_link_carries_an_expression(self):
        self.open(single_file_url("#2*(3+4)^2"))
        self.assertEqual((self.value(), self.label()), ("2*(3+4)^2", "98"))
        self.open(single_file_url("#50%*2"))               # a "%" that is no escape
        self.assertEqual(self.value(), "50%*2")
        self.type_line(Keys.ENTER)
        self.assertTrue(self.driver.current_url.endswith("#50%25*2"))

    def test_a_hostile_fragment_is_shown_as_text(self):
        # The second one's reason quotes its markup back.
        for hostile, quoted in (("<img src=x onerror=alert(1)>", "=alert"), ("<b>", ">")):
            with self.subTest(hostile=hostile):
                self.open(single_file_url("#" + hostile))
                self.assertEqual(self.value(), hostile)
                self.assertRegex(self.label(), r"^Pelmor ")
                title, described = self.reason()
                self.assertIn(quoted, title)
                self.assertEqual(described, title)
                # No element made from the text: the page's one inline script, no image.
                self.assertEqual(self.js("return document.querySelectorAll('img, script').length"), 1)
                self.assertEqual(self.js("return [...document.querySelectorAll('main *')].map(e => e.id)"),
                                 ["text1", "label1", "reason", "announcement"])
                with self.assertRaises(NoAlertPresentException):
                    self.driver.switch_to.alert.text

    def test_speed_of_start_paste_and_memory(self):
        starts = []
        for _ in range(5):
            self.open(single_file_url())
            starts.append(self.js(
                "return performance.getEntriesByName('pelmor-first-result')[0].startTime"))
        TIMINGS["first_result_median_ms"] = statistics.median(starts)
        TIMINGS["first_result_fastest_ms"] = min(starts)
        # A 32,767-character paste: one input event, timed around the edit.
        pasted = "1+" * 16383 + "1"
        times = self.js("""const text1 = document.getElementById('text1');
            const times = [];
            for (let i = 0; i < 9; i++) {
              text1.focus();
              text1.select();
              const start = performance.now();
              document.execCommand('insertText', false, arguments[0]);
              times.push(performance.now() - start);
            }
            return times;""", pasted)
        self.assertEqual(self.label(), "16384")
        TIMINGS["paste_32767_median_ms"] = statistics.median(times)
        TIMINGS["paste_32767_fastest_ms"] = min(times)
        # One character more is cut, as in the windows' text box.
        self.js("document.getElementById('text1').select();"
                "document.execCommand('insertText', false, arguments[0] + '2')", pasted)
        self.assertEqual((len(self.value()), self.label()), (32767, "16384"))
        # No heap growth: the module's memory after 100,000 more evaluations
        # is what it was after the first 10,000.
        sizes = self.js("""return PelmorSession.load().then(module => {
            const session = new PelmorSession(module);
            const lines = ['1+2', 'sin(1)*2', '2^0.5', '1/0', '(1+2', '&hff+1', '100/7', 'x'];
            const run = n => { for (let i = 0; i < n; i++) session.evaluate(lines[i % lines.length] + i); };
            run(10000);
            const before = module.HEAPU8.length;
            run(100000);
            return [before, module.HEAPU8.length]; });""")
        self.assertEqual(sizes[1], sizes[0])
        TIMINGS["memory_bytes_after_100000"] = sizes[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # The policy a host sends: the site's own, and no framing.
        self.send_header("Content-Security-Policy", self.server.policy + "; frame-ancestors 'none'")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Site(PageTest):
    def test_served_then_offline(self):
        site = BUILD / "site"
        index = (site / "index.html").read_text()
        policy = index.split('http-equiv="Content-Security-Policy" content="')[1].split('"')[0]
        self.assertNotIn("unsafe-inline", policy)
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(site)))
        server.policy = policy
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        url = f"http://127.0.0.1:{server.server_address[1]}/"
        try:
            self.open(url + "#1+2")
            self.assertEqual(self.label(), "3")
            # Installable: the manifest and the service worker controlling the page.
            self.assertEqual(self.js("return document.querySelector('link[rel=manifest]').href"),
                             url + "manifest.webmanifest")
            WebDriverWait(self.driver, 20).until(
                lambda d: d.execute_script("return navigator.serviceWorker.controller !== null") or
                d.refresh() or False)
        finally:
            server.shutdown()
            server.server_close()
        self.open(url + "#2*(3+4)^2")                       # the server is gone
        self.assertEqual(self.label(), "98")
        self.type_line(Keys.BACKSPACE + "3")
        self.assertEqual(self.label(), "686")
        self.assertEqual([m for m in self.severe_log() if "Content Security Policy" in m], [])


if __name__ == "__main__":
    result = unittest.main(argv=[sys.argv[0]] + sys.argv[4:], exit=False).result
    if os.environ.get("PELMOR_WEB_TIMINGS"):
        pathlib.Path(os.environ["PELMOR_WEB_TIMINGS"]).write_text(json.dumps(TIMINGS, indent=1) + "\n")
    sys.exit(0 if result.wasSuccessful() else 1)
