// product_info.h - the product's name and version texts, in one place for
// the window, the Windows version block and the command line.
#pragma once

namespace Pelmor {

inline constexpr char16_t kBanner[] = u"Pelmor 5.00.00 alpha 0037";
inline constexpr char kProductName[] = "Pelmor";
inline constexpr char kProductVersion[] = "5.00";

}  // namespace Pelmor
