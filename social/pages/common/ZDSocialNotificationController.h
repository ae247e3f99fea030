// ZDSocialNotificationController: asks the player whether a social notification may be posted
// (page "SocialNotification", a see-through overlay the facade opens; layout of the same name). It
// shows the post's picture (fetched by the image's name when the post has no URL; the URL found is
// kept in the post) and text, and one icon per network the post goes to, two at most. Yes posts it;
// yes and no both close the overlay, and only with the remember switch on is the answer stored, so
// that the player is not asked again. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/core/hooks/ZDSocialNotificationPageBase.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDSocialNotification;

class ZDSocialNotificationController final : public ZDViewController,
                                             public ZDSocialNotificationPageBase,
                                             public ZDCallbackable {
 public:
  static ns::Ref<ZDSocialNotificationController> page();

  // Anything but a ZDSocialNotification counts as none.
  void setSocialNotification(ns::Ref<ns::Object> notification) override;
  ZDSocialNotification* socialNotification() const { return mSocialNotification.get(); }
  // Shows the packaged image in the first hidden icon view; ignored once both show.
  void addSocialNetworkIcon(const std::string& imageName) override;

  void yesButtonClicked();
  void noButtonClicked();

  ui::Label* notificationText() const { return mNotificationText.get(); }
  void setNotificationText(ns::Ref<ui::Label> label) { mNotificationText = std::move(label); }
  ui::Label* applicationLabel() const { return mApplicationLabel.get(); }
  void setApplicationLabel(ns::Ref<ui::Label> label) { mApplicationLabel = std::move(label); }
  ZDImageView* notificationImage() const { return mNotificationImage.get(); }
  void setNotificationImage(ns::Ref<ZDImageView> view) { mNotificationImage = std::move(view); }
  ui::Switch* rememberSwitch() const { return mRememberSwitch.get(); }
  void setRememberSwitch(ns::Ref<ui::Switch> toggle) { mRememberSwitch = std::move(toggle); }
  ui::ImageView* networkIcon1() const { return mNetworkIcon1.get(); }
  void setNetworkIcon1(ns::Ref<ui::ImageView> view) { mNetworkIcon1 = std::move(view); }
  ui::ImageView* networkIcon2() const { return mNetworkIcon2.get(); }
  void setNetworkIcon2(ns::Ref<ui::ImageView> view) { mNetworkIcon2 = std::move(view); }

  bool canReceiveCallbacksNow() override { return true; }
  void viewWillAppear(bool animated) override;

  // Targets of the image look-up.
  void imageUrlReceived(const ns::Value& series, const ns::Value& unused);
  void imageUrlFailed(const ns::Value&, const ns::Value&) {}

  // Registers the class, its outlets and its actions for the layout.
  static void registerClass();

 private:
  ZDSocialNotificationController();
  ~ZDSocialNotificationController() override = default;

  // Stores the answer when the player asked for it to be remembered.
  void rememberChoice(bool allowed);
  void dismiss();

  ns::Ref<ZDSocialNotification> mSocialNotification;
  ns::Ref<ui::Label> mNotificationText;
  ns::Ref<ui::Label> mApplicationLabel;
  ns::Ref<ZDImageView> mNotificationImage;
  ns::Ref<ui::Switch> mRememberSwitch;
  ns::Ref<ui::ImageView> mNetworkIcon1;
  ns::Ref<ui::ImageView> mNetworkIcon2;
};
