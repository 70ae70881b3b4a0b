// accurate_path.h - how every correctly rounded function ends its accurate
// path: the double nearest a wide approximation with its error bound, and,
// when even that is too close to a tie, an evaluation with far more bits as
// a last resort.
#pragma once

#include <optional>

#include "accurate_float.h"

namespace PelmorMath::Accurate {

// The double nearest the exact value, from value (within 2^-errorBits
// relative of it) when that decides the rounding; otherwise from
// lastResort(), a wider value within 2^-lastErrorBits, whose nearest double
// is taken even if it is still undecided (no such argument is known for any
// of the functions, so that case is a guard rather than a path).
template <class F, class LastResort>
double RoundAccurately(const F& value, int errorBits, LastResort lastResort, int lastErrorBits) {
  if (const std::optional<double> rounded = RoundToDouble(value, errorBits)) return *rounded;
  const auto wide = lastResort();
  return RoundToDouble(wide, lastErrorBits).value_or(wide.template convert_to<double>());
}

}  // namespace PelmorMath::Accurate
