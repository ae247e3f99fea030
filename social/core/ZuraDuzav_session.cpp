// The facade's approval and online queries, and the login and extended-credentials flows that the
// request road hands its held requests to.
#include <array>

#include "core/ZDActionRequest.h"
#include "core/ZDExtendedCredentialPage.h"
#include "core/ZDNoticeCentre.h"
#include "core/ZDReachability.h"
#include "core/ZDUserInterfaceHooks.h"
#include "core/ZDXmlDocument.h"
#include "core/ZuraDuzav.h"
#include "ns/UserDefaults.h"

namespace {

// Set by every successful bootstrap, cleared when the bootstrap is invalidated.
bool s_BootstrapCompleted = false;

constexpr int kLoginNoticeCategory = 2;
constexpr int kLoginFailedNoticeType = 3;
constexpr const char* kLoginFailedText = "Unable to login to ZuraDuzav. Restart to try again.";

// Whether the reply document's element at the path says "extended_credentials"
// (+_extendedCredentialsRequiredFor:withDocument:).
bool extendedCredentialsRequiredFor(const char* path, const ZDXmlDocument& document) {
  return document.getElementValue(path) == "extended_credentials";
}

// A loaded credential page, or null when no such page is supplied.
ns::Ref<ZDExtendedCredentialPage> loadCredentialPage(const char* pageName) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return nullptr;
  ns::Ref<ui::ViewController> page = hooks->loadController(pageName);
  return ns::Ref<ZDExtendedCredentialPage>(dynamic_cast<ZDExtendedCredentialPage*>(page.get()));
}

}  // namespace

bool ZuraDuzav::hasUserApprovedRivez() {
  return ns::UserDefaults::standardUserDefaults().stringForKey(kApprovalKey) == "YES";
}

bool ZuraDuzav::isGameServerReachable() {
  ZDReachability* reachability = ZDReachability::Instance();
  return reachability != nullptr && reachability->isGameServerReachable();
}

bool ZuraDuzav::isOnline() {
  return sharedInstance() != nullptr && isSuccessfullyBootstrapped() && isGameServerReachable();
}

bool ZuraDuzav::isSuccessfullyBootstrapped() {
  return sharedInstance() != nullptr && sharedInstance()->mSuccessfullyBootstrapped;
}

void ZuraDuzav::setSuccessfullyBootstrapped(bool bootstrapped) {
  if (sharedInstance() != nullptr) sharedInstance()->mSuccessfullyBootstrapped = bootstrapped;
}

std::optional<plat::Location> ZuraDuzav::getUserLocation() { return std::nullopt; }

bool ZuraDuzav::hasBootstrapCompleted() { return s_BootstrapCompleted; }

void ZuraDuzav::succeededBootstrapping() {
  if (sharedInstance() == nullptr) return;
  sharedInstance()->mSuccessfullyBootstrapped = true;
  s_BootstrapCompleted = true;
}

void ZuraDuzav::invalidateBootstrap() { s_BootstrapCompleted = false; }

void ZuraDuzav::launchLoginFlowForRequest(ns::Ref<ZDActionRequest> request) {
  launchLoginFlowAndShowDashboard(isDashboardHubOpen(), std::move(request));
}

void ZuraDuzav::launchLoginFlowAndShowDashboard(bool showDashboard, ns::Ref<ZDActionRequest> request) {
  if (isShowingFullScreen()) {
    displayErrorMessage(kLoginFailedText);
  } else if (showDashboard || (request && request->failedNotAuthorized())) {
    if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) {
      centre->showBackgroundNotice(
          ZDNotificationData::dataWithText(kLoginFailedText, kLoginNoticeCategory, kLoginFailedNoticeType),
          ZDNoticeCentre::kStatusFailure);
    }
  }
  if (request) request->abandonInLightOfASeriousError();
}

void ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(ns::Ref<ZDActionRequest> request, const ns::Data& reply,
                                                           ns::Ref<ns::Object> noticeUserData) {
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(reply);
  ns::Ref<ZDExtendedCredentialPage> twitter;
  ns::Ref<ZDExtendedCredentialPage> facebook;
  if (extendedCredentialsRequiredFor("errors.TwitterCredential", *document)) {
    twitter = loadCredentialPage("TwitterExtendedCredential");
  }
  if (extendedCredentialsRequiredFor("errors.FbconnectCredential", *document)) {
    facebook = loadCredentialPage("FacebookExtendedCredential");
  }
  for (const auto& page : std::array{twitter, facebook}) {
    if (!page) continue;
    page->setRequestRequiringCredential(request);
    page->setSocialNotification(noticeUserData);
  }
  if (twitter && facebook) {
    twitter->setRequestRequiringCredential(nullptr);
    twitter->setNextController(facebook);
  }
  ns::Ref<ui::ViewController> first = twitter ? ns::Ref<ui::ViewController>(twitter) : ns::Ref<ui::ViewController>(facebook);
  // A reply naming neither credential leaves the request to its failure path alone.
  if (first) presentModalOverlay(first);
}

// The login notices and the check after Game Center settles belong to the client session, which
// does not exist yet: both do nothing until then.
void ZuraDuzav::loginShowNotifications() {}
void ZuraDuzav::loginGameCenterCheck() {}
