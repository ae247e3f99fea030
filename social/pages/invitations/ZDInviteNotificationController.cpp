// The invitation overlay.
#include "social/pages/invitations/ZDInviteNotificationController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

ZDInviteNotificationController::ZDInviteNotificationController()
    : ZDViewController(std::string("InviteNotification") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDInviteNotificationController> ZDInviteNotificationController::page() {
  return ns::Ref<ZDInviteNotificationController>::adopt(new ZDInviteNotificationController());
}

ns::Ref<ZDInviteNotificationController> ZDInviteNotificationController::showInviteNotification(
    const std::string& text, const ZDUser* user, const std::string& headerText) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("InviteNotification");
  ns::Ref<ZDInviteNotificationController> overlay(dynamic_cast<ZDInviteNotificationController*>(loaded.get()));
  if (!overlay) return nullptr;
  overlay->view();
  if (overlay->mHeaderText) overlay->mHeaderText->setText(headerText);
  if (overlay->mNotificationText) overlay->mNotificationText->setText(text);
  if (overlay->mUserIcon) overlay->mUserIcon->useProfilePictureFromUser(user);
  ZuraDuzav::presentModalOverlay(overlay);
  return overlay;
}

void ZDInviteNotificationController::viewDidLoad() {
  ZDViewController::viewDidLoad();
  if (!mBgImage || !mBgImage->image()) return;
  const ui::Size size = mBgImage->image()->size();
  mBgImage->setImage(mBgImage->image()->stretchableImage(static_cast<int>(size.width / 2), static_cast<int>(size.height / 2)));
  mBgImage->setContentMode(ui::ContentMode::ScaleToFill);
}

void ZDInviteNotificationController::dismiss() { ZuraDuzav::dismissDashboard(); }
