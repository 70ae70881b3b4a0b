// controller_test.cpp - what every front end shows and says: sequences a
// person makes (type, pause, Enter, Up, Down, copy, help, paste, the fix
// key) played against a fake clock, once for all front ends.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "controller.h"
#include "history_file_test.h"
#include "history_format.h"
#include "session_limits.h"
#include "product_info.h"

namespace {

using std::chrono::milliseconds;

Controller::Time At(int ms) { return Controller::Time{} + milliseconds(ms); }

std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

TEST(Controller, ShowsTheResultOrTheBannerWithItsReason) {
  struct LineCase {
    const char16_t* line;
    std::u16string result;  // empty: the banner shows
    bool reasoned;          // whether a reason is given
  };
  const std::vector<LineCase> cases = {
      {u"2*(3+4)^2", u"98", false},
      {u" 1 + 1 ", u"2", false},  // no trimming: the engine decides about spaces
      {u"2*(3+4)^", u"", true},
      {u"var(0)", u"", true},  // no variables offered
      {u"   ", u"", false},     // nothing typed but spaces: the resting state
      {u"", u"", false},        // the resting state says nothing
  };
  Controller controller;
  for (const LineCase& c : cases) {
    SCOPED_TRACE(Narrow(c.line));
    controller.Changed(At(0), c.line);
    EXPECT_EQ(controller.result(), c.result);
    EXPECT_EQ(controller.caption(), c.result.empty() ? std::u16string_view(Pelmor::kBanner)
                                                     : std::u16string_view(c.result));
    EXPECT_EQ(!controller.reason().empty(), c.reasoned);
    EXPECT_EQ(!controller.note().empty(), c.reasoned);
  }
}

// Copy gives the result in a form that evaluates again to the very result
// shown, and that a spreadsheet reads as a number: no "E+" and no "&".
TEST(Controller, CopiesAResultThatPastesBack) {
  struct CopyCase {
    const char16_t* line;
    const char16_t* shown;
    const char16_t* copied;  // empty: nothing to copy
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
      {u"1+", u"", u""},
  };
  Controller controller;
  for (const CopyCase& c : cases) {
    const std::u16string_view line = c.line;
    SCOPED_TRACE(Narrow(line));
    controller.Changed(At(0), line);
    EXPECT_EQ(controller.result(), c.shown);  // the label keeps the engine's form
    const Reaction copied = controller.Copy(At(0));
    EXPECT_EQ(copied.copy.value_or(u""), c.copied);
    if (!copied.copy) {
      EXPECT_EQ(copied.say, u"Nothing to copy");  // and the clipboard keeps what it has
      continue;
    }
    EXPECT_EQ(copied.say, u"Copied " + *copied.copy);
    const std::u16string shown = controller.result();
    Controller again;
    again.Changed(At(0), *copied.copy);
    if (shown.front() == u'&') {
      again.Changed(At(0), *copied.copy + u"-" + std::u16string(line));
      EXPECT_EQ(again.result(), u"0");  // the same number, in decimal
    } else {
      EXPECT_EQ(again.result(), shown);  // pasted back: the very result shown
    }
  }
}

// --- sequences a person makes, against a fake clock ---

enum class Act { Type, Tick, Enter, Up, Down, Copy, Help, Fix, Paste };

// Stands for the reason the controller gives for the line, fix key included.
constexpr char16_t kReason[] = u"<reason>";

struct Step {
  int ms;
  Act act;
  const char16_t* text;    // Type: the whole line after the keystroke; Paste: what is pasted at the end
  const char16_t* heard;   // what is announced; nullptr: nothing
  const char16_t* line;    // the line afterwards; nullptr: not checked
  const char16_t* second;  // the second line in view; nullptr: not checked
};

// Plays `steps` as a front end does: each event, then the reaction applied
// (a new line or an edit is reported back as a change).
void Play(Controller& c, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "at " << s.ms << " ms" << (s.text ? " with " + Narrow(s.text) : ""));
    Reaction r;
    switch (s.act) {
      case Act::Type: c.Changed(At(s.ms), s.text); break;
      case Act::Tick: r = c.Tick(At(s.ms)); break;
      case Act::Enter: r = c.Enter(At(s.ms)); break;
      case Act::Up: r = c.Older(At(s.ms)); break;
      case Act::Down: r = c.Newer(At(s.ms)); break;
      case Act::Copy: r = c.Copy(At(s.ms)); break;
      case Act::Help: r = c.Help(At(s.ms)); break;
      case Act::Fix: r = c.Fix(At(s.ms)); break;
      case Act::Paste: {
        const std::u16string before = c.line();
        const std::u16string after = before + s.text;
        c.Changed(At(s.ms), after);
        if (auto edit = c.Pasted(At(s.ms), before.size(), after.size())) r.edit = edit;
        break;
      }
    }
    if (r.line) c.Changed(At(s.ms), *r.line);
    if (r.edit) {
      std::u16string edited = c.line();
      edited.replace(r.edit->from, r.edit->to - r.edit->from, r.edit->text);
      c.Changed(At(s.ms), edited);
    }
    if (s.heard == nullptr) {
      EXPECT_FALSE(r.say) << "heard " << Narrow(*r.say);
    } else {
      const std::u16string want = std::u16string_view(s.heard) == kReason ? c.note() : std::u16string(s.heard);
      ASSERT_FALSE(want.empty());
      EXPECT_EQ(Narrow(r.say.value_or(u"(nothing)")), Narrow(want));
    }
    if (s.line) {
      EXPECT_EQ(Narrow(c.line()), Narrow(s.line));
    }
    if (s.second) {
      const std::u16string want = std::u16string_view(s.second) == kReason ? c.note() : std::u16string(s.second);
      EXPECT_EQ(Narrow(c.secondLine()), Narrow(want));
    }
  }
}

