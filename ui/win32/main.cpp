// main.cpp - pelmor.exe: the program is its one window.
#include <windows.h>

#include "form1_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  Form1Window form1;
  form1.UseHistoryFile(HistoryFile::ForUser("pelmor"));
  if (!form1.Open(instance, showCommand)) return 1;

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Dialog navigation gives Tab its usual meaning between the controls.
    if (IsDialogMessageW(form1.hwnd(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
