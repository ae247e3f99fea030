// The extended-credential pages' held request and notification.
#include "social/pages/account/ZDHeldCredentialRequest.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/services/account/ZDSocialNotification.h"

// Keeps the request, next page and notification for an extended-credential page and carries on
// after success. The dashboard closes first; a next page then takes precedence and leaves any held
// request unsent. With neither, closing is all that happens.
void ZDHeldCredentialRequest::finish() {
  ZuraDuzav::dismissDashboard();
  if (mNextController) {
    ZuraDuzav::presentModalOverlay(std::move(mNextController));
  } else if (mRequestToSubmit) {
    // Moved out first: the request goes out again exactly once.
    ns::Ref<ZDActionRequest> request = std::move(mRequestToSubmit);
    request->dispatch();
  }
}

void ZDHeldCredentialRequest::showNotification(ZDImageView* image, ui::Label* text) const {
  // A null notification and one of another type both give null here, which hides the views.
  const auto* notification = dynamic_cast<const ZDSocialNotification*>(mNotification.get());
  if (image != nullptr) {
    image->setHidden(notification == nullptr);
    if (notification != nullptr) image->setImageUrl(notification->imageUrl());
  }
  if (text != nullptr) {
    text->setHidden(notification == nullptr);
    if (notification != nullptr) text->setText(notification->text());
  }
}