constexpr Act T = Act::Type, K = Act::Tick, E = Act::Enter, U = Act::Up, D = Act::Down, C = Act::Copy,
              H = Act::Help, F = Act::Fix, P = Act::Paste;

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

TEST(Controller, SaysWhatAPersonExpects) {
  const std::vector<Scenario> scenarios = {
      {"a result once the typing pauses, never one behind",
       {{0, T, u"6", nullptr, nullptr, u""},
        {200, T, u"6*", nullptr, nullptr, u""},
        {400, T, u"6*7", nullptr, nullptr, u""},
        {800, K, nullptr, nullptr, nullptr, nullptr},  // the pause is not over yet
        {900, K, nullptr, u"42", nullptr, u""},
        {2000, K, nullptr, nullptr, nullptr, nullptr}}},
      {"Enter says the result, even just after the pause said it",
       {{0, T, u"6*7", nullptr, nullptr, nullptr},
        {500, K, nullptr, u"42", nullptr, nullptr},
        {1100, E, nullptr, u"42", u"6*7", nullptr},
        {1300, E, nullptr, u"42", nullptr, nullptr},
        {2000, K, nullptr, nullptr, nullptr, nullptr}}},
      {"Enter before the pause says the result at once, and the pause then stays quiet",
       {{0, T, u"6*7", nullptr, nullptr, nullptr},
        {100, E, nullptr, u"42", nullptr, nullptr},
        {600, K, nullptr, nullptr, nullptr, nullptr}}},
      {"a failing line is silent while typed; its reason comes into view after the pause",
       {{0, T, u"1.50", nullptr, nullptr, u""},
        {300, K, nullptr, nullptr, nullptr, u""},
        {500, K, nullptr, nullptr, nullptr, kReason},
        {600, T, u"1.50+", nullptr, nullptr, u""},  // typing again: out of view until the next pause
        {1100, K, nullptr, nullptr, nullptr, kReason},
        {1200, E, nullptr, kReason, nullptr, kReason}}},
      {"an unchanged result is said once per calculation, again after the line was emptied",
       {{0, T, u"1+1", nullptr, nullptr, nullptr},
        {500, K, nullptr, u"2", nullptr, nullptr},
        {600, T, u"1+1 ", nullptr, nullptr, nullptr},
        {1100, K, nullptr, nullptr, nullptr, nullptr},
        {1200, T, u"", nullptr, nullptr, u""},
        {1300, T, u"2", nullptr, nullptr, nullptr},
        {1800, K, nullptr, u"2", nullptr, nullptr}}},
      {"F1 says the result or the reason, even if said before",
       {{0, T, u"6*7", nullptr, nullptr, nullptr},
        {500, K, nullptr, u"42", nullptr, nullptr},
        {700, H, nullptr, u"42", nullptr, nullptr},
        {800, T, u"6*", nullptr, nullptr, u""},
        {900, H, nullptr, kReason, nullptr, kReason}}},
      {"Up and Down say the recalled line and then its result or reason",
       {{0, T, u"6*7", nullptr, nullptr, nullptr},
        {10, E, nullptr, u"42", nullptr, nullptr},
        {20, T, u"2*", nullptr, nullptr, nullptr},
        {30, E, nullptr, kReason, nullptr, nullptr},
        {40, T, u"1", nullptr, nullptr, nullptr},
        {50, U, nullptr, u"2*: a number is missing after * (column 2)", u"2*", kReason},
        {60, U, nullptr, u"6*7 = 42", u"6*7", u""},
        {70, U, nullptr, u"No older line", u"6*7", nullptr},
        {80, D, nullptr, u"2*: a number is missing after * (column 2)", u"2*", nullptr},
        {90, D, nullptr, u"1 = 1", u"1", nullptr},
        {100, D, nullptr, u"No newer line", u"1", nullptr},
        {600, K, nullptr, nullptr, nullptr, nullptr}}},  // said already: the pause adds nothing
      {"Copy says what it copied and shows a sign for a while",
       {{0, T, u"fac(20)", nullptr, nullptr, nullptr},
        {100, C, nullptr, u"Copied 2.43290200817664e18", nullptr, u"Copied 2.43290200817664e18"},
        {600, K, nullptr, nullptr, nullptr, u"Copied 2.43290200817664e18"},  // the copy said it
        {2100, K, nullptr, nullptr, nullptr, u""}}},
      {"the fix key writes the number as the calculator writes it",
       {{0, T, u"1.50+2", nullptr, nullptr, nullptr},
        {500, K, nullptr, nullptr, nullptr,
         u"1.50 is not a number as the calculator writes it: write 1.5 (column 1). Press Ctrl+Enter to write 1.5."},
        {600, F, nullptr, nullptr, u"1.5+2", u""},
        {1100, K, nullptr, u"3.5", nullptr, u""},
        {1200, F, nullptr, u"Nothing to fix", u"1.5+2", nullptr}}},
      {"pasted numbers are read into the notation; typed ones are not",
       {{0, P, u"19.90*3", nullptr, u"19.9*3", nullptr},
        {500, K, nullptr, u"59.7", nullptr, nullptr},
        {600, T, u"", nullptr, nullptr, nullptr},
        {700, T, u"10.00", nullptr, u"10.00", nullptr},
        {800, T, u"", nullptr, nullptr, nullptr},
        {900, P, u"1+1", nullptr, u"1+1", nullptr}}},  // evaluates as it is: kept
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    Controller controller;
    Play(controller, s.steps);
  }
}

