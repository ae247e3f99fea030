// Removing a Facebook or Twitter credential from the account.
#include "social/pages/account/ZDRemoveCredentialController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/foundation/fbclient/FBSession.h"
#include "social/services/common/ZDUser.h"

namespace {

// Disconnects one network from the account, with setup choosing which. The chosen type and spoken
// name are kept in members that later feed the warnings, the request and the clean-up, so a setup
// method has to run before the page appears. Pressing the button either submits at once or goes
// through the warning sheet, and both ways end in onFormSubmitted when the service accepts.
std::string format(const char* text, const std::string& spokenName) {
  std::string result = text;
  // Replaces the first "%@" only, and the text must contain one: with no match, replace throws
  // std::out_of_range.
  result.replace(result.find("%@"), 2, spokenName);
  return result;
}

}  // namespace

ZDRemoveCredentialController::ZDRemoveCredentialController()
    : ZDRemovalFormController(std::string("RemoveCredential") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDRemoveCredentialController> ZDRemoveCredentialController::page() {
  return ns::Ref<ZDRemoveCredentialController>::adopt(new ZDRemoveCredentialController());
}

void ZDRemoveCredentialController::registerClass() {
  using Page = ZDRemoveCredentialController;
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDRemoveCredentialController", "ZDFormControllerHelper");
  page.outlets = {{"warningText", zd_layout::outlet(&Page::setWarningText)},
                  {"warningTextTwo", zd_layout::outlet(&Page::setWarningTextTwo)},
                  {"headerTitle", zd_layout::outlet(&Page::setHeaderTitle)},
                  {"submitButton", zd_layout::outlet(&Page::setSubmitButton)}};
  page.actions = {{"onSubmitPressed", zd_layout::action(&Page::onSubmitPressed)}};
}

std::map<std::string, ZDPageSelectors::Method> ZDRemoveCredentialController::allowedSelectors() {
  // The names a settings row may call. The functions hold a bare pointer to this page, so they
  // must not outlive it.
  return {{"setupForFacebook", [this] { setupForFacebook(); }},
          {"setupForTwitter", [this] { setupForTwitter(); }}};
}

void ZDRemoveCredentialController::setupForFacebook() {
  setup(kFacebookType, "facebook", "Remove Facebook");
  mSubmittedDelegate = [this] { _logoutFacebookSession(); };
}

void ZDRemoveCredentialController::setupForTwitter() {
  setup(kTwitterType, "twitter", "Remove Twitter");
  // Clears the Facebook logout in case the page was set up for Facebook before.
  mSubmittedDelegate = nullptr;
}

void ZDRemoveCredentialController::setup(const char* type, const char* spokenName, const std::string& title) {
  mCredentialType = type;
  mCredentialSpokenName = spokenName;
  setTitle(title);
  // Called for its effect: the layout has to be loaded for the header and button outlets below to
  // be set.
  view();
  if (mHeaderTitle) mHeaderTitle->setText(title);
  if (mSubmitButton) mSubmitButton->setTitleForAllStates(title);
}

void ZDRemoveCredentialController::_logoutFacebookSession() {
  // Without a current session there is nothing to log out.
  if (ns::Ref<FBSession> session = FBSession::session()) session->logout();
}

void ZDRemoveCredentialController::viewWillAppear(bool animated) {
  // Written on each appearance from the name stored by setup: "twitter" gives "You are about to
  // disconnect twitter from your account."
  if (warningText())
    warningText()->setText(
        format("You are about to disconnect %@ from your account.", mCredentialSpokenName));
  if (mWarningTextTwo)
    mWarningTextTwo->setText(
        format("You will no longer be able use your %@ profile picture.", mCredentialSpokenName));
  ZDRemovalFormController::viewWillAppear(animated);
}

void ZDRemoveCredentialController::onSubmitPressed() {
  // With an e-mail and password the player can still get back into the account, so no warning is
  // needed.
  if (ZuraDuzav::loggedInUserHasHttpBasicCredential()) {
    onSubmitForm(&view());
    return;
  }
  showWarningSheet(format(
      "By disconnecting %@ you will have no way of recovering your account if you lose your device. You may "
      "secure your account by tapping 'Go Back' and choosing 'Secure Account'.",
      mCredentialSpokenName));
}

void ZDRemoveCredentialController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet,
                                                                        int buttonIndex) {
  // "Continue" is the destructive button; whatever else closes the sheet counts as going back, and
  // nothing is sent.
  if (buttonIndex == sheet.destructiveButtonIndex()) {
    onSubmitForm(&view());
  } else {
    goBack();
  }
  // The sheet is finished with this page, so it should not keep pointing to it.
  sheet.setDelegate(nullptr);
}

void ZDRemoveCredentialController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  writer.addAsciiParameter("credential_type", mCredentialType);
}

void ZDRemoveCredentialController::onFormSubmitted() {
  // Runs ahead of the local clean-up and the pop; empty for Twitter.
  if (mSubmittedDelegate) mSubmittedDelegate();
  const ns::Ref<ZDUser> player = ZuraDuzav::localUser();
  // The type strings double as picture sources. Removing Facebook clears a picture from
  // "FbconnectCredential" but leaves one from "Upload"; a player with no source is left alone too,
  // as an empty optional equals no string.
  if (player && player->profilePictureSource() == mCredentialType) {
    player->changeProfilePictureUrl("", false, false, false);
    // Hands the changed player back as the local user.
    ZuraDuzav::setLocalUser(player);
  }
  if (mCredentialType == kTwitterType) {
    ZuraDuzav::setLoggedInUserHasTwitterCredential(false);
  } else if (mCredentialType == kFacebookType) {
    ZuraDuzav::setLoggedInUserHasFbconnectCredential(false);
  }
  // Last, because popping may release the page.
  goBack();
}
