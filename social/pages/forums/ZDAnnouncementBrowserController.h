// ZDAnnouncementBrowserController: the developer's announcements of a game (page
// "AnnouncementBrowser", titled "Announcements"), each a forum thread row that opens its detail.
// Another game's list is downloaded; the running game's is the one the announcement service holds,
// and showing it marks every announcement read and stores the latest date as the last one seen.
// It reloads whenever it is shown. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDAnnouncementBrowserController final : public ZDTableSequenceControllerHelper {
 public:
  static ns::Ref<ZDAnnouncementBrowserController> page();
  // The page loaded by name (+announcementBrowser).
  static ns::Ref<ZDAnnouncementBrowserController> announcementBrowser();

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onResourcesDownloaded(ZDPaginatedSeries& series) override;
  std::string getNoDataFoundMessage() override { return "There are no announcements"; }
  bool shouldAlwaysRefreshWhenShown() override { return true; }
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  void viewWillAppear(bool animated) override;

 private:
  ZDAnnouncementBrowserController() = default;
  ~ZDAnnouncementBrowserController() override = default;

  // The game of the page's stack when it is not the running game; none otherwise.
  std::optional<std::string> otherGameId() const;
};
