// curl's multi interface on a run loop: sockets as watched descriptors, its timer as a delayed task.
#include "platform/ns/net/CurlMultiDriver.h"

#include <poll.h>

#include <vector>

#include "platform/ns/net/CurlLibrary.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

// Runs curl transfers without blocking the thread. curl names the sockets and the time-out it
// waits for through onSocket and onTimer, which merely set up watches and a delayed task on the
// run loop. When one of these fires, act() hands the event to curl, and tellClients() reports once
// curl has returned. The id in a handle's private pointer is the key into transfers_ that leads
// back to the client. Without a multi handle add() refuses transfers, so the later steps are not
// reached.
CURLM* newMultiHandle() {
  const CurlLibrary* library = CurlLibrary::get();
  return library != nullptr ? library->multi_init() : nullptr;
}

}  // namespace

Ref<CurlMultiDriver> CurlMultiDriver::current() {
  // The thread's own reference keeps the multi handle, and with it curl's pool of open
  // connections, from one transfer to the next.
  thread_local Ref<CurlMultiDriver> driver;
  if (!driver) driver = Ref<CurlMultiDriver>::adopt(new CurlMultiDriver(RunLoop::current()));
  return driver;
}

CurlMultiDriver::CurlMultiDriver(RunLoop& loop) : loop_(&loop), multi_(newMultiHandle()) {
  if (multi_ == nullptr) {
    plat::Log("url loading: curl_multi_init failed; no transfer can start on this thread");
    return;
  }
  curl().multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlMultiDriver::onSocket);
  curl().multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
  curl().multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlMultiDriver::onTimer);
  curl().multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlMultiDriver::~CurlMultiDriver() {
  loop_->cancelPerformRequests(this);
  for (curl_socket_t socket : watchedSockets_) loop_->unwatchDescriptor(socket);
  if (multi_ == nullptr) return;
  // curl wants the easy handles out before the multi handle is cleaned up. The easy handles
  // themselves belong to their transfers, which must still exist here.
  for (auto& [id, entry] : transfers_) curl().multi_remove_handle(multi_, entry.transfer->handle());
  curl().multi_cleanup(multi_);
}

bool CurlMultiDriver::add(CurlTransfer& transfer, Client& client) {
  if (multi_ == nullptr || transfer.handle() == nullptr) return false;
  // Counting starts at 1, so 0, which a handle without an id yields, is never a key of transfers_.
  TransferId id = ++lastId_;
  curl().easy_setopt(transfer.handle(), CURLOPT_PRIVATE, reinterpret_cast<void*>(id));
  // No client is called from here: curl asks for a prompt time-out through onTimer, and the loop's
  // task takes the first step, after the entry below is in place.
  CURLMcode result = curl().multi_add_handle(multi_, transfer.handle());
  if (result != CURLM_OK) {
    plat::Log("url loading: curl refused a transfer: %s", curl().multi_strerror(result));
    curl().easy_setopt(transfer.handle(), CURLOPT_PRIVATE, nullptr);
    return false;
  }
  transfers_[id] = Entry{&transfer, &client};
  return true;
}

void CurlMultiDriver::remove(CurlTransfer& transfer) {
  if (transfer.handle() == nullptr) return;
  auto found = transfers_.find(idOf(transfer.handle()));
  if (found == transfers_.end()) return;
  transfers_.erase(found);
  curl().multi_remove_handle(multi_, transfer.handle());
}

CurlMultiDriver::TransferId CurlMultiDriver::idOf(CURL* easy) const {
  void* id = nullptr;
  if (curl().easy_getinfo(easy, CURLINFO_PRIVATE, &id) != CURLE_OK) return 0;
  return reinterpret_cast<TransferId>(id);
}

int CurlMultiDriver::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
  auto* driver = static_cast<CurlMultiDriver*>(self);
  // curl is finished with this socket, and its number may soon belong to another connection, so
  // the watch must go now.
  if (what == CURL_POLL_REMOVE) {
    driver->loop_->unwatchDescriptor(socket);
    driver->watchedSockets_.erase(socket);
    return 0;
  }
  short events = 0;
  if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
  if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
  driver->watchedSockets_.insert(socket);
  driver->loop_->watchDescriptor(socket, events, [driver](int descriptor, short ready) {
    int curlEvents = 0;
    if (ready & POLLIN) curlEvents |= CURL_CSELECT_IN;
    if (ready & POLLOUT) curlEvents |= CURL_CSELECT_OUT;
    // Trouble is passed on for curl to judge, together with any readiness: POLLIN with POLLHUP
    // becomes IN and ERR.
    if (ready & (POLLERR | POLLHUP | POLLNVAL)) curlEvents |= CURL_CSELECT_ERR;
    driver->act(descriptor, curlEvents);
  });
  return 0;
}

int CurlMultiDriver::onTimer(CURLM*, long timeoutMilliseconds, void* self) {
  auto* driver = static_cast<CurlMultiDriver*>(self);
  // curl has one timer per multi handle, so a new time-out replaces the pending one, and a
  // negative value just cancels it.
  driver->loop_->cancelPerformRequests(driver);
  if (timeoutMilliseconds < 0) return 0;
  // Even a time-out of 0 goes through the loop, as curl must not be entered again from its own
  // callback; 250 becomes 0.25 seconds.
  driver->loop_->performAfterDelay(
      static_cast<double>(timeoutMilliseconds) / 1000.0, [driver] { driver->act(CURL_SOCKET_TIMEOUT, 0); },
      driver);
  return 0;
}

void CurlMultiDriver::act(curl_socket_t socket, int events) {
  Ref<CurlMultiDriver> keepAlive(this);  // a client may drop the last other reference
  int running = 0;
  CURLMcode result = curl().multi_socket_action(multi_, socket, events, &running);
  if (result != CURLM_OK)
    plat::Log("url loading: curl_multi_socket_action failed: %s", curl().multi_strerror(result));
  tellClients();
}

void CurlMultiDriver::tellClients() {
  // Ids are read before any client runs: a client may free a handle, and curl may give its address
  // to the next transfer.
  std::vector<std::pair<TransferId, CURLcode>> completed;
  int remaining = 0;
  while (CURLMsg* message = curl().multi_info_read(multi_, &remaining)) {
    if (message->msg == CURLMSG_DONE)
      completed.emplace_back(idOf(message->easy_handle), message->data.result);
  }
  std::vector<TransferId> progressed;
  // Clients may change transfers_ while they are told, so the loop below walks a copy of the ids.
  // Transfers this step did not touch are told as well.
  for (const auto& [id, entry] : transfers_) progressed.push_back(id);
  for (TransferId id : progressed) {
    auto found = transfers_.find(id);  // an earlier client may have removed it
    if (found != transfers_.end()) found->second.client->transferProgressed();
  }
  for (const auto& [id, result] : completed) {
    auto found = transfers_.find(id);
    if (found == transfers_.end()) continue;
    // Copied first, because remove() erases the entry that holds it.
    Client* client = found->second.client;
    remove(*found->second.transfer);
    client->transferCompleted(result);
  }
}

}  // namespace ns
