// OAuthConnection: a URL connection for a signed request. It signs the request description with the
// credential store (signing key, signature method, OAuth parameters), bounds it by the client's
// request deadline and reply length limit (ZDSettings), and either starts at once or, for a request
// whose reply is an XML document while the presence connection carries HTTP, hands itself unstarted
// with the signed request and its delegate to that pipe, which reports the reply to the delegate as
// the connection would.
// Redirects are followed, but never from https to http. Main thread.
#pragma once

#include <concepts>

#include "platform/ns/net/URLConnection.h"
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"
#include "social/foundation/oauth/OAuthURLRequest.h"
#include "social/foundation/oauth/OAuthURLResponse.h"

class OAuthConnection final : public ns::URLConnection {
 public:
  // Signs the request and starts (or pipes) the connection. Throws ns::Exception when the store's
  // signature method is not supported; nothing is sent then.
  template <typename Delegate>
  requires std::derived_from<Delegate, ns::Object> && std::derived_from<Delegate, ns::URLConnectionDelegate>
  static ns::Ref<OAuthConnection> connectionWithRequest(OAuthURLRequest& request, Delegate* delegate,
                                                        OAuthCredentialConcreteStore& credentials) {
    return make(request, *delegate, *delegate, credentials);
  }

  // The request signed with the store, without sending it.
  static ns::URLRequest configuredRequest(OAuthURLRequest& request,
                                          OAuthCredentialConcreteStore& credentials);

  // Signs and sends the request, waiting for the reply; returns the body and, through response, a new
  // OAuthURLResponse holding the platform response. Throws as connectionWithRequest does.
  static ns::Data sendSynchronousRequest(OAuthURLRequest& request, OAuthCredentialConcreteStore& credentials,
                                         ns::Ref<OAuthURLResponse>* response);

  const ns::Ref<OAuthCredentialConcreteStore>& credentials() const { return credentials_; }

 private:
  OAuthConnection(const ns::URLRequest& signedRequest, ns::Object& delegateObject,
                  ns::URLConnectionDelegate& delegate, ns::Ref<OAuthCredentialConcreteStore> credentials)
      : ns::URLConnection(signedRequest, &delegateObject, &delegate, Options{.followsRedirects = true}),
        credentials_(std::move(credentials)) {}
  ~OAuthConnection() override = default;

  static ns::Ref<OAuthConnection> make(OAuthURLRequest& request, ns::Object& delegateObject,
                                       ns::URLConnectionDelegate& delegate,
                                       OAuthCredentialConcreteStore& credentials);

  ns::Ref<OAuthCredentialConcreteStore> credentials_;
};
