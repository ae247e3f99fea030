// The application description page.
#include "pages/ZDApplicationDescriptionController.h"

// Builds a new page on each call, moving both by-value strings on so that they are not copied
// again.
ns::Ref<ZDApplicationDescriptionController> ZDApplicationDescriptionController::applicationDescriptionForId(
    std::string applicationId, std::string bannerPlacement) {
  return ns::Ref<ZDApplicationDescriptionController>::adopt(
      new ZDApplicationDescriptionController(std::move(applicationId), std::move(bannerPlacement)));
}
