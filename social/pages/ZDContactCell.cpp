// A contact's row.
#include "pages/ZDContactCell.h"

#include "core/ZDImageLoader.h"
#include "services/ZDDeviceContact.h"

// Fills a contact's row, preferring the phone number to the e-mail address. One flag picks both
// text and icon, so the two agree.
void ZDContactCell::onResourceChanged(ns::Object* resource) {
  auto* contact = dynamic_cast<ZDDeviceContact*>(resource);
  if (contact == nullptr) return;
  if (mNameLabel) mNameLabel->setText(contact->name());
  const bool byPhone = !contact->number().empty();
  // With neither number nor address, the label and icon keep what they showed before.
  if (byPhone || !contact->email().empty()) {
    if (mNumberOrEmail) mNumberOrEmail->setText(byPhone ? contact->number() : contact->email());
    if (mPhoneOrEmailIcon) mPhoneOrEmailIcon->setImage(ZDImageLoader::loadImage(byPhone ? kPhoneIcon : kMailIcon));
  }
  if (!mProfilePictureView) return;
  if (contact->imageData()) {
    mProfilePictureView->setDefaultImage(ui::Image::imageWithData(*contact->imageData()));
  } else {
    // Resets the picture, which may be left from another contact.
    mProfilePictureView->useOtherPlayerProfilePictureDefault();
  }
}
