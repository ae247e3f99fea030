// FBSession: login state, its storage, and the REST request throttle.
#include "social/foundation/fbclient/FBSession.h"

#include <algorithm>
#include <utility>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/system/Keychain.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/fbclient/FBHosts.h"
#include "social/foundation/fbclient/FBRequest.h"

namespace {

// The shared session; not retained.
ns::Weak<FBSession>& sharedSession() {
  // The weak reference gives null once the session is destroyed, and the next session constructed
  // then takes its place.
  static ns::Weak<FBSession> shared;
  return shared;
}

// The four-character code "fbcs" read as a big-endian number.
constexpr uint32_t kSessionItemType = 0x66626373u;

// Storing, reading and removing all look items up by these same attributes, so changing one would
// leave items saved earlier unfound. Only the name tells the session key from the session secret.
plat::KeychainAttributes keychainItem(const char* name) {
  std::optional<ns::URL> rest = ns::URL::URLWithString(FBHosts::apiURL());
  return {plat::KeychainAttributes::kInternetPasswordClass,
          FBHosts::cookieDomain(),
          rest ? rest->host() : std::string(),
          std::string(name),
          plat::KeychainAttributes::kDefaultAuthenticationType,
          kSessionItemType};
}

void storeSecret(const char* name, const std::optional<std::string>& value) {
  plat::Keychain keychain = plat::Keychain::defaultKeychain();
  const plat::KeychainAttributes item = keychainItem(name);
  // No value means that the stored item goes, so a secret from an earlier login cannot outlast it.
  if (!value) {
    keychain.remove(item);
    return;
  }
  // Updating first replaces an existing item; adding is only for the first save, since the
  // keychain refuses a duplicate. A refusal is logged but not returned, and the session in memory
  // stays as it is.
  plat::KeychainStatus status = keychain.update(item, *value);
  if (status == plat::KeychainStatus::ItemNotFound) status = keychain.add(item, *value);
  if (status != plat::KeychainStatus::Success) {
    ZDLog("FBSession: the keychain refused the session item %s (status %d)", name, static_cast<int>(status));
  }
}

std::optional<std::string> storedSecret(const char* name) {
  std::string value;
  if (plat::Keychain::defaultKeychain().copyMatching(keychainItem(name), &value) !=
      plat::KeychainStatus::Success)
    return std::nullopt;
  return value;
}

// Seconds a request may wait in the throttle's queue: the client's request deadline.
double queueTimeout() {
  const ZDSettings* settings = ZDSettings::Instance();
  // Missing settings or a value of zero or less fall back to the request's own 180 seconds; a
  // setting of 60 gives 60.
  const double deadline = settings != nullptr ? settings->getSetting("request-deadline").doubleValue() : 0.0;
  return deadline > 0.0 ? deadline : FBRequest::kTimeoutSeconds;
}

}  // namespace

ns::Ref<FBSession> FBSession::session() { return sharedSession().lock(); }

// Replaces the shared session even when another is live, unlike the constructor. The caller must
// keep its own reference to the session.
void FBSession::setSession(FBSession* session) { sharedSession() = ns::Weak<FBSession>(session); }

ns::Ref<FBSession> FBSession::sessionForApplication(const std::string& key, const std::string& secret,
                                                    FBSessionDelegate* delegate) {
  auto session = ns::Ref<FBSession>::adopt(new FBSession(key, secret, std::nullopt));
  if (delegate != nullptr) session->addDelegate(delegate);
  return session;
}

ns::Ref<FBSession> FBSession::sessionForApplicationWithProxy(const std::string& key,
                                                             const std::string& getSessionProxy,
                                                             FBSessionDelegate* delegate) {
  // There is no application secret in this form, so a call signed before a session secret arrives
  // hashes its parameters alone.
  auto session = ns::Ref<FBSession>::adopt(new FBSession(key, std::nullopt, getSessionProxy));
  if (delegate != nullptr) session->addDelegate(delegate);
  return session;
}

FBSession::FBSession(std::string key, std::optional<std::string> secret,
                     std::optional<std::string> getSessionProxy)
    : apiKey_(std::move(key)), apiSecret_(std::move(secret)), getSessionProxy_(std::move(getSessionProxy)) {
  // Only a session built while no shared one is alive becomes shared; later ones leave it in
  // place.
  if (!sharedSession().lock()) setSession(this);
}

FBSession::~FBSession() {
  // The timer's callback holds the session weakly, so a pending timer does not prevent this
  // destructor from running.
  if (requestTimer_) requestTimer_->invalidate();
}

std::string FBSession::apiURL() { return FBHosts::apiURL(); }

std::string FBSession::apiSecureURL() { return FBHosts::apiSecureURL(); }

