// expression_generator.h - the expressions of the differential check.
//
// No change to the engine may change a result unnoticed. The differential
// check evaluates a fixed set of expressions and compares each result with
// the one recorded in differential.txt. This generator makes
// that set: random expressions built from the notation's pieces (most of
// them well formed, some cut short or salted with stray characters), every
// prefix of the typical corpus, and short versions of the growth shapes. It
// is deterministic: the same build makes the same list.
#pragma once

#include <string>
#include <vector>

namespace Corpus {

// `randomCount` random expressions, then the corpus prefixes and the shapes.
std::vector<std::u16string> GenerateDifferentialExpressions(
    const std::vector<std::u16string>& typicalCorpus, size_t randomCount);

}  // namespace Corpus
