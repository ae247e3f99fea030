// ZDGameDiscoveryImageHyperlink: an image banner of the discovery catalogue, shown for a number of
// seconds, that links to a game's store page (a purchase id) or to a discovery page (an action
// name). Absent and empty texts are alike: neither makes a link. Read from replies only.
#pragma once

#include <optional>
#include <string>

#include "social/services/resources/ZDResource.h"

class ZDGameDiscoveryImageHyperlink : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // Whether the banner opens a store page / a discovery page.
  bool isIPurchaseLink() const { return !targetApplicationIPurchaseId_.empty(); }
  bool isCategoryLink() const { return !targetDiscoveryActionName_.empty(); }

  float secondsToDisplay() const { return secondsToDisplay_; }
  void setSecondsToDisplay(float seconds) { secondsToDisplay_ = seconds; }
  // The text read as a number; text that is none gives 0.
  void setSecondsToDisplayFromString(const std::string& seconds);
  const std::string& imageUrl() const { return imageUrl_; }
  void setImageUrl(const std::string& url) { imageUrl_ = url; }
  const std::string& targetApplicationIPurchaseId() const { return targetApplicationIPurchaseId_; }
  void setTargetApplicationIPurchaseId(const std::string& id) { targetApplicationIPurchaseId_ = id; }
  const std::string& targetDiscoveryPageTitle() const { return targetDiscoveryPageTitle_; }
  void setTargetDiscoveryPageTitle(const std::string& title) { targetDiscoveryPageTitle_ = title; }
  const std::string& targetDiscoveryActionName() const { return targetDiscoveryActionName_; }
  void setTargetDiscoveryActionName(const std::string& name) { targetDiscoveryActionName_ = name; }
  const std::string& appBannerPlacement() const { return appBannerPlacement_; }
  void setAppBannerPlacement(const std::string& placement) { appBannerPlacement_ = placement; }

 protected:
  ~ZDGameDiscoveryImageHyperlink() override = default;

 private:
  float secondsToDisplay_ = 0.0f;
  std::string imageUrl_;
  std::string targetApplicationIPurchaseId_;
  std::string targetDiscoveryPageTitle_;
  std::string targetDiscoveryActionName_;
  std::string appBannerPlacement_;
};
