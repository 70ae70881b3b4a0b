// trig_reduction.cpp - Payne-Hanek reduction in 32-bit integer words, so
// every build computes the same bits.
#include "trig_reduction.h"

#include <bit>
#include <cstring>

#include "power_of_two.h"
#include "trig_tables.h"

namespace PelmorMath::Trig {
namespace {

constexpr int kTableWords = sizeof kTwoOverPiBits / sizeof kTwoOverPiBits[0];

// The bits of 2/pi behind three words of zeros (bit p of this padded string
// weighs 2^(95 - p)), so that the window for the smallest reduced x starts
// inside it.
uint32_t PaddedWord(int index) {
  index -= 3;
  return index >= 0 && index < kTableWords ? kTwoOverPiBits[index] : 0;
}

}  // namespace

void ReduceQuarterTurns(double x, int words, QuarterTurns& out) {
  // x = m * 2^e, m a 53-bit integer.
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const int exponent = static_cast<int>(bits >> 52) & 0x7ff;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e = exponent - 1075;

  // Bits of 2/pi of weight 2^-i with e - i >= 32 give multiples of 2^32 once
  // multiplied by m, so nothing modulo 4: the window starts at i = e - 31,
  // which is bit e + 64 of the padded table. With n window words, m * window
  // = x * 2/pi * 2^(32 n - 32) up to the bits left out after the window,
  // which add less than m * 2^(32 - 32 n) < 2^(85 - 32 n).
  const int n = words + 1;
  const int start = e + 64;
  const int first = start / 32, shift = start % 32;
  uint32_t window[kMaxFractionWords + 1];  // least significant first
  for (int i = 0; i < n; ++i) {
    const uint32_t high = PaddedWord(first + i), low = PaddedWord(first + i + 1);
    window[n - 1 - i] = shift ? (high << shift) | (low >> (32 - shift)) : high;
  }

  // product = m * window modulo 2^(32 n), in two passes so that no partial
  // sum leaves 64 bits.
  const uint32_t mLow = static_cast<uint32_t>(m), mHigh = static_cast<uint32_t>(m >> 32);
  uint32_t product[kMaxFractionWords + 1];
  uint64_t carry = 0;
  for (int j = 0; j < n; ++j) {
    const uint64_t sum = static_cast<uint64_t>(window[j]) * mLow + carry;
    product[j] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
  carry = 0;
  for (int j = 1; j < n; ++j) {
    const uint64_t sum = static_cast<uint64_t>(window[j - 1]) * mHigh + product[j] + carry;
    product[j] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }

  // The top word holds the whole quarter turns, the rest the fraction.
  out.quadrant = static_cast<int>(product[n - 1] & 3);
  out.words = words;
  out.errorExponent = 85 - 32 * n;
  out.negative = (product[n - 2] >> 31) != 0;
  if (!out.negative) {
    for (int i = 0; i < words; ++i) out.magnitude[i] = product[n - 2 - i];
    return;
  }
  // f >= 1/2: take f - 1 and one more quarter turn; store 1 - f.
  out.quadrant = (out.quadrant + 1) & 3;
  uint64_t borrow = 0;
  for (int i = words - 1; i >= 0; --i) {
    const uint64_t difference = uint64_t{0} - product[n - 2 - i] - borrow;
    out.magnitude[i] = static_cast<uint32_t>(difference);
    borrow = (difference >> 32) & 1;
  }
}

bool LeadingBits(const QuarterTurns& turns, double& hi, double& lo) {
  int z = 0;
  while (z < turns.words && turns.magnitude[z] == 0) ++z;
  if (z > 2) return false;
  auto word = [&](int i) -> uint64_t { return i < turns.words ? turns.magnitude[i] : 0; };
  // Five words from the first nonzero one: after the shift that brings the
  // leading bit to the top, at least 129 bits remain.
  uint64_t a = (word(z) << 32) | word(z + 1);
  uint64_t b = (word(z + 2) << 32) | word(z + 3);
  const uint64_t c = word(z + 4) << 32;
  const int lead = std::countl_zero(a);  // a != 0, lead < 32
  if (lead) {
    a = (a << lead) | (b >> (64 - lead));
    b = (b << lead) | (c >> (64 - lead));
  }
  // The top bit of a weighs 2^-(32 z + lead + 1).
  const uint64_t top = a >> 11;
  const uint64_t next = ((a & 0x7ff) << 42) | (b >> 22);
  const int scale = 32 * z + lead + 53;
  hi = static_cast<double>(static_cast<int64_t>(top)) * PowerOfTwo(-scale);
  lo = static_cast<double>(static_cast<int64_t>(next)) * PowerOfTwo(-scale - 53);
  return true;
}

}  // namespace PelmorMath::Trig
