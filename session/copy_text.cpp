// copy_text.cpp - the clipboard's form of a result.
#include "copy_text.h"

#include "number_text.h"

std::u16string CopyTextOf(std::u16string_view result) {
  if (result.size() > 2 && result.front() == u'&' && result.back() == u'&') {
    // "&hff&" and "&o17&" hold a 32-bit value, which a plain decimal writes exactly.
    if (const Runtime::Checked<double> value = Runtime::TextToNumber(result))
      return Runtime::NumberToText(*value);
    return std::u16string(result);
  }
  return Runtime::TypedNumberText(result);
}
