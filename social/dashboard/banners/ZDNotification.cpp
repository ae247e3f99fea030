// ZDNotification: allowing notices and handing them to their banners.
#include "social/dashboard/banners/ZDNotification.h"

#include "platform/ui/text/ShownText.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/banners/ZDAchievementNotificationView.h"
#include "social/dashboard/banners/ZDChallengeNotificationView.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/dashboard/banners/ZDServerNotification.h"
#include "social/dashboard/banners/ZDServerNotificationView.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDUnlockedAchievementNotificationData.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/challenges/ZDReceivedChallengeNotificationData.h"

namespace {

// Builds the fallback on first call and keeps it. Being the plain base class, its virtual methods
// read the ZuraDuzav facade.
const ZDNotification::Environment& facade() {
  static const ZDNotification::Environment instance;
  return instance;
}

ns::Value asValue(const ns::Ref<ZDNotificationData>& notice) { return ns::Value(ns::Ref<ns::Object>(notice)); }

}  // namespace

bool ZDNotification::Environment::isDisabled() const { return ZuraDuzav::isDisabled(); }
bool ZDNotification::Environment::isDashboardHubOpen() const { return ZuraDuzav::isDashboardHubOpen(); }
ZDNotificationDelegate* ZDNotification::Environment::notificationDelegate() const {
  return ZuraDuzav::getNotificationDelegate();
}
ui::Window* ZDNotification::Environment::topApplicationWindow() const {
  // The facade is asked for its top window only when at least one window exists; null tells
  // callers to show nothing.
  return ui::Window::windows().empty() ? nullptr : ZuraDuzav::getTopApplicationWindow();
}

ZDNotification* ZDNotification::sharedInstance() {
  static ns::Ref<ZDNotification> shared = ns::Ref<ZDNotification>::adopt(new ZDNotification());
  return shared.get();
}

void ZDNotification::setEnvironment(const Environment* environment) { environment_ = environment; }

const ZDNotification::Environment& ZDNotification::environment() const {
  // Looked up on every question, so a replaced environment takes effect from the next call.
  return environment_ ? *environment_ : facade();
}

bool ZDNotification::allowNotice(const ns::Ref<ZDNotificationData>& notice) {
  // This comes before the delegate, so a game cannot allow a notice while the platform is
  // disabled; it is not even asked.
  if (environment().isDisabled()) return false;
  if (ZDNotificationDelegate* delegate = environment().notificationDelegate()) {
    return delegate->isZuraDuzavNotificationAllowed(asValue(notice));
  }
  return true;
}

void ZDNotification::onNotificationWillShow(const ns::Ref<ZDNotificationData>& notice) {
  if (ZDNotificationDelegate* delegate = environment().notificationDelegate()) delegate->notificationWillShow(asValue(notice));
}

void ZDNotification::handleDisallowedNotification(const ns::Ref<ZDNotificationData>& notice) {
  if (ZDNotificationDelegate* delegate = environment().notificationDelegate()) {
    delegate->handleDisallowedNotification(asValue(notice));
  }
}

// Null covers two cases that callers treat alike: a refusal, which the delegate hears about, and
// an allowed notice with no window, for which neither delegate call is made.
ui::Window* ZDNotification::windowForAllowedNotice(const ns::Ref<ZDNotificationData>& notice) {
  if (!allowNotice(notice)) {
    handleDisallowedNotification(notice);
    return nullptr;
  }
  ui::Window* window = environment().topApplicationWindow();
  // The delegate hears this before the caller loads any banner, so its handler runs while nothing
  // is on screen yet.
  if (window != nullptr) onNotificationWillShow(notice);
  return window;
}

void ZDNotification::showBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) {
  // The hub test stands ahead of the permission question, so a notice dropped here reaches neither
  // the delegate's permission call nor its refusal call.
  if (!notice || environment().isDashboardHubOpen()) return;
  if (ui::Window* window = windowForAllowedNotice(notice)) {
    // What the player was told, for whoever reads the log after a run.
    ZDLogInfo("Notice: %s", notice->notificationText().c_str());
    ZDNotificationView::showNotificationWithText(notice->notificationText(), notice->imageName(), status, *window);
  }
}

