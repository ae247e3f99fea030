// FBLoginDialog: login page, token and session.
#include "foundation/fbclient/FBLoginDialog.h"

#include <cstdlib>

#include "foundation/fbclient/FBHosts.h"

std::optional<std::string> FBLoginDialog::authTokenInURL(const ns::URL& url) {
  static constexpr std::string_view kKey = "auth_token=";
  const std::optional<std::string> query = url.query();
  if (!query) return std::nullopt;
  const size_t start = query->find(kKey);
  if (start == std::string::npos) return std::nullopt;
  const size_t offset = start + kKey.size();
  const size_t end = query->find('&', offset);
  return query->substr(offset, end == std::string::npos ? std::string::npos : end - offset);
}

FBLoginDialog::~FBLoginDialog() { endGetSession(); }

void FBLoginDialog::endGetSession() {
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
  if (!session()->apiSecret()) params.setObject("1", "generate_session_secret");
  getSessionRequest_ = FBRequest::requestWithSession(session().get(), this);
  if (session()->getSessionProxy()) {
    getSessionRequest_->post(*session()->getSessionProxy(), params);
  } else {
    getSessionRequest_->call(FBRequest::kGetSessionMethod, params);
  }
}

void FBLoginDialog::requestDidLoad(FBRequest&, const ns::Value& result) {
  ns::Ref<FBLoginDialog> keep(this);
  getSessionRequest_.reset();
  if (!session()) return;
  const ns::Dictionary* fields = result.dictionary();
  const ns::Dictionary none;
  if (fields == nullptr) fields = &none;
  const uint64_t uid = std::strtoull(fields->objectForKey("uid").stringValue().c_str(), nullptr, 10);
  auto text = [fields](const char* key) -> std::optional<std::string> {
    const ns::Value* value = fields->find(key);
    if (value == nullptr || value->isNull()) return std::nullopt;
    return value->stringValue();
  };
  // Seconds since 1970 as a double: a float would move present-day times by up to a minute.
  const double expires = fields->objectForKey("expires").doubleValue();
  session()->begin(uid, text("session_key"), text("secret"),
                   expires != 0 ? std::optional<ns::Date>(ns::Date(expires)) : std::nullopt);
  session()->resume();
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
  if (session() && !session()->isConnected()) session()->cancelLogin();
}
