// Base strings and signatures.
#include "social/foundation/oauth/OAuthSignatureParameter.h"

#include "platform/ns/objects/Exception.h"
#include "social/foundation/oauth/Base64.h"
#include "social/foundation/oauth/HMACSHA1.h"
#include "social/foundation/oauth/OAuthURLRequest.h"
#include "social/foundation/oauth/URLEscapingAdditions.h"
#include "social/foundation/oauth/URLParameterAdditions.h"

using URLEscapingAdditions::stringByAddingURIPercentEscapes;

// Turns a request and its parameter string into the value of "oauth_signature". The string must
// arrive already sorted, as urlRequestSignedWithSecret leaves it, because nothing here reorders
// it. The HTTP method and URL are read from the request at the time of the call, so both must be
// set before signing.
std::string OAuthSignatureParameter::signatureBaseStringUsingParameterString(std::string_view parameterString,
                                                                             const OAuthURLRequest& request) {
  // A request without a URL still gives a base string, with nothing between its two "&".
  std::string url = request.url() ? URLParameterAdditions::signatureBaseStringURI(*request.url()) : "";
  // Escaping the whole parameter string turns its own separators into data: "a=1&b=2" becomes
  // "a%3D1%26b%3D2", so only the two joining "&" stay bare.
  return request.HTTPMethod() + "&" + stringByAddingURIPercentEscapes(url) + "&" +
         stringByAddingURIPercentEscapes(parameterString);
}

std::string OAuthSignatureParameter::HMAC_SHA1SignatureForText(std::string_view text,
                                                               std::string_view secret) {
  unsigned char digest[oauth::kSHA1DigestSize];
  oauth::hmac_sha1(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                   reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
  // The 20-byte digest encodes to 28 characters with padding, which fits in 32.
  char encoded[32];
  // Goes in as the buffer's capacity and comes back as the number of characters written.
  std::size_t length = sizeof encoded;
  oauth::Base64EncodeData(digest, sizeof digest, encoded, &length);
  return std::string(encoded, length);
}

ns::Ref<OAuthSignatureParameter> OAuthSignatureParameter::signatureUsingHMAC_SHA1(
    std::string_view parameterString, std::string_view secret, const OAuthURLRequest& request) {
  std::string baseString = signatureBaseStringUsingParameterString(parameterString, request);
  return ns::Ref<OAuthSignatureParameter>::adopt(
      new OAuthSignatureParameter(HMAC_SHA1SignatureForText(baseString, secret)));
}

ns::Ref<OAuthSignatureParameter> OAuthSignatureParameter::signature(std::string_view parameterString,
                                                                    std::string_view secret,
                                                                    const OAuthURLRequest& request,
                                                                    std::string_view method) {
  // The match is exact, so "hmac-sha1" falls through to the throw.
  if (method == "HMAC-SHA1") return signatureUsingHMAC_SHA1(parameterString, secret, request);
  if (method == "PLAINTEXT") {
    // The parameter string and the request play no part here.
    return ns::Ref<OAuthSignatureParameter>::adopt(new OAuthSignatureParameter(std::string(secret)));
  }
  // Thrown before urlRequestSignedWithSecret stores its result, so the request built by an earlier
  // signing stays in place.
  throw ns::Exception("Unsupported Signature Method", "The signature method \"" + std::string(method) +
                                                          "\" is not currently support by OAuthConnection");
}
