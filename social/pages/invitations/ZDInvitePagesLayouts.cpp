// The invite flow's classes and layouts.
#include "social/pages/invitations/ZDInvitePagesLayouts.h"

#include <vector>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDCheckBox.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/invitations/ZDContactCell.h"
#include "social/pages/invitations/ZDInvitationsController.h"
#include "social/pages/invitations/ZDInviteCell.h"
#include "social/pages/invitations/ZDInviteCompleteController.h"
#include "social/pages/invitations/ZDInviteFriendsController.h"
#include "social/pages/invitations/ZDInviteFriendsHeaderController.h"
#include "social/pages/invitations/ZDInviteNotificationController.h"
#include "social/pages/invitations/ZDSelectContactsToInviteController.h"
#include "social/pages/invitations/ZDSelectContactsToInviteHeaderController.h"
#include "social/pages/invitations/ZDSelectFriendsToInviteController.h"
#include "social/pages/invitations/ZDSelectInviteTypeCell.h"
#include "social/pages/invitations/ZDSelectInviteTypeController.h"
#include "social/pages/invitations/ZDSelectInviteTypeHeaderController.h"
#include "social/pages/invitations/ZDSelectableContactCell.h"
#include "social/pages/invitations/ZDViewInviteController.h"

namespace {

using ui::InterfaceObjectLayout;
using ui::InterfaceOutlet;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::headerView;
using zd_layout::image;
using zd_layout::kAlignCentre;
using zd_layout::kAlignLeft;
using zd_layout::kOwner;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::registerHeaderClass;
using zd_layout::white;

constexpr const char* kIconFrame = "ZDInviteIconFrame.png";

// The icon in its frame at the left of a header or page.
std::vector<InterfaceObjectLayout> framedIcon(double x, double y) {
  return {image("iconFrame", "UIImageView", rect(x, y, 64, 64), std::string(kIconFrame)),
          image("icon", "ZDImageView", rect(x + 7, y + 7, 50, 50))};
}

void registerTypeHeader(const std::string& suffix) {
  using Header = ZDSelectInviteTypeHeaderController;
  ui::ClassDescription& header = registerHeaderClass<Header>("SelectInviteTypeHeader", suffix, nullptr);
  header.outlets = {{"inviteIconFrame", outlet(&Header::setInviteIconFrame)},
                    {"inviteIcon", outlet(&Header::setInviteIcon)},
                    {"enticeLabel", outlet(&Header::setEnticeLabel)}};
  std::vector<InterfaceObjectLayout> views = framedIcon(10, 10);
  views.push_back(label("entice", rect(84, 10, 226, 64), 13, false, kAlignLeft, 4, white()));
  ui::InterfaceFiles::registerLayout("SelectInviteTypeHeader" + suffix,
                                     ui::InterfaceLayout{{headerView(84, std::move(views))},
                                                         {{kOwner, "view", "view"},
                                                          {kOwner, "inviteIconFrame", "iconFrame"},
                                                          {kOwner, "inviteIcon", "icon"},
                                                          {kOwner, "enticeLabel", "entice"}},
                                                         {}});
}

void registerComposeHeader(const std::string& suffix) {
  using Header = ZDInviteFriendsHeaderController;
  ui::ClassDescription& header =
      registerHeaderClass<Header>("InviteFriendsHeader", suffix, "inviteFriendsController");
  header.outlets = {{"inviteText", outlet(&Header::setInviteText)},
                    {"titleLabel", outlet(&Header::setTitleLabel)},
                    {"inviteFriendsController", outlet(&Header::setInviteFriendsController)},
                    {"touchReceiver", outlet(&Header::setTouchReceiver)}};
  InterfaceObjectLayout text{"text",
                             "UITextView",
                             {{"frame", rect(10, 36, 300, 80)}, {"backgroundColor", colour(1, 1, 1, 1)}},
                             {}};
  // Behind the rest, so that a tap anywhere else on the header reaches the header.
  InterfaceObjectLayout touches{"touches",
                                "ZDTouchReceiverView",
                                {{"frame", rect(0, 0, 320, 126)},
                                 {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth |
                                                                       ui::kAutoresizingFlexibleHeight)}},
                                {}};
  ui::InterfaceFiles::registerLayout(
      "InviteFriendsHeader" + suffix,
      ui::InterfaceLayout{{headerView(126, {std::move(touches),
                                            label("title", rect(10, 8, 300, 22), 15, true, kAlignLeft, 1, white()),
                                            std::move(text)})},
                          {{kOwner, "view", "view"},
                           {kOwner, "titleLabel", "title"},
                           {kOwner, "inviteText", "text"},
                           {kOwner, "touchReceiver", "touches"}},
                          {}});
}

