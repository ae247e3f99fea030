// FBPermissionDialog: the permission page and its redirect to login.
#include "social/foundation/fbclient/FBPermissionDialog.h"

#include "social/foundation/fbclient/FBHosts.h"

// Loads the permission page for the session and, once it reports success, either dismisses the
// dialog or swaps in the login page through a short one-shot timer, which destruction cancels.
FBPermissionDialog::~FBPermissionDialog() {
  if (redirectTimer_) redirectTimer_->invalidate();
}

void FBPermissionDialog::load() {
  if (!session()) return;
  ns::Dictionary params{{"display", "touch"}, {"api_key", session()->apiKey()}};
  if (session()->sessionKey()) params.setObject(*session()->sessionKey(), "session_key");
  params.setObject(permission_, "ext_perm");
  params.setObject("fbconnect:success", "next");
  params.setObject("fbconnect:cancel", "cancel");
  loadURL(FBHosts::webURL() + kPermissionPage, "GET", params, {});
}

void FBPermissionDialog::dialogDidSucceed(const ns::URL& url) {
  if (url.absoluteString() != "fbconnect:success") {
    FBLoginDialog::dialogDidSucceed(url);
  } else if (permission_ == kOfflineAccess) {
    if (redirectTimer_) redirectTimer_->invalidate();
    // A strong reference here would form a cycle through redirectTimer_ and keep the dialog alive
    // until the timer fired.
    ns::Weak<FBPermissionDialog> weak(this);
    redirectTimer_ = ns::Timer::scheduledTimer(kRedirectSeconds, false, [weak](ns::Timer&) {
      if (ns::Ref<FBPermissionDialog> dialog = weak.lock()) {
        dialog->redirectTimer_.reset();
        // The qualified call bypasses this class's own load(), which would show the permission
        // page again.
        dialog->FBLoginDialog::load();
      }
    });
  } else {
    dismissWithSuccess(true, true);
  }
}
