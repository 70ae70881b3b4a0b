// terminal.h - the terminal under the live mode (POSIX only).
//
// Raw keyboard input, the output strings of the terminal's own terminfo
// entry (never escape sequences of our own), its width, and putting it
// back as it was: on every return, and on SIGTERM, SIGHUP, SIGINT and
// SIGQUIT before the signal ends the program.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "key_decoder.h"

namespace PelmorCli {

class Terminal {
 public:
  Terminal() = default;
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // False, with the reason, when `inFd` and `outFd` are not both a
  // terminal, TERM is unset, dumb or unknown, or the terminal cannot move
  // its cursor up and clear a line.
  bool Open(int inFd, int outFd, std::string& why);

  // Raw input (no echo, no line buffering, control keys as bytes) and the
  // keypad in the mode terminfo's key strings describe.
  bool EnterRaw();
  void Restore();

  int Columns() const;
  int Rows() const;
  void AddKeySequences(KeyDecoder& decoder) const;

  // Capability strings, padding applied, appended to `out`.
  void CarriageReturn(std::string& out) const { out += cr_; }
  void ClearToEndOfLine(std::string& out) const { out += el_; }
  // To the start of the next line, scrolling at the bottom of the screen.
  void NextLine(std::string& out) const { out += cr_ + ind_; }
  void Up(std::string& out) const { out += cuu1_; }
  // Clears from the cursor's line (at its start) to the end of the screen.
  void ClearBelow(std::string& out) const;
  // Clears from the cursor to the end of the screen, when the terminal can
  // (false when it cannot: then only ClearToEndOfLine is at hand).
  bool ClearToEndOfScreen(std::string& out) const;
  void ClearScreen(std::string& out) const { out += clear_; }
  // Fainter text, where the terminal has it, and back to normal.
  void Dim(std::string& out) const { out += dim_; }
  void Normal(std::string& out) const { out += sgr0_; }
  // From the start of a line to column `column` (0-based).
  void ToColumn(int column, std::string& out) const;

  bool Write(std::string_view data) const;

  enum class Input { Bytes, Timeout, Resized, End };
  // Waits up to `timeoutMs` (-1: for ever) for keys; Resized when the
  // window changed size meanwhile.
  Input Read(std::string& bytes, int timeoutMs) const;

 private:
  int in_ = -1, out_ = -1;
  bool terminfoLoaded_ = false;
  bool raw_ = false;
  termios saved_{};
  std::string cr_, el_, ed_, ind_, cuu1_, clear_, smkx_, rmkx_, dim_, sgr0_;
  std::string pasteOn_, pasteOff_;  // bracketed paste, where the entry has it (BE, BD)
  std::string hpa_, cuf_, cuf1_;  // unexpanded: they take a parameter
};

}  // namespace PelmorCli