void FBSession::addDelegate(FBSessionDelegate* delegate) {
  // A delegate is listed once however often it is added, so one removal is enough. The list holds
  // bare pointers, so a delegate must remove itself before it goes.
  if (std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
    delegates_.push_back(delegate);
}

void FBSession::removeDelegate(FBSessionDelegate* delegate) { std::erase(delegates_, delegate); }

// Delegates may add or remove others, or release the session, while they are being told. The loop
// therefore walks a copy of the list and holds a reference to the session.
template <typename Call>
void FBSession::tellDelegates(Call call) {
  ns::Ref<FBSession> keep(this);
  const std::vector<FBSessionDelegate*> delegates = delegates_;
  for (FBSessionDelegate* delegate : delegates) {
    // One removed by an earlier delegate in this pass may already be destroyed, so it is skipped;
    // one added during the pass is not told.
    if (std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end()) call(*delegate);
  }
}

// Takes over a new login and writes it to storage at once. Delegates are not told here, whereas
// resume() does tell them.
void FBSession::begin(uint64_t uid, const std::optional<std::string>& sessionKey,
                      const std::optional<std::string>& sessionSecret,
                      const std::optional<ns::Date>& expires) {
  uid_ = uid;
  sessionKey_ = sessionKey;
  sessionSecret_ = sessionSecret;
  expirationDate_ = expires;
  save();
}

// Both checks that can refuse come before the fields are assigned, so a false result leaves the
// session as it was and tells nobody.
bool FBSession::resume() {
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  const ns::Value storedUid = defaults.objectForKey(kUserIdKey);
  // A missing or non-numeric entry counts as user 0, which stands for no login.
  const uint64_t uid = storedUid.isNumber() ? static_cast<uint64_t>(storedUid.longLongValue()) : 0;
  if (uid == 0) return false;
  const ns::Value storedExpiry = defaults.objectForKey(kExpiresKey);
  std::optional<ns::Date> expires;
  if (const ns::Date* date = storedExpiry.date()) {
    // An expiry of exactly now is already too late. Without a stored date this check does not
    // apply.
    if (date->timeIntervalSinceNow() <= 0) return false;
    expires = *date;
  }
  uid_ = uid;
  sessionKey_ = storedSecret(kSessionKeyItem);
  sessionSecret_ = storedSecret(kSessionSecretItem);
  expirationDate_ = expires;
  tellDelegates([this](FBSessionDelegate& delegate) { delegate.sessionDidLogin(*this, uid_); });
  return true;
}

void FBSession::cancelLogin() {
  // A session that is already connected stays so, and its delegates hear nothing.
  if (isConnected()) return;
  tellDelegates([this](FBSessionDelegate& delegate) { delegate.sessionDidNotLogin(*this); });
}

void FBSession::logout() {
  // Cookies and stored items can remain without a live login, so they are cleared even here, but
  // no delegate is told.
  if (!isConnected()) {
    deleteFacebookCookies();
    unsave();
    return;
  }
  ns::Ref<FBSession> keep(this);
  // This has to come before the fields are cleared, because delegates still receive the user's id
  // and can still read the session. The closing sessionDidLogout() finds them empty.
  tellDelegates([this](FBSessionDelegate& delegate) { delegate.sessionWillLogout(*this, uid_); });
  deleteFacebookCookies();
  uid_ = 0;
  sessionKey_.reset();
  sessionSecret_.reset();
  expirationDate_.reset();
  unsave();
  tellDelegates([this](FBSessionDelegate& delegate) { delegate.sessionDidLogout(*this); });
}

void FBSession::send(FBRequest& request) { performRequest(request, true); }

bool FBSession::withdraw(FBRequest& request) {
  // Matches by identity, not content. Erasing the entry drops the queue's reference, so the caller
  // needs its own, as FBRequest::cancel() has.
  const auto found =
      std::find_if(requestQueue_.begin(), requestQueue_.end(),
                   [&request](const QueuedRequest& queued) { return queued.request.get() == &request; });
  if (found == requestQueue_.end()) return false;
  requestQueue_.erase(found);
  return true;
}

// Limits starts over a sliding window. If the limit were 2 and the window 10 s, starts at 0 and 1
// would make a request at 4 wait until 10, when the first slot frees. The result tells whether the
// request was started.
bool FBSession::performRequest(FBRequest& request, bool enqueue) {
  const double now = ns::RunLoop::current().now();
  forgetOldStarts(now);
  if (startWindowEnds_.size() >= static_cast<std::size_t>(kBurstRequests)) {
    // flushRequestQueue() passes false because its request is already in the queue and would
    // otherwise be added twice.
    if (enqueue) {
      requestQueue_.push_back({ns::Ref<FBRequest>(&request), now + queueTimeout()});
      startFlushTimer();
    }
    return false;
  }
  // The slot is taken before connecting, so a request sent from the delegate's requestLoading()
  // already counts this one. Each end lies the same span after its start, so the earliest stays in
  // front.
  startWindowEnds_.push_back(now + kBurstSeconds);
  request.connect();
  return true;
}

void FBSession::forgetOldStarts(double now) {
  while (!startWindowEnds_.empty() && startWindowEnds_.front() <= now) startWindowEnds_.pop_front();
}

void FBSession::startFlushTimer() {
  // One timer serves the whole queue; while it is pending, another request needs no second one.
  if (requestTimer_ || requestQueue_.empty()) return;
  // Wakes at whichever comes first, the oldest request's deadline or the next free slot: a
  // deadline of 190 and a slot at 105 give 105. The slot matters only while the window is full.
  double due = requestQueue_.front().deadline;
  if (startWindowEnds_.size() >= static_cast<std::size_t>(kBurstRequests))
    due = std::min(due, startWindowEnds_.front());
  ns::Weak<FBSession> weak(this);
  requestTimer_ = ns::Timer::scheduledTimer(due - ns::RunLoop::current().now(), false, [weak](ns::Timer&) {
    if (ns::Ref<FBSession> session = weak.lock()) {
      // Cleared before the flush, because startFlushTimer() does nothing while a timer is set and
      // the remaining queue would never be woken.
      session->requestTimer_.reset();
      session->flushRequestQueue();
    }
  });
  // Due exactly when the comparisons above turn: now plus a difference may round below it.
  requestTimer_->setFireDate(due);
}

// Fails what has waited too long, then starts as many requests as the window allows, oldest first,
// and sets the timer for the rest.
void FBSession::flushRequestQueue() {
  ns::Ref<FBSession> keep(this);
  const double now = ns::RunLoop::current().now();
  // Expired requests leave the queue before any delegate is told, so a callback that sends or
  // cancels cannot disturb this loop. The vector keeps them alive until then.
  std::vector<ns::Ref<FBRequest>> expired;
  while (!requestQueue_.empty() && requestQueue_.front().deadline <= now) {
    expired.push_back(std::move(requestQueue_.front().request));
    requestQueue_.pop_front();
  }
  if (!expired.empty()) {
    ZDLog("FBSession: %zu requests waited %.0f s for the throttle; they fail unsent", expired.size(),
          queueTimeout());
  }
  for (const ns::Ref<FBRequest>& request : expired)
    request->failUnsent(ns::URLError(ns::URLErrorTimedOut, "The request timed out while queued."));
  while (!requestQueue_.empty()) {
    ns::Ref<FBRequest> request = requestQueue_.front().request;
    // A refusal means the window is full, so those behind must wait too and keep their order.
    if (!performRequest(*request, false)) break;
    requestQueue_.pop_front();
  }
  startFlushTimer();
}

// The user id and expiry go to the user defaults, the session key and secret to the keychain.
// Absent values are removed, not skipped, so that resume() cannot combine a new login with
// leftovers of an old one.
void FBSession::save() {
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  if (uid_ != 0) {
    defaults.setObject(ns::Value(static_cast<long long>(uid_)), kUserIdKey);
  } else {
    defaults.removeObjectForKey(kUserIdKey);
  }
  storeSecret(kSessionKeyItem, sessionKey_);
  storeSecret(kSessionSecretItem, sessionSecret_);
  if (expirationDate_) {
    defaults.setObject(ns::Value(*expirationDate_), kExpiresKey);
  } else {
    defaults.removeObjectForKey(kExpiresKey);
  }
  defaults.synchronize();
}

// Clears the same four entries that save() writes; an entry added there has to be removed here
// too, or it would survive a logout.
void FBSession::unsave() {
  ns::UserDefaults& defaults = ns::UserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(kUserIdKey);
  storeSecret(kSessionKeyItem, std::nullopt);
  storeSecret(kSessionSecretItem, std::nullopt);
  defaults.removeObjectForKey(kExpiresKey);
  defaults.synchronize();
}

// Removes the cookies that would be sent to the web host, so the login page does not find the
// previous user still signed in. If the host's URL does not parse, no cookie is removed.
void FBSession::deleteFacebookCookies() {
  std::optional<ns::URL> login = ns::URL::URLWithString(FBHosts::webURL());
  if (!login) return;
  ns::HTTPCookieStorage& storage = ns::HTTPCookieStorage::sharedHTTPCookieStorage();
  for (const ns::HTTPCookie& cookie : storage.cookiesForURL(*login)) storage.deleteCookie(cookie);
}
