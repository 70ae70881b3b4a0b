#!/usr/bin/python3
"""The web page for everyone: axe finds nothing, the reason is readable, and
a phone shows it all.

axe-core (tests/web/node_modules, from tests/web/package.json: `npm ci` in
tests/web) is injected into the single file opened from file:// in headless
Chromium, with every rule it has turned on (best practices too, and the
experimental ones), in the light and the dark scheme, in each state the
page can be in: at start, with a result, with a reason in view, with a
sign, with the notation open. At a phone's 390x844 the reason shows under
the box without covering it, nothing runs off the side, and the Notation
button opens with a tap.

  tests/web/accessibility_test.py BUILD_WEB [unittest options]

With PELMOR_WEB_SCREENSHOTS=DIR the phone's screens are saved there as PNG
files, to look at.
"""
import os
import pathlib
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser_page import CTRL, PHONE, PageTest

BUILD = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else None
PageTest.build = BUILD
AXE = pathlib.Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"
SCREENSHOTS = os.environ.get("PELMOR_WEB_SCREENSHOTS")


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


class PageStates(PageTest):
    """Brings the page into each state worth checking."""

    def at_start(self):
        pass

    def with_a_result(self):
        self.type_line("6*7")
        self.wait_heard("42")

    def with_a_reason(self):
        self.type_line("19.90*3")
        self.wait(lambda: "Ctrl+Enter" in self.reason())

    def with_a_sign(self):
        self.type_line("6*7")
        self.text1.send_keys(CTRL, "c")
        self.assertEqual(self.reason(), "Copied 42")

    def with_the_notation_open(self):
        self.driver.find_element(By.ID, "help").click()
        self.assertFalse(self.js("return document.getElementById('reference').hidden"))

    STATES = ("at_start", "with_a_result", "with_a_reason", "with_a_sign", "with_the_notation_open")

    def each_state(self):
        """Yields (scheme, state) with the page freshly opened in that state."""
        for scheme in ("light", "dark"):
            for state in self.STATES:
                with self.subTest(scheme=scheme, state=state):
                    self.dark(scheme == "dark")
                    self.open()
                    getattr(self, state)()
                    yield scheme, state


class Axe(PageStates):
    def axe(self):
        """The violations of every rule axe has, as 'rule: targets' lines."""
        if not AXE.exists():
            self.fail(f"{AXE} is missing: run `npm ci` in tests/web")
        self.js(AXE.read_text() + "\n;window.axeLoaded = true;")
        return self.js("""return axe.run(document, {
                rules: Object.fromEntries(axe.getRules().map(rule => [rule.ruleId, {enabled: true}])),
                resultTypes: ['violations'],
            }).then(results => results.violations.map(v =>
                v.id + ': ' + v.nodes.map(n => n.target.join(' ') + ' (' + n.failureSummary + ')').join('; ')));""")

    def test_axe_finds_nothing_in_either_scheme_in_any_state(self):
        for scheme, state in self.each_state():
            self.assertEqual(self.axe(), [])

    def test_every_text_has_enough_contrast_in_either_scheme(self):
        # axe judges contrast too, but leaves out what it cannot place (an
        # empty line at start); here each text is measured against what is behind it.
        for scheme, state in self.each_state():
            measured = self.js("""const rgb = text => text.match(/[\\d.]+/g).slice(0, 4).map(Number);
                const behind = element => {
                    for (let e = element; e; e = e.parentElement) {
                        const c = rgb(getComputedStyle(e).backgroundColor);
                        if (c.length < 4 || c[3] === 1) return c.slice(0, 3);
                    }
                    return [255, 255, 255];
                };
                return ['h1', 'label', '#text1', '#label1', '#reason', '#help', '#reference-text']
                    .map(s => document.querySelector(s))
                    .filter(e => e.offsetParent !== null && (e.textContent || e.value))
                    .map(e => [e.id || e.tagName, rgb(getComputedStyle(e).color).slice(0, 3), behind(e)]);""")
            self.assertIn("label1", [name for name, _, _ in measured])
            for name, color, background in measured:
                self.assertGreaterEqual(round(contrast(color, background), 2), 4.5, (name, color, background))


class Phone(PageStates):
    def setUp(self):
        super().setUp()
        self.phone()
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})

    def screenshot(self, name):
        if SCREENSHOTS:
            pathlib.Path(SCREENSHOTS).mkdir(parents=True, exist_ok=True)
            self.driver.save_screenshot(str(pathlib.Path(SCREENSHOTS) / f"phone-{name}.png"))

    def test_the_reason_shows_under_the_box_without_covering_it(self):
        # A reason that quotes a long number back, with the fix key.
        long_reason = "0." + "1" + "0" * 60 + "*3"
        for scheme, state in self.each_state():
            self.screenshot(f"{scheme}-{state}")
            self.assertLessEqual(self.js("return document.scrollingElement.scrollWidth"), PHONE["width"])
            if state == "with_a_reason":
                self.check_layout()
                self.clear()
                self.type_line(long_reason)
                self.wait(lambda: self.reason() != "")
                self.check_layout()
                self.screenshot(f"{scheme}-with-a-long-reason")

    def check_layout(self):
        box, result, reason = (self.rect(i) for i in ("text1", "label1", "reason"))
        self.assertGreaterEqual(result["top"], box["bottom"])
        self.assertGreaterEqual(reason["top"], result["bottom"])
        self.assertGreater(reason["bottom"], reason["top"])
        for rect in (box, result, reason):
            self.assertGreaterEqual(rect["left"], 0)
            self.assertLessEqual(rect["right"], PHONE["width"])
        # Above where a phone's keyboard opens, about the lower half.
        self.assertLessEqual(reason["bottom"], PHONE["height"] / 2)
        self.assertLessEqual(self.js("return document.scrollingElement.scrollWidth"), PHONE["width"])

    def tap(self, element_id):
        rect = self.rect(element_id)
        x, y = (rect["left"] + rect["right"]) / 2, (rect["top"] + rect["bottom"]) / 2
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def test_the_notation_opens_and_closes_with_a_tap(self):
        self.open()
        button = self.rect("help")
        self.assertGreaterEqual(button["bottom"] - button["top"], 44)   # a finger's size
        self.tap("help")
        self.wait(lambda: not self.js("return document.getElementById('reference').hidden"))
        self.screenshot("notation-tapped")
        self.tap("help")
        self.wait(lambda: self.js("return document.getElementById('reference').hidden"))
        self.type_line(Keys.END + "1+1")
        self.assertEqual(self.label(), "2")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
