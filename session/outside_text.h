// outside_text.h - text from outside read into the notation.
//
// A price pasted from a web page ("19.90"), a spreadsheet's figure
// ("1,234.56"), a result copied from the terminal ("2.43290200817664E+18",
// "&hff&"): the notation refuses them all, since it reads a number only in
// its canonical form. Typed text stays exact; text that arrives from
// elsewhere is read into the notation here, where the fix is certain.
#pragma once

#include <string>
#include <string_view>

// Text from outside (a paste, a drop, a link, a bracketed paste, a
// command-line line when asked): rewritten into the notation where it fails
// as it is and the fix is certain, else unchanged. A text that evaluates as
// it is never changes, and a rewritten text is rewritten no further. Linear
// in the length of the text; any text is safe, however odd.
//
// What is rewritten, each only where it is certain:
//   numbers in their canonical form   19.90 -> 19.9, 007 -> 7, .5 -> 0.5,
//                                     1e5 -> 100000, 0.00001 -> 1e-5,
//                                     1E+20 -> 1e20, 1e-07 -> 1e-7
//                                     (at most 15 significant digits: more
//                                     would be rounded, so they stay)
//   separators, outside parentheses   1,234.56 -> 1234.56, 3,5 -> 3.5,
//                                     1.234,5 -> 1234.5 (1,234 stays: either)
//   hexadecimal and octal forms       &hff& -> &hff, &h0ff -> &hff, 0x1F -> &h1f
//   a sign the notation has no use for  +5 -> 5, (+5) -> (5)
//   typography                        × ÷ − π -> * / - pi; no-break and thin
//                                     spaces -> space
//   the ends                          a trailing "=", and spaces, tabs and
//                                     line breaks before and after
std::u16string ReadOutsideText(std::u16string_view text);
