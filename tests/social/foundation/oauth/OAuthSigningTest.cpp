// Signing: the published OAuth Core 1.0 example through the base-string and HMAC primitives, the
// layouts of signed GET, PUT, DELETE and POST requests (form and multipart), blob length signatures,
// PLAINTEXT and refused methods. The stand-in tests verify the same roads against oauthlib.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <random>

#include "platform/ns/objects/Exception.h"
#include "social/foundation/oauth/OAuthCredentialConcreteStore.h"
#include "social/foundation/oauth/OAuthSignatureParameter.h"
#include "social/foundation/oauth/OAuthURLRequest.h"
#include "social/foundation/oauth/URLEscapingAdditions.h"
#include "tests/social/foundation/oauth/OAuthTestSupport.h"

namespace {

using oauth_test::OAuthTestEnvironment;

using oauth_test::url;

// OpenSSL's Base64 HMAC-SHA1, the oracle for signatures made here.
std::string openSslSignature(const std::string& text, const std::string& key) {
  // SHA-1 fills 20 bytes of this buffer, and HMAC reports that count through length.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
  // Twenty bytes encode to 28 characters, and EVP_EncodeBlock adds a terminating NUL, so 29 of the
  // 64 bytes are used. The returned size leaves out the NUL, which keeps it out of the string.
  unsigned char encoded[64];
  int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
  return std::string(reinterpret_cast<char*>(encoded), size);
}

// The name=value pairs of a query or form body, unescaped by the test's own reading.
std::vector<std::pair<std::string, std::string>> pairsOf(const std::string& text) {
  // A vector of pairs keeps both the order and the repeated names of the text, which a map would
  // lose. The layout tests depend on both.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const ns::Ref<URLRequestParameter>& parameter : URLRequestParameter::parametersFromString(text)) {
    // A parameter without a value and one with an empty value both come out as "", so callers
    // can't tell them apart from the pairs.
    pairs.emplace_back(parameter->name(), parameter->value().value_or(""));
  }
  return pairs;
}

std::vector<std::string> pairNames(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<std::string> names;
  for (const auto& pair : pairs) names.push_back(pair.first);
  return names;
}

// Returns the first match, so for a repeated name the later values are not seen. A missing name is
// recorded as a failure and the test goes on with an empty string; FAIL could not be used here
// because it returns from a void function.
std::string valueOf(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& name) {
  for (const auto& pair : pairs) {
    if (pair.first == name) return pair.second;
  }
  ADD_FAILURE() << "no parameter " << name;
  return "";
}

