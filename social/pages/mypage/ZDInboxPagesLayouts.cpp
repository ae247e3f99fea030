// The own page's and the inbox's classes and layouts. The own page is a column of bevelled buttons
// under the banner; the friends and inbox buttons carry a red badge at their right end.
#include "social/pages/mypage/ZDInboxPagesLayouts.h"

#include <utility>
#include <vector>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/mypage/ZDInboxCell.h"
#include "social/pages/mypage/ZDInboxIMActionCell.h"
#include "social/pages/mypage/ZDInboxIMConversationsController.h"
#include "social/pages/mypage/ZDInboxSubscribedForumThreadsController.h"
#include "social/pages/mypage/ZDInboxTopLevelController.h"
#include "social/pages/mypage/ZDMyRivezController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::image;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::kOwner;
using zd_layout::kTouchUpInside;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;
using zd_layout::tagged;

struct MyPageButton {
  const char* identifier;
  const char* title;
  const char* actionName;
  // The badge's identifier and the page's outlet for it; null for none.
  const char* badgeOutlet;
};

constexpr MyPageButton kMyPageButtons[] = {
    {"friends", "My Friends", "onMyFriends", "friendsBadge"},
    {"games", "My Games", "onMyGames", nullptr},
    {"inbox", "Inbox", "onMessageCenter", "inboxBadge"},
    {"settings", "Settings", "onSettings", nullptr},
    {"help", "Help", "onHelp", nullptr},
};

ui::InterfaceLayout myPageLayout() {
  constexpr double kTop = 16;
  constexpr double kStep = 62;
  std::vector<InterfaceObjectLayout> subviews;
  subviews.push_back(
      resizing({"background", "ZDButtonPanelPatternedGradientView", {{"frame", rect(0, 0, 320, 367)}}, {}},
               kFlexibleSize));
  std::vector<ui::InterfaceOutlet> outlets{{kOwner, "view", "view"}};
  std::vector<ui::InterfaceAction> actions;
  double y = kTop;
  for (const MyPageButton& button : kMyPageButtons) {
    subviews.push_back(resizing(
        {button.identifier, "ZDBevelButton", {{"frame", rect(10, y, 300, 50)}, {"title", button.title}}, {}},
        kFlexibleWidth));
    actions.push_back({button.identifier, kTouchUpInside, kOwner, button.actionName});
    if (button.badgeOutlet != nullptr) {
      const std::string badge = std::string(button.identifier) + "Badge";
      subviews.push_back({badge, "ZDRedBadgeView", {{"frame", rect(270, y + 10, 0, 0)}}, {}});
      outlets.push_back({kOwner, button.badgeOutlet, badge});
    }
    y += kStep;
  }
  // What of the player's records waits, and for what: shown only while some do.
  InterfaceObjectLayout waiting = resizing(
      label("waiting", rect(10, y - 10, 300, 48), 10, false, zd_layout::kAlignCentre, 4), kFlexibleWidth);
  waiting.properties.push_back({"hidden", true});
  subviews.push_back(std::move(waiting));
  outlets.push_back({kOwner, "waitingLabel", "waiting"});
  InterfaceObjectLayout view =
      resizing({"view", "UIView", {{"frame", rect(0, 0, 320, 367)}}, std::move(subviews)}, kFlexibleSize);
  return ui::InterfaceLayout{{std::move(view)}, std::move(outlets), std::move(actions)};
}

void registerMyPage(const std::string& suffix) {
  using Page = ZDMyRivezController;
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDMyRivezController", "UIViewController");
  page.outlets = {{"friendsBadge", outlet(&Page::setFriendsBadge)},
                  {"inboxBadge", outlet(&Page::setInboxBadge)},
                  {"waitingLabel", outlet(&Page::setWaitingLabel)}};
  page.actions = {{"onMyFriends", action(&Page::onMyFriends)},
                  {"onMyGames", action(&Page::onMyGames)},
                  {"onMessageCenter", action(&Page::onMessageCenter)},
                  {"onSettings", action(&Page::onSettings)},
                  {"onHelp", action(&Page::onHelp)}};
  const std::string layoutName = "MyRivez" + suffix;
  ui::InterfaceFiles::registerLayout(layoutName, myPageLayout());
  ZDControllerLoader::registerController("ZDMyRivezController", [layoutName] {
    return ns::Ref<ui::ViewController>(Page::pageWithLayout(layoutName));
  });
}

