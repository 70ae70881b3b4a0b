// accessibility_guids.cpp - the one definition of the annotation GUIDs
// (CLSID_AccPropServices, IID_IAccPropServices, the PROPID_ACC_ names)
// that label_live.cpp and label_reason.cpp use.
#include <windows.h>

#include <initguid.h>
#include <oleacc.h>
