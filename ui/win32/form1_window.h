// form1_window.h - Form1 as a native window: the edit box Text1 with the
// label Label1 under it. Every decision about what the label shows and what
// is said is the session core's Controller; this class turns Windows'
// messages into its calls and moves text between it and Windows.
#pragma once

#include <windows.h>

#include <string>

#include "com_apartment.h"
#include "controller.h"
#include "label_live.h"
#include "label_reason.h"

class Form1Window {
 public:
  // Initialize: readies the common controls before any window exists.
  Form1Window();
  ~Form1Window();
  Form1Window(const Form1Window&) = delete;
  Form1Window& operator=(const Form1Window&) = delete;

  // Creates the window and its controls, runs Load, then shows the window.
  // False when Windows refused to create them.
  bool Open(HINSTANCE instance, int showCommand);

  HWND hwnd() const { return window_; }

  // Keeps the history of entered lines in `file` (see history_file.h).
  void UseHistoryFile(HistoryFile file) { controller_.UseHistoryFile(std::move(file)); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Where the controls go, from the stored layout and the font in use.
  void LayOut();
  bool CreateControls();
  void Form_Load();
  void Text1_Change();
  // Text1's and Label1's own keys and menus, ahead of the controls.
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
  bool HandleText1Key(UINT message, WPARAM wParam);
  void ShowLabel1Menu(LPARAM at);
  std::u16string Text1Text();
  // Shows the controller's state, then does what `reaction` asks.
  void Show();
  void React(const Reaction& reaction);
  void PutOnClipboard(const std::u16string& text);
  void ShowReference();
  // The controller's timer.
  void ScheduleTick();
  void Tick();
  // A paste into Text1, read as text from outside.
  void Paste();

  Controller controller_;
  HWND window_ = nullptr;
  HWND text1_ = nullptr;
  HWND label1_ = nullptr;
  ComApartment com_;          // before the labels, which need it until they go
  LabelReason label1Reason_;  // Label1's tooltip and accessible description
  LabelLive label1Live_;      // the names, and what screen readers hear
  bool tickTimer_ = false;  // runs only while the controller waits for a time
  HFONT font_ = nullptr;
  int dpiX_ = 96;
  int dpiY_ = 96;
  RECT text1At_{}, label1At_{};
  int clientWidth_ = 0, clientHeight_ = 0;
  // Reused on every keystroke.
  std::wstring windowText_;
  std::wstring caption_;
  bool text1Cut_ = false;  // Text1 cut the insertion being reported
};
