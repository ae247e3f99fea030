// ZDChallengeService: the file form of a challenge-to-user, the send and result pages, and the
// fetch that follows a challenge push.
#include "core/ZDNoticeCentre.h"
#include "core/ZDUserInterfaceHooks.h"
#include "core/ZDXmlDocument.h"
#include "core/ZuraDuzav.h"
#include "foundation/common/ZDLog.h"
#include "plat/AtomicFile.h"
#include "plat/FileContents.h"
#include "services/ZDCallOutcome.h"
#include "services/ZDChallengeService.h"
#include "services/ZDChallengeDetailPage.h"
#include "services/ZDChallengeToUser.h"
#include "services/ZDCompletedChallengeHeaderPage.h"
#include "services/ZDSendChallengePage.h"

namespace {

// Loads, fills and presents the challenge pages, and keeps a challenge as an XML file. The two
// display calls fill a page from data the caller already holds, while the two fetch calls ask for
// the challenge by id and continue in the private handlers, which take the first challenge out of
// the reply. When the client is not online, the fetch for the detail page is tied to the login.
// Pages come from the installed hooks; without hooks, or without a fitting page, the call ends
// with nothing shown.
constexpr const char* kSendTitle = "Challenge Friends";
constexpr const char* kResultTitle = "Challenge Result";
constexpr const char* kFetchErrorText = "Error downloading challenge.";
constexpr const char* kChallengesTab = "GameProfile";

// The loaded page as the interface the service talks to, or null when no such page is supplied.
template <typename Page>
ns::Ref<Page> loadPage(const char* pageName) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return nullptr;
  ns::Ref<ui::ViewController> page = hooks->loadController(pageName);
  // The cast of a null page is null too, so a page that was not supplied and one of the wrong
  // class take the same path: a log line and a null result. Missing hooks return above without
  // logging.
  auto* typed = dynamic_cast<Page*>(page.get());
  if (typed == nullptr) ZDLog("ZDChallengeService: no page \"%s\" to open", pageName);
  return ns::Ref<Page>(typed);
}

// The page is shown inside the hooks' framed navigation controller, not on its own; without hooks
// it is dropped.
void presentFramed(ns::Ref<ui::ViewController> page) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return;
  ZuraDuzav::presentRootControllerWithModal(hooks->framedNavigationController(std::move(page)));
}

// Without a notice centre the notice is dropped silently.
void showNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) {
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) centre->showBackgroundNotice(std::move(notice), std::move(status));
}

}  // namespace

bool ZDChallengeService::writeChallengeToUserToFile(const std::string& path, ZDChallengeToUser& challenge) {
  return plat::writeFileAtomically(path, challenge.toResourceArrayXml());
}

// Null covers three cases: no file, text that yields no root, and a document without a challenge.
// Only the second is logged.
ns::Ref<ZDChallengeToUser> ZDChallengeService::readChallengeToUserFromFile(const std::string& path) {
  const std::optional<std::string> text = plat::readFileContents(path);
  if (!text) return nullptr;
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithString(*text);
  if (!document || document->documentRoot() == nullptr) {
    ZDLog("ZDChallengeService: %s holds no readable challenge", path.c_str());
    return nullptr;
  }
  // The game reads its files with or without a running client, so the map is made here.
  ZDPointer<ZDResourceNameMap> map(new ZDResourceNameMap());
  // The map must be filled before resourcesFromXml gets it, as it tells the parser which class an
  // element name stands for.
  addChallengeResources(*map);
  return ZDFirstObjectOf<ZDChallengeToUser>(ZDResource::resourcesFromXml(*document, *map));
}

void ZDChallengeService::displaySendChallengeModal(const std::string& challengeDefinitionId,
                                                   const std::string& challengeText, const ns::Data& challengeData) {
  ns::Ref<ZDSendChallengePage> page = loadPage<ZDSendChallengePage>("SendChallenge");
  if (!page) return;
  // Everything is set before the page is presented, so it never appears half filled.
  page->setChallengeDefinitionId(challengeDefinitionId);
  page->setChallengeText(challengeText);
  page->setChallengeData(challengeData);
  page->setTitle(kSendTitle);
  page->setIsCompleted(false);
  presentFramed(std::move(page));
}

