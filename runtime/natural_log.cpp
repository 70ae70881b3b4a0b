// natural_log.cpp - ln x in three steps: the cheap double-double kernel
// (error below 2^-65, decides all but about one argument in 2^11), the
// full double-double kernel (2^-90), and the 192-bit path.
#include "natural_log.h"

#include <optional>

#include "accurate_kernels.h"
#include "log_kernel.h"
#include "rounding_test.h"

namespace Runtime {

namespace {

double AccurateLog(double x) {
  const std::optional<double> rounded =
      Accurate::RoundToDouble(Accurate::LogAccurate(x), Accurate::kLogErrorBits);
  if (rounded) return *rounded;
  // Not known to happen for any double; 1024 bits as a last resort.
  const Accurate::Float1024 v = log(Accurate::Float1024(x));
  return Accurate::RoundToDouble(v, 1000).value_or(v.convert_to<double>());
}

}  // namespace

double CorrectlyRoundedLog(double x) {
  // ln 1 = 0 exactly; every other result is at least 2^-53 in magnitude,
  // inside the range of the rounding test.
  if (x == 1.0) return 0.0;
  std::optional<double> rounded =
      Rounding::RoundIfCertainBySums(MathKernels::LogKernelFastSum(x),
                                     MathKernels::kLogKernelFastError);
  if (rounded) return *rounded;
  rounded = Rounding::RoundIfCertain(MathKernels::LogKernel(x), MathKernels::kLogKernelError);
  if (rounded) return *rounded;
  return AccurateLog(x);
}

}  // namespace Runtime