void registerContactsHeader(const std::string& suffix) {
  using Header = ZDSelectContactsToInviteHeaderController;
  ui::ClassDescription& header =
      registerHeaderClass<Header>("SelectContactsToInviteHeader", suffix, "contactInviteController");
  header.outlets = {{"addContactButton", outlet(&Header::setAddContactButton)},
                    {"addContactLabel", outlet(&Header::setAddContactLabel)},
                    {"addContactIcon", outlet(&Header::setAddContactIcon)},
                    {"contactInviteController", outlet(&Header::setContactInviteController)}};
  header.actions = {{"addContact", action(&Header::addContact)}};
  InterfaceObjectLayout hint = label("hint", rect(10, 62, 300, 32), 12, false, kAlignCentre, 2, white());
  hint.properties.push_back({"text", "Choose a phone number or e-mail address from your contacts."});
  ui::InterfaceFiles::registerLayout(
      "SelectContactsToInviteHeader" + suffix,
      ui::InterfaceLayout{
          {headerView(114, {zd_layout::button("add", "ZDGreenButton", rect(10, 10, 300, 44), "Add Contact"),
                            image("addIcon", "UIImageView", rect(20, 20, 24, 24),
                                  std::string("ZDSelectInviteTypePhone.png")),
                            std::move(hint)})},
          {{kOwner, "view", "view"},
           {kOwner, "addContactButton", "add"},
           {kOwner, "addContactIcon", "addIcon"},
           {kOwner, "addContactLabel", "hint"}},
          {{"add", ui::kControlEventTouchUpInside, kOwner, "addContact"}}});
}

void registerTypeCell(const std::string& suffix) {
  using Cell = ZDSelectInviteTypeCell;
  ui::ClassRegistry::registerClass<Cell>("ZDSelectInviteTypeCell", "UITableViewCell").outlets = {
      {"iconView", outlet(&Cell::setIconView)},
      {"titleLabel", outlet(&Cell::setTitleLabel)},
      {"amountSelectedLabel", outlet(&Cell::setAmountSelectedLabel)}};
  ui::InterfaceFiles::registerLayout(
      "SelectInviteTypeCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDSelectInviteTypeCell", "SelectInviteType", 60,
                                    {image("icon", "UIImageView", rect(10, 10, 40, 40)),
                                     label("title", rect(60, 8, 240, 22), 16, true),
                                     label("amount", rect(60, 32, 240, 18), 12, false)})},
                          {{"cell", "iconView", "icon"}, {"cell", "titleLabel", "title"}, {"cell", "amountSelectedLabel", "amount"}},
                          {}});
}

// The contact's picture, name over the number or e-mail with its mark; moved right by `left` to
// leave room for a check box.
std::vector<InterfaceObjectLayout> contactRowViews(double left) {
  return {image("picture", "ZDImageView", rect(left + 5, 5, 50, 50)),
          label("name", rect(left + 62, 8, 250 - left, 22), 15, true),
          image("mark", "UIImageView", rect(left + 62, 34, 16, 16)),
          label("value", rect(left + 82, 32, 230 - left, 20), 12, false)};
}

template <typename Cell>
void addContactOutlets(ui::ClassDescription& description) {
  description.outlets = {{"profilePictureView", outlet<Cell, ZDImageView>(&Cell::setProfilePictureView)},
                         {"nameLabel", outlet<Cell, ui::Label>(&Cell::setNameLabel)},
                         {"numberOrEmail", outlet<Cell, ui::Label>(&Cell::setNumberOrEmail)},
                         {"phoneOrEmailIcon", outlet<Cell, ui::ImageView>(&Cell::setPhoneOrEmailIcon)}};
}

