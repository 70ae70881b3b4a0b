// form1_layout.h - where the window's controls stand, in twips.
//
// Both window front ends lay Form1 out from these numbers, converting with
// the screen's logical DPI, so the window keeps its proportions at every
// resolution (at 96 DPI: a 312 x 47 client area).
#pragma once

namespace Form1Layout {

inline constexpr int kTwipsPerInch = 1440;

struct TwipRect {
  int left, top, width, height;
};

inline constexpr int kClientWidth = 4680;
inline constexpr int kClientHeight = 705;
inline constexpr TwipRect kText1{120, 120, 4455, 285};
// Reaches 30 twips below the client area; the window's edge cuts it off.
inline constexpr TwipRect kLabel1{120, 480, 4455, 255};

}  // namespace Form1Layout
