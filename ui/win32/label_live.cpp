// label_live.cpp - accessible names and announcements through Dynamic
// Annotation, WinEvents and UI Automation.
#include "label_live.h"

#include <oleacc.h>

namespace {

// UI Automation's LiveSetting property, settable through Dynamic Annotation.
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
const GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int kLivePolite = 1;
#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
constexpr DWORD EVENT_OBJECT_LIVEREGIONCHANGED = 0x8019;
#endif
// NotificationKind_Other, NotificationProcessing_MostRecent: polite, and a
// newer result replaces one not yet spoken.
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingMostRecent = 3;

}  // namespace

LabelLive::~LabelLive() {
  if (annotations_) {
    MSAAPROPID name = PROPID_ACC_NAME;
    if (text1_) annotations_->ClearHwndProps(text1_, OBJID_CLIENT, CHILDID_SELF, &name, 1);
    MSAAPROPID label[] = {PROPID_ACC_NAME, kLiveSettingProperty};
    if (label1_) annotations_->ClearHwndProps(label1_, OBJID_CLIENT, CHILDID_SELF, label, 2);
    if (text1_) annotations_->ClearHwndProps(GetParent(text1_), OBJID_WINDOW, CHILDID_SELF, &name, 1);
    annotations_->Release();
  }
  if (automation_) FreeLibrary(automation_);
}

void LabelLive::Attach(HWND text1, HWND label1) {
  text1_ = text1;
  label1_ = label1;
  // COM is the window's (ComApartment); without it CoCreateInstance fails.
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, reinterpret_cast<void**>(&annotations_)))) {
    // Focus is announced as "Expression", the label as "Result"; its value
    // stays the text it shows, as for any edit control.
    annotations_->SetHwndPropStr(text1, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, L"Expression");
    annotations_->SetHwndPropStr(label1, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, L"Result");
    // The caption stays "Form1"; a screen reader names the application.
    annotations_->SetHwndPropStr(GetParent(text1), OBJID_WINDOW, CHILDID_SELF, PROPID_ACC_NAME, L"Pelmor");
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kLivePolite;
    annotations_->SetHwndProp(label1, OBJID_CLIENT, CHILDID_SELF, kLiveSettingProperty, polite);
  } else {
    annotations_ = nullptr;
  }
  automation_ = LoadLibraryW(L"uiautomationcore.dll");
  if (automation_) {
    raiseNotification_ = reinterpret_cast<RaiseNotification>(
        reinterpret_cast<void*>(GetProcAddress(automation_, "UiaRaiseNotificationEvent")));
    hostProvider_ = reinterpret_cast<HostProvider>(
        reinterpret_cast<void*>(GetProcAddress(automation_, "UiaHostProviderFromHwnd")));
  }
}

void LabelLive::Announce(std::u16string_view text) {
  if (!label1_) return;
  // Screen readers that follow live regions read Label1 again.
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, label1_, OBJID_CLIENT, CHILDID_SELF);
  if (!raiseNotification_ || !hostProvider_) return;
  // The notification carries the text itself: the reason on Enter, which the
  // label does not show.
  IUnknown* provider = nullptr;
  if (FAILED(hostProvider_(label1_, &provider)) || !provider) return;
  const std::wstring wide(text.begin(), text.end());
  BSTR said = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  BSTR activity = SysAllocString(L"Pelmor.Result");
  raiseNotification_(provider, kNotificationKindOther, kNotificationProcessingMostRecent, said, activity);
  SysFreeString(activity);
  SysFreeString(said);
  provider->Release();
}
