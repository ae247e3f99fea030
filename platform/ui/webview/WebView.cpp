// Navigation, loading and the delegate's say over every hop.
#include "platform/ui/webview/WebView.h"

#include <algorithm>
#include <cctype>

#include "platform/ns/net/HTTPStatusError.h"
#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/system/Log.h"
#include "platform/ns/runloop/BackgroundWork.h"
#include "platform/ui/drawing/Context.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/webview/PageScript.h"

namespace ui {

namespace {
// The file path of a file URL, its escapes decoded; nothing when an escape is broken.
std::optional<std::string> FilePath(const ns::URL& url) {
  const std::string escaped = url.path();
  std::string path;
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '%') {
      path += escaped[i];
      continue;
    }
    // Both digits must lie inside the string: in "ab%2" the escape starts at 2 and 2 + 2 reaches
    // the size 4, so the path is refused. In "a%20b" the two digits become a space and the index
    // skips past them.
    if (i + 2 >= escaped.size() || !std::isxdigit(static_cast<unsigned char>(escaped[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(escaped[i + 2]))) {
      return std::nullopt;
    }
    path += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return path;
}

bool IsFile(const ns::URL& url) { return url.hasScheme("file"); }

bool IsHttp(const ns::URL& url) { return url.hasScheme("http") || url.hasScheme("https"); }

// A file opens only for the game (no source) or from a page that is itself a file.
bool MayReach(const std::optional<ns::URL>& source, const ns::URL& target) {
  return !IsFile(target) || !source || IsFile(*source);
}

ns::Error CannotShow(std::string why) {
  return ns::Error{WebView::kErrorDomain, WebView::kErrorCannotShowURL, std::move(why)};
}

ns::Error TooLong() {
  return ns::URLError(ns::URLErrorDataLengthExceedsMaximum, "The page is too long to show.");
}
}  // namespace

// What a background read hands back to the main thread: either an error, or the page's bytes with
// the document parsed from them. showPage looks at error first and uses the rest only when it is
// absent.
struct WebView::PageRead {
  std::optional<ns::Error> error;
  ns::Data content;
  HtmlDocument document;

  // On the background worker.
  static PageRead ofBytes(ns::Data content, const std::atomic<bool>& cancelled) {
    PageRead page;
    // Parsed before content is moved into the page, because the view passed here points into its
    // bytes. The cancel flag is handed on so that an abandoned read can stop early.
    page.document = HtmlDocument::read(
        std::string_view(reinterpret_cast<const char*>(content.bytes()), content.length()), &cancelled);
    if (!page.document.refusal().empty()) page.error = CannotShow(page.document.refusal());
    page.content = std::move(content);
    return page;
  }

