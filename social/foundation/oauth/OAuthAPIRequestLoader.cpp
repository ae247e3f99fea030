// One signed request: the load, the connection's events, token replies and the delegates.
#include "social/foundation/oauth/OAuthAPIRequestLoader.h"

#include <algorithm>
#include <string_view>

#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/AsciiText.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/oauth/EncodingAdditions.h"
#include "social/foundation/oauth/OAuthNotifications.h"
#include "social/foundation/saxparser/WhiteSpace.h"

namespace {

// Runs one signed request, blocking or in the background, and reports its end. A load first clears
// the previous one's state; connection events then fill data_ and oauthResponse_. The finished
// body is searched for tokens, which go into the shared credential store and are announced by
// notification. A background load is then judged by status and, where an XML document is expected,
// by its first tag, and passes through the optional reply reader to one of the two delegates; a
// blocking load stops after the token search. Credentials must be set before loading.
void post(const char* name, ns::Dictionary userInfo = {}) {
  ns::NotificationCenter::defaultCenter().postNotification(name, nullptr, std::move(userInfo));
}

// Why a body is not the XML document a service call answers with: an HTML page, or the service's
// error document ("errors" or "error" at the top); nothing otherwise. Only the prolog and the first
// tag are looked at.
std::optional<std::string> whyNotAReplyDocument(const ns::Data& body) {
  std::string_view text(reinterpret_cast<const char*>(body.bytes()), body.length());
  // A UTF-8 byte order mark would otherwise hide the "<" that the tests below look for.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  auto skipSpace = [&text] {
    while (!text.empty() && saxparser::IsWhiteSpace(text.front())) text.remove_prefix(1);
  };
  // Declarations, processing instructions, comments and the document type come before the top tag.
  for (skipSpace(); text.starts_with("<?") || text.starts_with("<!"); skipSpace()) {
    // The closing mark depends on the opening one: a comment may contain ">", so it is closed by
    // "-->" alone, and "<!--" has to be tested before the general "<!" case.
    const std::string_view close = text.starts_with("<!--") ? "-->" : text.starts_with("<?") ? "?>" : ">";
    const size_t end = text.find(close);
    if (end == std::string_view::npos) return "an unfinished prolog";
    text.remove_prefix(end + close.size());
  }
  // A body that is empty or plain text raises no objection here; only markup is judged.
  if (!text.starts_with('<')) return std::nullopt;
  // Cuts the name at a space, "/" or ">", so "<error/>" and "<errors type=...>" are caught, while
  // "<errorlog>" yields "errorlog" and passes.
  const auto nameEnd = std::find_if(text.begin() + 1, text.end(), [](char c) {
    return saxparser::IsWhiteSpace(c) || c == '/' || c == '>';
  });
  const std::string name = ns::asciiLowercase(std::string_view(text.begin() + 1, nameEnd));
  if (name == "html") return "an HTML page";
  if (name == "errors" || name == "error") return "an error document";
  return std::nullopt;
}

// The parameter's text when it has a non-empty one.
std::optional<std::string> valueOf(const ns::Dictionary& parameters, const char* name) {
  const ns::Value* value = parameters.find(name);
  // An empty value counts as absent, so "oauth_token=" cannot install an empty token.
  if (value == nullptr || value->string() == nullptr || value->string()->empty()) return std::nullopt;
  return *value->string();
}

}  // namespace

ns::Ref<OAuthAPIRequestLoader> OAuthAPIRequestLoader::loaderWithRequest(ns::Ref<OAuthURLRequest> request) {
  return ns::Ref<OAuthAPIRequestLoader>::adopt(new OAuthAPIRequestLoader(std::move(request)));
}

ns::Ref<OAuthAPIRequestLoader> OAuthAPIRequestLoader::loaderWithURL(std::optional<ns::URL> url) {
  return loaderWithRequest(OAuthURLRequest::requestWithURL(std::move(url), std::nullopt));
}

OAuthAPIRequestLoader::~OAuthAPIRequestLoader() { cancel(); }

