// form1.cpp - the Change handler shared by every window front end, and
// what Label1's tooltip says.
#include "form1.h"

std::u16string Form1::Text1_Change(std::u16string_view text, bool cut) {
  session_.Evaluate(text, windowVariables_, 0);
  cut_ = cut;
  return std::u16string(session_.caption());
}

std::u16string Form1::label1Note() const {
  // Both windows' edit boxes hold 32,767 characters and drop the rest of a
  // longer paste; the result then is that of the cut text, which must not
  // pass for the result of what was pasted.
  std::u16string note = cut_ ? u"The text was cut to 32,767 characters, the most the box holds." : u"";
  const std::u16string& reason = session_.reason();
  if (!note.empty() && !reason.empty()) note += u' ';
  return note + reason;
}

std::u16string Form1::Label1_Help() const {
  std::u16string help = label1Note();
  if (help.empty() && session_.result().empty())
    help = u"Type an expression, such as 2*(3+4)^2: its value shows here.";
  return help;
}
