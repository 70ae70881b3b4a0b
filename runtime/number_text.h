// number_text.h - conversions between doubles and their number texts.
//
// The number text is the engine's only representation of a value: every
// intermediate result is written with NumberToText and read back, and an
// operand is accepted only when it equals the number text of its own value.
// So these routines decide what the calculator shows to the last digit.
//
//   NumberToText  15 significant digits, rounded; plain decimal for decimal
//                 exponents -4..14 (after rounding), else "1.5E+20" / "1E-5".
//                 Non-finite values give "Infinity", "-Infinity", "NaN",
//                 which no routine here ever reads back as a number.
//   TextToNumber  the whole text must be a number: [+-]digits[.digits][e[+-]digits]
//                 (at least one digit before the exponent), or "&h"/"&o" digits "&"
//                 as a 32-bit two's complement value.
//   LeadingNumber the value of the longest start that TextToNumber reads, or 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "evaluation_failure.h"
#include "text_ops.h"

namespace Runtime {

// Longest number text NumberToText can write ("-1.23456789012345E-308" is 22).
inline constexpr size_t kNumberTextCapacity = 32;

// Writes the number text of x into out (kNumberTextCapacity units) and returns its length.
size_t WriteNumberText(double x, char16_t* out);
Text NumberToText(double x);
void NumberToTextIn(double x, Text& out);

// A number text in the form it is typed, which TextToNumber reads back as
// the calculator's own: "e" for "E", and no "+" after it
// ("2.43290200817664E+18" is typed "2.43290200817664e18").
Text TypedNumberText(TextView numberText);

// The decimal digits of n, with "-" before a negative one.
void Int32ToTextIn(int32_t n, Text& out);

// True when `text` is a plain decimal ("-12.5", "0.0001", "355687428096000")
// of at most 15 significant digits laid out as NumberToText lays out its own
// value: then NumberToText(LeadingNumber(text)) is text, known without
// converting. False says nothing: the text may still be a number text.
bool IsShortNumberText(TextView text);
// IsShortNumberText, and when it holds, the text's value (which every reader
// here gives it) in `value`.
bool ReadShortNumberText(TextView text, double& value);

Checked<double> TextToNumber(TextView text);
double LeadingNumber(TextView text);

}  // namespace Runtime
