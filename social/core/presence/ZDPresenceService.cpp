// ZDPresenceService: life cycle, the presence thread, the STOMP session and pushed resources.
#include "social/core/presence/ZDPresenceService.h"

#include <chrono>

#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/text/ShownText.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDConversationControllerBase.h"
#include "social/core/hooks/ZDInboxControllerBase.h"
#include "social/core/notifications/ZDNoticeCentre.h"
#include "social/core/presence/ZDPresenceQueue.h"
#include "social/core/presence/ZDPresenceThread.h"
#include "social/core/presence/ZDStompClient.h"
#include "social/core/requests/ZDPollerNotificationKeys.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/common/ZDUser.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"

namespace {

// Keeps a STOMP session with the presence server on a thread of its own and carries what arrives
// there to the main thread. connect() first fetches a queue name if none is known, then starts the
// thread, whose run loop turns until disconnect() cancels it. A message is either the reply to a
// piped request or a push; pushes are parsed on the presence thread, queued under mutex_ and
// announced on the main thread in short slices. A dropped connection is handed to the main thread,
// which disconnects and schedules the next connect().
ns::Ref<ZDPresenceService> gPresenceService;

constexpr int kNoticeCategory = 8;
constexpr int kNewMessageNoticeType = 8;
constexpr int kOnlineNoticeType = 6;

template <typename T>
ns::Ref<T> objectOfType(const ns::Ref<ns::Object>& object) {
  return ns::Ref<T>(dynamic_cast<T*>(object.get()));
}

// The player a pushed resource's notice names: the user who came online, or a message's author.
ZDUser* playerNamedInNotice(ZDResource& resource) {
  // The pointer is borrowed, not retained, and is null for a post without an author and for other
  // kinds of resource, so callers must test it.
  if (auto* post = dynamic_cast<ZDForumPost*>(&resource)) return post->author().get();
  return dynamic_cast<ZDUser*>(&resource);
}

}  // namespace

ZDPresenceService::ZDPresenceService() = default;

// Destroying a std::thread that is still joinable ends the process, so it must be joined or
// detached here. A thread cannot join itself, hence the comparison of ids.
ZDPresenceService::~ZDPresenceService() {
  if (!thread_.joinable()) return;
  // The thread's own last reference may end the service as the thread finishes.
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void ZDPresenceService::initializeService() { initializeServiceIn(gPresenceService); }

void ZDPresenceService::shutdownService() {
  // The global is emptied first, so sharedInstance() returns null from here on while the local
  // reference keeps the service alive for the rest of the shutdown.
  ns::Ref<ZDPresenceService> service = std::exchange(gPresenceService, nullptr);
  if (!service) return;
  service->disconnect();
  if (service->thread_.joinable()) {
    const auto bound = std::chrono::duration<double>(kShutdownWait);
    // The future becomes ready after _presenceMain() has returned, so the join that follows has
    // next to nothing left to wait for.
    if (service->threadEnded_.wait_for(bound) == std::future_status::ready) {
      service->thread_.join();
    } else {
      // It keeps the service; the process may end before it does.
      ZDLog("Presence: the presence thread is still connecting after %.0f s; it is left to end on its own",
            kShutdownWait);
      service->thread_.detach();
    }
  }
  // Delayed connects and announcements were scheduled with the service as their target, and each
  // holds a reference to it; they are dropped here so that none runs after the shutdown.
  ns::RunLoop::main().cancelPerformRequests(service.get());
}

ZDPresenceService* ZDPresenceService::sharedInstance() { return gPresenceService.get(); }

bool ZDPresenceService::isHttpPipeEnabled() {
  ZDPresenceService* service = sharedInstance();
  return service != nullptr && service->isActive() && service->pipeHttpOverPresence() &&
         service->httpPipeAvailable();
}

void ZDPresenceService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("user", ZDUser::Class());
  map.addResource("post", ZDForumPost::Class());
  map.addResource("presence_queue", ZDPresenceQueue::Class());
}

std::optional<std::string> ZDPresenceService::presenceQueue() const {
  // The presence thread reads the name when it subscribes while the main thread may be setting it,
  // so a copy is made under the lock.
  std::lock_guard lock(mutex_);
  return presenceQueue_;
}

