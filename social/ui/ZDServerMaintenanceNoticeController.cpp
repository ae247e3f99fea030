// The maintenance page.
#include "ui/ZDServerMaintenanceNoticeController.h"

// Moves the HTML into a new controller and returns the owning reference to it.
ns::Ref<ZDServerMaintenanceNoticeController> ZDServerMaintenanceNoticeController::maintenanceControllerWithHtmlData(
    ns::Data html) {
  return ns::Ref<ZDServerMaintenanceNoticeController>::adopt(new ZDServerMaintenanceNoticeController(std::move(html)));
}
