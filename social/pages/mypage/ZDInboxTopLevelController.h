// ZDInboxTopLevelController: the inbox's menu (page "InboxTopLevel", titled "Inbox"): invitations,
// IM conversations and starred forum posts, each a fan club row ("FanClub" cell) with an unread
// badge that follows the count notifications, each opening its page by name. Main thread.
#pragma once

#include <array>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "social/dashboard/tables/ZDTableStaticControllerHelper.h"
#include "social/pages/gametab/ZDFanClubCell.h"

class ZDInboxTopLevelController final : public ZDTableStaticControllerHelper {
 public:
  enum Row : int { kInvitations = 0, kIMConversations = 1, kForumPosts = 2 };

  static ns::Ref<ZDInboxTopLevelController> page();

  // The row's page, loaded by name (null when the name loads nothing).
  ns::Ref<ui::ViewController> onInvitations();
  ns::Ref<ui::ViewController> onIMConversations();
  ns::Ref<ui::ViewController> onForumPosts();

  // The row's cell; null before the view loaded or when "FanClub" loads no menu cell.
  ZDFanClubCell* rowCell(Row row) const { return mRowCells[row].get(); }

  Sections buildTableSectionDescriptions() override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  bool canReceiveCallbacksNow() override { return true; }

 protected:
  void viewDidLoad() override;

 private:
  ZDInboxTopLevelController() = default;
  ~ZDInboxTopLevelController() override;

  ns::Ref<ZDFanClubCell> createCell(const std::string& title, const std::string& iconName, int badgeValue);
  // A count notification: the row's badge takes the value under the key, when both exist.
  void somethingHappened(Row row, const char* key, const ns::Notification& notification);

  std::array<ns::Ref<ZDFanClubCell>, 3> mRowCells;
};
