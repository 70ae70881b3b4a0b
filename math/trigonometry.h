// trigonometry.h - what the fast path of Sine, Cosine and Tangent
// (trigonometry.cpp) claims, for the tests that hold it to its error bounds.
#pragma once

#include "trig_accurate.h"

namespace PelmorMath::Trig {

struct FastApproximation {
  double hi, lo;  // f(x) is within error of hi + lo
  double error;
};

// The fast path's two approximations of f(x), with the leading product
// rounded and exact, for finite x with 2^-27 <= |x|; false when x goes
// straight to the accurate path.
bool FastApproximations(Function f, double x, FastApproximation out[2]);

}  // namespace PelmorMath::Trig
