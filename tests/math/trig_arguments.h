// trig_arguments.h - arguments where Sine, Cosine and Tangent are hard to get
// right (tests and the long check only; MPFR finds them): doubles next to
// multiples of pi/2, huge ones among them, and doubles whose sine, cosine or
// tangent lies a hair from the middle between two doubles.
#pragma once

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "mpfr_referee.h"

namespace TrigArguments {

// The double nearest k pi/2 (k >= 1, below 2^62).
inline double NearestToQuarterTurns(uint64_t k) {
  mpfr_t v;
  mpfr_init2(v, 256);
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_mul_ui(v, v, static_cast<unsigned long>(k >> 1), MPFR_RNDN);
  if (k & 1) {  // k pi/2 = (k >> 1) pi + pi/2
    mpfr_t half;
    mpfr_init2(half, 256);
    mpfr_const_pi(half, MPFR_RNDN);
    mpfr_div_2ui(half, half, 1, MPFR_RNDN);
    mpfr_add(v, v, half, MPFR_RNDN);
    mpfr_clear(half);
  }
  const double d = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return d;
}

// Doubles m * 2^e (2^52 <= m < 2^53) that lie unusually close to a multiple
// of pi/2, for large e: m is a multiple of a denominator of a convergent of
// the continued fraction of the fraction of 2^e * 2/pi, so that m times that
// fraction is nearly whole. The classic 6381956970095103 * 2^797 is the
// closest of all doubles.
inline std::vector<double> CloseToQuarterTurns(int e) {
  std::vector<double> out;
  mpfr_t a, t;
  mpfr_inits2(e + 400, a, t, (mpfr_ptr)0);
  mpfr_const_pi(t, MPFR_RNDN);
  mpfr_ui_div(a, 2, t, MPFR_RNDN);
  mpfr_mul_2si(a, a, e, MPFR_RNDN);
  mpfr_frac(a, a, MPFR_RNDN);
  // Convergents q of the continued fraction of a.
  unsigned __int128 qPrevious = 0, q = 1;
  for (int i = 0; i < 80; ++i) {
    if (mpfr_zero_p(a)) break;
    mpfr_ui_div(a, 1, a, MPFR_RNDN);
    mpfr_floor(t, a);
    const unsigned long long partial = mpfr_fits_ulong_p(t, MPFR_RNDN) ? mpfr_get_ui(t, MPFR_RNDN) : ~0ull;
    mpfr_frac(a, a, MPFR_RNDN);
    if (partial > (uint64_t{1} << 53)) break;
    const unsigned __int128 next = partial * q + qPrevious;
    if (next >= (uint64_t{1} << 53)) break;
    qPrevious = q;
    q = next;
    if (q < 2) continue;
    // The smallest multiples of q that are 53-bit significands.
    uint64_t m = static_cast<uint64_t>(((uint64_t{1} << 52) + q - 1) / q * q);
    for (int c = 0; c < 3 && m < (uint64_t{1} << 53); ++c, m += static_cast<uint64_t>(q))
      out.push_back(std::ldexp(static_cast<double>(m), e));
  }
  mpfr_clears(a, t, (mpfr_ptr)0);
  return out;
}

enum class Function { Sine, Cosine, Tangent };

// Doubles x in [2^binade, 2^(binade+1)) where f(x) falls within about 2^-50
// of an ulp of the middle between two doubles: for small x, sin x = x - x^3/6
// + ..., tan x = x + x^3/3 + ... and cos x = 1 - x^2/2 + ... move from their
// first term by an amount that grows slowly with x, so each time it passes
// an odd number of half-ulps, the double where it passes is such a case.
// At most `count` of them, from the small end.
inline std::vector<double> NearTies(Function f, int binade, int count) {
  std::vector<double> out;
  mpfr_t x, y;
  mpfr_inits2(300, x, y, (mpfr_ptr)0);
  const double low = std::ldexp(1.0, binade);
  const double ulp = f == Function::Cosine ? 0x1p-53 : std::ldexp(1.0, binade - 52);
  // The distance from the first term, in ulps of the result.
  auto distance = [&](uint64_t m) {
    mpfr_set_d(x, std::ldexp(static_cast<double>(m), binade - 52), MPFR_RNDN);
    if (f == Function::Sine) mpfr_sin(y, x, MPFR_RNDN);
    if (f == Function::Tangent) mpfr_tan(y, x, MPFR_RNDN);
    if (f == Function::Cosine) {
      mpfr_cos(y, x, MPFR_RNDN);
      mpfr_ui_sub(y, 1, y, MPFR_RNDN);
    } else {
      mpfr_sub(y, y, x, MPFR_RNDN);
      mpfr_abs(y, y, MPFR_RNDN);
    }
    return mpfr_get_d(y, MPFR_RNDN) / ulp;
  };
  const uint64_t first = uint64_t{1} << 52, last = (uint64_t{1} << 53) - 1;
  const double most = distance(last);
  (void)low;
  for (double target = 0.5; target < most && static_cast<int>(out.size()) < count; target += 1.0) {
    if (distance(first) >= target) continue;
    uint64_t lo = first, hi = last;  // distance(lo) < target <= distance(hi)
    while (hi - lo > 1) {
      const uint64_t mid = lo + (hi - lo) / 2;
      (distance(mid) < target ? lo : hi) = mid;
    }
    out.push_back(std::ldexp(static_cast<double>(lo), binade - 52));
    out.push_back(std::ldexp(static_cast<double>(hi), binade - 52));
  }
  mpfr_clears(x, y, (mpfr_ptr)0);
  return out;
}

}  // namespace TrigArguments
