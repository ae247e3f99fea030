// ZDTickerProxy: the dashboard's queue of ticker messages. The list is fetched from the ticker
// service once (while online) and then served in turn, wrapping, to whichever recipient asks; a
// recipient that asks before the first fetch has succeeded waits for it (not retained: it withdraws
// with neverMind when it goes). One per process; it outlives the dashboards. Main thread.
//
//   never fetched --getNextMessage (online)--> fetching --success--> serving (wraps at the end)
//   fetching --failure--> never fetched, the recipient still waiting (the next ask fetches again)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDTickerProxyRecipient {
 public:
  virtual void newTickerMessage(const std::string& message) = 0;

 protected:
  ~ZDTickerProxyRecipient() = default;
};

class ZDTickerProxy final : public ns::Object, public ZDCallbackable {
 public:
  static ZDTickerProxy& instance();

  // A message served before the others when the index is back at the start.
  static void queueNewMessage(const std::string& message) { instance().queue(message); }
  static void getNextMessage(ZDTickerProxyRecipient& recipient) { instance().next(recipient); }
  static void neverMind(const ZDTickerProxyRecipient& recipient) { instance().forget(recipient); }
  // Back to the state the process starts in (never fetched, nothing queued, nobody waiting): a test
  // meets the queue as a new process does.
  static void forgetAll();

  bool canReceiveCallbacksNow() override { return true; }

  // None before the first successful fetch.
  const std::optional<std::vector<std::string>>& tickerMessages() const { return mTickerMessages; }
  unsigned currMessageIndex() const { return mCurrMessageIndex; }
  ZDTickerProxyRecipient* recipient() const { return mRecipient; }

 private:
  static constexpr std::size_t kQueueCapacity = 10;

  ZDTickerProxy() = default;
  ~ZDTickerProxy() override = default;

  void queue(const std::string& message);
  void next(ZDTickerProxyRecipient& recipient);
  void forget(const ZDTickerProxyRecipient& recipient);
  void serve(ZDTickerProxyRecipient& recipient);
  void tickerMessagesReceived(const ns::Value& series, const ns::Value& unused);

  std::optional<std::vector<std::string>> mTickerMessages;
  unsigned mCurrMessageIndex = 0;
  ZDTickerProxyRecipient* mRecipient = nullptr;
};
