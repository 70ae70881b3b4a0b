#!/usr/bin/env python3
"""Turns the benchmark results into the one table that bench/run prints.

Usage: report.py RESULTS.json [CLI.json]

RESULTS.json is Google Benchmark's JSON output with repetitions; the table
quotes the median of the repetitions, in CPU time (on a shared machine the
time a process spent descheduled says nothing about the engine). CLI.json,
when given, holds the command-line throughput run that bench/run makes.
"""
import json
import statistics
import sys

GOAL_TYPICAL_NS = 1000
GOAL_KEYSTROKE_NS = 1000
GOAL_PEER_RATIO = 0.5
GOAL_GROWTH_MS = 16.0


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
                     "allocs": b.get("allocs"), "label": b.get("label", ""),
                     "repetitions": b.get("repetitions", 1)}
    return out, data.get("context", {})


def verdict(ok):
    return "met" if ok else "MISSED"


def fmt_ns(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} us"
    return f"{ns:.0f} ns"


def main():
    results, context = medians(sys.argv[1])
    rows = []

    typical = sorted((v["ns"], v["label"]) for k, v in results.items()
                     if k.startswith("typical/") and k != "typical/all")
    if typical:
        med = statistics.median(t for t, _ in typical)
        rows.append(("typical: median expression", fmt_ns(med), "<= 1 us", verdict(med <= GOAL_TYPICAL_NS)))
        rows.append((f"typical: slowest, {typical[-1][1]}", fmt_ns(typical[-1][0]), "", ""))
    if "typical/all" in results:
        r = results["typical/all"]
        rows.append(("typical: mean over the corpus", fmt_ns(r["ns"] / r["evals"]), "", ""))
        allocs = r["allocs"]
        rows.append(("typical: heap allocations per evaluation", f"{allocs:.2f}", "0 (stretch)",
                     verdict(allocs == 0)))
    if "typing" in results:
        r = results["typing"]
        per = r["ns"] / r["evals"]
        rows.append((f"typing: per keystroke ({int(r['evals'])} prefixes)", fmt_ns(per), "<= 1 us",
                     verdict(per <= GOAL_KEYSTROKE_NS)))
        rows.append(("typing: heap allocations per keystroke", f"{r['allocs']:.2f}", "", ""))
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

    shapes = []
    for k in results:
        if k.startswith("growth/"):
            shape = k.split("/")[1]
            if shape not in shapes:
                shapes.append(shape)
    growth_rows = []
    for shape in shapes:
        t = {n: results.get(f"growth/{shape}/{n}", {}).get("ns") for n in (1000, 4000, 16000, 32767)}
        if None in t.values():
            continue
        factor = t[32767] / t[1000]
        ok = t[32767] <= GOAL_GROWTH_MS * 1e6
        growth_rows.append((shape, *(fmt_ns(t[n]) for n in (1000, 4000, 16000, 32767)),
                            f"{factor:.0f}x", verdict(ok)))

    if len(sys.argv) > 2:
        with open(sys.argv[2]) as f:
            cli = json.load(f)
        rows.append((f"cli: filter throughput ({cli['lines']:,} lines)",
                     f"{cli['lines'] / cli['seconds']:,.0f} lines/s", "", ""))
        rows.append(("cli: peak memory", f"{cli['max_rss_kb'] / 1024:.1f} MiB", "", ""))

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
    width = max(len(r[0]) for r in rows) if rows else 10
    print(f"| {'measure':<{width}} | {'figure':>24} | {'goal':<11} | {'':<6} |")
    print(f"|{'-' * (width + 2)}|{'-' * 26}|{'-' * 13}|{'-' * 8}|")
    for name, figure, goal, v in rows:
        print(f"| {name:<{width}} | {figure:>24} | {goal:<11} | {v:<6} |")
    if growth_rows:
        print()
        print("Growth (goal: every shape within 16 ms at 32,767 characters; linear growth is 33x)")
        print()
        print(f"| {'shape':<12} | {'1,000':>10} | {'4,000':>10} | {'16,000':>10} | {'32,767':>10} | {'factor':>7} | {'':<6} |")
        print(f"|{'-' * 14}|{'-' * 12}|{'-' * 12}|{'-' * 12}|{'-' * 12}|{'-' * 9}|{'-' * 8}|")
        for r in growth_rows:
            print(f"| {r[0]:<12} | {r[1]:>10} | {r[2]:>10} | {r[3]:>10} | {r[4]:>10} | {r[5]:>7} | {r[6]:<6} |")


if __name__ == "__main__":
    main()
