// ZDChallengeNotificationView: the banner of a received challenge: the notice's text, the challenge
// definition's icon, the challenger's picture and "<name> has challenged you!". It slides in when
// the definition's icon has loaded (or at once without an icon URL, or without a challenge, which
// hides the status icon and the challenger's parts). Main thread only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/challenges/ZDReceivedChallengeNotificationData.h"

class ZDChallengeNotificationView : public ZDNotificationView {
 public:
  static constexpr const char* kDefaultIcon = "ZDDefaultChallengeIcon.png";
  static constexpr const char* kChallengerTextFormat = "%s has challenged you!";

  static std::string notificationViewName() { return "ChallengeNotificationView"; }

  // Made by name from its layout.
  ZDChallengeNotificationView() = default;

  // Loads the banner and configures it with the record on the next turn, in the view.
  static ns::Ref<ZDChallengeNotificationView> showChallengeNotice(
      ns::Ref<ZDReceivedChallengeNotificationData> data, ui::View& view);

  ZDImageView* challengeIcon() const { return challengeIcon_.get(); }
  ZDImageView* challengerProfileImage() const { return challengerProfileImage_.get(); }
  ui::Label* challengerText() const { return challengerText_.get(); }
  void setChallengeIcon(ns::Ref<ZDImageView> view) { challengeIcon_ = std::move(view); }
  void setChallengerProfileImage(ns::Ref<ZDImageView> view) { challengerProfileImage_ = std::move(view); }
  void setChallengerText(ns::Ref<ui::Label> label) { challengerText_ = std::move(label); }
  const ns::Ref<ZDChallengeToUser>& challengeToUser() const { return challengeToUser_; }

 protected:
  ~ZDChallengeNotificationView() override = default;
  ZDImageView* downloadingIcon() const override { return challengeIcon_.get(); }

 private:
  void configureWithNotificationData(const ZDReceivedChallengeNotificationData& data, ui::View& view);

  ns::Ref<ZDImageView> challengeIcon_;
  ns::Ref<ZDImageView> challengerProfileImage_;
  ns::Ref<ui::Label> challengerText_;
  ns::Ref<ZDChallengeToUser> challengeToUser_;
};
