// natural_log.cpp - ln x in three steps: the cheap double-double kernel
// (error below 2^-65, decides all but about one argument in 2^11), the
// full double-double kernel (2^-90), and the 192-bit path.
#include "correctly_rounded.h"

#include <optional>

#include "accurate_kernels.h"
#include "accurate_path.h"
#include "log_kernel.h"
#include "rounding_decision.h"

namespace PelmorMath {

namespace {

double AccurateLog(double x) {
  return Accurate::RoundAccurately(
      Accurate::LogAccurate(x), Accurate::kLogErrorBits,
      [x] { return Accurate::Float1024(log(Accurate::Float1024(x))); }, 1000);
}

}  // namespace

double NaturalLog(double x) {
  // ln 1 = +0 comes out of the kernel exactly (every term of it is +0), and
  // the test by sums passes it on; every other result is at least 2^-53 in
  // magnitude, inside the range of the rounding test.
  std::optional<double> rounded =
      Rounding::RoundIfCertainBySums(Kernels::LogKernelFastSum(x),
                                     Kernels::kLogKernelFastError);
  if (rounded) return *rounded;
  rounded = Rounding::RoundIfCertain(Kernels::LogKernel(x), Kernels::kLogKernelError);
  if (rounded) return *rounded;
  return AccurateLog(x);
}

}  // namespace PelmorMath
