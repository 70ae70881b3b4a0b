// Splitting an argument list into reused pieces.
#include <gtest/gtest.h>

#include <vector>

#include "text_ops.h"

using namespace Runtime;

TEST(TextOps, SplitKeepsEmptyPiecesAndGivesNoneForEmptyText) {
  auto split = [](std::u16string_view text) {
    std::vector<std::u16string> pieces;
    pieces.resize(SplitTextInto(text, u',', pieces));
    return pieces;
  };
  EXPECT_EQ(split(u"").size(), 0u);
  EXPECT_EQ(split(u"1,,2,"), (std::vector<std::u16string>{u"1", u"", u"2", u""}));
  EXPECT_EQ(split(u","), (std::vector<std::u16string>{u"", u""}));
}

// A reused vector keeps its longer tail; only the first `count` pieces count.
TEST(TextOps, SplitIntoReusedPiecesOverwritesOnlyTheFirstCount) {
  std::vector<std::u16string> pieces{u"old", u"old", u"old"};
  ASSERT_EQ(SplitTextInto(u"a,b", u',', pieces), 2u);
  EXPECT_EQ(pieces[0], u"a");
  EXPECT_EQ(pieces[1], u"b");
  ASSERT_EQ(SplitTextInto(u"x,y,z,w", u',', pieces), 4u);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"x", u"y", u"z", u"w"}));
}
