// ZDChatMessageService: chat messages come only through the poller. The service registers
// ZDChatMessage as a polled class, and lets a newly joined room start afresh: the poller forgets the
// last message it saw and polls at once. It makes no request of its own. Main thread.
#pragma once

#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDService.h"

class ZDPoller;

class ZDChatMessageService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDChatMessageService* sharedInstance();

  // Clears the poller's cache of chat messages and polls now; nothing without a poller.
  static void clearCacheAndPollNow();
  // Calls onSuccess at once with nil: messages are never fetched, only polled.
  static void getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // Registers ZDChatMessage with the poller (start-up).
  void registerPolledResources(ZDPoller& poller) override;

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDChatMessageService() = default;
  ~ZDChatMessageService() override = default;
};
