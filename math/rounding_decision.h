// rounding_decision.h - decides from a double-double approximation and a
// bound on its error whether the double nearest the exact value is certain,
// and which one it is.
//
// The fast path of every correctly rounded function ends here: when the whole
// interval [v - error, v + error] lies inside the rounding interval of one
// double, that double is the answer whatever the exact value in the interval
// is; otherwise the function takes its accurate path (accurate_path.h). The
// interval ends are compared with the half-gaps, which are powers of two, so
// rounding while forming "offset + error" cannot flip a comparison.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "double_double.h"
#include "power_of_two.h"

namespace PelmorMath::Rounding {

// Half the gap from the positive normal double a to its neighbour above
// (away from zero) and below (towards zero); the gap below a power of two is
// half as wide.
struct HalfGaps {
  double away;
  double toward;
};

inline HalfGaps HalfGapsAround(double a) {
  const uint64_t bits = std::bit_cast<uint64_t>(a);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  // 2^(exponent - 53): biased exponent minus 53 is again a biased exponent.
  const double half = std::bit_cast<double>(static_cast<uint64_t>(biased - 53) << 52);
  const bool powerOfTwo = (bits & 0xFFFFFFFFFFFFFull) == 0;
  return {half, powerOfTwo ? half * 0.5 : half};
}

// The double nearest v.hi + v.lo + d for every |d| <= error, when it is the
// same double for all of them: the one decision every fast path ends with.
// v is normalised and its magnitude is between 2^-960 and 2^1023 (callers
// scale other results; see RoundScaled); error is an absolute bound already
// made a little larger (Widened), so that the rounding in forming it can
// only widen the interval.
inline std::optional<double> RoundIfCertainWithin(DoubleDouble::DD v, double error) {
  const double magnitude = std::fabs(v.hi);
  if (!(magnitude >= 0x1p-960 && magnitude < 0x1p1023)) return std::nullopt;
  const HalfGaps gaps = HalfGapsAround(magnitude);
  // The offset from hi, measured away from zero.
  const double offset = v.hi > 0 ? v.lo : -v.lo;
  if (offset + error < gaps.away && offset - error > -gaps.toward) return v.hi;
  return std::nullopt;
}

// A bound made a little larger, for RoundIfCertainWithin.
inline double Widened(double bound) { return bound * 1.0000001; }

// The same for a bound relative to |v|; v need not be normalised.
inline std::optional<double> RoundIfCertain(DoubleDouble::DD v, double relativeError) {
  v = DoubleDouble::Normalize(v);
  return RoundIfCertainWithin(v, Widened(relativeError) * std::fabs(v.hi));
}

// The two sums the tests below end with: whether v.hi + (v.lo + err) and
// v.hi + (v.lo - err) are the same double, which then goes to rounded. err
// is the caller's widened bound (see below for when that suffices). Without
// std::optional, so that a caller on a short chain (Power) keeps the result
// in a register.
[[gnu::always_inline]] inline bool SumsRoundAlike(DoubleDouble::DD v, double err, double& rounded) {
  rounded = v.hi + (v.lo + err);
  return rounded == v.hi + (v.lo - err);
}

// The same decision with two additions in place of the half-gap comparison,
// for the first steps of NaturalLog and Power: the result is RN(hi + (lo + d))
// for the extreme d = +-err, and RN is monotonic, so when both extremes round
// to the same double every value between them does. v need not be normalised
// but |v.lo| <= 2^-16 |v.hi| and 2^-53 |v.lo| <= relativeError |v.hi| / 16
// (both hold for |lo| <= 2^-16 |hi| and a bound of 2^-65 or more), and
// |v.hi| >= 2^-900. err is relativeError |hi| made 1/8 larger: that covers
// |v| against |hi| (2^-16) and the rounding of lo +- err (at most
// 2^-53 (|lo| + err), a sixteenth of the bound and a little). Any sign of hi.
// A sum that overflows gives infinity, which is then the right answer too.
inline std::optional<double> RoundIfCertainBySums(DoubleDouble::DD v, double relativeError) {
  double rounded;
  if (SumsRoundAlike(v, v.hi * (relativeError * 1.125), rounded)) return rounded;
  return std::nullopt;
}

// The same test by sums for an absolute bound: the double nearest
// v.hi + v.lo + d for every |d| <= error, when it is the same for all of
// them; no branch on the sign of hi, none on the size of the gaps. Needs
// |v.lo| <= 2^46 error, which holds for a normalised v and error of at least
// 2^-99 |v.hi|: rounding lo +- err then moves it by at most
// 2^-53 (|lo| + err) < 2^-7 err, and err = (1 + 2^-6) error covers that and
// the roundings in forming error (a part in 2^-8 and more). Any sign of hi.
inline std::optional<double> RoundIfCertainWithinBySums(DoubleDouble::DD v, double error) {
  double rounded;
  if (SumsRoundAlike(v, error * (1.0 + 0x1p-6), rounded)) return rounded;
  return std::nullopt;
}

// The double nearest (v.hi + v.lo + d) * 2^scale for every
// |d| <= relativeError * |v|, when it is the same double for all of them.
// v must be a normalised double-double with |v.hi| in [2^-60, 2^60]; the
// result may be normal, subnormal, zero or beyond the largest double
// (infinity, with the sign of v).
inline std::optional<double> RoundScaled(DoubleDouble::DD v, double relativeError, int scale) {
  v = DoubleDouble::Normalize(v);
  const double magnitude = std::fabs(v.hi);
  // ilogb(magnitude) + scale, for the normal magnitude required above.
  const int exponent =
      static_cast<int>(std::bit_cast<uint64_t>(magnitude) >> 52) - 1023 + scale;
  if (exponent >= -1022) {
    const std::optional<double> rounded = RoundIfCertain({magnitude, v.hi > 0 ? v.lo : -v.lo},
                                                         relativeError);
    if (!rounded) return std::nullopt;
    const double result = ScaleBy(*rounded, scale);
    return v.hi > 0 ? result : -result;
  }
  // Subnormal or zero: round |v| to a whole multiple of the quantum
  // 2^(-1074 - scale), counted in units of that quantum. The quotient of hi
  // is exact (a power-of-two scaling of a number below 2^53); the fraction's
  // own rounding error is below 2^-50 and is added to the bound.
  const int toUnits = 1074 + scale;  // at most 53 here
  if (toUnits < -60) return v.hi > 0 ? 0.0 : -0.0;  // far below half the least subnormal
  const double unitsHi = std::ldexp(magnitude, toUnits);
  const double unitsLo = std::ldexp(v.hi > 0 ? v.lo : -v.lo, toUnits);
  const double whole = std::floor(unitsHi);
  const double fraction = (unitsHi - whole) + unitsLo;
  const double error = Widened(relativeError) * unitsHi + 0x1p-50;
  double units;
  if (fraction + error < 0.5 && fraction - error > -0.5) {
    units = whole;
  } else if (fraction - error > 0.5 && fraction + error < 1.5) {
    units = whole + 1.0;
  } else if (fraction + error < -0.5 && fraction - error > -1.5) {
    units = whole - 1.0;
  } else {
    return std::nullopt;
  }
  const double result = units * 0x1p-1074;  // exact: units <= 2^53
  return v.hi > 0 ? result : -result;
}

}  // namespace PelmorMath::Rounding
