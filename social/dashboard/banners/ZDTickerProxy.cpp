// The ticker queue: one fetch, then the messages in turn.
#include "social/dashboard/banners/ZDTickerProxy.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/common/ZDTicker.h"
#include "social/services/common/ZDTickerService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Serves ticker messages one at a time from a single shared list. An ask is answered at once when
// the list exists; otherwise the recipient is parked in mRecipient while page 1 is requested, and
// the reply stores the list and serves whoever is parked. There is one parking place, so a later
// ask takes it over from an earlier one.
ZDTickerProxy& ZDTickerProxy::instance() {
  static const ns::Ref<ZDTickerProxy> shared = ns::Ref<ZDTickerProxy>::adopt(new ZDTickerProxy());
  return *shared;
}

void ZDTickerProxy::forgetAll() {
  ZDTickerProxy& proxy = instance();
  proxy.mTickerMessages.reset();
  proxy.mCurrMessageIndex = 0;
  proxy.mRecipient = nullptr;
}

void ZDTickerProxy::queue(const std::string& message) {
  if (!mTickerMessages) {
    mTickerMessages.emplace();
    mTickerMessages->reserve(kQueueCapacity);
  }
  mTickerMessages->insert(mTickerMessages->begin(), message);
}

void ZDTickerProxy::next(ZDTickerProxyRecipient& recipient) {
  if (mTickerMessages) {
    serve(recipient);
    return;
  }
  // Until a fetch succeeds the recipient waits; a failure leaves it waiting and the next ask fetches again.
  mRecipient = &recipient;
  // Offline, no request goes out, but the recipient stays parked.
  if (!ZuraDuzav::isOnline()) return;
  ZDTickerService::getPage(1, ZDDelegate(this, &ZDTickerProxy::tickerMessagesReceived), ZDDelegate());
}

void ZDTickerProxy::forget(const ZDTickerProxyRecipient& recipient) {
  if (mRecipient == &recipient) mRecipient = nullptr;
}

void ZDTickerProxy::serve(ZDTickerProxyRecipient& recipient) {
  // The wrap comes before the read: with 3 messages, index 3 goes back to 0.
  if (mCurrMessageIndex >= mTickerMessages->size()) mCurrMessageIndex = 0;
  if (mTickerMessages->empty()) return;
  // Copied, and the index advanced, before the call, since the recipient may queue or ask again
  // from inside it.
  const std::string message = (*mTickerMessages)[mCurrMessageIndex];
  ++mCurrMessageIndex;
  recipient.newTickerMessage(message);
}

void ZDTickerProxy::tickerMessagesReceived(const ns::Value& seriesValue, const ns::Value&) {
  std::vector<std::string> messages;
  if (const ns::Ref<ZDPaginatedSeries> series = seriesValue.objectAs<ZDPaginatedSeries>()) {
    for (const auto& object : series->objects()) {
      if (const auto* ticker = dynamic_cast<const ZDTicker*>(object.get())) messages.push_back(ticker->message());
    }
  }
  mTickerMessages = std::move(messages);
  if (ZDTickerProxyRecipient* waiting = mRecipient) {
    // Cleared first, so no pointer is kept to a recipient that goes away while being served.
    mRecipient = nullptr;
    serve(*waiting);
  }
}