TEST(OAuthSignature, OAuthCore10AppendixAExample) {
  auto store = OAuthCredentialConcreteStore::storeWithCredentials(
      {{kOAuthCredentialConsumerKey, "dpx95u4j0o4d8s18"},
       {kOAuthCredentialConsumerSecret, "kd24iq12o263ja94"},
       {kOAuthCredentialAccessToken, "nnpp935s01sl7vtp"},
       {kOAuthCredentialAccessTokenSecret, "pfsferu6ol9j7j98"}});
  // Both secrets consist of letters and digits, so escaping leaves them unchanged and the key is
  // simply the two joined by "&".
  EXPECT_EQ(store->signingKey(), "kd24iq12o263ja94&pfsferu6ol9j7j98");

  auto p = URLRequestParameter::parameterWithName;
  URLRequestParameters parameters{p("size", "original"),
                                  p("oauth_version", "1.0"),
                                  p("oauth_nonce", "kllo9940pd9333jh"),
                                  p("oauth_timestamp", "1191242096"),
                                  p("oauth_token", "nnpp935s01sl7vtp"),
                                  p("oauth_consumer_key", "dpx95u4j0o4d8s18"),
                                  p("file", "vacation.jpg"),
                                  p("oauth_signature_method", "HMAC-SHA1")};
  // The signature covers the parameters in sorted order, so the sort has to come before the
  // parameter string is made. The list above starts with "size" and ends up with "file" first.
  std::sort(parameters.begin(), parameters.end(),
            [](const auto& a, const auto& b) { return a->compare(*b) < 0; });
  // No method is set on this request, yet the expected base string begins with GET, which is
  // therefore the default.
  auto request = OAuthURLRequest::requestWithURL(url("http://photos.example.net/photos"), std::nullopt);
  // The base string joins method, URL and parameter string with "&" after escaping the last two.
  // The separators inside the parameter string are escaped along with it: "file=vacation.jpg&"
  // becomes "file%3Dvacation.jpg%26".
  std::string baseString = OAuthSignatureParameter::signatureBaseStringUsingParameterString(
      URLRequestParameter::parameterStringForParameters(parameters), *request);
  EXPECT_EQ(
      baseString,
      "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%"
      "3Ddpx95u4j0o4d8s18"
      "%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096"
      "%26oauth_token%3Dnnpp935s01sl7vtp%26oauth_version%3D1.0%26size%3Doriginal");
  EXPECT_EQ(OAuthSignatureParameter::HMAC_SHA1SignatureForText(baseString, store->signingKey()),
            "tR3+Ty81lMeYAr/Fid0kMTYa/WM=");

  // The same result is expected through the function that picks the algorithm by name. It builds
  // the base string from the request itself, so it is given the plain parameter string.
  auto hmac =
      OAuthSignatureParameter::signature(URLRequestParameter::parameterStringForParameters(parameters),
                                         store->signingKey(), *request, "HMAC-SHA1");
  EXPECT_EQ(hmac->name(), "oauth_signature");
  EXPECT_EQ(hmac->value(), "tR3+Ty81lMeYAr/Fid0kMTYa/WM=");
  // PLAINTEXT uses the signing key itself as the signature, so the text passed in has no effect on
  // the result.
  auto plaintext = OAuthSignatureParameter::signature("ignored", store->signingKey(), *request, "PLAINTEXT");
  EXPECT_EQ(plaintext->value(), "kd24iq12o263ja94&pfsferu6ol9j7j98");
}

TEST(OAuthSignature, HmacMatchesOpenSslAndIsAlways28Characters) {
  // The fixed seed gives the same bytes on each run, so a failing round can be repeated from its
  // number.
  std::mt19937 random(5849);
  for (int round = 0; round < 200; ++round) {
    // Text lengths run from 0 to 1393 in steps of 7 and key lengths from 0 to 89. Keys therefore
    // fall on both sides of SHA-1's 64-byte block, beyond which HMAC hashes the key first, and
    // round 0 tries an empty text with an empty key.
    std::string text(static_cast<size_t>(round * 7), '\0');
    std::string key(static_cast<size_t>(round % 90), '\0');
    // Random bytes include NULs, so text and key have to be taken by length and not up to a
    // terminator.
    for (char& c : text) c = static_cast<char>(random());
    for (char& c : key) c = static_cast<char>(random());
    std::string signature = OAuthSignatureParameter::HMAC_SHA1SignatureForText(text, key);
    ASSERT_EQ(signature, openSslSignature(text, key)) << round;
    // Twenty digest bytes are six groups of three, giving 24 characters, and two bytes left over,
    // giving three characters and one "=": 28 in all.
    EXPECT_EQ(signature.size(), 28u);
    EXPECT_EQ(signature.back(), '=');
  }
}

