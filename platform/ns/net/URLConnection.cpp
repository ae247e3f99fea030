// Asynchronous loads on the run loop through the thread's curl driver, and the blocking send.
#include "platform/ns/net/URLConnection.h"

#include <mutex>

#include "platform/ns/net/CurlLibrary.h"
#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/net/URLError.h"
#include "platform/plat/net/PlaceholderHost.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

// The request with the stored cookies for its URL, when it handles cookies and sets none itself.
URLRequest withStoredCookies(URLRequest request) {
  if (!request.HTTPShouldHandleCookies() || !request.url() || request.valueForHTTPHeaderField("Cookie"))
    return request;
  HTTPHeaderFields cookies = HTTPCookie::requestHeaderFieldsWithCookies(
      HTTPCookieStorage::sharedHTTPCookieStorage().cookiesForURL(*request.url()));
  if (!cookies.empty()) request.setValue(cookies.valueForField("Cookie"), "Cookie");
  return request;
}

void storeCookies(const URLRequest& request, const URLResponse& response) {
  if (request.HTTPShouldHandleCookies())
    HTTPCookieStorage::sharedHTTPCookieStorage().setCookiesFromResponse(response.allHeaderFields(),
                                                                        response.url());
}

// The failure of a request for a placeholder host, which is never resolved nor contacted.
std::optional<Error> placeholderRefusal(const URLRequest& request) {
  if (!request.url() || !plat::isPlaceholderHost(request.url()->host())) return std::nullopt;
  // Logged once per process, however many requests are refused.
  static std::once_flag logged;
  std::call_once(
      logged, [] { plat::LogInfo("url loading: no server configured (.example host); requests fail offline"); });
  Error error = URLError(URLErrorNotConnectedToInternet, "No server is configured.");
  error.userInfo[kURLErrorNoServerConfiguredKey] = "yes";
  return error;
}

}  // namespace

// Both delegate arguments are the same object seen through two bases: the Ref keeps it alive, the
// bare pointer is the one called.
URLConnection::URLConnection(const URLRequest& request, Object* delegateObject,
                             URLConnectionDelegate* delegate, Options options)
    : request_(request), options_(options), delegateObject_(delegateObject), delegate_(delegate) {}

// A connection that never started has no driver and nothing to undo. The timers capture a bare
// `this`, so none may outlive it.
URLConnection::~URLConnection() {
  if (driver_) {
    if (transfer_) driver_->remove(*transfer_);
    driver_->loop().cancelPerformRequests(this);
  }
}

void URLConnection::start() {
  if (state_ != State::Created) return;
  state_ = State::Loading;
  selfWhileLoading_ = Ref<URLConnection>(this);
  driver_ = CurlMultiDriver::current();
  lastActivity_ = driver_->loop().now();
  // Cookies are looked up once, here; startTransfer sends this same request again after an
  // answered challenge.
  request_ = withStoredCookies(std::move(request_));
  if (!startTransfer()) return;
  scheduleTimeoutCheck(request_.timeoutInterval() > 0.0 ? request_.timeoutInterval()
                                                        : URLRequest::kDefaultTimeoutInterval);
  // Armed only here and not moved by activity or by a new transfer: with a deadline of 30 s, a
  // request sent again at 10 s still fails at 30 s.
  if (request_.deadlineInterval() > 0.0) {
    driver_->loop().performAfterDelay(
        request_.deadlineInterval(),
        [this] {
          Ref<URLConnection> keepAlive(this);
          if (state_ == State::Loading) fail(timeoutError());
        },
        this);
  }
}

bool URLConnection::startTransfer() {
  // The driver must let go of the old transfer before the assignment below destroys it.
  if (transfer_) driver_->remove(*transfer_);
  std::optional<Error> refused = placeholderRefusal(request_);
  if (!refused) {
    // The new transfer is allocated before the old one is freed, so their addresses differ;
    // transferCompleted relies on that to notice a restart.
    transfer_ = std::make_unique<CurlTransfer>(request_, options_.followsRedirects);
    if (credential_) transfer_->useBasicCredential(*credential_);
    refused = transfer_->configurationError();
    if (!refused && !driver_->add(*transfer_, *this)) {
      refused = URLError(URLErrorCannotConnectToHost, "Could not connect to the server.");
    }
  }
  if (!refused) return true;
  // Failures are reported from the run loop, never from inside start().
  Ref<URLConnection> self(this);
  // The closure holds a strong reference, and checks the state because cancel() may run before the
  // loop gets to it.
  driver_->loop().perform([self, error = *refused] {
    if (self->state_ == State::Loading) self->fail(error);
  });
  return false;
}

bool URLConnection::answerChallenge(const URLAuthenticationChallenge& asked) {
  URLAuthenticationChallenge challenge = asked;
  challenge.previousFailureCount = answeredChallenges_;
  // Clears any credential offered earlier, so that only one given during this call can answer.
  offeredCredential_.reset();
  URLAuthenticationDisposition disposition =
      delegate_->connectionDidReceiveAuthenticationChallenge(*this, challenge);
  if (state_ != State::Loading) return false;
  if (disposition == URLAuthenticationDisposition::ContinueWithoutCredential) return true;
  // fromResponse yields only Basic and Digest, so a length of 5 is enough to tell them apart; a
  // further scheme of five letters would break this test.
  bool answerable = disposition == URLAuthenticationDisposition::UseCredential && offeredCredential_ &&
                    challenge.authenticationMethod.size() == 5;  // "Basic", in any case
  if (!answerable) {
    fail(URLError(URLErrorUserCancelledAuthentication, "The user cancelled authentication."));
    return false;
  }
  credential_ = std::exchange(offeredCredential_, std::nullopt);
  ++answeredChallenges_;
  // The result can be ignored: a refusal is already queued on the loop, and the caller must stop
  // either way.
  startTransfer();
  return false;
}

