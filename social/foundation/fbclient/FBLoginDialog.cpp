// FBLoginDialog: login page, token and session.
#include "social/foundation/fbclient/FBLoginDialog.h"

#include "platform/ns/net/URLError.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/fbclient/FBHosts.h"
#include "social/foundation/fbclient/FBSessionReply.h"

// Turns the login page's success URL into a running session: the token is cut from the query,
// exchanged by a get-session request, and the reply is checked before the session begins. One
// member holds the request under way, and a new success URL, the dialog's disappearance or its
// destruction ends it. The reply handlers drop that member before they dismiss, so the dismissal
// finds no request left to cancel.
std::optional<std::string> FBLoginDialog::authTokenInURL(const ns::URL& url) {
  static constexpr std::string_view kKey = "auth_token=";
  const std::optional<std::string> query = url.query();
  if (!query) return std::nullopt;
  const size_t start = query->find(kKey);
  if (start == std::string::npos) return std::nullopt;
  // For the query "auth_token=abc&x=1" the key starts at 0, offset is 11 and end is 14, so three
  // characters, "abc", are returned.
  const size_t offset = start + kKey.size();
  const size_t end = query->find('&', offset);
  return query->substr(offset, end == std::string::npos ? std::string::npos : end - offset);
}

FBLoginDialog::~FBLoginDialog() { endGetSession(); }

void FBLoginDialog::endGetSession() {
  // The member is emptied first, so a nested call finds nothing to end; the delegate is cleared
  // before cancel so that no callback reaches this dialog.
  if (ns::Ref<FBRequest> request = std::exchange(getSessionRequest_, nullptr)) {
    request->setDelegate(nullptr);
    request->cancel();
  }
}

void FBLoginDialog::load() {
  if (!session()) return;
  loadURL(FBHosts::webURL() + kLoginPage, "GET",
          {{"fbconnect", "1"},
           {"connect_display", "touch"},
           {"api_key", session()->apiKey()},
           {"next", "fbconnect://success"}},
          {});
}

void FBLoginDialog::dialogDidSucceed(const ns::URL& url) {
  const std::optional<std::string> token = authTokenInURL(url);
  if (!token || !session()) return;
  endGetSession();
  ns::Dictionary params{{"auth_token", *token}};
  // Without an API secret the session needs a secret of its own; requestDidLoad passes the same
  // condition to FBSessionReply::read.
  if (!session()->apiSecret()) params.setObject("1", "generate_session_secret");
  getSessionRequest_ = FBRequest::requestWithSession(session().get(), this);
  if (session()->getSessionProxy()) {
    getSessionRequest_->post(*session()->getSessionProxy(), params,
                             FBRequest::responseRootForMethod(FBRequest::kGetSessionMethod));
  } else {
    getSessionRequest_->call(FBRequest::kGetSessionMethod, params);
  }
}

void FBLoginDialog::requestDidLoad(FBRequest&, const ns::Value& result) {
  // Dismissing can release the last other reference to the dialog, so this one keeps it alive
  // until the method returns.
  ns::Ref<FBLoginDialog> keep(this);
  getSessionRequest_.reset();
  ns::Ref<FBSession> session = this->session();
  if (!session) return;
  std::string why;
  const std::optional<FBSessionReply> granted =
      FBSessionReply::read(result, !session->apiSecret(), ns::Date::now(), &why);
  if (!granted) {
    ZDLog("FBLoginDialog: the get-session reply is refused: %s", why.c_str());
    dismissWithError(ns::URLError(ns::URLErrorBadServerResponse, "The login gave no usable session."), true);
    return;
  }
  session->begin(granted->uid, granted->sessionKey, granted->sessionSecret, granted->expires);
  if (!session->resume()) {
    // The session could not be stored, so it would not outlive this run: no login.
    session->begin(0, std::nullopt, std::nullopt, std::nullopt);
    // The session is emptied before this call, because dialogWillDisappear looks at isConnected to
    // decide whether to report a cancelled login.
    dismissWithError(ns::URLError(ns::URLErrorBadServerResponse, "The session could not be kept."), true);
    return;
  }
  dismissWithSuccess(true, true);
}

void FBLoginDialog::requestDidFailWithError(FBRequest&, const ns::Error& error) {
  ns::Ref<FBLoginDialog> keep(this);
  getSessionRequest_.reset();
  dismissWithError(error, true);
}

void FBLoginDialog::dialogWillDisappear() {
  webView().stringByEvaluatingJavaScriptFromString("email.blur();");
  endGetSession();
  // After a successful login the session is connected, so its delegates are not also told of a
  // cancellation.
  if (session() && !session()->isConnected()) session()->cancelLogin();
}
