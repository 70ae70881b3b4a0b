// history_test.cpp - the history: the shell-like walk, the file format,
// and the file shared by several programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "history.h"
#include "history_file.h"
#include "history_file_test.h"
#include "history_format.h"

namespace fs = std::filesystem;
using Entries = std::vector<std::u16string>;

namespace {

// This widens byte by byte, so only ASCII text keeps its characters.
std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// ---------------------------------------------------------------------------
// The walk.

TEST(HistoryWalk, UpAndDownLikeAShell) {
  // Entries run oldest first. On the first step, Older is given the line in the box and keeps it,
  // so that Newer past the newest entry gives that line back.
  History h({u"1+1", u"2*3", u"4-1"});
  EXPECT_EQ(h.Older(u"typing"), u"4-1");
  EXPECT_EQ(h.Older(u"4-1"), u"2*3");
  EXPECT_EQ(h.Older(u"2*3 edited"), u"1+1");  // editing a recalled line changes nothing
  EXPECT_EQ(h.Older(u"1+1"), std::nullopt);     // the oldest: stays
  EXPECT_EQ(h.Newer(), u"2*3");
  EXPECT_EQ(h.Newer(), u"4-1");
  EXPECT_EQ(h.Newer(), u"typing");  // what was being typed comes back
  EXPECT_EQ(h.Newer(), std::nullopt);
  EXPECT_EQ(h.entries(), (Entries{u"1+1", u"2*3", u"4-1"}));
}

// With 2*3 recorded last and still in the box, the first Older gives 1+1 rather than 2*3 again,
// and Newer then brings 2*3 back.
TEST(HistoryWalk, AfterEnterUpSkipsTheLineStillShown) {
  History h;
  h.Record(u"1+1");
  h.Record(u"2*3");
  EXPECT_EQ(h.Older(u"2*3"), u"1+1");
  EXPECT_EQ(h.Newer(), u"2*3");
}

TEST(HistoryWalk, RecordSkipsEmptyAndRepeatsAndDropsTheOldest) {
  History h;
  // Record returns whether it added an entry. It returns false for an empty line and for a line
  // equal to the newest entry only.
  EXPECT_FALSE(h.Record(u""));
  EXPECT_TRUE(h.Record(u"1"));
  EXPECT_FALSE(h.Record(u"1"));
  EXPECT_TRUE(h.Record(u"2"));
  EXPECT_TRUE(h.Record(u"1"));  // equal to an older entry, not the newest
  EXPECT_EQ(h.entries(), (Entries{u"1", u"2", u"1"}));
  // Three entries plus 1200 more are cut to the newest kMaxEntries. With 200 at the front and 1199
  // at the back, that is 1000 entries.
  for (int i = 0; i < 1200; ++i) h.Record(U16(std::to_string(i)));
  EXPECT_EQ(h.entries().size(), History::kMaxEntries);
  EXPECT_EQ(h.entries().front(), u"200");
  EXPECT_EQ(h.entries().back(), u"1199");
}

TEST(HistoryWalk, EmptyHistoryGivesNothing) {
  History h;
  EXPECT_EQ(h.Older(u"x"), std::nullopt);
  EXPECT_EQ(h.Newer(), std::nullopt);
}

// ---------------------------------------------------------------------------
// The format.

TEST(HistoryFormat, EveryUnitComesBackAsItWas) {
  // Each entry holds units that the format must escape or carry through unchanged. The last entry
  // is the longest that a line may hold.
  const Entries entries = {
      u"1+2",
      u"1\n2",                          // a line break: code 10 is an operator
      u"12\r10",                        // carriage return
      std::u16string(u"a\0b", 3),       // NUL
      u"\t\x1b\x7f\x85",                // tab, escape, delete, a C1 control
      u"back\\slash \\u0041",           // must not read as an escape
      u"\u00e9\u4e2d\U0001F600",        // UTF-8 of 2, 3 and 4 bytes
      std::u16string(1, char16_t(0xD800)) + u"x" + char16_t(0xDC00),  // lone halves
      std::u16string(HistoryFormat::kMaxEntryLength, u'9'),
  };
  std::string contents;
  // AppendLine adds one line per entry to the same string, with its newline included.
  for (const auto& e : entries) HistoryFormat::AppendLine(e, contents);
  std::string reason;
  // On failure, Parse returns no value and sets a reason.
  const auto back = HistoryFormat::Parse(contents, reason);
  ASSERT_TRUE(back) << reason;
  EXPECT_EQ(*back, entries);
  // One line each, and readable where it can be.
  EXPECT_EQ(std::count(contents.begin(), contents.end(), '\n'), std::ptrdiff_t(entries.size()));
  EXPECT_NE(contents.find("1\\u000a2\n"), std::string::npos);
  EXPECT_NE(contents.find("\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\n"), std::string::npos);
}

// These are one file's contents and whether Parse accepts them. The table is shared by the parse
// test and by the set-aside test further down.
struct FileCase {
  const char* name;
  std::string contents;
  bool good;
  Entries entries;  // when good
};

// The good case at the bounds uses the digits 0, 9, a, f, A and F. Each failing digit case uses
// the ASCII character just outside one of those runs.
const std::vector<FileCase> kFileCases = {
    {"empty", "", true, {}},
    {"entries", "1+1\n2*3\n", true, {u"1+1", u"2*3"}},
    {"CRLF and blank lines", "1+1\r\n\n2*3\r\n", true, {u"1+1", u"2*3"}},
    {"escapes", "a\\u000ab\\\\\n", true, {u"a\nb\\"}},
    {"upper-case escape", "2\\u002A3\n", true, {u"2*3"}},
    // Every end of the three runs of hexadecimal digits, and just past each.
    {"hexadecimal digits at their bounds", "\\u09af\\u0AF0\n", true, {u"\u09af\u0af0"}},
    {"escape digit past 9", "\\u000:\n", false, {}},
    {"escape digit past f", "\\u000g\n", false, {}},
    {"escape digit past F", "\\u000G\n", false, {}},
    {"escape digit before a", "\\u000`\n", false, {}},
    {"escape digit before A", "\\u000@\n", false, {}},
    {"truncated last line", "1+1\n2*", false, {}},
    {"invalid UTF-8", "1+1\n\xff\xfe\n", false, {}},
    {"overlong UTF-8", "\xc0\xaf\n", false, {}},
    {"raw control character", "1\x01" "2\n", false, {}},
    {"NUL byte", std::string("1\0" "2\n", 4), false, {}},
    {"unknown escape", "1\\n2\n", false, {}},
    {"short escape", "1\\u00\n", false, {}},
    {"escape at the end", "1\\\n", false, {}},
    {"entry too long", std::string(HistoryFormat::kMaxEntryLength + 1, '1') + "\n", false, {}},
};

// Entries are compared only for accepted cases, and every rejected case must come with a reason.
TEST(HistoryFormat, FileContentsTable) {
  for (const FileCase& c : kFileCases) {
    std::string reason;
    const auto parsed = HistoryFormat::Parse(c.contents, reason);
    EXPECT_EQ(parsed.has_value(), c.good) << c.name << ": " << reason;
    if (parsed && c.good) {
      EXPECT_EQ(*parsed, c.entries) << c.name;
    }
    if (!c.good) {
      EXPECT_FALSE(reason.empty()) << c.name;
    }
  }
}

// ---------------------------------------------------------------------------
// The file.

TEST_F(HistoryFileTest, NoFileYetIsAnEmptyHistoryAndTheFirstSaveMakesIt) {
  HistoryFile f = File();
  EXPECT_TRUE(LoadHistory(f).empty());
  Entries entries;
  // SaveToHistory fills entries with the whole history as the file holds it after the save, not
  // just the new line.
  ASSERT_TRUE(SaveToHistory(f, u"1\n2", entries));
  EXPECT_EQ(entries, Entries{u"1\n2"});
  EXPECT_EQ(Read(path_), "1\\u000a2\n");
  EXPECT_TRUE(reports_.empty());
  // The save writes through a temporary name, so the folder must hold nothing but the history and
  // its lock afterwards.
  EXPECT_TRUE(Leftovers().empty());  // no temporary file stays behind
}

TEST_F(HistoryFileTest, BadFilesAreSetAsideReportedOnceAndAFreshHistoryStarts) {
  // Each bad case starts from an empty folder and a cleared report list, so exactly one report is
  // expected per case.
  for (const FileCase& c : kFileCases) {
    if (c.good) continue;
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    reports_.clear();
    Write(c.contents);
    HistoryFile f = File();
    EXPECT_TRUE(LoadHistory(f).empty());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("history.bad"), std::string::npos) << reports_[0];
    // The bad file is renamed to history.bad with its bytes unchanged, which leaves the original
    // name free.
    EXPECT_EQ(Read(fs::path(path_).concat(".bad")), c.contents);  // nothing lost
    EXPECT_FALSE(fs::exists(path_));
    Entries entries;
    // The next save starts a new file holding only its own entry, and it reports nothing more.
    ASSERT_TRUE(SaveToHistory(f, u"7", entries));
    EXPECT_EQ(Read(path_), "7\n");
    EXPECT_EQ(reports_.size(), 1u);
  }
}

