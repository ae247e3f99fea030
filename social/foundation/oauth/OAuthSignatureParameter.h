// OAuthSignatureParameter: the "oauth_signature" parameter of a signed request, and the pieces of
// OAuth 1.0 signing: the signature base string (method, escaped normalised URL, escaped parameter
// string, joined by "&") and the Base64 HMAC-SHA1 of a text under a secret.
#pragma once

#include <string>
#include <string_view>

#include "social/foundation/oauth/URLRequestParameter.h"

class OAuthURLRequest;

class OAuthSignatureParameter final : public URLRequestParameter {
 public:
  static constexpr const char* kName = "oauth_signature";

  // "METHOD&escaped URL&escaped parameter string" for the request's method and URL (as
  // URLParameterAdditions::signatureBaseStringURI writes it).
  static std::string signatureBaseStringUsingParameterString(std::string_view parameterString,
                                                             const OAuthURLRequest& request);
  // The Base64 HMAC-SHA1 (28 characters) of the text's bytes under the secret's bytes.
  static std::string HMAC_SHA1SignatureForText(std::string_view text, std::string_view secret);

  // The HMAC-SHA1 signature of the base string made of the parameter string and the request.
  static ns::Ref<OAuthSignatureParameter> signatureUsingHMAC_SHA1(std::string_view parameterString,
                                                                  std::string_view secret,
                                                                  const OAuthURLRequest& request);
  // The signature by method: "HMAC-SHA1" as above; "PLAINTEXT" the secret itself. Any other method
  // throws ns::Exception named "Unsupported Signature Method".
  static ns::Ref<OAuthSignatureParameter> signature(std::string_view parameterString, std::string_view secret,
                                                    const OAuthURLRequest& request, std::string_view method);

 private:
  explicit OAuthSignatureParameter(std::string value)
      : URLRequestParameter(kName, std::move(value), {}, {}) {}
  ~OAuthSignatureParameter() override = default;

  const char* className() const override { return "OAuthSignatureParameter"; }
};
