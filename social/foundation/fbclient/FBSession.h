// FBSession: the player's Facebook Connect session: the application's API key, its secret or the URL
// of a session proxy (which turns a login token into a session without the secret on the device),
// the logged-in user's id, session key, session secret and expiry, the delegates told of login and
// logout, and a throttle that starts at most kBurstRequests REST requests in any kBurstSeconds (a
// sliding window over the start times) and queues the rest, in order. A queued request that has
// waited the client's request deadline ("request-deadline", else FBRequest::kTimeoutSeconds) fails
// with URLErrorTimedOut instead of starting; a queued request that is cancelled leaves the queue.
//
//   not connected --begin + resume, or resume of a stored session--> connected
//   connected --logout--> not connected
//
// Stored: the uid ("FBUserId") and expiry ("FBSessionExpires") in the user defaults, the session key
// and secret in plat::Keychain (never in the clear, never logged). The throttle measures time on the
// run loop's clock, so a test's manual clock drives it.
//
// Delegates are not retained: a delegate removes itself before it goes. One process-wide shared
// session, not retained either: the first session made becomes it unless one exists, setSession
// replaces it, and it reads null once that session is gone. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/Timer.h"
#include "platform/ns/time/Date.h"

class FBSession;
class FBRequest;

// What a session tells the objects that follow it. The optional ones do nothing by default.
class FBSessionDelegate {
 public:
  virtual void sessionDidLogin(FBSession& session, uint64_t uid) = 0;
  virtual void sessionDidNotLogin(FBSession&) {}
  virtual void sessionWillLogout(FBSession&, uint64_t) {}
  virtual void sessionDidLogout(FBSession&) {}

 protected:
  ~FBSessionDelegate() = default;
};

class FBSession : public ns::Object {
 public:
  static constexpr int kBurstRequests = 3;
  static constexpr double kBurstSeconds = 2.0;
  // User-defaults keys.
  static constexpr const char* kUserIdKey = "FBUserId";
  static constexpr const char* kExpiresKey = "FBSessionExpires";
  // Keychain item names (the account attribute of the items).
  static constexpr const char* kSessionKeyItem = "FBSessionKey";
  static constexpr const char* kSessionSecretItem = "FBSessionSecret";

  // The shared session, or null.
  static ns::Ref<FBSession> session();
  static void setSession(FBSession* session);

  // A session with the API key and secret, no proxy; the delegate (when given) is added.
  static ns::Ref<FBSession> sessionForApplication(const std::string& key, const std::string& secret,
                                                  FBSessionDelegate* delegate);
  // A session with the API key, no secret, and the session proxy's URL.
  static ns::Ref<FBSession> sessionForApplicationWithProxy(const std::string& key,
                                                           const std::string& getSessionProxy,
                                                           FBSessionDelegate* delegate);

  FBSession(std::string key, std::optional<std::string> secret, std::optional<std::string> getSessionProxy);

  // The REST server's URLs (FBHosts).
  static std::string apiURL();
  static std::string apiSecureURL();

  bool isConnected() const { return sessionKey_.has_value(); }
  const std::vector<FBSessionDelegate*>& delegates() const { return delegates_; }
  void addDelegate(FBSessionDelegate* delegate);
  void removeDelegate(FBSessionDelegate* delegate);
  const std::string& apiKey() const { return apiKey_; }
  const std::optional<std::string>& apiSecret() const { return apiSecret_; }
  const std::optional<std::string>& getSessionProxy() const { return getSessionProxy_; }
  uint64_t uid() const { return uid_; }
  const std::optional<std::string>& sessionKey() const { return sessionKey_; }
  const std::optional<std::string>& sessionSecret() const { return sessionSecret_; }
  const std::optional<ns::Date>& expirationDate() const { return expirationDate_; }

  // Takes the session (expires: none for no expiry) and stores it.
  void begin(uint64_t uid, const std::optional<std::string>& sessionKey,
             const std::optional<std::string>& sessionSecret, const std::optional<ns::Date>& expires);
  // Restores the stored session and tells the delegates sessionDidLogin; false, connecting nothing,
  // when none is stored or it has expired.
  bool resume();
  // Tells the delegates sessionDidNotLogin when not connected.
  void cancelLogin();
  // Ends the session: delegates hear will/did logout only when it was connected; the login host's
  // cookies and the stored session are removed either way.
  void logout();
  // Starts the request under the throttle, or queues it.
  void send(FBRequest& request);
  // Takes the request out of the queue; false when it was not queued. A cancelled request must not
  // start later, nor hold back the requests behind it.
  bool withdraw(FBRequest& request);
  // Writes or removes the stored session.
  void save();
  void unsave();
  void deleteFacebookCookies();

  // Requests held back by the throttle, oldest first.
  std::size_t queuedRequestCount() const { return requestQueue_.size(); }

 protected:
  ~FBSession() override;

 private:
  struct QueuedRequest {
    ns::Ref<FBRequest> request;
    double deadline;  // run-loop time at which it fails instead of starting
  };

  // Starts the request when fewer than kBurstRequests started in the last kBurstSeconds; otherwise
  // queues it when enqueue is set. True when it started.
  bool performRequest(FBRequest& request, bool enqueue);
  // Forgets the start times that have left the window.
  void forgetOldStarts(double now);
  // Arms the flush timer for the earlier of the next free start and the oldest queued deadline.
  void startFlushTimer();
  // Fails the queued requests whose deadline has come, then starts what the window allows.
  void flushRequestQueue();
  // Sends to every delegate, over a copy: a delegate may remove itself while told.
  template <typename Call>
  void tellDelegates(Call call);

  std::vector<FBSessionDelegate*> delegates_;
  std::string apiKey_;
  std::optional<std::string> apiSecret_;
  std::optional<std::string> getSessionProxy_;
  uint64_t uid_ = 0;
  std::optional<std::string> sessionKey_;
  std::optional<std::string> sessionSecret_;
  std::optional<ns::Date> expirationDate_;
  std::deque<QueuedRequest> requestQueue_;
  // For each start in the window, oldest first: the run-loop time it leaves the window.
  std::deque<double> startWindowEnds_;
  ns::Ref<ns::Timer> requestTimer_;
};
