// ZDGameDiscoveryController: the top discovery page (page "GameDiscovery", the root of the dashboard's
// games tab): the service's discovery categories, with a footer that invites the player to the
// service's web site for more games. Main thread.
#pragma once

#include <string>

#include "social/pages/discovery/ZDPlayedGameController.h"

class ZDGameDiscoveryController final : public ZDPlayedGameController {
 public:
  static constexpr double kFooterHeight = 32;
  static constexpr const char* kFooterText = "Visit the ZuraDuzav web site for more games!";

  static ns::Ref<ZDGameDiscoveryController> page();

  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  std::string getNoDataFoundMessage() override {
    return "No game categories were found. This is probably an error.";
  }
  void viewWillAppear(bool animated) override;

 protected:
  void createAndDisplayTableHeader() override;

 private:
  ZDGameDiscoveryController() = default;
  ~ZDGameDiscoveryController() override = default;
};
