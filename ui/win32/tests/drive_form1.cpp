// drive_form1.cpp - drives a running pelmor.exe the way a person does and
// checks what its window shows.
//
//   drive_form1.exe PELMOR_EXE [--hold SIGNAL_FILE]
//
// Starts PELMOR_EXE, finds its "Form1" window with the edit box and the
// label, and checks the start-up state; then types, deletes, pastes, cuts,
// selects, undoes, both with window messages and with SendInput keystrokes,
// and after every single change compares the label with the caption that the
// same Form1 core gives for the text the box then holds. A few complete
// expressions are also pinned to their known results, so that a wrong
// result in the Windows build cannot hide behind the comparison.
//
// With --hold, the window is left open with an expression typed in, its
// screen rectangle is printed ("window X Y WIDTH HEIGHT") and the program
// waits until SIGNAL_FILE exists before closing it: time for a screenshot.
//
// Prints one "ok" or "not ok" line per check; exits 0 when all passed.
#include <windows.h>
#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>
#include <psapi.h>

#include <cstdio>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "controller.h"
#include <chrono>
#include "product_info.h"

namespace {

using Text = std::u16string;
const Text kBanner = Pelmor::kBanner;

int failures = 0;
int checks = 0;

std::string Printable(const Text& text) {
  std::string out = "\"";
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
      out += static_cast<char>(c);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out + "\"";
}

bool Check(bool passed, const std::string& what) {
  ++checks;
  if (!passed) ++failures;
  std::printf("%s - %s\n", passed ? "ok" : "not ok", what.c_str());
  std::fflush(stdout);
  return passed;
}

bool CheckText(const Text& actual, const Text& expected, const std::string& what) {
  return Check(actual == expected,
               what + ": " + Printable(actual) +
                   (actual == expected ? "" : " (expected " + Printable(expected) + ")"));
}

// Waits for something another process does. Only a guard against hanging
// for ever: every caller checks the outcome, never the time it took.
bool WaitFor(const std::function<bool()>& condition, DWORD guardMs = 20000) {
  const ULONGLONG giveUp = GetTickCount64() + guardMs;
  while (!condition()) {
    if (GetTickCount64() > giveUp) return false;
    Sleep(20);
  }
  return true;
}

// WM_GETTEXT, not GetWindowText: GetWindowText does not ask a control that
// belongs to another process.
Text TextOf(HWND hwnd) {
  const auto length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  const auto copied =
      SendMessageW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return Text(buffer.begin(), buffer.begin() + copied);
}

bool SetClipboardText(const Text& text) {
  if (!WaitFor([] { return OpenClipboard(nullptr) != FALSE; })) return false;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  bool stored = false;
  if (memory) {
    auto* target = static_cast<wchar_t*>(GlobalLock(memory));
    for (size_t i = 0; i < text.size(); ++i) target[i] = static_cast<wchar_t>(text[i]);
    target[text.size()] = L'\0';
    GlobalUnlock(memory);
    stored = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!stored) GlobalFree(memory);
  }
  CloseClipboard();
  return stored;
}

Text ClipboardText() {
  Text text;
  if (!WaitFor([] { return OpenClipboard(nullptr) != FALSE; })) return u"<clipboard busy>";
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* source = static_cast<const wchar_t*>(GlobalLock(memory))) {
      for (; *source; ++source) text += static_cast<char16_t>(*source);
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

// ---------------------------------------------------------------------------
// The window under test.

struct Program {
  PROCESS_INFORMATION process{};
  HWND form = nullptr;
  HWND text1 = nullptr;
  HWND label1 = nullptr;
  DWORD uiThread = 0;
};

struct WindowSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == search->processId && IsWindowVisible(hwnd)) search->found.push_back(hwnd);
  return TRUE;
}

// The process's visible top-level windows.
std::vector<HWND> VisibleWindowsOf(DWORD processId) {
  WindowSearch search{processId, {}};
  EnumWindows(CollectVisibleWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int VisibleTopLevelWindows(DWORD processId) {
  return static_cast<int>(VisibleWindowsOf(processId).size());
}

HWND FindForm1(DWORD processId) {
  for (HWND hwnd : VisibleWindowsOf(processId)) {
    wchar_t caption[16] = {};
    GetWindowTextW(hwnd, caption, 16);
    if (std::wstring(caption) == L"Form1") return hwnd;
  }
  return nullptr;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

bool Start(const std::wstring& exe, Program& p) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &p.process)) {
    std::printf("Bail out! cannot start the program (error %lu)\n", GetLastError());
    return false;
  }
  WaitForInputIdle(p.process.hProcess, 20000);
  // The window and its controls appear some time after the process starts;
  // look until both controls exist.
  const bool found = WaitFor(
      [&] {
        p.form = FindForm1(p.process.dwProcessId);
        if (!p.form) return false;
        // Two edit boxes in creation order: Text1, then Label1 (read-only,
        // so that its text can be selected).
        p.text1 = FindWindowExW(p.form, nullptr, L"Edit", nullptr);
        p.label1 = p.text1 ? FindWindowExW(p.form, p.text1, L"Edit", nullptr) : nullptr;
        return p.text1 && p.label1;
      },
      60000);
  if (!found) {
    std::printf("Bail out! no visible Form1 window with Text1 and Label1\n");
    return false;
  }
  p.uiThread = GetWindowThreadProcessId(p.form, nullptr);
  return true;
}

// ---------------------------------------------------------------------------
// Checking after every change.

class Driver {
 public:
  explicit Driver(Program& p) : p_(p) {}

  // The label must show what Form1 makes of the box's current text.
  bool CheckLabel(const std::string& how, const Text* pinned = nullptr) {
    const Text text = TextOf(p_.text1);
    const Text label = TextOf(p_.label1);
    oracle_.Changed(std::chrono::steady_clock::now(), text);
    const Text expected(oracle_.caption());
    bool ok = CheckText(label, expected, how + ": label for " + Printable(text));
    if (pinned) ok = CheckText(label, *pinned, how + ": known result for " + Printable(text)) && ok;
    return ok;
  }

  // Types `keys` one WM_CHAR at a time; SendMessage returns only after the
  // window has handled the character, change notification included.
  void TypeChars(const Text& keys, const Text* pinned = nullptr) {
    for (size_t i = 0; i < keys.size(); ++i) {
      const Text before = TextOf(p_.text1);
      SendMessageW(p_.text1, WM_CHAR, keys[i], 1);
      const Text after = TextOf(p_.text1);
      if (keys[i] == u'\b') {
        Check(after == before.substr(0, before.empty() ? 0 : before.size() - 1),
              "WM_CHAR backspace deletes one character: " + Printable(after));
      } else {
        Check(after == before + keys[i],
              "WM_CHAR " + Printable(Text(1, keys[i])) + " lands in Text1: " + Printable(after));
      }
      CheckLabel("WM_CHAR", i + 1 == keys.size() ? pinned : nullptr);
    }
  }

