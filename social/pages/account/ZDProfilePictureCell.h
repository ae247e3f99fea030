// ZDProfilePictureCell: one row of the profile picture page (cell "ProfilePicture") for one of the
// local player's credentials, or the blank credential that stands for the default icon. It shows the
// credential's picture, the network's button image (or "Choose your own!" for the e-mail row and
// "Default Rivez Icon" for the blank one), a disclosure indicator where touching the row leads on,
// and the check mark on the row that is the player's picture source. Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDUser;
class ZDUsersCredential;

class ZDProfilePictureCell final : public ZDTableCellHelper {
 public:
  static constexpr const char* kCheckmarkImage = "ZDProfilePictureCheckmark.png";
  static constexpr const char* kUnknownPictureImage = "ZDUnknownProfilePicture.png";
  static constexpr const char* kChooseOwnText = "Choose your own!";
  static constexpr const char* kDefaultIconText = "Default Rivez Icon";

  ZDProfilePictureCell() = default;

  // Whether the row of the credential is the player's picture source.
  static bool isPictureSource(const ZDUsersCredential& credential, const ZDUser* player);

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  void setProfilePictureView(ns::Ref<ZDImageView> view) { mProfilePictureView = std::move(view); }
  ZDImageView* profilePictureView() const { return mProfilePictureView.get(); }
  void setCredentialImageView(ns::Ref<ui::ImageView> view) { mCredentialImageView = std::move(view); }
  ui::ImageView* credentialImageView() const { return mCredentialImageView.get(); }
  void setCredentialTextLabel(ns::Ref<ui::Label> label) { mCredentialTextLabel = std::move(label); }
  ui::Label* credentialTextLabel() const { return mCredentialTextLabel.get(); }
  void setCheckmark(ns::Ref<ui::ImageView> view) { mCheckmark = std::move(view); }
  ui::ImageView* checkmark() const { return mCheckmark.get(); }

 private:
  ~ZDProfilePictureCell() override = default;

  void showPicture(const ZDUsersCredential& credential);
  void showKind(const ZDUsersCredential& credential);

  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ui::ImageView> mCredentialImageView;
  ns::Ref<ui::Label> mCredentialTextLabel;
  ns::Ref<ui::ImageView> mCheckmark;
};
