// The featured games' web page.
#include "social/pages/discovery/ZDFeaturedGamesController.h"

#include "social/core/facade/ZuraDuzav.h"

// Makes the page and names the running game in its single request parameter, which is still
// present, with an empty value, when there is no id.
ns::Ref<ZDFeaturedGamesController> ZDFeaturedGamesController::page() {
  return ns::Ref<ZDFeaturedGamesController>::adopt(new ZDFeaturedGamesController());
}

std::optional<URLRequestParameters> ZDFeaturedGamesController::getParameters() {
  return URLRequestParameters{
      URLRequestParameter::parameterWithName(kGameParameter, ZuraDuzav::clientApplicationId().value_or(""))};
}
