#!/usr/bin/python3
"""Writes the fuzzers' seed corpora and the expression fuzzer's dictionary.

Seeds are the expressions of the tests (every u"..." literal in
tests/*_test.cpp) plus the examples below, each as UTF-16LE bytes, the form
fuzz_evaluate_expression reads. fuzz_number_text gets the bits of notable
doubles, number texts and the short test literals. Files are named by their
SHA-1, as libFuzzer names what it adds. Run through tools/gen-tables (again
after adding tests), which gives the two seed folders and the dictionary to
write:

    fuzz_seeds.py EXPRESSION_SEEDS NUMBER_TEXT_SEEDS DICTIONARY
"""
import hashlib
import math
import pathlib
import re
import struct
import sys

top = pathlib.Path(__file__).resolve().parent.parent.parent

EXAMPLES = [
    "2*(3+4)^2", "50%*2", "&hff+1", "1<2 and 3>2", "max(2,7,5)", "sin(30,1)",
    "1.5", "1.50", "007", "1e20", "1e5", "1E-7", "0.0001", "1e-5", "pi", "PI%", "2pi",
    "-3", "--3", "5--3", "-5-2", "1-2*-3", "2--3*4", "4+-3*2", "-6/-2", "-2^2", "2^-1",
    "2^3^2", "3*1/3", "7\\2*3", "8/2/2", "1<2>0", "1+2>2", "1<>2", "1<=2", "1>=2",
    "-7\\2", "7 mod -3", "-7 mod 3", "2.5\\1", "3.5\\1", "5\\0", "5 mod 0", "1/0", "0/0",
    "-2147483648\\-1", "-2147483648 mod -1", "2147483647+1", "2^31 band 1",
    "3 band 5", "3 bor 5", "3 bxor 5", "3 beqv 5", "bnot 0", "bnot 2.5", "bnot 1+1",
    "not 0", "not 7", "2 and 3", "0 or 0", "2 eqv 3", "1xor0", "5 not 0", "-not 0",
    "2*not 0", "not not 1", "1Band2", "5 MOD 3", "1=2", "1e+20", "&hfe-1",
    "&h80000000", "&hffffffff", "&h100000000", "&o37777777777", "&o40000000000",
    "&hff", "&h0ff", "&h", "&o17", "&o017", "&o19", "&h10%", "(&hff)", "(&hff)+1",
    "5%%", "true", "()", "(,)", "(,1)", "(1,)", "(1,,)", "(1))", "((1)", "(1,2)+3",
    "x(1)", "ab(1)", "2(3)", "123(4)", "SIN(0)", "(2)^3^2", "2^(3)^2", "(-2)^2",
    "(2)^-1", "(2)^", "(1e25)", "sgn(-2)^2", "((2)^2)", "max((2)^2,3)", "max(1,(2))",
    "fix(2.756,2)", "fix(1234.5,-2)", "fix(-2.7)", "rfx(1.25,1)", "rfx(-1.25,1)",
    "rfx(2.5)", "abs(-3)", "abs(1,2,3)", "frc(-2.5)", "fac(5)", "fac(5.9)", "fac(170)",
    "fac(171)", "fac(-1)", "fac(1e20)", "sgn(-7)", "sin(180,1)", "cos(0)", "tan(45,1)",
    "atn(1,1)", "min(5)", "min(-5)", "max(-5)", "max(9,10)", "min(3,-1,2)", "log(8,2)",
    "log(8,1)", "sqr(16)", "sqr(16,4)", "sqr(2,0)", "btm(5,1)", "btm(-5,-1)", "btm(5)",
    "btm(1,1024)", "fix(1,1e10)", "rnd(5,5)", "rnd(2,3)", "var(0)", "var(3)", "var(1)+1",
    "abc(1)", "1e308*10", "-1e308-1e308", "1.79769313486232e308", "1e-320*1e-10",
    "\x00\x05\x16\x0c\x11", "1\x061", "1\t1", "1\x162", "\ud800", "1+\udfff",
    "sin(cos(tan(1)))", "((((((1))))))", "(((((((", ")))))))",
]

