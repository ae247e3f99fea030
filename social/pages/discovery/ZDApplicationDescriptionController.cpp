// The application description page.
#include "social/pages/discovery/ZDApplicationDescriptionController.h"

#include "social/dashboard/navigation/ZDControllerLoader.h"

// Makes the description page and supplies its request; applicationDescriptionForId() loads it by
// name, then sets the id and placement that getAction() and getParameters() read.
ns::Ref<ZDApplicationDescriptionController> ZDApplicationDescriptionController::page() {
  return ns::Ref<ZDApplicationDescriptionController>::adopt(new ZDApplicationDescriptionController());
}

ns::Ref<ZDApplicationDescriptionController> ZDApplicationDescriptionController::applicationDescriptionForId(
    std::string applicationId, std::optional<std::string> bannerPlacement) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ApplicationDescription");
  ns::Ref<ZDApplicationDescriptionController> made(
      dynamic_cast<ZDApplicationDescriptionController*>(loaded.get()));
  // Also null when the loaded page is of another class, so callers have to check.
  if (!made) return nullptr;
  made->setResourceId(std::move(applicationId));
  made->setAppBannerPlacement(std::move(bannerPlacement));
  return made;
}

std::optional<URLRequestParameters> ZDApplicationDescriptionController::getParameters() {
  // Without a placement there is no parameter list at all, rather than one with an empty value.
  if (!mBannerPlacement) return std::nullopt;
  return URLRequestParameters{URLRequestParameter::parameterWithName(kPlacementParameter, *mBannerPlacement)};
}
