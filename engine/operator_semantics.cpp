// operator_semantics.cpp - the table of operations.
//
// Each operator reads its operands with its own conversion: the arithmetic
// and comparisons with TextToNumber, the 32-bit operators with TextToLong
// (rounding halves to even), "-" and "+" and the left side of the logical
// operators with LeadingNumber. Those differences are visible in results,
// so they are kept exactly.
#include "operator_semantics.h"

#include <cstdint>
#include <limits>

#include "integer_conversion.h"
#include "math_ops.h"
#include "number_text.h"
#include "operator_code.h"

namespace Module1 {
namespace {

using Runtime::Checked;

bool WriteNumber(Checked<double> value, std::u16string& result) {
  if (!value) return false;
  Runtime::NumberToTextIn(*value, result);
  return true;
}

bool WriteLong(int32_t value, std::u16string& result) {
  result = Runtime::LongToText(value);
  return true;
}

bool WriteTruth(bool value, std::u16string& result) {
  result.assign(value ? u"1" : u"0");
  return true;
}

// The 32-bit quotient and remainder fail on a zero divisor and on the one
// quotient that does not fit (the smallest integer by -1).
bool DivisionDefined(int32_t left, int32_t right) {
  return right != 0 && !(left == std::numeric_limits<int32_t>::min() && right == -1);
}

}  // namespace

bool ComputeOperation(char16_t code, std::u16string_view left, std::u16string_view right,
                      std::u16string& result) {
  using Runtime::LeadingNumber;
  using Runtime::TextToLong;
  using Runtime::TextToNumber;

  switch (code) {
    case Pow: case Div: case Mul:
    case Greater: case Less: case NotEqual: case LessEqual: case GreaterEqual: {
      const Checked<double> a = TextToNumber(left), b = TextToNumber(right);
      if (!a || !b) return false;
      switch (code) {
        case Pow: return WriteNumber(Runtime::Power(*a, *b), result);
        case Div: return WriteNumber(*a / *b, result);
        case Mul: return WriteNumber(*a * *b, result);
        case Greater: return WriteTruth(*a > *b, result);
        case Less: return WriteTruth(*a < *b, result);
        case NotEqual: return WriteTruth(*a != *b, result);
        case LessEqual: return WriteTruth(*a <= *b, result);
        default: return WriteTruth(*a >= *b, result);
      }
    }
    case IntDiv: case Mod:
    case BitAnd: case BitOr: case BitXor: case BitEqv: {
      const Checked<int32_t> a = TextToLong(left), b = TextToLong(right);
      if (!a || !b) return false;
      switch (code) {
        case IntDiv: return DivisionDefined(*a, *b) && WriteLong(*a / *b, result);
        case Mod: return DivisionDefined(*a, *b) && WriteLong(*a % *b, result);
        case BitAnd: return WriteLong(*a & *b, result);
        case BitOr: return WriteLong(*a | *b, result);
        case BitXor: return WriteLong(*a ^ *b, result);
        default: return WriteLong(~(*a ^ *b), result);
      }
    }
    case Minus: return WriteNumber(LeadingNumber(left) - LeadingNumber(right), result);
    case Plus: return WriteNumber(LeadingNumber(left) + LeadingNumber(right), result);
    case BitNot: {
      const Checked<int32_t> v = Runtime::RoundToLong(LeadingNumber(right));
      return v && WriteLong(~*v, result);
    }
    case Not: return WriteTruth(LeadingNumber(right) == 0, result);
    case And: case Or: case Xor: case Eqv: {
      const bool a = LeadingNumber(left) != 0;
      const Checked<double> b = TextToNumber(right);
      if (!b) return false;
      const bool bt = *b != 0;
      switch (code) {
        case And: return WriteTruth(a && bt, result);
        case Or: return WriteTruth(a || bt, result);
        case Xor: return WriteTruth(a != bt, result);
        default: return WriteTruth(a == bt, result);
      }
    }
    default: return false;
  }
}

}  // namespace Module1
