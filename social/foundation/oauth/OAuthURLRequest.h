// OAuthURLRequest: the description of one request to the service (URL, HTTP method, parameters), and
// its signing into a platform URL request.
//
// Made with the caller's parameters followed by five client parameters (application version and
// bundle identifier, the client's version, the device locale, the session). Signing adds the OAuth
// parameters of the credential store, a length signature for each blob, and "oauth_signature" last,
// and lays everything out by method: GET, PUT and DELETE in the query; POST in a form body, or in a
// multipart body when blobs are present. Only the signature base string is sorted; the wire keeps
// this order. Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/foundation/oauth/URLRequestParameter.h"

// The multipart boundary of signed requests.
inline constexpr const char* gBoundaryString = "loqu6fz3wtf6icqaa3bv";

class OAuthURLRequest final : public ns::Object {
 public:
  // A "GET" description of the URL with a copy of the parameters (none when nothing is given), and
  // the five client parameters after them (initWithURL:andParameters:).
  static ns::Ref<OAuthURLRequest> requestWithURL(std::optional<ns::URL> url,
                                                 const std::optional<URLRequestParameters>& parameters);

  const std::optional<ns::URL>& url() const { return url_; }
  // The URL is kept without any "#fragment", which would hide what is signed and sent after it.
  void setUrl(std::optional<ns::URL> url);
  const std::string& HTTPMethod() const { return method_; }
  void setHTTPMethod(std::string method) { method_ = std::move(method); }
  const URLRequestParameters& parameters() const { return parameters_; }
  void addParameters(const URLRequestParameters& parameters);
  // The request the last signing built.
  const std::optional<ns::URLRequest>& urlRequest() const { return urlRequest_; }
  // Whether the reply is an XML document (the service's calls) rather than other bytes (token
  // exchanges, blobs): only such a request may travel over presence, and a 2xx reply that is not one
  // fails its loader. Off unless set.
  bool repliesWithXmlDocument() const { return repliesWithXmlDocument_; }
  void setRepliesWithXmlDocument(bool xml) { repliesWithXmlDocument_ = xml; }

  // Signs the parameters followed by the extra ones (the credential store's OAuth parameters) with
  // the secret (the signing key) by the method ("HMAC-SHA1" or "PLAINTEXT"), builds the platform
  // request, keeps it as urlRequest and returns it. Throws ns::Exception ("Unsupported Signature
  // Method") for any other method, building nothing. A method other than GET, PUT, DELETE and POST
  // gives a request without URL or body; so does a URL with a query of its own (a "?"), which is not
  // signed, with a log line.
  ns::URLRequest urlRequestSignedWithSecret(std::string_view secret, std::string_view signatureMethod,
                                            const URLRequestParameters& extraParameters = {});

  // The multipart body of the parameters: a part per parameter, each after the boundary start line;
  // the end marker last, with no line break after it.
  ns::Data createMultipartFormContent(const URLRequestParameters& parameters) const;
  // "--" boundary CR LF, and "--" boundary "--".
  static std::string getBoundaryMarkerStart();
  static std::string getBoundaryMarkerEnd();

 private:
  explicit OAuthURLRequest(std::optional<ns::URL> url);
  ~OAuthURLRequest() override = default;

  void appendClientParameters();

  std::optional<ns::URL> url_;
  std::string method_ = "GET";
  URLRequestParameters parameters_;
  std::optional<ns::URLRequest> urlRequest_;
  bool repliesWithXmlDocument_ = false;
};