void ZDChallengeService::displayChallengeCompletedModal(const ns::Ref<ZDChallengeToUser>& challenge,
                                                        const std::optional<ns::Data>& resultData,
                                                        const std::string& resultDescription,
                                                        const std::string& reChallengeDescription) {
  if (!challenge) return;
  const ZDChallenge* sent = challenge->challenge().get();
  // A challenge that lacks its inner challenge or its definition counts as single-attempt. So
  // multiAttempt being true also proves that definition is not null, which the branch below relies
  // on when it reads the id.
  const ZDChallengeDefinition* definition = sent != nullptr ? sent->challengeDefinition().get() : nullptr;
  const bool multiAttempt = definition != nullptr && definition->multiAttempt();
  const bool won = challenge->result() == ZDChallengeResultWon;
  // Any result completes a single-attempt challenge, but only a win completes a multi-attempt one:
  // a lost multi-attempt gives !true || false, which is false, and the challenge stays open. This
  // is stored even when no page can be loaded afterwards.
  challenge->setIsCompleted(!multiAttempt || won);
  challenge->setResultDescription(resultDescription);

  // A won multi-attempt challenge opens the send page, with the re-challenge text and the result
  // data, so that the player can send it on; every other outcome gets the header page.
  if (multiAttempt && won) {
    ns::Ref<ZDSendChallengePage> page = loadPage<ZDSendChallengePage>("SendChallenge");
    if (!page) return;
    page->setChallengeDefinitionId(definition->resourceId().value_or(""));
    page->setChallengeText(reChallengeDescription);
    page->setResultData(resultData);
    page->setUserChallenge(challenge);
    page->setIsCompleted(challenge->isCompleted());
    page->setTitle(kResultTitle);
    presentFramed(std::move(page));
    return;
  }
  ns::Ref<ZDCompletedChallengeHeaderPage> page = loadPage<ZDCompletedChallengeHeaderPage>("CompletedChallengeHeader");
  if (!page) return;
  // Null means that no send page is shown beside the header.
  page->setSendChallengeController(nullptr);
  page->setChallenge(challenge);
  presentFramed(std::move(page));
}

void ZDChallengeService::getChallengeToUserAndShowNotification(const std::string& challengeToUserId) {
  ZDChallengeService* service = sharedInstance();
  // The delegates are bound to the service, so without one nothing is fetched and no error is
  // shown.
  if (service == nullptr) return;
  getChallengeToUserWithId(challengeToUserId, ZDDelegate(service, &ZDChallengeService::_showFetchedChallengeNotice),
                           ZDDelegate(service, &ZDChallengeService::_showFetchError));
}

void ZDChallengeService::_showFetchedChallengeNotice(const ns::Value& series, const ns::Value&) {
  ns::Ref<ZDChallengeToUser> challenge = ZDFirstObjectOf<ZDChallengeToUser>(series.objectAs<ZDPaginatedSeries>());
  // A reply without a challenge ends quietly; the error notice belongs to a failed request.
  if (!challenge) return;
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) centre->showChallengeNotice(std::move(challenge));
}

// Serves both fetches and a failed login, so all of them show the same download error.
void ZDChallengeService::_showFetchError(const ns::Value&, const ns::Value&) {
  showNotice(ZDNotificationData::dataWithText(kFetchErrorText, kNoticeCategory, kErrorNoticeType),
             std::string(ZDNoticeCentre::kStatusFailure));
}

void ZDChallengeService::getChallengeToUserAndShowDetailView(const std::string& challengeToUserId) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return;
  // The id travels as the delegate's bound value and arrives as the second argument of
  // _fetchForDetailView; the first, the login's own result, is ignored there.
  const ns::Value id(challengeToUserId);
  if (ZuraDuzav::isOnline()) {
    // The empty first value gives the direct call the same form as the one made after a login.
    service->_fetchForDetailView(ns::Value(), id);
    return;
  }
  ZuraDuzav::addBootstrapDelegates(ZDDelegate(service, &ZDChallengeService::_fetchForDetailView, id),
                                   ZDDelegate(service, &ZDChallengeService::_showFetchError));
}

void ZDChallengeService::_fetchForDetailView(const ns::Value&, const ns::Value& challengeToUserId) {
  getChallengeToUserWithId(challengeToUserId.stringValue(),
                           ZDDelegate(this, &ZDChallengeService::_showFetchedChallengeDetail),
                           ZDDelegate(this, &ZDChallengeService::_showFetchError));
}

void ZDChallengeService::_showFetchedChallengeDetail(const ns::Value& series, const ns::Value&) {
  ns::Ref<ZDChallengeToUser> challenge = ZDFirstObjectOf<ZDChallengeToUser>(series.objectAs<ZDPaginatedSeries>());
  if (!challenge) return;
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return;
  // The list needs nothing beyond the plain controller interface, so it is loaded without the
  // typed check; a missing list is therefore not logged, while a missing detail page is.
  ns::Ref<ui::ViewController> list = hooks->loadController("ChallengeList");
  ns::Ref<ZDChallengeDetailPage> detail = loadPage<ZDChallengeDetailPage>("ChallengeDetail");
  // Both pages must be there before the dashboard is launched, since it receives them together,
  // the list first and the detail after it.
  if (!list || !detail) return;
  detail->setChallengeId(challenge->resourceId().value_or(""));
  ZuraDuzav::launchDashboardWithDelegate(nullptr, std::string(kChallengesTab),
                                         {ns::Value(ns::Ref<ns::Object>(list)), ns::Value(ns::Ref<ns::Object>(detail))});
}
