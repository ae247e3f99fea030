// ZDRecordingNoticeCentre: a notice centre for suites that check what the client asked of it: it
// records every call in order, allows every notice, starts every loader handed over with a notice
// (as if the game's window existed), shows nothing, and keeps the default notice as the real
// centre does. install() puts the one recording centre in place, with an empty record.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/services/achievements/ZDUnlockedAchievementNotificationData.h"
#include "social/services/challenges/ZDReceivedChallengeNotificationData.h"
#include "social/services/resources/ZDResource.h"

class ZDRecordingNoticeCentre final : public ZDNoticeCentre {
 public:
  // One call: its operation name and the arguments it carried.
  struct Call {
    std::string operation;
    ns::Ref<ZDNotificationData> notice;
    std::optional<std::string> status;
    ns::Ref<ZDResource> serverNotification;
  };

  static ZDRecordingNoticeCentre* sharedInstance() {
    static ns::Ref<ZDRecordingNoticeCentre> shared =
        ns::Ref<ZDRecordingNoticeCentre>::adopt(new ZDRecordingNoticeCentre());
    return shared.get();
  }
  // Installs the recording centre as the client's, its record and default notice cleared.
  static ZDRecordingNoticeCentre* install() {
    ZDRecordingNoticeCentre* centre = sharedInstance();
    centre->clearCalls();
    centre->clearDefaultNotice();
    ZDNoticeCentre::setSharedInstance(ns::Ref<ZDNoticeCentre>(centre));
    return centre;
  }

  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  bool allowNotice(const ns::Ref<ZDNotificationData>& notice) override {
    calls_.push_back({"allowNotice", notice, std::nullopt, nullptr});
    return true;
  }
  void showBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) override {
    calls_.push_back({"showBackgroundNotice", std::move(notice), std::move(status), nullptr});
  }
  void showBackgroundNoticeForLoader(OAuthAPIRequestLoader& loader,
                                     ns::Ref<ZDNotificationData> notice) override {
    calls_.push_back({"showBackgroundNoticeForLoader", std::move(notice), std::nullopt, nullptr});
    loader.loadSynchronously(false);
  }
  void setDefaultBackgroundNotice(ns::Ref<ZDNotificationData> notice,
                                  std::optional<std::string> status) override {
    calls_.push_back({"setDefaultBackgroundNotice", notice, status, nullptr});
    defaultNotice_ = std::move(notice);
    defaultStatus_ = std::move(status);
  }
  void showDefaultNotice() override {
    calls_.push_back({"showDefaultNotice", defaultNotice_, defaultStatus_, nullptr});
    if (defaultNotice_ == nullptr) return;
    ns::Ref<ZDNotificationData> notice = std::exchange(defaultNotice_, nullptr);
    showBackgroundNotice(std::move(notice), std::exchange(defaultStatus_, std::nullopt));
  }
  void clearDefaultNotice() override {
    defaultNotice_ = nullptr;
    defaultStatus_ = std::nullopt;
  }
  void showServerNotification(ns::Ref<ZDResource> notification) override {
    calls_.push_back({"showServerNotification", nullptr, std::nullopt, std::move(notification)});
  }
  // The two records as the real centre builds them, under their own operation names.
  void showAchievementNotice(ns::Ref<ZDAchievement> achievement, double percentComplete) override {
    calls_.push_back(
        {"showAchievementNotice",
         ZDUnlockedAchievementNotificationData::dataWithAchievement(std::move(achievement), percentComplete),
         std::nullopt, nullptr});
  }
  void showChallengeNotice(ns::Ref<ZDChallengeToUser> challenge) override {
    calls_.push_back({"showChallengeNotice",
                      ZDReceivedChallengeNotificationData::dataWithChallengeToUser(std::move(challenge)),
                      std::nullopt, nullptr});
  }

 private:
  ZDRecordingNoticeCentre() = default;
  ~ZDRecordingNoticeCentre() override = default;

  std::vector<Call> calls_;
  ns::Ref<ZDNotificationData> defaultNotice_;
  std::optional<std::string> defaultStatus_;
};
