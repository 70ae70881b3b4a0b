// session_test.cpp - the session core: what a line shows, what Enter keeps,
// and what Up, Down and Copy give back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_file_test.h"
#include "history_format.h"
#include "product_info.h"
#include "session.h"

namespace {

struct LineCase {
  const char16_t* line;
  std::u16string result;  // empty: the banner shows
  bool reasoned;          // whether a reason is given
};

TEST(Session, ShowsTheResultOrTheBannerWithItsReason) {
  const std::vector<LineCase> cases = {
      {u"2*(3+4)^2", u"98", false},
      {u" 1 + 1 ", u"2", false},  // no trimming: the engine decides about spaces
      {u"2*(3+4)^", u"", true},
      {u"var(0)", u"", true},  // no variables offered
      {u"", u"", false},       // the resting state says nothing
  };
  Session session;
  for (const LineCase& c : cases) {
    const std::u16string_view line = c.line;
    SCOPED_TRACE(std::string(line.begin(), line.end()));
    session.Evaluate(line);
    EXPECT_EQ(session.result(), c.result);
    EXPECT_EQ(session.caption(), c.result.empty() ? std::u16string_view(Pelmor::kBanner)
                                                  : std::u16string_view(c.result));
    EXPECT_EQ(!session.reason().empty(), c.reasoned);
  }
}

// Copy gives the result in a form that evaluates again to the very result
// shown, and that a spreadsheet reads as a number: no "E+" and no "&".
TEST(Session, CopiesAResultThatPastesBack) {
  struct CopyCase {
    const char16_t* line;
    const char16_t* shown;
    const char16_t* copied;
  };
  const std::vector<CopyCase> cases = {
      {u"fac(20)", u"2.43290200817664E+18", u"2.43290200817664e18"},
      {u"1e20", u"1E+20", u"1e20"},
      {u"-1e-5*3", u"-3E-5", u"-3e-5"},
      {u"1/3", u"0.333333333333333", u"0.333333333333333"},
      {u"-5+3", u"-2", u"-2"},
      {u"&hff", u"&hff&", u"255"},
      {u"&o17", u"&o17&", u"15"},
      {u"&hffffffff", u"&hffffffff&", u"-1"},  // the 32-bit value the calculator computes with
      {u"pi", u"3.1415926536", u"3.1415926536"},
      {u"1+", u"", u""},  // the banner: nothing to copy
  };
  Session session;
  for (const CopyCase& c : cases) {
    const std::u16string_view line = c.line;
    SCOPED_TRACE(std::string(line.begin(), line.end()));
    session.Evaluate(line);
    EXPECT_EQ(session.result(), c.shown);  // the label keeps the engine's form
    const std::u16string copied = session.ResultToCopy();
    EXPECT_EQ(copied, c.copied);
    if (copied.empty()) continue;
    for (const char16_t ch : copied)
      EXPECT_TRUE(ch == u'-' || ch == u'.' || ch == u'e' || (ch >= u'0' && ch <= u'9'));
    const std::u16string shown = session.result();
    Session again;
    again.Evaluate(copied);
    if (shown.front() == u'&') {
      EXPECT_EQ(again.result(), copied);
      again.Evaluate(copied + u"-" + std::u16string(line));
      EXPECT_EQ(again.result(), u"0");  // the same number, in decimal
    } else {
      EXPECT_EQ(again.result(), shown);  // pasted back: the very result shown
    }
  }
}

TEST(Session, HandsTheVariablesToTheEngine) {
  Session session;
  const std::u16string variables[] = {u"2"};
  session.Evaluate(u"var(0)+1", variables, 1);
  EXPECT_EQ(session.result(), u"3");
  session.Evaluate(u"var(0)+1", variables, 0);  // the count decides, not the texts
  EXPECT_EQ(session.result(), u"");
  EXPECT_FALSE(session.reason().empty());
}

TEST_F(HistoryFileTest, SessionRecordsAndRecallsAcrossARestart) {
  {
    Session session;
    session.UseHistoryFile(File());
    session.Evaluate(u"2*(3+4)^2");
    session.Enter(u"2*(3+4)^2");
    session.Enter(u"");  // nothing to record
    session.Enter(u"1+");
  }
  Session again;
  again.UseHistoryFile(File());
  EXPECT_EQ(again.Older(u""), u"1+");
  EXPECT_EQ(again.Older(u"1+"), u"2*(3+4)^2");
  EXPECT_EQ(again.Newer(), u"1+");
  EXPECT_EQ(again.Newer(), u"");
  EXPECT_TRUE(reports_.empty());
}

// No front end lets a line grow that long today, but one that did must not
// make every program set the shared file aside on its next load.
TEST_F(HistoryFileTest, EnterKeepsNoLineLongerThanTheFileCanHold) {
  const std::u16string longest(HistoryFormat::kMaxEntryLength, u'1');
  const std::u16string tooLong = longest + u"1";
  {
    Session session;
    session.UseHistoryFile(File());
    session.Enter(longest);
    session.Enter(tooLong);
    EXPECT_EQ(session.history().entries(), std::vector<std::u16string>{longest});
  }
  Session again;
  again.UseHistoryFile(File());
  EXPECT_EQ(again.history().entries(), std::vector<std::u16string>{longest});
  EXPECT_TRUE(reports_.empty());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_).concat(".bad")));
}

}  // namespace
