// natural_log.h - the natural logarithm, correctly rounded.
#pragma once

namespace Runtime {

// The double nearest ln x (ties to even), for a positive finite x.
double CorrectlyRoundedLog(double x);

}  // namespace Runtime
