// growth_shapes.h - long generated inputs, to see how evaluation cost grows.
//
// A pasted text can be as long as an edit box allows: 32,767 characters.
// Each shape repeats one pattern to the requested length, so the cost per
// character at 1,000 and at 32,767 characters can be compared directly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corpus {

struct GrowthShape {
  std::string_view name;         // short, for the table
  std::string_view description;  // the pattern, as typed
};

// Every shape, in the order of the table.
const std::vector<GrowthShape>& GrowthShapes();

// The text of `shape` with exactly `length` characters (length >= 16): the
// pattern repeated, closed so that it evaluates (except the shape that is
// meant to fail at its very end), padded with trailing spaces where the
// pattern does not divide the length.
std::u16string MakeGrowthInput(std::string_view shape, size_t length);

}  // namespace Corpus
