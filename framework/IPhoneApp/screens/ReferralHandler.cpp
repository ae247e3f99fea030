// Following a referral link's redirects and opening where they end.
#include "framework/IPhoneApp/screens/ReferralHandler.h"

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/screens/AlertMessage.h"
#include "platform/plat/system/ExternalBrowser.h"

// Follows one link at a time: a new one cancels the previous follower and clears the recorded hop.
// Each redirect overwrites that hop, so the last target wins. Both endings clear the hop and drop
// the follower before the browser is opened or the failure alert is shown.
ReferralHandler::~ReferralHandler() {
  if (follower_) follower_->cancel();
}

void ReferralHandler::openReferralURL(const ns::URL& url) {
  itunes_url_.reset();
  if (follower_) follower_->cancel();
  follower_ = ui::RedirectFollower::start(ns::URLRequest(url), this);
}

bool ReferralHandler::redirectFollowerShouldFollow(ui::RedirectFollower&, const ns::URL& target) {
  itunes_url_ = target;
  return true;
}

void ReferralHandler::redirectFollowerDidFinish(ui::RedirectFollower& follower) {
  // Copied before the reset below; a link without redirects falls back to the follower's current
  // URL.
  const std::optional<ns::URL> target = itunes_url_ ? itunes_url_ : follower.currentURL();
  itunes_url_.reset();
  follower_ = nullptr;
  if (target) plat::ExternalBrowser::open(target->absoluteString());
}

void ReferralHandler::redirectFollowerDidFail(ui::RedirectFollower&, const ns::Error& error) {
  VyrLog::Msg(LOGCHANNEL_NETWORK, LOGTYPE_WARN, "Referral link failed: %s (%d)", error.localizedDescription.c_str(),
              error.code);
  itunes_url_.reset();
  follower_ = nullptr;
  // Clears away the waiting box, if one is up, before the failure alert appears.
  AlertMessage::Dismiss();
  AlertMessage::OKAlert("", kFailureMessage, "", nullptr);
}
