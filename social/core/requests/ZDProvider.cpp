// The request provider.
#include "social/core/requests/ZDProvider.h"

#include <algorithm>
#include <future>

#include "platform/ns/runloop/RunLoop.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDActionRequest.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/fbclient/FBSession.h"
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"

namespace {

// Builds, tracks and dispatches the client's signed server calls. performAction checks that the
// call may go out, has getRequestForAction build the loader, and passes it to
// actionRequestWithLoader, which lists it in mPendingRequests and dispatches it on the main
// thread. The two token exchanges join at that last step with loaders made by the OAuth API, which
// are chained behind _loaderFinished first. A loader leaves the list when it finishes, through
// _loaderFinished, or when it is cancelled.
constexpr size_t kPendingCapacity = 4;
// The provider's own token requests show their notice in the background.
constexpr int kTokenRequestType = 2;
constexpr int kAuthenticationCategory = 2;

// Runs on the background worker.
ns::Ref<ns::Object> readReplyDocument(const ns::Data& body) {
  // Uses nothing but the body it is given, as it must while running off the main thread; provider
  // state has no place here.
  return ZDXmlDocument::xmlDocumentWithData(body);
}

// The "server-url" setting as a URL, or nothing.
std::optional<ns::URL> serverUrl() {
  // Read anew at each call, so a changed setting applies to the next action, while the token URLs
  // keep the value the provider was constructed with.
  ZDSettings* settings = ZDSettings::Instance();
  if (settings == nullptr) return std::nullopt;
  return ns::URL::URLWithString(settings->getSetting("server-url").stringValue());
}

}  // namespace

ns::Ref<ZDProvider> ZDProvider::providerWithProductKey(const std::string& productKey, const std::string& secret) {
  std::optional<ns::URL> url = serverUrl();
  if (!url) {
    ZDLog("The provider needs a \"server-url\" setting that is a URL");
    return nullptr;
  }
  return ns::Ref<ZDProvider>::adopt(new ZDProvider(productKey, secret, *url));
}

ZDProvider::ZDProvider(const std::string& productKey, const std::string& secret, const ns::URL& url) {
  ns::Dictionary credentials;
  credentials.setObject(productKey, kOAuthCredentialConsumerKey);
  credentials.setObject(secret, kOAuthCredentialConsumerSecret);
  mOAuthApi = OAuthAPI::apiWithCredentials(credentials, url);
  // The paths are appended as they are, so "server-url" has to end in a slash; without one its
  // last word would run into "oauth".
  const std::string& base = url.absoluteString();
  mOAuthApi->setOauthRequestTokenURL(ns::URL::URLWithString(base + "oauth/request_token"));
  mOAuthApi->setOauthAuthorizeTokenURL(ns::URL::URLWithString(base + "oauth/authorize"));
  mOAuthApi->setOauthGetAccessTokenURL(ns::URL::URLWithString(base + "oauth/access_token"));
  mReachabilityObserver = ZDPointer<ZDReachabilityObserver>(
      new ZDReachabilityObserver(ZDDelegate(this, &ZDProvider::_onReachabilityStatusChanged)));
  // Room for four loaders up front, not a limit: the vector grows when more are in flight.
  mPendingRequests.reserve(kPendingCapacity);
}

ZDProvider::~ZDProvider() { destroyAllPendingRequests(); }

ns::Ref<ZDRequestHandle> ZDProvider::performAction(const std::string& action,
                                                   const std::optional<URLRequestParameters>& parameters,
                                                   const std::string& httpMethod, const ZDDelegate& onSuccess,
                                                   const ZDDelegate& onFailure, int requestType,
                                                   ns::Ref<ZDNotificationData> notice,
                                                   bool requiringAuthentication, Reply reply) {
  if (!ZuraDuzav::hasUserApprovedRivez() || ZuraDuzav::isDisabled()) return nullptr;
  if (ZDPathLacksASegment(action)) {
    ZDLog("No request for %s: an id in its path is empty (not known yet)", action.c_str());
    return nullptr;
  }
  ns::Ref<OAuthAPIRequestLoader> loader =
      getRequestForAction(action, parameters, httpMethod, onSuccess, onFailure, reply);
  if (!loader) return nullptr;
  // Made before the loader is moved away and dispatched; after the next line the local reference
  // no longer holds it.
  ns::Ref<ZDRequestHandle> handle = ZDRequestHandle::requestHandle(loader.get());
  actionRequestWithLoader(std::move(loader), requestType, std::move(notice), requiringAuthentication);
  return handle;
}