  bool BringToFront() {
    // Keystrokes go to the foreground window's focus; ask for it until Wine agrees.
    return WaitFor(
        [&] {
          if (GetForegroundWindow() == p_.form) return true;
          SetForegroundWindow(p_.form);
          return false;
        },
        10000);
  }

  // Sends keystrokes and waits until the box shows `expectedText`. Input
  // from SendInput is handled whenever the window gets to it, so the label
  // is read only once the text has arrived: the label is updated in the
  // same handling, before the window can answer WM_GETTEXT.
  bool SendKeys(std::vector<INPUT> inputs, const Text& expectedText, const std::string& how,
                const Text* pinned = nullptr) {
    if (!Send(inputs, how)) return false;
    WaitFor([&] { return TextOf(p_.text1) == expectedText; });
    const bool ok = CheckText(TextOf(p_.text1), expectedText, how + ": text in Text1");
    return CheckLabel(how, pinned) && ok;
  }

  // For keys whose effect on the text is Wine's to decide: waits until the
  // text differs from what it was.
  bool SendKeysExpectingChange(std::vector<INPUT> inputs, const std::string& how) {
    const Text before = TextOf(p_.text1);
    if (!Send(inputs, how)) return false;
    WaitFor([&] { return TextOf(p_.text1) != before; });
    const Text after = TextOf(p_.text1);
    const bool ok = Check(after != before, how + " changed the text to " + Printable(after));
    return CheckLabel(how) && ok;
  }

  bool Send(std::vector<INPUT>& inputs, const std::string& how) {
    if (!Check(BringToFront(), how + ": Form1 is the foreground window")) return false;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return Check(sent == inputs.size(), how + ": SendInput accepted every event");
  }

  static INPUT Key(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
  }

  static std::vector<INPUT> Press(WORD vk, std::initializer_list<WORD> modifiers = {}) {
    std::vector<INPUT> inputs;
    for (WORD m : modifiers) inputs.push_back(Key(m, false));
    inputs.push_back(Key(vk, false));
    inputs.push_back(Key(vk, true));
    for (auto m = modifiers.end(); m != modifiers.begin();) inputs.push_back(Key(*--m, true));
    return inputs;
  }

  // A character as it is typed on a US keyboard, the layout of the test's X
  // server: its key, with Shift where needed. (Wine's VkKeyScanW finds no
  // key for "(" and ")" on that server, so the layout is spelled out here.)
  static std::vector<INPUT> KeyFor(char16_t c) {
    static const std::u16string shiftedDigits = u")!@#$%^&*(";
    if (c >= u'A' && c <= u'Z') return Press(c, {VK_SHIFT});
    if (c >= u'a' && c <= u'z') return Press(static_cast<WORD>(c - u'a' + u'A'));
    if (c >= u'0' && c <= u'9') return Press(c);
    if (auto digit = shiftedDigits.find(c); digit != Text::npos)
      return Press(static_cast<WORD>(u'0' + digit), {VK_SHIFT});
    switch (c) {
      case u' ':
        return Press(VK_SPACE);
      case u'=':
        return Press(VK_OEM_PLUS);
      case u'+':
        return Press(VK_OEM_PLUS, {VK_SHIFT});
      case u'-':
        return Press(VK_OEM_MINUS);
      case u'/':
        return Press(VK_OEM_2);
      case u'\\':
        return Press(VK_OEM_5);
      case u',':
        return Press(VK_OEM_COMMA);
      case u'<':
        return Press(VK_OEM_COMMA, {VK_SHIFT});
      case u'.':
        return Press(VK_OEM_PERIOD);
      case u'>':
        return Press(VK_OEM_PERIOD, {VK_SHIFT});
    }
    return UnicodeFor(c);
  }

  // A character as KEYEVENTF_UNICODE packet, independent of the layout.
  static std::vector<INPUT> UnicodeFor(char16_t c) {
    std::vector<INPUT> inputs(2);
    for (int i = 0; i < 2; ++i) {
      inputs[i].type = INPUT_KEYBOARD;
      inputs[i].ki.wScan = c;
      inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
    }
    return inputs;
  }

  void TypeKeys(const Text& keys, bool unicode, const Text* pinned = nullptr) {
    for (size_t i = 0; i < keys.size(); ++i) {
      const Text expected = TextOf(p_.text1) + keys[i];
      SendKeys(unicode ? UnicodeFor(keys[i]) : KeyFor(keys[i]), expected,
               std::string(unicode ? "SendInput unicode " : "SendInput key ") +
                   Printable(Text(1, keys[i])),
               i + 1 == keys.size() ? pinned : nullptr);
    }
  }

  void SelectAll() { SendMessageW(p_.text1, EM_SETSEL, 0, -1); }

  void Clear() {
    SelectAll();
    SendMessageW(p_.text1, WM_CLEAR, 0, 0);
    CheckText(TextOf(p_.text1), u"", "cleared");
    CheckLabel("cleared", &kBanner);
  }

  Text CurrentText() { return TextOf(p_.text1); }
  HWND text1() const { return p_.text1; }
  HWND label1() const { return p_.label1; }

 private:
  Program& p_;
  Controller oracle_;  // the window's core, asked directly
};

// ---------------------------------------------------------------------------
// The checks.

// Windows itself must find the right image of icon group 1 for each use.
void CheckIcon(const std::wstring& exe) {
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!Check(module != nullptr, "pelmor.exe loads as a resource module")) return;
  HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  auto* directory = group ? static_cast<BYTE*>(LockResource(LoadResource(module, group))) : nullptr;
  if (Check(directory != nullptr, "icon group 1 exists")) {
    struct Want {
      int size;
      UINT flags;
      int id;
      const char* what;
    };
    // In colour the 32-bit images with alpha are the best fit; a monochrome
    // display still finds the two-colour one.
    for (const Want& w : {Want{32, LR_DEFAULTCOLOR, 30006, "32x32 in colour"},
                          Want{32, LR_MONOCHROME, 30001, "32x32 monochrome"},
                          Want{16, LR_DEFAULTCOLOR, 30004, "16x16"}}) {
      const int id = LookupIconIdFromDirectoryEx(directory, TRUE, w.size, w.size, w.flags);
      Check(id == w.id, std::string("icon for ") + w.what + " is image " + std::to_string(id));
    }
  }
  for (int size : {32, 16}) {
    auto icon =
        static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    ICONINFO info{};
    BITMAP mask{};
    const bool loaded =
        icon && GetIconInfo(icon, &info) && GetObjectW(info.hbmMask, sizeof mask, &mask);
    Check(loaded && mask.bmWidth == size,
          "the " + std::to_string(size) + "x" + std::to_string(size) + " icon loads");
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (icon) DestroyIcon(icon);
  }
  FreeLibrary(module);
}

