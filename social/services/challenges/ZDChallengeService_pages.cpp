// ZDChallengeService: the file form of a challenge-to-user, the send and result pages, and the
// fetch that follows a challenge push.
#include "platform/plat/files/AtomicFile.h"
#include "platform/plat/files/FileContents.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/challenges/ZDChallengeDetailPage.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/challenges/ZDCompletedChallengeHeaderPage.h"
#include "social/services/challenges/ZDSendChallengePage.h"
#include "social/services/requests/ZDCallOutcome.h"

namespace {

constexpr const char* kSendTitle = "Challenge Friends";
constexpr const char* kResultTitle = "Challenge Result";
// _showFetchError shows this text for a failed fetch and also for a failed login that a pushed
// challenge was waiting on, so the wording has to suit both.
constexpr const char* kFetchErrorText = "Error downloading challenge.";
constexpr const char* kChallengesTab = "GameProfile";

// A loaded page and the face the service talks to; both null when no such page is supplied.
template <typename Page>
struct LoadedPage {
  // The counted reference keeps the page alive. The face below is a raw pointer into the same
  // object, so it is valid only while some reference to the page is held.
  ns::Ref<ui::ViewController> page;
  Page* face = nullptr;
};

// Loads a page by name and checks with dynamic_cast that it offers the calls the service needs. A
// null page and a page of another class both fail the cast, are logged and give an empty pair, so
// callers need to test only the face. Without installed hooks the pair is empty too, but nothing
// is logged.
template <typename Page>
LoadedPage<Page> loadChallengePage(const char* pageName) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return {};
  ns::Ref<ui::ViewController> page = hooks->loadController(pageName);
  auto* face = dynamic_cast<Page*>(page.get());
  if (face == nullptr) {
    ZDLog("ZDChallengeService: no page \"%s\" to open", pageName);
    return {};
  }
  // The face was taken before the move and still points at the same object, because moving the
  // reference does not move the page.
  return {std::move(page), face};
}

// Over the game in a framed stack, with a close button that ends the page through its own cancel.
template <typename Page>
void presentFramed(LoadedPage<Page> loaded) {
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  if (hooks == nullptr) return;
  auto close = ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Cancel);
  // The page is the target: the action runs only while it lives.
  Page* face = loaded.face;
  // The action captures the raw face, not the LoadedPage, whose page reference is moved away
  // below.
  close->setAction([face](ui::BarButtonItem&) { face->cancel(); }, loaded.page.get());
  loaded.page->navigationItem().setRightBarButtonItem(close);
  // This has to come last: it gives up the page reference, and both the button's target and the
  // navigation item are reached through that reference.
  ZuraDuzav::presentRootControllerWithModal(hooks->framedNavigationController(std::move(loaded.page)));
}

// Without a notice centre the notice is dropped silently.
void showChallengeNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) {
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) centre->showBackgroundNotice(std::move(notice), std::move(status));
}

}  // namespace

bool ZDChallengeService::writeChallengeToUserToFile(const std::string& path, ZDChallengeToUser& challenge) {
  // The text is the same resource-array form that readChallengeToUserFromFile parses, so a change
  // to the element names or fields affects files already saved by players.
  return plat::writeFileAtomically(path, challenge.toResourceArrayXml());
}

ns::Ref<ZDChallengeToUser> ZDChallengeService::readChallengeToUserFromFile(const std::string& path) {
  const std::optional<std::string> text = plat::readFileContents(path);
  // A file that cannot be read gives null without a log line, unlike the damaged file below, since
  // having no saved challenge is an ordinary case.
  if (!text) return nullptr;
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithString(*text);
  // The game reads its files with or without a running client, so the map is made here.
  ZDPointer<ZDResourceNameMap> map(new ZDResourceNameMap());
  // The same entries serve server replies, so a resource name added there becomes readable in
  // files as well.
  addChallengeResources(*map);
  ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, *map);
  // Tested before any resource is taken out, so that a challenge parsed from the start of a
  // cut-off file is not handed to the game as if it were complete.
  if (!series->isFromWholeDocument()) {
    ZDLog("ZDChallengeService: %s holds no whole challenge (the file is empty, cut short or garbled)",
          path.c_str());
    return nullptr;
  }
  return ZDFirstObjectOf<ZDChallengeToUser>(series);
}

// All values are set on the page before it is presented. If the page cannot be loaded, nothing
// opens and the caller is not told.
void ZDChallengeService::displaySendChallengeModal(const std::string& challengeDefinitionId,
                                                   const std::string& challengeText, const ns::Data& challengeData) {
  LoadedPage<ZDSendChallengePage> loaded = loadChallengePage<ZDSendChallengePage>("SendChallenge");
  if (!loaded.face) return;
  loaded.face->setChallengeDefinitionId(challengeDefinitionId);
  loaded.face->setChallengeText(challengeText);
  loaded.face->setChallengeData(challengeData);
  loaded.page->setTitle(kSendTitle);
  // The same page also shows won results, where displayChallengeCompletedModal passes the
  // challenge's own flag; false marks the plain sending case.
  loaded.face->setIsCompleted(false);
  presentFramed(std::move(loaded));
}