void ZDNotification::showBackgroundNoticeForLoader(OAuthAPIRequestLoader& loader, ns::Ref<ZDNotificationData> notice) {
  if (!notice) return;
  // This does not use windowForAllowedNotice because a refusal has extra work here: the request
  // must still go out, just without a banner to report on it.
  if (!allowNotice(notice)) {
    loader.loadSynchronously(false);
    handleDisallowedNotification(notice);
    return;
  }
  ui::Window* window = environment().topApplicationWindow();
  if (window == nullptr) return;
  onNotificationWillShow(notice);
  // The request is not started on this path. The banner first hooks itself into the request's
  // callbacks on a later run loop turn and then starts it, so starting it here as well would load
  // it twice.
  ZDNotificationView::showNotificationWithRequest(loader, notice->notificationText(), *window);
}

void ZDNotification::setDefaultBackgroundNotice(ns::Ref<ZDNotificationData> notice,
                                                std::optional<std::string> status) {
  defaultNotice_ = std::move(notice);
  defaultStatus_ = std::move(status);
}

void ZDNotification::showDefaultNotice() {
  if (!defaultNotice_) return;
  // The kept notice and status are taken out before anything is shown. A second call then finds
  // nothing, and a new default set by the delegate during the call is not wiped afterwards. The
  // default is used up even when the notice is refused or dropped.
  ns::Ref<ZDNotificationData> notice = std::move(defaultNotice_);
  defaultNotice_ = nullptr;
  showBackgroundNotice(std::move(notice), std::exchange(defaultStatus_, std::nullopt));
}

void ZDNotification::clearDefaultNotice() {
  defaultNotice_ = nullptr;
  defaultStatus_ = std::nullopt;
}

void ZDNotification::showServerNotification(ns::Ref<ZDResource> resource) {
  // A resource of another type makes the cast give null, and the notice text is then empty.
  ns::Ref<ZDServerNotification> notification(dynamic_cast<ZDServerNotification*>(resource.get()));
  // The server's text, as far as a banner shows it.
  const std::string text = notification ? std::string(ui::textBound(notification->text())) : std::string();
  // This notice is what the delegate judges; the banner gets the server notification itself. A
  // kept default lends only its category and type and stays kept. Without one the pair is 8 and 0.
  ns::Ref<ZDNotificationData> notice =
      defaultNotice_ ? ZDNotificationData::dataWithText(text, defaultNotice_->notificationCategory(),
                                                        defaultNotice_->notificationType())
                     : ZDNotificationData::dataWithText(text, kServerNoticeCategory, 0);
  if (ui::Window* window = windowForAllowedNotice(notice)) {
    ZDServerNotificationView::showServerNotification(std::move(notification), *window);
  }
}

void ZDNotification::showAchievementNotice(ns::Ref<ZDAchievement> achievement, double percentComplete) {
  ns::Ref<ZDUnlockedAchievementNotificationData> notice =
      ZDUnlockedAchievementNotificationData::dataWithAchievement(std::move(achievement), percentComplete);
  // The notice goes in by const reference, so it is still held here when it is moved into the
  // banner on the next line.
  if (ui::Window* window = windowForAllowedNotice(notice)) {
    ZDAchievementNotificationView::showAchievementNotice(std::move(notice), *window);
  }
}

void ZDNotification::showChallengeNotice(ns::Ref<ZDChallengeToUser> challenge) {
  ns::Ref<ZDReceivedChallengeNotificationData> notice =
      ZDReceivedChallengeNotificationData::dataWithChallengeToUser(std::move(challenge));
  if (ui::Window* window = windowForAllowedNotice(notice)) {
    ZDChallengeNotificationView::showChallengeNotice(std::move(notice), *window);
  }
}