// The manifest's dependency makes the loader take comctl32 version 6 from
// the side-by-side store instead of version 5 from the system directory.
void CheckCommonControls(Program& p) {
  HMODULE modules[512];
  DWORD bytes = 0;
  std::wstring comctl32;
  if (EnumProcessModules(p.process.hProcess, modules, sizeof modules, &bytes)) {
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
      wchar_t path[MAX_PATH] = {};
      GetModuleFileNameExW(p.process.hProcess, modules[i], path, MAX_PATH);
      std::wstring lower = path;
      for (auto& c : lower) c = static_cast<wchar_t>(towlower(c));
      if (lower.size() >= 12 && lower.compare(lower.size() - 12, 12, L"comctl32.dll") == 0)
        comctl32 = lower;
    }
  }
  Check(comctl32.find(L"\\winsxs\\") != std::wstring::npos &&
            comctl32.find(L"common-controls_6595b64144ccf1df_6.") != std::wstring::npos,
        "comctl32 6 from the side-by-side store is loaded: " +
            std::string(comctl32.begin(), comctl32.end()));
}

void CheckStartUp(Program& p) {
  CheckText(TextOf(p.form), u"Form1", "caption");
  CheckText(TextOf(p.text1), u"", "Text1 starts empty");
  CheckText(TextOf(p.label1), kBanner, "Label1 starts with the banner");

  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  Check(GetGUIThreadInfo(p.uiThread, &gui) && gui.hwndFocus == p.text1,
        "Text1 has the keyboard focus");

  const auto children = ChildrenOf(p.form);
  Check(children.size() == 2,
        "exactly two controls, no button (" + std::to_string(children.size()) + ")");
  Check(!children.empty() && children[0] == p.text1, "Text1 is first in the tab order");
  const auto text1Style = GetWindowLongW(p.text1, GWL_STYLE);
  Check((text1Style & WS_TABSTOP) != 0, "Text1 is a tab stop");
  Check((text1Style & ES_MULTILINE) == 0, "Text1 is single-line");
  Check((GetWindowLongW(p.label1, GWL_STYLE) & WS_TABSTOP) == 0, "Label1 is no tab stop");
  Check((GetWindowLongW(p.label1, GWL_STYLE) & ES_READONLY) != 0, "Label1 is read-only");
  Check(GetMenu(p.form) == nullptr, "no menu");
  Check(VisibleTopLevelWindows(p.process.dwProcessId) == 1, "one window, no message box");

  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  auto px = [](int twips, int dpi) { return MulDiv(twips, dpi, 1440); };

  RECT client{};
  GetClientRect(p.form, &client);
  Check(client.right == px(4680, dpiX) && client.bottom == px(705, dpiY),
        "client area " + std::to_string(client.right) + "x" + std::to_string(client.bottom) +
            " at " + std::to_string(dpiX) + "x" + std::to_string(dpiY) + " DPI");
  if (dpiX == 96 && dpiY == 96)
    Check(client.right == 312 && client.bottom == 47, "client area is 312x47 at 96 DPI");
  // A fixed size, as the Linux window has: no sizing border, no maximize box.
  const LONG formStyle = GetWindowLongW(p.form, GWL_STYLE);
  Check((formStyle & (WS_THICKFRAME | WS_MAXIMIZEBOX)) == 0, "Form1 cannot be resized or maximized");

  struct Placement {
    HWND hwnd;
    const char* name;
    int left, top, width, height;
  };
  for (const Placement& c : {Placement{p.text1, "Text1", 120, 120, 4455, 285},
                             Placement{p.label1, "Label1", 120, 480, 4455, 255}}) {
    RECT r{};
    GetWindowRect(c.hwnd, &r);
    MapWindowPoints(nullptr, p.form, reinterpret_cast<POINT*>(&r), 2);
    const bool placed = r.left == px(c.left, dpiX) && r.top == px(c.top, dpiY) &&
                        r.right - r.left == px(c.width, dpiX) &&
                        r.bottom - r.top == px(c.height, dpiY);
    Check(placed, std::string(c.name) + " at " + std::to_string(r.left) + "," +
                      std::to_string(r.top) + " size " + std::to_string(r.right - r.left) + "x" +
                      std::to_string(r.bottom - r.top));
  }
}

// A typed expression in steps: after the last key of a step the label must
// show `result` (nullptr: only the comparison with Form1 for each key).
struct Step {
  const char16_t* keys;
  const char16_t* result;
};

struct Typing {
  const char* name;
  std::vector<Step> steps;
};

const char16_t* const B = Pelmor::kBanner;

// Expressions typed key by key. The results in these tables need the real
// engine; the per-key comparison with Form1 does not.
const std::vector<Typing> kTypings = {
    {"grouping and power",
     {{u"2", u"2"}, {u"*", B}, {u"(3+4", nullptr}, {u")", u"14"}, {u"^", B}, {u"2", u"98"}}},
    {"incomplete, then deleted", {{u"1", u"1"}, {u"+", B}, {u"\b", u"1"}, {u"\b", B}}},
    {"var is never available",
     {{u"v", B}, {u"a", B}, {u"r", B}, {u"(", B}, {u"0", B}, {u")", B}, {u"+1", B}}},
    {"comparison and logic", {{u"1<2 and 3>2", u"1"}}},
    {"function", {{u"max(2,7,5)", u"7"}}},
};

// Texts pasted whole, with their results.
struct Pasted {
  const char16_t* text;
  const char16_t* result;
};
const Pasted kPastes[] = {
    // A tab is code 9, the notation's "<>": pasted, it is an operator.
    {u"1\t2", u"1"},
    {u"3\t3", u"0"},
    {u"max(1,var(0))", B},
    // Long results show the number text of the Windows build (its
    // to_chars/from_chars and SSE2 doubles) digit for digit.
    {u"1/3", u"0.333333333333333"},
    {u"2^70", u"1.18059162071741E+21"},
    {u"sqr(2)", u"1.4142135623731"},
    {u"1e-5*1", u"1E-5"},
};

