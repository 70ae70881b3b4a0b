// label_reason.cpp - a tooltip control over Label1, and its accessible
// description set through Dynamic Annotation (IAccPropServices), which the
// system's accessible object for the label reports to screen readers.
#include "label_reason.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

namespace {

constexpr UINT_PTR kToolId = 1;
// The same text placed at the label by F1: a tracking tool, shown and
// hidden by the window rather than by the mouse.
constexpr UINT_PTR kKeyboardToolId = 2;

TOOLINFOW ToolFor(HWND parent, wchar_t* text, UINT_PTR id = kToolId) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = parent;
  tool.uId = id;
  tool.lpszText = text;
  return tool;
}

}  // namespace

LabelReason::~LabelReason() {
  if (annotations_) {
    MSAAPROPID description = PROPID_ACC_DESCRIPTION;
    if (label_) annotations_->ClearHwndProps(label_, OBJID_CLIENT, CHILDID_SELF, &description, 1);
    annotations_->Release();
  }
}

void LabelReason::Attach(HWND parent, HWND label) {
  parent_ = parent;
  label_ = label;
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, instance, nullptr);
  if (tooltip_) {
    // The tool is the label's rectangle in the parent, whose mouse messages
    // it watches; those that reach the label itself come by RelayMouse.
    wchar_t empty[] = L"";
    TOOLINFOW tool = ToolFor(parent, empty);
    tool.uFlags = TTF_SUBCLASS;
    GetWindowRect(label, &tool.rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&tool.rect), 2);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    TOOLINFOW keyboard = ToolFor(parent, empty, kKeyboardToolId);
    keyboard.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&keyboard));
    // Long reasons wrap at the label's width instead of crossing the screen.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, tool.rect.right - tool.rect.left);
  }

  // COM is the window's (ComApartment); without it CoCreateInstance fails.
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&annotations_))))
    annotations_ = nullptr;
}

void LabelReason::Set(std::u16string_view reason) {
  if (text_.size() == reason.size() && std::equal(reason.begin(), reason.end(), text_.begin()))
    return;
  text_.assign(reason.begin(), reason.end());
  if (tooltip_) {
    if (text_.empty()) SendMessageW(tooltip_, TTM_POP, 0, 0);
    TOOLINFOW tool = ToolFor(parent_, text_.data());
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // The one F1 opened belongs to the text as it is now, or goes.
    if (shownAtLabel_) ShowAtLabel(reason);
  }
  if (annotations_) {
    if (text_.empty()) {
      MSAAPROPID description = PROPID_ACC_DESCRIPTION;
      annotations_->ClearHwndProps(label_, OBJID_CLIENT, CHILDID_SELF, &description, 1);
    } else {
      annotations_->SetHwndPropStr(label_, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                   text_.c_str());
    }
    // Screen readers listening for changes hear of the new description.
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, label_, OBJID_CLIENT, CHILDID_SELF);
  }
}

void LabelReason::ShowAtLabel(std::u16string_view text) {
  if (!tooltip_) return;
  shownText_.assign(text.begin(), text.end());
  TOOLINFOW tool = ToolFor(parent_, shownText_.data(), kKeyboardToolId);
  if (shownText_.empty()) {
    if (shownAtLabel_) SendMessageW(tooltip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    shownAtLabel_ = false;
    return;
  }
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  RECT label{};
  GetWindowRect(label_, &label);
  SendMessageW(tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(label.left, label.bottom));
  SendMessageW(tooltip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  shownAtLabel_ = true;
  // The accessible description already holds the reason; a screen reader
  // hears the tooltip itself as it appears.
  NotifyWinEvent(EVENT_OBJECT_SHOW, tooltip_, OBJID_WINDOW, CHILDID_SELF);
}

void LabelReason::RelayMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tooltip_) return;
  // The tool is the label's rectangle in the parent: the point moves there.
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  MapWindowPoints(label_, parent_, &at, 1);
  MSG relayed{};
  relayed.hwnd = parent_;
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = MAKELPARAM(at.x, at.y);
  relayed.time = static_cast<DWORD>(GetMessageTime());
  GetCursorPos(&relayed.pt);
  SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}
