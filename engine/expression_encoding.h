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
#include <vector>

#include "typed_span.h"

namespace Module1 {

std::u16string EncodeExpression(std::u16string_view expression);

// Replaces the content of `text`.
void NormalizeSigns(std::u16string& text);

// EncodeExpression then NormalizeSigns, in one pass, into `out` (which
// `expression` must not view).
void EncodeAndNormalizeInto(std::u16string_view expression, std::u16string& out);

// The same two steps, EncodeExpression then NormalizeSigns, through the same
// code, also telling for each character of the result which typed units it
// came from. For explanations only; the evaluation uses the forms above.
void EncodeAndNormalizeMapped(std::u16string_view expression, std::u16string& out,
                              std::vector<TypedSpan>& origins);

std::u16string DecodeResult(std::u16string_view valueText);
void DecodeResultInto(std::u16string_view valueText, std::u16string& out);

}  // namespace Module1