void CheckWmCharTyping(Program& p, Driver& s) {
  for (const Typing& t : kTypings) {
    std::printf("# WM_CHAR: %s\n", t.name);
    s.Clear();
    for (const Step& step : t.steps) {
      const Text result = step.result ? Text(step.result) : Text();
      s.TypeChars(step.keys, step.result ? &result : nullptr);
    }
    Check(VisibleTopLevelWindows(p.process.dwProcessId) == 1, "still one window, no message box");
  }
}

void CheckSendInputTyping(Driver& s) {
  const Text ninetyEight = u"98", one = u"1";
  std::printf("# SendInput: keys of the keyboard layout\n");
  s.Clear();
  s.TypeKeys(u"2*(3+4)^2", false, &ninetyEight);
  s.SendKeys(Driver::Press(VK_BACK), u"2*(3+4)^", "SendInput Backspace", &kBanner);
  s.SendKeys(Driver::Press(VK_HOME), u"2*(3+4)^", "SendInput Home");
  s.SendKeys(Driver::Press(VK_DELETE), u"*(3+4)^", "SendInput Delete", &kBanner);

  std::printf("# SendInput: unicode packets\n");
  s.Clear();
  s.TypeKeys(u"50%*2", true, &one);
}

void CheckClipboardEditing(Driver& s) {
  std::printf("# paste, cut, select all and delete, undo (messages)\n");
  const Text seven = u"7", twelve = u"12", fortySix = u"46";
  s.Clear();
  Check(SetClipboardText(u"max(2,7,5)"), "clipboard holds max(2,7,5)");
  SendMessageW(s.text1(), WM_PASTE, 0, 0);
  CheckText(s.CurrentText(), u"max(2,7,5)", "WM_PASTE");
  s.CheckLabel("WM_PASTE", &seven);

  s.Clear();
  s.TypeChars(u"12+34");
  SendMessageW(s.text1(), EM_SETSEL, 2, 5);
  SendMessageW(s.text1(), WM_CUT, 0, 0);
  CheckText(s.CurrentText(), u"12", "WM_CUT of \"+34\"");
  s.CheckLabel("WM_CUT", &twelve);
  CheckText(ClipboardText(), u"+34", "the cut text is on the clipboard");
  SendMessageW(s.text1(), EM_SETSEL, 2, 2);
  SendMessageW(s.text1(), WM_PASTE, 0, 0);
  CheckText(s.CurrentText(), u"12+34", "pasted back");
  s.CheckLabel("WM_PASTE", &fortySix);

  s.SelectAll();
  SendMessageW(s.text1(), WM_KEYDOWN, VK_DELETE, 0x01530001);
  SendMessageW(s.text1(), WM_KEYUP, VK_DELETE, 0xC1530001);
  CheckText(s.CurrentText(), u"", "select all and Delete");
  s.CheckLabel("select all and Delete", &kBanner);

  // Wine's undo differs in detail from Windows' (and notifies twice); what
  // matters is that the label fits the text the undo leaves.
  s.TypeChars(u"1+1");
  s.SelectAll();
  SendMessageW(s.text1(), WM_PASTE, 0, 0);
  // Pasted alone, "+34" is read as the calculator writes it.
  CheckText(s.CurrentText(), u"34", "paste over the selection");
  const Text beforeUndo = s.CurrentText();
  SendMessageW(s.text1(), EM_UNDO, 0, 0);
  Check(s.CurrentText() != beforeUndo, "EM_UNDO changed the text to " + Printable(s.CurrentText()));
  s.CheckLabel("EM_UNDO");

  for (const Pasted& paste : kPastes) {
    s.Clear();
    Check(SetClipboardText(paste.text), "clipboard holds " + Printable(paste.text));
    SendMessageW(s.text1(), WM_PASTE, 0, 0);
    CheckText(s.CurrentText(), paste.text, "WM_PASTE keeps the text as it is");
    const Text result = paste.result;
    s.CheckLabel("WM_PASTE", &result);
  }
}

void CheckKeyboardEditing(Driver& s) {
  std::printf("# paste, cut, select all and delete, undo (keyboard)\n");
  const Text twentyOne = u"21", fourteen = u"14";
  s.Clear();
  s.TypeChars(u"2*7");
  Check(SetClipboardText(u"+7"), "clipboard holds +7");
  s.SendKeys(Driver::Press('V', {VK_CONTROL}), u"2*7+7", "Ctrl+V", &twentyOne);
  s.SendKeys(Driver::Press(VK_LEFT, {VK_SHIFT}), u"2*7+7", "Shift+Left");
  s.SendKeys(Driver::Press(VK_LEFT, {VK_SHIFT}), u"2*7+7", "Shift+Left");
  s.SendKeys(Driver::Press('X', {VK_CONTROL}), u"2*7", "Ctrl+X", &fourteen);
  CheckText(ClipboardText(), u"+7", "Ctrl+X put the selection on the clipboard");
  s.SendKeysExpectingChange(Driver::Press('Z', {VK_CONTROL}), "Ctrl+Z");
  s.SendKeys(Driver::Press('A', {VK_CONTROL}), s.CurrentText(), "Ctrl+A");
  s.SendKeys(Driver::Press(VK_DELETE), u"", "Delete after Ctrl+A", &kBanner);
}

bool Close(Program& p);

// Keystrokes reach the window through its input queue; a key that changes
// the text afterwards shows that everything before it was handled.
void Settle(Driver& s) {
  const Text before = s.CurrentText();
  s.SendKeys(Driver::Press(VK_END), before, "End");
  s.SendKeys(Driver::KeyFor(u'0'), before + u"0", "a key to settle");
  s.SendKeys(Driver::Press(VK_BACK), before, "Backspace to settle");
}

// The window that has the keyboard focus in pelmor.exe.
HWND FocusOf(Program& p) {
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  return GetGUIThreadInfo(p.uiThread, &gui) ? gui.hwndFocus : nullptr;
}