const ns::Ref<OAuthURLResponse>& OAuthAPIRequestLoader::oauthResponse() {
  // Made on demand because each load drops the old response, and either the connection's response
  // event or the token search may need one first.
  if (!oauthResponse_) oauthResponse_ = OAuthURLResponse::response();
  return oauthResponse_;
}

void OAuthAPIRequestLoader::forceSetData(ns::Data data) {
  // Replaces the buffer instead of changing it, since a reply read may still share the old one.
  // The cached text belonged to that old body and goes too.
  data_ = std::make_shared<ns::Data>(std::move(data));
  responseStringMade_ = false;
  responseString_.reset();
}

const std::optional<std::string>& OAuthAPIRequestLoader::responseString() {
  // The flag, not the optional, marks the cache, so a body that yields no text is not decoded
  // again. Ask only once the body is complete: arriving data does not clear the flag.
  if (!responseStringMade_) {
    ns::StringEncoding encoding = ns::StringEncoding::UTF8;
    if (oauthResponse_ && oauthResponse_->urlResponse()) {
      encoding = EncodingAdditions::encoding(*oauthResponse_->urlResponse());
    }
    responseString_ = ns::stringFromData(*data_, encoding);
    responseStringMade_ = true;
  }
  return responseString_;
}

void OAuthAPIRequestLoader::loadSynchronously(bool synchronously) {
  data_ = std::make_shared<ns::Data>();
  oauthResponse_.reset();
  responseString_.reset();
  responseStringMade_ = false;
  error_.reset();
  replyDocument_ = nullptr;
  // A load still running would feed this loader's buffer too.
  ns::Ref<ReplyRead> droppedRead = stopLoading();

  bool usable = ZD_ASSERT(credentials_, "Unable to load without valid credentials") &&
                ZD_ASSERT(credentials_->consumerKey(), "Unable to load, credentials contain no consumer key");
  if (!usable) {
    if (synchronously) return;
    error_ = ns::URLError(ns::URLErrorUserAuthenticationRequired, "The request has no usable credentials.");
    // Reads the delegate when it runs, and is dropped by cancel(): nothing may call back after that.
    ns::Ref<OAuthAPIRequestLoader> self(this);
    // The last argument ties the call to this loader, which is how cancelPerformRequests in
    // stopLoading finds it. The captured reference keeps the loader alive until then.
    ns::RunLoop::main().performAfterDelay(
        0.0, [self] { self->onFailure_.invoke(ns::Value(self)); }, this);
    return;
  }
  if (synchronously) {
    ns::Ref<OAuthURLResponse> response;
    data_ = std::make_shared<ns::Data>(
        OAuthConnection::sendSynchronousRequest(*oauthRequest_, *credentials_, &response));
    // Set before the token search, which decodes the body by this response's charset. The status
    // is not judged on this path, and error_ stays empty.
    oauthResponse_ = response;
    _interrogateResponseForOAuthData();
    return;
  }
  // Events count only once connection_ holds the connection that sends them; isCurrent drops the
  // others.
  connection_ = OAuthConnection::connectionWithRequest(*oauthRequest_, this, *credentials_);
}

ns::URLRequest OAuthAPIRequestLoader::getConfiguredRequest() {
  return OAuthConnection::configuredRequest(*oauthRequest_, *credentials_);
}

void OAuthAPIRequestLoader::cancel() {
  // The hook runs while the connection and the delegates are still in place. Afterwards both
  // delegates are empty, so a loader that is used again needs them set anew.
  if (ZDCoreHooks* hooks = ZDCoreHooks::installed()) hooks->completeRequest(*this);
  ns::Ref<ReplyRead> droppedRead = stopLoading();
  onSuccess_ = ZDDelegate();
  onFailure_ = ZDDelegate();
}

bool OAuthAPIRequestLoader::isCurrent(const ns::URLConnection& connection) const {
  return &connection == connection_.get();
}

