// form1.cpp - the Change handler shared by every window front end.
#include "form1.h"

std::u16string Form1::Text1_Change(std::u16string_view text) {
  session_.Evaluate(text, windowVariables_, 0);
  return std::u16string(session_.caption());
}
