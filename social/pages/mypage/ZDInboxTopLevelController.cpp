// The inbox's menu: its three rows, their badges and the pages they open.
#include "social/pages/mypage/ZDInboxTopLevelController.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/tables/TableView.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

ns::Ref<ZDInboxTopLevelController> ZDInboxTopLevelController::page() {
  return ns::Ref<ZDInboxTopLevelController>::adopt(new ZDInboxTopLevelController());
}

ZDInboxTopLevelController::~ZDInboxTopLevelController() {
  ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZDInboxTopLevelController::viewDidLoad() {
  ZDTableStaticControllerHelper::viewDidLoad();
  setTitle("Inbox");
  struct Observed {
    const char* name;
    Row row;
    const char* key;
  };
  static constexpr Observed kObserved[] = {
      {ZDNSNotificationUnreadIMCountChanged, kIMConversations, ZDNSNotificationInfoUnreadIMCount},
      {ZDNSNotificationUnreadPostCountChanged, kForumPosts, ZDNSNotificationInfoUnreadPostCount},
      {ZDNSNotificationUnreadInviteCountChanged, kInvitations, ZDNSNotificationInfoUnreadInviteCount},
  };
  for (const Observed& each : kObserved) {
    ns::NotificationCenter::defaultCenter().addObserver(this, each.name, nullptr,
                                                        [this, each](const ns::Notification& notification) {
                                                          somethingHappened(each.row, each.key, notification);
                                                        });
  }
}

ns::Ref<ZDFanClubCell> ZDInboxTopLevelController::createCell(const std::string& title,
                                                             const std::string& iconName, int badgeValue) {
  ns::Ref<ZDFanClubCell> cell = ZDFanClubCell::menuRow(loadCell("FanClub"), title, iconName);
  if (cell && cell->badgeView() != nullptr) cell->badgeView()->setValue(badgeValue);
  return cell;
}

ZDTableControllerHelper::Sections ZDInboxTopLevelController::buildTableSectionDescriptions() {
  mRowCells[kInvitations] =
      createCell("Invitations", "ZDInboxAcceptInviteIcon.png", ZuraDuzav::unreadInviteCount());
  mRowCells[kIMConversations] =
      createCell("IM Conversations", "ZDInboxIMIcon.png", ZuraDuzav::unreadIMCount());
  mRowCells[kForumPosts] =
      createCell("Starred Forum Posts", "ZDInboxForumsIcon.png", ZuraDuzav::unreadPostCount());
  ZDTableSectionDescription::StaticCells cells;
  for (const ns::Ref<ZDFanClubCell>& cell : mRowCells) {
    if (cell) cells.emplace_back(cell.get());
  }
  return {ZDTableSectionDescription::sectionWithTitleAndStaticCells(std::nullopt, cells)};
}

ns::Ref<ui::ViewController> ZDInboxTopLevelController::onInvitations() {
  return ZDControllerLoader::load("Invitations");
}

ns::Ref<ui::ViewController> ZDInboxTopLevelController::onIMConversations() {
  return ZDControllerLoader::load("InboxIMConversations");
}

ns::Ref<ui::ViewController> ZDInboxTopLevelController::onForumPosts() {
  return ZDControllerLoader::load("InboxSubscribedForumThreads");
}

void ZDInboxTopLevelController::onCellWasClicked(ns::Object*, const ui::IndexPath& path) {
  const ui::TableViewCell* tapped = tableView().cellForRowAtIndexPath(path);
  ns::Ref<ui::ViewController> page;
  if (tapped != nullptr && tapped == mRowCells[kInvitations].get()) page = onInvitations();
  if (tapped != nullptr && tapped == mRowCells[kIMConversations].get()) page = onIMConversations();
  if (tapped != nullptr && tapped == mRowCells[kForumPosts].get()) page = onForumPosts();
  if (page && navigationController() != nullptr) navigationController()->pushViewController(page, true);
  tableView().deselectRowAtIndexPath(path, true);
}

void ZDInboxTopLevelController::somethingHappened(Row row, const char* key,
                                                  const ns::Notification& notification) {
  ZDFanClubCell* menu = mRowCells[row].get();
  const ns::Value value = notification.userInfo.objectForKey(key);
  if (menu == nullptr || menu->badgeView() == nullptr || value.isNull()) return;
  menu->badgeView()->setValue(value.intValue());
}