TEST(OAuthSignature, ABareHostSignsAsItsRootAndOtherMethodsAreRefused) {
  auto bare = OAuthURLRequest::requestWithURL(url("https://api.example"), std::nullopt);
  auto root = OAuthURLRequest::requestWithURL(url("https://api.example/"), std::nullopt);
  // An empty path and "/" name the same resource, and HTTP sends "/" for both. The base string has
  // to use "/" too, or the server would compute another signature.
  EXPECT_EQ(OAuthSignatureParameter::signatureBaseStringUsingParameterString("a=1", *bare),
            OAuthSignatureParameter::signatureBaseStringUsingParameterString("a=1", *root));
  try {
    // The call is expected to throw. If it returns, FAIL on the next line ends the test before the
    // check that no request was kept.
    bare->urlRequestSignedWithSecret("s&", "RSA-SHA1");
    FAIL() << "RSA-SHA1 was accepted";
  } catch (const ns::Exception& exception) {
    EXPECT_EQ(exception.name(), "Unsupported Signature Method");
    EXPECT_EQ(exception.reason(),
              "The signature method \"RSA-SHA1\" is not currently support by OAuthConnection");
  }
  EXPECT_FALSE(bare->urlRequest()) << "nothing is built for a refused method";
}

// Signs requests without sending them, then recomputes the signature from the pairs found in the
// result. The comparison therefore covers both the signature and the parameters as they are laid
// out.
class OAuthSignedLayout : public OAuthTestEnvironment {
 protected:
  void SetUp() override {
    OAuthTestEnvironment::SetUp();
    // The space in the key and the ampersand in the secret need escaping, so a step that skips it
    // shows up as a wrong value or a wrong signature. No token is given, so oauth_token is missing
    // from the expected names.
    store_ = OAuthCredentialConcreteStore::storeWithCredentials(
        {{kOAuthCredentialConsumerKey, "consumer key"}, {kOAuthCredentialConsumerSecret, "con&sumer"}});
    store_->setSignatureMethod("HMAC-SHA1");
  }

  // The URL is fixed because expectedSignature holds its escaped form as a literal. Changing one
  // means changing the other.
  ns::Ref<OAuthURLRequest> describe(const char* method, URLRequestParameters parameters) {
    auto request = OAuthURLRequest::requestWithURL(url("http://127.0.0.1:9/api/items"), parameters);
    request->setHTTPMethod(method);
    return request;
  }

  // oauthParameters() makes a new nonce on each call, so signing the same request twice gives
  // different signatures. That is why the expected value is worked out from the pairs a request
  // carries.
  ns::URLRequest sign(OAuthURLRequest& request) {
    return request.urlRequestSignedWithSecret(store_->signingKey(), "HMAC-SHA1", store_->oauthParameters());
  }

  // The signature the pairs should carry, computed by the test: the pairs without oauth_signature,
  // sorted by name and value, escaped and joined, under the signing key.
  std::string expectedSignature(const char* method, std::vector<std::pair<std::string, std::string>> pairs) {
    // A signature can't cover itself, so its own pair is taken out before the rest is signed.
    std::erase_if(pairs, [](const auto& pair) { return pair.first == "oauth_signature"; });
    // Pairs compare by name and then by value, so dup=1 goes before dup=2 whatever order the
    // caller gave.
    std::sort(pairs.begin(), pairs.end());
    std::string parameterString;
    for (const auto& [name, value] : pairs) {
      if (!parameterString.empty()) parameterString += "&";
      parameterString += URLEscapingAdditions::stringByAddingURIPercentEscapes(name) + "=" +
                         URLEscapingAdditions::stringByAddingURIPercentEscapes(value);
    }
    // Values were escaped once when the parameter string was built and are escaped again here as
    // part of it. The space in "z z" is %20 after the first pass and %2520 after the second.
    std::string base = std::string(method) + "&http%3A%2F%2F127.0.0.1%3A9%2Fapi%2Fitems&" +
                       URLEscapingAdditions::stringByAddingURIPercentEscapes(parameterString);
    return openSslSignature(base, store_->signingKey());
  }

  ns::Ref<OAuthCredentialConcreteStore> store_;
};

// The order matters: five client parameters, then the store's five OAuth parameters. The tests put
// the caller's own names in front and oauth_signature at the end.
const std::vector<std::string> kClientAndOAuthNames = {"info_client_application_version",
                                                       "info_client_application_bundle_id",
                                                       "info_client_zuraduzav_version",
                                                       "info_client_device_locale",
                                                       "session_id",
                                                       "oauth_consumer_key",
                                                       "oauth_signature_method",
                                                       "oauth_timestamp",
                                                       "oauth_nonce",
                                                       "oauth_version"};

