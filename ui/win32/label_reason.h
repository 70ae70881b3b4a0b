// label_reason.h - why Label1 shows the banner, for the mouse and for screen readers.
//
// The reason is Label1's tooltip and its accessible description, so it is at
// hand without a change to the label's caption or to the window's layout.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

struct IAccPropServices;

class LabelReason {
 public:
  LabelReason() = default;
  ~LabelReason();
  LabelReason(const LabelReason&) = delete;
  LabelReason& operator=(const LabelReason&) = delete;

  // Creates the tooltip over `label`, a child of `parent`, and readies the
  // accessibility annotation. Without either the window still works.
  void Attach(HWND parent, HWND label);

  // The reason to offer; empty takes it away.
  void Set(std::u16string_view reason);

  // F1: `text` as a tooltip at the label, without the mouse (empty: none).
  // It follows later reasons as the text is edited, and goes when there is
  // none.
  void ShowAtLabel(std::u16string_view text);

  // A mouse message that reached the label itself (a label that takes the
  // mouse, to let its text be selected), passed on so the tip still shows.
  void RelayMouse(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND parent_ = nullptr;
  HWND label_ = nullptr;
  HWND tooltip_ = nullptr;
  IAccPropServices* annotations_ = nullptr;
  std::wstring text_;
  std::wstring shownText_;  // of the tooltip F1 opened
  bool shownAtLabel_ = false;
};
