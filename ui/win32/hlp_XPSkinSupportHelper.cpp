// hlp_XPSkinSupportHelper.cpp
#include "hlp_XPSkinSupportHelper.h"

#include <windows.h>
#include <commctrl.h>

namespace hlp_XPSkinSupportHelper {

void EnableVisualStyles() {
  // shell32 is held while comctl32 initialises, as older systems needed for
  // the styles to take. FreeLibrary gets whatever LoadLibraryA returned,
  // a null handle included, which it simply refuses.
  HMODULE shell32 = LoadLibraryA("shell32.dll");
  InitCommonControls();
  FreeLibrary(shell32);
}

}  // namespace hlp_XPSkinSupportHelper