// A left click at screen point (x, y).
void ClickAt(Driver& s, int x, int y) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> click(3);
  for (INPUT& in : click) {
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(x, 65535, width - 1);
    in.mi.dy = MulDiv(y, 65535, height - 1);
  }
  click[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  click[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  s.Send(click, "a click");
}

void CheckCopy(Program& p, Driver& s) {
  std::printf("# copying the result\n");
  s.Clear();
  s.TypeChars(u"2*(3+4)^2");
  Check(SetClipboardText(u"old"), "clipboard holds old");
  s.SendKeys(Driver::Press('C', {VK_CONTROL}), u"2*(3+4)^2", "Ctrl+C with nothing selected");
  Check(WaitFor([] { return ClipboardText() == u"98"; }), "Ctrl+C copied the result");
  CheckText(ClipboardText(), u"98", "clipboard");

  s.TypeChars(u"+");
  Check(SetClipboardText(u"old"), "clipboard holds old");
  s.SendKeys(Driver::Press('C', {VK_CONTROL}), u"2*(3+4)^2+", "Ctrl+C while the banner shows");
  Settle(s);
  CheckText(ClipboardText(), u"old", "the banner is not copied: the clipboard keeps its text");

  SendMessageW(s.text1(), EM_SETSEL, 2, 7);
  s.SendKeys(Driver::Press('C', {VK_CONTROL}), u"2*(3+4)^2+", "Ctrl+C with a selection");
  Check(WaitFor([] { return ClipboardText() == u"(3+4)"; }), "Ctrl+C copied the selection");

  // Label1: its text can be selected and copied, and its menu copies the result.
  s.Clear();
  s.TypeChars(u"max(2,7,5)");
  SendMessageW(s.label1(), EM_SETSEL, 0, -1);
  SendMessageW(s.label1(), WM_COPY, 0, 0);
  CheckText(ClipboardText(), u"7", "Label1's selected text copied");
  SendMessageW(s.label1(), EM_SETSEL, 0, 0);

  Check(SetClipboardText(u"old"), "clipboard holds old");
  RECT r{};
  GetWindowRect(s.label1(), &r);
  // A click on the label gives it the focus, as the right click before its
  // menu does.
  ClickAt(s, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Check(WaitFor([&] { return FocusOf(p) == s.label1(); }), "a click gives Label1 the focus");
  PostMessageW(s.label1(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(s.label1()),
               MAKELPARAM(r.left + 5, r.top + 5));
  HWND menuWindow = nullptr;
  Check(WaitFor([&] {
          menuWindow = FindWindowW(L"#32768", nullptr);
          return menuWindow != nullptr && IsWindowVisible(menuWindow);
        }),
        "Label1's context menu opened");
  // (Wine gives no other process the menu's item texts: the item is known
  // by what choosing it does.)
  std::vector<INPUT> choose = Driver::Press(VK_DOWN);
  for (const INPUT& in : Driver::Press(VK_RETURN)) choose.push_back(in);
  SendInput(static_cast<UINT>(choose.size()), choose.data(), sizeof(INPUT));
  Check(WaitFor([] { return ClipboardText() == u"7"; }), "Copy result put 7 on the clipboard");
  // (the window, and the tip that says what was copied)
  Check(WaitFor([&] {
          const HWND menu = FindWindowW(L"#32768", nullptr);
          return menu == nullptr || !IsWindowVisible(menu);
        }),
        "the menu closed");
  Check(WaitFor([&] { return FocusOf(p) == s.text1(); }), "after Copy result Text1 has the focus again");

  // Typing after a click in the label reaches the line, not the label.
  const Text before = s.CurrentText();
  // (the copy's sign may lie over the label: the focus is given as a click gives it)
  SetForegroundWindow(p.form);
  ClickAt(s, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  if (FocusOf(p) != s.label1()) PostMessageW(s.label1(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)),
                                PostMessageW(s.label1(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  Check(WaitFor([&] { return FocusOf(p) == s.label1(); }), "clicked into Label1 again");
  std::vector<INPUT> plusOne = Driver::Press(VK_ADD);
  for (const INPUT& in : Driver::Press('1')) plusOne.push_back(in);
  SendInput(static_cast<UINT>(plusOne.size()), plusOne.data(), sizeof(INPUT));
  // (where the caret was: the text gains "+1")
  Check(WaitFor([&] { return s.CurrentText().size() == before.size() + 2 && s.CurrentText().find(u"+1") != Text::npos; }),
        "typed after a click in the label, the keys reach Text1: " + Printable(s.CurrentText()));
  Check(WaitFor([&] { return FocusOf(p) == s.text1(); }), "and Text1 has the focus");

  // What is copied pastes back: the label keeps the engine's form.
  s.Clear();
  s.TypeChars(u"fac(20)");
  CheckText(TextOf(s.label1()), u"2.43290200817664E+18", "the label shows the engine's form");
  s.SendKeys(Driver::Press('C', {VK_CONTROL}), u"fac(20)", "Ctrl+C of a large result");
  Check(WaitFor([] { return ClipboardText() == u"2.43290200817664e18"; }),
        "Ctrl+C copied 2.43290200817664e18, the form the calculator reads back");
  s.Clear();
  SendMessageW(s.text1(), WM_PASTE, 0, 0);
  CheckText(TextOf(s.label1()), u"2.43290200817664E+18", "the copied result pasted back");
}

void CheckHistory(Driver& s) {
  std::printf("# Enter, Up and Down\n");
  const Text three = u"3", fortyTwo = u"42";
  s.Clear();
  s.TypeChars(u"1+2");
  s.SendKeys(Driver::Press(VK_RETURN), u"1+2", "Enter", &three);
  DWORD from = 1, to = 0;
  SendMessageW(s.text1(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  Check(from == 0 && to == 3, "Enter selected the whole line");
  s.SendKeys(Driver::KeyFor(u'7'), u"7", "typing replaces the selection");
  s.TypeKeys(u"*6", false, &fortyTwo);
  s.SendKeys(Driver::Press(VK_RETURN), u"7*6", "Enter", &fortyTwo);
  s.SendKeys(Driver::Press(VK_UP), u"1+2", "Up goes past the line shown", &three);
  s.SendKeys(Driver::Press(VK_DOWN), u"7*6", "Down", &fortyTwo);
  s.SendKeys(Driver::Press(VK_DOWN), u"7*6", "Down: back to the line being typed", &fortyTwo);
  Check(s.CurrentText() == u"7*6", "the walk ends at the typed line");
}

// After a restart, Up brings back the last line entered before it.
void CheckHistoryAfterRestart(const std::wstring& exe, const std::wstring& folder) {
  std::printf("# the history after a restart\n");
  Program again;
  if (!Check(Start(exe, again), "started again")) return;
  Driver s(again);
  const Text fortyTwo = u"42", three = u"3";
  s.SendKeys(Driver::Press(VK_UP), u"7*6", "Up after the restart", &fortyTwo);
  s.SendKeys(Driver::Press(VK_UP), u"1+2", "Up again", &three);
  Close(again);
  std::string contents;
  if (FILE* f = _wfopen((folder + L"\\Pelmor\\history.txt").c_str(), L"rb")) {
    char buffer[4096];
    contents.assign(buffer, fread(buffer, 1, sizeof buffer, f));
    fclose(f);
  }
  Check(contents.ends_with("1+2\n7*6\n"),
        "%LOCALAPPDATA%\\Pelmor\\history.txt holds the lines: " + contents);
}

// ---------------------------------------------------------------------------
// Label1's reason for the banner, read as the mouse and a screen reader get it.

// The tooltip control pelmor.exe keeps over Label1: a hidden top-level
// window of the process, owned by Form1.
HWND TooltipOf(Program& p) {
  HWND found = nullptr;
  for (HWND hwnd = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); hwnd && !found;
       hwnd = FindWindowExW(nullptr, hwnd, TOOLTIPS_CLASSW, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == p.process.dwProcessId && GetWindow(hwnd, GW_OWNER) == p.form) found = hwnd;
  }
  return found;
}

// The tool's text. The control answers into memory of its own process, so
// the question and the buffer for the answer are placed there.
Text TooltipText(Program& p, HWND tooltip, UINT_PTR toolId = 1) {
  constexpr size_t kChars = 1024;
  const size_t bytes = sizeof(TOOLINFOW) + kChars * sizeof(wchar_t);
  HANDLE process = p.process.hProcess;
  auto* remote = static_cast<BYTE*>(
      VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!remote) return u"<no memory in pelmor.exe>";
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = p.form;
  tool.uId = toolId;
  tool.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof tool);
  std::wstring text(kChars, L'\0');
  SIZE_T moved = 0;
  Text result = u"<unreadable>";
  if (WriteProcessMemory(process, remote, &tool, sizeof tool, &moved) &&
      WriteProcessMemory(process, remote + sizeof tool, text.data(), kChars * sizeof(wchar_t), &moved)) {
    SendMessageW(tooltip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(remote));
    if (ReadProcessMemory(process, remote + sizeof tool, text.data(), kChars * sizeof(wchar_t), &moved))
      result.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(wcsnlen(text.data(), kChars)));
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return result;
}

// A text of the window's accessible object (its name or its description,
// as `get` asks), as a screen reader reads it.
Text AccessibleText(HWND hwnd, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))) ||
      !accessible)
    return u"<no accessible object>";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  Text result;
  if (SUCCEEDED((accessible->*get)(self, &text)) && text) {
    result.assign(text, text + SysStringLen(text));
    SysFreeString(text);
  }
  accessible->Release();
  return result;
}

// What a screen reader reads as the window's accessible description.
Text AccessibleDescription(HWND hwnd) { return AccessibleText(hwnd, &IAccessible::get_accDescription); }

// Whether this system reports a description set through Dynamic Annotation,
// tried on a static control of our own.
bool AnnotationsAreReported() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  IAccPropServices* services = nullptr;
  bool reported = false;
  if (probe && SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IAccPropServices,
                                          reinterpret_cast<void**>(&services)))) {
    if (SUCCEEDED(services->SetHwndPropStr(probe, OBJID_CLIENT, CHILDID_SELF,
                                           PROPID_ACC_DESCRIPTION, L"probe description")))
      reported = AccessibleDescription(probe) == u"probe description";
    services->Release();
  }
  if (probe) DestroyWindow(probe);
  return reported;
}