ns::Ref<OAuthAPIRequestLoader::ReplyRead> OAuthAPIRequestLoader::stopLoading() {
  // connection_ is emptied before the cancel, so an event sent from within cancel() is no longer
  // current and gets ignored.
  if (ns::Ref<ns::URLConnection> running = std::exchange(connection_, nullptr)) running->cancel();
  ns::RunLoop::main().cancelPerformRequests(this);
  if (reading_) reading_->cancel();
  // Handed back, not released here: the read's completion holds a reference to this loader,
  // perhaps the last one. The caller keeps it in a local until it has finished with the members.
  return std::exchange(reading_, nullptr);
}

void OAuthAPIRequestLoader::connectionDidReceiveResponse(ns::URLConnection& connection,
                                                         const ns::URLResponse& response) {
  if (!isCurrent(connection)) return;
  oauthResponse()->setUrlResponse(response);
}

void OAuthAPIRequestLoader::connectionDidReceiveData(ns::URLConnection& connection, const ns::Data& data) {
  if (!isCurrent(connection)) return;
  data_->append(data);
}

ns::URLAuthenticationDisposition OAuthAPIRequestLoader::connectionDidReceiveAuthenticationChallenge(
    ns::URLConnection&, const ns::URLAuthenticationChallenge&) {
  // The request identifies itself by its OAuth signature, so no other credential is offered.
  return ns::URLAuthenticationDisposition::CancelChallenge;
}

void OAuthAPIRequestLoader::connectionDidFinishLoading(ns::URLConnection& connection) {
  if (!isCurrent(connection)) return;
  // Done whatever the status, since a refusal can carry an "oauth_problem" text. A 401 with such a
  // body posts the error notification twice: here with the parameters, and below without.
  _interrogateResponseForOAuthData();
  const std::optional<ns::URLResponse>& response = oauthResponse()->urlResponse();
  // A missing response gives status 0, which counts as a failure.
  int status = response ? response->statusCode() : 0;
  bool succeeded = status >= 200 && status <= 299;
  if (succeeded && oauthRequest_->repliesWithXmlDocument()) {
    // A proxy's page or an error document under a 2xx is no answer: the call fails, so that nothing
    // counts as delivered.
    if (std::optional<std::string> why = whyNotAReplyDocument(*data_)) {
      ZDLog("OAuth request %s %s: status %d with %s instead of a reply", oauthRequest_->HTTPMethod().c_str(),
            oauthRequest_->url() ? oauthRequest_->url()->path().c_str() : "", status, why->c_str());
      // Set before the notification and the delegate, so both can read the reason.
      error_ = ns::URLError(ns::URLErrorBadServerResponse, "The server's reply is not a reply document.");
      post(OAuthNotificationErrorHasOccurred);
      finishLoad(false);
      return;
    }
  }
  if (!succeeded) {
    // Logged without the URL: a signed GET carries its signature in the query.
    ZDLog("OAuth request %s %s ended with status %d", oauthRequest_->HTTPMethod().c_str(),
          oauthRequest_->url() ? oauthRequest_->url()->path().c_str() : "", status);
    // A 403 still fails the call but raises no general error notification. error_ is not set for a
    // bad status, so a delegate has to look at the response.
    if (status != 403) post(OAuthNotificationErrorHasOccurred);
  }
  finishLoad(succeeded);
}

void OAuthAPIRequestLoader::connectionDidFailWithError(ns::URLConnection& connection,
                                                       const ns::Error& error) {
  if (!isCurrent(connection)) return;
  error_ = error;
  ZDLog("OAuth request %s %s failed: %s (%d)", oauthRequest_->HTTPMethod().c_str(),
        oauthRequest_->url() ? oauthRequest_->url()->path().c_str() : "", error.domain.c_str(), error.code);
  post(OAuthNotificationErrorHasOccurred);
  finishLoad(false);
}