std::vector<InterfaceOutlet> contactRowOutlets() {
  return {{"cell", "profilePictureView", "picture"},
          {"cell", "nameLabel", "name"},
          {"cell", "numberOrEmail", "value"},
          {"cell", "phoneOrEmailIcon", "mark"}};
}

void registerContactCells(const std::string& suffix) {
  addContactOutlets<ZDContactCell>(ui::ClassRegistry::registerClass<ZDContactCell>("ZDContactCell", "UITableViewCell"));
  ui::InterfaceFiles::registerLayout(
      "ContactCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDContactCell", "Contact", 60, contactRowViews(0))}, contactRowOutlets(), {}});

  ui::ClassDescription& selectable =
      ui::ClassRegistry::registerClass<ZDSelectableContactCell>("ZDSelectableContactCell", "ZDContactCell");
  addContactOutlets<ZDContactCell>(selectable);
  selectable.outlets["checkbox"] = outlet(&ZDSelectableContactCell::setCheckbox);
  std::vector<InterfaceObjectLayout> views = contactRowViews(34);
  views.push_back(image("checkbox", "UIImageView", rect(8, 18, 24, 24), std::string(zd_checkbox::kUncheckedImage)));
  std::vector<InterfaceOutlet> outlets = contactRowOutlets();
  outlets.push_back({"cell", "checkbox", "checkbox"});
  ui::InterfaceFiles::registerLayout(
      "SelectableContactCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDSelectableContactCell", "SelectableContact", 60, std::move(views))}, std::move(outlets), {}});
}

// The confirmation: the framed icon over the message page's title, message and continue button.
void registerCompletePage(const std::string& suffix) {
  using Page = ZDInviteCompleteController;
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<Page>("ZDInviteCompleteController",
                                                                      "ZDShowMessageAndReturnController");
  page.outlets = {{"messageLabel", outlet(&ZDShowMessageAndReturnController::setMessageLabel)},
                  {"messageTitleLabel", outlet(&ZDShowMessageAndReturnController::setMessageTitleLabel)},
                  {"continueButton", outlet(&ZDShowMessageAndReturnController::setContinueButton)},
                  {"inviteIconFrame", outlet(&Page::setInviteIconFrame)},
                  {"inviteIcon", outlet(&Page::setInviteIcon)}};
  page.actions = {{"clickedContinue", action(&ZDShowMessageAndReturnController::clickedContinue)}};
  ZDControllerLoader::registerPageClass<Page>("ZDInviteCompleteController");
  std::vector<InterfaceObjectLayout> views = framedIcon(128, 30);
  views.push_back(label("title", rect(20, 110, 280, 30), 20, true, kAlignCentre, 1, white()));
  views.push_back(label("message", rect(20, 150, 280, 60), 16, false, kAlignCentre, 3, white()));
  views.push_back(zd_layout::button("continue", "ZDGreenBorderedButton", rect(80, 230, 160, 40), "OK"));
  ui::InterfaceFiles::registerLayout(
      "InviteComplete" + suffix,
      ui::InterfaceLayout{{{"view",
                            "UIView",
                            {{"frame", rect(0, 0, 320, 480)},
                             {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth |
                                                                   ui::kAutoresizingFlexibleHeight)},
                             {"backgroundColor", colour(0, 0, 0, 0)},
                             {"opaque", false}},
                            std::move(views)}},
                          {{kOwner, "view", "view"},
                           {kOwner, "inviteIconFrame", "iconFrame"},
                           {kOwner, "inviteIcon", "icon"},
                           {kOwner, "messageTitleLabel", "title"},
                           {kOwner, "messageLabel", "message"},
                           {kOwner, "continueButton", "continue"}},
                          {{"continue", ui::kControlEventTouchUpInside, kOwner, "clickedContinue"}}});
}

