// label_live.h - what screen readers find at Text1 and Label1 and hear from
// Label1: their accessible names, Label1 a polite live region, and each
// announcement raised as a live-region change and, where Windows has it, a
// UI Automation notification carrying the text.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

struct IAccPropServices;

class LabelLive {
 public:
  LabelLive() = default;
  ~LabelLive();
  LabelLive(const LabelLive&) = delete;
  LabelLive& operator=(const LabelLive&) = delete;

  void Attach(HWND text1, HWND label1);
  // Tells screen readers `text` (the result Label1 shows, or why there is none).
  void Announce(std::u16string_view text);

 private:
  using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
  using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);

  HWND text1_ = nullptr;
  HWND label1_ = nullptr;
  IAccPropServices* annotations_ = nullptr;
  // Windows 10 1709 and later; looked up at run time so that the program
  // still starts where it is missing.
  HMODULE automation_ = nullptr;
  RaiseNotification raiseNotification_ = nullptr;
  HostProvider hostProvider_ = nullptr;
};
