// ZDForumThreadListController: the threads of one forum topic (page "ForumThreadList", titled with
// the topic), a page at a time. A thread opens its posts; the compose button opens the form for a
// new thread, and the list reloads once when it is shown again after that. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/forums/ZDForumTopic.h"

class ZDForumThreadListController final : public ZDTableSequenceControllerHelper {
 public:
  static ns::Ref<ZDForumThreadListController> page();
  // The page loaded by name for the topic (+threadBrowser:); null, with a log line, for a topic
  // without an id, whose threads no request can name.
  static ns::Ref<ZDForumThreadListController> threadBrowser(ns::Ref<ZDForumTopic> topic);

  ZDForumTopic* topic() const { return mTopic.get(); }
  void setTopic(ns::Ref<ZDForumTopic> topic);
  bool hasJustPosted() const { return mJustPosted; }

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return "There are no discussions"; }
  bool usePlainTableSectionHeaders() override { return true; }
  bool shouldAlwaysRefreshWhenShown() override { return mJustPosted; }
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  // The compose button: the new-thread form, remembering to reload afterwards.
  void _post();

  void viewDidAppear(bool animated) override;

 protected:
  void viewDidLoad() override;

 private:
  ZDForumThreadListController() = default;
  ~ZDForumThreadListController() override = default;

  ns::Ref<ZDForumTopic> mTopic;
  bool mJustPosted = false;
};
