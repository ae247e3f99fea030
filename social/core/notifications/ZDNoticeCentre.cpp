// ZDNoticeCentre: the slot that holds the installed notice centre.
#include "social/core/notifications/ZDNoticeCentre.h"

namespace {

ns::Ref<ZDNoticeCentre>& SharedSlot() {
  static ns::Ref<ZDNoticeCentre> shared;
  return shared;
}

}  // namespace

ZDNoticeCentre* ZDNoticeCentre::sharedInstance() { return SharedSlot().get(); }

void ZDNoticeCentre::setSharedInstance(ns::Ref<ZDNoticeCentre> centre) { SharedSlot() = std::move(centre); }
