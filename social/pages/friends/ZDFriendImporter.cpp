// The friend importer.
#include "social/pages/friends/ZDFriendImporter.h"

#include "platform/ns/strings/Format.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/hooks/ZDLoadingScreenHost.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

// Runs the friend import as two chained requests: list the linked credentials, then import if the
// wanted network is among them. importFrom stores the network and its login page in members, which
// the replies read back, since a reply carries neither. Both requests share one failure handler,
// and each path that ends takes the loading screen down before pushing a page. The stack and the
// loading screen are reached through the weakly held controller, so each use locks it again.
constexpr const char* kFoundMessage =
    "Allow some time for us to find your %s friends with ZuraDuzav. Any matches will appear in the friends "
    "tab.";
constexpr const char* kErrorMessage =
    "An error occured when trying to import your friends. Please try again later.";

// Whether any credential in any section of the reply has the type.
bool holdsCredentialType(const ns::Value& reply, const std::string& credentialType) {
  // A reply that is not a series counts as holding no credential, which leads to the login page
  // rather than the error page.
  const ns::Ref<ZDPaginatedSeries> sections = reply.objectAs<ZDPaginatedSeries>();
  if (!sections) return false;
  for (const ns::Ref<ns::Object>& entry : *sections) {
    const auto* section = dynamic_cast<const ZDTableSectionDescription*>(entry.get());
    // Sections of another type or without a page are skipped, so one empty section does not end
    // the search.
    if (section == nullptr || section->page() == nullptr) continue;
    for (const ns::Ref<ns::Object>& resource : *section->page()) {
      const auto* credential = dynamic_cast<const ZDUsersCredential*>(resource.get());
      if (credential != nullptr && credential->credentialType() == credentialType) return true;
    }
  }
  return false;
}

}  // namespace

ns::Ref<ZDFriendImporter> ZDFriendImporter::friendImporterWithController(ui::ViewController* controller) {
  ns::Ref<ZDFriendImporter> importer = ns::Ref<ZDFriendImporter>::adopt(new ZDFriendImporter());
  importer->setController(controller);
  return importer;
}

void ZDFriendImporter::importFromFacebook() { importFrom("fbconnect", "FacebookAccountLogin"); }

void ZDFriendImporter::importFromTwitter() { importFrom("twitter", "TwitterAccountLogin"); }

void ZDFriendImporter::importFrom(const std::string& credentialType, const std::string& linkPageName) {
  // Both members are set before the request goes out, as _credentialsReceived compares against the
  // type and pushLinkPage loads the page by name.
  mCredentialType = credentialType;
  mLinkPageName = linkPageName;
  showLoadingScreen(true);
  ZDUsersCredentialService::getIndexOnSuccess(ZDDelegate(this, &ZDFriendImporter::_credentialsReceived),
                                              ZDDelegate(this, &ZDFriendImporter::_importFailed), true);
}

// First reply of the chain. When the network is linked, the loading screen stays up through the
// second request, and the import's own replies take it down.
void ZDFriendImporter::_credentialsReceived(const ns::Value& series, const ns::Value&) {
  if (!holdsCredentialType(series, mCredentialType)) {
    showLoadingScreen(false);
    pushLinkPage();
    return;
  }
  const std::string displayName =
      ZDUsersCredential::getDisplayNameForCredentialType(mCredentialType).value_or("");
  // The text is prepared here and kept for _importSucceeded. A display name of "Example" gives
  // "find your Example friends"; a type without a display name leaves that place empty.
  mCompletionMessage = ns::format(kFoundMessage, displayName.c_str());
  ZDUsersCredentialService::importFriendsFromCredentialType(
      mCredentialType, ZDDelegate(this, &ZDFriendImporter::_importSucceeded),
      ZDDelegate(this, &ZDFriendImporter::_importFailed));
}

void ZDFriendImporter::_importSucceeded(const ns::Value&, const ns::Value&) {
  showLoadingScreen(false);
  pushCompletionPage(mCompletionMessage, "Finding Friends");
}

// Reached from the credential list as well as from the import, so the message has to fit both.
void ZDFriendImporter::_importFailed(const ns::Value&, const ns::Value&) {
  showLoadingScreen(false);
  pushCompletionPage(kErrorMessage, "Error");
}

void ZDFriendImporter::findByName() {
  ns::Ref<ui::NavigationController> stack = controllerStack();
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load("FindUser");
  if (!stack || !page) return;
  page->setTitle("Find User");
  stack->pushViewController(page, true);
}

// The controller is locked afresh on each call, and the result is a Ref, so the stack stays alive
// while the caller pushes on it.
ns::Ref<ui::NavigationController> ZDFriendImporter::controllerStack() const {
  ns::Ref<ui::ViewController> controller = mController.lock();
  return ns::Ref<ui::NavigationController>(controller ? controller->navigationController() : nullptr);
}

void ZDFriendImporter::showLoadingScreen(bool shown) const {
  ns::Ref<ui::ViewController> controller = mController.lock();
  // The controller need not offer a loading screen: one that is not a ZDLoadingScreenHost, or has
  // already gone, is passed over and the import carries on without it.
  auto* host = dynamic_cast<ZDLoadingScreenHost*>(controller.get());
  if (host == nullptr) return;
  if (shown) {
    host->showLoadingScreen();
  } else {
    host->hideLoadingScreen();
  }
}

void ZDFriendImporter::pushLinkPage() {
  ns::Ref<ui::NavigationController> stack = controllerStack();
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load(mLinkPageName);
  if (!stack || !page) return;
  // Marks the login as adding a credential to the present account. It is set before the push so
  // that the page has it when it appears; pages of another class are pushed unchanged.
  if (auto* setup = dynamic_cast<ZDAccountSetupBaseController*>(page.get()))
    setup->setAddingAdditionalCredential(true);
  stack->pushViewController(page, true);
}

void ZDFriendImporter::pushCompletionPage(const std::string& message, const std::string& title) const {
  ns::Ref<ui::NavigationController> stack = controllerStack();
  ns::Ref<ZDShowMessageAndReturnController> page =
      ZDShowMessageAndReturnController::messagePage("Find Friends", message, title);
  if (!stack || !page) return;
  if (ui::Button* button = page->continueButton()) button->setTitle("OK", ui::ControlState::Normal);
  // The target is worked out before the push, while the last entry is still the page now on top.
  // With pages A and B, size is 2 and index 0 picks A, so continuing skips B. With a single page
  // there is nothing beneath it, and the size check also keeps the unsigned subtraction from
  // wrapping.
  const auto& pages = stack->viewControllers();
  if (pages.size() > 1) page->setControllerToPopTo(pages[pages.size() - 2]);
  stack->pushViewController(page, true);
}
