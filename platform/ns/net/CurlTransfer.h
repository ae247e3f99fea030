// ns::CurlTransfer: one HTTP exchange on a libcurl easy handle; the only part of the URL loading
// system that configures curl. It sets the handle up from a URLRequest (TLS peer and host name
// verification on, http and https only, redirects followed or not but never from https to http, the
// proxy the environment names for the URL and no other (EnvironmentProxy), a fresh connection for every
// method but GET and HEAD so that curl's resend on a reused connection that closed never repeats a change,
// the body's length and framing said by curl for the body it sends, never by the request's own fields, so
// that a POST a redirect turned into a GET announces no body, and a look-up of the host's name never waited
// for when the transfer ends before it does) and gathers what curl's callbacks report: the head of the
// final response as soon as its headers are complete, the body bytes of that response, and whether bytes
// moved. Heads of intermediate responses (1xx, redirects being followed) are skipped. A reply longer than
// the request's reply length limit is stopped: by its announced length before any of it is read, or by the
// running count of a reply of unannounced length. A failed transfer's error says what the failure means
// (errorForResult): for that curl keeps the server's certificate, a failed look-up or connect asks whether
// the machine has a route at all, and a failure of the proxy names the proxy.
//
// Driven by URLConnection, through CurlMultiDriver on a run loop or by a blocking perform. Nothing of
// it is thread-safe: one thread at a time.
#pragma once

#include <curl/curl.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/EnvironmentProxy.h"
#include "platform/ns/net/HTTPHeaderFields.h"
#include "platform/ns/net/URLCredential.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ns/net/URLResponse.h"
#include "platform/ns/objects/Error.h"

namespace ns {

class CurlTransfer {
 public:
  // Certificates trusted for TLS instead of the system's (a PEM file); an empty path returns to the
  // system's. Applies to transfers made afterwards. Thread-safe.
  static void setTrustedCertificatesFile(const std::filesystem::path& file);

  // What a failed transfer reported, and what the machine had then.
  struct Failure {
    CURLcode result = CURLE_OK;
    long osErrno = 0;       // the socket's errno
    long verifyResult = 0;  // the certificate check's verdict (OpenSSL's X509_V_ERR_ numbers)
    bool online = true;     // whether the machine has a route beyond itself (plat::hasNetworkRoute)
    std::string host;       // the host asked
    // The names of a server certificate that was not made for the host asked; empty otherwise.
    std::vector<std::string> certificateNames;
    bool serverSpeaksNoTLS = false;         // the answer to the TLS handshake was no TLS record
    std::optional<EnvironmentProxy> proxy;  // the proxy the transfer went through
    // Whether the proxy answered: connected and, for an https URL, the way to the server opened.
    bool proxyAnswered = false;
    long proxyStatus = 0;  // what the proxy answered the request to open the way (0: nothing)
    // Where a redirect that was not followed led (a URL that is not https after one that is).
    std::string refusedRedirect;
  };
  // The platform's error for a failed transfer. A look-up or connect that failed means what
  // plat::whyUnreachable says (offline, or the server did not answer, or its name was not found),
  // of the proxy when it was the proxy's (which it names, with its variable); an expired or not yet
  // valid certificate is told apart from an untrusted one, and one made for another host names
  // both; a server that speaks no TLS is told apart from a failed handshake; a redirect from https
  // to a URL that is not is named; a time-out before the proxy answered is the proxy's.
  static Error errorForResult(const Failure& failure);

  CurlTransfer(const URLRequest& request, bool followsRedirects);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Why the request cannot be sent (no URL, a scheme other than http and https, a malformed header);
  // nothing when it can.
  const std::optional<Error>& configurationError() const { return configurationError_; }
  CURL* handle() const { return easy_; }

  // Sends the credential with the Basic scheme from the first request on (before the transfer is
  // added). curl never sends it to another host on a redirect.
  void useBasicCredential(const URLCredential& credential);

  // Bounds a blocking perform: connecting, and any stretch without progress, take at most seconds;
  // the whole exchange at most the request's deadline.
  void limitBlockingTime(double seconds);

  // The error of a transfer that took too long (URLErrorTimedOut): the proxy's, naming it, while the
  // proxy has not answered.
  Error timeoutError() const;

  // The head of the final response, once, when its headers are complete.
  std::optional<URLResponse> takeResponse();
  // The body bytes received since the last call.
  Data takeData();
  // True when bytes were sent or received since the last call.
  bool takeActivity();
  // How curl ended the transfer, as the platform reports it; nothing for success. After a success
  // without a final head (curl stopped at a head this transfer took for intermediate) that head is
  // made final, so takeResponse gives it.
  std::optional<Error> finish(CURLcode result);

 private:
  static size_t onHeader(char* buffer, size_t size, size_t count, void* self);
  static size_t onBody(char* buffer, size_t size, size_t count, void* self);
  static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                        curl_off_t uploaded);

  bool configure(bool followsRedirects);
  // What curl and the machine say of the failed transfer.
  Failure failureOf(CURLcode result) const;
  void headerLine(std::string_view line);
  void headComplete();
  std::optional<URL> effectiveURL() const;

  URLRequest request_;
  std::optional<EnvironmentProxy> proxy_;
  CURL* easy_;
  curl_slist* headerList_ = nullptr;
  std::optional<Error> configurationError_;
  bool followsRedirects_;
  char errorText_[CURL_ERROR_SIZE] = {};

  // The head being read: status and fields since the last status line.
  int headStatus_ = 0;
  HTTPHeaderFields headFields_;
  std::optional<URLResponse> lastHead_;  // the last complete head, final or not
  bool finalHeadSeen_ = false;
  std::optional<URLResponse> pendingResponse_;
  Data pendingData_;
  bool activity_ = false;
  curl_off_t bytesMoved_ = 0;
  size_t bodyBytes_ = 0;  // of the final reply
  bool replyTooLong_ = false;
};

}  // namespace ns