void ZDPresenceService::setPresenceQueue(std::optional<std::string> queue) {
  std::lock_guard lock(mutex_);
  presenceQueue_ = std::move(queue);
}

bool ZDPresenceService::hasPresenceThread() const {
  // Stays true while a cancelled thread winds down, because _presenceMain() clears the field as
  // its last step.
  std::lock_guard lock(mutex_);
  return static_cast<bool>(presenceThread_);
}

void ZDPresenceService::scheduleConnect(double delay) {
  ns::RunLoop::main().performAfterDelay(delay, [keep = ns::Ref<ZDPresenceService>(this)] { keep->connect(); },
                                        this);
}

void ZDPresenceService::connect() {
  httpPipeAvailable_ = false;
  if (isPresenceActive_) return;
  ZDProvider* provider = ZuraDuzav::provider();
  if (provider == nullptr || !provider->isAuthenticated()) return;
  // The count goes up on each call that gets this far, including those that merely ask for a queue
  // or wait for an old thread. With a limit of 5, counts 0 to 4 pass and the sixth call returns. A
  // successful STOMP connect sets it back to 0.
  if (retriesAttempted_++ >= kMaximumConnectAttempts) return;
  std::optional<std::string> queue = presenceQueue();
  if (!queue) {
    _requestNewPresenceQueue();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (presenceThread_) {
      // A cancelled thread has yet to finish its teardown, so the attempt is repeated later
      // instead of running two sessions side by side.
      if (presenceThread_->isCancelled()) scheduleConnect(kWindingDownRetryDelay);
      return;
    }
  }
  // Settings, user and token are main-thread state: read here and handed to the thread.
  ZDSettings* settings = ZDSettings::Instance();
  ns::Ref<ZDUser> localUser = ZuraDuzav::localUser();
  ConnectionSettings connection{
      settings != nullptr ? settings->getSetting("presence-host").stringValue() : std::string(),
      settings != nullptr ? static_cast<uint32_t>(settings->getSetting("presence-port").intValue()) : 0u,
      localUser ? localUser->resourceId().value_or("") : std::string(), provider->getAccessToken().value_or("")};
  // Set before the thread starts, because the loop in _presenceMain() tests it and would otherwise
  // end at once.
  isPresenceActive_ = true;
  // A previous thread cleared presenceThread as its last step: it is ending, if not gone.
  if (thread_.joinable()) thread_.join();
  ns::Ref<ZDPresenceThread> thread = ns::make<ZDPresenceThread>();
  {
    std::lock_guard lock(mutex_);
    // Published before the thread runs, so that a disconnect() arriving early already finds
    // something to cancel.
    presenceThread_ = thread;
  }
  // std::thread::join() has no time limit; this promise gives shutdownService() something it can
  // wait on for a bounded time.
  std::promise<void> ended;
  threadEnded_ = ended.get_future();
  thread_ = std::thread(
      [keep = ns::Ref<ZDPresenceService>(this), thread, connection, ended = std::move(ended)]() mutable {
        keep->_presenceMain(thread, connection);
        ended.set_value();
      });
}

void ZDPresenceService::disconnect() {
  if (!isPresenceActive_) return;
  // Cleared before the cancel, so that the disconnect callback caused by the teardown does not
  // take it for a lost connection and schedule a reconnect.
  isPresenceActive_ = false;
  ns::Ref<ZDPresenceThread> thread;
  {
    std::lock_guard lock(mutex_);
    thread = presenceThread_;
  }
  // Cancelled outside the lock and without waiting: the thread may still be running when this
  // returns, which is why connect() checks for one that is winding down.
  if (thread) thread->cancel();
}