void registerInboxCell(const std::string& suffix) {
  using Cell = ZDInboxCell;
  ui::ClassDescription& cell = ui::ClassRegistry::registerClass<Cell>("ZDInboxCell", "UITableViewCell");
  cell.outlets = {{"iconView", outlet(&Cell::setIconView)},
                  {"typeLabel", outlet(&Cell::setTypeLabel)},
                  {"titleLabel", outlet(&Cell::setTitleLabel)},
                  {"bodyPreviewLabel", outlet(&Cell::setBodyPreviewLabel)},
                  {"profilePictureView", outlet(&Cell::setProfilePictureView)},
                  {"unreadBadge", outlet(&Cell::setUnreadBadge)},
                  {"expandButton", outlet(&Cell::setExpandButton)}};
  cell.actions = {{"toggleExpansion", action(&Cell::toggleExpansion)}};
  ui::InterfaceFiles::registerLayout(
      "InboxCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDInboxCell", "Inbox", ZDInboxCell::kMinimumHeight,
                    {image("icon", "UIImageView", rect(4, 4, ZDInboxCell::kConversationIconWidth, 46)),
                     image("picture", "ZDImageView", rect(10, 8, 38, 38), std::nullopt, true),
                     label("type", rect(74, 4, 150, 13), 10, false),
                     label("title", rect(74, 17, 196, 17), 14, true, zd_layout::kAlignLeft, 2),
                     label("preview", rect(74, 34, 196, 15), 12, false, zd_layout::kAlignLeft, 2),
                     {"badge", "ZDRedBadgeView", {{"frame", rect(236, 2, 0, 0)}}, {}},
                     {"expand", "UIButton", {{"frame", rect(276, 12, 36, 30)}, {"hidden", true}}, {}}})},
          {{"cell", "iconView", "icon"},
           {"cell", "typeLabel", "type"},
           {"cell", "titleLabel", "title"},
           {"cell", "bodyPreviewLabel", "preview"},
           {"cell", "profilePictureView", "picture"},
           {"cell", "unreadBadge", "badge"},
           {"cell", "expandButton", "expand"}},
          {{"expand", kTouchUpInside, "cell", "toggleExpansion"}}});
}

void registerActionCell(const std::string& suffix) {
  ui::ClassRegistry::registerClass<ZDInboxIMActionCell>("ZDInboxIMActionCell", "ZDTableCellHelperActionCell");
  InterfaceObjectLayout remove =
      tagged(zd_layout::button("delete", "ZDRedBorderedButton", rect(200, 8, 100, 30), "Delete"),
             ZDInboxController::kDeleteActionTag);
  ui::InterfaceFiles::registerLayout(
      "InboxActionCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDInboxIMActionCell", "InboxAction", 46, {std::move(remove)})},
                          {},
                          {{"delete", kTouchUpInside, "cell", "buttonPressed:"}}});
}

}  // namespace

void ZDRegisterInboxPages(const std::string& assetFileSuffix) {
  registerMyPage(assetFileSuffix);
  ZDControllerLoader::registerPageClass<ZDInboxTopLevelController>("ZDInboxTopLevelController");
  ZDControllerLoader::registerPageClass<ZDInboxIMConversationsController>("ZDInboxIMConversationsController");
  ZDControllerLoader::registerPageClass<ZDInboxSubscribedForumThreadsController>(
      "ZDInboxSubscribedForumThreadsController");
  registerInboxCell(assetFileSuffix);
  registerActionCell(assetFileSuffix);
}
