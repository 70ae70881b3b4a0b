// trig_reduction.h - exact reduction of a double modulo pi/2 (Payne-Hanek):
// x = (4n + quadrant + f) * pi/2 with |f| <= 1/2, f found to as many bits
// as asked, whatever the size of x.
#pragma once

#include <cstdint>

namespace PelmorMath::Trig {

constexpr int kMaxFractionWords = 28;

struct QuarterTurns {
  int quadrant = 0;      // 0..3
  bool negative = false; // sign of f
  int words = 0;         // fraction words in use
  // |f| = sum of magnitude[i] * 2^(-32 (i + 1)), most significant first.
  uint32_t magnitude[kMaxFractionWords];  // the first `words` are set
  // |f - stored f| < 2^errorExponent.
  int errorExponent = 0;
};

// For finite x >= 0.78 and 1 <= words <= kMaxFractionWords.
void ReduceQuarterTurns(double x, int words, QuarterTurns& out);

// The stored |f| as hi + lo, two doubles holding its leading 106 bits, with
// |stored |f| - (hi + lo)| < 2^-104 * (hi + lo). False when |f| < 2^-96, too
// small to be worth it (no double is that close to a multiple of pi/2).
bool LeadingBits(const QuarterTurns& turns, double& hi, double& lo);

}  // namespace PelmorMath::Trig
