// std_compat.h - what the WebAssembly build's C++ library (emscripten
// 3.1.6's libc++) lacks of C++20, given to every file of that build only
// (a forced include), so the shared sources stay plain C++20.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
