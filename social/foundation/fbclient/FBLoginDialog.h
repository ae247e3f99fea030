// FBLoginDialog: the Facebook login page in a dialog. Its success URL ("fbconnect://success?...")
// carries a login token, which a get-session request turns into a session: through the session proxy
// (a plain request) when the session has one, else the REST call "facebook.auth.getSession"; either
// way the reply is the getSession reply ("auth_getSession_response"). Only a usable session
// (FBSessionReply) is begun and resumed (its delegates hear sessionDidLogin) and the dialog succeeds;
// a failed request or an unusable reply fails it. Leaving without a session tells the session's
// delegates the login did not happen, so they hear exactly one of the two. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "social/foundation/fbclient/FBDialog.h"
#include "social/foundation/fbclient/FBRequest.h"

class FBLoginDialog : public FBDialog, public FBRequestDelegate {
 public:
  static constexpr const char* kLoginPage = "login.php";

  explicit FBLoginDialog(FBSession* session = nullptr) : FBDialog(session) {}

  // The value after "auth_token=" in the URL's query, up to the next "&" or the end; none without one.
  static std::optional<std::string> authTokenInURL(const ns::URL& url);

  // The get-session request under way, or null.
  const ns::Ref<FBRequest>& getSessionRequest() const { return getSessionRequest_; }

 protected:
  ~FBLoginDialog() override;

  void load() override;
  void dialogDidSucceed(const ns::URL& url) override;
  void dialogWillDisappear() override;

 private:
  void requestDidLoad(FBRequest&, const ns::Value& result) override;
  void requestDidFailWithError(FBRequest&, const ns::Error& error) override;
  void endGetSession();

  ns::Ref<FBRequest> getSessionRequest_;
};
