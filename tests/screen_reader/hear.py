#!/usr/bin/python3
# hear.py - drives the window or the web page with Orca listening, row by
# row of scenarios.py, and says what was heard, when, and whether it played
# to its end. Run inside Xvfb and a private D-Bus session (see run-stage).
#
#   hear.py --qt build/release/ui/qt/pelmor --out DIR
#   hear.py --web build/web/pelmor.html --out DIR [--only REGEX]
#
# Exit status: 0 all checks passed, 1 some failed, 77 this machine cannot
# run Orca (one line says why).
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no caches left in the source tree
from orca_desktop import Desktop, missing_programs
import scenarios as S


def start_qt(desktop, program):
    env = dict(os.environ, PELMOR_NO_HISTORY="1")
    env.pop("QT_QPA_PLATFORM", None)
    app = desktop.spawn("pelmor", [program], env)
    desktop.focus_window_of(app.pid)
    return app


def start_web(desktop, page):
    profile = tempfile.mkdtemp(prefix="chromium-", dir=desktop.workdir)
    # Not headless: headless Chromium keeps its tree off the AT-SPI bus.
    # --no-sandbox: the tests run as root.
    app = desktop.spawn("chromium", [
        "chromium", "--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
        "--no-default-browser-check", "--disable-gpu", "--disable-extensions",
        "--password-store=basic", "--user-data-dir=" + profile, "--window-position=0,0",
        "--window-size=640,480", "--app=file://" + os.path.abspath(page)])
    desktop.focus_window_of(app.pid, timeout=60)
    return app


def said_since(desktop, since, until=None):
    return [u for u in desktop.utterances()
            if u.queued >= since and (until is None or u.queued <= until)]


def joined(utterances):
    """The utterances as one text, and where each one starts in it."""
    text, starts = "", []
    for u in utterances:
        if text:
            text += " | "
        starts.append(len(text))
        text += u.text
    return text, starts


def locate(starts, position):
    index = max(i for i, s in enumerate(starts) if s <= position)
    return index, position - starts[index]


def check_hear(check, marks, said, row_end):
    after = marks.get(check.after)
    if after is None:
        return False, "no mark %r" % check.after
    heard = [u for u in said if after <= u.queued <= row_end]
    text, starts = joined(heard)
    best = None
    for match in re.finditer(check.pattern, text, re.S):
        end_index, end_offset = locate(starts, match.end() - 1)
        full = heard[end_index].heard_in_full(end_offset - 0, end_offset + 1)
        at = next((match.start(g) for g in ("at", "at2") if g in match.re.groupindex and match.group(g)),
                  match.start())
        at_index, at_offset = locate(starts, at)
        sound = heard[at_index].sound_of(at_offset)
        # espeak-ng reports no mark for a word after a sentence's end; the
        # message's end still shows it was heard.
        delay = "+%.2f s" % (sound - after) if sound else ("when not logged" if full else "never played")
        found = (full, "%r %s after %s%s" % (match.group(0)[-60:], delay, check.after,
                                              "" if full else ", cut off"))
        if full:
            return found
        best = best or found
    return best or (False, "%s: not said after %s" % (check.pattern, check.after))


def check_quiet(check, marks, said, row_start):
    until = marks.get(check.until)
    if until is None:
        return False, "no mark %r" % check.until
    loud = [u.text for u in said if row_start <= u.queued < until and re.search(check.pattern, u.text)]
    if loud:
        return False, "said before %s: %s" % (check.until, "; ".join(map(repr, loud)))
    return True, "nothing before %s" % check.until


