// muparser_peer.h - the engine side by side with muparser.
#pragma once

#include <string>
#include <vector>

namespace Bench {

// The corpus lines that muparser reads as this engine does: both evaluate
// them and muparser's value, written as our number text, is our result.
std::vector<std::u16string> SharedArithmeticSubset(const std::vector<std::u16string>& corpus);

// peer/pelmor and peer/muparser: the shared subset through each engine.
void RegisterPeerBenchmarks(const std::vector<std::u16string>& corpus);

}  // namespace Bench
