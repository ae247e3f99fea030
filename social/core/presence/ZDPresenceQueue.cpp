// ZDPresenceQueue: its class object and field map (the name is read, never written back).
#include "social/core/presence/ZDPresenceQueue.h"

#include "social/core/presence/ZDPresenceService.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Tells the resource code how to recognise a presence queue in XML and fill in its name, through
// one shared instance that Class() builds on first use.
class PresenceQueueClass final : public ZDResourceClassOf<ZDPresenceQueue> {
 public:
  PresenceQueueClass() : ZDResourceClassOf<ZDPresenceQueue>("ZDPresenceQueue") {}
  std::string getResourceName() const override { return "presence_queue"; }
  const ZDResourceDataMap& getDataMap() const override {
    // The map is built on the first call and kept in the instance, so the reference handed out
    // stays valid for later callers.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("name", &ZDPresenceQueue::setName);
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDPresenceService::sharedInstance(); }
  // With no notification name, postInMainThread() posts nothing for a queue.
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDPresenceQueue::Class() {
  static const PresenceQueueClass instance;
  return instance;
}
