// check.cpp - every recorded expression must still give its recorded result.
//
// Each expression is evaluated twice: with a fresh state, and with one state
// reused across the whole file in file order, as a front end reuses it from
// keystroke to keystroke; so a value carried over from one call to the next
// shows up as a difference too.
#include <cstdio>
#include <exception>

#include "corpus_io.h"
#include "evaluate_expression.h"
#include "evaluator_state.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RECORDED_CASES\n", argv[0]);
    return 2;
  }
  try {
    const auto cases = Corpus::ReadRecordedCases(argv[1]);
    Module1::EvaluatorState reused;
    size_t passed = 0, failed = 0;
    for (const Corpus::RecordedCase& c : cases) {
      const std::u16string fresh = Module1::EvaluateExpression(c.expression);
      const std::u16string again = Module1::EvaluateExpression(reused, c.expression);
      if (fresh == c.result && again == c.result) {
        ++passed;
        continue;
      }
      if (++failed <= 20) {
        std::printf("MISMATCH %s\n  expected \"%s\"\n  got \"%s\" (fresh), \"%s\" (reused state)\n",
                    Corpus::Escape(c.expression).c_str(), Corpus::Escape(c.result).c_str(),
                    Corpus::Escape(fresh).c_str(), Corpus::Escape(again).c_str());
      }
    }
    std::printf("differential: %zu passed, %zu failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
