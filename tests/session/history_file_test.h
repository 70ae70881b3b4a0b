// history_file_test.h - for the tests of the history file: a file of its
// own for each test, in a folder removed afterwards, and what it reported.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "history_file.h"

// Each test gets a folder of its own under the temporary directory, and reports_ gathers every
// message the file code reports, so a test can count the reports.
class HistoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    // The folder name joins the run's random seed and the test's name, so two tests never share a
    // history file.
    dir_ = std::filesystem::temp_directory_path() /
           ("pelmor-history-test-" + std::to_string(run.random_seed()) + "-" +
            run.current_test_info()->name());
    // This clears whatever an earlier run with the same seed and test name left in the folder.
    std::filesystem::remove_all(dir_);
    path_ = dir_ / "pelmor" / "history";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  HistoryFile File() {
    HistoryFile f;
    f.path = path_;
    f.report = [this](const std::string& m) { reports_.push_back(m); };
    return f;
  }
  void Write(const std::string& contents) {
    std::filesystem::create_directories(path_.parent_path());
    std::ofstream(path_, std::ios::binary) << contents;
  }
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::filesystem::path> Leftovers() {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(path_.parent_path())) {
      const auto name = e.path().filename().string();
      // The history, its lock and the set-aside copy are expected here; any other name, such as a
      // temporary file from a save, counts as left over.
      if (name != "history" && name != "history.lock" && name != "history.bad")
        found.push_back(e.path());
    }
    return found;
  }

  std::filesystem::path dir_, path_;
  std::vector<std::string> reports_;
};
