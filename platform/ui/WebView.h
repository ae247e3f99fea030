// ui::WebView: shows a web page (the platform's web view). Pages come over http(s) through a
// RedirectFollower, or from file URLs. Before every navigation, each redirect included, the
// delegate is asked whether it may go ahead; a refused redirect ends the load with error 102
// ("Frame load interrupted", the web view's own domain). The delegate is not retained.
//
//   idle --loadRequest | clickLink, allowed--> loading (webViewDidStartLoad)
//   loading --page loaded--> idle (webViewDidFinishLoad; the page is shown)
//   loading --failure, or a refused redirect (102)--> idle (webViewDidFailLoadWithError; the page
//            shown before stays)
//   loading --a new navigation or stopLoading--> the old load ends without a report
//
// Not drawn yet: the page is kept as bytes with its URL. Links in it are followed through
// clickLink, which a test or script calls for the player's touch. Reports come on the main run
// loop, never inside loadRequest. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ns/Data.h"
#include "ns/Error.h"
#include "ns/URLRequest.h"
#include "ui/RedirectFollower.h"
#include "ui/View.h"

namespace ui {

class WebView;

enum class WebViewNavigationType : int {
  LinkClicked = 0,
  FormSubmitted = 1,
  BackForward = 2,
  Reload = 3,
  FormResubmitted = 4,
  Other = 5,
};

// What a web view tells its owner. The defaults do what an absent delegate method does.
class WebViewDelegate {
 public:
  virtual bool webViewShouldStartLoadWithRequest(WebView&, const ns::URLRequest&, WebViewNavigationType) {
    return true;
  }
  virtual void webViewDidStartLoad(WebView&) {}
  virtual void webViewDidFinishLoad(WebView&) {}
  virtual void webViewDidFailLoadWithError(WebView&, const ns::Error&) {}

 protected:
  ~WebViewDelegate() = default;
};

class WebView : public View, public RedirectFollowerDelegate {
 public:
  static constexpr const char* kErrorDomain = "WebKitErrorDomain";
  static constexpr int kErrorFrameLoadInterrupted = 102;
  static constexpr int kErrorFileDoesNotExist = -1100;

  explicit WebView(Rect frame = {}) : View(frame) {}

  WebViewDelegate* delegate() const { return delegate_; }
  void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

  // Navigates to the request's URL (navigation type Other).
  void loadRequest(const ns::URLRequest& request);
  // The player touched a link of the shown page: href is resolved against the page's URL.
  // Refused (false, logged) when it is not a URL reference.
  bool clickLink(const std::string& href);
  void stopLoading();
  bool isLoading() const { return loading_; }

  // The page shown, and where it came from; empty before the first page loads.
  const std::optional<ns::URL>& pageURL() const { return pageURL_; }
  const ns::Data& pageContent() const { return pageContent_; }

 protected:
  ~WebView() override;

 private:
  void navigate(const ns::URLRequest& request, WebViewNavigationType type);
  void loadFile(const ns::URL& url, unsigned long serial);
  // Ends the current load with a report, unless a newer navigation replaced it.
  void finishLoad(unsigned long serial, const ns::URL& url, ns::Data content);
  void failLoad(unsigned long serial, const ns::Error& error);
  // Runs the task on a later pass of the main run loop while this view lives.
  void later(std::function<void(WebView&)> task);

  bool redirectFollowerShouldFollow(RedirectFollower&, const ns::URL& target) override;
  void redirectFollowerDidReceiveData(RedirectFollower&, const ns::Data& data) override;
  void redirectFollowerDidFinish(RedirectFollower& follower) override;
  void redirectFollowerDidFail(RedirectFollower&, const ns::Error& error) override;

  WebViewDelegate* delegate_ = nullptr;
  ns::Ref<RedirectFollower> follower_;
  ns::Data incoming_;
  std::optional<ns::URL> pageURL_;
  ns::Data pageContent_;
  bool loading_ = false;
  unsigned long serial_ = 0;  // of the current navigation; a stale report carries an older one
};

}  // namespace ui
