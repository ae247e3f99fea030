// ui::RedirectFollower: loads a URL request with redirects followed one at a time, so the owner
// sees (and may refuse) each hop: the URL connection runs with followsRedirects off and a 301, 302,
// 303, 307 or 308 reply with a Location is followed here instead. At most kMaxRedirects hops, and
// never from https to http (as the connection itself would). A hop to a link the connection
// cannot load (a scheme other than http and https) ends the chain there: the follower finishes,
// and the owner, which saw the hop, knows where it ended.
//
//   loading --reply that is not a redirect--> response, data..., finish
//   loading --redirect--> shouldFollow? --yes--> loading the target
//                                       --no--> stopped (no further report)
//   loading --too many hops, https to http, bad Location, transport failure, the request's
//            deadline passed--> fail
//
// The request's deadline (URLRequest::deadlineInterval) bounds the whole chain: each hop gets what
// is left of it, counted on the run loop's clock from start.
//   any --cancel()--> stopped (no further report)
//
// While loading the follower keeps itself and its delegate object alive. Reports come on the run
// loop of the starting thread, never inside start. Main thread only.
#pragma once

#include <concepts>
#include <optional>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ns/net/URLResponse.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace ui {

class RedirectFollower;

class RedirectFollowerDelegate {
 public:
  // Asked before the hop to target is taken; false stops the load with no further report.
  virtual bool redirectFollowerShouldFollow(RedirectFollower&, const ns::URL& /*target*/) { return true; }
  virtual void redirectFollowerDidReceiveResponse(RedirectFollower&, const ns::URLResponse&) {}
  virtual void redirectFollowerDidReceiveData(RedirectFollower&, const ns::Data&) {}
  // The last reply is loaded, or the chain ended at a link only the system can open.
  virtual void redirectFollowerDidFinish(RedirectFollower&) {}
  virtual void redirectFollowerDidFail(RedirectFollower&, const ns::Error&) {}

 protected:
  ~RedirectFollowerDelegate() = default;
};

class RedirectFollower : public ns::Object, public ns::URLConnectionDelegate {
 public:
  static constexpr int kMaxRedirects = 16;

  // Starts loading the request for the delegate, an object implementing RedirectFollowerDelegate.
  template <typename Delegate>
  requires std::derived_from<Delegate, ns::Object> && std::derived_from<Delegate, RedirectFollowerDelegate>
  static ns::Ref<RedirectFollower> start(const ns::URLRequest& request, Delegate* delegate) {
    ns::Ref<RedirectFollower> follower =
        ns::Ref<RedirectFollower>::adopt(new RedirectFollower(request, delegate, delegate));
    follower->load();
    return follower;
  }

  // Stops loading; no report follows.
  void cancel();
  // The URL being loaded: the request's, then each hop's.
  const std::optional<ns::URL>& currentURL() const { return request_.url(); }
  int redirectCount() const { return redirects_; }

 protected:
  ~RedirectFollower() override;

 private:
  RedirectFollower(const ns::URLRequest& request, ns::Object* delegateObject,
                   RedirectFollowerDelegate* delegate)
      : request_(request), delegateObject_(delegateObject), delegate_(delegate) {}

  void load();
  // Starts the connection for request_, redirects reported rather than followed.
  void connect();
  // A redirect reply: checks the hop and takes it, or ends the load.
  void redirect(const ns::URLResponse& response);
  void fail(const ns::Error& error);
  void finish();
  // Leaves the loading state, releasing what loading kept.
  void stop();

  // The connection's reports (public bases are what the connection needs; not for other callers).
  void connectionDidReceiveResponse(ns::URLConnection&, const ns::URLResponse& response) override;
  void connectionDidReceiveData(ns::URLConnection&, const ns::Data& data) override;
  void connectionDidFinishLoading(ns::URLConnection&) override;
  void connectionDidFailWithError(ns::URLConnection&, const ns::Error& error) override;

  ns::URLRequest request_;
  ns::Ref<ns::Object> delegateObject_;
  RedirectFollowerDelegate* delegate_;
  ns::Ref<ns::URLConnection> connection_;
  ns::Ref<RedirectFollower> selfWhileLoading_;
  double startedAt_ = 0.0;  // on the run loop's clock
  double deadline_ = 0.0;   // the request's, for the whole chain; 0: none
  int redirects_ = 0;
  bool loading_ = false;
};

}  // namespace ui
