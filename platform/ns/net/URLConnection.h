// ns::URLConnection: loads one URL request asynchronously on the run loop of the thread that starts
// it and reports to a delegate (the platform's URL connection). HTTP and HTTPS over libcurl; TLS
// peers and host names are always verified.
//
// Delegate calls, all on the starting thread's run loop, never inside start():
//   connectionDidReceiveResponse  once, with the head of the final reply
//   connectionDidReceiveData      zero or more times, with the body in arrival order
//   connectionDidFinishLoading    once at the end, or instead of it
//   connectionDidFailWithError    once (transport failure, time-out, refused challenge, bad URL)
// A reply with status 401 that challenges for Basic or Digest credentials goes to
// connectionDidReceiveAuthenticationChallenge before anything else; the delegate continues without
// credentials (the 401 is delivered as a reply), cancels (the connection fails), or answers a Basic
// challenge with the credential it gave useCredential (the request goes again with it; a further
// challenge counts it in previousFailureCount). A Digest challenge cannot be answered: the connection
// fails as cancelled.
//
// Cookies: for a request that handles cookies (URLRequest::HTTPShouldHandleCookies) the connection
// sends the shared HTTPCookieStorage's cookies for the URL and stores those of each reply.
//
// No server configured: a request for a host on the reserved ".example" domain fails with
// URLErrorNotConnectedToInternet, marked kURLErrorNoServerConfiguredKey, from the run loop, without
// resolving or connecting.
//
// States: created --start()--> loading --(finish | fail | cancel())--> done. A connection made with
// startImmediately starts at once. cancel() at any time means no delegate call afterwards. While
// loading, the connection keeps itself and its delegate alive; done releases both.
//
// Time-out: the request's timeoutInterval of idleness (nothing sent or received), or its
// deadlineInterval from the start however busy it is, measured on the run loop's clock, fails the
// connection with URLErrorTimedOut (naming the proxy while it has not answered). A reply longer than its
// replyLengthLimit fails with URLErrorDataLengthExceedsMaximum.
#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/CurlMultiDriver.h"
#include "platform/ns/net/CurlTransfer.h"
#include "platform/ns/net/URLAuthenticationChallenge.h"
#include "platform/ns/net/URLCredential.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ns/net/URLResponse.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace ns {

class URLConnection;

// What a connection tells its owner. The defaults do what an absent delegate method does.
class URLConnectionDelegate {
 public:
  virtual void connectionDidReceiveResponse(URLConnection&, const URLResponse&) {}
  virtual void connectionDidReceiveData(URLConnection&, const Data&) {}
  virtual void connectionDidFinishLoading(URLConnection&) {}
  virtual void connectionDidFailWithError(URLConnection&, const Error&) {}
  virtual URLAuthenticationDisposition connectionDidReceiveAuthenticationChallenge(
      URLConnection&, const URLAuthenticationChallenge&) {
    return URLAuthenticationDisposition::ContinueWithoutCredential;
  }

 protected:
  ~URLConnectionDelegate() = default;
};

// How a connection treats its request (declared outside the class so that it can be a default
// argument of the class's own functions).
struct URLConnectionOptions {
  // Redirects are followed (up to 16) and only the last reply is reported; when false, a redirect
  // reply is reported as the reply. Following never leaves https for http: such a redirect fails
  // the load with URLErrorUnsupportedURL.
  bool followsRedirects = true;
};

class URLConnection : public Object, private CurlMultiDriver::Client {
 public:
  using Options = URLConnectionOptions;

  // A connection for the request whose delegate is an object implementing URLConnectionDelegate.
  template <typename Delegate>
  requires std::derived_from<Delegate, Object> && std::derived_from<Delegate, URLConnectionDelegate>
  static Ref<URLConnection> connectionWithRequest(const URLRequest& request, Delegate* delegate,
                                                  bool startImmediately = true, Options options = {}) {
    Ref<URLConnection> connection =
        Ref<URLConnection>::adopt(new URLConnection(request, delegate, delegate, options));
    if (startImmediately) connection->start();
    return connection;
  }

  // Sends the request and waits for the whole reply (following redirects). Returns the body; the head
  // goes to *response and a failure to *error (either pointer may be null). Blocks the calling thread
  // for as long as the request's timeoutInterval allows idleness.
  static Data sendSynchronousRequest(const URLRequest& request, std::optional<URLResponse>* response,
                                     std::optional<Error>* error);

  // Certificates trusted for HTTPS instead of the system's (a PEM file; tests trust their own CA); an
  // empty path returns to the system's. Applies to connections started afterwards.
  static void setTrustedCertificatesFile(const std::filesystem::path& file) {
    CurlTransfer::setTrustedCertificatesFile(file);
  }

  // Starts loading on the calling thread's run loop; does nothing once started or cancelled.
  void start();
  // Stops loading; no delegate call follows.
  void cancel();
  // The credential for the challenge the delegate is being asked about; it answers with
  // URLAuthenticationDisposition::UseCredential. Not kept beyond this connection.
  void useCredential(const URLCredential& credential) { offeredCredential_ = credential; }

 protected:
  URLConnection(const URLRequest& request, Object* delegateObject, URLConnectionDelegate* delegate,
                Options options);
  ~URLConnection() override;

 private:
  enum class State { Created, Loading, Done };

  void transferProgressed() override;
  void transferCompleted(CURLcode result) override;
  // Ends the load with a failure: stops the transfer, tells the delegate, releases.
  void fail(const Error& error);
  // Leaves the loading state: drops the transfer, the time-out and the references held while loading.
  void finishLoading();
  void scheduleTimeoutCheck(double delay);
  void checkTimeout();
  // The error of a request that took too long, as its transfer reads it (a proxy that has not
  // answered is named).
  Error timeoutError() const;
  // Starts a new transfer of the request; false when it was refused (already reported).
  bool startTransfer();
  // Asks the delegate about a challenge; false when the load ended or goes again with a credential.
  bool answerChallenge(const URLAuthenticationChallenge& challenge);

  URLRequest request_;
  const Options options_;
  Ref<Object> delegateObject_;
  URLConnectionDelegate* delegate_;
  State state_ = State::Created;
  Ref<CurlMultiDriver> driver_;
  std::unique_ptr<CurlTransfer> transfer_;
  Ref<URLConnection> selfWhileLoading_;
  double lastActivity_ = 0.0;
  std::optional<URLCredential> offeredCredential_;
  std::optional<URLCredential> credential_;  // sent with every transfer once given
  int answeredChallenges_ = 0;
};

}  // namespace ns