void URLConnection::cancel() {
  if (state_ == State::Done) return;
  // finishLoading drops the connection's reference to itself, which may be the last one.
  Ref<URLConnection> keepAlive(this);
  finishLoading();
}

// Hands over what has arrived, head before body. Each delegate call may cancel the connection,
// which destroys transfer_, so the state is checked again before transfer_ is next used.
void URLConnection::transferProgressed() {
  Ref<URLConnection> keepAlive(this);
  if (state_ != State::Loading) return;
  if (transfer_->takeActivity()) lastActivity_ = driver_->loop().now();
  if (std::optional<URLResponse> response = transfer_->takeResponse()) {
    storeCookies(request_, *response);
    if (std::optional<URLAuthenticationChallenge> challenge =
            URLAuthenticationChallenge::fromResponse(*response)) {
      if (!answerChallenge(*challenge)) return;
    }
    delegate_->connectionDidReceiveResponse(*this, *response);
    if (state_ != State::Loading) return;
  }
  Data data = transfer_->takeData();
  if (!data.empty()) delegate_->connectionDidReceiveData(*this, data);
}

void URLConnection::transferCompleted(CURLcode result) {
  Ref<URLConnection> keepAlive(this);
  if (state_ != State::Loading) return;
  // Kept only to compare addresses; the transfer it points to may be gone after
  // transferProgressed.
  const CurlTransfer* finished = transfer_.get();
  std::optional<Error> error = transfer_->finish(result);
  transferProgressed();  // a head that finishing made final, and any last bytes
  // Ended, or going again with a credential.
  if (state_ != State::Loading || transfer_.get() != finished) return;
  // Reported after the last bytes, so the delegate gets the partial body before the failure.
  if (error) {
    fail(*error);
    return;
  }
  // finishLoading releases the connection's hold on the delegate, so a local reference carries it
  // through the last call. By then the state is Done, and a cancel() from inside that call does
  // nothing.
  Ref<Object> delegateObject = delegateObject_;
  URLConnectionDelegate* delegate = delegate_;
  finishLoading();
  delegate->connectionDidFinishLoading(*this);
}

// Callers must hold their own reference to the connection, since it is still used after
// finishLoading.
void URLConnection::fail(const Error& error) {
  Ref<Object> delegateObject = delegateObject_;
  URLConnectionDelegate* delegate = delegate_;
  finishLoading();
  delegate->connectionDidFailWithError(*this, error);
}

void URLConnection::finishLoading() {
  state_ = State::Done;
  if (driver_) {
    // The transfer leaves the driver before it is destroyed below.
    if (transfer_) driver_->remove(*transfer_);
    driver_->loop().cancelPerformRequests(this);
  }
  transfer_.reset();
  delegateObject_.reset();
  // The caller holds its own reference while it finishes.
  selfWhileLoading_.reset();
}

Error URLConnection::timeoutError() const {
  return transfer_ ? transfer_->timeoutError() : URLError(URLErrorTimedOut, "The request timed out.");
}

void URLConnection::scheduleTimeoutCheck(double delay) {
  driver_->loop().performAfterDelay(
      delay, [this] { checkTimeout(); }, this);
}

// One timer serves the whole load instead of being reset on each activity. With a timeout of 60 s
// and the last activity at 50 s, the check at 60 s finds 10 s idle and arms another for 50 s
// later, at 110 s.
void URLConnection::checkTimeout() {
  if (state_ != State::Loading) return;
  double timeout =
      request_.timeoutInterval() > 0.0 ? request_.timeoutInterval() : URLRequest::kDefaultTimeoutInterval;
  double idle = driver_->loop().now() - lastActivity_;
  if (idle < timeout) {
    scheduleTimeoutCheck(timeout - idle);
    return;
  }
  Ref<URLConnection> keepAlive(this);
  fail(timeoutError());
}

// Runs the transfer on the calling thread with no driver, delegate or challenge handling, so a 401
// comes back as an ordinary reply. Both out parameters are written on every path, which clears
// values left from an earlier call.
Data URLConnection::sendSynchronousRequest(const URLRequest& original, std::optional<URLResponse>* response,
                                           std::optional<Error>* error) {
  URLRequest request = withStoredCookies(original);
  std::optional<Error> failure = placeholderRefusal(request);
  if (failure) {
    if (response != nullptr) response->reset();
    if (error != nullptr) *error = failure;
    return Data();
  }
  CurlTransfer transfer(request, true);
  failure = transfer.configurationError();
  if (!failure) {
    transfer.limitBlockingTime(request.timeoutInterval() > 0.0 ? request.timeoutInterval()
                                                               : URLRequest::kDefaultTimeoutInterval);
    failure = transfer.finish(CurlLibrary::get()->easy_perform(transfer.handle()));
  }
  // Taken even after a failure: a head that arrived is still returned and its cookies stored,
  // while the partial body is dropped.
  std::optional<URLResponse> head = transfer.takeResponse();
  if (head) storeCookies(request, *head);
  if (response != nullptr) *response = head;
  if (error != nullptr) *error = failure;
  return failure ? Data() : transfer.takeData();
}

}  // namespace ns
