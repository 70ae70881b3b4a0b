// bench_main.cpp - the benchmark program: typical, typing, growth, peer.
//
//   pelmor-bench [--corpus FILE] [Google Benchmark flags]
//   pelmor-bench [--corpus FILE] --list-shared
//
// The corpus defaults to the typical corpus of the source tree.
// --list-shared prints the lines that take part in the muparser comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "corpus_io.h"
#include "engine_benchmarks.h"
#if PELMOR_HAVE_MUPARSER
#include "muparser_peer.h"
#endif

int main(int argc, char** argv) {
  std::string corpusPath = PELMOR_CORPUS_DIR "/typical.txt";
  // Take our own flag out before Google Benchmark sees the rest.
  int kept = 1;
  bool listShared = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--corpus") == 0 && i + 1 < argc) {
      corpusPath = argv[++i];
    } else if (std::strcmp(argv[i], "--list-shared") == 0) {
      listShared = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;

  try {
    const std::vector<std::u16string> corpus = Corpus::ReadExpressions(corpusPath);
    if (listShared) {
#if PELMOR_HAVE_MUPARSER
      for (const std::u16string& line : Bench::SharedArithmeticSubset(corpus))
        std::printf("%s\n", Corpus::Escape(line).c_str());
#endif
      return 0;
    }
    Bench::RegisterTypicalBenchmarks(corpus);
    Bench::RegisterTypingBenchmark(corpus);
    Bench::RegisterExplainBenchmark(corpus);
    Bench::RegisterGrowthBenchmarks();
#if PELMOR_HAVE_MUPARSER
    Bench::RegisterPeerBenchmarks(corpus);
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pelmor-bench: %s\n", e.what());
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
