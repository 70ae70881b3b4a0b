// copy_text.h - a result as Copy puts it on the clipboard: the same number
// in a form that pastes back into the calculator, and into a spreadsheet.
#pragma once

#include <string>
#include <string_view>

// The engine shows large and small numbers as "2.43290200817664E+18" and
// hexadecimal and octal results as "&hff&"; the calculator reads neither back
// (it wants "2.43290200817664e18" and "&hff"), and a spreadsheet reads no "&"
// form at all. So the exponent is written "e18" / "e-7", and a hexadecimal or
// octal result as its decimal value ("255"). Any other result is kept.
std::u16string CopyTextOf(std::u16string_view result);
