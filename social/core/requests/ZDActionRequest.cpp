// Dispatch and failure handling of one provider request.
#include "social/core/requests/ZDActionRequest.h"

#include "platform/ns/net/HTTPStatusError.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDDelegateChained.h"

namespace {

constexpr int kNoInternetConnection = -1009;
constexpr int kCannotConnectToHost = -1004;

}  // namespace

ns::Ref<ZDActionRequest> ZDActionRequest::actionRequestWithLoader(ns::Ref<OAuthAPIRequestLoader> loader,
                                                                  int requestType,
                                                                  ns::Ref<ZDNotificationData> notice,
                                                                  bool requiringAuthentication) {
  return ns::Ref<ZDActionRequest>::adopt(
      new ZDActionRequest(std::move(loader), requestType, std::move(notice), requiringAuthentication));
}

// The loader must not be null. Its earlier failure delegate is captured before being replaced and
// comes back to _onFailure as nextCall; without that link the caller would not hear of a failure.
ZDActionRequest::ZDActionRequest(ns::Ref<OAuthAPIRequestLoader> loader, int requestType,
                                 ns::Ref<ZDNotificationData> notice, bool requiringAuthentication)
    : mLoader(std::move(loader)),
      mRequestType(requestType),
      mNoticeData(std::move(notice)),
      mRequiresAuthentication(requiringAuthentication) {
  ZDDelegate previous = mLoader->getOnFailure();
  mLoader->setOnFailure(ZDDelegate(this, &ZDActionRequest::_onFailure, previous));
}

// A request without a loader has already been sent or given up, so a repeated call does nothing.
void ZDActionRequest::dispatch() {
  if (!mLoader) return;
  ZDProvider* provider = ZuraDuzav::provider();
  // The login is asked for only while the game server is reachable; otherwise the request goes
  // straight to its loader, signed in or not.
  if (ZuraDuzav::isGameServerReachable() && mRequiresAuthentication &&
      (provider == nullptr || !provider->isAuthenticated())) {
    // A request made while the login (or a first run's account search before it) is still under
    // way fails on its own path: the login tells the player how it went, and saying it failed
    // before it has is wrong.
    if (ZuraDuzav::isLoginUnderWay()) {
      abandonInLightOfASeriousError();
      return;
    }
    // mLoader is kept here, so the login flow can call dispatch again on the same request.
    ZuraDuzav::launchLoginFlowForRequest(ns::Ref<ZDActionRequest>(this));
    return;
  }
  // Ownership leaves the request before loading starts. Clearing mLoader after the load instead
  // could wipe out a loader that a 430 reply had put back in the meantime.
  ns::Ref<OAuthAPIRequestLoader> loader = std::move(mLoader);
  mLoader = nullptr;
  if (ZuraDuzav::isShowingFullScreen()) {
    loader->loadSynchronously(false);
    return;
  }
  switch (mRequestType) {
    case 1:
    case 2:
      // Without a notice centre the request is still sent, only without its notice.
      if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) {
        centre->showBackgroundNoticeForLoader(*loader, mNoticeData);
      } else {
        loader->loadSynchronously(false);
      }
      break;
    case 0:
    case 3:
      loader->loadSynchronously(false);
      break;
    default:
      break;
  }
}

// Has no effect once the loader has been handed over by dispatch. A loader the provider no longer
// lists as pending is released without calling its failure delegate.
void ZDActionRequest::abandonInLightOfASeriousError() {
  ns::Ref<OAuthAPIRequestLoader> loader = std::move(mLoader);
  mLoader = nullptr;
  if (!loader) return;
  ZDProvider* provider = ZuraDuzav::provider();
  if (provider != nullptr && provider->isPending(*loader)) loader->getOnFailure().invoke(ns::Value(loader));
}

// Reports the failure to the player at most once, then passes it on to the delegate that was there
// before. That last step runs whatever was shown, also after a 430 has started the credentials
// flow.
void ZDActionRequest::_onFailure(const ns::Value& loaderValue, const ns::Value& nextCall) {
  // The flows and delegates called below may drop the last other reference to this request; this
  // one keeps it alive until the method returns.
  ns::Ref<ZDActionRequest> keepAlive(this);
  if (auto loader = loaderValue.objectAs<OAuthAPIRequestLoader>()) {
    // The order of the tests matters: type 3 skips the status check altogether, so it starts no
    // flow and records no status code. For the others the loader's own error is shown only if the
    // check returned false.
    if (mRequestType != 3 && !_checkAndHandleHttpErrors(*loader) && loader->error()) {
      const ns::Error& error = *loader->error();
      // The player reads the system's own sentence; the domain and code are for the log, which the
      // loader's failure line already holds.
      const std::string& message = error.localizedDescription;
      if (ZuraDuzav::isDashboardHubOpen() &&
          (error.code == kNoInternetConnection || error.code == kCannotConnectToHost)) {
        ZuraDuzav::displayErrorMessageAndOfflineButton(message);
      } else {
        ZuraDuzav::displayErrorMessage(message);
      }
    }
  }
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(loaderValue);
}

// A result of true keeps _onFailure from showing the loader's error as a second message. Without a
// response, as when no connection was made, the recorded status keeps its former value.
bool ZDActionRequest::_checkAndHandleHttpErrors(OAuthAPIRequestLoader& loader) {
  const bool errorScreensAllowed = ZuraDuzav::areErrorScreensAllowed();
  const std::optional<ns::URLResponse>& response = loader.oauthResponse()->urlResponse();
  if (!response) return false;
  mPreviousHttpStatusCode = response->statusCode();
  switch (mPreviousHttpStatusCode) {
    case 401:
      if (!mRequiresAuthentication) return false;
      ZuraDuzav::displayErrorMessage("An unknown error has occurred. Please try again.");
      return true;
    case 426:
      ZuraDuzav::displayUpgradeRequiredErrorMessage(*ZDProvider::replyDocument(loader));
      // The notice is asked for in either case, but with error screens not allowed the failure
      // counts as unreported, and _onFailure goes on to the loader's error.
      return errorScreensAllowed;
    case 430:
      // The loader must be back in place before the flow starts, since dispatch returns at once
      // without one.
      mLoader = ns::Ref<OAuthAPIRequestLoader>(&loader);
      ZuraDuzav::launchGetExtendedCredentialsFlowForRequest(
          ns::Ref<ZDActionRequest>(this), *ZDProvider::replyDocument(loader),
          mNoticeData ? mNoticeData->notificationUserData() : ns::Ref<ns::Object>());
      return true;
    case 450:
      ZuraDuzav::displayServerMaintenanceNotice(*ZDProvider::replyDocument(loader));
      return errorScreensAllowed;
    case 403:
    case 406:
      // Without this case, a 403 or 406 whose loader has no error would get the general message
      // below; this way it is left to the caller's delegate.
      return false;
    default:
      // A 500 with a loader error returns false and that error's text is shown; a 500 without one
      // gets the message below.
      if (mPreviousHttpStatusCode < 400 || loader.error()) return false;
      // Asking again cannot bring what the server does not offer: the player is not told to.
      ZuraDuzav::displayErrorMessage(ns::HTTPStatusMeaningOf(mPreviousHttpStatusCode) ==
                                             ns::HTTPStatusMeaning::NotOffered
                                         ? ns::HTTPStatusError(mPreviousHttpStatusCode).localizedDescription
                                         : "Please try your request again in a few moments.");
      return true;
  }
}
