// ZDActionRequest: one queued provider request on its way out. dispatch (main thread) sends the
// loader at once, under its background notice, or hands the request to the login flow when a token
// is needed and missing. Its own step in front of the loader's failure delegate checks the reply's
// HTTP status (upgrade, maintenance, extended credentials, messages) before the caller hears of it.
//
//   queued --dispatch--> sent (loader released)
//   queued --dispatch, login needed--> held by the login flow --abandonInLightOfASeriousError--> failed
//   failed with 430 --> held by the extended-credentials flow (loader kept) --dispatch--> sent
//
// Request types: 0 and 3 start at once, 1 and 2 under the notice (bare while the dashboard shows
// full screen); 3 reports no failure to the player. Main thread.
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"

class ZDActionRequest final : public ns::Object, public ZDCallbackable {
 public:
  // Puts the request's failure step in front of the loader's failure delegate.
  static ns::Ref<ZDActionRequest> actionRequestWithLoader(ns::Ref<OAuthAPIRequestLoader> loader, int requestType,
                                                          ns::Ref<ZDNotificationData> notice,
                                                          bool requiringAuthentication);

  void dispatch();

  // The held loader, or null once dispatched.
  const ns::Ref<OAuthAPIRequestLoader>& loader() const { return mLoader; }
  int requestType() const { return mRequestType; }
  bool requiresAuthentication() const { return mRequiresAuthentication; }
  void setRequestDoesNotExpectAuthentication() { mRequiresAuthentication = false; }
  const ns::Ref<ZDNotificationData>& notice() const { return mNoticeData; }
  bool failedNotAuthorized() const { return mPreviousHttpStatusCode == 401; }
  int previousHttpStatusCode() const { return mPreviousHttpStatusCode; }
  // A flow gives up the request. One that never started ends through its failure path (struck from
  // the pending list and the handles, the caller's failure delegate runs, no message); the loader is
  // then released.
  void abandonInLightOfASeriousError();

  // The failure step of every provider request.
  void _onFailure(const ns::Value& loader, const ns::Value& nextCall);
  // The HTTP status check of a failed loader; true when the failure was fully reported here.
  bool _checkAndHandleHttpErrors(OAuthAPIRequestLoader& loader);

  bool canReceiveCallbacksNow() override { return true; }

 private:
  ZDActionRequest(ns::Ref<OAuthAPIRequestLoader> loader, int requestType, ns::Ref<ZDNotificationData> notice,
                  bool requiringAuthentication);
  ~ZDActionRequest() override = default;

  ns::Ref<OAuthAPIRequestLoader> mLoader;
  int mRequestType;
  ns::Ref<ZDNotificationData> mNoticeData;
  bool mRequiresAuthentication;
  int mPreviousHttpStatusCode = 0;
};
