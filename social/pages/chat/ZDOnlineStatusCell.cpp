// The online-status row.
#include "social/pages/chat/ZDOnlineStatusCell.h"

// A null resource or one of another class clears mStatus and leaves the label's text as it was.
void ZDOnlineStatusCell::onResourceChanged(ns::Object* resource) {
  mStatus = ns::Ref<ZDOnlineStatus>(dynamic_cast<ZDOnlineStatus*>(resource));
  if (!mStatus || !mTextLabel) return;
  const std::string name = mStatus->user() ? mStatus->user()->name() : "";
  mTextLabel->setText(name + " is " + (mStatus->isOnline() ? "ONLINE" : "offline"));
}
