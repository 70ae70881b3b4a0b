// form1_window.h - Form1 as a native window: the edit box Text1 with the
// label Label1 under it. Every decision about what the label says is the
// shared Form1 core's, and so are Enter, Up and Down in Text1 and what Copy
// takes; this class only moves text between it and Windows.
#pragma once

#include <windows.h>

#include <string>

#include "form1.h"
#include "announcer.h"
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
  void UseHistoryFile(HistoryFile file) { form_.UseHistoryFile(std::move(file)); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool CreateControls();
  void Form_Load();
  void Text1_Change();
  // Text1's and Label1's own keys and menus, ahead of the controls.
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);
  bool HandleText1Key(UINT message, WPARAM wParam);
  void ShowLabel1Menu(LPARAM at);
  void CopyResult();
  std::u16string Text1Text();
  // Screen readers: the announcer's timer, and what it says.
  void ScheduleAnnouncement();
  void AnnouncementDue();

  Form1 form_;
  HWND window_ = nullptr;
  HWND text1_ = nullptr;
  HWND label1_ = nullptr;
  LabelReason label1Reason_;  // Label1's tooltip and accessible description
  LabelLive label1Live_;      // the names, and what screen readers hear
  Announcer announcer_;
  bool announceTimer_ = false;  // runs only while an announcement is pending
  HFONT font_ = nullptr;
  int dpiX_ = 96;
  int dpiY_ = 96;
  // Reused on every keystroke.
  std::wstring windowText_;
  std::u16string expression_;
  std::wstring caption_;
  bool text1Cut_ = false;  // Text1 cut the insertion being reported
};
