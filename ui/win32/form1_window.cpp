// form1_window.cpp - the Win32 window: creates Form1 and its two controls and
// turns Windows' messages into the controller's calls.
#include "form1_window.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>

#include "form1_layout.h"
#include "hlp_XPSkinSupportHelper.h"
#include "session_limits.h"
#include "notation_reference.h"
#include "product_info.h"

namespace {

constexpr wchar_t kClassName[] = L"PelmorForm1";
constexpr int kText1Id = 101;
constexpr int kLabel1Id = 102;
constexpr int kCopyResultCommand = 201;  // Label1's context menu
constexpr UINT_PTR kSubclassId = 1;
// Posted when Text1 cut an insertion at its limit: comes after the change
// the insertion made, if it made one.
constexpr UINT kText1CutSettled = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;

Controller::Time Now() { return std::chrono::steady_clock::now(); }

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

bool HasSelection(HWND edit) {
  DWORD from = 0, to = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  return from != to;
}

using namespace Form1Layout;

int ToPixels(int twips, int dpi) { return MulDiv(twips, dpi, kTwipsPerInch); }

// The font dialogs and message boxes use. The structure grew in Vista;
// older systems reject the new size, so the old one is tried second.
HFONT CreateMessageFont() {
  NONCLIENTMETRICSW metrics{};
  for (UINT size : {static_cast<UINT>(sizeof metrics),
                    static_cast<UINT>(sizeof metrics - sizeof metrics.iPaddedBorderWidth)}) {
    metrics.cbSize = size;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, size, &metrics, 0))
      return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  return nullptr;
}

}  // namespace

Form1Window::Form1Window() { hlp_XPSkinSupportHelper::EnableVisualStyles(); }

Form1Window::~Form1Window() {
  if (window_) DestroyWindow(window_);
  if (font_) DeleteObject(font_);
}

bool Form1Window::Open(HINSTANCE instance, int showCommand) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  if (!RegisterClassExW(&windowClass)) return false;

  if (HDC screen = GetDC(nullptr)) {
    dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }

  font_ = CreateMessageFont();
  LayOut();
  // A fixed frame: the layout is one line and gains nothing from resizing.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const DWORD exStyle = 0;
  RECT frame = {0, 0, clientWidth_, clientHeight_};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);

  // Form1 is the caption the window has always had.
  if (!CreateWindowExW(exStyle, kClassName, L"Form1", style, CW_USEDEFAULT, CW_USEDEFAULT,
                       frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                       instance, this))
    return false;

  Form_Load();
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  return true;
}

LRESULT CALLBACK Form1Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Form1Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = self->HandleMessage(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->window_ = self->text1_ = self->label1_ = nullptr;
  }
  return result;
}

LRESULT Form1Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return CreateControls() ? 0 : -1;
    case WM_SETFOCUS:
      // Text1 is the only control that takes the focus, so it gets it
      // whenever the window is activated.
      if (text1_) SetFocus(text1_);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == text1_ && text1_ && HIWORD(wParam) == EN_CHANGE) {
        Text1_Change();
        return 0;
      }
      if (reinterpret_cast<HWND>(lParam) == text1_ && text1_ && HIWORD(wParam) == EN_MAXTEXT) {
        // The box cut what was pasted or typed at its limit, which it does
        // without a word: the label's note says so until the next change.
        text1Cut_ = true;
        PostMessageW(window_, kText1CutSettled, 0, 0);
        return 0;
      }
      if (lParam == 0 && LOWORD(wParam) == kCopyResultCommand) {
        React(controller_.Copy(Now()));
        // Typing goes on where it was, not into the label the menu came from.
        SetFocus(text1_);
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kTickTimer) {
        Tick();
        return 0;
      }
      break;
    case kText1CutSettled:
      Text1_Change();
      text1Cut_ = false;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Form1Window::LayOut() {
  // The stored layout, as long as the font fits it; a larger one (the
  // system's "make text bigger") grows the controls and the window, so that
  // neither the line nor the result is ever clipped.
  auto rect = [this](const TwipRect& at) {
    return RECT{ToPixels(at.left, dpiX_), ToPixels(at.top, dpiY_), ToPixels(at.left + at.width, dpiX_),
                ToPixels(at.top + at.height, dpiY_)};
  };
  text1At_ = rect(kText1);
  label1At_ = rect(kLabel1);
  clientWidth_ = ToPixels(kClientWidth, dpiX_);
  clientHeight_ = ToPixels(kClientHeight, dpiY_);
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  HGDIOBJ old = font_ ? SelectObject(screen, font_) : nullptr;
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  int widest = 0;
  for (const std::u16string_view text : {std::u16string_view(Pelmor::kBanner), std::u16string_view(u"-2.22044604925031E-308")}) {
    const std::wstring wide = Wide(text);
    SIZE size{};
    if (GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size)) widest = std::max<int>(widest, size.cx);
  }
  if (old) SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  const int margin = text1At_.left;
  // The edit box's frame and margins take about three pixels a side.
  const int text1Height = std::max<int>(text1At_.bottom - text1At_.top, metrics.tmHeight + 6);
  const int label1Height = std::max<int>(label1At_.bottom - label1At_.top, metrics.tmHeight + 2);
  const int width = std::max<int>(text1At_.right - text1At_.left, widest + 12);
  if (text1Height == text1At_.bottom - text1At_.top && label1Height == label1At_.bottom - label1At_.top &&
      width == text1At_.right - text1At_.left)
    return;
  const int gap = label1At_.top - text1At_.bottom;
  text1At_ = {margin, text1At_.top, margin + width, text1At_.top + text1Height};
  label1At_ = {margin, text1At_.bottom + gap, margin + width, text1At_.bottom + gap + label1Height};
  clientWidth_ = width + 2 * margin;
  clientHeight_ = label1At_.bottom + margin / 2;
}

