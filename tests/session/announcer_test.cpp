// announcer_test.cpp - when a screen reader hears the result: scripted
// typing against a fake clock, through a real Session, so each step's
// result and reason are the ones a window would show.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "announcer.h"
#include "session.h"

namespace {

using std::chrono::milliseconds;
using Clock = Announcer::Clock;

Clock::time_point At(int ms) { return Clock::time_point{} + milliseconds(ms); }

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

enum class Act { Type, Enter, Tick, Ask };

// Stands for whatever reason the session gives for the line.
constexpr char16_t kReason[] = u"<reason>";

struct Step {
  int ms;
  Act act;
  const char16_t* line;   // Type: the whole line after the keystroke
  const char16_t* heard;  // nullptr: nothing is announced
  int dueMs;              // when the next tick is wanted; -1: no timer
};

// Plays `steps` as a front end would: evaluate, tell the announcer, speak
// what it answers.
void Play(const std::vector<Step>& steps) {
  Session session;
  Announcer announcer;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "at " << s.ms << " ms"
                                    << (s.line ? " typing " + Narrow(s.line) : ""));
    std::optional<std::u16string_view> heard;
    switch (s.act) {
      case Act::Type:
        session.Evaluate(s.line);
        announcer.Changed(At(s.ms), session.result(), session.reason());
        break;
      case Act::Enter:
        heard = announcer.Enter(session.result(), session.reason());
        break;
      case Act::Tick:
        heard = announcer.Tick(At(s.ms), session.result());
        break;
      case Act::Ask:  // F1: the reason, or the result when there is one
        heard = announcer.Asked(session.result().empty() ? session.reason() : session.result());
        break;
    }
    if (s.heard == nullptr) {
      EXPECT_FALSE(heard) << "heard " << Narrow(*heard);
    } else {
      const std::u16string_view want =
          std::u16string_view(s.heard) == kReason ? std::u16string_view(session.reason())
                                                  : std::u16string_view(s.heard);
      ASSERT_FALSE(want.empty());
      EXPECT_EQ(heard.value_or(u"(nothing)"), want);
    }
    if (s.dueMs < 0) {
      EXPECT_FALSE(announcer.due());
    } else {
      EXPECT_EQ(announcer.due(), At(s.dueMs));
    }
  }
}

constexpr Act T = Act::Type, E = Act::Enter, K = Act::Tick, A = Act::Ask;

TEST(Announcer, SpeaksOnceTheTypingPausesNeverOneBehind) {
  Play({
      {0, T, u"6", nullptr, 500},
      {150, T, u"6*", nullptr, -1},  // half typed: nothing to wait for
      {300, T, u"6*7", nullptr, 800},
      {500, K, nullptr, nullptr, 800},  // a late timer of an earlier keystroke
      {800, K, nullptr, u"42", -1},
      {900, E, nullptr, nullptr, -1},  // already heard: Enter does not repeat it
      {1000, T, u"6*8", nullptr, 1500},
      {1400, T, u"6*9", nullptr, 1900},
      {1900, K, nullptr, u"54", -1},  // the line as it is now, not as it was
  });
}

TEST(Announcer, EnterSpeaksAtOnceAndThePauseThenStaysQuiet) {
  Play({
      {0, T, u"2^10", nullptr, 500},
      {100, E, nullptr, u"1024", -1},
      {600, K, nullptr, nullptr, -1},
      {700, E, nullptr, nullptr, -1},
      {800, T, u"", nullptr, -1},
      {900, E, nullptr, nullptr, -1},  // an empty line says nothing
  });
}

TEST(Announcer, AReasonOnlyOnEnterAndOnlyOnce) {
  Play({
      {0, T, u"1/", nullptr, -1},
      {600, K, nullptr, nullptr, -1},
      {700, E, nullptr, kReason, -1},
      {800, E, nullptr, nullptr, -1},
      {900, T, u"1/0", nullptr, -1},
      {1000, E, nullptr, kReason, -1},  // a new reason is heard
      {1100, T, u"1/4", nullptr, 1600},
      {1200, T, u"1/4+", nullptr, -1},  // broken again before the pause: no result to speak
      {1800, K, nullptr, nullptr, -1},
  });
}

// F1 is a question: answered at once, even when the answer was heard
// before, and Enter then does not say it again.
TEST(Announcer, AskingSpeaksAtOnceAndCountsAsSaid) {
  Play({
      {0, T, u"2*", nullptr, -1},
      {100, A, nullptr, kReason, -1},
      {200, E, nullptr, nullptr, -1},
      {300, A, nullptr, kReason, -1},  // asked again: said again
      {400, T, u"2*3", nullptr, 900},
      {500, A, nullptr, u"6", -1},     // the pause's announcement is answered already
      {900, K, nullptr, nullptr, -1},
  });
}

TEST(Announcer, AnUnchangedResultIsNotRepeatedUntilTheLineIsEmptied) {
  Play({
      {0, T, u"6*7", nullptr, 500},
      {500, K, nullptr, u"42", -1},
      {600, T, u"6*7+", nullptr, -1},
      {700, T, u"6*7+0", nullptr, 1200},
      {1200, K, nullptr, nullptr, -1},  // same result, other line: not said again
      {1300, T, u"", nullptr, -1},
      {1400, T, u"42", nullptr, 1900},
      {1900, K, nullptr, u"42", -1},  // a fresh calculation is heard
  });
}

// However fast the typing, each pause brings one announcement at most, and
// none before it; typing slower than the pause hears every new result.
TEST(Announcer, AtMostOneAnnouncementPerPauseWhateverTheRate) {
  struct Rate {
    int everyMs;
    size_t heardWhileTyping;
    size_t heardInAll;
  };
  const std::u16string line = u"1+2+3+4+5+6+7+8+9";
  for (const Rate rate : {Rate{1, 0, 1}, Rate{120, 0, 1}, Rate{499, 0, 1}, Rate{600, 8, 9}}) {
    SCOPED_TRACE(testing::Message() << "a key every " << rate.everyMs << " ms");
    Session session;
    Announcer announcer;
    std::vector<std::u16string> heard;
    // A timer that fires when due, as a front end runs it.
    auto runTimerUntil = [&](Clock::time_point now) {
      while (announcer.due() && *announcer.due() <= now) {
        if (auto said = announcer.Tick(*announcer.due(), session.result())) heard.emplace_back(*said);
      }
    };
    int ms = 0;
    for (size_t n = 1; n <= line.size(); ++n, ms += rate.everyMs) {
      runTimerUntil(At(ms));
      session.Evaluate(std::u16string_view(line).substr(0, n));
      announcer.Changed(At(ms), session.result(), session.reason());
    }
    EXPECT_EQ(heard.size(), rate.heardWhileTyping);
    runTimerUntil(At(ms + 60000));
    EXPECT_EQ(heard.size(), rate.heardInAll);
    EXPECT_EQ(heard.back(), u"45");
    EXPECT_FALSE(announcer.due());
  }
}

}  // namespace
