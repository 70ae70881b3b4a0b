#!/usr/bin/python3
"""Turns the benchmark results into the tables that bench/run prints.

Usage: report.py ENGINE.json [--cli CLI.json] [--bc BC.json]
                 [--functions MATH.json ...] [--web TIMINGS.json]

ENGINE.json is pelmor-bench's Google Benchmark JSON output with
repetitions; the tables quote the median of the repetitions, in CPU time
(on a shared machine the time a process spent descheduled says nothing
about the engine). CLI.json holds the command-line throughput run that
bench/run makes, BC.json the race against bc (bench/bc_peer.py), each
--functions file the JSON of pelmor-math-bench or pelmor-trig-bench, and
TIMINGS.json what the web stage measured in the browser.
"""
import argparse
import datetime
import json
import os
import statistics
import struct

GOAL_TYPICAL_NS = 200
GOAL_KEYSTROKE_NS = 120
GOAL_PEER_RATIO = 0.5
GOAL_GROWTH_NS = 1e6
GOAL_BC_RATIO = 4.0
GOAL_FUNCTION_RATIO = 2.5
GOAL_SLOWEST_TIMES_MEDIAN = 1000


def medians(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
        out[name] = {"ns": b["cpu_time"] * scale, "evals": b.get("evals", 1),
                     "allocs": b.get("allocs", b.get("allocs_per_call")),
                     "label": b.get("label", ""), "repetitions": b.get("repetitions", 1)}
    return out, data.get("context", {})


def verdict(ok):
    return "met" if ok else "MISSED"


def fmt_ns(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} us"
    if ns >= 100:
        return f"{ns:.0f} ns"
    return f"{ns:.1f} ns"


def print_table(header, rows, align):
    """A Markdown table; align holds "<" or ">" per column."""
    widths = [max(len(str(r[i])) for r in [header, *rows]) for i in range(len(header))]
    cells = lambda r: "| " + " | ".join(f"{str(c):{a}{w}}" for c, a, w in zip(r, align, widths)) + " |"
    print(cells(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(cells(r))


def engine_rows(results, web):
    rows = []
    typical = sorted((v["ns"], v["label"]) for k, v in results.items()
                     if k.startswith("typical/") and k != "typical/all")
    if typical:
        med = statistics.median(t for t, _ in typical)
        rows.append(("typical: median expression", fmt_ns(med), "<= 200 ns", verdict(med <= GOAL_TYPICAL_NS)))
        rows.append((f"typical: slowest, {typical[-1][1]}", fmt_ns(typical[-1][0]), "", ""))
    if "typical/all" in results:
        r = results["typical/all"]
        rows.append(("typical: mean over the corpus", fmt_ns(r["ns"] / r["evals"]), "", ""))
        rows.append(("typical: heap allocations per evaluation", f"{r['allocs']:.2f}", "0",
                     verdict(r["allocs"] == 0)))
    if "typing" in results:
        r = results["typing"]
        per = r["ns"] / r["evals"]
        rows.append((f"typing: per keystroke ({int(r['evals'])} prefixes)", fmt_ns(per), "<= 120 ns",
                     verdict(per <= GOAL_KEYSTROKE_NS)))
        rows.append(("typing: heap allocations per keystroke", f"{r['allocs']:.2f}", "0",
                     verdict(r["allocs"] == 0)))
    if web is not None and "keystroke_to_label_median_ms" in web[0]:
        timings, date = web
        rows.append((f"web: keystroke to label, median ({timings.get('keystrokes', '?')} keystrokes, "
                     f"Chromium, {date})", fmt_ns(timings["keystroke_to_label_median_ms"] * 1e6), "", ""))
    if "explain" in results:
        r = results["explain"]
        rows.append((f"explain: per failing keystroke ({int(r['evals'])} prefixes)",
                     fmt_ns(r["ns"] / r["evals"]), "", ""))
    if "peer/pelmor" in results and "peer/muparser" in results:
        ours = results["peer/pelmor"]["ns"] / results["peer/pelmor"]["evals"]
        theirs = results["peer/muparser"]["ns"] / results["peer/muparser"]["evals"]
        n = int(results["peer/pelmor"]["evals"])
        rows.append((f"peer: ours per expression ({n} shared lines)", fmt_ns(ours), "", ""))
        rows.append(("peer: muparser SetExpr+Eval per expression", fmt_ns(theirs), "", ""))
        rows.append(("peer: ours / muparser", f"{ours / theirs:.2f}", "<= 0.50",
                     verdict(ours / theirs <= GOAL_PEER_RATIO)))
    return rows


def cli_rows(cli, bc):
    rows = []
    if cli:
        rows.append((f"cli: typical.txt filtered ({cli['lines']:,} lines, wall)",
                     f"{cli['lines'] / cli['seconds']:,.0f} lines/s", "", ""))
        rows.append(("cli: peak memory", f"{cli['max_rss_kb'] / 1024:.1f} MiB", "", ""))
    if bc:
        n = bc["lines"]
        for name, who in (("ours", "pelmor-cli -q"), ("bc", "bc -q")):
            r = bc[name]
            rows.append((f"cli: {who}, plain arithmetic (CPU; wall)",
                         f"{n / r['cpu_seconds']:,.0f}; {n / r['wall_seconds']:,.0f} lines/s", "", ""))
        cpu = bc["bc"]["cpu_seconds"] / bc["ours"]["cpu_seconds"]
        wall = bc["bc"]["wall_seconds"] / bc["ours"]["wall_seconds"]
        rows.append((f"cli: ours / bc, speed (CPU; wall; {bc['ours']['runs']} runs each)",
                     f"{cpu:.1f}x; {wall:.1f}x", ">= 4x bc", verdict(cpu >= GOAL_BC_RATIO)))
        rows.append(("cli: answers compared with bc's, all equal", f"{bc['compared']:,} of {n:,}", "", ""))
    return rows


def print_growth(results):
    shapes = []
    for k in results:
        if k.startswith("growth/"):
            shape = k.split("/")[1]
            if shape not in shapes:
                shapes.append(shape)
    rows = []
    for shape in shapes:
        t = {n: results.get(f"growth/{shape}/{n}", {}).get("ns") for n in (1000, 4000, 16000, 32767)}
        if None in t.values():
            continue
        rows.append((shape, *(fmt_ns(t[n]) for n in (1000, 4000, 16000, 32767)),
                     f"{t[32767] / t[1000]:.0f}x", verdict(t[32767] <= GOAL_GROWTH_NS)))
    if rows:
        print()
        print("Growth (goal: every shape within 1 ms at 32,767 characters; linear growth is 33x)")
        print()
        print_table(("shape", "1,000", "4,000", "16,000", "32,767", "factor", ""), rows,
                    "<>>>>><")


def argument_text(case):
    """'slowest_known/4685472257076056176' -> 'slowest known, 0x1.2p+3' (the
    argument passed as the bits of a double)."""
    parts = case.split("/")
    text = parts[0].replace("_", " ")
    if len(parts) > 1 and parts[1].lstrip("-").isdigit():
        text += ", " + struct.unpack("<d", struct.pack("<q", int(parts[1])))[0].hex()
    return text


def print_functions(results):
    """Ours beside glibc per set of arguments, and the slowest known
    arguments against the function's median (the median of its sets)."""
    rows, set_medians, others = [], {}, []
    for name, r in results.items():
        function, _, case = name.partition("/")
        if case.startswith("ours/"):
            set_medians.setdefault(function, []).append(r["ns"])
            glibc = results.get(f"{function}/glibc/{case[5:]}")
            if glibc:
                ratio = r["ns"] / glibc["ns"]
                rows.append((function, r["label"].replace("_", " "), fmt_ns(r["ns"]), fmt_ns(glibc["ns"]),
                             f"{ratio:.2f}", verdict(ratio <= GOAL_FUNCTION_RATIO)))
        elif not case.startswith("glibc/"):
            others.append((function, case, r))
    if rows:
        print()
        print("Correctly rounded functions beside glibc (CPU time per call; goal: ratio <= 2.5 in every set)")
        print()
        print_table(("function", "arguments", "ours", "glibc", "ratio", ""), rows, "<<>>><")
    slow = []
    for function, case, r in others:
        if function not in set_medians:
            continue
        median = statistics.median(set_medians[function])
        times = r["ns"] / median
        slow.append((function, argument_text(case), fmt_ns(r["ns"]), fmt_ns(median), f"{times:.0f}x",
                     verdict(times <= GOAL_SLOWEST_TIMES_MEDIAN)))
    if slow:
        print()
        print("Slowest known arguments and accurate paths (goal: within 1,000 times the function's median)")
        print()
        print_table(("function", "case", "time", "median", "times", ""), slow, "<<>>><")
    rest = [(f"{function}/{case}", r["label"], fmt_ns(r["ns"])) for function, case, r in others
            if function not in set_medians]
    if rest:
        print()
        print("Other benchmarks of the functions")
        print()
        print_table(("benchmark", "", "time"), rest, "<<>")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("engine")
    parser.add_argument("--cli")
    parser.add_argument("--bc")
    parser.add_argument("--functions", action="append", default=[])
    parser.add_argument("--web")
    args = parser.parse_args()

    results, context = medians(args.engine)
    load = lambda path: json.load(open(path)) if path else None
    web = None
    if args.web:
        date = datetime.date.fromtimestamp(os.path.getmtime(args.web)).isoformat()
        web = (load(args.web), date)
    rows = engine_rows(results, web) + cli_rows(load(args.cli), load(args.bc))

    model = "?"
    try:
        with open("/proc/cpuinfo") as f:
            model = next(l.split(":", 1)[1].strip() for l in f if l.startswith("model name"))
    except (OSError, StopIteration):
        pass
    reps = max((v["repetitions"] for v in results.values()), default=1)
    print(f"Machine: {model}, {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz; "
          f"median of {reps} repetitions, CPU time")
    print()
    print_table(("measure", "figure", "goal", ""), rows, "<><<")
    if web is None or "keystroke_to_label_median_ms" not in web[0]:
        print("(web: keystroke to label not measured in this tree; tools/stages/50-web, which needs "
              "emscripten and Chromium, writes build/web/timings.json, which bench/run then quotes)")
    print_growth(results)
    functions = {}
    for path in args.functions:
        functions.update(medians(path)[0])
    print_functions(functions)


if __name__ == "__main__":
    main()
