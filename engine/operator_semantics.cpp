// operator_semantics.cpp - the table of operations.
//
// Each operator reads its operands with its own conversion: the arithmetic
// and comparisons with TextToNumber, the 32-bit operators with TextToInt32
// (TextToNumber, then rounding halves to even), "-" and "+" and the left side
// of the logical operators with LeadingNumber. Those differences are visible
// in results, so they are kept exactly. What follows the conversion is
// ComputeOnValues, which also serves operands whose values are known without
// their texts.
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

bool WriteInt32(int32_t value, std::u16string& result) {
  Runtime::Int32ToTextIn(value, result);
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
  using Runtime::TextToNumber;

  double a = 0, b = 0;
  switch (code) {
    case Pow: case Div: case Mul:
    case Greater: case Less: case NotEqual: case LessEqual: case GreaterEqual:
    case IntDiv: case Mod:  // TextToInt32: TextToNumber, then the rounding in ComputeOnValues
    case BitAnd: case BitOr: case BitXor: case BitEqv: {
      const Checked<double> x = TextToNumber(left), y = TextToNumber(right);
      if (!x || !y) return false;
      a = *x;
      b = *y;
      break;
    }
    case Minus: case Plus:
      a = LeadingNumber(left);
      b = LeadingNumber(right);
      break;
    case BitNot: case Not:
      b = LeadingNumber(right);
      break;
    case And: case Or: case Xor: case Eqv: {
      a = LeadingNumber(left);
      const Checked<double> y = TextToNumber(right);
      if (!y) return false;
      b = *y;
      break;
    }
    default: return false;
  }
  return ComputeOnValues(code, a, b, result);
}

bool ComputeOnValues(char16_t code, double a, double b, std::u16string& result) {
  switch (code) {
    case Pow: return WriteNumber(Runtime::Power(a, b), result);
    case Div: return WriteNumber(a / b, result);
    case Mul: return WriteNumber(a * b, result);
    case Greater: return WriteTruth(a > b, result);
    case Less: return WriteTruth(a < b, result);
    case NotEqual: return WriteTruth(a != b, result);
    case LessEqual: return WriteTruth(a <= b, result);
    case GreaterEqual: return WriteTruth(a >= b, result);
    case IntDiv: case Mod:
    case BitAnd: case BitOr: case BitXor: case BitEqv: {
      const Checked<int32_t> x = Runtime::RoundToInt32(a), y = Runtime::RoundToInt32(b);
      if (!x || !y) return false;
      switch (code) {
        case IntDiv: return DivisionDefined(*x, *y) && WriteInt32(*x / *y, result);
        case Mod: return DivisionDefined(*x, *y) && WriteInt32(*x % *y, result);
        case BitAnd: return WriteInt32(*x & *y, result);
        case BitOr: return WriteInt32(*x | *y, result);
        case BitXor: return WriteInt32(*x ^ *y, result);
        default: return WriteInt32(~(*x ^ *y), result);
      }
    }
    case Minus: return WriteNumber(a - b, result);
    case Plus: return WriteNumber(a + b, result);
    case BitNot: {
      const Checked<int32_t> v = Runtime::RoundToInt32(b);
      return v && WriteInt32(~*v, result);
    }
    case Not: return WriteTruth(b == 0, result);
    case And: case Or: case Xor: case Eqv: {
      const bool at = a != 0, bt = b != 0;
      switch (code) {
        case And: return WriteTruth(at && bt, result);
        case Or: return WriteTruth(at || bt, result);
        case Xor: return WriteTruth(at != bt, result);
        default: return WriteTruth(at == bt, result);
      }
    }
    default: return false;
  }
}

}  // namespace Module1
