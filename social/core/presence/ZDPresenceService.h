// ZDPresenceService: the signed-in player's long-lived STOMP-over-TLS connection to the presence
// server. The server pushes resources over it (a friend came online, a new post), which are
// announced on the main thread like the poller's finds; and, when the bootstrap allows it, signed
// HTTP requests whose reply is an XML document are handed to it (see OAuthConnection), and those
// without a "Content-Type" are piped through it instead of opening connections.
//
//   idle --connect, no queue--> queue requested --reply--> connect again (15 s later on failure)
//   idle --connect with a queue--> running (presence thread started) --disconnect--> stopping
//   stopping --the thread's loop ends, clearing presenceThread--> idle
// A lost connection while running disconnects and connects again 15 s later; a connect while the
// old thread winds down retries every 5 s; after 32 connects without a session in between presence
// stays off (a session that comes up starts the count again). An ERROR frame switches presence off
// without reconnection. The queue is subscribed exclusive and auto-delete, and every message is
// acknowledged once handed on: a queue the server keeps hands a reconnected session whatever a drop
// left unacknowledged; one the subscription made ends with the connection, with what was in it.
//
// Threads: the presence thread owns the STOMP client and its socket, runs its own run loop and reads
// each push into its resources and server notices (the resource reader runs on any thread); it hands
// them to the main thread, which shows the notices and announces the resources. A push cut short or
// garbled is acknowledged and dropped with a log line, never announced in part. Everything else,
// and every callback of the request road, runs on the main thread, which at shutdown waits for the
// presence thread at most kShutdownWait. The sources are
// split by concern: ZDPresenceService.cpp (life cycle, thread, pushed resources),
// ZDPresenceService_pipe.cpp (the HTTP pipe).
#pragma once

#include <atomic>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/URLConnection.h"
#include "platform/ns/net/URLRequest.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/core/presence/ZDPipedHttpRequest.h"
#include "social/core/presence/ZDPresenceThread.h"
#include "social/core/presence/ZDStompClient.h"
#include "social/core/presence/ZDStompClientDelegate.h"
#include "social/services/requests/ZDService.h"
#include "social/services/resources/ZDResource.h"

class ZDPresenceService final : public ZDService, public ZDStompClientDelegate {
 public:
  static constexpr int kMaximumConnectAttempts = 32;
  static constexpr double kReconnectDelay = 15.0;
  static constexpr double kWindingDownRetryDelay = 5.0;
  // How long shutdown waits for the presence thread to end. A thread still in the look-up of the
  // presence host's name waits as long as the name servers take; it is then left to end on its own.
  static constexpr double kShutdownWait = 2.0;
  // A piped request with no reply after this long fails with a time-out.
  static constexpr double kPipedRequestTimeout = 60.0;
  // Pushes read into resources on the presence thread and waiting for the main thread, counted as
  // their bodies' bytes plus kPushOverheadBytes each: past kMaximumWaitingPushBytes the presence
  // thread stops reading until the main thread has brought them under half of it.
  static constexpr size_t kMaximumWaitingPushBytes = 16 * 1024 * 1024;
  static constexpr size_t kPushOverheadBytes = 1024;
  // The main thread announces waiting resources for at most this long per run-loop pass.
  static constexpr double kAnnounceSliceSeconds = 0.01;
  // At most one "is online" notice in this long; the others are dropped.
  static constexpr double kOnlineNoticeInterval = 5.0;

  // Creates the shared instance if there is none (start-up).
  static void initializeService();
  // Disconnects, waits for the presence thread to end, and releases the shared instance.
  static void shutdownService();
  // The shared instance, or null.
  static ZDPresenceService* sharedInstance();
  // Whether signed requests go through the pipe: an instance that is active, allowed to pipe by the
  // bootstrap, and whose STOMP session is up with its queue subscribed.
  static bool isHttpPipeEnabled();

  // The request road's hand-over (main thread): a request with a "Content-Type" starts its connection
  // on the main run loop; any other is piped, and its reply, time-out (60 s) or the connection's drop
  // reaches the delegate on the main run loop as the connection would have reported it. The
  // connection itself is never started. The delegate object is retained until then. Returns the id
  // the request travels under ("" for one started directly).
  std::string wrapUrlConnection(ns::URLConnection& connection, const ns::URLRequest& request,
                                ns::Object& delegateObject, ns::URLConnectionDelegate& delegate);

  void connect();
  void disconnect();
  bool isActive() const { return isPresenceActive_.load(); }

