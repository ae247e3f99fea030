// A contact's row.
#include "social/pages/invitations/ZDContactCell.h"

#include "social/core/views/ZDImageLoader.h"
#include "social/services/invitations/ZDDeviceContact.h"

// Shows one contact in the row, touching only the views that have been set. The contact's own
// picture is used when it has image data, otherwise the default for other players.
void ZDContactCell::onResourceChanged(ns::Object* resource) {
  auto* contact = dynamic_cast<ZDDeviceContact*>(resource);
  if (contact == nullptr) return;
  if (mNameLabel) mNameLabel->setText(contact->name());
  // The phone number wins when a contact has both, and the icon follows the same choice.
  const bool byPhone = !contact->number().empty();
  if (byPhone || !contact->email().empty()) {
    if (mNumberOrEmail) mNumberOrEmail->setText(byPhone ? contact->number() : contact->email());
    if (mPhoneOrEmailIcon) mPhoneOrEmailIcon->setImage(ZDImageLoader::loadImage(byPhone ? kPhoneIcon : kMailIcon));
  }
  if (!mProfilePictureView) return;
  if (contact->imageData()) {
    mProfilePictureView->setDefaultImage(ui::Image::imageWithData(*contact->imageData()));
  } else {
    mProfilePictureView->useOtherPlayerProfilePictureDefault();
  }
}
