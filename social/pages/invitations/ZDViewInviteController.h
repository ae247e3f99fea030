// ZDViewInviteController: one received invitation as the server's web page (page "ViewInvite",
// titled "Invitation"); its "ignoreInvite" link tells the invitation list below it and goes back
// to it. Main thread.
#pragma once

#include <string>

#include "social/dashboard/web/ZDWebViewController.h"

class ZDViewInviteController final : public ZDWebViewController {
 public:
  static ns::Ref<ZDViewInviteController> page();
  // The page loaded for the invitation.
  static ns::Ref<ZDViewInviteController> viewInviteControllerWithInviteId(const std::string& inviteId);

  const std::string& resourceId() const { return mResourceId; }
  void setResourceId(std::string resourceId) { mResourceId = std::move(resourceId); }

  // The "ignoreInvite" link.
  bool webActionIgnoreInvite(const ZDWebLinks::LinkArguments& arguments);

 protected:
  std::string getAction() override { return "client_webviews/invites/" + mResourceId; }
  std::string getTitle() override { return "Invitation"; }
  DispatchTable getDispatchDictionary() override;

 private:
  ZDViewInviteController() = default;
  ~ZDViewInviteController() override = default;

  std::string mResourceId;
};