ns::Ref<OAuthAPIRequestLoader> ZDProvider::getRequestForAction(const std::string& action,
                                                               const std::optional<URLRequestParameters>& parameters,
                                                               const std::string& httpMethod,
                                                               const ZDDelegate& onSuccess,
                                                               const ZDDelegate& onFailure, Reply reply) {
  std::optional<ns::URL> base = serverUrl();
  if (!base) {
    ZDLog("No request for %s: the \"server-url\" setting is not a URL", action.c_str());
    return nullptr;
  }
  // Both outcomes enter the same step, _loaderFinished; the caller's own delegate travels along as
  // the second value, and it alone tells success from failure. Loaders made here are therefore
  // already chained and must not go through chainedBehindLoaderFinished as well.
  ns::Ref<OAuthAPIRequestLoader> loader =
      mOAuthApi->createLoaderForMethod(action, base, parameters, httpMethod,
                                       ZDDelegate(this, &ZDProvider::_loaderFinished, onSuccess),
                                       ZDDelegate(this, &ZDProvider::_loaderFinished, onFailure));
  loader->oauthRequest()->setRepliesWithXmlDocument(reply == Reply::XmlDocument);
  // A loader for plain bytes gets no reader, so its body is left for the caller to take as data.
  if (reply == Reply::XmlDocument) loader->setReplyReader(readReplyDocument);
  return loader;
}

void ZDProvider::actionRequestWithLoader(ns::Ref<OAuthAPIRequestLoader> loader, int requestType,
                                         ns::Ref<ZDNotificationData> notice, bool requiringAuthentication) {
  ns::Ref<ZDActionRequest> request =
      ZDActionRequest::actionRequestWithLoader(loader, requestType, std::move(notice), requiringAuthentication);
  // Listed before the dispatch, so a loader that ends during it is found and struck; listing it
  // afterwards would leave a finished loader pending. The request above took its own reference
  // first, because this line moves the loader away.
  mPendingRequests.push_back(std::move(loader));
  ns::RunLoop& main = ns::RunLoop::main();
  if (main.isCurrent()) {
    request->dispatch();
    return;
  }
  std::promise<void> dispatched;
  // The lambda refers to locals of this call, which stay alive only because the caller blocks on
  // the future until set_value. The main thread must not itself be waiting for the calling thread,
  // or neither would go on.
  main.perform([&request, &dispatched] {
    request->dispatch();
    dispatched.set_value();
  });
  dispatched.get_future().wait();
}

bool ZDProvider::isPending(const ns::Object& loader) const {
  return std::any_of(mPendingRequests.begin(), mPendingRequests.end(),
                     [&loader](const auto& pending) { return pending.get() == &loader; });
}

void ZDProvider::removePending(const ns::Object& loader) {
  std::erase_if(mPendingRequests, [&loader](const auto& pending) { return pending.get() == &loader; });
}

void ZDProvider::cancelRequest(const ns::Object& loader) {
  auto found = std::find_if(mPendingRequests.begin(), mPendingRequests.end(),
                            [&loader](const auto& pending) { return pending.get() == &loader; });
  if (found == mPendingRequests.end()) return;
  // This reference keeps the loader alive once the list has let go of it. Erasing before
  // cancelling means anything that looks at the list during cancel no longer finds the loader
  // there.
  ns::Ref<OAuthAPIRequestLoader> cancelled = *found;
  mPendingRequests.erase(found);
  cancelled->cancel();
}

void ZDProvider::destroyAllPendingRequests() {
  // The list is moved into a local, so the loop is not disturbed if a cancel leads back to
  // mPendingRequests. The clear makes sure the member is empty, since the standard leaves a
  // moved-from vector's contents unspecified.
  std::vector<ns::Ref<OAuthAPIRequestLoader>> pending = std::move(mPendingRequests);
  mPendingRequests.clear();
  for (const auto& loader : pending) loader->cancel();
}

