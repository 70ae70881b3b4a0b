"""The page in headless Chromium for the web tests: a fresh browser per
test, the page's parts read back, what was said, and the clipboard.

Shared by browser_test.py (what the page does) and accessibility_test.py
(axe, both colour schemes, the phone's size).
"""
import pathlib
import shutil
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

CTRL = Keys.CONTROL
# The phone the page must fit: 390x844 CSS pixels at three device pixels each.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run",
                 "--window-size=1000,800", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class PageTest(unittest.TestCase):
    """One browser with its own fresh profile for each test."""

    build = None  # build/web, set by the test program

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="pelmor-browser-")
        self.driver = browser(self.profile)
        self.addCleanup(shutil.rmtree, self.profile, ignore_errors=True)
        self.addCleanup(self.driver.quit)

    def single_file_url(self, fragment=""):
        return (pathlib.Path(self.build) / "pelmor.html").as_uri() + fragment

    def open(self, url=None):
        self.driver.get(url or self.single_file_url())
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))
        self.text1 = self.driver.find_element(By.ID, "text1")
        # Every announcement, in order, as the live region received it (one
        # made before the page was ready is there still). A text set again
        # without a change in between is no news to a screen reader: not heard.
        self.js("""let last = document.getElementById('announcement').textContent;
            window.heard = last === '' ? [] : [last.replace(/\u00a0+$/, '')];
            new MutationObserver(() => {
                const text = document.getElementById('announcement').textContent;
                // (every other one ends in a no-break space, which Orca needs and no one hears)
                if (text !== '' && text !== last) window.heard.push(text.replace(/\u00a0+$/, ''));
                last = text;
            }).observe(document.getElementById('announcement'), {childList: true, characterData: true, subtree: true});""")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, condition, timeout=10, message=""):
        return WebDriverWait(self.driver, timeout).until(lambda d: condition(), message)

    def text_of(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent", element_id)

    def label(self):
        return self.text_of("label1")

    def value(self):
        return self.js("return document.getElementById('text1').value")

    def reason(self):
        """The second line in view (the reason or a sign)."""
        return self.text_of("reason")

    def tooltip(self):
        return self.js("return document.getElementById('label1').title")

    def heard(self):
        return self.js("return window.heard")

    def wait_heard(self, text, timeout=10):
        """Waits until `text` is the last thing said (after what was heard so far)."""
        self.wait(lambda: self.heard()[-1:] == [text], timeout, f"never said {text!r}: {self.heard()}")

    def type_line(self, text):
        self.text1.send_keys(text)

    def clear(self):
        self.text1.send_keys(CTRL, "a")
        self.text1.send_keys(Keys.BACKSPACE)

    def banner(self):
        # The window's banner, from the module (there is no other copy in the page).
        self.clear()
        return self.label()

    def put_on_clipboard(self, text):
        """Copies `text` with Ctrl+C from a box of the test's own outside the page's."""
        self.js("""const box = document.createElement('textarea');
            box.id = 'test-clipboard';
            box.value = arguments[0];
            document.body.append(box);
            box.focus();
            box.select();""", text)
        self.driver.find_element(By.ID, "test-clipboard").send_keys(CTRL, "c")
        self.js("document.getElementById('test-clipboard').remove()")

    def paste(self, text):
        self.put_on_clipboard(text)
        self.text1.send_keys(CTRL, "v")

    def drop(self, text):
        """Drags `text` in from outside and drops it in the middle of the box."""
        rect = self.rect("text1")
        x, y = (rect["left"] + rect["right"]) / 2, (rect["top"] + rect["bottom"]) / 2
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.driver.execute_cdp_cmd("Input.dispatchDragEvent", {"type": kind, "x": x, "y": y, "data": data})

    def selection(self):
        return self.js("const t = document.getElementById('text1'); return [t.selectionStart, t.selectionEnd]")

    def rect(self, element_id):
        return self.js("""const r = document.getElementById(arguments[0]).getBoundingClientRect();
            return {left: r.left, top: r.top, right: r.right, bottom: r.bottom};""", element_id)

    def dark(self, on):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark" if on else "light"}]})

    def phone(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)

    def severe_log(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
