// ZDContactCell: an address-book contact's row (cell "Contact"): picture, name, and the phone
// number (with the phone icon) or else the e-mail (with the mail icon) the invitation goes to.
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDContactCell : public ZDTableCellHelper {
 public:
  static constexpr const char* kPhoneIcon = "ZDSelectInviteContactPhoneSmall.png";
  static constexpr const char* kMailIcon = "ZDSelectInviteContactMailSmall.png";

  ZDContactCell() = default;

  // Fills the row from a ZDDeviceContact; other resources leave it as it is.
  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  ZDImageView* profilePictureView() const { return mProfilePictureView.get(); }
  void setProfilePictureView(ns::Ref<ZDImageView> view) { mProfilePictureView = std::move(view); }
  ui::Label* nameLabel() const { return mNameLabel.get(); }
  void setNameLabel(ns::Ref<ui::Label> label) { mNameLabel = std::move(label); }
  ui::Label* numberOrEmail() const { return mNumberOrEmail.get(); }
  void setNumberOrEmail(ns::Ref<ui::Label> label) { mNumberOrEmail = std::move(label); }
  ui::ImageView* phoneOrEmailIcon() const { return mPhoneOrEmailIcon.get(); }
  void setPhoneOrEmailIcon(ns::Ref<ui::ImageView> view) { mPhoneOrEmailIcon = std::move(view); }

 protected:
  ~ZDContactCell() override = default;

 private:
  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ui::Label> mNameLabel;
  ns::Ref<ui::Label> mNumberOrEmail;
  ns::Ref<ui::ImageView> mPhoneOrEmailIcon;
};