void ZDProvider::_loaderFinished(const ns::Value& loader, const ns::Value& nextCall) {
  // The reference holds the loader while it is struck from the list and the handles. Both happen
  // before the caller's step, which can therefore start a new call and find the finished one gone
  // from the list. A loader no longer listed is simply not found by removePending.
  if (ns::Ref<ns::Object> finished = loader.object()) {
    removePending(*finished);
    ZDRequestHandlesForModule::completeRequest(*finished);
  }
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(loader);
}

ns::Ref<OAuthAPIRequestLoader> ZDProvider::chainedBehindLoaderFinished(ns::Ref<OAuthAPIRequestLoader> loader) {
  // The present delegate is read as an argument before the setter replaces it, so it ends up
  // behind _loaderFinished. Calling this twice on a loader would put the step in front twice.
  loader->setOnSuccess(ZDDelegate(this, &ZDProvider::_loaderFinished, loader->getOnSuccess()));
  loader->setOnFailure(ZDDelegate(this, &ZDProvider::_loaderFinished, loader->getOnFailure()));
  return loader;
}

void ZDProvider::retrieveRequestToken() {
  // Authentication is not required because this call is part of obtaining it: made to wait for a
  // login, it would hold up the very login it serves. The same goes for retrieveAccessToken.
  actionRequestWithLoader(chainedBehindLoaderFinished(mOAuthApi->createLoaderForRequestToken()), kTokenRequestType,
                          ZDNotificationData::dataWithText("Starting Authentication", kAuthenticationCategory), false);
}

void ZDProvider::retrieveAccessToken() {
  actionRequestWithLoader(chainedBehindLoaderFinished(mOAuthApi->createLoaderForAccessToken()), kTokenRequestType,
                          ZDNotificationData::dataWithText("Finalizing Authentication", kAuthenticationCategory),
                          false);
}

void ZDProvider::setAccessToken(const std::optional<std::string>& token, const std::optional<std::string>& secret) {
  mOAuthApi->setAccessToken(token, secret);
}

ns::Ref<ZDXmlDocument> ZDProvider::replyDocument(const OAuthAPIRequestLoader& loader) {
  // The cast gives null both for a missing document and for an object of another type, and the
  // body is then parsed here. Each such call parses again and returns a new document, whereas a
  // document already read is shared.
  if (auto* read = dynamic_cast<ZDXmlDocument*>(loader.replyDocument().get()))
    return ns::Ref<ZDXmlDocument>(read);
  return ZDXmlDocument::xmlDocumentWithData(loader.data());
}

ZDPointer<ZDHttpService> ZDProvider::createHttpService() {
  ZDSettings* settings = ZDSettings::Instance();
  // Unlike providerWithProductKey, this does not check that the setting is a URL: the service is
  // made in any case, with an empty base when there are no settings.
  std::string base = settings != nullptr ? settings->getSetting("server-url").stringValue() : std::string();
  return ZDPointer<ZDHttpService>(new ZDHttpService(std::move(base), false));
}

void ZDProvider::loginAndBootstrapWithDeviceToken(const std::optional<ns::Data>& deviceToken, bool forceCreateAccount,
                                                  const std::optional<std::string>& userId,
                                                  const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDBootstrapService::doBootstrapWithDeviceToken(deviceToken, forceCreateAccount, userId, onSuccess, onFailure);
}

void ZDProvider::destroyLocalCredentials() {
  mOAuthApi->removeAllCredentials();
  // The session and the presence service may not exist, and each is skipped then. The add-ons are
  // told last and in every case, after the tokens are removed and both have been asked to close.
  if (ns::Ref<FBSession> facebook = FBSession::session()) facebook->logout();
  if (ZDPresenceService* presence = ZDPresenceService::sharedInstance()) presence->disconnect();
  ZuraDuzav::notifyAddOnsUserLoggedOut();
}

void ZDProvider::_onReachabilityStatusChanged(const ns::Value& status, const ns::Value&) { (void)status.intValue(); }
