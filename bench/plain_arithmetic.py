#!/usr/bin/python3
"""Writes lines of plain integer arithmetic, the command line's peer corpus.

Usage: plain_arithmetic.py [LINES [SEED]]   (1,000,000 lines, seed 22)

Each line is two to four whole numbers below 1000 joined by "+", "-" and
"*", sometimes with one pair in parentheses, like "417*86-35". These are
the lines on which bc is a fair peer: both programs answer every one of
them with the same digits (no division, which bc truncates; every value
stays below 1E15, where our number text would switch to an exponent).
The same seed gives the same lines on every Python 3.
"""
import random
import sys


def line(rng):
    count = rng.choice((2, 3, 3, 4))
    numbers = [str(rng.randrange(1000) if rng.random() < 0.8 else rng.randrange(10))
               for _ in range(count)]
    operators = [rng.choice("+-*") for _ in range(count - 1)]
    if count > 2 and rng.random() < 0.25:
        first = rng.randrange(count - 1)  # parentheses around numbers first and first + 1
        numbers[first] = "(" + numbers[first]
        numbers[first + 1] += ")"
    text = numbers[0]
    for operator, number in zip(operators, numbers[1:]):
        text += operator + number
    return text


def main():
    lines = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 22)
    out = sys.stdout
    for _ in range(lines):
        out.write(line(rng) + "\n")


if __name__ == "__main__":
    main()