void ZDPresenceService::_presenceMain(ns::Ref<ZDPresenceThread> thread, ConnectionSettings settings) {
  thread->attachCurrentRunLoop();
  ns::RunLoop& loop = ns::RunLoop::current();
  ns::Ref<ZDStompClient> client =
      ns::make<ZDStompClient>(settings.host, settings.port, settings.login, settings.passcode, this, true);
  {
    std::lock_guard lock(mutex_);
    stompClient_ = client;
  }
  while (isPresenceActive_ && !thread->isCancelled()) loop.waitAndRunOnce(3600.0);
  // The order matters: the client is closed and loses its delegate before the run loop is
  // detached, then the piped requests still open are failed. presenceThread_ is cleared last,
  // since connect() takes an empty field to mean that the old thread can be joined without a long
  // wait.
  client->disconnect();
  client->setDelegate(nullptr);
  thread->detachRunLoop();
  failAllPipedRequests(ns::URLError(ns::URLErrorNetworkConnectionLost, "The presence connection ended."));
  std::lock_guard lock(mutex_);
  stompClient_ = nullptr;
  presenceThread_ = nullptr;
}

void ZDPresenceService::_requestNewPresenceQueue() {
  // Both outcomes lead back to connect(): a reply at once, a failure after kReconnectDelay.
  postAction("presence/queue.xml", Parameters(), ZDDelegate(this, &ZDPresenceService::_onPresenceQueueLoaded),
             ZDDelegate(this, &ZDPresenceService::_onFailedToLoadPresenceQueue), 3, nullptr);
}

void ZDPresenceService::_onPresenceQueueLoaded(const ns::Value& seriesValue, const ns::Value&) {
  if (auto series = seriesValue.objectAs<ZDPaginatedSeries>(); series && series->count() == 1) {
    if (auto queue = objectOfType<ZDPresenceQueue>(series->objectAtIndex(0))) setPresenceQueue(queue->name());
  }
  // Called even when the reply was not a single presence queue. The name is then still unset,
  // connect() asks again, and the attempt limit ends the round.
  connect();
}

void ZDPresenceService::_onFailedToLoadPresenceQueue(const ns::Value&, const ns::Value&) {
  scheduleConnect(kReconnectDelay);
}

void ZDPresenceService::_reconnect() {
  // Checked again on the main thread, because presence may have been switched off between the drop
  // and this call.
  if (!isPresenceActive_) return;
  // Needed although the connection is already gone: it ends the old thread and clears
  // isPresenceActive_, without which the scheduled connect() would return immediately.
  disconnect();
  scheduleConnect(kReconnectDelay);
}

void ZDPresenceService::stompClientDidConnect(ZDStompClient& client) {
  // Every message is acknowledged, so the subscription asks for acknowledgements: a broker refuses
  // an ACK on an automatic subscription and closes the connection. Acknowledged only once handed on,
  // a push a drop cut short goes back to a queue that outlives the connection.
  client.subscribeToDestination(presenceQueue().value_or(""),
                                ns::Dictionary{{"auto-delete", ns::Value("true")},
                                               {"exclusive", ns::Value("true")},
                                               {"ack", ns::Value("client")}});
  httpPipeAvailable_ = true;
  // The limit counts connects that fail in a row, not the sessions of a long run.
  retriesAttempted_ = 0;
}

void ZDPresenceService::stompClientDidDisconnect(ZDStompClient&) {
  httpPipeAvailable_ = false;
  // Replies to these requests could arrive over this connection alone, so they are failed now and
  // not carried over to the next session.
  failAllPipedRequests(ns::URLError(ns::URLErrorNetworkConnectionLost, "The presence connection was lost."));
  if (isPresenceActive_) {
    ns::RunLoop::main().perform([keep = ns::Ref<ZDPresenceService>(this)] { keep->_reconnect(); });
  }
}

void ZDPresenceService::serverDidSendError(ZDStompClient&, const std::optional<std::string>& message,
                                           const std::string&) {
  ZDLog("Presence: the server sent an error (%s); presence is off", message.value_or("no message").c_str());
  // Unlike a drop, a server error leads to no new attempt: disconnect() turns presence off, and a
  // _reconnect() that runs after it returns at once.
  ns::RunLoop::main().perform([keep = ns::Ref<ZDPresenceService>(this)] { keep->disconnect(); });
}

void ZDPresenceService::stompClient(ZDStompClient& client, const std::string& body,
                                    const ns::Dictionary& headers) {
  if (const ns::Value* requestId = headers.find("X-HTTP-REQUEST")) {
    receivePipedReply(requestId->stringValue(), headers.objectForKey("X-HTTP-STATUS").stringValue(), body);
  } else {
    receivePush(client, body);
  }
  // Reached on each normal return, so a push dropped as garbled is acknowledged too. For a good
  // push, handed on means queued for the main thread, not yet announced.
  client.ack(headers);
}