TEST_F(OAuthSignedLayout, QueryMethodsKeepTheCallersOrderAndSignTheSortedList) {
  for (const char* method : {"GET", "PUT", "DELETE"}) {
    auto p = URLRequestParameter::parameterWithName;
    // The list is unsorted, repeats a name and has a nil value. The query must keep the order
    // zeta, 2, 1, nil, while the signature is computed over the sorted pairs.
    auto request = describe(method, {p("zeta", "z z"), p("dup", "2"), p("dup", "1"), p("nil", std::nullopt)});
    ns::URLRequest signedRequest = sign(*request);
    // An assertion and not an expectation, because the URL is dereferenced below.
    ASSERT_TRUE(signedRequest.url()) << method;
    EXPECT_EQ(signedRequest.HTTPMethod(), method);
    EXPECT_TRUE(signedRequest.HTTPBody().empty());
    EXPECT_EQ(signedRequest.cachePolicy(), ns::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    // Thirty characters reach one past the "?", enough to show that the caller's first parameter,
    // zeta, opens the query.
    EXPECT_EQ(signedRequest.url()->absoluteString().substr(0, 30), "http://127.0.0.1:9/api/items?z");
    // A nil value is still sent, as a name with "=" and nothing after it. It has to be there
    // because it is part of what was signed.
    EXPECT_TRUE(signedRequest.url()->absoluteString().find("&nil=&") != std::string::npos);

    auto pairs = pairsOf(*signedRequest.url()->query());
    std::vector<std::string> names{"zeta", "dup", "dup", "nil"};
    names.insert(names.end(), kClientAndOAuthNames.begin(), kClientAndOAuthNames.end());
    names.push_back("oauth_signature");
    EXPECT_EQ(pairNames(pairs), names) << method;
    EXPECT_EQ(valueOf(pairs, "info_client_application_version"), "2.1");
    EXPECT_EQ(valueOf(pairs, "info_client_application_bundle_id"), "com.example.freekick");
    EXPECT_EQ(valueOf(pairs, "info_client_zuraduzav_version"), "11022010");
    EXPECT_EQ(valueOf(pairs, "session_id"), "session-42");
    EXPECT_EQ(valueOf(pairs, "oauth_consumer_key"), "consumer key");
    // The pairs come from the finished URL, so a parameter that was signed but not sent, or sent
    // but not signed, makes the two signatures differ.
    EXPECT_EQ(valueOf(pairs, "oauth_signature"), expectedSignature(method, pairs)) << method;
    EXPECT_EQ(request->urlRequest()->url(), signedRequest.url()) << "the last signed request is kept";
  }
}

TEST_F(OAuthSignedLayout, FormPostCarriesTheParametersInItsBody) {
  auto request = describe("POST", {URLRequestParameter::parameterWithName("score", "1000")});
  ns::URLRequest signedRequest = sign(*request);
  // For a form POST the URL stays bare: the parameters, oauth_signature included, move to the
  // body.
  EXPECT_EQ(signedRequest.url()->absoluteString(), "http://127.0.0.1:9/api/items");
  EXPECT_EQ(signedRequest.valueForHTTPHeaderField("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(signedRequest.valueForHTTPHeaderField("Content-Length"),
            std::to_string(signedRequest.HTTPBody().length()));
  auto pairs = pairsOf(signedRequest.HTTPBody().text());
  EXPECT_EQ(pairs.front().first, "score");
  EXPECT_EQ(pairs.back().first, "oauth_signature");
  EXPECT_EQ(valueOf(pairs, "oauth_signature"), expectedSignature("POST", pairs));

  // PATCH belongs to neither the query methods nor POST. Signing it throws nothing and gives back
  // a request without URL or body, unlike an unsupported signature method, which raises an
  // exception.
  auto other = describe("PATCH", {});
  ns::URLRequest unsent = sign(*other);
  EXPECT_FALSE(unsent.url());
  EXPECT_TRUE(unsent.HTTPBody().empty());
}

TEST_F(OAuthSignedLayout, MultipartPostSignsBlobLengthsNotBlobs) {
  // The size matters more than the content: 1000 bytes make the signed text "1000".
  ns::Data blob(std::vector<uint8_t>(1000, 0x89));
  auto request = describe("POST", {URLRequestParameter::parameterWithName("title", "shot"),
                                   URLRequestParameter::parameterWithBlob("file", blob, "png")});
  ns::URLRequest signedRequest = sign(*request);
  EXPECT_EQ(signedRequest.valueForHTTPHeaderField("Content-Type"),
            "multipart/form-data,boundary=loqu6fz3wtf6icqaa3bv");
  std::string body = signedRequest.HTTPBody().text();
  EXPECT_EQ(signedRequest.valueForHTTPHeaderField("Content-Length"), std::to_string(body.size()));
  // A blob's own signature is the HMAC of its length written in decimal, under the same signing
  // key as the request. The bytes of the blob are not part of it.
  std::string blobSignature = openSslSignature("1000", store_->signingKey());
  // The type "png" is used as given, both as the file name's extension and as the Content-Type.
  // The blob's bytes follow unescaped.
  std::string blobPart =
      "--loqu6fz3wtf6icqaa3bv\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file.png\"\r\n"
      "Content-Type: png\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
      blob.text() + "\r\n";
  size_t blobAt = body.find(blobPart);
  ASSERT_NE(blobAt, std::string::npos);
  // The blob's signature is a text part of its own, named after the blob's parameter with
  // "_signature" added.
  size_t signatureAt = body.find("name=\"file_signature\"\r\n\r\n" + blobSignature + "\r\n");
  size_t oauthVersionAt = body.find("name=\"oauth_version\"");
  size_t finalSignatureAt = body.find("name=\"oauth_signature\"");
  ASSERT_NE(signatureAt, std::string::npos);
  EXPECT_LT(blobAt, oauthVersionAt);
  EXPECT_LT(oauthVersionAt, signatureAt) << "blob signatures follow the OAuth parameters";
  EXPECT_LT(signatureAt, finalSignatureAt) << "oauth_signature comes last";
  // The closing marker ends the body with no line break after it, and the Content-Length above
  // counts it.
  EXPECT_TRUE(body.ends_with("--loqu6fz3wtf6icqaa3bv--"));
}

// The query's parameters are not among the signed ones, and the signed ones could not follow it with
// a second "?": a URL with a query of its own, even an empty one, is not signed nor sent.
TEST_F(OAuthSignedLayout, AURLWithAQueryOfItsOwnIsRefusedWithALogLine) {
  for (const char* method : {"GET", "POST"}) {
    for (const char* target : {"http://127.0.0.1:9/api/items?page=2", "http://127.0.0.1:9/api/items?"}) {
      SCOPED_TRACE(std::string(method) + " " + target);
      auto request = OAuthURLRequest::requestWithURL(url(target), URLRequestParameters{});
      request->setHTTPMethod(method);
      // gtest allows one capture of stderr at a time, so it is opened just before signing and
      // closed right after, ahead of the next turn of the loop.
      testing::internal::CaptureStderr();
      ns::URLRequest refused = sign(*request);
      const std::string log = testing::internal::GetCapturedStderr();
      // Refusal shows as a request with no URL, body or content type. Nothing is thrown, so a
      // caller has to look at the URL to notice it.
      EXPECT_FALSE(refused.url());
      EXPECT_TRUE(refused.HTTPBody().empty());
      EXPECT_EQ(refused.valueForHTTPHeaderField("Content-Type"), std::nullopt);
      ASSERT_TRUE(request->urlRequest()) << "the refused request is kept as the last one";
      EXPECT_FALSE(request->urlRequest()->url());
      EXPECT_NE(log.find(std::string("OAuth request ") + method + " " + target +
                         " not signed: its URL has a query of its own"),
                std::string::npos)
          << log;
    }
  }
}

TEST(OAuthURLRequest, MultipartPartsForTextBlobAndNilValues) {
  auto request = OAuthURLRequest::requestWithURL(url("http://h/"), std::nullopt);
  // The blob's three bytes are NUL, CR and LF. They are passed with an explicit length because a
  // plain literal would end at the NUL.
  ns::Data body = request->createMultipartFormContent(
      {URLRequestParameter::parameterWithName("a", "1"),
       URLRequestParameter::parameterWithName("n", std::nullopt),
       URLRequestParameter::parameterWithBlob("f", ns::Data::fromString(std::string("\0\r\n", 3)), "bin")});
  // The text part has a blank line straight after its disposition, while the blob part adds a type
  // and a transfer encoding. The nil value leaves an empty line where the value would be.
  EXPECT_EQ(body.text(),
            "--loqu6fz3wtf6icqaa3bv\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
            "--loqu6fz3wtf6icqaa3bv\r\nContent-Disposition: form-data; name=\"n\"\r\n\r\n\r\n"
            "--loqu6fz3wtf6icqaa3bv\r\nContent-Disposition: form-data; name=\"f\"; filename=\"f.bin\"\r\n"
            "Content-Type: bin\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
                std::string("\0\r\n", 3) + "\r\n--loqu6fz3wtf6icqaa3bv--");
  EXPECT_EQ(OAuthURLRequest::getBoundaryMarkerStart(), "--loqu6fz3wtf6icqaa3bv\r\n");
  EXPECT_EQ(OAuthURLRequest::getBoundaryMarkerEnd(), "--loqu6fz3wtf6icqaa3bv--");
}

TEST(OAuthURLRequest, MultipartNamesAndTypesCannotAddHeaderLines) {
  auto request = OAuthURLRequest::requestWithURL(url("http://h/"), std::nullopt);
  // A bare quote would end the quoted name, and a CR LF would begin a new header line. In names,
  // file names and types they are written as %22, %0D and %0A, while the space, colon and "=" stay
  // as they are.
  ns::Data body = request->createMultipartFormContent(
      {URLRequestParameter::parameterWithName("a\"; x=\"1\r\nInjected: yes", "v"),
       URLRequestParameter::parameterWithBlob("f", ns::Data::fromString("b"), "png\r\nInjected: yes")});
  EXPECT_EQ(
      body.text(),
      "--loqu6fz3wtf6icqaa3bv\r\nContent-Disposition: form-data; name=\"a%22; x=%221%0D%0AInjected: yes\""
      "\r\n\r\nv\r\n"
      "--loqu6fz3wtf6icqaa3bv\r\nContent-Disposition: form-data; name=\"f\"; "
      "filename=\"f.png%0D%0AInjected: yes\"\r\n"
      "Content-Type: png%0D%0AInjected: yes\r\nContent-Transfer-Encoding: binary\r\n\r\nb\r\n"
      "--loqu6fz3wtf6icqaa3bv--");
}

TEST_F(OAuthSignedLayout, ClientParametersWithoutSettingsOrHooks) {
  // Settings and hooks are process-wide, so they are taken away before the request is signed,
  // which is when the client parameters are read.
  ZDSettings::Shutdown();
  ZDCoreHooks::install(nullptr);
  auto request = describe("GET", {});
  auto pairs = pairsOf(*sign(*request).url()->query());
  // The parameter is still sent when its source is missing: the version is empty and the session
  // becomes "0", so the list keeps its layout.
  EXPECT_EQ(valueOf(pairs, "info_client_application_version"), "");
  EXPECT_EQ(valueOf(pairs, "session_id"), "0");
  // Puts the shared settings back so that the tear-down and later tests find them initialized.
  ZDSettings::Initialize();
}

}  // namespace