NUMBER_TEXTS = [
    "0", "-0", "1", "-1", "1.5", "0.0001", "1E-5", "1E+15", "999999999999999",
    "355687428096000", "6.402373705728E+15", "1.79769313486232E+308",
    "-1.79769313486232E+308", "2.2250738585072E-308", "4.94065645841247E-324",
    "Infinity", "-Infinity", "NaN", "inf", "nan", "1e400", "1e-400", "&hff&", "&o17&",
    "&h80000000&", "&hffffffff&", "&h100000000&", "&o37777777777&", "+.5e-3", "12e",
    "1.e5", ".", "-", "e5",
]

DOUBLES = [
    0.0, -0.0, 1.0, -1.0, 0.1, 1e15, 999999999999999.5, 1e-4, 1e-5, 9.999999999999996e-5,
    1.5e-25, 6402373705728000.0, 1.7976931348623157e308, -1.7976931348623157e308,
    2.2250738585072014e-308, 5e-324, math.inf, -math.inf, math.nan, 2147483648.0,
    -2147483649.0, 0.5, 2.5,
]

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "0": "\0"}


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        if n == "u":
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        elif n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        elif n in ESCAPES:
            out.append(ESCAPES[n])
            i += 2
        else:
            raise ValueError(body)
    return "".join(out)


def test_literals():
    found = []
    for path in sorted((top / "tests").rglob("*_test.cpp")):
        for body in re.findall(r'u"((?:[^"\\\n]|\\.)*)"', path.read_text(encoding="utf-8")):
            try:
                found.append(unescape(body))
            except (ValueError, AttributeError, IndexError):
                pass
    return found


def utf16(text):
    # surrogatepass: lone surrogates are exactly what the fuzzer should see.
    return text.encode("utf-16-le", "surrogatepass")


def write(folder, seeds):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for data in sorted(set(seeds)):
        (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def dictionary_entry(text):
    return '"' + "".join(f"\\x{b:02x}" for b in utf16(text)) + '"'


def function_names():
    """The names of the rows of the engine's function table, in its order."""
    source = (top / "engine" / "builtin_functions.cpp").read_text(encoding="utf-8")
    names = re.findall(r'^    \{u"([a-z]{3})", ', source, re.M)
    assert names, "no rows found in engine/builtin_functions.cpp"
    return names


def main():
    literals = test_literals()
    expressions = [e for e in EXAMPLES + literals if 0 < len(e) <= 2000]
    expression_seeds, number_text_seeds, dictionary = map(pathlib.Path, sys.argv[1:4])
    write(expression_seeds, [utf16(e) for e in expressions])
    write(number_text_seeds,
          [struct.pack("<d", x) for x in DOUBLES]
          + [utf16(t) for t in NUMBER_TEXTS + literals if 0 < len(t) <= 64]
          + [struct.pack("<d", x) + utf16(t) for x, t in zip(DOUBLES, NUMBER_TEXTS)])
    words = ["^", "/", "*", "\\", "mod", "-", "+", ">", "<", "<>", "<=", ">=", "bnot", "band",
             "bor", "bxor", "beqv", "not", "and", "or", "xor", "eqv", "(", ")", ",", "%", "pi",
             "&h", "&o", "e", "E", "e-", ".", "1e20", "0.5", "2147483647", "-2147483648"]
    words += [f + "(" for f in function_names()]
    words += [chr(code) for code in range(23)]
    dictionary.write_text(
        "# Tokens of the notation as UTF-16LE, written by tools/gen-tables"
        " (tools/generators/fuzz_seeds.py).\n"
        + "".join(f"{dictionary_entry(w)}\n" for w in words))


if __name__ == "__main__":
    main()
