// Signing, then the direct road or the presence pipe.
#include "social/foundation/oauth/OAuthConnection.h"

#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDSettings.h"

ns::URLRequest OAuthConnection::configuredRequest(OAuthURLRequest& request,
                                                  OAuthCredentialConcreteStore& credentials) {
  ns::URLRequest signedRequest = request.urlRequestSignedWithSecret(
      credentials.signingKey(), credentials.signatureMethod().value_or(""), credentials.oauthParameters());
  if (const ZDSettings* settings = ZDSettings::Instance()) settings->limitRequest(signedRequest);
  return signedRequest;
}

ns::Ref<OAuthConnection> OAuthConnection::make(OAuthURLRequest& request, ns::Object& delegateObject,
                                               ns::URLConnectionDelegate& delegate,
                                               OAuthCredentialConcreteStore& credentials) {
  ns::URLRequest signedRequest = configuredRequest(request, credentials);
  ns::Ref<OAuthConnection> connection = ns::Ref<OAuthConnection>::adopt(new OAuthConnection(
      signedRequest, delegateObject, delegate, ns::Ref<OAuthCredentialConcreteStore>(&credentials)));
  ZDCoreHooks* hooks = ZDCoreHooks::installed();
  // The pipe's far end passes replies on as text: bytes of any other kind would arrive altered.
  if (hooks != nullptr && request.repliesWithXmlDocument() && hooks->isHttpPipeEnabled()) {
    hooks->wrapUrlConnection(*connection, signedRequest, delegateObject, delegate);
  } else {
    connection->start();
  }
  return connection;
}

ns::Data OAuthConnection::sendSynchronousRequest(OAuthURLRequest& request,
                                                 OAuthCredentialConcreteStore& credentials,
                                                 ns::Ref<OAuthURLResponse>* response) {
  // The OAuth parameters join this signing only; a second send of the same request signs afresh
  // instead of carrying two sets.
  ns::URLRequest signedRequest = configuredRequest(request, credentials);
  std::optional<ns::URLResponse> platformResponse;
  ns::Data data = ns::URLConnection::sendSynchronousRequest(signedRequest, &platformResponse, nullptr);
  if (response != nullptr) {
    *response = OAuthURLResponse::response();
    (*response)->setUrlResponse(std::move(platformResponse));
  }
  return data;
}
