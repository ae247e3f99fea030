// The device side of a settings switch.
#include "social/pages/mypage/ZDUserSettingDelegate.h"

#include <string>

#include "platform/ui/views/NavigationController.h"
#include "social/core/device/ZDLocation.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"
#include "social/services/mypage/ZDUserSetting.h"

namespace {

// The distance unit's values: sharing on but no position confirmed yet, and sharing off.
constexpr int kSharingUnconfirmed = 0;
constexpr int kSharingOff = 1;

// Pushes the page that adds a credential to the signed-in account, animated.
void pushCredentialPage(const std::string& pageName) {
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load(pageName);
  // The flag is set before the push. A page that failed to load makes the cast yield null, and the
  // test below then skips the push.
  if (auto* setup = dynamic_cast<ZDAccountSetupBaseController*>(page.get())) setup->setAddingAdditionalCredential(true);
  ui::NavigationController* stack = ZuraDuzav::getActiveNavigationController();
  if (page && stack != nullptr) stack->pushViewController(page, true);
}

void toggleLocation(bool on) {
  if (on) {
    // The unit is stored before the location manager is started, so that sharing already counts as
    // on, with no position confirmed, when it begins.
    ZuraDuzav::setUserDistanceUnit(kSharingUnconfirmed);
    ZuraDuzav::startLocationManagerIfAllowed();
  } else {
    ZuraDuzav::setUserDistanceUnit(kSharingOff);
    // Turning sharing off also drops the stored position, not just the unit.
    ZuraDuzav::setUserLocation(nullptr);
  }
}

void togglePresence(bool on) {
  ZDPresenceService* presence = ZDPresenceService::sharedInstance();
  if (presence == nullptr) return;
  if (on) {
    presence->connect();
  } else {
    presence->disconnect();
  }
}

}  // namespace

// Works from the passed value and not from the setting's own, which still holds the old one while
// the save is under way.
void ZDUserSettingDelegate::settingValueToggled(const ZDUserSetting& setting, bool value) {
  const std::string& key = setting.key();
  if (key == "location") {
    toggleLocation(value);
  } else if (key == "presence") {
    togglePresence(value);
  } else if (!value) {
    // The order of the branches matters: location and presence act both ways and are handled
    // above, while the keys below act only when switched on. Switching "presence" off has
    // disconnected by now; switching "twitterstream" off ends here.
    return;
  } else if (key == "facebookstream") {
    if (!ZuraDuzav::loggedInUserHasFbconnectCredential()) pushCredentialPage("FacebookAccountLogin");
  } else if (key == "twitterstream") {
    if (!ZuraDuzav::loggedInUserHasTwitterCredential()) pushCredentialPage("TwitterAccountLogin");
  } else if (key == "newsletter_open_rivez") {
    // With the credential in place the server's save is all that is needed.
    if (ZuraDuzav::loggedInUserHasHttpBasicCredential()) return;
    pushCredentialPage("HttpCredentialsCreate");
    // Shown after the push, so the player reads the reason with the page to act on already opened.
    ZDShowOkAlert("Enable Account Retrieval",
                  "In order to subscribe, you must first enable account retrieval with an email address and password.");
  }
}