  static PageRead ofFile(const std::optional<std::string>& path, const std::atomic<bool>& cancelled) {
    using Status = plat::BoundedFile::Status;
    // A path whose escapes were broken arrives empty and is reported like a file that does not
    // exist, without touching the disk.
    plat::BoundedFile file =
        path ? plat::readRegularFile(*path, kMaximumPageBytes) : plat::BoundedFile{Status::Missing, {}};
    switch (file.status) {
      case Status::Read:
        return ofBytes(ns::Data::fromString(file.contents), cancelled);
      case Status::Missing:
        return {ns::Error{ns::kURLErrorDomain, kErrorFileDoesNotExist, "The file does not exist."}, {}, {}};
      case Status::TooLong:
        return {TooLong(), {}, {}};
      case Status::NotRegular:
      case Status::Failed:
        break;
    }
    return {CannotShow("The file cannot be shown."), {}, {}};
  }
};

WebView::WebView(Rect frame) : View(frame) { setBackgroundColour(Colour::white()); }

WebView::~WebView() {
  if (follower_) follower_->cancel();
  ns::RunLoop::main().cancelPerformRequests(this);
}

// Holds the view weakly, so a task for a view that is gone does nothing. The task is queued
// without the view as its target, unlike the refresh timer, so tasks that belong to one load must
// carry its serial and compare it when they run.
void WebView::later(std::function<void(WebView&)> task) {
  ns::Weak<WebView> weak(this);
  ns::RunLoop::main().perform([weak, task = std::move(task)] {
    if (ns::Ref<WebView> self = weak.lock()) task(*self);
  });
}

// No source is passed, which marks the request as the game's own and lets it open files.
// startFetch may run only after navigate returned true: navigate checks that the URL exists and
// sets up the state of the new load.
void WebView::loadRequest(const ns::URLRequest& request) {
  if (navigate(request, WebViewNavigationType::Other, std::nullopt)) startFetch(request);
}

void WebView::startFetch(const ns::URLRequest& request) {
  const unsigned long serial = serial_;
  const ns::URL url = *request.url();
  if (IsFile(url)) {
    readFile(url);
  } else if (IsHttp(url)) {
    ns::URLRequest bounded = request;
    // A request without a deadline of its own gets the view's, which the follower then spreads
    // over the whole redirect chain.
    if (bounded.deadlineInterval() <= 0.0) bounded.setDeadlineInterval(requestDeadline_);
    // The follower never reports inside start, so follower_ is set before the first callback
    // arrives.
    follower_ = RedirectFollower::start(bounded, this);
  } else {
    // Fails on a later pass, so the delegate does not hear of the failure inside the call that
    // began the load; the serial drops the report if another load has begun by then.
    later([serial](WebView& self) {
      self.failLoad(serial, ns::URLError(ns::URLErrorUnsupportedURL, "The URL's scheme cannot be shown."));
    });
  }
}

// The HTML skips fetching and goes straight to the background parse. The base URL is what the
// delegate is asked about, what relative links resolve against and what the history records;
// without one it is about:blank.
void WebView::loadHTMLString(const std::string& html, const std::optional<ns::URL>& baseURL) {
  const std::optional<ns::URL> url = baseURL ? baseURL : ns::URL::URLWithString("about:blank");
  if (!navigate(ns::URLRequest(*url), WebViewNavigationType::Other, std::nullopt)) return;
  readPage(*url, ns::Data::fromString(html));
}

bool WebView::clickLink(const std::string& href) {
  std::optional<ns::URL> target =
      pageURL_ ? ns::URL::URLWithStringRelativeToURL(href, *pageURL_) : ns::URL::URLWithString(href);
  if (!target) {
    plat::Log("ui: a link of %zu characters is not a URL", href.size());
    return false;
  }
  // The result of the navigation is not passed on: true means that the link was a URL, even when
  // the delegate or the file rule then refused it.
  followFromPage(*target, WebViewNavigationType::LinkClicked);
  return true;
}

bool WebView::followFromPage(const ns::URL& target, WebViewNavigationType type) {
  const ns::URLRequest request(target);
  // Passing the page's own address as the source is what subjects links, refreshes and page
  // scripts to the file rule.
  if (!navigate(request, type, pageURL_)) return false;
  startFetch(request);
  return true;
}

bool WebView::goBack() {
  if (!canGoBack()) return false;
  // The last entry is the page on show, so with A, B, C in the history this asks for B. The
  // history stays as it is until showPage drops C, so a failed or refused step back loses nothing.
  const ns::URLRequest request(history_[history_.size() - 2]);
  if (!navigate(request, WebViewNavigationType::BackForward, std::nullopt)) return false;
  startFetch(request);
  return true;
}

void WebView::stopLoading() { cancelLoad(); }

// Ends whatever the view has under way: the new serial makes late results of the old load stale,
// the pending refresh is dropped, and the follower and the background read are let go. All this
// happens even when nothing is loading, since a page on show may still have a refresh waiting;
// only the report to the delegate depends on loading_.
void WebView::cancelLoad() {
  ++serial_;
  ns::RunLoop::main().cancelPerformRequests(this);
  if (ns::Ref<RedirectFollower> follower = std::move(follower_)) follower->cancel();
  reading_.reset();
  if (!loading_) return;
  loading_ = false;
  // Reported on a later pass. When navigate replaces a running load, the delegate therefore hears
  // webViewDidStartLoad for the new one before this cancellation of the old one.
  later([](WebView& self) {
    if (self.delegate_ != nullptr) {
      self.delegate_->webViewDidFailLoadWithError(
          self, ns::URLError(ns::URLErrorCancelled, "The load was cancelled."));
    }
  });
}

bool WebView::delegateAllows(const ns::URLRequest& request, WebViewNavigationType type,
                             const std::optional<ns::URL>& source) {
  if (delegate_ == nullptr) return true;
  // The delegate may start another navigation inside the callback, which comes through here again;
  // saving and restoring the outer value keeps requestingDocument_ right for the question still
  // being asked.
  const std::optional<ns::URL> outer = std::exchange(requestingDocument_, source);
  const bool allowed = delegate_->webViewShouldStartLoadWithRequest(*this, request, type);
  requestingDocument_ = outer;
  return allowed;
}

// Asks whether a load may begin and, if so, replaces the current one. The refusals come before
// cancelLoad, so a refused request leaves a running load and the page on show untouched. On true
// the caller must start the fetch or the read, as loading_ is already set.
bool WebView::navigate(const ns::URLRequest& request, WebViewNavigationType type,
                       const std::optional<ns::URL>& source) {
  if (!request.url()) {
    plat::Log("ui: a web view was asked to load no URL");
    return false;
  }
  if (!MayReach(source, *request.url())) {
    plat::Log("ui: a page from outside may not open a file; refused");
    return false;
  }
  if (!delegateAllows(request, type, source)) return false;
  cancelLoad();
  // Taken after cancelLoad has raised the serial, so it names the new load.
  const unsigned long serial = serial_;
  loading_ = true;
  refreshesInARow_ = 0;
  backForward_ = type == WebViewNavigationType::BackForward;
  incoming_ = ns::Data();
  if (delegate_ != nullptr) delegate_->webViewDidStartLoad(*this);
  return serial == serial_;  // the delegate may have navigated elsewhere meanwhile
}

void WebView::readPage(const ns::URL& url, ns::Data content) {
  if (content.length() > kMaximumPageBytes) {
    const unsigned long serial = serial_;
    // Deferred so that loadHTMLString does not report failure to the delegate before it has
    // returned.
    return later([serial](WebView& self) { self.failTooLong(serial); });
  }
  startReading(url, [content = std::move(content)](const std::atomic<bool>& cancelled) mutable {
    return PageRead::ofBytes(std::move(content), cancelled);
  });
}

void WebView::readFile(const ns::URL& url) {
  startReading(url, [path = FilePath(url)](const std::atomic<bool>& cancelled) {
    return PageRead::ofFile(path, cancelled);
  });
}

void WebView::startReading(const ns::URL& url, std::function<PageRead(const std::atomic<bool>&)> work) {
  const unsigned long serial = serial_;
  // The view owns the reading: the completion never outlives it.
  reading_ = ns::BackgroundWork<PageRead>::start(std::move(work), [this, serial, url](PageRead page) {
    // showPage calls the delegate, which may release the last outside reference to the view.
    ns::Ref<WebView> keepAlive(this);
    showPage(serial, url, std::move(page));
  });
}

void WebView::showPage(unsigned long serial, const ns::URL& url, PageRead page) {
  // A result is used only if its load is still the current one and has not already ended by
  // failing.
  if (serial != serial_ || !loading_) return;
  // Sent through failTooLong so that a long file is logged like a long download.
  if (page.error && page.error->code == ns::URLErrorDataLengthExceedsMaximum) return failTooLong(serial);
  if (page.error) return failLoad(serial, *page.error);
  // Cleared before the delegate is called, so that a navigation begun from webViewDidFinishLoad
  // does not report this finished load as cancelled.
  loading_ = false;
  follower_.reset();
  pageURL_ = url;
  pageContent_ = std::move(page.content);
  document_ = std::move(page.document);
  // Going back from B to A turns the history A, B into A: the page left behind is removed and the
  // target is already there. Any other load adds an entry, even when the URL equals the last one.
  if (backForward_ && !history_.empty()) {
    history_.pop_back();
  } else {
    history_.push_back(url);
  }
  setNeedsDisplay();
  plat::LogInfo("ui: web view shows %s (%zu bytes)", ns::loggableURL(url).c_str(), pageContent_.length());
  if (delegate_ != nullptr) delegate_->webViewDidFinishLoad(*this);
  // If the delegate navigated or stopped the view in webViewDidFinishLoad, the serial has moved on
  // and this page's refresh must not be armed.
  if (serial == serial_) scheduleRefresh(serial);
}

// Arms a timer for the refresh the page asks for. The target is resolved against the page's
// address, and a chain of pages refreshing one another ends at kMaximumRefreshesInARow.
void WebView::scheduleRefresh(unsigned long serial) {
  const std::optional<HtmlRefresh>& refresh = document_.refresh();
  if (!refresh || refresh->url.empty() || !pageURL_) return;
  const std::optional<ns::URL> target = ns::URL::URLWithStringRelativeToURL(refresh->url, *pageURL_);
  if (!target) {
    plat::Log("ui: a page's refresh names no URL");
    return;
  }
  if (refreshesInARow_ >= kMaximumRefreshesInARow) {
    plat::Log("ui: a page refreshed %d times in a row; its refresh is not followed", refreshesInARow_);
    return;
  }
  ns::Weak<WebView> weak(this);
  // The view is passed as the target at the end, which lets cancelLoad and the destructor withdraw
  // the timer.
  ns::RunLoop::main().performAfterDelay(
      std::max(0.0, refresh->seconds),
      [weak, serial, target = *target] {
        ns::Ref<WebView> self = weak.lock();
        if (!self || self->serial_ != serial || self->loading_) return;
        // Worked out before followFromPage, because navigate sets the counter to 0. With 2
        // refreshes behind it, the counter goes to 0 inside navigate and is then set to 3; a load
        // begun any other way leaves it at 0.
        const int refreshes = self->refreshesInARow_ + 1;
        if (self->followFromPage(target, WebViewNavigationType::Other)) self->refreshesInARow_ = refreshes;
      },
      this);
}

// Ends the load with an error. A stale serial or a load already over is ignored, so one load
// reports at most one failure. The delegate is called last, when the state is settled and it may
// start another load.
void WebView::failLoad(unsigned long serial, const ns::Error& error) {
  if (serial != serial_ || !loading_) return;
  loading_ = false;
  if (ns::Ref<RedirectFollower> follower = std::move(follower_)) follower->cancel();
  if (delegate_ != nullptr) delegate_->webViewDidFailLoadWithError(*this, error);
}

void WebView::failTooLong(unsigned long serial) {
  plat::Log("ui: a web page longer than %zu bytes is not shown", kMaximumPageBytes);
  failLoad(serial, TooLong());
}

bool WebView::redirectFollowerShouldFollow(RedirectFollower& follower, const ns::URL& target) {
  // Taken before the delegate is asked: if it navigates elsewhere while answering, failLoad sees
  // an old serial and leaves the new load alone.
  const unsigned long serial = serial_;
  ns::Ref<WebView> keepAlive(this);
  // The follower still names the address that answered with the redirect.
  if (!delegateAllows(ns::URLRequest(target), WebViewNavigationType::Other, follower.currentURL())) {
    failLoad(serial, ns::Error{kErrorDomain, kErrorFrameLoadInterrupted, "Frame load interrupted"});
    return false;
  }
  if (serial != serial_) return false;
  // Checked after the delegate was asked, so it still sees hops to other schemes and can act on
  // them itself. Redirects to file URLs end here too.
  if (!IsHttp(target)) {
    failLoad(serial,
             ns::URLError(ns::URLErrorUnsupportedURL, "The redirect leads to a URL that cannot be shown."));
    return false;
  }
  return true;
}

// An error reply's body is the server's own text, not the page asked for: the load fails.
void WebView::redirectFollowerDidReceiveResponse(RedirectFollower&, const ns::URLResponse& response) {
  if (response.statusCode() < 400) return;
  // failLoad cancels the follower, which drops the reference it held on the view while loading.
  ns::Ref<WebView> keepAlive(this);
  plat::Log("ui: a web page was answered with the HTTP status %d", response.statusCode());
  failLoad(serial_, ns::HTTPStatusError(response.statusCode()));
}

void WebView::redirectFollowerDidReceiveData(RedirectFollower&, const ns::Data& data) {
  // Checked before appending, so incoming_ never grows past the limit; a page of exactly
  // kMaximumPageBytes is accepted.
  if (incoming_.length() + data.length() > kMaximumPageBytes) {
    ns::Ref<WebView> keepAlive(this);
    return failTooLong(serial_);
  }
  incoming_.append(data);
}

void WebView::redirectFollowerDidFinish(RedirectFollower& follower) {
  ns::Ref<WebView> keepAlive(this);
  follower_.reset();
  // The address after the last hop becomes the page's, so relative links resolve against where the
  // content came from. The follower is still usable after the reset because its finish() holds a
  // reference to itself. loading_ stays set until the parse is done.
  readPage(follower.currentURL().value(), std::move(incoming_));
}

void WebView::redirectFollowerDidFail(RedirectFollower&, const ns::Error& error) {
  ns::Ref<WebView> keepAlive(this);
  failLoad(serial_, error);
}

// Answers from the parsed document and the view's own state; no script runs. An empty string is
// returned for an unknown script, a missing attribute and calls that have no value.
std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
  const std::optional<PageScriptMatch> match = matchPageScript(script);
  if (!match) {
    plat::Log("ui: the page script \"%s\" is not answered", ns::loggableURL(script.substr(0, 60)).c_str());
    return "";
  }
  switch (match->call) {
    case PageScriptCall::DocumentTitle:
      return document_.title();
    case PageScriptCall::BodyClassName:
      return document_.bodyAttribute("class").value_or("");
    case PageScriptCall::GetOrientation:
      return document_.bodyAttribute("orientation").value_or("");
    case PageScriptCall::SetOrientationAttribute:
      // Changes the document in memory, so a later read of the orientation attribute returns this
      // text; a number is kept as it was written.
      document_.setBodyAttribute("orientation", match->argument);
      return "";
    case PageScriptCall::RemoveOrientationAttribute:
      document_.removeBodyAttribute("orientation");
      return "";
    case PageScriptCall::GlobalBarButton:
      return document_.bodyAttribute(kGlobalBarButtonAttribute).value_or("");
    case PageScriptCall::NavigateToUrl: {
      const std::optional<ns::URL> target =
          pageURL_ ? ns::URL::URLWithStringRelativeToURL(match->argument, *pageURL_)
                   : ns::URL::URLWithString(match->argument);
      if (target) {
        followFromPage(*target, WebViewNavigationType::Other);
      } else {
        plat::Log("ui: the page script navigates to no URL");
      }
      return "";
    }
    case PageScriptCall::GoBack:
      goBack();
      return "";
    case PageScriptCall::BlurEmail:
    case PageScriptCall::SetOrientation:
    case PageScriptCall::TappedBarButton:
      // Not acted on here: the script is recorded as it was passed in, not in its matched form.
      scriptCalls_.push_back(script);
      return "";
  }
  return "";
}

void WebView::drawRect(Context& context, const Rect& rect) {
  constexpr double kMargin = 8;
  const Font font = Font::systemFont(14);
  double y = kMargin;
  const std::vector<HtmlParagraph>& paragraphs = document_.paragraphs();
  // Blocks are paired with paragraphs by index, so the list is resized before drawing.
  paragraphBlocks_.resize(paragraphs.size());
  for (std::size_t index = 0; index < paragraphs.size(); ++index) {
    // Layout starts at the top of the view whatever rect is, since each position depends on the
    // heights above it; only paragraphs starting at or below the bottom of rect are skipped. This
    // also keeps the area's height above zero.
    if (y >= rect.maxY()) break;
    const HtmlParagraph& paragraph = paragraphs[index];
    const Rect area =
        Rect::make(kMargin, y, std::max(0.0, bounds().size.width - 2 * kMargin), rect.maxY() - y);
    context.setFillColour(paragraph.href.empty() ? Colour::black() : Colour{0.0, 0.2, 0.8, 1});
    // A first paragraph 20 high starts at 8 and puts the next at 8 + 20 + 8 = 36.
    y += paragraphBlocks_[index]
             .draw(context, paragraph.text, area, font, LineBreakMode::WordWrap, TextAlignment::Left)
             .height +
         kMargin;
  }
}

}  // namespace ui