// While the banner stands for a text that cannot be evaluated, the tooltip
// and the accessible description give Form1's reason; the caption stays the
// banner and the reason goes once the text evaluates again.
void CheckReasons(Program& p, Driver& s) {
  std::printf("# the reason for the banner: Label1's tooltip and accessible description\n");
  const HWND tooltip = TooltipOf(p);
  if (!Check(tooltip != nullptr, "a tooltip control is owned by Form1")) return;
  const bool annotations = AnnotationsAreReported();
  if (!annotations)
    std::printf("# this system reports no Dynamic Annotation (Wine's oleacc): the accessible "
                "description is compared on Windows only\n");

  struct Reason {
    const char16_t* keys;
    const char16_t* reason;  // empty: the text evaluates
  };
  const Reason steps[] = {
      {u"1.50", u"1.50 is not a number as the calculator writes it: write 1.5 (column 1). Press Ctrl+Enter to write 1.5."},
      {u"+2", u"1.50 is not a number as the calculator writes it: write 1.5 (column 1). Press Ctrl+Enter to write 1.5."},
      {u"\b\b\b", u""},  // "1.5": evaluates
      {u"*(3", u"( has no matching ) (column 5)"},
      {u")", u""},
      {u"+log(-1)", u"log(-1): log takes a number above 0 (column 9)"},
  };
  s.Clear();
  Check(TooltipText(p, tooltip).empty(), "no tooltip text for the empty text");
  Controller oracle;
  for (const Reason& step : steps) {
    s.TypeChars(step.keys);
    const Text text = s.CurrentText();
    oracle.Changed(std::chrono::steady_clock::now(), text);
    const Text expected = step.reason;
    CheckText(oracle.note(), expected, "the core's reason for " + Printable(text));
    CheckText(TooltipText(p, tooltip), expected, "Label1's tooltip for " + Printable(text));
    if (annotations) {
      CheckText(AccessibleDescription(p.label1), expected,
                "Label1's accessible description for " + Printable(text));
    }
  }
  s.Clear();
  CheckText(TooltipText(p, tooltip), u"", "no tooltip text once cleared");
}

// A paste longer than Text1 holds is cut there, and Label1's note says so
// until the next change.
void CheckCutPaste(Program& p, Driver& s) {
  std::printf("# a paste cut to the box's limit\n");
  const HWND tooltip = TooltipOf(p);
  if (!Check(tooltip != nullptr, "a tooltip control is owned by Form1")) return;
  const Text note = u"The text was cut to 32,767 characters, the most the line holds.";
  Text ones = u"1";
  for (int i = 0; i < 16500; ++i) ones += u"+1";  // 33,001 characters
  s.Clear();
  Check(SetClipboardText(ones), "clipboard holds 33,001 characters");
  SendMessageW(s.text1(), WM_PASTE, 0, 0);
  const Text kept = s.CurrentText();
  Check(kept == ones.substr(0, 32767),
        "the paste is cut to 32,767 characters (" + std::to_string(kept.size()) + " kept)");
  CheckText(TextOf(s.label1()), u"16384", "the result of the cut text");
  Check(WaitFor([&] { return TooltipText(p, tooltip) == note; }),
        "Label1's tooltip says the text was cut: " + Printable(TooltipText(p, tooltip)));
  if (AnnotationsAreReported())
    CheckText(AccessibleDescription(p.label1), note, "Label1's accessible description says so too");
  s.TypeChars(u"\b");  // (leaves a "+" at the end: a reason of its own)
  Check(WaitFor([&] { return TooltipText(p, tooltip).find(u"cut") == Text::npos; }),
        "the next edit takes the note away: " + Printable(TooltipText(p, tooltip).substr(0, 80)));
  s.Clear();
}

