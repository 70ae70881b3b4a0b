// accurate_kernels.cpp - the same reductions as the double-double kernels,
// with 192-bit arithmetic and table values stored as three doubles (within
// 2^-159 relative):
//   ln x = e ln 2 - ln r + ln(1 + t), |t| < 2^-8, series to t^20 (rest below 2^-164 |t|);
//   e^z = 2^k 2^(j/64) e^s, |s| < 2^-7.5, series to s^16 (rest below 2^-160);
//   atan x = atan(c) + atan(u), c = k/64, |u| < 2^-7, series to u^23 (rest below 2^-168 |u|),
//   or pi/2 - atan(c) - atan(u) with c near 1/x when |x| > 1.
// Each 192-bit operation errs by at most 2^-191 relative; with the table
// errors and the cancellation (at most a factor 4, as in the double-double
// kernels) the totals stay below the bounds declared in the header.
#include "accurate_kernels.h"

#include <array>
#include <cmath>

#include "log_reduction.h"
#include "math_tables.h"

namespace PelmorMath::Accurate {

namespace {

Float192 FromTriple(const Tables::Triple& t) {
  // The parts do not overlap and span fewer than 192 bits: the sum is exact.
  Float192 sum(t.a);
  sum += t.b;
  sum += t.c;
  return sum;
}

// 1/(k+1) for the logarithm, 1/k! for the exponential and 1/(2k+1) for the
// arctangent, each rounded once.
struct Coefficients {
  std::array<Float192, 20> logSeries;
  std::array<Float192, 17> expSeries;
  std::array<Float192, 12> atanSeries;
  Float192 ln2;
  Float192 ln2Over64;
  Float192 halfPi;

  Coefficients() {
    for (size_t k = 0; k < logSeries.size(); ++k) logSeries[k] = Float192(1) / Float192(k + 1);
    Float192 factorial(1);
    for (size_t k = 0; k < expSeries.size(); ++k) {
      if (k > 0) factorial *= static_cast<unsigned>(k);
      expSeries[k] = Float192(1) / factorial;
    }
    for (size_t k = 0; k < atanSeries.size(); ++k) atanSeries[k] = Float192(1) / Float192(2 * k + 1);
    ln2 = FromTriple(Tables::kLn2Triple);
    ln2Over64 = FromTriple(Tables::kLn2Over64Triple);
    halfPi = FromTriple(Tables::kHalfPiTriple);
  }
};

const Coefficients& SeriesCoefficients() {
  static const Coefficients coefficients;  // thread-safe initialisation
  return coefficients;
}

}  // namespace

Float192 LogAccurate(double x) {
  const Coefficients& c = SeriesCoefficients();
  const Kernels::LogReduction reduced = Kernels::ReduceForLog(x);
  const Float192 t(reduced.t);
  // ln(1 + t) = t (1 - t/2 + t^2/3 - ...).
  Float192 sum = c.logSeries.back();
  for (size_t k = c.logSeries.size() - 1; k-- > 0;) sum = c.logSeries[k] - t * sum;
  Float192 result = t * sum;
  result += FromTriple(reduced.entry->minusLogReciprocalTriple);
  if (reduced.e != 0) result += c.ln2 * static_cast<int>(reduced.e);
  return result;
}

Float192 ExpAccurate(const Float192& z) {
  const Coefficients& c = SeriesCoefficients();
  const double n = std::nearbyint(z.convert_to<double>() * Tables::k64OverLn2);
  const int whole = static_cast<int>(n);
  // s = z - n ln2/64, |s| <= ln2/128 plus the rounding of the guess.
  const Float192 s = z - c.ln2Over64 * whole;
  Float192 sum = c.expSeries.back();
  for (size_t k = c.expSeries.size() - 1; k-- > 0;) sum = c.expSeries[k] + s * sum;
  const int j = whole & 63;
  const int k = (whole - j) / 64;
  return ldexp(FromTriple(Tables::kExp2Table[j].triple) * sum, k);
}

Float192 AtanAccurate(double x) {
  const Coefficients& c = SeriesCoefficients();
  const double a = std::fabs(x);
  const bool inverted = a > 1.0;
  // c = k/64 near a (or near 1/a), and u with atan(a) = atan(c) + atan(u)
  // (or atan(1/a) = atan(c) + atan(u)).
  const int k = static_cast<int>(std::nearbyint(inverted ? 64.0 / a : a * 64.0));
  const Float192 centre = Float192(k) / 64;  // exact
  const Float192 big(a);
  const Float192 u =
      inverted ? (1 - big * centre) / (big + centre) : (big - centre) / (1 + big * centre);
  const Float192 u2 = u * u;
  Float192 sum = c.atanSeries.back();
  for (size_t i = c.atanSeries.size() - 1; i-- > 0;) sum = c.atanSeries[i] - u2 * sum;
  const Float192 atanU = u * sum;
  const Float192 atanC = FromTriple(Tables::kAtanTable[k].triple);
  const Float192 result = inverted ? (c.halfPi - atanC) - atanU : atanC + atanU;
  return x < 0 ? Float192(-result) : result;
}

}  // namespace PelmorMath::Accurate
