// ZDPresenceQueue: its class object and field map (the name is read, never written back).
#include "core/ZDPresenceQueue.h"

#include "core/ZDPresenceService.h"
#include "foundation/common/ZDPointer.h"
#include "services/ZDResourceClass.h"
#include "services/ZDResourceDataMap.h"

namespace {

class PresenceQueueClass final : public ZDResourceClassOf<ZDPresenceQueue> {
 public:
  PresenceQueueClass() : ZDResourceClassOf<ZDPresenceQueue>("ZDPresenceQueue") {}
  std::string getResourceName() const override { return "presence_queue"; }
  const ZDResourceDataMap& getDataMap() const override {
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("name", &ZDPresenceQueue::setName);
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDPresenceService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDPresenceQueue::Class() {
  static const PresenceQueueClass instance;
  return instance;
}