bool Form1Window::CreateControls() {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
  auto place = [&](const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                   const RECT& at, int id) {
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                           at.right - at.left, at.bottom - at.top, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  };
  // Created in tab order: Text1 first, so it is first in the dialog
  // navigation and takes the focus.
  text1_ = place(L"EDIT", L"", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, text1At_,
                 kText1Id);
  // A read-only edit without a frame looks like a label, shows a result
  // exactly as it is ("&" included), and lets the mouse select its text.
  label1_ = place(L"EDIT", L"Label1", ES_LEFT | ES_READONLY | ES_AUTOHSCROLL, 0, label1At_,
                  kLabel1Id);
  if (!text1_ || !label1_) return false;
  // The limit every front end keeps, set rather than left to the system's
  // default (Wine's differs from Windows').
  SendMessageW(text1_, EM_SETLIMITTEXT, Limits::kLongestLine, 0);
  SetWindowSubclass(text1_, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(label1_, ControlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));

  if (font_) {
    SendMessageW(text1_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
  // On the empty line, in the box itself: what to type and where help is.
  const std::wstring cue = Wide(Controller::kLinePlaceholder);
  SendMessageW(text1_, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(cue.c_str()));
  label1Reason_.Attach(window_, label1_);
  label1Live_.Attach(text1_, label1_);
  return true;
}

void Form1Window::Form_Load() {
  // The label shows the banner, not "Label1", from the first moment on.
  Text1_Change();
}

std::u16string Form1Window::Text1Text() {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");
  const int length = GetWindowTextLengthW(text1_);
  windowText_.resize(static_cast<size_t>(length) + 1);
  const int copied = GetWindowTextW(text1_, windowText_.data(), length + 1);
  return std::u16string(windowText_.begin(), windowText_.begin() + (copied > 0 ? copied : 0));
}

void Form1Window::Text1_Change() {
  controller_.Changed(Now(), Text1Text(), text1Cut_);
  Show();
  // A cut is said in view: the tip opens at the label by itself.
  if (text1Cut_) label1Reason_.ShowAtLabel(controller_.note());
}

void Form1Window::Show() {
  const std::u16string_view caption = controller_.caption();
  caption_.assign(caption.begin(), caption.end());
  SetWindowTextW(label1_, caption_.c_str());
  label1Reason_.Set(controller_.note());
  ScheduleTick();
}

void Form1Window::React(const Reaction& reaction) {
  if (reaction.line) {
    const std::wstring text = Wide(*reaction.line);
    SetWindowTextW(text1_, text.c_str());  // notifies the change like any edit
    SendMessageW(text1_, EM_SETSEL, text.size(), text.size());
  } else if (reaction.edit) {
    // Replaced as an edit the box's undo takes back.
    const std::wstring text = Wide(reaction.edit->text);
    SendMessageW(text1_, EM_SETSEL, reaction.edit->from, reaction.edit->to);
    SendMessageW(text1_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (reaction.selectAll) SendMessageW(text1_, EM_SETSEL, 0, -1);
  if (reaction.copy) {
    PutOnClipboard(*reaction.copy);
    // A short sign, at the label, that something was copied.
    if (reaction.say) label1Reason_.ShowAtLabel(*reaction.say);
  }
  Show();
  // After the selection, which a screen reader reads out too.
  if (reaction.say) label1Live_.Announce(*reaction.say);
  if (reaction.showReference) ShowReference();
}

void Form1Window::ShowReference() {
  // The reference's lines end in LF; a message box wants CR LF.
  std::wstring text;
  for (const char c : std::string_view(Pelmor::kNotationReference)) {
    if (c == '\n') text += L'\r';
    text += static_cast<wchar_t>(static_cast<unsigned char>(c));
  }
  MessageBoxW(window_, text.c_str(), L"Pelmor notation", MB_OK | MB_ICONINFORMATION);
  SetFocus(text1_);
}

void Form1Window::Paste() {
  const std::u16string before = Text1Text();
  DefSubclassProc(text1_, WM_PASTE, 0, 0);
  const std::u16string after = Text1Text();
  const auto [from, to] = InsertedRange(before, after);
  // The box reported the change already; the reading is an edit of its own,
  // so that one undo brings back what was pasted.
  if (auto edit = controller_.Pasted(Now(), from, to)) React(EditOnly(*edit));
}

void Form1Window::ScheduleTick() {
  const auto due = controller_.due();
  if (!due) {
    if (tickTimer_) KillTimer(window_, kTickTimer);
    tickTimer_ = false;
    return;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Now());
  tickTimer_ = SetTimer(window_, kTickTimer, static_cast<UINT>(std::max<long long>(wait.count(), USER_TIMER_MINIMUM)), nullptr) != 0;
}

void Form1Window::Tick() {
  KillTimer(window_, kTickTimer);
  tickTimer_ = false;
  React(controller_.Tick(Now()));
}

LRESULT CALLBACK Form1Window::ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR selfData) {
  auto* self = reinterpret_cast<Form1Window*>(selfData);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter belongs to Text1, not to the dialog navigation.
      if (hwnd == self->text1_ && lParam != 0 &&
          reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
          reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
        return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTMESSAGE;
      break;
    case WM_KEYDOWN:
    case WM_CHAR:
      if (message == WM_KEYDOWN && wParam == VK_F1) {
        // F1 and Shift+F1: the result or the reason, said and shown at the
        // label; on an empty line, the notation's reference.
        const Reaction help = self->controller_.Help(Now());
        if (help.say) self->label1Reason_.ShowAtLabel(*help.say);
        self->React(help);
        return 0;
      }
      if (hwnd == self->label1_ && !(message == WM_CHAR && wParam == 0x03)) {
        // Typing always reaches the line, also after a click in the label.
        SetFocus(self->text1_);
        return SendMessageW(self->text1_, message, wParam, lParam);
      }
      if (hwnd == self->text1_ && self->HandleText1Key(message, wParam)) return 0;
      if (message == WM_CHAR && wParam == 0x03 && !HasSelection(hwnd)) {  // Ctrl+C
        self->React(self->controller_.Copy(Now()));
        return 0;
      }
      break;
    case WM_COPY:
      if (!HasSelection(hwnd)) {
        self->React(self->controller_.Copy(Now()));
        return 0;
      }
      break;
    case WM_PASTE:
      if (hwnd == self->text1_) {
        self->Paste();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // The label takes a click for selecting its text, but shows no caret:
      // it takes no typing.
      if (hwnd == self->label1_) {
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        HideCaret(hwnd);
        return result;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      if (hwnd == self->label1_) self->label1Reason_.RelayMouse(message, wParam, lParam);
      break;
    case WM_CONTEXTMENU:
      if (hwnd == self->label1_) {
        self->ShowLabel1Menu(lParam);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, ControlProc, kSubclassId);
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool Form1Window::HandleText1Key(UINT message, WPARAM wParam) {
  // No beep for Enter and Esc.
  if (message == WM_CHAR) return wParam == L'\r' || wParam == L'\n' || wParam == 0x1B;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (wParam) {
    case VK_RETURN:
      React(control ? controller_.Fix(Now()) : controller_.Enter(Now()));
      return true;
    case VK_UP:
      React(controller_.Older(Now()));
      return true;
    case VK_DOWN:
      React(controller_.Newer(Now()));
      return true;
    case VK_ESCAPE:
      // Cleared as an edit of the box's own, so undo brings the line back.
      if (GetWindowTextLengthW(text1_) > 0) {
        SendMessageW(text1_, EM_SETSEL, 0, -1);
        SendMessageW(text1_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
      }
      return true;
    default:
      return false;
  }
}

void Form1Window::ShowLabel1Menu(LPARAM at) {
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  if (at == -1) {  // from the keyboard: at the label
    RECT r{};
    GetWindowRect(label1_, &r);
    point = {r.left, r.bottom};
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const UINT state = controller_.result().empty() ? MF_GRAYED : MF_ENABLED;
  AppendMenuW(menu, MF_STRING | state, kCopyResultCommand, L"Copy result");
  // The chosen command comes to the window as WM_COMMAND.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0,
                 window_, nullptr);
  DestroyMenu(menu);
}

void Form1Window::PutOnClipboard(const std::u16string& result) {
  if (result.empty() || !OpenClipboard(window_)) return;
  EmptyClipboard();
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (result.size() + 1) * sizeof(wchar_t))) {
    auto* target = static_cast<wchar_t*>(GlobalLock(memory));
    std::copy(result.begin(), result.end(), target);
    target[result.size()] = L'\0';
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
}
