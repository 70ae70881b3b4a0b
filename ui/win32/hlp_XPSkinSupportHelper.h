// hlp_XPSkinSupportHelper.h - readies the common controls for visual styles.
#pragma once

namespace hlp_XPSkinSupportHelper {

// Loads and frees shell32 around InitCommonControls. Together with the
// manifest's Common-Controls 6.0 dependency this gives the controls the
// system's visual styles. Nothing is checked: without styles the window
// still works, only plainer.
void EnableVisualStyles();

}  // namespace hlp_XPSkinSupportHelper