// F1 and Shift+F1 show the reason at the label without the mouse; that
// tooltip follows the text as it is edited, and goes once there is a result.
void CheckKeyboardReason(Program& p, Driver& s) {
  std::printf("# F1: the reason at the label\n");
  const HWND tooltip = TooltipOf(p);
  if (!Check(tooltip != nullptr, "a tooltip control is owned by Form1")) return;
  for (const WORD shift : {WORD(0), WORD(VK_SHIFT)}) {
    const std::string key = shift ? "Shift+F1" : "F1";
    s.Clear();
    s.TypeChars(u"2+");
    std::vector<INPUT> f1 = shift ? Driver::Press(VK_F1, {VK_SHIFT}) : Driver::Press(VK_F1);
    s.Send(f1, key);
    Check(WaitFor([&] { return IsWindowVisible(tooltip) != FALSE; }), key + " shows a tooltip");
    CheckText(TooltipText(p, tooltip, 2), u"a number is missing after + (column 2)",
              key + "'s tooltip holds the reason");
    // Edited while open: it shows the new text's reason, never the old one.
    s.TypeChars(u"(");
    Controller oracle;
    oracle.Changed(std::chrono::steady_clock::now(), s.CurrentText());
    const Text changed = oracle.note();
    Check(!changed.empty() && changed != u"a number is missing after + (column 2)",
          "the edit changes the reason to " + Printable(changed));
    Check(WaitFor([&] { return TooltipText(p, tooltip, 2) == changed; }),
          "the open tooltip follows the text: " + Printable(TooltipText(p, tooltip, 2)));
    Check(IsWindowVisible(tooltip) != FALSE, "and stays open");
    s.TypeChars(u"1)");
    Check(WaitFor([&] { return IsWindowVisible(tooltip) == FALSE; }), "a result: the tooltip goes");
  }
  s.Clear();
}

// A screen reader's view of Label1's live region: each change a WinEvent
// hook hears (out of context, so this thread pumps messages while it waits),
// with the text the label shows at that moment.
struct Heard {
  ULONGLONG at;
  Text shown;
};
HWND gLiveRegion = nullptr;
std::vector<Heard> gHeard;

#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD,
                                  DWORD) {
  if (hwnd == gLiveRegion && object == OBJID_CLIENT && child == CHILDID_SELF)
    gHeard.push_back({GetTickCount64(), TextOf(hwnd)});
}

void PumpFor(DWORD ms) {
  const ULONGLONG until = GetTickCount64() + ms;
  while (GetTickCount64() < until) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(5);
  }
}

// What a screen reader reads as the window's accessible name.
Text AccessibleName(HWND hwnd) { return AccessibleText(hwnd, &IAccessible::get_accName); }

// Whether live-region changes reach a hook here, tried on a window of our own.
bool LiveRegionChangesDelivered() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (!probe) return false;
  gLiveRegion = probe;
  gHeard.clear();
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, probe, OBJID_CLIENT, CHILDID_SELF);
  PumpFor(300);
  const bool delivered = !gHeard.empty();
  DestroyWindow(probe);
  return delivered;
}

// The announcements: after a pause in typing, at once on Enter, never the
// same text twice, a reason only on Enter, one a pause however fast the
// typing. Counted per typed expression and printed.
void CheckAnnouncements(Program& p, Driver& s) {
  std::printf("# what screen readers hear: the names, and Label1's live-region changes\n");
  if (AnnotationsAreReported()) {
    CheckText(AccessibleName(p.text1), u"Expression", "Text1's accessible name");
    CheckText(AccessibleName(p.label1), u"Result", "Label1's accessible name");
  } else {
    std::printf("# this system reports no Dynamic Annotation (Wine's oleacc): the accessible "
                "names and the live setting are checked on Windows only\n");
  }
  const HMODULE automation = LoadLibraryW(L"uiautomationcore.dll");
  if (!automation || !GetProcAddress(automation, "UiaRaiseNotificationEvent"))
    std::printf("# this system has no UiaRaiseNotificationEvent (Wine; Windows before 10 1709): the "
                "window runs without it, raising the live-region change alone\n");
  if (automation) FreeLibrary(automation);
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED,
                                       nullptr, OnLiveRegionChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
  if (!Check(hook != nullptr, "a WinEvent hook for live-region changes")) return;
  if (!LiveRegionChangesDelivered()) {
    std::printf("# this system delivers no EVENT_OBJECT_LIVEREGIONCHANGED to hooks: the "
                "announcements are checked on Windows only\n");
    UnhookWinEvent(hook);
    return;
  }
  gLiveRegion = p.label1;
  s.Clear();
  struct Step {
    const char16_t* keys;  // u"\r": Enter
    DWORD everyMs;
    const char16_t* heard;  // nullptr: nothing; u"": the banner (a reason, said on Enter)
  };
  const Step steps[] = {
      {u"6*7", 100, u"42"},
      {u"\r", 0, u"42"},  // asked for: said again, at once
      {u"2^10", 20, u"1024"},  // replaces the selection Enter left
      {u"+0", 200, nullptr},   // an unchanged result
      {u"/", 0, nullptr},      // half typed: quiet until Enter
      {u"\r", 0, u""},
      {u"1+2+3+4+5+6+7+8+9", 0, u"45"},
  };
  for (const Step& step : steps) {
    const Text keys = step.keys;
    const std::string name = keys == u"\r" ? "Enter" : Printable(keys);
    gHeard.clear();
    ULONGLONG last = 0;
    for (char16_t key : keys) {
      // Before sending: the hook is called while SendMessage waits.
      last = GetTickCount64();
      if (key == u'\r') {
        SendMessageW(p.text1, WM_KEYDOWN, VK_RETURN, 1);
      } else {
        SendMessageW(p.text1, WM_CHAR, key, 1);
      }
      PumpFor(step.everyMs);
    }
    const size_t whileTyping = gHeard.size();
    PumpFor(1800);
    std::string list;
    for (const Heard& h : gHeard) {
      list += ' ';
      list += Printable(h.shown);
      list += " after ";
      list += std::to_string(h.at - last);
      list += " ms";
    }
    std::printf("# %s: %zu heard%s\n", name.c_str(), gHeard.size(), list.c_str());
    Check(whileTyping == 0 || keys == u"\r", name + ": nothing while typing");
    if (!Check(gHeard.size() == (step.heard ? 1u : 0u), name + ": heard " + std::to_string(gHeard.size()) +
                                                          " time(s), expected " + (step.heard ? "1" : "0")) ||
        !step.heard)
      continue;
    const Text expected = *step.heard ? Text(step.heard) : kBanner;
    CheckText(gHeard[0].shown, expected, name + ": Label1 shows when it is heard");
    const ULONGLONG after = gHeard[0].at - last;
    if (keys == u"\r") {
      Check(after < 300, name + ": at once (" + std::to_string(after) + " ms)");
    } else {
      Check(after >= 450 && after <= 1500, name + ": after the pause (" + std::to_string(after) + " ms)");
    }
  }
  UnhookWinEvent(hook);
  gLiveRegion = nullptr;
  s.Clear();
}

