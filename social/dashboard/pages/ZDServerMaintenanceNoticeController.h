// ZDServerMaintenanceNoticeController: the dead-end page shown while the server is down for
// maintenance ("ServerMaintenanceNotice", layout of the same name): titled "Maintenance", no back
// button, the server's notice in the system font of 14 points. Main thread.
#pragma once

#include "social/core/serialization/ZDXmlDocument.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"

class ZDServerMaintenanceNoticeController final : public ZDDeadEndErrorController {
 public:
  static constexpr double kMessageFontSize = 14.0;

  // The page loaded as "ServerMaintenanceNotice" whose message is the "server_interruption_notice"
  // element of the document read from the reply body ("" when it has none); null when the loader
  // has no such page.
  static ns::Ref<ZDServerMaintenanceNoticeController> maintenanceControllerWithHtmlData(const ZDXmlDocument& body);

  ZDServerMaintenanceNoticeController() : ZDDeadEndErrorController("ServerMaintenanceNotice") {}

  void viewWillAppear(bool animated) override;

 private:
  ~ZDServerMaintenanceNoticeController() override = default;
};
