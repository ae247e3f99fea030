// The maintenance page.
#include "social/dashboard/pages/ZDServerMaintenanceNoticeController.h"

#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDLog.h"

// Builds the dead-end page shown for server maintenance from the server's XML reply. The factory
// copies the notice text into the message, and viewWillAppear later sets the title, the font and
// the hidden back button.
ns::Ref<ZDServerMaintenanceNoticeController> ZDServerMaintenanceNoticeController::maintenanceControllerWithHtmlData(
    const ZDXmlDocument& body) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ServerMaintenanceNotice");
  ns::Ref<ZDServerMaintenanceNoticeController> page(dynamic_cast<ZDServerMaintenanceNoticeController*>(loaded.get()));
  // Null covers both a failed load and a page of another class, so callers must check the result.
  if (!page) {
    ZDLog("no error page \"ServerMaintenanceNotice\"");
    return nullptr;
  }
  // Set before the page is returned, so the message is in place by the time a caller shows it.
  page->setMessage(body.getElementValue("server_interruption_notice"));
  return page;
}

void ZDServerMaintenanceNoticeController::viewWillAppear(bool animated) {
  ZDDeadEndErrorController::viewWillAppear(animated);
  navigationItem().setHidesBackButton(true);
  setTitle("Maintenance");
  // The text view is a layout outlet and may be null, in which case the font is left alone.
  if (ui::TextView* text = messageView()) text->setFont(ui::Font::systemFont(kMessageFontSize));
}