// Leaves the window showing a typed expression until `signalFile` exists.
void HoldForScreenshot(Program& p, Driver& s, const std::wstring& signalFile) {
  s.Clear();
  s.TypeChars(u"2*(3+4)^2");
  RECT r{};
  GetWindowRect(p.form, &r);
  std::printf("window %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  std::fflush(stdout);
  Check(WaitFor([&] { return GetFileAttributesW(signalFile.c_str()) != INVALID_FILE_ATTRIBUTES; },
                300000),
        "the screenshot was taken");
}

bool Close(Program& p) {
  PostMessageW(p.form, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(p.process.hProcess, 30000) == WAIT_OBJECT_0;
  DWORD code = 1;
  GetExitCodeProcess(p.process.hProcess, &code);
  Check(ended && code == 0, "closing the window ends the program with exit code 0");
  if (!ended) TerminateProcess(p.process.hProcess, 1);
  CloseHandle(p.process.hThread);
  CloseHandle(p.process.hProcess);
  return ended;
}

// The system's message font, the one the window uses, at `points` (0: as
// it was, `saved`). Returns the metrics to restore.
NONCLIENTMETRICSW SetMessageFont(int points, const NONCLIENTMETRICSW* saved) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const NONCLIENTMETRICSW before = metrics;
  if (saved) {
    metrics = *saved;
  } else {
    HDC screen = GetDC(nullptr);
    metrics.lfMessageFont.lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    metrics.lfMessageFont.lfWidth = 0;
    ReleaseDC(nullptr, screen);
  }
  SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics,
                        SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
  return before;
}

// A larger message font ("make text bigger") grows the controls and the
// window: the typed line and the widest results fit, nothing is clipped.
void CheckLargeFonts(const std::wstring& exe) {
  std::printf("# larger fonts\n");
  const NONCLIENTMETRICSW saved = SetMessageFont(0, nullptr);
  for (const int points : {12, 16, 20}) {
    SetMessageFont(points, nullptr);
    NONCLIENTMETRICSW now{};
    now.cbSize = sizeof now;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof now, &now, 0);
    HFONT font = CreateFontIndirectW(&now.lfMessageFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW text{};
    GetTextMetricsW(screen, &text);
    Program p;
    const std::string at = std::to_string(points) + " pt";
    if (Check(Start(exe, p), "started at " + at)) {
      Driver s(p);
      RECT client{}, text1{}, label1{};
      GetClientRect(p.form, &client);
      GetClientRect(p.text1, &text1);
      GetClientRect(p.label1, &label1);
      Check(text1.bottom >= text.tmHeight, at + ": the line's height holds the font (" +
                                               std::to_string(text1.bottom) + " >= " + std::to_string(text.tmHeight) + ")");
      Check(label1.bottom >= text.tmHeight, at + ": the label's height holds the font");
      for (const Text& typed : {Text(u""), Text(u"-1/3*1e-300"), Text(u"fac(170)")}) {
        s.Clear();
        s.TypeChars(typed);
        const std::wstring shown = [&] {
          const Text t = TextOf(p.label1);
          return std::wstring(t.begin(), t.end());
        }();
        SIZE extent{};
        GetTextExtentPoint32W(screen, shown.c_str(), static_cast<int>(shown.size()), &extent);
        Check(label1.right >= extent.cx, at + ": " + Printable(TextOf(p.label1)) + " fits the label (" +
                                             std::to_string(label1.right) + " >= " + std::to_string(extent.cx) + ")");
      }
      POINT corner{label1.right, label1.bottom};
      MapWindowPoints(p.label1, p.form, &corner, 1);
      Check(corner.x <= client.right && corner.y <= client.bottom, at + ": the label lies inside the window");
      Close(p);
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
  }
  SetMessageFont(0, &saved);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && !(argc == 4 && std::wstring(argv[2]) == L"--hold")) {
    std::fprintf(stderr, "usage: drive_form1 PELMOR_EXE [--hold SIGNAL_FILE]\n");
    return 2;
  }
  // A history of this run's own, not the user's.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring historyFolder =
      std::wstring(temp) + L"pelmor-drive-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(historyFolder.c_str(), nullptr);
  SetEnvironmentVariableW(L"LOCALAPPDATA", historyFolder.c_str());

  Program p;
  if (!Start(argv[1], p)) {
    if (p.process.hProcess) TerminateProcess(p.process.hProcess, 1);
    return 1;
  }
  Driver s(p);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::printf("# start-up\n");
  CheckStartUp(p);
  CheckIcon(argv[1]);
  CheckCommonControls(p);
  CheckWmCharTyping(p, s);
  CheckSendInputTyping(s);
  CheckClipboardEditing(s);
  CheckKeyboardEditing(s);
  CheckReasons(p, s);
  CheckCutPaste(p, s);
  CheckKeyboardReason(p, s);
  CheckCopy(p, s);
  CheckHistory(s);
  Check(VisibleTopLevelWindows(p.process.dwProcessId) == 1, "still one window, no message box");
  if (argc == 4) HoldForScreenshot(p, s, argv[3]);
  Close(p);
  CheckHistoryAfterRestart(argv[1], historyFolder);
  // Enter records lines, which the history checks above must not see: the
  // announcements come last, in a window of their own.
  Program third;
  if (Check(Start(argv[1], third), "started for the announcements")) {
    Driver d(third);
    CheckAnnouncements(third, d);
    Close(third);
  }

  CheckLargeFonts(argv[1]);

  std::printf("%d checks, %d failed\n", checks, failures);
  return failures == 0 ? 0 : 1;
}
