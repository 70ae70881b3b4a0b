// expression_encoding.h - between typed text and working text.
//
// EncodeExpression removes spaces and turns operator words and symbols into
// their OperatorCode characters; NormalizeSigns lower-cases a text and codes
// its minus and exponent signs (it runs on the encoded expression and on
// every computed value written back into it); DecodeResult turns the final
// value into the text that is shown.
#pragma once

#include <string>
#include <string_view>

namespace Module1 {

std::u16string EncodeExpression(std::u16string_view expression);
void EncodeExpressionInto(std::u16string_view expression, std::u16string& out);

// Replaces the content of `text`.
void NormalizeSigns(std::u16string& text);

std::u16string DecodeResult(std::u16string_view valueText);

}  // namespace Module1