// The sender's picture at the left; the game over who invited and the message; the freshness mark
// in the top right corner.
void registerInviteCell(const std::string& suffix) {
  using Cell = ZDInviteCell;
  ui::ClassRegistry::registerClass<Cell>("ZDInviteCell", "UITableViewCell").outlets = {
      {"inviteIcon", outlet(&Cell::setInviteIcon)},
      {"gameTitle", outlet(&Cell::setGameTitle)},
      {"invitedBy", outlet(&Cell::setInvitedBy)},
      {"userMessage", outlet(&Cell::setUserMessage)},
      {"freshnessIndicator", outlet(&Cell::setFreshnessIndicator)}};
  ui::InterfaceFiles::registerLayout(
      "InviteCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDInviteCell", "Invite", 70,
                                    {image("icon", "ZDImageView", rect(8, 10, 50, 50)),
                                     label("game", rect(66, 4, 220, 20), 15, true),
                                     label("by", rect(66, 24, 240, 16), 11, false),
                                     label("message", rect(66, 40, 240, 28), 12, false, kAlignLeft, 2),
                                     image("fresh", "UIImageView", rect(294, 8, 16, 16),
                                           std::string("ZDChallengeIconNew.png"), true)})},
                          {{"cell", "inviteIcon", "icon"},
                           {"cell", "gameTitle", "game"},
                           {"cell", "invitedBy", "by"},
                           {"cell", "userMessage", "message"},
                           {"cell", "freshnessIndicator", "fresh"}},
                          {}});
}

// A panel in the middle of the screen: the sender's picture beside the header over the text, and
// the button that closes it.
void registerNotification(const std::string& suffix) {
  using Page = ZDInviteNotificationController;
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<Page>("ZDInviteNotificationController", "UIViewController");
  page.outlets = {{"bgImage", outlet(&Page::setBgImage)},
                  {"userIcon", outlet(&Page::setUserIcon)},
                  {"notificationText", outlet(&Page::setNotificationText)},
                  {"headerText", outlet(&Page::setHeaderText)}};
  page.actions = {{"dismiss", action(&Page::dismiss)}};
  ZDControllerLoader::registerPageClass<Page>("ZDInviteNotificationController");
  ui::InterfaceFiles::registerLayout(
      "InviteNotification" + suffix,
      ui::InterfaceLayout{
          {{"view",
            "UIView",
            {{"frame", rect(0, 0, 320, 480)}, {"backgroundColor", colour(0, 0, 0, 0.4)}, {"opaque", false}},
            {image("background", "UIImageView", rect(20, 140, 280, 200),
                   std::string("ZDChallengeSpeechBubble.png")),
             image("user", "ZDImageView", rect(36, 156, 50, 50)),
             label("header", rect(96, 156, 190, 22), 15, true),
             label("text", rect(96, 180, 190, 80), 12, false, kAlignLeft, 4),
             zd_layout::button("close", "ZDGreenButton", rect(80, 280, 160, 44), "OK")}}},
          {{kOwner, "view", "view"},
           {kOwner, "bgImage", "background"},
           {kOwner, "userIcon", "user"},
           {kOwner, "headerText", "header"},
           {kOwner, "notificationText", "text"}},
          {{"close", ui::kControlEventTouchUpInside, kOwner, "dismiss"}}});
}

}  // namespace

void ZDRegisterInvitePages(const std::string& assetFileSuffix) {
  ZDControllerLoader::registerPageClass<ZDSelectInviteTypeController>("ZDSelectInviteTypeController");
  ZDControllerLoader::registerPageClass<ZDSelectFriendsToInviteController>("ZDSelectFriendsToInviteController");
  ZDControllerLoader::registerPageClass<ZDSelectContactsToInviteController>("ZDSelectContactsToInviteController");
  ZDControllerLoader::registerPageClass<ZDInviteFriendsController>("ZDInviteFriendsController");
  ZDControllerLoader::registerController("ZDHeaderedFullscreenImportFriendsMessageController", [] {
    return ns::Ref<ui::ViewController>(ZDFullScreenImportFriendsMessage::headeredPage());
  });
  registerTypeHeader(assetFileSuffix);
  registerComposeHeader(assetFileSuffix);
  registerContactsHeader(assetFileSuffix);
  registerTypeCell(assetFileSuffix);
  registerContactCells(assetFileSuffix);
  registerCompletePage(assetFileSuffix);
  ZDControllerLoader::registerPageClass<ZDInvitationsController>("ZDInvitationsController");
  ZDControllerLoader::registerPageClass<ZDViewInviteController>("ZDViewInviteController");
  registerInviteCell(assetFileSuffix);
  registerNotification(assetFileSuffix);
}
