// The link-networks page and its once-per-process mark.
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/firstrun/ZDExistingAccountController.h"
#include "social/pages/firstrun/ZDIntroFlow.h"
#include "social/services/mypage/ZDUserSettingService.h"

namespace {

// Shared by all instances of the page. Set in viewDidAppear and cleared only by the invalidate
// call, so it outlasts the page itself.
bool gSessionSeenLinkSocialNetworksScreen = false;

// Sends the user setting; the page reports nothing either way.
void sendSetting(const char* key, bool value) {
  ZDUserSettingService::setUserSettingWithKey(key, value, ZDDelegate(), ZDDelegate());
}

}  // namespace

ZDLinkSocialNetworksController::ZDLinkSocialNetworksController()
    : ZDViewController(std::string("LinkSocialNetworks") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

// The importer is made after the constructor because it needs the finished page. It is given a
// plain pointer, so the destructor has to tell it when the page goes.
ns::Ref<ZDLinkSocialNetworksController> ZDLinkSocialNetworksController::page() {
  auto page = ns::Ref<ZDLinkSocialNetworksController>::adopt(new ZDLinkSocialNetworksController());
  page->mImporter = ZDFriendImporter::friendImporterWithController(page.get());
  return page;
}

ZDLinkSocialNetworksController::~ZDLinkSocialNetworksController() {
  // Someone else may still hold the importer, which must then stop using its pointer to this page.
  if (mImporter) mImporter->controllerDealloced();
}

// Ties names to setters and button handlers. The strings are matched at run time, so the compiler
// does not notice when one of them no longer agrees with the layout.
void ZDLinkSocialNetworksController::registerClass() {
  using Page = ZDLinkSocialNetworksController;
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<Page>("ZDLinkSocialNetworksController", "UIViewController");
  page.outlets = {{"appNameLabel", zd_layout::outlet(&Page::setAppNameLabel)},
                  {"btnConnectFacebook", zd_layout::outlet(&Page::setBtnConnectFacebook)},
                  {"btnConnectTwitter", zd_layout::outlet(&Page::setBtnConnectTwitter)},
                  {"shareLocationSwitch", zd_layout::outlet(&Page::setShareLocationSwitch)},
                  {"shareOnlineStatusSwitch", zd_layout::outlet(&Page::setShareOnlineStatusSwitch)}};
  page.actions = {{"onImportFromFacebook", zd_layout::action(&Page::onImportFromFacebook)},
                  {"onImportFromTwitter", zd_layout::action(&Page::onImportFromTwitter)},
                  {"onSkip", zd_layout::action(&Page::onSkip)}};
}

bool ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen() {
  return gSessionSeenLinkSocialNetworksScreen;
}

void ZDLinkSocialNetworksController::invalidateSessionSeenLinkSocialNetworksScreen() {
  gSessionSeenLinkSocialNetworksScreen = false;
}

void ZDLinkSocialNetworksController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  // Read afresh at each appearance, as the baseline onSkip compares the switches with. A distance
  // unit of 1 gives false and the switch shows off; 0 gives true and on. The buttons are refreshed
  // too, so a network linked on a page opened from here is disabled on return.
  mShareLocationOriginalState = ZuraDuzav::userDistanceUnit() != kLocationNotSharedUnit;
  mShareOnlineStatusOriginalState = ZuraDuzav::loggedInUserSharesOnlineStatus();
  if (mAppNameLabel) mAppNameLabel->setText(zd_intro::nowPlayingText());
  if (mBtnConnectTwitter) mBtnConnectTwitter->setEnabled(!ZuraDuzav::loggedInUserHasTwitterCredential());
  if (mBtnConnectFacebook) mBtnConnectFacebook->setEnabled(!ZuraDuzav::loggedInUserHasFbconnectCredential());
  if (mShareLocationSwitch) mShareLocationSwitch->setOn(mShareLocationOriginalState);
  if (mShareOnlineStatusSwitch) mShareOnlineStatusSwitch->setOn(mShareOnlineStatusOriginalState);
}

void ZDLinkSocialNetworksController::viewDidAppear(bool animated) {
  ZDViewController::viewDidAppear(animated);
  // Marked here and not in viewWillAppear, so a page that was about to show but did not is not
  // counted as seen.
  gSessionSeenLinkSocialNetworksScreen = true;
  // Undone by the call with true in viewDidDisappear; keep the two paired.
  if (ui::NavigationController* stack = navigationController())
    ZDExistingAccountController::customAnimateNavigationController(*stack, false);
  if (ZuraDuzav::isLargeScreen()) return;
  ui::Size size = ui::Screen::mainScreen().bounds().size;
  // The screen's bounds are taken as portrait, so landscape swaps them: 320 by 480 becomes 480 by
  // 320. Only the size of the view's frame changes; its origin stays.
  if (ZuraDuzav::isInLandscapeMode()) std::swap(size.width, size.height);
  ui::Rect frame = view().frame();
  frame.size = size;
  view().setFrame(frame);
}

void ZDLinkSocialNetworksController::viewDidDisappear(bool animated) {
  ZDViewController::viewDidDisappear(animated);
  if (ui::NavigationController* stack = navigationController())
    ZDExistingAccountController::customAnimateNavigationController(*stack, true);
}

// Sends the changes, marks the page done, leaves, then reports completion. Nothing waits for the
// settings requests, so a slow or failed one does not hold the player here.
void ZDLinkSocialNetworksController::onSkip() {
  // A switch that is missing or back at its original position sends nothing. Turning location from
  // on to off sends "location" as false and stores unit 1; turning it on sends true and stores
  // unit 0.
  if (mShareLocationSwitch && mShareLocationSwitch->isOn() != mShareLocationOriginalState) {
    const bool shared = mShareLocationSwitch->isOn();
    sendSetting("location", shared);
    // The local option is changed along with the sent setting, because viewWillAppear reads the
    // switch's state from it.
    ZuraDuzav::setUserDistanceUnit(shared ? 0 : kLocationNotSharedUnit);
  }
  if (mShareOnlineStatusSwitch && mShareOnlineStatusSwitch->isOn() != mShareOnlineStatusOriginalState) {
    const bool shared = mShareOnlineStatusSwitch->isOn();
    sendSetting("presence", shared);
    ZDPresenceService* presence = ZDPresenceService::sharedInstance();
    // Only turning the status off acts on the live connection; turning it on just sends the
    // setting.
    if (!shared && presence != nullptr) presence->disconnect();
  }
  // Set before the two ways out divide, so it holds whichever is taken.
  ZuraDuzav::setDoneWithGetTheMost(true);
  ns::Ref<ui::ViewController> gameCenter;
  if (ZuraDuzav::isUsingGameCenter()) gameCenter = ZDControllerLoader::load("GameCenterIntegration");
  ui::NavigationController* stack = navigationController();
  // Without a loaded page or a stack to push it on, the flow is closed, so the player is not left
  // on this page.
  if (gameCenter && stack != nullptr) {
    stack->pushViewController(gameCenter, true);
  } else {
    zd_intro::finishFlow();
  }
  // Runs last on both paths, after the next page has been pushed or the flow told to finish.
  mOnCompletionDelegate.invoke();
}