size_t ZDPresenceService::waitingPushBytes() const {
  std::lock_guard lock(mutex_);
  return waitingPushBytes_;
}

void ZDPresenceService::receivePush(ZDStompClient& client, const std::string& body) {
  // The document and the resources are built here, so that a large push never holds the main thread.
  ns::Ref<ZDXmlDocument> document = ZDXmlDocument::xmlDocumentWithData(ns::Data::fromString(body));
  WaitingPush push;
  ns::Ref<ZDPaginatedSeries> series =
      ZDResource::resourcesFromXml(*document, getKnownResources(), push.serverNotifications);
  // A broken document is dropped whole, including resources that were read before the damage.
  if (series->isFromBrokenDocument()) {
    ZDLog("Presence: a push of %zu bytes is cut short or garbled; it is dropped", body.size());
    return;
  }
  for (const ns::Ref<ns::Object>& object : series->objects()) {
    auto resource = objectOfType<ZDResource>(object);
    if (!resource) continue;
    // A name of megabytes would be copied, logged and laid out on the main thread: it goes there cut
    // to what any text shows of itself.
    if (ZDUser* player = playerNamedInNotice(*resource)) {
      const std::string_view shown = ui::textBound(player->name());
      // The view may point into the player's own name, so a separate string is made before
      // setName() replaces it.
      if (shown.size() < player->name().size()) player->setName(std::string(shown));
    }
    push.resources.push_back(std::move(resource));
  }
  if (push.resources.empty() && push.serverNotifications.empty()) return;
  // The fixed extra makes a flood of tiny pushes count towards the limit as well. The sum is
  // stored with the push so that exactly the same amount is subtracted when it leaves the queue.
  push.bytes = body.size() + kPushOverheadBytes;
  bool schedule = false;
  std::optional<size_t> pausedAt;
  {
    std::lock_guard lock(mutex_);
    waitingPushBytes_ += push.bytes;
    waitingPushes_.push_back(std::move(push));
    // Just the push that finds the flag false schedules a pass. announceWaitingPushes() clears the
    // flag under this same lock when it sees an empty queue, so no push is left waiting without a
    // pass to come.
    schedule = !std::exchange(announceScheduled_, true);
    // The push that crosses the limit is still queued; reading stops behind it. Reading resumes at
    // half the limit, so that it does not flip on and off: with a limit of 1000, a total of 1001
    // pauses and 500 resumes.
    if (waitingPushBytes_ > kMaximumWaitingPushBytes && pausedClient_ != &client) {
      pausedClient_ = &client;
      client.pauseReading();
      if (!std::exchange(backPressureLogged_, true)) pausedAt = waitingPushBytes_;
    }
  }
  if (pausedAt) {
    ZDLog("Presence: %zu bytes of pushes wait for the main thread; reading stops until they are under %zu",
          *pausedAt, kMaximumWaitingPushBytes / 2);
  }
  if (schedule) {
    ns::RunLoop::main().performAfterDelay(
        0.0, [keep = ns::Ref<ZDPresenceService>(this)] { keep->announceWaitingPushes(); }, this);
  }
}

