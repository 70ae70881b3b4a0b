// math_tables.h - the tables and constants of the correctly rounded math
// functions (generated into math_tables.cpp by tools/gen-tables, whose
// generator takes every table's length and the fold point from here).
#pragma once

#include "double_double.h"

namespace PelmorMath::Tables {

// A value to about 2^-160 relative as the sum of three doubles, for the
// accurate paths.
struct Triple {
  double a, b, c;
};

// ln 2 = [0] + [1] + [2] within 2^-150; [0] and [1] have 42 significant bits.
extern const double kLn2Parts[3];

// Significand buckets of the logarithm, indexed by the top 8 fraction bits of
// a significand m in [1, 2); from kLogFoldBucket on, m / 2 is used instead.
constexpr int kLogFoldBucket = 106;
struct LogEntry {
  // Near 1 / (bucket centre), a multiple of 2^-9 below 1 and of 2^-8 above;
  // exactly 1 in buckets 0 and 255.
  double reciprocal;
  DoubleDouble::DD minusLogReciprocal;  // -ln(reciprocal)
  Triple minusLogReciprocalTriple;
  // -ln(reciprocal) as a multiple of 2^-42 (hi) and the rest (lo, within
  // 2^-97), for the fast kernel: e ln2 + hi is then exact.
  DoubleDouble::DD minusLogReciprocalOnGrid;
};
extern const LogEntry kLogTable[256];

// The cheap first step's finer buckets (log_fast.h), indexed by the top 9
// fraction bits of m; from 2 kLogFoldBucket on (the same fold point), m / 2.
struct LogFastEntry {
  // Near 1 / (bucket centre), a multiple of 2^-10 below 1 and of 2^-9 above;
  // exactly 1 in buckets 0 and 511.
  double reciprocal;
  double startReduced;  // m0 r - 1 for the bucket's first significand m0, exact
  // -ln(reciprocal) as a multiple of 2^-42 (hi) and the rest (lo, within 2^-97).
  DoubleDouble::DD minusLogReciprocalOnGrid;
};
extern const LogFastEntry kLogFastTable[512];

// 2^(j/64) for j = 0..63.
struct Exp2Entry {
  DoubleDouble::DD value;
  Triple triple;
};
extern const Exp2Entry kExp2Table[64];
// ln(2)/64 = [0] + [1] + [2] within 2^-150; [0] and [1] have 36 bits.
extern const double kLn2Over64Parts[3];
extern const double k64OverLn2;

// The cheap first step's finer steps (exp_fast.h): 2^(j/256) for j = 0..255,
// ln(2)/256 = [0] + [1] + [2] within 2^-150 ([0] and [1] have 34 bits), and
// 256/ln 2.
extern const DoubleDouble::DD kExp2FastTable[256];
extern const double kLn2Over256Parts[3];
extern const double k256OverLn2;

// atan(k/64) and pi/2 - atan(k/64) for k = 0..64.
struct AtanEntry {
  DoubleDouble::DD value;
  DoubleDouble::DD complement;
  Triple triple;
};
extern const AtanEntry kAtanTable[65];
extern const DoubleDouble::DD kHalfPi;
extern const Triple kHalfPiTriple;
extern const Triple kLn2Triple;
extern const Triple kLn2Over64Triple;

extern const DoubleDouble::DD kOneThird;
extern const DoubleDouble::DD kOneFifth;
extern const DoubleDouble::DD kOneSixth;
extern const DoubleDouble::DD kOneTwentyFourth;

}  // namespace PelmorMath::Tables
