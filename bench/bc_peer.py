#!/usr/bin/python3
"""Checks and sums up the command line's race against bc on the same lines.

Usage: bc_peer.py INPUT BC_OUTPUT OUR_OUTPUT TIMES > RESULT.json

INPUT holds the lines both programs read; BC_OUTPUT and OUR_OUTPUT their
answers, one line for one input line (ours is "" where we give no value).
TIMES has one line per timed run: the program's name ("bc" or "ours"),
then GNU time's "%e %U %S" (wall, user and system seconds).

The answers are compared line by line where both answer; any difference,
or a bc output that does not line up with the input, fails (exit status 1,
the first differences on standard error), because then the race was not
run on equal work. The JSON holds the count of lines compared and the
median wall and CPU (user + system) seconds of each program.
"""
import json
import statistics
import sys


def main():
    input_path, bc_path, ours_path, times_path = sys.argv[1:5]
    with open(input_path) as f:
        lines = f.read().splitlines()
    with open(bc_path) as f:
        theirs = f.read().splitlines()
    with open(ours_path) as f:
        ours = f.read().splitlines()
    if len(theirs) != len(lines) or len(ours) != len(lines):
        print(f"bc_peer: {len(lines):,} input lines, but {len(theirs):,} answers from bc and "
              f"{len(ours):,} from pelmor-cli: the outputs do not line up", file=sys.stderr)
        return 1

    compared = 0
    differences = []
    for number, (line, a, b) in enumerate(zip(lines, theirs, ours), 1):
        if not a or not b:
            continue
        compared += 1
        if a != b:
            differences.append(f"line {number}: {line}  bc: {a}  pelmor-cli: {b}")
    if differences:
        print(f"bc_peer: {len(differences):,} of {compared:,} answers differ from bc's:",
              file=sys.stderr)
        for d in differences[:10]:
            print("  " + d, file=sys.stderr)
        return 1

    runs = {"bc": [], "ours": []}
    with open(times_path) as f:
        for row in f:
            fields = row.split()
            if len(fields) == 4 and fields[0] in runs:
                wall, user, system = map(float, fields[1:])
                runs[fields[0]].append((wall, user + system))
    result = {"lines": len(lines), "compared": compared}
    for name, timed in runs.items():
        if not timed:
            print(f"bc_peer: no timed run of {name}", file=sys.stderr)
            return 1
        result[name] = {"runs": len(timed),
                        "wall_seconds": statistics.median(w for w, _ in timed),
                        "cpu_seconds": statistics.median(c for _, c in timed)}
    json.dump(result, sys.stdout)
    print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
