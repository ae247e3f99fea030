// Navigation, loading and the delegate's say over every hop.
#include "ui/WebView.h"

#include <cctype>

#include "ns/RunLoop.h"
#include "ns/URLError.h"
#include "ns/Weak.h"
#include "plat/FileContents.h"
#include "plat/Log.h"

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
    // A '%' needs two hex digits after it: in "a%2" the sign sits at 1, and 1 + 2 reaches the size
    // 3, so the whole path is refused. The digit test also keeps std::stoi below from throwing.
    if (i + 2 >= escaped.size() || !std::isxdigit(static_cast<unsigned char>(escaped[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(escaped[i + 2]))) {
      return std::nullopt;
    }
    // "%41" becomes 0x41, the letter A. Skipping two here and one more in the loop header lands
    // just past the escape.
    path += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return path;
}
}  // namespace

WebView::~WebView() {
  if (follower_) follower_->cancel();
}

void WebView::later(std::function<void(WebView&)> task) {
  // The queued task holds the view weakly, so waiting work does not prolong its life. The strong
  // reference taken when the task runs keeps the view through any delegate call made from it.
  ns::Weak<WebView> weak(this);
  ns::RunLoop::main().perform([weak, task = std::move(task)] {
    if (ns::Ref<WebView> self = weak.lock()) task(*self);
  });
}

void WebView::loadRequest(const ns::URLRequest& request) { navigate(request, WebViewNavigationType::Other); }

bool WebView::clickLink(const std::string& href) {
  std::optional<ns::URL> target =
      pageURL_ ? ns::URL::URLWithStringRelativeToURL(href, *pageURL_) : ns::URL::URLWithString(href);
  if (!target) {
    plat::Log("ui: a link of %zu characters is not a URL", href.size());
    return false;
  }
  navigate(ns::URLRequest(*target), WebViewNavigationType::LinkClicked);
  // True says only that href was a URL; the delegate may still have refused the navigation.
  return true;
}

void WebView::stopLoading() {
  // Raising the serial makes tasks still queued by navigate stale: they run, but their reports no
  // longer match and are dropped.
  ++serial_;
  loading_ = false;
  if (ns::Ref<RedirectFollower> follower = std::move(follower_)) follower->cancel();
}

void WebView::navigate(const ns::URLRequest& request, WebViewNavigationType type) {
  if (!request.url()) {
    plat::Log("ui: a web view was asked to load no URL");
    return;
  }
  // The delegate is asked before stopLoading, so a refusal leaves a load already under way
  // untouched.
  if (delegate_ != nullptr && !delegate_->webViewShouldStartLoadWithRequest(*this, request, type)) return;
  stopLoading();
  // Taken after stopLoading has raised the counter. If it is 5 here and the delegate starts
  // another load from webViewDidStartLoad, serial_ becomes 6 and the check below gives this
  // navigation up.
  const unsigned long serial = serial_;
  const ns::URL url = *request.url();
  loading_ = true;
  // Bytes left from an interrupted load would otherwise end up in front of the new page.
  incoming_ = ns::Data();
  if (delegate_ != nullptr) delegate_->webViewDidStartLoad(*this);
  if (serial != serial_) return;  // the delegate navigated elsewhere meanwhile
  if (url.scheme() == "file") {
    later([url, serial](WebView& self) { self.loadFile(url, serial); });
  } else if (url.scheme() == "http" || url.scheme() == "https") {
    follower_ = RedirectFollower::start(request, this);
  } else {
    later([serial](WebView& self) {
      self.failLoad(serial, ns::URLError(ns::URLErrorUnsupportedURL, "The URL's scheme cannot be shown."));
    });
  }
}

void WebView::loadFile(const ns::URL& url, unsigned long serial) {
  const std::optional<std::string> path = FilePath(url);
  const std::optional<std::string> contents = path ? plat::readFileContents(*path) : std::nullopt;
  // A broken escape in the URL and a file that cannot be read end in the same error.
  if (!contents) {
    return failLoad(serial,
                    ns::Error{ns::kURLErrorDomain, kErrorFileDoesNotExist, "The file does not exist."});
  }
  finishLoad(serial, url, ns::Data::fromString(*contents));
}

void WebView::finishLoad(unsigned long serial, const ns::URL& url, ns::Data content) {
  if (serial != serial_ || !loading_) return;
  // All state is settled before the delegate hears of it, so the delegate may start a new load
  // from the report; clearing follower_ after the call would drop that load's follower.
  loading_ = false;
  follower_.reset();
  pageURL_ = url;
  pageContent_ = std::move(content);
  plat::Log("ui: web view shows %s (%zu bytes)", url.absoluteString().c_str(), pageContent_.length());
  if (delegate_ != nullptr) delegate_->webViewDidFinishLoad(*this);
}

void WebView::failLoad(unsigned long serial, const ns::Error& error) {
  if (serial != serial_ || !loading_) return;
  loading_ = false;
  if (ns::Ref<RedirectFollower> follower = std::move(follower_)) follower->cancel();
  if (delegate_ != nullptr) delegate_->webViewDidFailLoadWithError(*this, error);
}

bool WebView::redirectFollowerShouldFollow(RedirectFollower&, const ns::URL& target) {
  // Noted before the delegate is asked, since it may navigate from inside the question. If it
  // refuses the hop and loads another page, failLoad gets the older serial and leaves the new load
  // alone.
  const unsigned long serial = serial_;
  ns::Ref<WebView> keepAlive(this);
  if (delegate_ != nullptr && !delegate_->webViewShouldStartLoadWithRequest(*this, ns::URLRequest(target),
                                                                            WebViewNavigationType::Other)) {
    failLoad(serial, ns::Error{kErrorDomain, kErrorFrameLoadInterrupted, "Frame load interrupted"});
    return false;
  }
  if (serial != serial_) return false;
  // A redirect has to stay on http or https; even a file URL, which navigate accepts, ends the
  // load here.
  if (target.scheme() != "http" && target.scheme() != "https") {
    failLoad(serial,
             ns::URLError(ns::URLErrorUnsupportedURL, "The redirect leads to a URL that cannot be shown."));
    return false;
  }
  return true;
}

void WebView::redirectFollowerDidReceiveData(RedirectFollower&, const ns::Data& data) {
  incoming_.append(data);
}

void WebView::redirectFollowerDidFinish(RedirectFollower& follower) {
  ns::Ref<WebView> keepAlive(this);
  finishLoad(serial_, follower.currentURL().value(), std::move(incoming_));
}

void WebView::redirectFollowerDidFail(RedirectFollower&, const ns::Error& error) {
  ns::Ref<WebView> keepAlive(this);
  failLoad(serial_, error);
}

}  // namespace ui
