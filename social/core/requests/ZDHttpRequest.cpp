// Plain HTTP requests: building, cookies, the connection's events and the single Basic answer.
#include "social/core/requests/ZDHttpRequest.h"

#include <algorithm>

#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ui/system/NetworkActivityIndicator.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

// The largest picture a download keeps; a body announced as longer grows past it as it comes.
constexpr long long kLargestReservation = 4LL << 20;

// Where cookies of a base are kept and looked up; nothing for a base that is no URL (the S3
// service's empty base).
std::optional<ns::URL> cookieURL(const std::string& base) { return ns::URL::URLWithString(base); }

}  // namespace

// Creating a request sends nothing. The constructor is private, so a request is held by counted
// references, which the keepAlive references below depend on.
ns::Ref<ZDHttpRequest> ZDHttpRequest::httpRequestWithBase(std::string base, ZDHttpRequestObserver* observer,
                                                          bool handleCookies) {
  return ns::Ref<ZDHttpRequest>::adopt(new ZDHttpRequest(std::move(base), observer, handleCookies));
}

// A request that ended or was cancelled has already hidden the indicator in releaseConnection;
// only one still in progress must do it here.
ZDHttpRequest::~ZDHttpRequest() {
  if (mURLConnection) mURLConnection->cancel();
  if (mIsRequestInProgress) ui::NetworkActivityIndicator::shared().setVisible(false);
}

void ZDHttpRequest::startRequestWithPath(const std::string& path, const std::string& method,
                                         const ns::Data& body, const std::optional<std::string>& email,
                                         const std::optional<std::string>& password,
                                         const std::optional<std::string>& multipartBoundary) {
  // Cancelling the old connection can drop the last other reference to this object.
  ns::Ref<ZDHttpRequest> keepAlive(this);
  if (mURLConnection) mURLConnection->cancel();
  // Counted before anything else so that end can tell a restart made inside the observer's
  // callback.
  ++mStarts;
  mIsRequestInProgress = true;

  std::string sentPath = path;
  std::string sentMethod = method;
  // DELETE on /scores/5 goes out as POST on /scores/5?_method=delete. The suffix opens the query
  // string itself, so such a path should come without one.
  if (method == "PUT" || method == "DELETE") {
    sentPath += method == "PUT" ? "?_method=put" : "?_method=delete";
    sentMethod = "POST";
  }
  // Avoids a double slash where base and path meet; when neither has one, none is added.
  if (mBaseUrl.ends_with('/') && sentPath.starts_with('/')) sentPath.erase(0, 1);

  // An unreadable URL leaves the request without one; the connection then fails from the run loop.
  ns::URLRequest request(ns::URL::URLWithString(mBaseUrl + sentPath),
                         ns::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData, kTimeoutInterval);
  request.setHTTPMethod(sentMethod);
  request.setHTTPBody(body);
  // Cookies are this object's business, by its own switch.
  request.setHTTPShouldHandleCookies(false);
  if (const ZDSettings* settings = ZDSettings::Instance()) settings->limitRequest(request);
  if (multipartBoundary)
    request.setValue("multipart/form-data;boundary=" + *multipartBoundary, "Content-Type");
  if (mHandleCookies) {
    // With no cookies stored for the base, the header is left out altogether.
    ns::HTTPHeaderFields cookies = ns::HTTPCookie::requestHeaderFieldsWithCookies(getCookies());
    if (!cookies.empty()) request.setValue(cookies.valueForField("Cookie"), "Cookie");
  }

  // Clears path, method, body and credentials and hides the indicator, so it must come before the
  // new values are set. The path was copied above, so a caller may pass urlPath() itself.
  releaseConnection();
  mRequestPath = sentPath;
  mRequestMethod = sentMethod;
  ui::NetworkActivityIndicator::shared().setVisible(true);
  mEmail = email;
  mPassword = password;
  mReceivedData = ns::Data();
  mURLConnection = ns::URLConnection::connectionWithRequest(request, this, true, {.followsRedirects = false});
}

// The observer goes first, and even on an idle request, so a later start reports to nobody until
// changeObserver sets one.
void ZDHttpRequest::cancelImmediately() {
  mObserver = nullptr;
  if (!mIsRequestInProgress) return;
  ns::Ref<ZDHttpRequest> keepAlive(this);
  if (mURLConnection) mURLConnection->cancel();
  mIsRequestInProgress = false;
  releaseConnection();
}

