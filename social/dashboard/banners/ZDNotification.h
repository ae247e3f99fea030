// ZDNotification: the notice centre (the client's ZDNoticeCentre). It decides whether a notice may
// be shown and which banner shows it: a notice is refused while the player has disabled the
// platform, else the game's notification delegate decides when it answers, else it is allowed. An
// allowed notice goes to the top application window, the delegate hears notificationWillShow and the
// banner is loaded; a refused one shows nothing and the delegate hears handleDisallowedNotification
// (a refused request notice still starts its request). While the dashboard hub is open, text
// banners are dropped without asking. It also keeps one default notice for the request road.
//
// What it asks of the client comes through Environment (the facade by default), which tests replace.
// One shared instance, created on first use and never freed. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/views/Window.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/notifications/ZDNotificationDelegate.h"
#include "social/services/resources/ZDResource.h"

class ZDNotification final : public ZDNoticeCentre {
 public:
  // The facts the centre reads from the client.
  class Environment {
   public:
    virtual ~Environment() = default;
    virtual bool isDisabled() const;
    virtual bool isDashboardHubOpen() const;
    // Null when the game registered none.
    virtual ZDNotificationDelegate* notificationDelegate() const;
    // Null when the application has no window.
    virtual ui::Window* topApplicationWindow() const;
  };

  // The category and type of a server notice when no default notice is kept.
  static constexpr int kServerNoticeCategory = 8;

  // The shared notice centre, created on first use.
  static ZDNotification* sharedInstance();

  // Replaces what the centre reads (null: the facade again). The environment must outlive its use.
  void setEnvironment(const Environment* environment);

  bool allowNotice(const ns::Ref<ZDNotificationData>& notice) override;
  void showBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) override;
  void showBackgroundNoticeForLoader(OAuthAPIRequestLoader& loader, ns::Ref<ZDNotificationData> notice) override;
  void setDefaultBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) override;
  void showDefaultNotice() override;
  void clearDefaultNotice() override;
  void showServerNotification(ns::Ref<ZDResource> notification) override;
  void showAchievementNotice(ns::Ref<ZDAchievement> achievement, double percentComplete) override;
  void showChallengeNotice(ns::Ref<ZDChallengeToUser> challenge) override;

  // The delegate's two calls (each only when there is a delegate).
  void onNotificationWillShow(const ns::Ref<ZDNotificationData>& notice);
  void handleDisallowedNotification(const ns::Ref<ZDNotificationData>& notice);

  const ns::Ref<ZDNotificationData>& defaultBackgroundNotice() const { return defaultNotice_; }
  const std::optional<std::string>& defaultStatus() const { return defaultStatus_; }

 private:
  ZDNotification() = default;
  ~ZDNotification() override = default;

  // The common road: the window when the notice is allowed and there is one (the delegate told it
  // will show), else null (the delegate told of a refusal).
  ui::Window* windowForAllowedNotice(const ns::Ref<ZDNotificationData>& notice);
  const Environment& environment() const;

  const Environment* environment_ = nullptr;
  ns::Ref<ZDNotificationData> defaultNotice_;
  std::optional<std::string> defaultStatus_;
};
