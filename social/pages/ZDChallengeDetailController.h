// ZDChallengeDetailController: one received challenge, which the player may accept (page
// "ChallengeDetail"). This least form draws nothing. Accepting fetches the challenge, warns about a
// one-shot challenge ("One Shot Challenge", accepted with its second button), downloads the data
// when the challenge uses any, closes the dashboard and hands the game the challenge and its data.
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "foundation/common/ZDCallbackable.h"
#include "ns/Value.h"
#include "ns/Data.h"
#include "services/ZDChallengeDetailPage.h"
#include "services/ZDChallengeToUser.h"
#include "ui/AlertView.h"

class ZDChallengeDetailController final : public ZDChallengeDetailPage,
                                          public ZDCallbackable,
                                          public ui::AlertViewDelegate {
 public:
  static ns::Ref<ZDChallengeDetailController> page();

  void setChallengeId(const std::string& challengeToUserId) override { challengeId_ = challengeToUserId; }
  const std::string& challengeId() const override { return challengeId_; }
  const ns::Ref<ZDChallengeToUser>& challenge() const { return challenge_; }

  // Fetches the challenge and goes on to launch it.
  void accept();

  bool canReceiveCallbacksNow() override { return true; }
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;
  void _fetched(const ns::Value& series, const ns::Value& unused);
  void _dataDownloaded(const ns::Value& data, const ns::Value& unused);
  void _dataFailed(const ns::Value& unused, const ns::Value& unusedToo);

 private:
  ZDChallengeDetailController() = default;
  ~ZDChallengeDetailController() override = default;

  // Downloads the data when the challenge uses any, then launches.
  void fetchDataAndLaunch();
  void launch(const std::optional<ns::Data>& data);

  std::string challengeId_;
  ns::Ref<ZDChallengeToUser> challenge_;
};