void ZDChallengeService::displayChallengeCompletedModal(const ns::Ref<ZDChallengeToUser>& challenge,
                                                        const std::optional<ns::Data>& resultData,
                                                        const std::string& resultDescription,
                                                        const std::string& reChallengeDescription) {
  if (!challenge) return;
  const ZDChallenge* sent = challenge->challenge().get();
  // Both links may be absent. A challenge without its nested challenge or definition counts as
  // single-attempt and so ends on the header page.
  const ZDChallengeDefinition* definition = sent != nullptr ? sent->challengeDefinition().get() : nullptr;
  const bool multiAttempt = definition != nullptr && definition->multiAttempt();
  const bool won = challenge->result() == ZDChallengeResultWon;
  // Multi-attempt and lost gives false, so the challenge stays open for another try; multi-attempt
  // and won gives true, and single-attempt gives true whatever the result. This is set before any
  // page is loaded, so the challenge is updated even when no page can be shown.
  challenge->setIsCompleted(!multiAttempt || won);
  challenge->setResultDescription(resultDescription);

  // multiAttempt is true only when a definition was found, which is why definition is dereferenced
  // below without another test.
  if (multiAttempt && won) {
    LoadedPage<ZDSendChallengePage> loaded = loadChallengePage<ZDSendChallengePage>("SendChallenge");
    if (!loaded.face) return;
    loaded.face->setChallengeDefinitionId(definition->resourceId().value_or(""));
    // The page opens with the text for challenging others in return, while the result text stays
    // on the challenge handed over below.
    loaded.face->setChallengeText(reChallengeDescription);
    loaded.face->setResultData(resultData);
    loaded.face->setUserChallenge(challenge);
    loaded.face->setIsCompleted(challenge->isCompleted());
    loaded.page->setTitle(kResultTitle);
    presentFramed(std::move(loaded));
    return;
  }
  LoadedPage<ZDCompletedChallengeHeaderPage> loaded =
      loadChallengePage<ZDCompletedChallengeHeaderPage>("CompletedChallengeHeader");
  if (!loaded.face) return;
  // The header page is opened on its own here, with no send page attached to it.
  loaded.face->setSendChallengeController(nullptr);
  loaded.face->setChallenge(challenge);
  presentFramed(std::move(loaded));
}

// Does nothing without a shared service, because the instance is the target of both delegates.
void ZDChallengeService::getChallengeToUserAndShowNotification(const std::string& challengeToUserId) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return;
  getChallengeToUserWithId(challengeToUserId, ZDDelegate(service, &ZDChallengeService::_showFetchedChallengeNotice),
                           ZDDelegate(service, &ZDChallengeService::_showFetchError));
}

void ZDChallengeService::_showFetchedChallengeNotice(const ns::Value& series, const ns::Value&) {
  ns::Ref<ZDChallengeToUser> challenge = ZDFirstObjectOf<ZDChallengeToUser>(series.objectAs<ZDPaginatedSeries>());
  // A successful reply with no challenge in it ends quietly: neither the challenge notice nor the
  // error notice appears.
  if (!challenge) return;
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) centre->showChallengeNotice(std::move(challenge));
}

// Ignores both arguments, which lets it serve as the failure target of the notice fetch, the
// detail fetch and the login alike.
void ZDChallengeService::_showFetchError(const ns::Value&, const ns::Value&) {
  showChallengeNotice(ZDNotificationData::dataWithText(kFetchErrorText, kNoticeCategory, kErrorNoticeType),
             std::string(ZDNoticeCentre::kStatusFailure));
}

void ZDChallengeService::getChallengeToUserAndShowDetailView(const std::string& challengeToUserId) {
  ZDChallengeService* service = sharedInstance();
  if (service == nullptr) return;
  // Wrapped as a value because the delayed path has to carry the id inside a delegate until login;
  // the direct call uses the same form, so both enter _fetchForDetailView alike.
  const ns::Value id(challengeToUserId);
  if (ZuraDuzav::isOnline()) {
    service->_fetchForDetailView(ns::Value(), id);
    return;
  }
  // The id bound to the first delegate arrives as the second parameter of _fetchForDetailView; the
  // login's own argument comes first and is ignored there.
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
  // The list is used as a plain controller because nothing is set on it, while the detail page
  // needs its typed face to receive the challenge id.
  ns::Ref<ui::ViewController> list = hooks->loadController("ChallengeList");
  LoadedPage<ZDChallengeDetailPage> detail = loadChallengePage<ZDChallengeDetailPage>("ChallengeDetail");
  // Both pages are required; if either is missing the dashboard is not opened at all.
  if (!list || !detail.face) return;
  // The detail lists the receivers of the challenge itself, not of this player's record of it.
  const ZDChallenge* sent = challenge->challenge().get();
  detail.face->setChallengeId(sent != nullptr ? sent->resourceId().value_or("") : "");
  // The list goes before the detail in the array, and no dashboard delegate is given.
  ZuraDuzav::launchDashboardWithDelegate(
      nullptr, std::string(kChallengesTab),
      {ns::Value(ns::Ref<ns::Object>(list)), ns::Value(ns::Ref<ns::Object>(detail.page))});
}
