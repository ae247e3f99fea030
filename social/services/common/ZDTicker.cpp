// ZDTicker: its class object and field map.
#include "social/services/common/ZDTicker.h"

#include "social/foundation/common/ZDPointer.h"
#include "social/services/common/ZDTickerService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Describes the ticker resource to the resource system: its name, its service, its discovery
// notification and the setters that take its fields. The field map is built on the first request
// and kept in a mutable member, since getDataMap is const.
class TickerClass final : public ZDResourceClassOf<ZDTicker> {
 public:
  TickerClass() : ZDResourceClassOf<ZDTicker>("ZDTicker") {}
  std::string getResourceName() const override { return "ticker"; }
  const ZDResourceDataMap& getDataMap() const override {
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("message", &ZDTicker::setMessage);
      map_->addField("date", &ZDTicker::setDate);
    }
    return *map_;
  }
  // Asked afresh on each call, so the result is null while the ticker service is not running.
  ZDService* getService() const override { return ZDTickerService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override {
    return "zuraduzav_ticker_discovered";
  }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDTicker::Class() {
  static const TickerClass instance;
  return instance;
}
