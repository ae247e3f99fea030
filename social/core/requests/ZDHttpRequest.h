// ZDHttpRequest: one plain (unsigned) HTTP request of the client on a base URL: blob and image
// downloads, form uploads. Paths are appended to the base; PUT and DELETE go as POST with
// "?_method=put" or "?_method=delete"; a request times out after 10 s of idleness (and past the
// client's request deadline; a reply over its length limit fails it, see ZDSettings), never follows a
// redirect (the redirect's status fails it), answers one Basic challenge with the e-mail and password
// it was started with, and, when asked, sends and stores the shared cookie storage's cookies for the
// base URL. It shows the network-activity indicator while it holds a connection.
//
// States: idle --startRequestWithPath--> in progress --(finish | fail | cancelImmediately)--> idle.
// Ending tells the observer (onFinishedDownloading for 200 to 299, else onFailedDownloading) unless
// cancelled, then releases the connection, body and credentials, unless the observer started the
// request again. The observer is not owned. Main thread; the connection keeps the request alive while
// it runs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/HTTPCookie.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/core/requests/ZDHttpRequestObserver.h"

class ZDHttpRequest final : public ns::Object, public ns::URLConnectionDelegate {
 public:
  // Seconds of idleness after which a plain request fails.
  static constexpr double kTimeoutInterval = 10.0;

  static ns::Ref<ZDHttpRequest> httpRequestWithBase(std::string base, ZDHttpRequestObserver* observer,
                                                    bool handleCookies = false);

  // Starts the request (steps: method rewrite, URL, headers, cookies, connection). A request still
  // running is cancelled first, without a report.
  void startRequestWithPath(const std::string& path, const std::string& method, const ns::Data& body,
                            const std::optional<std::string>& email,
                            const std::optional<std::string>& password,
                            const std::optional<std::string>& multipartBoundary);
  void startRequestWithPath(const std::string& path, const std::string& method, const ns::Data& body) {
    startRequestWithPath(path, method, body, std::nullopt, std::nullopt, std::nullopt);
  }
  // Forgets the observer and, while in progress, stops the connection: nothing is reported.
  void cancelImmediately();

  bool isRequestInProgress() const { return mIsRequestInProgress; }
  // The body of the last response.
  const ns::Data& data() const { return mReceivedData; }
  // Hands the body over, leaving none: a picture's bytes go to its decoder without a copy.
  ns::Data takeData() { return std::exchange(mReceivedData, ns::Data()); }
  // The last response, if any arrived.
  const std::optional<ns::URLResponse>& getResponse() const { return mHttpResponse; }
  // The running connection, or null.
  ns::URLConnection* url() const { return mURLConnection.get(); }
  // Path and method as sent (after the PUT/DELETE rewrite).
  const std::string& urlPath() const { return mRequestPath; }
  const std::string& httpMethod() const { return mRequestMethod; }
  const std::string& baseUrl() const { return mBaseUrl; }
  void changeObserver(ZDHttpRequestObserver* observer) { mObserver = observer; }
  // The response's "Content-Type" and "Content-Disposition".
  std::optional<std::string> contentType() const;
  std::optional<std::string> contentDisposition() const;

  // Cookies of the shared storage for this request's base, or for any base.
  void addCookies(const ns::HTTPHeaderFields& responseHeaders) const {
    addCookies(responseHeaders, mBaseUrl);
  }
  std::vector<ns::HTTPCookie> getCookies() const { return getCookies(mBaseUrl); }
  size_t countCookies() const { return countCookies(mBaseUrl); }
  bool hasCookies() const { return hasCookies(mBaseUrl); }
  static void addCookies(const ns::HTTPHeaderFields& responseHeaders, const std::string& base);
  static std::vector<ns::HTTPCookie> getCookies(const std::string& base);
  static size_t countCookies(const std::string& base) { return getCookies(base).size(); }
  static bool hasCookies(const std::string& base) { return countCookies(base) != 0; }

  // The text with each of "<", ">", "[", "]" and "&" replaced by a blank.
  static std::string sanitizeString(std::string text);

  void connectionDidReceiveResponse(ns::URLConnection& connection, const ns::URLResponse& response) override;
  void connectionDidReceiveData(ns::URLConnection& connection, const ns::Data& data) override;
  void connectionDidFinishLoading(ns::URLConnection& connection) override;
  void connectionDidFailWithError(ns::URLConnection& connection, const ns::Error& error) override;
  ns::URLAuthenticationDisposition connectionDidReceiveAuthenticationChallenge(
      ns::URLConnection& connection, const ns::URLAuthenticationChallenge& challenge) override;

 private:
  ZDHttpRequest(std::string base, ZDHttpRequestObserver* observer, bool handleCookies)
      : mBaseUrl(std::move(base)), mObserver(observer), mHandleCookies(handleCookies) {}
  ~ZDHttpRequest() override;

  // Ends the load: tells the observer, then releases the connection unless it was started again.
  void end(bool succeeded);
  void releaseConnection();

  std::string mBaseUrl;
  ZDHttpRequestObserver* mObserver;
  bool mHandleCookies;
  bool mIsRequestInProgress = false;
  std::string mRequestPath;
  std::string mRequestMethod;
  ns::Data mReceivedData;
  ns::Ref<ns::URLConnection> mURLConnection;
  std::optional<ns::URLResponse> mHttpResponse;
  std::optional<std::string> mEmail;
  std::optional<std::string> mPassword;
  unsigned mStarts = 0;  // tells a restart by the observer from the load that just ended
};
