// ZDNewsletterSubscription: its class object and field map.
#include "social/services/mypage/ZDNewsletterSubscription.h"

#include "social/foundation/common/ZDPointer.h"
#include "social/services/mypage/ZDUserSettingService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Ties the newsletter subscription element to its C++ class. The class object supplies the element
// name, the service, the notification name and a field map that fills both accounts from nested
// elements, and Class() hands out its single static instance.
class NewsletterSubscriptionClass final : public ZDResourceClassOf<ZDNewsletterSubscription> {
 public:
  NewsletterSubscriptionClass() : ZDResourceClassOf<ZDNewsletterSubscription>("ZDNewsletterSubscription") {}
  std::string getResourceName() const override { return "news_letter_subscription"; }
  const ZDResourceDataMap& getDataMap() const override {
    // Built on first use, which keeps ZDUser::Class() out of this object's own construction.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      // Both accounts are read by ZDUser's class; only the element name tells the player from the
      // game maker.
      map_->addNestedResourceField("user", &ZDNewsletterSubscription::setUser, nullptr, ZDUser::Class());
      map_->addNestedResourceField("developer", &ZDNewsletterSubscription::setDeveloper, nullptr, ZDUser::Class());
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDUserSettingService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override {
    return "news_letter_subscription_discovered";
  }

 private:
  // Mutable because the const getDataMap fills it on its first call.
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDNewsletterSubscription::Class() {
  static const NewsletterSubscriptionClass instance;
  return instance;
}
