// The service base and its action helpers.
#include "social/services/requests/ZDService.h"

#include <typeinfo>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDMissingOverride.h"
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResource.h"

namespace {

// The caller's two delegates: a reply that came back broken ends the call in the failure one.
class CallEndings final : public ns::Object {
 public:
  // Copies both delegates into one object because the success step receives a single extra value,
  // yet must be able to end the call either way.
  CallEndings(const ZDDelegate& onSuccess, const ZDDelegate& onFailure)
      : onSuccess(onSuccess), onFailure(onFailure) {}

  const ZDDelegate onSuccess;
  const ZDDelegate onFailure;

 private:
  ~CallEndings() override = default;
};

}  // namespace

// Runs after construction, not in the constructor, because a virtual call made there would not
// reach the subclass's populateKnownResources. It has to precede the first reply:
// getKnownResources dereferences the map unconditionally.
void ZDService::init() {
  mKnownResources = ZDPointer<ZDResourceNameMap>(new ZDResourceNameMap());
  populateKnownResources(*mKnownResources);
}

// Reached when a subclass does not override it; the map then stays empty and the omission is
// reported.
void ZDService::populateKnownResources(ZDResourceNameMap&) { reportMissingOverride("populateKnownResources:"); }

// Since the class is polymorphic, typeid of *this gives the running object's own class, so the
// report names the concrete service and not ZDService.
void ZDService::reportMissingOverride(const char* method) const { ZDReportMissingOverride(typeid(*this), method); }

// A null writer is passed on as it is, so the provider receives no parameter list at all, which
// differs from an empty one.
ns::Ref<ZDRequestHandle> ZDService::getAction(const std::string& path, const Parameters& parameters,
                                              const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                              int requestType, ns::Ref<ZDNotificationData> notice) {
  return _performAction(path, parameters, "GET", onSuccess, onFailure, requestType, std::move(notice));
}

ns::Ref<ZDRequestHandle> ZDService::postAction(const std::string& path, const Parameters& parameters,
                                               const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                               int requestType, ns::Ref<ZDNotificationData> notice) {
  return _performAction(path, parameters, "POST", onSuccess, onFailure, requestType, std::move(notice));
}

ns::Ref<ZDRequestHandle> ZDService::putAction(const std::string& path, const Parameters& parameters,
                                              const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                              int requestType, ns::Ref<ZDNotificationData> notice) {
  // The empty writer stands in for a missing one so that _performAction hands the provider a list
  // with nothing in it instead of std::nullopt. The caller's own pointer is left untouched.
  Parameters given = parameters ? parameters : Parameters(new ZDHttpNestedQueryStringWriter());
  return _performAction(path, given, "PUT", onSuccess, onFailure, requestType, std::move(notice));
}

ns::Ref<ZDRequestHandle> ZDService::deleteAction(const std::string& path, const Parameters& parameters,
                                                 const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                                 int requestType, ns::Ref<ZDNotificationData> notice) {
  // As for PUT, a null writer becomes an empty list, not an absent one.
  Parameters given = parameters ? parameters : Parameters(new ZDHttpNestedQueryStringWriter());
  return _performAction(path, given, "DELETE", onSuccess, onFailure, requestType, std::move(notice));
}

// Turns the writer into the loader's parameter form and puts this service's own two steps between
// the provider and the caller. The caller's delegates travel as the extra value of each step, so
// the service keeps no state per call and several calls can be under way at once.
ns::Ref<ZDRequestHandle> ZDService::_performAction(const std::string& path, const Parameters& parameters,
                                                   const std::string& httpMethod, const ZDDelegate& onSuccess,
                                                   const ZDDelegate& onFailure, int requestType,
                                                   ns::Ref<ZDNotificationData> notice,
                                                   bool requiringAuthentication) {
  ZDProvider* provider = ZuraDuzav::provider();
  // Without a provider nothing is sent and neither delegate runs; the null handle is the caller's
  // only sign of it.
  if (provider == nullptr) return nullptr;
  std::optional<URLRequestParameters> loaderParameters;
  if (parameters) loaderParameters = parameters->getQueryParametersAsMPURLRequestParameters();
  // The success step gets both endings, as a reply may arrive and still prove broken. The failure
  // step needs only onFailure, which reaches it as a chained delegate.
  const auto endings = ns::Ref<CallEndings>::adopt(new CallEndings(onSuccess, onFailure));
  return provider->performAction(
      path, loaderParameters, httpMethod,
      ZDDelegate(this, &ZDService::_onActionSucceeded, ns::Value(ns::Ref<ns::Object>(endings))),
      ZDDelegate(this, &ZDService::_onActionFailed, onFailure), requestType, std::move(notice),
      requiringAuthentication);
}

// Reads the reply's XML into resources by way of the name map, then picks the ending. The series
// knows whether its document was broken, so that is asked of the series and not of the loader.
void ZDService::_onActionSucceeded(const ns::Value& loaderValue, const ns::Value& endingsValue) {
  auto loader = loaderValue.objectAs<OAuthAPIRequestLoader>();
  auto endings = endingsValue.objectAs<CallEndings>();
  if (!loader || !endings) return;
  ns::Ref<ZDXmlDocument> document = ZDProvider::replyDocument(*loader);
  ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, getKnownResources());
  // This test stands before the status code and the notice, so a broken reply shows no default
  // notice and exactly one of the caller's delegates runs.
  if (series->isFromBrokenDocument()) {
    // What came before the fault is not the answer: a list cut after its second item is no list of two.
    const std::optional<ns::URL>& url = loader->oauthRequest()->url();
    // Only the path of the URL is logged, without its query; a request without a URL logs an empty
    // path.
    ZDLog("ZDService: the reply to %s %s is cut short or garbled; the call failed",
          loader->oauthRequest()->HTTPMethod().c_str(), url ? url->path().c_str() : "");
    // The failure delegate gets a text here but a loader from _onActionFailed, so a receiver must
    // check which kind of value it holds before using it.
    endings->onFailure.invoke(ns::Value(kBrokenReplyFailure));
    return;
  }
  // Without a URL response the series keeps its initial status of -1.
  if (const std::optional<ns::URLResponse>& response = loader->oauthResponse()->urlResponse()) {
    series->setHttpResponseStatusCode(response->statusCode());
  }
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) centre->showDefaultNotice();
  endings->onSuccess.invoke(ns::Value(series));
}

// The chained delegate is invoked with the loader as its argument, so the receiver can inspect the
// failed request. If the extra value holds no chained delegate, the failure ends here.
void ZDService::_onActionFailed(const ns::Value& loader, const ns::Value& nextCall) {
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(loader);
}
