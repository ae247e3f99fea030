// Client parameters, signing and the three body layouts.
#include "social/foundation/oauth/OAuthURLRequest.h"

#include <algorithm>

#include "platform/ns/net/LoggableURL.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/oauth/OAuthSignatureParameter.h"

namespace {

constexpr size_t kParametersCapacity = 10;

void appendText(ns::Data& body, std::string_view text) { body.append(text.data(), text.size()); }

// A name or type as it may stand in a part's header line: line breaks and quotes are written as
// %0D, %0A and %22 (the form encoding's rule), so no text can end the line or the quoted name early
// and add headers or parts of its own.
std::string headerSafe(std::string_view text) {
  std::string safe;
  for (char c : text) {
    if (c == '\r') {
      safe += "%0D";
    } else if (c == '\n') {
      safe += "%0A";
    } else if (c == '"') {
      safe += "%22";
    } else {
      safe += c;
    }
  }
  return safe;
}

// The URL without its "#fragment": a fragment never reaches the server, so neither the signature
// nor the parameters after it may stand there.
std::optional<ns::URL> withoutFragment(std::optional<ns::URL> url) {
  if (!url || !url->fragment()) return url;
  const std::string& text = url->absoluteString();
  return ns::URL::URLWithString(std::string_view(text).substr(0, text.find('#')));
}

}  // namespace

OAuthURLRequest::OAuthURLRequest(std::optional<ns::URL> url) : url_(withoutFragment(std::move(url))) {}

void OAuthURLRequest::setUrl(std::optional<ns::URL> url) { url_ = withoutFragment(std::move(url)); }

ns::Ref<OAuthURLRequest> OAuthURLRequest::requestWithURL(
    std::optional<ns::URL> url, const std::optional<URLRequestParameters>& parameters) {
  ns::Ref<OAuthURLRequest> request = ns::Ref<OAuthURLRequest>::adopt(new OAuthURLRequest(std::move(url)));
  if (parameters) {
    request->parameters_ = *parameters;
  } else {
    request->parameters_.reserve(kParametersCapacity);
  }
  request->appendClientParameters();
  return request;
}

void OAuthURLRequest::appendClientParameters() {
  ZDSettings* settings = ZDSettings::Instance();
  auto fact = [settings](const std::optional<std::string>& (ZDSettings::*getter)() const) {
    return settings != nullptr ? (settings->*getter)() : std::nullopt;
  };
  ZDCoreHooks* hooks = ZDCoreHooks::installed();
  std::optional<std::string> version;
  if (hooks != nullptr) version = std::to_string(hooks->versionNumber());
  parameters_.push_back(URLRequestParameter::parameterWithName("info_client_application_version",
                                                               fact(&ZDSettings::getClientBundleVersion)));
  parameters_.push_back(URLRequestParameter::parameterWithName("info_client_application_bundle_id",
                                                               fact(&ZDSettings::getClientBundleIdentifier)));
  parameters_.push_back(URLRequestParameter::parameterWithName("info_client_zuraduzav_version", version));
  parameters_.push_back(URLRequestParameter::parameterWithName("info_client_device_locale",
                                                               fact(&ZDSettings::getClientLocale)));
  parameters_.push_back(
      URLRequestParameter::parameterWithName("session_id", hooks != nullptr ? hooks->sessionId() : "0"));
}

void OAuthURLRequest::addParameters(const URLRequestParameters& parameters) {
  parameters_.insert(parameters_.end(), parameters.begin(), parameters.end());
}

ns::URLRequest OAuthURLRequest::urlRequestSignedWithSecret(std::string_view secret,
                                                           std::string_view signatureMethod,
                                                           const URLRequestParameters& extraParameters) {
  ns::URLRequest request;
  request.setCachePolicy(ns::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
  request.setHTTPMethod(method_);
  // A query's parameters would have to be signed beside the others, and the signed ones would have
  // to join it on the wire: such a URL is refused rather than sent with a signature no server takes.
  if (url_ && url_->query()) {
    ZDLog("OAuth request %s %s not signed: its URL has a query of its own", method_.c_str(),
          ns::loggableURL(*url_).c_str());
    urlRequest_ = request;
    return request;
  }

  URLRequestParameters all = parameters_;
  all.insert(all.end(), extraParameters.begin(), extraParameters.end());

  URLRequestParameters signing;
  URLRequestParameters blobSignatures;
  for (const ns::Ref<URLRequestParameter>& parameter : all) {
    if (!parameter->isBlob()) {
      signing.push_back(parameter);
      continue;
    }
    // Blobs are not signed themselves; their lengths are, always with HMAC-SHA1.
    std::string length = std::to_string(parameter->blob()->length());
    blobSignatures.push_back(URLRequestParameter::parameterWithName(
        parameter->name() + "_signature",
        OAuthSignatureParameter::HMAC_SHA1SignatureForText(length, secret)));
  }
  bool hasBlobs = !blobSignatures.empty();
  signing.insert(signing.end(), blobSignatures.begin(), blobSignatures.end());
  all.insert(all.end(), blobSignatures.begin(), blobSignatures.end());
  std::stable_sort(signing.begin(), signing.end(),
                   [](const auto& left, const auto& right) { return left->compare(*right) < 0; });
  std::string parameterString = URLRequestParameter::parameterStringForParameters(signing);
  all.push_back(OAuthSignatureParameter::signature(parameterString, secret, *this, signatureMethod));

  if (method_ == "GET" || method_ == "PUT" || method_ == "DELETE") {
    if (url_) {
      request.setURL(ns::URL::URLWithString(url_->absoluteString() + "?" +
                                            URLRequestParameter::parameterStringForParameters(all)));
    }
  } else if (method_ == "POST") {
    request.setURL(url_);
    ns::Data body;
    if (hasBlobs) {
      body = createMultipartFormContent(all);
      request.setValue("multipart/form-data", "Content-Type");
      request.addValue(std::string("boundary=") + gBoundaryString, "Content-Type");
    } else {
      body = ns::Data::fromString(URLRequestParameter::parameterStringForParameters(all));
      request.setValue("application/x-www-form-urlencoded", "Content-Type");
    }
    request.setValue(std::to_string(body.length()), "Content-Length");
    request.setHTTPBody(std::move(body));
  }
  urlRequest_ = request;
  return request;
}

ns::Data OAuthURLRequest::createMultipartFormContent(const URLRequestParameters& parameters) const {
  ns::Data body;
  for (const ns::Ref<URLRequestParameter>& parameter : parameters) {
    appendText(body, getBoundaryMarkerStart());
    const std::string name = headerSafe(parameter->name());
    if (!parameter->isBlob()) {
      // A nil value is signed as "name=", so it goes out as an empty value, not as a bare boundary.
      appendText(body, "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n");
      appendText(body, parameter->value().value_or(""));
      appendText(body, "\r\n");
    } else {
      const std::string type = headerSafe(parameter->blobDataType().value_or(""));
      appendText(body, "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + name + "." +
                           type + "\"\r\n");
      appendText(body, "Content-Type: " + type + "\r\n");
      appendText(body, "Content-Transfer-Encoding: binary\r\n\r\n");
      body.append(*parameter->blob());
      appendText(body, "\r\n");
    }
  }
  appendText(body, getBoundaryMarkerEnd());
  return body;
}

std::string OAuthURLRequest::getBoundaryMarkerStart() { return std::string("--") + gBoundaryString + "\r\n"; }

std::string OAuthURLRequest::getBoundaryMarkerEnd() { return std::string("--") + gBoundaryString + "--"; }
