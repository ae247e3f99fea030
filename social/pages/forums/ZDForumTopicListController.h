// ZDForumTopicListController: the forum topics of a game (page "ForumTopicList", titled "Forums &
// Chat"): the game of the page's stack, else the running game. A topic opens its threads; the
// entry without an id opens the global chat rooms. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"

class ZDForumTopicListController final : public ZDTableSequenceControllerHelper {
 public:
  static ns::Ref<ZDForumTopicListController> page();
  // The page loaded by name (+topicBrowser).
  static ns::Ref<ZDForumTopicListController> topicBrowser();

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return "There are no available discussions"; }
  bool usePlainTableSectionHeaders() override { return true; }
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

 private:
  ZDForumTopicListController() { setTitle("Forums & Chat"); }
  ~ZDForumTopicListController() override = default;
};
