// growth_shapes.cpp - the patterns of the growth benchmark.
#include "growth_shapes.h"

#include <stdexcept>

namespace Corpus {
namespace {

// `unit` repeated while `tail` still fits after it, then `tail`, then spaces.
std::string Repeat(std::string_view head, std::string_view unit, std::string_view tail,
                   size_t length) {
  // Adds a unit while unit plus tail still fit. For "sum" at 16, units are added until the text
  // holds 12 characters, then "12" makes 14, and two spaces pad it: "12+12+12+12+12  ".
  std::string text(head);
  while (text.size() + unit.size() + tail.size() <= length) text += unit;
  text += tail;
  text.resize(length, ' ');
  return text;
}

// "((((1))))": as deep as the length allows.
std::string Nested(size_t length) {
  // The depth is as large as fits with the "1": a length of 16 gives 7 parentheses on each side,
  // 15 characters, and one space.
  const size_t depth = (length - 1) / 2;
  std::string text(depth, '(');
  text += '1';
  text.append(depth, ')');
  text.resize(length, ' ');
  return text;
}

}  // namespace

// Built once, on the first call. Each name must match a branch in MakeGrowthInput, which throws
// for any other name.
const std::vector<GrowthShape>& GrowthShapes() {
  static const std::vector<GrowthShape> shapes = {
      {"sum", "12+12+...+12"},
      {"signs", "1-2*-3-1-2*-3-...-1"},
      {"products", "2*3/6*2*3/6*...*2"},
      {"nesting", "((((1))))"},
      {"functions", "max(1,2)+max(3,4)+...+1"},
      {"hexadecimal", "&hff+&h1f+...+&hff"},
      {"fails-at-end", "1+2*3-4+1+2*3-4+...+"},
  };
  return shapes;
}

std::u16string MakeGrowthInput(std::string_view shape, size_t length) {
  std::string text;
  if (shape == "sum") text = Repeat("", "12+", "12", length);
  else if (shape == "signs") text = Repeat("", "1-2*-3-", "1", length);
  else if (shape == "products") text = Repeat("", "2*3/6*", "2", length);
  else if (shape == "nesting") text = Nested(length);
  else if (shape == "functions") text = Repeat("", "max(1,2)+max(3,4)+", "1", length);
  else if (shape == "hexadecimal") text = Repeat("", "&hff+&h1f+", "&hff", length);
  else if (shape == "fails-at-end") text = Repeat("", "1+2*3-4+", "", length);
  else throw std::invalid_argument("unknown growth shape");
  // Every pattern is ASCII, so widening each byte to one unit keeps the length exact.
  return std::u16string(text.begin(), text.end());
}

}  // namespace Corpus
