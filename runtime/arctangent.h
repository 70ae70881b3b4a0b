// arctangent.h - the arctangent, correctly rounded.
#pragma once

namespace Runtime {

// The double nearest atan x (ties to even), for every double x; +-pi/2
// rounded for infinite x, NaN for NaN.
double CorrectlyRoundedArctangent(double x);

}  // namespace Runtime