// Idle means idle: no timer runs while nothing is pending.
TEST(Controller, WantsATimerOnlyWhileSomethingIsPending) {
  Controller c;
  EXPECT_FALSE(c.due());
  c.Changed(At(0), u"1+");
  EXPECT_EQ(c.due(), At(500));  // the reason comes into view then
  c.Changed(At(300), u"1+2");
  EXPECT_EQ(c.due(), At(800));  // typing moves the pause
  c.Tick(At(800));
  EXPECT_FALSE(c.due());
  c.Changed(At(850), u"1+2+3");
  c.Copy(At(900));
  EXPECT_EQ(c.due(), At(900) + Controller::kSignLasts);  // the copy said the result: only the sign waits
  c.Tick(At(900) + Controller::kSignLasts);
  EXPECT_FALSE(c.due());
}

// The help key on an empty line opens the notation's reference.
TEST(Controller, HelpOnAnEmptyLineOpensTheReference) {
  Controller c;
  EXPECT_TRUE(c.Help(At(0)).showReference);
  c.Changed(At(0), u"1+");
  EXPECT_FALSE(c.Help(At(0)).showReference);
}

// A line from outside longer than the box holds is cut, and that is said
// with the result, in view and aloud.
TEST(Controller, ALineFromOutsideIsCutAndSaysSo) {
  std::u16string longLine = u"1";
  while (longLine.size() < Limits::kLongestLine + 100) longLine += u"+1";
  Controller c;
  const Reaction arrived = c.Arrived(At(0), longLine);
  ASSERT_TRUE(arrived.line);
  EXPECT_EQ(arrived.line->size(), Limits::kLongestLine);
  EXPECT_TRUE(c.wasCut());
  EXPECT_EQ(c.result(), u"16384");
  EXPECT_NE(c.secondLine().find(u"cut to 32,767"), std::u16string::npos);
  const Reaction said = c.Enter(At(10));
  ASSERT_TRUE(said.say);
  EXPECT_NE(said.say->find(u"cut to 32,767"), std::u16string::npos);
  EXPECT_EQ(said.say->substr(said.say->size() - 5), u"16384");
  c.Changed(At(20), u"1");
  EXPECT_FALSE(c.wasCut());  // the next change takes the note away
}

