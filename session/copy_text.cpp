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
  std::u16string copy;
  copy.reserve(result.size());
  for (size_t i = 0; i < result.size(); ++i) {
    if (result[i] == u'E' && i + 1 < result.size() && (result[i + 1] == u'+' || result[i + 1] == u'-')) {
      copy += u'e';
      if (result[i + 1] == u'-') copy += u'-';
      ++i;
    } else {
      copy += result[i];
    }
  }
  return copy;
}
