#!/usr/bin/python3
"""Writes corpus/functions.txt (the path given): 20,000 expressions built around the
correctly rounded functions (^, sin, cos, tan, atn, log, sqr with a root,
their degree forms, and fix/rfx/btm, which go through Power). The Windows
stage evaluates them with pelmor-cli.exe and with the Linux pelmor-cli and
compares the two line by line. Deterministic: the same file every run.
Run through tools/gen-tables.
"""
import math
import random
import sys

rng = random.Random(20261213)


def number_text(x: float) -> str:
    """x written as the engine writes numbers: 15 significant digits."""
    if x == 0:
        return "0"
    text = f"{x:.15g}"
    if "e" in text:
        mantissa, exponent = text.split("e")
        if "." in mantissa:
            mantissa = mantissa.rstrip("0").rstrip(".")
        return f"{mantissa}E{'+' if int(exponent) >= 0 else '-'}{abs(int(exponent))}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def magnitude() -> float:
    kind = rng.randrange(6)
    if kind == 0:
        return rng.uniform(0, 10)
    if kind == 1:
        return rng.uniform(0, 1000)
    if kind == 2:
        return 10 ** rng.uniform(-20, 20)
    if kind == 3:
        return 10 ** rng.uniform(-300, 300)
    if kind == 4:
        return float(rng.randrange(1, 400))
    return round(rng.uniform(0, 100), rng.randrange(1, 6))


def signed() -> str:
    x = magnitude()
    return number_text(-x if rng.random() < 0.3 else x)


def near_quarter_turns() -> str:
    k = rng.choice([rng.randrange(1, 20), rng.randrange(1, 10 ** 6), 10 ** rng.randrange(6, 15)])
    return number_text(k * math.pi / 2)


def argument() -> str:
    r = rng.random()
    if r < 0.15:
        return near_quarter_turns()
    if r < 0.25:
        return "pi"
    return signed()


def power() -> str:
    base = signed() if rng.random() < 0.6 else number_text(1 + rng.uniform(-1e-6, 1e-6))
    r = rng.random()
    if r < 0.4:
        exponent = str(rng.randrange(-60, 61))
    elif r < 0.7:
        exponent = number_text(rng.uniform(-50, 50))
    else:
        exponent = number_text(rng.uniform(-1, 1) * 10 ** rng.uniform(0, 9))
    return f"{base}^{exponent}"


def function() -> str:
    kind = rng.randrange(12)
    if kind < 3:
        return power()
    if kind == 3:
        return f"{rng.choice(['sin', 'cos', 'tan'])}({argument()})"
    if kind == 4:
        return f"{rng.choice(['sin', 'cos', 'tan'])}({signed()},1)"
    if kind == 5:
        return f"atn({signed()}{',1' if rng.random() < 0.2 else ''})"
    if kind == 6:
        return f"log({signed()})"
    if kind == 7:
        return f"log({signed()},{number_text(magnitude())})"
    if kind == 8:
        return f"sqr({signed()},{rng.choice(['3', '5', '0.5', '7', number_text(rng.uniform(0.1, 20))])})"
    if kind == 9:
        return f"({signed()}+{signed()})^{rng.choice(['2', '0.5', '-3', '1.5', '10'])}"
    if kind == 10:
        return f"{rng.choice(['fix', 'rfx'])}({signed()},{rng.randrange(-5, 12)})"
    return f"btm({signed()},{rng.randrange(-60, 60)})"


def expression() -> str:
    r = rng.random()
    if r < 0.6:
        return function()
    if r < 0.8:
        x = argument()
        return f"sin({x})^2+cos({x})^2"
    return f"{function()}{rng.choice(['+', '-', '*', '/'])}{function()}"


sys.stdout = open(sys.argv[1], "w", encoding="utf-8")
print("# Function-heavy expressions for the Linux/Windows comparison;")
print("# written by tools/gen-tables (tools/generators/function_corpus.py), do not edit.")
for _ in range(20000):
    print(expression())
