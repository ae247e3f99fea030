// The page that secures the account with an e-mail and password.
#include "social/pages/account/ZDHttpCredentialsCreateController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"

// Turns the shared account setup form into one that adds an e-mail and password. The fields are
// bound to layout tags with their rules, the credential type is added to the request, and a
// successful submission updates the stored flag before the base carries on to the message page.
ZDHttpCredentialsCreateController::ZDHttpCredentialsCreateController()
    : ZDAccountSetupBaseController(std::string("HttpCredentialsCreate") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDHttpCredentialsCreateController::populateViewDataMap(ZDViewDataMap& map) {
  map.addFieldReference("email", 2, ZDFieldRule::email());
  map.addFieldReference("password", 3, ZDFieldRule::password());
  // The argument 3 is the tag of the password field above, so the two must change together.
  map.addFieldReference("password_confirmation", 4, ZDFieldRule::confirmationOf(3));
}

void ZDHttpCredentialsCreateController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  // The base goes first so that its own hidden parameters stay in the request.
  ZDAccountSetupBaseController::addHiddenParameters(writer);
  writer.addAsciiParameter("credential_type", "http_basic");
}

void ZDHttpCredentialsCreateController::onFormSubmitted() {
  // Set before the base handler, so whatever that starts already sees the credential.
  ZuraDuzav::setLoggedInUserHasHttpBasicCredential(true);
  ZDAccountSetupBaseController::onFormSubmitted();
}

ns::Ref<ui::ViewController> ZDHttpCredentialsCreateController::controllerToPushOnCompletion() {
  return messagePage("Secure Account", "Your account is secured! You may now login from any device.", "Account Secured");
}
