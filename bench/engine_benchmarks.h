// engine_benchmarks.h - registering the benchmarks of the engine itself.
#pragma once

#include <string>
#include <vector>

namespace Bench {

// typical/<n>: one corpus line per benchmark; typical/all: the whole corpus.
void RegisterTypicalBenchmarks(const std::vector<std::u16string>& corpus);
// typing: every prefix of every line, in order, as a typist triggers them.
void RegisterTypingBenchmark(const std::vector<std::u16string>& corpus);
// explain: ExplainFailure on every prefix of the corpus that fails, the
// extra work a front end does for a keystroke that shows the banner.
void RegisterExplainBenchmark(const std::vector<std::u16string>& corpus);
// growth/<shape>/<length>: the generated long inputs.
void RegisterGrowthBenchmarks();

}  // namespace Bench
