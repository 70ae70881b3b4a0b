// evaluation_failure.h - how a runtime operation reports that it failed.
//
// Failures are the common case, not the exception: every half-typed
// expression on the way to a complete one fails somewhere. So a failing
// operation hands back an empty optional instead of throwing, which costs a
// flag test rather than an unwind.
#pragma once

#include <optional>

namespace Runtime {

// The result of an operation that may raise EvaluationFailure.
template <class T>
using Checked = std::optional<T>;

// What a failing operation returns: `return EvaluationFailure;`
inline constexpr std::nullopt_t EvaluationFailure = std::nullopt;

}  // namespace Runtime
