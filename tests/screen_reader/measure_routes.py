#!/usr/bin/python3
# measure_routes.py - which way of announcing Orca speaks, and how soon.
# For each route of route_probe: type 6*7 a key at a time, leave it, and
# read from speech-dispatcher's log when the first digit of 42 began to
# play, counted from the announcement (the end of the pause) and from the
# last key, and whether it played to its end. Run inside Xvfb and a private
# D-Bus session:
#
#   measure_routes.py build/route-probe/route_probe OUT_DIR [trials] [route...]
import os
import sys
import time

sys.dont_write_bytecode = True  # no caches left in the source tree
from orca_desktop import Desktop, missing_programs

ROUTES = ["notification", "alert-shown", "alert-event", "label-name", "label-value",
          "box-description", "box-name", "tooltip"]


def first_42(utterances, since):
    for u in utterances:
        if u.queued < since:
            continue
        at = u.text.find("42")
        if at >= 0:
            return u, at
    return None, None


def main():
    if missing_programs():
        print("Orca cannot run here: %s missing" % ", ".join(missing_programs()))
        return 77
    probe, out = sys.argv[1], os.path.abspath(sys.argv[2])
    trials = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    routes = sys.argv[4:] or ROUTES
    desktop = Desktop(os.path.join(out, "routes"))
    log = os.path.join(desktop.workdir, "announced.tsv")
    rows = []
    try:
        desktop.start()
        for route in routes:
            app = desktop.spawn("probe-" + route, [probe, route], dict(os.environ, ROUTE_PROBE_LOG=log))
            desktop.focus_window_of(app.pid)
            time.sleep(1.0)
            desktop.wait_quiet()
            for trial in range(trials):
                desktop.key("ctrl+a")
                desktop.key("BackSpace")
                desktop.wait_quiet()
                typed = desktop.type("6*7")
                time.sleep(4.0)
                desktop.wait_quiet()
                announced = [float(l.split("\t")[2]) for l in open(log) if l.startswith(route + "\t42\t")]
                announced = [t for t in announced if t >= typed]
                u, at = first_42(desktop.utterances(), typed)
                sound = u.sound_of(at) if u else None
                rows.append({
                    "route": route, "trial": trial + 1, "said": u.text if u else None,
                    "from_pause": None if not (sound and announced) else sound - announced[0],
                    "from_key": None if not sound else sound - typed,
                    "full": bool(u and u.heard_in_full(at, at + 2)),
                })
                r = rows[-1]
                print("%-16s %d  %-26s %s %s %s" % (
                    route, trial + 1, repr(r["said"]),
                    "pause->42 %.2f s" % r["from_pause"] if r["from_pause"] is not None else "pause->42 -",
                    "key->42 %.2f s" % r["from_key"] if r["from_key"] is not None else "key->42 -",
                    "full" if r["full"] else "NOT HEARD IN FULL"), flush=True)
            app.terminate()
            app.wait(5)
            time.sleep(1.0)
    finally:
        desktop.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