// rnd keeps the value shown: a change to the same line (a recalled line
// set into the box, Enter) draws nothing new.
TEST(Controller, AnUnchangedLineKeepsItsValue) {
  Controller c;
  c.Changed(At(0), u"rnd(1000000)");
  const std::u16string shown = c.result();
  c.Changed(At(10), u"rnd(1000000)");
  c.Enter(At(20));
  EXPECT_EQ(c.result(), shown);
}

TEST_F(HistoryFileTest, ControllerRecordsAndRecallsAcrossARestart) {
  {
    Controller c;
    c.UseHistoryFile(File());
    c.Changed(At(0), u"2*(3+4)^2");
    c.Enter(At(0));
    c.Changed(At(0), u"");
    c.Enter(At(0));  // nothing to record
    c.Changed(At(0), u"1+");
    c.Enter(At(0));
  }
  Controller again;
  again.UseHistoryFile(File());
  EXPECT_EQ(again.Older(At(0)).line, u"1+");
  EXPECT_EQ(again.Older(At(0)).line, u"2*(3+4)^2");
  EXPECT_EQ(again.Newer(At(0)).line, u"1+");
  EXPECT_EQ(again.Newer(At(0)).line, u"");
  EXPECT_TRUE(reports_.empty());
}

// A line longer than the file holds must not make every program set the
// shared file aside on its next load.
TEST_F(HistoryFileTest, EnterKeepsNoLineLongerThanTheFileCanHold) {
  const std::u16string longest(HistoryFormat::kMaxEntryLength, u'1');
  const std::u16string tooLong = longest + u"1";
  {
    Controller c;
    c.UseHistoryFile(File());
    c.Changed(At(0), longest);
    c.Enter(At(0));
    c.Changed(At(0), tooLong);
    c.Enter(At(0));
    EXPECT_EQ(c.historyEntries(), std::vector<std::u16string>{longest});
  }
  Controller again;
  again.UseHistoryFile(File());
  EXPECT_EQ(again.historyEntries(), std::vector<std::u16string>{longest});
  EXPECT_TRUE(reports_.empty());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_).concat(".bad")));
}

}  // namespace