void ZDPresenceService::announceWaitingPushes() {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    ZDResourceArray serverNotifications;
    ns::Ref<ZDResource> resource;
    bool resume = false;
    {
      // Each round takes at most one resource under the lock and handles it after unlocking, so
      // the presence thread can go on queuing meanwhile.
      std::lock_guard lock(mutex_);
      if (waitingPushes_.empty()) {
        announceScheduled_ = false;
        return;
      }
      WaitingPush& push = waitingPushes_.front();
      // The swap leaves the push with an empty list, so its notifications are shown in the first
      // round and not repeated for each further resource.
      serverNotifications.swap(push.serverNotifications);
      if (push.announced < push.resources.size()) resource = push.resources[push.announced++];
      // A push with three resources leaves the queue in its third round. One with notifications
      // alone has 0 == 0 and leaves in its first.
      if (push.announced == push.resources.size()) {
        waitingPushBytes_ -= push.bytes;
        waitingPushes_.pop_front();
        resume = pausedClient_ != nullptr && waitingPushBytes_ <= kMaximumWaitingPushBytes / 2;
        if (resume) pausedClient_ = nullptr;
      }
    }
    if (resume) {
      // The client is used on the presence thread, so resuming is sent there. stompClient_ is
      // looked up again on arrival, since a reconnect may have replaced or cleared it in the
      // meantime.
      performOnPresenceThread([keep = ns::Ref<ZDPresenceService>(this)] {
        ns::Ref<ZDStompClient> client;
        {
          std::lock_guard lock(keep->mutex_);
          client = keep->stompClient_;
        }
        if (client) client->resumeReading();
      });
    }
    ZDResource::showServerNotifications(serverNotifications);
    if (resource) postInMainThread(resource);
    // Measured after the work, so each pass handles at least one item and may overrun the slice by
    // the time that item takes.
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
        kAnnounceSliceSeconds) {
      // The rest waits for the next pass, so that frames keep coming.
      ns::RunLoop::main().performAfterDelay(
          0.0, [keep = ns::Ref<ZDPresenceService>(this)] { keep->announceWaitingPushes(); }, this);
      // announceScheduled_ stays true here, so a push arriving before the next pass does not
      // schedule a second one.
      return;
    }
  }
}

void ZDPresenceService::postInMainThread(const ns::Ref<ZDResource>& resource) {
  if (std::optional<std::string> name = resource->resourceClass().getResourceDiscoveredNotification()) {
    ns::Dictionary userInfo{{ZDPollerNotificationKeyResources, ns::Value(ns::Array{ns::Value(resource)})}};
    ns::NotificationCenter::defaultCenter().postNotification(*name, nullptr, std::move(userInfo));
  }
  std::string noticeText;
  int noticeType = 0;
  if (auto post = objectOfType<ZDForumPost>(resource)) {
    // With a navigation controller up, a message changes what is on screen or the unread counts
    // and shows no notice. An open inbox reloads, an open conversation is left alone, and
    // elsewhere the count for its kind is raised.
    if (ui::NavigationController* navigation = ZuraDuzav::getActiveNavigationController()) {
      ui::ViewController* top = navigation->topViewController();
      if (auto* inbox = dynamic_cast<ZDInboxControllerBase*>(top)) {
        inbox->reloadDataFromServer();
      } else if (dynamic_cast<ZDConversationControllerBase*>(top) == nullptr) {
        if (post->isDiscussionConversation()) {
          // Raises the count from 0 to 1 and no further; a count of 4 stays 4.
          if (ZuraDuzav::unreadIMCount() == 0) ZuraDuzav::setUnreadIMCount(1);
        } else if (ZuraDuzav::unreadPostCount() == 0) {
          ZuraDuzav::setUnreadPostCount(1);
        }
      }
      return;
    }
    noticeText = "New message from " + (post->author() ? post->author()->name() : std::string());
    noticeType = kNewMessageNoticeType;
  } else if (auto user = objectOfType<ZDUser>(resource); user && user->online()) {
    const double now = ns::RunLoop::main().now();
    // With an interval of 5 s and a notice at 100, a player at 103 is passed over and one at 105
    // is shown.
    if (lastOnlineNoticeTime_ && now - *lastOnlineNoticeTime_ < kOnlineNoticeInterval) {
      if (!std::exchange(droppedOnlineNoticeLogged_, true)) {
        ZDLog("Presence: players come online faster than one notice in %g s; the others are not shown",
              kOnlineNoticeInterval);
      }
      return;
    }
    // Set for an admitted notice but not for a dropped one, so a steady stream of players still
    // gets one notice per interval.
    lastOnlineNoticeTime_ = now;
    noticeText = user->name() + " is online";
    noticeType = kOnlineNoticeType;
  } else {
    return;
  }
  if (ZDNoticeCentre* centre = ZDNoticeCentre::sharedInstance()) {
    centre->showBackgroundNotice(ZDNotificationData::dataWithText(noticeText, kNoticeCategory, noticeType),
                                 std::nullopt);
  }
}
