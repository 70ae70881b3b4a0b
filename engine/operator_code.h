// operator_code.h - the one-character codes that stand for operators.
//
// Before evaluation every operator word or symbol becomes the single 16-bit
// character whose value is its code. The numeric order of the codes 0..21
// is also the precedence: the flat evaluator applies them in that order.
#pragma once

namespace Module1 {

enum OperatorCode : char16_t {
  Pow = 0,           // "^"
  Div = 1,           // "/"
  Mul = 2,           // "*"
  IntDiv = 3,        // "\"
  Mod = 4,           // "mod"
  Minus = 5,         // "-", subtraction and sign
  Plus = 6,          // "+"
  Greater = 7,       // ">"
  Less = 8,          // "<"
  NotEqual = 9,      // "<>"
  LessEqual = 10,    // "<="
  GreaterEqual = 11, // ">="
  BitNot = 12,       // "bnot", prefix
  BitAnd = 13,       // "band"
  BitOr = 14,        // "bor"
  BitXor = 15,       // "bxor"
  BitEqv = 16,       // "beqv"
  Not = 17,          // "not", prefix
  And = 18,          // "and"
  Or = 19,           // "or"
  Xor = 20,          // "xor"
  Eqv = 21,          // "eqv"
  ExpMinus = 22,     // the "-" of a negative exponent: part of a number, no operator
};

inline constexpr char16_t kLastOperator = Eqv;

// Codes 0..21 are operators; every other character (ExpMinus included)
// belongs to an operand.
constexpr bool IsOperatorChar(char16_t c) { return c <= kLastOperator; }

constexpr bool IsPrefixOperator(char16_t c) { return c == BitNot || c == Not; }

}  // namespace Module1
