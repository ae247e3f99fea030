// ui::WebView: shows a web page (the platform's web view). Pages come over http(s) through a
// RedirectFollower, from file URLs, or as HTML text (loadHTMLString). Before every navigation, each
// redirect included, the delegate is asked whether it may go ahead, and may read which document the
// navigation comes from (requestingDocumentURL); a refused redirect ends the load with error 102
// ("Frame load interrupted", the web view's own domain). A page may ask for another with
// <meta http-equiv="refresh" content="N; url=...">: N seconds after it loads, that navigation starts
// as type Other (a refresh of the page itself is not followed, nor more than kMaximumRefreshesInARow
// refreshes without another navigation between them).
//
// What a page may reach: a page from outside (any but a file) leads only to http(s) and to the links
// its delegate handles; file URLs open only when the game itself loads them (loadRequest, going back)
// or from a page that is itself a file. A file is read only when it is a regular file of at most
// kMaximumPageBytes, checked while reading.
//
//   idle --loadRequest | loadHTMLString | clickLink | goBack | a refresh, allowed--> loading
//        (webViewDidStartLoad)
//   loading --bytes in, then read on the background worker--> idle (webViewDidFinishLoad; shown)
//   loading --failure, a refused redirect (102), a page over kMaximumPageBytes (-1103), a reply with
//            an HTTP error status, 400 and up (-1011), a page beyond the reading limits (101,
//            HtmlDocument), a fetch past the request deadline (-1001)--> idle
//            (webViewDidFailLoadWithError; the page shown before stays)
//   loading --stopLoading, or a new navigation--> the old load ends with -999 (cancelled)
//
// Pages are read with libgumbo into text and links (HtmlDocument: title, body attributes,
// paragraphs, links; no images, no styles) away from the main thread (BackgroundWork) and drawn as
// wrapped text, links in blue; a picture of the view (imageOfView) shows the page. Links are followed
// through clickLink, which a test or script calls for the player's touch. The page script is not run:
// stringByEvaluatingJavaScriptFromString answers the allowed expressions (PageScript) natively and
// anything else with "" and a log line. URLs are logged with their secrets masked (loggableURL).
// Reports come on the main run loop, never inside the call that caused them (didStartLoad excepted,
// which comes as the navigation starts). Main thread only.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ns/objects/Error.h"
#include "platform/ui/core/config.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/View.h"
#include "platform/ui/webview/HtmlDocument.h"
#include "platform/ui/webview/RedirectFollower.h"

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
  static constexpr int kErrorCannotShowURL = 101;
  static constexpr int kErrorFrameLoadInterrupted = 102;
  static constexpr int kErrorFileDoesNotExist = -1100;
  // Pages longer than this are not shown.
  static constexpr std::size_t kMaximumPageBytes = UI_MAXIMUM_PAGE_BYTES;
  // Refreshes followed one after another before the page must be left some other way.
  static constexpr int kMaximumRefreshesInARow = 10;
  // The body attribute that answers ZD.flags.globalBarButton.
  static constexpr const char* kGlobalBarButtonAttribute = "data-global-bar-button";
  // Seconds an http(s) fetch may take until set otherwise.
  static constexpr double kDefaultRequestDeadline = 120.0;

  explicit WebView(Rect frame = {});

  WebViewDelegate* delegate() const { return delegate_; }
  void setDelegate(WebViewDelegate* delegate) { delegate_ = delegate; }

  // Seconds from its start, redirects included, after which a page fetched over http(s) fails with
  // a time-out however steadily its bytes still come; 0: no bound. A request given with a deadline
  // of its own (URLRequest::deadlineInterval) keeps that one.
  double requestDeadline() const { return requestDeadline_; }
  void setRequestDeadline(double seconds) { requestDeadline_ = seconds; }

  // Navigates to the request's URL (navigation type Other).
  void loadRequest(const ns::URLRequest& request);
  // Shows the HTML text as a page of the base URL ("about:blank" when there is none), asking the
  // delegate first (type Other).
  void loadHTMLString(const std::string& html, const std::optional<ns::URL>& baseURL);
  // The player touched a link of the shown page: href is resolved against the page's URL.
  // Refused (false, logged) when it is not a URL reference.
  bool clickLink(const std::string& href);
  // Ends the load under way with -999; nothing when there is none.
  void stopLoading();
  bool isLoading() const { return loading_; }
  // Goes back to the page shown before this one (type BackForward); false when there is none.
  bool goBack();
  bool canGoBack() const { return history_.size() > 1; }

  // The answer to a page-script expression (see the header comment).
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
  // The page-script calls that only the page would act on (email.blur(), setOrientation('...'),
  // ZD.tappedBarButton()), as they were made, oldest first.
  const std::vector<std::string>& pageScriptCalls() const { return scriptCalls_; }

  // While the delegate is asked about a navigation: the address that served the document the
  // navigation comes from (the page shown, for a tapped link, a refresh or the page script; the server
  // that answered with the redirect, for a hop). Nothing for a navigation the game started, and
  // outside the delegate's call.
  const std::optional<ns::URL>& requestingDocumentURL() const { return requestingDocument_; }

  // The page shown, and where it came from; empty before the first page loads.
  const std::optional<ns::URL>& pageURL() const { return pageURL_; }
  const ns::Data& pageContent() const { return pageContent_; }
  // The page as read.
  const HtmlDocument& document() const { return document_; }

  void drawRect(Context& context, const Rect& rect) override;

 protected:
  ~WebView() override;

 private:
  // Asks the delegate (telling it the requesting document), ends the load under way and starts this
  // one; false when refused. `source` is the document the navigation comes from (none: the game).
  bool navigate(const ns::URLRequest& request, WebViewNavigationType type,
                const std::optional<ns::URL>& source);
  bool delegateAllows(const ns::URLRequest& request, WebViewNavigationType type,
                      const std::optional<ns::URL>& source);
  // Ends the load under way, reporting -999 for it.
  void cancelLoad();
  // Fetches what the navigation just started asks for.
  void startFetch(const ns::URLRequest& request);
  // What the background reading hands back.
  struct PageRead;
  // Reads the page's bytes, or the file, on the background worker, then shows it.
  void readPage(const ns::URL& url, ns::Data content);
  void readFile(const ns::URL& url);
  void startReading(const ns::URL& url, std::function<PageRead(const std::atomic<bool>&)> work);
  // Ends the current load with the page read, unless a newer navigation replaced it.
  void showPage(unsigned long serial, const ns::URL& url, PageRead page);
  // Follows a link, refresh or script navigation of the page shown.
  bool followFromPage(const ns::URL& target, WebViewNavigationType type);
  // Starts the page's meta refresh, if it asks for one.
  void scheduleRefresh(unsigned long serial);
  void failLoad(unsigned long serial, const ns::Error& error);
  void failTooLong(unsigned long serial);
  // Runs the task on a later pass of the main run loop while this view lives.
  void later(std::function<void(WebView&)> task);

  bool redirectFollowerShouldFollow(RedirectFollower&, const ns::URL& target) override;
  void redirectFollowerDidReceiveResponse(RedirectFollower&, const ns::URLResponse& response) override;
  void redirectFollowerDidReceiveData(RedirectFollower&, const ns::Data& data) override;
  void redirectFollowerDidFinish(RedirectFollower& follower) override;
  void redirectFollowerDidFail(RedirectFollower&, const ns::Error& error) override;

  WebViewDelegate* delegate_ = nullptr;
  double requestDeadline_ = kDefaultRequestDeadline;
  ns::Ref<RedirectFollower> follower_;
  ns::Data incoming_;
  std::optional<ns::URL> pageURL_;
  ns::Data pageContent_;
  HtmlDocument document_;
  // Each paragraph's layout, kept from one drawing to the next.
  std::vector<TextBlock> paragraphBlocks_;
  std::vector<ns::URL> history_;
  std::vector<std::string> scriptCalls_;
  std::optional<ns::URL> requestingDocument_;
  ns::Ref<ns::Object> reading_;  // the page being read in the background; dropped, it is abandoned
  int refreshesInARow_ = 0;
  bool loading_ = false;
  bool backForward_ = false;  // the load under way goes back
  unsigned long serial_ = 0;  // of the current navigation; a stale report carries an older one
};

}  // namespace ui
