// ZDFeaturedGamesController: the service's web page of the running game's developer's featured
// games (page "FeaturedGames"), titled "Featured Games". Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/web/ZDWebViewController.h"

class ZDFeaturedGamesController final : public ZDWebViewController {
 public:
  static constexpr const char* kGameParameter = "client_application_id";

  static ns::Ref<ZDFeaturedGamesController> page();

  std::string getAction() override { return "featured_apps_by_dev.iphone"; }
  std::string getTitle() override { return "Featured Games"; }
  // The running game's id.
  std::optional<URLRequestParameters> getParameters() override;

 private:
  ZDFeaturedGamesController() = default;
  ~ZDFeaturedGamesController() override = default;
};
