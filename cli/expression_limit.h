// expression_limit.h - how long an expression the command line evaluates.
//
// Longer input is refused with a message rather than handed to the engine,
// so that no pasted or generated line can keep the filter busy for long.
#pragma once

#include <cstddef>

namespace PelmorCli {

// In UTF-16 code units, the engine's characters: the 32,767 of the
// window's edit box, so the command line evaluates every text the window
// can hold. The engine's time grows with the square of the length on some
// shapes (long chains of divisions), so much more would no longer be quick.
inline constexpr size_t kMaxExpressionLength = 32767;

// The most bytes a plain line may take and still hold an expression within
// the limit: no sequence, well-formed or not, yields a UTF-16 unit from
// more than 3 bytes.
inline constexpr size_t kMaxPlainLineBytes = 3 * kMaxExpressionLength;

// The same for a JSON line: "\uXXXX" spends 6 bytes on a unit; the rest is
// room for the quotes and some white space around them.
inline constexpr size_t kMaxJsonLineBytes = 6 * kMaxExpressionLength + 256;

}  // namespace PelmorCli
