// ns::URLAuthenticationChallenge: a server's demand for credentials, as a URL connection hands it to
// its delegate: a reply with status 401 whose "WWW-Authenticate" names the Basic or Digest scheme.
// Other 401 replies (an OAuth server's, say) are plain replies and reach the delegate as responses.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/net/URLResponse.h"

namespace ns {

// What a delegate does with a challenge.
enum class URLAuthenticationDisposition {
  ContinueWithoutCredential,  // the 401 reply is delivered as the response
  CancelChallenge,            // the connection fails with URLErrorUserCancelledAuthentication
  UseCredential,              // the credential given to URLConnection::useCredential answers it
};

struct URLAuthenticationChallenge {
  std::string host;
  std::string authenticationMethod;  // "Basic" or "Digest", as the server spelled it
  std::optional<std::string> realm;
  int previousFailureCount = 0;  // challenges of this connection answered before
  URLResponse failureResponse;

  // The challenge a reply carries; nothing when it carries none.
  static std::optional<URLAuthenticationChallenge> fromResponse(const URLResponse& response);
};

}  // namespace ns