// Lets go of the connection, then calls the delegate at once or, with a reply reader, after the
// body has been read. The reader also runs for a failed load, on whatever part of the body
// arrived.
void OAuthAPIRequestLoader::finishLoad(bool succeeded) {
  ns::Ref<OAuthAPIRequestLoader> keepAlive(this);
  // Released before the call: the delegate may load this loader again.
  ns::Ref<ns::URLConnection> finished = std::exchange(connection_, nullptr);
  if (!replyReader_) return callDelegate(succeeded);
  // The read holds this loader until it lands; dropping the read (cancel, a new load) lets it go.
  reading_ = ReplyRead::start([read = replyReader_, body = std::shared_ptr<const ns::Data>(data_)](
                                  const std::atomic<bool>&) { return read(*body); },
                              [keepAlive, succeeded](ns::Ref<ns::Object> document) {
                                // Cleared before the delegate runs: a new load started there would
                                // otherwise cancel this finished read. The document is stored
                                // first as well, so that the delegate finds it.
                                keepAlive->reading_ = nullptr;
                                keepAlive->replyDocument_ = std::move(document);
                                keepAlive->callDelegate(succeeded);
                              });
}

void OAuthAPIRequestLoader::callDelegate(bool succeeded) {
  ns::Ref<OAuthAPIRequestLoader> keepAlive(this);
  // A copy, because the delegate may call cancel(), which empties both members during the call.
  ZDDelegate call = succeeded ? onSuccess_ : onFailure_;
  call.invoke(ns::Value(keepAlive));
}

void OAuthAPIRequestLoader::_interrogateResponseForOAuthData() {
  // Token replies are short ASCII form text: the first bytes decide, and only such a reply is
  // decoded, never a large document.
  const std::string_view head(reinterpret_cast<const char*>(data_->bytes()),
                              std::min<size_t>(data_->length(), 6));
  // "oauth" has 5 characters, so a usable reply needs at least one more.
  if (head.size() < 6 || !head.starts_with("oauth")) return;
  const std::optional<std::string>& text = responseString();
  // Checked again on the decoded text, as decoding may fail or, under another charset, give
  // different characters.
  if (!text || text->size() < 6 || !text->starts_with("oauth")) return;
  ns::Dictionary parameters = URLRequestParameter::parameterDictionaryFromString(*text);
  oauthResponse()->setOauthParameters(parameters);
  // "oauth_problem" is 13 characters long, so something has to follow it. The parameters are
  // stored above, before this exit, and stay readable from the response.
  if (text->size() > 13 && text->starts_with("oauth_problem")) {
    post(OAuthNotificationErrorHasOccurred, parameters);
    return;
  }
  std::optional<std::string> token = valueOf(parameters, "oauth_token");
  // The prefix also matches a reply that opens with "oauth_token_secret", so the looked-up token
  // is required too. A reply opening with another pair, such as "oauth_expires_in", leaves its
  // parameters in the response and the store untouched.
  if (!credentials_ || text->size() <= 11 || !text->starts_with("oauth_token") || parameters.empty() ||
      !token)
    return;
  std::optional<std::string> secret = valueOf(parameters, "oauth_token_secret");
  // The replies look alike, so the tokens held tell them apart. From an empty store, the first
  // reply gives a request token, the second an access token and the third a refresh. When both
  // kinds are held, nothing changes. Both flags are read before any setter runs.
  bool holdsRequestToken = credentials_->requestToken().has_value();
  bool holdsAccessToken = credentials_->accessToken().has_value();
  if (!holdsRequestToken && !holdsAccessToken) {
    credentials_->setRequestToken(token);
    credentials_->setRequestTokenSecret(secret);
    post(OAuthNotificationRequestTokenReceived, parameters);
  } else if (holdsRequestToken && !holdsAccessToken) {
    // The request token is spent by the exchange; keeping it would stop the next reply from
    // reaching the refresh branch.
    credentials_->setRequestToken(std::nullopt);
    credentials_->setRequestTokenSecret(std::nullopt);
    credentials_->setAccessToken(token);
    credentials_->setAccessTokenSecret(secret);
    post(OAuthNotificationAccessTokenReceived, parameters);
  } else if (holdsAccessToken && !holdsRequestToken) {
    // The secret is replaced along with the token, even by nothing when the reply has none, so an
    // old secret is not paired with a new token.
    credentials_->setAccessToken(token);
    credentials_->setAccessTokenSecret(secret);
    post(OAuthNotificationAccessTokenRefreshed, parameters);
  }
}
