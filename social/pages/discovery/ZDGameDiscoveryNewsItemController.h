// ZDGameDiscoveryNewsItemController: the service's web page of one discovery news item, titled
// "News". Made for the item directly, not by name. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/web/ZDWebViewController.h"
#include "social/services/discovery/ZDGameDiscoveryNewsItem.h"

class ZDGameDiscoveryNewsItemController final : public ZDWebViewController {
 public:
  static ns::Ref<ZDGameDiscoveryNewsItemController> pageForNewsItem(ns::Ref<ZDGameDiscoveryNewsItem> item);

  ZDGameDiscoveryNewsItem* newsItem() const { return mNewsItem.get(); }

  std::string getAction() override;
  std::string getTitle() override { return "News"; }

 private:
  explicit ZDGameDiscoveryNewsItemController(ns::Ref<ZDGameDiscoveryNewsItem> item)
      : mNewsItem(std::move(item)) {}
  ~ZDGameDiscoveryNewsItemController() override = default;

  ns::Ref<ZDGameDiscoveryNewsItem> mNewsItem;
};
