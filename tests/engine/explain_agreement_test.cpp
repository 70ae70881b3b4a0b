// explain_agreement_test.cpp - the explanation and the evaluation never disagree.
//
// Every expression of the differential corpus, of the typical corpus and of
// the fuzzer's seeds goes through both: a failure must get a reason of its
// own (not the catch-all), a success must be reported as one, and a place
// must be a real stretch of the typed text.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corpus_io.h"
#include "evaluate_expression.h"
#include "explain_failure.h"
#include "test_support.h"

namespace {

struct Input {
  std::u16string expression;
  bool emptyVariableAsZero = false;
  bool withVariables = false;
};

// The fuzzer's variables: one empty, one that cannot evaluate.
const std::u16string kVariables[] = {u"", u"-3", u"1e20", u"2*3", u"&hff", u"1+", u"(1)"};

struct Tally {
  size_t failures = 0, successes = 0;
};

void Check(const Input& in, Tally& tally) {
  const Module1::Variables variables{kVariables, in.withVariables ? 7 : 0, in.emptyVariableAsZero};
  const std::u16string result = Module1::EvaluateExpression(in.expression, variables);
  const Module1::FailureExplanation x = Module1::ExplainFailure(in.expression, variables, SIZE_MAX);
  const std::string shown = Show(in.expression.substr(0, 200));
  if (!result.empty()) {
    ++tally.successes;
    EXPECT_EQ(x.kind, Module1::FailureKind::None) << shown << " gives " << Show(result);
    return;
  }
  ++tally.failures;
  ASSERT_NE(x.kind, Module1::FailureKind::None) << shown;
  EXPECT_FALSE(x.message.empty()) << shown;
  EXPECT_EQ(x.message.find(u"cannot be evaluated"), std::u16string::npos)
      << shown << ": " << Show(x.message);
  if (x.position > 0) {
    ASSERT_GT(x.length, 0) << shown;
    ASSERT_LE(static_cast<size_t>(x.position - 1 + x.length), in.expression.size()) << shown;
    EXPECT_EQ(x.text, in.expression.substr(static_cast<size_t>(x.position - 1),
                                           static_cast<size_t>(x.length)))
        << shown;
  }
}

TEST(ExplainAgreement, DifferentialAndTypicalCorpora) {
  Tally tally;
  for (const Corpus::RecordedCase& c :
       Corpus::ReadRecordedCases(PELMOR_CORPUS_DIR "/differential.txt"))
    Check({c.expression}, tally);
  for (const std::u16string& e : Corpus::ReadExpressions(PELMOR_CORPUS_DIR "/typical.txt"))
    Check({e}, tally);
  EXPECT_GT(tally.failures, 1000u);
  EXPECT_GT(tally.successes, 1000u);
}

// Read as the fuzzer reads them: two bytes a unit, little-endian; an odd
// last byte chooses how "var" takes an empty variable.
TEST(ExplainAgreement, FuzzerSeeds) {
  Tally tally;
  for (const auto& entry : std::filesystem::directory_iterator(PELMOR_FUZZ_SEEDS)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    Input in;
    in.withVariables = true;
    in.emptyVariableAsZero = data.size() % 2 == 1 && (data.back() & 1);
    for (size_t i = 0; i + 1 < data.size(); i += 2)
      in.expression.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    Check(in, tally);
  }
  EXPECT_GT(tally.failures + tally.successes, 500u);
}

}  // namespace
