// ZDInputResponsePushController: a tap loads a page by short name and pushes it on a navigation
// controller, or presents it there modally. The navigation controller is not retained: once it is
// gone, or when the page does not load, a tap does nothing. Main thread only.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/banners/ZDNotificationInputResponse.h"

class ZDInputResponsePushController final : public ZDNotificationInputResponse {
 public:
  static ns::Ref<ZDInputResponsePushController> responseWithControllerName(
      std::string controllerName, ui::NavigationController* navController, bool showAsModal);
  ZDInputResponsePushController(std::string controllerName, ui::NavigationController* navController,
                                bool showAsModal);

  void respondToInput() override;

 private:
  ~ZDInputResponsePushController() override = default;

  std::string mControllerName;
  ns::Weak<ui::NavigationController> mNavController;
  bool mShowAsModal;
};