def run_row(desktop, row):
    # From an empty box, once Orca has finished what it was saying.
    desktop.key("ctrl+a")
    desktop.key("BackSpace")
    desktop.wait_quiet()
    start = time.time()
    marks = {"start": start}
    for step in row.steps:
        if isinstance(step, S.Type):
            marks["typed"] = desktop.type(step.text, step.every)
        elif isinstance(step, S.Wait):
            time.sleep(step.seconds)
        elif isinstance(step, S.Settle):
            desktop.wait_quiet()
        elif isinstance(step, S.Key):
            marks[step.mark or step.keys.lower()] = desktop.key(step.keys)
        elif isinstance(step, S.Paste):
            desktop.set_clipboard(step.text)
            marks["paste"] = desktop.key("ctrl+v")
    desktop.wait_quiet(at_most=20)
    end = time.time()
    said = said_since(desktop, start, end)
    results = []
    for check in row.checks:
        if isinstance(check, S.Hear):
            ok, what = check_hear(check, marks, said, end)
        elif isinstance(check, S.Quiet):
            ok, what = check_quiet(check, marks, said, start)
        else:
            got = desktop.clipboard()
            ok, what = got == check.text, "clipboard %r" % (got if got is None else got[:40])
        results.append({"check": type(check).__name__ + " " + (check[0] if check else ""),
                        "ok": bool(ok), "what": what})
    heard = []
    for u in said:
        sound = min(u.marks.values()) if u.marks else None
        heard.append({"text": u.text, "queued": round(u.queued - start, 2),
                      "sounded": None if sound is None else round(sound - start, 2),
                      "full": u.ended is not None, "heard_chars": u.heard_until()})
    return {"row": row.name, "ok": all(r["ok"] for r in results), "checks": results, "heard": heard,
            "marks": {k: round(v - start, 2) for k, v in marks.items()}}


def describe(utterance):
    state = "" if utterance["full"] else " (cut at %d)" % utterance["heard_chars"]
    when = utterance["sounded"] if utterance["sounded"] is not None else "-"
    return "%r@%s%s" % (utterance["text"][:70], when, state)


def main():
    parser = argparse.ArgumentParser()
    target = parser.add_mutually_exclusive_group(required=True)
    target.add_argument("--qt")
    target.add_argument("--web")
    parser.add_argument("--out", required=True)
    parser.add_argument("--only", help="run the rows whose name matches")
    args = parser.parse_args()

    missing = missing_programs()
    if missing:
        print("Orca cannot run here: %s missing (tools/install-deps screen-reader)" % ", ".join(missing))
        return 77
    name = "qt" if args.qt else "web"
    workdir = os.path.abspath(os.path.join(args.out, name))
    os.makedirs(workdir, exist_ok=True)
    desktop = Desktop(workdir)
    report = []
    try:
        try:
            desktop.start()
        except (RuntimeError, OSError, subprocess.CalledProcessError) as e:
            print("Orca cannot run here: %s (its logs are in %s)" % (e, desktop.logs))
            return 77
        (start_qt if args.qt else start_web)(desktop, args.qt or args.web)
        # The box has the focus once Orca has named it.
        desktop._wait_for(lambda: any("Expression" in u.text for u in desktop.utterances()), 60,
                          "Orca never announced the box")
        desktop.wait_quiet()
        for row in S.ROWS:
            asked = bool(args.only) and re.search(args.only, row.name) is not None
            # A row for no target runs only when asked for by name.
            if (name not in row.targets and not asked) or (args.only and not asked):
                continue
            result = run_row(desktop, row)
            report.append(result)
            print("%-4s %-62s %s" % (name, row.name, "ok" if result["ok"] else "FAIL"), flush=True)
            print("       marks: " + ", ".join("%s@%.2f" % m for m in result["marks"].items()))
            for check in result["checks"]:
                print("       %s %s: %s" % ("+" if check["ok"] else "-", check["check"], check["what"]))
            print("       heard: " + "; ".join(describe(u) for u in result["heard"]), flush=True)
    finally:
        desktop.stop()
        with open(os.path.join(workdir, "report.json"), "w") as f:
            json.dump(report, f, indent=1)
    return 0 if report and all(r["ok"] for r in report) else 1


if __name__ == "__main__":
    sys.exit(main())
