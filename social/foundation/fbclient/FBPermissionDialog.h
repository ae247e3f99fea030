// FBPermissionDialog: asks the player for an extended permission. Success of "offline_access" goes
// on to the login page (a new session comes through the login dialog's path); any other permission's
// success ends the dialog. Main thread only.
#pragma once

#include <string>

#include "platform/ns/runloop/Timer.h"
#include "social/foundation/fbclient/FBLoginDialog.h"

class FBPermissionDialog : public FBLoginDialog {
 public:
  static constexpr const char* kPermissionPage = "connect/prompt_permission.php";
  static constexpr const char* kOfflineAccess = "offline_access";
  static constexpr double kRedirectSeconds = 0.01;

  explicit FBPermissionDialog(FBSession* session = nullptr) : FBLoginDialog(session) {}

  const std::string& permission() const { return permission_; }
  void setPermission(std::string permission) { permission_ = std::move(permission); }

 protected:
  ~FBPermissionDialog() override;

  void load() override;
  void dialogDidSucceed(const ns::URL& url) override;

 private:
  std::string permission_;
  ns::Ref<ns::Timer> redirectTimer_;
};
