// terminal.cpp - termios, terminfo (through libtinfo) and the signals
// that must not leave the terminal raw.
#include "terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <curses.h>
#include <term.h>

namespace PelmorCli {

namespace {

// tputs hands every byte to a plain function; this says where they go
// during one call.
thread_local std::string* tputsTarget = nullptr;
int AppendByte(int c) {
  tputsTarget->push_back(static_cast<char>(c));
  return c;
}

std::string Expand(const char* capability) {
  std::string out;
  if (capability == nullptr) return out;
  tputsTarget = &out;
  tputs(capability, 1, AppendByte);
  tputsTarget = nullptr;
  return out;
}

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// What a signal handler needs to put the terminal back. A handler gets no
// argument, so this one copy lives at file scope, written only while no
// handler is installed.
struct SignalRestore {
  int in = -1;   // whose settings were made raw, as in Restore()
  int out = -1;  // where the leaving sequence goes
  termios saved{};
  char leave[128] = {};
  size_t leaveLength = 0;
};
SignalRestore signalRestore;
volatile sig_atomic_t resized = 0;

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

extern "C" void RestoreAndDie(int signal) {
  // Only async-signal-safe calls from here on.
  if (signalRestore.leaveLength > 0) {
    (void)!::write(signalRestore.out, signalRestore.leave, signalRestore.leaveLength);
  }
  ::tcsetattr(signalRestore.in, TCSANOW, &signalRestore.saved);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

extern "C" void NoteResize(int) { resized = 1; }

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting poll() returns for a resize
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

Terminal::~Terminal() {
  Restore();
  if (terminfoLoaded_) del_curterm(cur_term);
}

bool Terminal::Open(int inFd, int outFd, std::string& why) {
  in_ = inFd;
  out_ = outFd;
  if (::isatty(inFd) != 1 || ::isatty(outFd) != 1) {
    why = "standard input and output are not both a terminal";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
    why = "the terminal type (TERM) is " + std::string(term && *term ? "dumb" : "not set");
    return false;
  }
  int status = 0;
  if (setupterm(nullptr, outFd, &status) != OK) {
    why = "the terminal type '" + std::string(term) + "' is unknown";
    return false;
  }
  terminfoLoaded_ = true;
  cr_ = Expand(Capability("cr").c_str());
  el_ = Expand(Capability("el").c_str());
  ed_ = Expand(Capability("ed").c_str());
  ind_ = Expand(Capability("ind").c_str());
  cuu1_ = Expand(Capability("cuu1").c_str());
  clear_ = Expand(Capability("clear").c_str());
  smkx_ = Expand(Capability("smkx").c_str());
  rmkx_ = Expand(Capability("rmkx").c_str());
  // A paste arrives marked, so it can be read as text from outside.
  pasteOn_ = Expand(Capability("BE").c_str());
  pasteOff_ = Expand(Capability("BD").c_str());
  sgr0_ = Expand(Capability("sgr0").c_str());
  if (!sgr0_.empty()) dim_ = Expand(Capability("dim").c_str());
  hpa_ = Capability("hpa");
  cuf_ = Capability("cuf");
  cuf1_ = Capability("cuf1");
  if (ind_.empty()) ind_.push_back('\n');  // a line feed is what moves down and scrolls
  if (cr_.empty() || el_.empty() || cuu1_.empty() ||
      (hpa_.empty() && cuf_.empty() && cuf1_.empty())) {
    why = "the terminal '" + std::string(term) + "' cannot move its cursor or clear a line";
    return false;
  }
  if (::tcgetattr(inFd, &saved_) != 0) {
    why = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool Terminal::EnterRaw() {
  termios raw = saved_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Output processing stays on: "\n" still starts a line for messages.

  signalRestore.in = in_;
  signalRestore.out = out_;
  signalRestore.saved = saved_;
  std::string leave;
  NextLine(leave);  // below the live line, over the result
  leave += el_ + rmkx_ + pasteOff_;
  signalRestore.leaveLength = leave.size() <= sizeof signalRestore.leave ? leave.size() : 0;
  std::memcpy(signalRestore.leave, leave.data(), signalRestore.leaveLength);
  for (int s : kEndingSignals) Handle(s, RestoreAndDie);
  Handle(SIGWINCH, NoteResize);

  if (::tcsetattr(in_, TCSAFLUSH, &raw) != 0) {
    Restore();
    return false;
  }
  raw_ = true;
  return Write(smkx_ + pasteOn_);
}

void Terminal::Restore() {
  if (!raw_) return;
  raw_ = false;
  (void)Write(rmkx_ + pasteOff_);
  ::tcsetattr(in_, TCSAFLUSH, &saved_);
  for (int s : kEndingSignals) ::signal(s, SIG_DFL);
  ::signal(SIGWINCH, SIG_DFL);
}

int Terminal::Columns() const {
  winsize size{};
  if (::ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  // (term.h takes the name "columns" for a macro.)
  const int fromTerminfo = tigetnum("cols");
  return fromTerminfo > 0 ? fromTerminfo : 80;
}

int Terminal::Rows() const {
  winsize size{};
  if (::ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) return size.ws_row;
  const int fromTerminfo = tigetnum("lines");
  return fromTerminfo > 0 ? fromTerminfo : 24;
}

void Terminal::AddKeySequences(KeyDecoder& decoder) const {
  const std::pair<const char*, Key> keys[] = {
      {"kcub1", Key::Left}, {"kcuf1", Key::Right}, {"kcuu1", Key::Up},
      {"kcud1", Key::Down}, {"khome", Key::Home},  {"kend", Key::End},
      {"kdch1", Key::Delete}, {"kbs", Key::Backspace},
  };
  for (const auto& [name, key] : keys) decoder.AddSequence(Capability(name), key);
}

void Terminal::ClearBelow(std::string& out) const {
  if (!ed_.empty()) {
    out += ed_;
  } else {
    out += el_;
    out += ind_ + el_ + cuu1_;  // the result's line too
  }
}

bool Terminal::ClearToEndOfScreen(std::string& out) const {
  if (ed_.empty()) return false;
  out += ed_;
  return true;
}

void Terminal::ToColumn(int column, std::string& out) const {
  if (column <= 0) return;
  if (!hpa_.empty()) {
    out += Expand(tiparm(hpa_.c_str(), column));
  } else if (!cuf_.empty()) {
    out += Expand(tiparm(cuf_.c_str(), column));
  } else {
    const std::string right = Expand(cuf1_.c_str());
    for (int i = 0; i < column; ++i) out += right;
  }
}

bool Terminal::Write(std::string_view data) const {
  while (!data.empty()) {
    const ssize_t written = ::write(out_, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

Terminal::Input Terminal::Read(std::string& bytes, int timeoutMs) const {
  bytes.clear();
  if (resized) {
    resized = 0;
    return Input::Resized;
  }
  pollfd wait{in_, POLLIN, 0};
  const int ready = ::poll(&wait, 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) return Input::End;
    if (resized) {
      resized = 0;
      return Input::Resized;
    }
    return Input::Timeout;
  }
  if (ready == 0) return Input::Timeout;
  char buffer[4096];
  const ssize_t got = ::read(in_, buffer, sizeof buffer);
  if (got <= 0) return got < 0 && errno == EINTR ? Input::Timeout : Input::End;
  bytes.assign(buffer, static_cast<size_t>(got));
  return Input::Bytes;
}

}  // namespace PelmorCli
