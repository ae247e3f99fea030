// Following redirects hop by hop.
#include "platform/ui/webview/RedirectFollower.h"

#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/Log.h"

namespace ui {

namespace {
// Runs one connection per hop and turns its reports into the delegate's. A redirect reply drops
// the current connection, has its target checked and offered to the delegate, and then request_ is
// rewritten for the next connection; other replies pass straight through. Every ending goes
// through stop(), which clears loading_ and the references held while loading, so callbacks test
// loading_ after any point where the delegate could have cancelled.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
bool IsLoadable(const ns::URL& url) { return url.hasScheme("http") || url.hasScheme("https"); }
}  // namespace

RedirectFollower::~RedirectFollower() {
  if (connection_) connection_->cancel();
}

void RedirectFollower::load() {
  loading_ = true;
  selfWhileLoading_ = ns::Ref<RedirectFollower>(this);
  startedAt_ = ns::RunLoop::current().now();
  deadline_ = request_.deadlineInterval();
  if (!request_.url() || !IsLoadable(*request_.url())) {
    // Reported on a later pass, never inside start.
    ns::Ref<RedirectFollower> self(this);
    // The load may be cancelled before this pass runs, hence the test of loading_ inside.
    ns::RunLoop::current().perform([self] {
      if (self->loading_) self->fail(ns::URLError(ns::URLErrorUnsupportedURL, "The URL cannot be loaded."));
    });
    return;
  }
  connect();
}

void RedirectFollower::connect() {
  connection_ =
      ns::URLConnection::connectionWithRequest(request_, this, true, ns::URLConnection::Options{false});
}

void RedirectFollower::cancel() {
  if (!loading_) return;
  stop();
}

void RedirectFollower::stop() {
  loading_ = false;
  // The member is emptied before the cancel, and the follower's reference to itself moves to a
  // local below, so the object can go away only once stop() has finished with its members.
  if (ns::Ref<ns::URLConnection> connection = std::move(connection_)) connection->cancel();
  delegateObject_.reset();
  ns::Ref<RedirectFollower> self = std::move(selfWhileLoading_);
}

void RedirectFollower::fail(const ns::Error& error) {
  ns::Ref<RedirectFollower> keepAlive(this);
  RedirectFollowerDelegate* delegate = delegate_;
  // Copied before stop() releases the member, so that the delegate is still alive for the report
  // that follows.
  ns::Ref<ns::Object> delegateObject = delegateObject_;
  stop();
  delegate->redirectFollowerDidFail(*this, error);
}

void RedirectFollower::finish() {
  ns::Ref<RedirectFollower> keepAlive(this);
  RedirectFollowerDelegate* delegate = delegate_;
  ns::Ref<ns::Object> delegateObject = delegateObject_;
  stop();
  delegate->redirectFollowerDidFinish(*this);
}

void RedirectFollower::redirect(const ns::URLResponse& response) {
  connection_->cancel();
  connection_.reset();
  const std::optional<ns::URL> target =
      ns::URL::URLWithStringRelativeToURL(*response.valueForHTTPHeaderField("Location"), response.url());
  if (!target)
    return fail(ns::URLError(ns::URLErrorBadServerResponse, "The redirect's Location is not a URL."));
  // Counts this hop first: with a limit of 16 the sixteenth redirect is still taken and the
  // seventeenth fails.
  if (++redirects_ > kMaxRedirects)
    return fail(ns::URLError(ns::URLErrorHTTPTooManyRedirects, "Too many redirects."));
  if (response.url().hasScheme("https") && target->hasScheme("http")) {
    plat::Log("ui: refused a redirect from https to http");
    return fail(ns::URLError(ns::URLErrorUnsupportedURL, "A redirect from https to http is refused."));
  }
  ns::Ref<RedirectFollower> keepAlive(this);
  if (!delegate_->redirectFollowerShouldFollow(*this, *target)) {
    // The delegate may have cancelled the follower itself before returning false; then there is
    // nothing left to stop.
    if (loading_) stop();
    return;
  }
  if (!loading_) return;  // cancelled while asked
  request_.setURL(*target);
  // A 303 sends the client to fetch another resource with GET, so the old body is dropped; the
  // other redirect statuses keep method and body.
  if (response.statusCode() == 303) {
    request_.setHTTPMethod("GET");
    request_.setHTTPBody(ns::Data());
  }
  if (!IsLoadable(*target)) return finish();
  if (deadline_ > 0.0) {
    // With a deadline of 30 seconds and 12 already spent, the next connection gets 18. Without a
    // deadline the request is left as it is.
    const double left = deadline_ - (ns::RunLoop::current().now() - startedAt_);
    if (left <= 0.0) return fail(ns::URLError(ns::URLErrorTimedOut, "The request timed out."));
    request_.setDeadlineInterval(left);
  }
  connect();
}

void RedirectFollower::connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) {
  if (IsRedirect(response.statusCode()) && response.valueForHTTPHeaderField("Location"))
    return redirect(response);
  delegate_->redirectFollowerDidReceiveResponse(*this, response);
}

void RedirectFollower::connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) {
  if (loading_) delegate_->redirectFollowerDidReceiveData(*this, data);
}

void RedirectFollower::connectionDidFinishLoading(ns::URLConnection&) {
  if (loading_) finish();
}

void RedirectFollower::connectionDidFailWithError(ns::URLConnection&, const ns::Error& error) {
  if (loading_) fail(error);
}

}  // namespace ui