TEST_F(HistoryFileTest, AnEntryLongerThanALineMayHoldIsNotWritten) {
  HistoryFile f = File();
  Entries entries{u"kept"};
  // An entry of kMaxEntryLength+1 units is refused before any writing: entries keeps its old
  // contents and no file is made.
  EXPECT_FALSE(SaveToHistory(f, std::u16string(HistoryFormat::kMaxEntryLength + 1, u'1'), entries));
  EXPECT_EQ(entries, Entries{u"kept"});
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_TRUE(reports_.empty());
}

TEST_F(HistoryFileTest, AFileDamagedWhileRunningIsSetAsideOnTheNextSave) {
  HistoryFile f = File();
  Entries entries;
  ASSERT_TRUE(SaveToHistory(f, u"1", entries));
  // This overwrites the file behind the loaded history, as another program could. The next save
  // reads the damage, sets it aside and keeps only 2.
  Write("garbage\xff\n");
  ASSERT_TRUE(SaveToHistory(f, u"2", entries));
  EXPECT_EQ(entries, Entries{u"2"});
  EXPECT_EQ(Read(fs::path(path_).concat(".bad")), "garbage\xff\n");
  EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(HistoryFileTest, UnreadableFileIsSetAside) {
  // A directory in the file's place cannot be read as a file, so it is renamed to history.bad like
  // a damaged file, and saving then still works.
  fs::create_directories(path_);  // a directory where the file should be
  HistoryFile f = File();
  EXPECT_TRUE(LoadHistory(f).empty());
  EXPECT_EQ(reports_.size(), 1u);
  EXPECT_TRUE(fs::is_directory(fs::path(path_).concat(".bad")));
  Entries entries;
  EXPECT_TRUE(SaveToHistory(f, u"3", entries));
}

TEST_F(HistoryFileTest, TooManyEntriesKeepTheNewest) {
  std::string contents;
  // 1500 lines load as their newest kMaxEntries, 500 to 1499. One more save drops 500 and puts
  // "new" at the end.
  for (int i = 0; i < 1500; ++i) contents += std::to_string(i) + "\n";
  Write(contents);
  HistoryFile f = File();
  const Entries loaded = LoadHistory(f);
  ASSERT_EQ(loaded.size(), History::kMaxEntries);
  EXPECT_EQ(loaded.front(), u"500");
  Entries entries;
  ASSERT_TRUE(SaveToHistory(f, u"new", entries));
  EXPECT_EQ(entries.size(), History::kMaxEntries);
  EXPECT_EQ(entries.front(), u"501");
  EXPECT_EQ(entries.back(), u"new");
  EXPECT_TRUE(reports_.empty());
}

TEST_F(HistoryFileTest, WritersMergeTheirEntries) {
  // Two windows and a terminal, each loaded before the others wrote.
  HistoryFile a = File(), b = File(), c = File();
  // All three load before any write. Each save merges with the file as it stands, so entries ends
  // with every line in the order saved.
  LoadHistory(a);
  LoadHistory(b);
  LoadHistory(c);
  Entries entries;
  ASSERT_TRUE(SaveToHistory(a, u"from a", entries));
  ASSERT_TRUE(SaveToHistory(b, u"from b", entries));
  ASSERT_TRUE(SaveToHistory(c, u"from c", entries));
  ASSERT_TRUE(SaveToHistory(a, u"from c", entries));  // equal to the newest: not repeated
  EXPECT_EQ(entries, (Entries{u"from a", u"from b", u"from c"}));
}

TEST_F(HistoryFileTest, WritersAtTheSameTimeLoseNothing) {
  constexpr int kWriters = 4, kEach = 40;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    // Each thread has its own HistoryFile with no report function. Four writers times forty saves
    // make 160 entries, well under kMaxEntries, so every save must reach the file.
    writers.emplace_back([this, w] {
      HistoryFile f;
      f.path = path_;
      Entries entries;
      for (int i = 0; i < kEach; ++i) {
        SaveToHistory(f, U16(std::to_string(w) + ":" + std::to_string(i)), entries);
      }
    });
  }
  for (auto& t : writers) t.join();
  HistoryFile f = File();
  const Entries all = LoadHistory(f);
  EXPECT_EQ(all.size(), size_t(kWriters * kEach));
  EXPECT_TRUE(reports_.empty());
  EXPECT_TRUE(Leftovers().empty());
}