// The response is dropped by releaseConnection, so an observer must read the headers during its
// callback; afterwards this gives nothing.
std::optional<std::string> ZDHttpRequest::contentType() const {
  return mHttpResponse ? mHttpResponse->valueForHTTPHeaderField("Content-Type") : std::nullopt;
}

std::optional<std::string> ZDHttpRequest::contentDisposition() const {
  return mHttpResponse ? mHttpResponse->valueForHTTPHeaderField("Content-Disposition") : std::nullopt;
}

void ZDHttpRequest::addCookies(const ns::HTTPHeaderFields& responseHeaders, const std::string& base) {
  if (std::optional<ns::URL> url = cookieURL(base))
    ns::HTTPCookieStorage::sharedHTTPCookieStorage().setCookiesFromResponse(responseHeaders, *url);
}

std::vector<ns::HTTPCookie> ZDHttpRequest::getCookies(const std::string& base) {
  std::optional<ns::URL> url = cookieURL(base);
  return url ? ns::HTTPCookieStorage::sharedHTTPCookieStorage().cookiesForURL(*url)
             : std::vector<ns::HTTPCookie>();
}

// Replaces character by character, so the length stays the same: a<b> becomes "a b ".
std::string ZDHttpRequest::sanitizeString(std::string text) {
  for (char& c : text) {
    if (c == '<' || c == '>' || c == '[' || c == ']' || c == '&') c = ' ';
  }
  return text;
}

void ZDHttpRequest::connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) {
  if (mHandleCookies) addCookies(response.allHeaderFields());
  mHttpResponse = response;
  mReceivedData = ns::Data();
  // The announced body's room up front (a large picture otherwise grows by copies on the main
  // thread), never more than the largest reply a download keeps.
  const long long announced = response.expectedContentLength();
  // An announced 10485760 bytes reserves 4194304. Zero or a negative length reserves nothing,
  // which also keeps a negative number out of the unsigned cast.
  if (announced > 0) mReceivedData.reserve(static_cast<size_t>(std::min(announced, kLargestReservation)));
}

void ZDHttpRequest::connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) {
  mReceivedData.append(data.bytes(), data.length());
}

// Without a response the status counts as 0 and the load fails; 204 succeeds, 302 and 404 fail.
void ZDHttpRequest::connectionDidFinishLoading(ns::URLConnection&) {
  int status = mHttpResponse ? mHttpResponse->statusCode() : 0;
  end(status >= 200 && status <= 299);
}

void ZDHttpRequest::connectionDidFailWithError(ns::URLConnection&, const ns::Error&) { end(false); }

// Credentials are offered once; a second challenge means they were refused. Since a cancelled
// connection reports nothing, end must be called here to tell the observer.
ns::URLAuthenticationDisposition ZDHttpRequest::connectionDidReceiveAuthenticationChallenge(
    ns::URLConnection& connection, const ns::URLAuthenticationChallenge& challenge) {
  if (challenge.previousFailureCount == 0 && mEmail && mPassword) {
    connection.useCredential(ns::URLCredential{*mEmail, *mPassword});
    return ns::URLAuthenticationDisposition::UseCredential;
  }
  ns::Ref<ZDHttpRequest> keepAlive(this);
  connection.cancel();
  end(false);
  return ns::URLAuthenticationDisposition::CancelChallenge;
}

// The progress flag falls before the callback, so the observer finds an idle request it may start
// again, while body and response are still readable. If it does restart, mStarts goes from 1 to 2,
// say, and the release is skipped because it would tear down the new load. The extra reference
// covers an observer that lets go of the request.
void ZDHttpRequest::end(bool succeeded) {
  ns::Ref<ZDHttpRequest> keepAlive(this);
  mIsRequestInProgress = false;
  unsigned start = mStarts;
  if (mObserver != nullptr) {
    if (succeeded) {
      mObserver->onFinishedDownloading(this);
    } else {
      mObserver->onFailedDownloading(this);
    }
  }
  if (mStarts == start) releaseConnection();
}

// Leaves mObserver and mIsRequestInProgress alone; the callers set those themselves.
void ZDHttpRequest::releaseConnection() {
  ui::NetworkActivityIndicator::shared().setVisible(false);
  mRequestPath.clear();
  mRequestMethod.clear();
  mReceivedData = ns::Data();
  mURLConnection.reset();
  mHttpResponse.reset();
  mEmail.reset();
  mPassword.reset();
}
