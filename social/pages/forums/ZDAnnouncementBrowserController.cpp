// The announcement list.
#include "social/pages/forums/ZDAnnouncementBrowserController.h"

#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/forums/ZDAnnouncementDetailController.h"
#include "social/services/gametab/ZDAnnouncement.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

// Fills a table with a game's announcements and opens the one that is tapped. otherGameId steers
// both ends of the download: it picks the service call that fetches the list, and it decides
// whether the result may change the local user's read state. page makes a bare controller, while
// announcementBrowser goes through the loader and gives null if the loaded page has another type.
ns::Ref<ZDAnnouncementBrowserController> ZDAnnouncementBrowserController::page() {
  return ns::Ref<ZDAnnouncementBrowserController>::adopt(new ZDAnnouncementBrowserController());
}

ns::Ref<ZDAnnouncementBrowserController> ZDAnnouncementBrowserController::announcementBrowser() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("AnnouncementBrowser");
  return ns::Ref<ZDAnnouncementBrowserController>(
      dynamic_cast<ZDAnnouncementBrowserController*>(loaded.get()));
}

std::optional<std::string> ZDAnnouncementBrowserController::otherGameId() const {
  const ZDGameProfilePageInfo* game = zd_page_context::contextGame(*this);
  // No game in the page's context is treated like the running game, so callers need to test for
  // one case only.
  if (game == nullptr || game->resourceId() == ZuraDuzav::clientApplicationId()) return std::nullopt;
  return game->resourceId().value_or("");
}

void ZDAnnouncementBrowserController::viewWillAppear(bool animated) {
  setTitle("Announcements");
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
}

void ZDAnnouncementBrowserController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                             const ZDDelegate& onFailure) {
  if (std::optional<std::string> other = otherGameId()) {
    ZDAnnouncementService::recentAnnouncementsForApplication(*other, onSuccess, onFailure);
  } else {
    ZDAnnouncementService::getIndex(onSuccess, onFailure);
  }
}

void ZDAnnouncementBrowserController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDAnnouncement::Class(), "ForumThread");
}

void ZDAnnouncementBrowserController::onResourcesDownloaded(ZDPaginatedSeries& series) {
  // Looking at another game's announcements must not touch the read state kept for the running
  // game.
  if (otherGameId()) return;
  std::optional<ns::Date> latest;
  for (const ns::Ref<ns::Object>& object : series) {
    auto* announcement = dynamic_cast<ZDAnnouncement*>(object.get());
    if (announcement == nullptr || !announcement->date()) continue;
    // Keeps the greatest date whatever the order of the series: the 3rd, 9th and 5th of a month
    // give the 9th. Entries without a date were skipped above.
    if (!latest || announcement->date()->timeIntervalSinceDate(*latest) > 0) latest = announcement->date();
  }
  // With no dated announcement the stored date stays as it was, though everything is still marked
  // as read.
  if (latest) ZuraDuzav::setLastAnnouncementDateForLocalUser(*latest);
  ZDAnnouncementService::markAllAnnouncementsAsRead();
}

void ZDAnnouncementBrowserController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* announcement = dynamic_cast<ZDAnnouncement*>(item);
  ui::NavigationController* navigation = navigationController();
  // Rows holding something other than an announcement do nothing when tapped.
  if (announcement == nullptr || navigation == nullptr) return;
  if (ns::Ref<ZDAnnouncementDetailController> detail =
          ZDAnnouncementDetailController::announcementDetail(ns::Ref<ZDAnnouncement>(announcement)))
    navigation->pushViewController(detail, true);
}