// Started with standard input closed (a desktop launcher can do that), the
// lock file opens as descriptor 0: the lock must still be taken, and let go
// after each save, or the next save waits for ever on a lock the program
// holds itself.
TEST_F(HistoryFileTest, ALockOnDescriptorZeroIsTakenAndLetGo) {
  Write("damaged\xff\n");  // so that the first save reports, with the lock held
  const std::string lockPath = fs::path(path_).concat(".lock").string();
  bool heldWhileSaving = false;
  HistoryFile f = File();
  // This runs while the first save reports the damaged file. A separate descriptor's non-blocking
  // exclusive flock fails with EWOULDBLOCK only while the save holds the lock.
  f.report = [&](const std::string&) {
    const int probe = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    heldWhileSaving = probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (probe >= 0) ::close(probe);
  };
  // Standard input is duplicated and then closed, so the next open gets descriptor 0. It is
  // restored before any expectation is checked.
  const int savedInput = ::dup(0);
  ASSERT_GE(savedInput, 0);
  ::close(0);
  Entries entries;
  bool saved[2] = {SaveToHistory(f, u"1", entries), false};
  // F_GETFD fails on a closed descriptor, so -1 means the save closed the lock file it had opened
  // as descriptor 0.
  const bool zeroLetGo = ::fcntl(0, F_GETFD) == -1;
  if (zeroLetGo) saved[1] = SaveToHistory(f, u"2", entries);  // else it would never return
  ::dup2(savedInput, 0);
  ::close(savedInput);
  EXPECT_TRUE(heldWhileSaving);
  EXPECT_TRUE(zeroLetGo);
  EXPECT_TRUE(saved[0] && saved[1]);
  EXPECT_EQ(entries, (Entries{u"1", u"2"}));
}

