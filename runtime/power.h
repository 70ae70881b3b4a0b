// power.h - x^y, correctly rounded.
#pragma once

namespace Runtime {

// The double nearest x^y (ties to even), with the special values of C's pow
// (x^0 = 1 and 1^y = 1 for every x and y, infinities and NaN where pow gives
// them, and NaN for a negative x with a y that is not a whole number).
double CorrectlyRoundedPower(double x, double y);

}  // namespace Runtime