  std::optional<std::string> presenceQueue() const;
  void setPresenceQueue(std::optional<std::string> queue);
  bool pipeHttpOverPresence() const { return pipeHttpOverPresence_.load(); }
  void setPipeHttpOverPresence(bool pipe) { pipeHttpOverPresence_ = pipe; }
  bool httpPipeAvailable() const { return httpPipeAvailable_.load(); }
  int retriesAttempted() const { return retriesAttempted_.load(); }
  // Whether a presence thread exists (running or winding down).
  bool hasPresenceThread() const;
  // Piped requests waiting for their reply.
  size_t pendingHttpRequestCount() const;
  // Bytes of the pushes waiting for the main thread (see kMaximumWaitingPushBytes).
  size_t waitingPushBytes() const;

  // The text a piped request's body travels as: the UTF-8 text itself; for other bytes, a multipart
  // body with each part that is not UTF-8 replaced by its headers and "<<N bytes>>", or else
  // "<<N bytes>>" for the whole body; "" for no bytes.
  static std::string stringFromStreamData(const ns::Data& bytes);

  // STOMP client events, on the presence thread.
  void stompClientDidConnect(ZDStompClient& client) override;
  void stompClientDidDisconnect(ZDStompClient& client) override;
  void stompClient(ZDStompClient& client, const std::string& body, const ns::Dictionary& headers) override;
  void serverDidSendError(ZDStompClient& client, const std::optional<std::string>& message,
                          const std::string& detailedErrorMessage) override;

  // Queue request replies (main thread).
  void _onPresenceQueueLoaded(const ns::Value& series, const ns::Value& nextCall);
  void _onFailedToLoadPresenceQueue(const ns::Value& loader, const ns::Value& nextCall);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;  // creates the shared instance
  struct ConnectionSettings {
    std::string host;
    uint32_t port;
    std::string login;
    std::string passcode;
  };

  ZDPresenceService();
  ~ZDPresenceService() override;

  void _requestNewPresenceQueue();
  void _reconnect();
  void scheduleConnect(double delay);
  void _presenceMain(ns::Ref<ZDPresenceThread> thread, ConnectionSettings settings);
  // Main thread: announces a pushed resource, and tells the player where the dashboard does not.
  void postInMainThread(const ns::Ref<ZDResource>& resource);
  // Presence thread: reads a pushed message's resources and server notices and queues them for the
  // main thread, pausing the client's reading past the bound; drops a push that is not whole.
  void receivePush(ZDStompClient& client, const std::string& body);
  // Main thread: shows the waiting server notices and announces the waiting resources, a slice of
  // time per pass, and resumes the presence thread's reading once they are under half the bound.
  void announceWaitingPushes();

  // The pipe (ZDPresenceService_pipe.cpp).
  void sendHttpRequest(const std::string& requestId, const std::string& method, const std::string& url,
                       const std::string& body);
  // Presence thread: hands a piped reply (its body as received) to the main thread.
  void receivePipedReply(const std::string& requestId, const std::string& status, const std::string& body);
  // Main thread: takes the request out of the table; null when it already ended.
  ns::Ref<ZDPipedHttpRequest> takePipedRequest(const std::string& requestId);
  void failPipedRequest(const std::string& requestId, const ns::Error& error);
  // Any thread: every pending piped request fails on the main thread.
  void failAllPipedRequests(const ns::Error& error);
  // Posts the task to the presence thread's run loop; false when no presence thread runs one.
  bool performOnPresenceThread(ns::RunLoop::Task task);

  std::atomic<bool> isPresenceActive_ = false;
  std::atomic<bool> pipeHttpOverPresence_ = false;
  std::atomic<bool> httpPipeAvailable_ = false;
  // Counted on the main thread, reset on the presence thread by a session that came up.
  std::atomic<int> retriesAttempted_ = 0;

  mutable std::mutex mutex_;  // guards the fields below
  std::optional<std::string> presenceQueue_;
  ns::Ref<ZDPresenceThread> presenceThread_;
  ns::Ref<ZDStompClient> stompClient_;
  std::map<std::string, ns::Ref<ZDPipedHttpRequest>> httpRequests_;
  struct WaitingPush {
    std::vector<ns::Ref<ZDResource>> resources;
    // Shown on the main thread before the push's resources are announced.
    ZDResourceArray serverNotifications;
    size_t announced = 0;
    size_t bytes = 0;
  };
  std::deque<WaitingPush> waitingPushes_;
  size_t waitingPushBytes_ = 0;
  bool announceScheduled_ = false;
  // The client whose reading was paused (compared, never followed).
  const ZDStompClient* pausedClient_ = nullptr;
  bool backPressureLogged_ = false;

  // Main thread.
  std::optional<double> lastOnlineNoticeTime_;
  bool droppedOnlineNoticeLogged_ = false;

  std::thread thread_;             // main thread: joined before a new one starts and at shutdown
  std::future<void> threadEnded_;  // ready once thread_ has nothing left to do
};
