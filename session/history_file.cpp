// history_file.cpp - locating, reading, setting aside and rewriting the
// history file.
#include "history_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "history.h"
#include "history_format.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Far more than 1,000 entries of the longest length can take: anything
// larger is no history, and is not read into memory.
constexpr std::uintmax_t kMaxFileBytes =
    History::kMaxEntries * (6 * HistoryFormat::kMaxEntryLength + 2);

void Report(HistoryFile& file, const std::string& message) {
  if (file.reported) return;
  file.reported = true;
  if (file.report) file.report(message);
}

std::string Shown(const fs::path& path) {
  const auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Held while a writer reads, merges and replaces the file, so that two
// programs pressing Enter at once both keep their entry. A lock that
// cannot be had (a read-only folder) does not stop the write: the rename
// still keeps the file whole.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& path) {
    const fs::path lockPath = fs::path(path).concat(".lock");
#ifdef _WIN32
    handle_ = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) {
      OVERLAPPED at{};
      if (!LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
      }
    }
#else
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) break;
      }
    }
#endif
  }
  ~WriteLock() {
#ifdef _WIN32
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);  // releases the lock
#else
    if (fd_ >= 0) ::close(fd_);
#endif
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  int fd_ = -1;
#endif
};

enum class ReadStatus { Read, Missing, Bad };

ReadStatus ReadFile(const fs::path& path, std::vector<std::u16string>& entries,
                    std::string& reason) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return ReadStatus::Missing;
  if (error) {
    reason = "cannot be read (" + error.message() + ")";
    return ReadStatus::Bad;
  }
  if (!fs::is_regular_file(status)) {
    reason = "is not a file";
    return ReadStatus::Bad;
  }
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > kMaxFileBytes) {
    reason = error ? "cannot be read (" + error.message() + ")" : "is far too large";
    return ReadStatus::Bad;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  if (in) contents << in.rdbuf();
  if (!in || in.bad()) {
    // An empty file leaves failbit after <<; only a real failure counts.
    if (!(in.is_open() && size == 0)) {
      reason = "cannot be read";
      return ReadStatus::Bad;
    }
  }
  auto parsed = HistoryFormat::Parse(contents.str(), reason);
  if (!parsed) {
    reason = "is damaged: " + reason;
    return ReadStatus::Bad;
  }
  entries = std::move(*parsed);
  if (entries.size() > History::kMaxEntries)
    entries.erase(entries.begin(),
                  entries.end() - static_cast<std::ptrdiff_t>(History::kMaxEntries));
  return ReadStatus::Read;
}

void SetAside(HistoryFile& file, const std::string& reason) {
  std::string message = "history file " + Shown(file.path) + " " + reason;
  if (file.writable) {
    const fs::path bad = fs::path(file.path).concat(".bad");
    std::error_code error;
    fs::rename(file.path, bad, error);
    message += error ? "; it could not be set aside (" + error.message() + ")"
                     : "; set aside as " + Shown(bad);
  }
  Report(file, message + "; starting a fresh history");
}

// Writes `contents` to a new file beside `path`, forces it to the disk and
// renames it over `path`: readers see the old file or the new, never a mix.
bool ReplaceFile(const fs::path& path, const std::string& contents, std::string& reason) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::random_device random;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".new-%08x", static_cast<unsigned>(random()));
  const fs::path temporary = fs::path(path).concat(suffix);
#ifdef _WIN32
  std::FILE* out = _wfopen(temporary.c_str(), L"wb");
#else
  std::FILE* out = std::fopen(temporary.c_str(), "wbe");
#endif
  if (out == nullptr) {
    reason = "cannot be written";
    return false;
  }
  bool written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size() &&
                 std::fflush(out) == 0;
#ifdef _WIN32
  written = written && _commit(_fileno(out)) == 0;
#else
  written = written && ::fsync(::fileno(out)) == 0;
#endif
  written = std::fclose(out) == 0 && written;
  if (written) {
    fs::rename(temporary, path, error);
    written = !error;
  }
  if (!written) {
    fs::remove(temporary, error);
    reason = "cannot be written";
  }
  return written;
}

}  // namespace

HistoryFile HistoryFile::ForUser(std::string program) {
  HistoryFile file;
#ifdef _WIN32
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local != nullptr && *local != L'\0') file.path = fs::path(local) / L"Pelmor" / L"history.txt";
#else
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // XDG rules: a relative value is to be ignored.
  if (state != nullptr && state[0] == '/') {
    file.path = fs::path(state) / "pelmor" / "history";
  } else if (home != nullptr && home[0] != '\0') {
    file.path = fs::path(home) / ".local" / "state" / "pelmor" / "history";
  }
#endif
  file.writable = std::getenv("PELMOR_NO_HISTORY") == nullptr;
  file.report = [program = std::move(program)](const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
    std::fflush(stderr);
  };
  return file;
}

std::vector<std::u16string> LoadHistory(HistoryFile& file) {
  std::vector<std::u16string> entries;
  if (file.path.empty()) return entries;
  std::string reason;
  if (ReadFile(file.path, entries, reason) == ReadStatus::Bad) {
    SetAside(file, reason);
    entries.clear();
  }
  return entries;
}

bool SaveToHistory(HistoryFile& file, std::u16string_view entry,
                   std::vector<std::u16string>& entries) {
  // A longer entry would make the whole file unreadable on the next load.
  if (file.path.empty() || !file.writable || entry.empty() ||
      entry.size() > HistoryFormat::kMaxEntryLength)
    return false;
  std::error_code error;
  fs::create_directories(file.path.parent_path(), error);
  WriteLock lock(file.path);
  std::vector<std::u16string> merged;
  std::string reason;
  if (ReadFile(file.path, merged, reason) == ReadStatus::Bad) {
    SetAside(file, reason);
    merged.clear();
  }
  if (merged.empty() || merged.back() != entry) merged.emplace_back(entry);
  if (merged.size() > History::kMaxEntries) merged.erase(merged.begin());
  std::string contents;
  for (const std::u16string& e : merged) HistoryFormat::AppendLine(e, contents);
  if (!ReplaceFile(file.path, contents, reason)) {
    Report(file, "history file " + Shown(file.path) + " " + reason + "; the history is kept " +
                     "only until the program ends");
    return false;
  }
  entries = std::move(merged);
  return true;
}
