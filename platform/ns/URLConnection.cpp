// Asynchronous loads on the run loop through the thread's curl driver, and the blocking send.
#include "ns/URLConnection.h"

#include "ns/URLError.h"

namespace ns {

// Drives one load from start() to a single final report, or to silence after cancel(). The driver
// calls transferProgressed and transferCompleted, which pass the response, data and outcome to the
// delegate, while a run loop timer watches for idle time. Every ending goes through
// finishLoading(), which sets Done and releases the transfer, the delegate object and the
// connection's reference to itself. Delegate calls may cancel the connection, so the state is
// checked again after them.
URLConnection::URLConnection(const URLRequest& request, Object* delegateObject,
                             URLConnectionDelegate* delegate, Options options)
    : request_(request), options_(options), delegateObject_(delegateObject), delegate_(delegate) {}

URLConnection::~URLConnection() {
  if (driver_) {
    if (transfer_) driver_->remove(*transfer_);
    driver_->loop().cancelPerformRequests(this);
  }
}

void URLConnection::start() {
  // A connection loads once; a second start(), or one after cancel(), does nothing.
  if (state_ != State::Created) return;
  state_ = State::Loading;
  // Keeps the connection alive while it loads, even if the caller drops its own reference.
  selfWhileLoading_ = Ref<URLConnection>(this);
  driver_ = CurlMultiDriver::current();
  lastActivity_ = driver_->loop().now();
  transfer_ = std::make_unique<CurlTransfer>(request_, options_.followsRedirects);
  std::optional<Error> refused = transfer_->configurationError();
  if (!refused && !driver_->add(*transfer_, *this)) {
    refused = URLError(URLErrorCannotConnectToHost, "Could not connect to the server.");
  }
  if (refused) {
    // Failures are reported from the run loop, never from inside start().
    Ref<URLConnection> self(this);
    driver_->loop().perform([self, error = *refused] {
      // A cancel() before this runs has already set Done, and then no failure is reported.
      if (self->state_ == State::Loading) self->fail(error);
    });
    return;
  }
  scheduleTimeoutCheck(request_.timeoutInterval() > 0.0 ? request_.timeoutInterval()
                                                        : URLRequest::kDefaultTimeoutInterval);
}

void URLConnection::cancel() {
  if (state_ == State::Done) return;
  Ref<URLConnection> keepAlive(this);
  finishLoading();
}

void URLConnection::transferProgressed() {
  // A delegate that cancels here releases the connection's own reference, which may be the last
  // one.
  Ref<URLConnection> keepAlive(this);
  if (state_ != State::Loading) return;
  if (transfer_->takeActivity()) lastActivity_ = driver_->loop().now();
  if (std::optional<URLResponse> response = transfer_->takeResponse()) {
    if (std::optional<URLAuthenticationChallenge> challenge =
            URLAuthenticationChallenge::fromResponse(*response)) {
      URLAuthenticationDisposition disposition =
          delegate_->connectionDidReceiveAuthenticationChallenge(*this, *challenge);
      // After a cancel() in the callback, transfer_ is null and must not be used below. With a
      // disposition other than CancelChallenge, the response is delivered as usual.
      if (state_ != State::Loading) return;
      if (disposition == URLAuthenticationDisposition::CancelChallenge) {
        fail(URLError(URLErrorUserCancelledAuthentication, "The user cancelled authentication."));
        return;
      }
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
  std::optional<Error> error = transfer_->finish(result);
  transferProgressed();  // a head that finishing made final, and any last bytes
  if (state_ != State::Loading) return;
  if (error) {
    fail(*error);
    return;
  }
  // finishLoading() drops the reference that keeps the delegate alive, so it is held here until
  // the last call returns. Finishing first means the delegate sees a connection that is already
  // done.
  Ref<Object> delegateObject = delegateObject_;
  URLConnectionDelegate* delegate = delegate_;
  finishLoading();
  delegate->connectionDidFinishLoading(*this);
}

void URLConnection::fail(const Error& error) {
  Ref<Object> delegateObject = delegateObject_;
  URLConnectionDelegate* delegate = delegate_;
  finishLoading();
  delegate->connectionDidFailWithError(*this, error);
}

void URLConnection::finishLoading() {
  state_ = State::Done;
  if (driver_) {
    // The driver must let go of the transfer before it is destroyed below.
    if (transfer_) driver_->remove(*transfer_);
    driver_->loop().cancelPerformRequests(this);
  }
  transfer_.reset();
  delegateObject_.reset();
  // The caller holds its own reference while it finishes.
  selfWhileLoading_.reset();
}

void URLConnection::scheduleTimeoutCheck(double delay) {
  // The bare this relies on the request being cancelled, by target, in both finishLoading() and
  // the destructor.
  driver_->loop().performAfterDelay(
      delay, [this] { checkTimeout(); }, this);
}

void URLConnection::checkTimeout() {
  if (state_ != State::Loading) return;
  double timeout =
      request_.timeoutInterval() > 0.0 ? request_.timeoutInterval() : URLRequest::kDefaultTimeoutInterval;
  double idle = driver_->loop().now() - lastActivity_;
  // The limit applies to idle time, not to the whole load. With a timeout of 60 and the last
  // activity 45 seconds ago, the next check comes in 15.
  if (idle < timeout) {
    scheduleTimeoutCheck(timeout - idle);
    return;
  }
  Ref<URLConnection> keepAlive(this);
  fail(URLError(URLErrorTimedOut, "The request timed out."));
}

Data URLConnection::sendSynchronousRequest(const URLRequest& request, std::optional<URLResponse>* response,
                                           std::optional<Error>* error) {
  CurlTransfer transfer(request, true);
  std::optional<Error> failure = transfer.configurationError();
  if (!failure) {
    transfer.limitBlockingTime(request.timeoutInterval() > 0.0 ? request.timeoutInterval()
                                                               : URLRequest::kDefaultTimeoutInterval);
    failure = transfer.finish(curl_easy_perform(transfer.handle()));
  }
  // The head is taken even after a failure, so the caller can get both a response and an error;
  // the body is then empty.
  std::optional<URLResponse> head = transfer.takeResponse();
  if (response != nullptr) *response = head;
  if (error != nullptr) *error = failure;
  return failure ? Data() : transfer.takeData();
}

}  // namespace ns
