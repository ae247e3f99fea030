// ZDApplicationDescriptionController: the service's web page describing one game (page
// "ApplicationDescription", titled "Info"), opened from announcements, chat messages, web pages and
// the games lists. The server is told where the game's banner was placed when the opener names a
// place. Main thread.
#pragma once

#include <optional>
#include <string>

#include "social/dashboard/web/ZDWebViewController.h"

class ZDApplicationDescriptionController final : public ZDWebViewController {
 public:
  static constexpr const char* kPlacementParameter = "app_banner_placement";

  static ns::Ref<ZDApplicationDescriptionController> page();
  // The page loaded by name for the game (its client application id) and the banner's place.
  static ns::Ref<ZDApplicationDescriptionController> applicationDescriptionForId(
      std::string applicationId, std::optional<std::string> bannerPlacement);

  const std::string& resourceId() const { return mResourceId; }
  void setResourceId(std::string resourceId) { mResourceId = std::move(resourceId); }
  const std::optional<std::string>& appBannerPlacement() const { return mBannerPlacement; }
  void setAppBannerPlacement(std::optional<std::string> placement) {
    mBannerPlacement = std::move(placement);
  }

  std::string getAction() override {
    return "client_applications/" + mResourceId + "/application_descriptions.iphone";
  }
  std::string getTitle() override { return "Info"; }
  std::optional<URLRequestParameters> getParameters() override;

 private:
  ZDApplicationDescriptionController() = default;
  ~ZDApplicationDescriptionController() override = default;

  std::string mResourceId;
  std::optional<std::string> mBannerPlacement;
};
