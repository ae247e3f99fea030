// ZDInviteNotificationController: an invitation shown as an overlay over the game (page
// "InviteNotification"): the sender's picture, a header and the text; its button closes the
// dashboard. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/images/ZDImageView.h"

class ZDUser;

class ZDInviteNotificationController final : public ZDViewController {
 public:
  static ns::Ref<ZDInviteNotificationController> page();
  // Loads the overlay with the texts and the user's picture and presents it.
  static ns::Ref<ZDInviteNotificationController> showInviteNotification(const std::string& text, const ZDUser* user,
                                                                        const std::string& headerText);
  void dismiss();

  ui::ImageView* bgImage() const { return mBgImage.get(); }
  void setBgImage(ns::Ref<ui::ImageView> view) { mBgImage = std::move(view); }
  ZDImageView* userIcon() const { return mUserIcon.get(); }
  void setUserIcon(ns::Ref<ZDImageView> view) { mUserIcon = std::move(view); }
  ui::Label* notificationText() const { return mNotificationText.get(); }
  void setNotificationText(ns::Ref<ui::Label> label) { mNotificationText = std::move(label); }
  ui::Label* headerText() const { return mHeaderText.get(); }
  void setHeaderText(ns::Ref<ui::Label> label) { mHeaderText = std::move(label); }

 protected:
  // The background stretches from its middle.
  void viewDidLoad() override;

 private:
  ZDInviteNotificationController();
  ~ZDInviteNotificationController() override = default;

  ns::Ref<ui::ImageView> mBgImage;
  ns::Ref<ZDImageView> mUserIcon;
  ns::Ref<ui::Label> mNotificationText;
  ns::Ref<ui::Label> mHeaderText;
};
