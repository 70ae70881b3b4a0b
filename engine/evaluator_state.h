// evaluator_state.h - the working fields of one evaluation.
//
// The driver, the flat evaluator and the built-in functions share these
// fields. One evaluation owns one EvaluatorState, passed explicitly, so the
// engine is reentrant; every field is written before it is read within a
// call, so a state can be reused from one call to the next (and its buffers
// with it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "two_part_text.h"

namespace Module1 {

struct EvaluatorState {
  // Used by the evaluation driver.
  bool groupIsExponent = false;  // the group stands directly after a "^"
  std::vector<std::u16string> arguments;  // the group's text split at "," (the first argumentCount)
  int32_t groupStart = 0;        // position of the innermost "(" (or of its function name)
  int32_t groupEnd = 0;          // its ")"; then the first position after group and powers
  int32_t textLength = 0;        // length of the working text at the start of a pass
  int32_t argumentCount = 0;     // arguments in use
  int32_t argumentIndex = 0;     // the argument being evaluated

  // Shared by the driver and the flat evaluator.
  std::u16string currentText;    // text to evaluate; its value afterwards
  int32_t operatorPosition = 0;  // the operator being applied
  std::u16string rightOperand;   // value text of the right operand
  bool succeeded = false;        // currentText holds a value

  // Used by the flat evaluator only.
  int32_t currentLength = 0;     // length of currentText
  int32_t operatorCode = 0;      // the OperatorCode being applied
  int32_t rightBoundary = 0;     // first position after the right operand
  int32_t leftBoundary = 0;      // last position before the left operand
  std::u16string leftOperand;    // value text of the left operand, then the result

  // Working text of the driver, rewritten group by group (the encoded text
  // arrives in currentText). Kept in the state so that its buffers are reused.
  TwoPartText groupText;
  // An operation's result before it takes the place of leftOperand (the
  // two swap buffers, so neither is given back to the heap).
  std::u16string resultText;
  // The flat evaluator's text while it rewrites it, and room for an operand
  // that has to be copied to be read in one piece.
  TwoPartText flatText;
  std::u16string leftSlice, rightSlice;
};

}  // namespace Module1
