// com_apartment.h - COM for the window's thread, set up once for everything
// that talks to accessibility (the labels' annotations, UI Automation).
#pragma once

#include <objbase.h>

class ComApartment {
 public:
  ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (initialized_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  // Without COM the window still works; it only tells screen readers less.
  bool ready() const { return initialized_; }

 private:
  bool initialized_;
};
