// ZDPlayerReview: its class object and field map.
#include "social/services/discovery/ZDPlayerReview.h"

#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDResourceClassDefinition.h"

// Ties the elements of a review to the setters that take their values, through a class object
// built on the first call and shared afterwards. The null in the "user" entry takes the place of a
// getter.
const ZDResourceClass& ZDPlayerReview::Class() {
  static const ZDResourceClassDefinition<ZDPlayerReview> instance(
      "ZDPlayerReview", "client_application_user", "zuraduzav_player_review_discovered",
      [] { return static_cast<ZDService*>(ZDClientApplicationService::sharedInstance()); },
      [](ZDResourceDataMap& map) {
        map.addField("favorite", &ZDPlayerReview::setfavorite);
        map.addField("review", &ZDPlayerReview::setReview);
        map.addNestedResourceField("user", &ZDPlayerReview::setUser, nullptr, ZDUser::Class());
      });
  return instance;
}

// The value arrives as element text and is converted here; without the element favorite_ stays
// false.
void ZDPlayerReview::setfavorite(const std::string& flag) { favorite_ = ZDArchiveValues::flagFromText(flag); }
