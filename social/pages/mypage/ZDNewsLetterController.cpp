// The newsletter page.
#include "social/pages/mypage/ZDNewsLetterController.h"

#include <vector>

#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/mypage/ZDUserSettingService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

ns::Ref<ZDNewsLetterController> ZDNewsLetterController::pageWithLayout(std::string layoutName) {
  return ns::Ref<ZDNewsLetterController>::adopt(new ZDNewsLetterController(std::move(layoutName)));
}

ZDNewsLetterController::ZDNewsLetterController(std::string layoutName) : ZDViewController(std::move(layoutName)) {
  setTitle("Newsletter");
}

ZDNewsLetterController::~ZDNewsLetterController() {
  if (mSecureSheet) mSecureSheet->setDelegate(nullptr);
}

std::optional<std::string> ZDNewsLetterController::getClientApplicationId() const {
  ZDGameProfilePageInfo* game = zd_page_context::contextGame(*this);
  return game != nullptr ? game->resourceId() : std::nullopt;
}

void ZDNewsLetterController::viewWillAppear(bool animated) {
  ZDViewController::viewWillAppear(animated);
  if (ZuraDuzav::isInLandscapeMode()) return;
  if (mSummaryLabel) mSummaryLabel->setText("Subscribe to new updates!");
  if (mDescriptionLabel) {
    mDescriptionLabel->setText("Subscribe to email updates from the developer of " +
                               ZuraDuzav::applicationDisplayName() +
                               ".  Don't worry, your email address is stored securely and won't be shared with "
                               "any third parties.");
  }
}

void ZDNewsLetterController::viewDidAppear(bool animated) {
  ZDViewController::viewDidAppear(animated);
  const bool returningSecured = mSecuringAccount && ZuraDuzav::loggedInUserHasHttpBasicCredential();
  mSecuringAccount = false;
  if (returningSecured) {
    setSubscriptionState(true);
  } else {
    doServerAction();
  }
}

void ZDNewsLetterController::doServerAction() {
  showLoadingScreen();
  ZDUserSettingService::getSubscribingToDeveloperNewsLetter(
      getClientApplicationId(), ZDDelegate(this, &ZDNewsLetterController::_onSubscriptionRead),
      ZDDelegate(this, &ZDNewsLetterController::_onRequestEnded));
}

void ZDNewsLetterController::_onSubscriptionRead(const ns::Value& series, const ns::Value&) {
  ns::Ref<ZDPaginatedSeries> answer = series.objectAs<ZDPaginatedSeries>();
  if (mSubscriptionSwitch) mSubscriptionSwitch->setOn(answer && answer->count() > 0);
  hideLoadingScreen();
}

void ZDNewsLetterController::subscriptionChanged() {
  if (!mSubscriptionSwitch) return;
  if (mSubscriptionSwitch->isOn() && !ZuraDuzav::loggedInUserHasHttpBasicCredential()) {
    mSubscriptionSwitch->setOn(false);
    if (mSecureSheet) mSecureSheet->setDelegate(nullptr);
    mSecureSheet = ns::make<ui::ActionSheet>(kSecureTitle, this, "Cancel", kSecureButton, std::vector<std::string>{});
    mSecureSheet->showInView(&view());
    return;
  }
  setSubscriptionState(mSubscriptionSwitch->isOn());
}

void ZDNewsLetterController::setSubscriptionState(bool subscribed) {
  showLoadingScreen();
  if (mSubscriptionSwitch) mSubscriptionSwitch->setOn(subscribed);
  const ZDDelegate ended(this, &ZDNewsLetterController::_onRequestEnded);
  ZDUserSettingService::setSubscribeToDeveloperNewsLetter(subscribed, getClientApplicationId(), ended, ended);
}

void ZDNewsLetterController::actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) {
  sheet.setDelegate(nullptr);
  if (&sheet == mSecureSheet.get()) mSecureSheet = nullptr;
  mSecuringAccount = buttonIndex == sheet.destructiveButtonIndex() && buttonIndex != sheet.cancelButtonIndex();
  if (!mSecuringAccount) return;
  ns::Ref<ui::ViewController> secure = ZDControllerLoader::load("HttpCredentialsCreate");
  auto* setup = dynamic_cast<ZDAccountSetupBaseController*>(secure.get());
  ui::NavigationController* stack = navigationController();
  if (setup == nullptr || stack == nullptr) {
    mSecuringAccount = false;
    return;
  }
  setup->setAddingAdditionalCredential(true);
  stack->pushViewController(secure, true);
}
