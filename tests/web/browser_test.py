#!/usr/bin/python3
"""The web page in a real browser (headless Chromium through Selenium).

The single file is opened from file://, the site from a local server that
sends the site's Content-Security-Policy, and then offline. Typing is real
keystrokes, pastes go through the clipboard; what the page shows and says is
read back from it.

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
import statistics
import sys
import threading
import time
import unittest

from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser_page import CTRL, PageTest

BUILD = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else None
LABELS = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
TYPED = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else None
TIMINGS = {}
PageTest.build = BUILD
CUT_NOTE = "The text was cut to 32,767 characters"


class SingleFile(PageTest):
    def test_labels_keystroke_by_keystroke_equal_the_window(self):
        self.open()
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

    def accessible(self, element_id):
        """Chromium's accessibility node for the element: role, name, description, live."""
        document = self.driver.execute_cdp_cmd("DOM.getDocument", {"depth": 0})
        node = self.driver.execute_cdp_cmd("DOM.querySelector", {
            "nodeId": document["root"]["nodeId"], "selector": "#" + element_id})
        tree = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "nodeId": node["nodeId"], "fetchRelatives": False})
        found = tree["nodes"][0]
        properties = {p["name"]: p["value"].get("value") for p in found.get("properties", [])}
        return {"role": found["role"]["value"], "name": found.get("name", {}).get("value", ""),
                "description": found.get("description", {}).get("value", ""),
                "live": properties.get("live", "")}

    def test_the_box_has_a_visible_name_and_the_caption_is_no_live_region(self):
        self.open()
        shown = lambda selector: self.js(
            "const e = document.querySelector(arguments[0]); const r = e.getBoundingClientRect();"
            "return [e.textContent, r.width > 0 && r.height > 0]", selector)
        self.assertEqual(shown("h1"), ["Pelmor", True])
        self.assertEqual(shown("label[for=text1]"), ["Expression", True])
        self.assertEqual(self.js("return document.title"), "Pelmor")
        self.type_line("1/0")
        self.wait(lambda: self.reason() != "")
        # The reason is in view, not described on the box: a screen reader
        # would read every change of it while typing.
        self.assertEqual(self.accessible("text1"), {"role": "textbox", "name": "Expression",
                                                    "description": "", "live": ""})
        self.assertEqual(self.accessible("label1")["live"], "")
        self.assertEqual(self.accessible("reason")["live"], "")
        # One live region, the hidden one the page says things through.
        self.assertEqual(self.js("return [...document.querySelectorAll('[aria-live], [role=status], "
                                 "[role=alert], [role=log], output')].map(e => e.id)"), ["announcement"])
        self.assertEqual(self.accessible("announcement")["live"], "polite")

    def test_the_reason_comes_into_view_when_typing_pauses(self):
        self.open()
        banner = self.banner()
        self.assertRegex(banner, r"^Pelmor \d+\.\d\d\.\d\d")
        self.assertEqual((self.reason(), self.tooltip()), ("", ""))  # the empty line: the banner alone
        # The second line as each keystroke left it: empty while typing.
        self.js("""window.whileTyping = [];
            document.getElementById('text1').addEventListener('input',
                () => window.whileTyping.push(document.getElementById('reason').textContent));""")
        self.type_line("1/0")
        self.assertEqual(self.label(), banner)
        self.assertIn("1/0", self.tooltip())                # the tooltip at once
        self.wait(lambda: self.reason() != "")
        self.assertEqual(self.reason(), self.tooltip())      # in view after the pause
        self.type_line("+")                                 # typing again: out of view
        self.type_line(Keys.BACKSPACE + Keys.BACKSPACE + "2")
        self.assertEqual(self.js("return window.whileTyping"), [""] * 7)
        self.assertEqual((self.label(), self.tooltip()), ("0.5", ""))
        time.sleep(1)
        self.assertEqual(self.reason(), "")                 # a result has no reason
        self.type_line(Keys.BACKSPACE * 3)
        time.sleep(1)
        self.assertEqual((self.label(), self.reason()), (banner, ""))

    def test_results_are_announced_when_typing_pauses_and_reasons_on_enter(self):
        self.open()
        self.type_line("6*7")
        self.assertEqual(self.heard(), [])                  # not while typing
        self.wait_heard("42")
        self.clear()
        self.type_line("1/0")
        time.sleep(1)
        self.assertEqual(self.heard(), ["42"])              # a reason waits for Enter
        self.type_line(Keys.ENTER)
        self.wait(lambda: len(self.heard()) == 2)
        self.assertEqual(self.heard()[1], self.tooltip())
        self.type_line(Keys.ENTER)                          # asked again: said again
        self.wait(lambda: len(self.heard()) == 3)
        self.assertEqual(self.heard()[2], self.tooltip())
        # Then it leaves the reading order.
        self.wait(lambda: self.text_of("announcement") == "", timeout=15)

    def test_f1_says_the_result_or_the_reason_and_opens_the_reference_on_an_empty_line(self):
        self.open()
        # Whether the page kept F1 from the browser, seen after the page's handler.
        self.js("""window.f1Kept = [];
            document.addEventListener('keydown', event => {
                if (event.key === 'F1') window.f1Kept.push(event.defaultPrevented); });""")
        self.type_line(Keys.F1)                             # the empty line: the notation
        self.assertFalse(self.js("return document.getElementById('reference').hidden"))
        self.assertEqual(self.js("return document.activeElement.id"), "reference-text")
        self.assertIn("sqr(", self.text_of("reference-text"))
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertTrue(self.js("return document.getElementById('reference').hidden"))
        self.assertEqual(self.js("return document.activeElement.id"), "text1")

        self.type_line("1/0" + Keys.F1)                     # before the pause: shown and said at once
        self.assertEqual(self.reason(), self.tooltip())
        self.assertIn("1/0", self.reason())
        self.wait_heard(self.tooltip())
        self.type_line(Keys.BACKSPACE + "2")
        self.wait_heard("0.5")
        self.type_line(Keys.F1)                             # the result, though said before
        self.wait(lambda: len(self.heard()) == 3)
        self.assertEqual(self.heard()[2], "0.5")
        self.assertEqual(self.js("return window.f1Kept"), [True, True, True])
        self.assertTrue(self.js("return document.getElementById('reference').hidden"))

    def reference_state(self):
        return self.js("""const button = document.getElementById('help');
            return [document.getElementById('reference').hidden, button.getAttribute('aria-expanded'),
                    button.textContent, document.activeElement.id];""")

    def test_the_notation_button_by_click_and_by_keyboard(self):
        self.open()
        button = self.driver.find_element(By.ID, "help")
        button.click()
        self.assertEqual(self.reference_state(), [False, "true", "Hide notation", "reference-text"])
        self.assertIn("sqr(", self.text_of("reference-text"))
        button.click()
        self.assertEqual(self.reference_state(), [True, "false", "Notation", "help"])
        # By keyboard: one step back from the box, Enter or Space; Esc closes and returns.
        for key in (Keys.ENTER, Keys.SPACE):
            with self.subTest(key=key):
                self.text1.click()
                self.text1.send_keys(Keys.SHIFT, Keys.TAB)
                self.assertEqual(self.js("return document.activeElement.id"), "help")
                self.driver.switch_to.active_element.send_keys(key)
                self.assertEqual(self.reference_state(), [False, "true", "Hide notation", "reference-text"])
                self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
                self.assertEqual(self.reference_state(), [True, "false", "Notation", "text1"])

    def test_pasted_and_dropped_numbers_are_read_into_the_notation_with_one_undo_back(self):
        self.open()
        banner = self.banner()
        for pasted, shown, result in (("1,234.56*2", "1234.56*2", "2469.12"),
                                      ("19.90*3", "19.9*3", "59.7"),
                                      ("2×3−1", "2*3-1", "5"),
                                      ("2*3", "2*3", "6")):           # evaluates as it is: kept
            with self.subTest(pasted=pasted):
                self.clear()
                self.paste(pasted)
                self.assertEqual((self.value(), self.label()), (shown, result))
                self.text1.send_keys(CTRL, "z")
                self.assertEqual(self.value(), pasted if shown != pasted else "")
        # Dropped, the same.
        self.clear()
        self.drop("19.90*3")
        self.assertEqual((self.value(), self.label()), ("19.9*3", "59.7"))
        self.text1.send_keys(CTRL, "z")
        self.assertEqual(self.value(), "19.90*3")
        # Pasted after typed text, the paste alone is read.
        self.clear()
        self.type_line("2+")
        self.paste("1,234.56")
        self.assertEqual((self.value(), self.label()), ("2+1234.56", "1236.56"))
        # Typed text stays as typed; its reason names the key that makes the fix.
        self.clear()
        self.type_line("19.90*3")
        self.assertEqual(self.label(), banner)
        self.wait(lambda: self.reason() != "")
        self.assertIn("Ctrl+Enter", self.reason())
        self.text1.send_keys(CTRL, Keys.ENTER)
        self.assertEqual((self.value(), self.label()), ("19.9*3", "59.7"))
        self.text1.send_keys(CTRL, "z")
        self.assertEqual(self.value(), "19.90*3")

    def test_escape_clears_the_line_and_undo_brings_it_back(self):
        self.open()
        banner = self.banner()
        self.type_line("6*7" + Keys.ESCAPE)
        self.assertEqual((self.value(), self.label()), ("", banner))
        self.text1.send_keys(CTRL, "z")
        self.assertEqual((self.value(), self.label()), ("6*7", "42"))
        self.type_line(Keys.ESCAPE + "1+1")                 # the box keeps the keys
        self.assertEqual((self.value(), self.label()), ("1+1", "2"))

    def test_copy_with_nothing_selected_copies_the_result_with_a_sign(self):
        self.open()
        # What each copy put on the clipboard, seen after the page's handler.
        self.js("""window.copies = [];
            document.addEventListener('copy', event => window.copies.push(
                event.defaultPrevented ? event.clipboardData.getData('text/plain') : null));""")
        self.type_line("6*7")
        self.wait_heard("42")
        self.text1.send_keys(CTRL, "c")                     # nothing selected: the result
        self.assertEqual(self.reason(), "Copied 42")        # a sign in view, and said
        self.wait_heard("Copied 42")
        self.wait(lambda: self.reason() == "")              # the sign goes
        self.text1.send_keys(Keys.SHIFT, Keys.HOME)
        self.text1.send_keys(CTRL, "c")                     # a selection: the browser copies it
        self.text1.send_keys(Keys.END, "+")
        self.assertEqual(self.label(), self.label_for("1/0"))
        self.text1.send_keys(CTRL, "c")                     # the banner: nothing to copy
        self.assertEqual(self.reason(), "Nothing to copy")
        self.wait_heard("Nothing to copy")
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
        self.open()
        for line in ("1+1", "2*3", "10/4"):
            self.type_line(line + Keys.ENTER)
            # Enter selects the line, so that typing replaces it.
            self.assertEqual(self.selection(), [0, len(line)])
        self.type_line("7")
        self.text1.send_keys(Keys.UP)
        self.assertEqual((self.value(), self.label()), ("10/4", "2.5"))
        self.wait_heard("10/4 = 2.5")                       # the recalled line, then its result
        self.text1.send_keys(Keys.UP, Keys.UP)
        self.assertEqual((self.value(), self.label()), ("1+1", "2"))
        self.text1.send_keys(Keys.UP)                      # no older line: stays
        self.assertEqual(self.value(), "1+1")
        self.wait_heard("No older line")
        self.text1.send_keys(Keys.DOWN, Keys.DOWN, Keys.DOWN)
        self.assertEqual((self.value(), self.label()), ("7", "7"))  # the line being typed comes back

        # Enter put the line in the address: it opens with the page again.
        self.assertTrue(self.driver.current_url.endswith("#10%2F4"))
        self.open()
        self.text1.send_keys(Keys.UP)
        self.assertEqual(self.value(), "10/4")
        self.assertEqual(json.loads(self.js("return localStorage.getItem('pelmor.history')")),
                         ["1+1", "2*3", "10/4"])

    def test_history_is_shared_by_tabs_and_keeps_the_newest_thousand(self):
        self.open()
        self.js("localStorage.setItem('pelmor.history', JSON.stringify(arguments[0]))",
                [str(n) for n in range(1200)])
        self.driver.switch_to.new_window("tab")
        self.open()
        self.type_line("2+2" + Keys.ENTER)
        self.driver.switch_to.window(self.driver.window_handles[0])
        self.wait_ready()
        self.text1.send_keys(Keys.UP)
        self.assertEqual(self.value(), "2+2")              # entered in the other tab
        stored = json.loads(self.js("return localStorage.getItem('pelmor.history')"))
        self.assertEqual(len(stored), 1000)
        self.assertEqual(stored[-2:], ["1199", "2+2"])

    def test_a_corrupt_stored_history_is_set_aside(self):
        self.open()
        for corrupt in ('{"not": "a list"', '[1, 2]', '"text"'):
            with self.subTest(corrupt=corrupt):
                self.js("localStorage.setItem('pelmor.history', arguments[0])", corrupt)
                self.open()
                self.assertEqual(self.js("return localStorage.getItem('pelmor.history.bad')"), corrupt)
                self.text1.send_keys(Keys.UP)
                self.assertEqual(self.value(), "")         # a fresh history
                self.type_line("3*3" + Keys.ENTER)
                self.assertEqual(self.label(), "9")
                self.assertEqual(self.js("return localStorage.getItem('pelmor.history')"), '["3*3"]')
        self.assertEqual([m for m in self.severe_log() if "Uncaught" in m], [])

    def test_a_link_carries_an_expression(self):
        self.open(self.single_file_url("#2*(3+4)^2"))
        self.assertEqual((self.value(), self.label()), ("2*(3+4)^2", "98"))
        self.open(self.single_file_url("#50%*2"))          # a "%" that is no escape
        self.assertEqual(self.value(), "50%*2")
        self.type_line(Keys.ENTER)
        self.assertTrue(self.driver.current_url.endswith("#50%25*2"))
        self.open(self.single_file_url("#19.90%C3%973"))   # read as pasted text is: 19.90×3
        self.assertEqual((self.value(), self.label()), ("19.9*3", "59.7"))

    def test_a_line_from_outside_is_cut_at_the_limit_in_view_and_aloud(self):
        longest = "1+" * 16383 + "1"                        # 32,767 characters
        # A link: read, cut, and the cut said with the result.
        self.open(self.single_file_url("#" + longest + "+1+1"))
        self.assertEqual((self.value(), self.label()), (longest, "16384"))
        self.assertIn(CUT_NOTE, self.reason())
        self.assertIn(CUT_NOTE, self.tooltip())
        self.wait(lambda: self.heard() != [])
        self.assertIn(CUT_NOTE, self.heard()[0])
        self.assertTrue(self.heard()[0].endswith("16384"), self.heard()[0])
        # A paste: the same.
        self.clear()
        self.assertNotIn(CUT_NOTE, self.reason())
        self.paste("2+" * 16384 + "2")
        self.assertEqual((len(self.value()), self.label()), (32767, "32768"))
        self.assertIn(CUT_NOTE, self.reason())
        self.wait(lambda: len(self.heard()) == 2)
        self.assertIn(CUT_NOTE, self.heard()[1])
        # One that fits is not cut.
        self.clear()
        self.paste(longest)
        self.assertEqual((self.value(), self.label()), (longest, "16384"))
        self.assertNotIn(CUT_NOTE, self.reason() + self.tooltip())

    def test_a_hostile_fragment_is_shown_as_text(self):
        self.open()
        elements = "return [...document.querySelectorAll('main *')].map(e => e.tagName + '#' + e.id)"
        clean = self.js(elements)
        # The second one's reason quotes its markup back.
        for hostile, quoted in (("<img src=x onerror=alert(1)>", "=alert"), ("<b>", ">")):
            with self.subTest(hostile=hostile):
                self.open(self.single_file_url("#" + hostile))
                self.assertEqual(self.value(), hostile)
                self.assertRegex(self.label(), r"^Pelmor ")
                self.assertIn(quoted, self.tooltip())
                self.wait(lambda: self.reason() != "")
                self.assertEqual(self.reason(), self.tooltip())
                # No element made from the text: the page's one inline script, no image.
                self.assertEqual(self.js("return document.querySelectorAll('img, script').length"), 1)
                self.assertEqual(self.js(elements), clean)
                with self.assertRaises(NoAlertPresentException):
                    self.driver.switch_to.alert.text

    def test_speed_of_start_paste_and_memory(self):
        starts = []
        for _ in range(5):
            self.open()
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
        self.driver.find_element(By.ID, "help").click()    # the reference's layout, under the policy
        self.assertIn("sqr(", self.text_of("reference-text"))
        self.assertEqual([m for m in self.severe_log() if "Content Security Policy" in m], [])


if __name__ == "__main__":
    result = unittest.main(argv=[sys.argv[0]] + sys.argv[4:], exit=False).result
    if os.environ.get("PELMOR_WEB_TIMINGS"):
        pathlib.Path(os.environ["PELMOR_WEB_TIMINGS"]).write_text(json.dumps(TIMINGS, indent=1) + "\n")
    sys.exit(0 if result.wasSuccessful() else 1)