TEST_F(HistoryFileTest, NotWritableLeavesTheFileAlone) {
  Write("1\n\xff\n");
  HistoryFile f = File();
  // With writable false, the damaged file is still reported once, but it is neither renamed nor
  // rewritten, and saving returns false.
  f.writable = false;
  EXPECT_TRUE(LoadHistory(f).empty());
  Entries entries;
  EXPECT_FALSE(SaveToHistory(f, u"2", entries));
  EXPECT_EQ(Read(path_), "1\n\xff\n");  // not renamed, not rewritten
  EXPECT_FALSE(fs::exists(fs::path(path_).concat(".bad")));
  EXPECT_EQ(reports_.size(), 1u);  // still said once
}

TEST_F(HistoryFileTest, UserFileFollowsTheEnvironment) {
  ::setenv("XDG_STATE_HOME", dir_.c_str(), 1);
  ::unsetenv("PELMOR_NO_HISTORY");
  // An absolute XDG_STATE_HOME gives XDG_STATE_HOME/pelmor/history; otherwise
  // HOME/.local/state/pelmor/history is used, and a set PELMOR_NO_HISTORY makes the file not
  // writable. These setenv calls change the whole process's environment.
  EXPECT_EQ(HistoryFile::ForUser("t").path, path_);
  EXPECT_TRUE(HistoryFile::ForUser("t").writable);
  ::setenv("XDG_STATE_HOME", "relative/dir", 1);  // ignored, as the convention says
  ::setenv("HOME", dir_.c_str(), 1);
  EXPECT_EQ(HistoryFile::ForUser("t").path, dir_ / ".local" / "state" / "pelmor" / "history");
  ::setenv("PELMOR_NO_HISTORY", "1", 1);
  EXPECT_FALSE(HistoryFile::ForUser("t").writable);
  ::unsetenv("PELMOR_NO_HISTORY");
}

}  // namespace
