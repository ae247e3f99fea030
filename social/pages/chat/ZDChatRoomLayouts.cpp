// The chat room pages' classes and layouts.
#include "social/pages/chat/ZDChatRoomLayouts.h"

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/pages/chat/ZDChatRoomChatMessageCell.h"
#include "social/pages/chat/ZDChatRoomDefinitionCell.h"
#include "social/pages/chat/ZDChatRoomInstanceCell.h"
#include "social/pages/chat/ZDChatRoomMessageBoxController.h"
#include "social/pages/common/ZDPageLayoutPieces.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::clear;
using zd_layout::colour;
using zd_layout::image;
using zd_layout::kAlignRight;
using zd_layout::kOwner;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;
using zd_layout::tagged;

// Describes the chat room message box and the chat room rows in code: each helper registers a
// class under a name, then layouts whose objects refer to that class by the same name.
// ZDRegisterChatRoomPages is the way in and passes its suffix to the helpers, which add it to the
// layout names but not to the class names. Tags, outlet names and action names tie the layouts to
// the controller and cell classes, so a name changed on one side must change on the other.
constexpr double kRoomRowHeight = 50;

// Registers two layouts for the box: one holding just the controller object, the other its view.
// With the suffix "-Big" they are "ChatRoomMessageBoxController-Big" and "ChatRoomMessageBox-Big".
void registerMessageBox(const std::string& suffix) {
  using Box = ZDChatRoomMessageBoxController;
  const std::string viewLayout = "ChatRoomMessageBox" + suffix;
  ui::ClassDescription& box =
      ui::ClassRegistry::registerClass<Box>("ZDChatRoomMessageBoxController", "ZDFormControllerHelper");
  // The controller needs its view layout's name when it is built, so a custom maker supplies it.
  // The name is captured by value because the maker can run after this function has returned.
  box.make = [viewLayout] { return ns::Ref<ns::Object>(ns::make<Box>(viewLayout)); };
  // These keys are the names that the view layout's connections use below; the setters they lead
  // to fill the controller's view members.
  box.outlets = {{"textEntryField", outlet(&Box::setTextEntryField)},
                 {"hideKeyboardButton", outlet(&Box::setHideKeyboardButton)},
                 {"backgroundView", outlet(&Box::setBackgroundView)}};
  box.actions = {{"toggleKeyboardNow", action(&Box::toggleKeyboardNow)}};
  ui::InterfaceFiles::registerLayout(
      "ChatRoomMessageBoxController" + suffix,
      ui::InterfaceLayout{{{"box", "ZDChatRoomMessageBoxController", {}, {}}}, {}, {}});
  // On the 320-wide layout the field ends at 8 + 262 = 270 and the button runs from 276 to 314, a
  // gap of 6 on either side of it. On a wider view the field takes up the extra width and the
  // button keeps to the right edge. The tag is the one populateViewDataMap uses to find the
  // message text.
  InterfaceObjectLayout field =
      tagged({"field",
              "UITextField",
              {{"frame", rect(8, 6, 262, 31)},
               {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
               {"borderStyle", 3},
               {"backgroundColor", colour(1, 1, 1, 1)}},
              {}},
             Box::kTextEntryTag);
  // Starts with the up arrow, which matches a controller whose keyboard is not yet shown.
  InterfaceObjectLayout toggle{"toggle",
                               "UIButton",
                               {{"frame", rect(276, 4, 38, 35)},
                                {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleLeftMargin)},
                                {"image", "ZDKeyboardUp.png"}},
                               {}};
  InterfaceObjectLayout background{"background",
                                   "UIView",
                                   {{"frame", rect(0, 0, 320, Box::kHeight)},
                                    {"backgroundColor", colour(0.914, 0.914, 0.914, 1)},
                                    {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)}},
                                   {}};
  // The background comes first among the children so that the field and the button lie over it.
  InterfaceObjectLayout root{"view",
                             "UIView",
                             {{"frame", rect(0, 0, 320, Box::kHeight)}, {"backgroundColor", clear()}},
                             {std::move(background), std::move(field), std::move(toggle)}};
  // The owner here is the controller. Its "view" outlet gets the root, the other outlets get the
  // children by their ids, and a touch released inside the button calls toggleKeyboardNow.
  ui::InterfaceFiles::registerLayout(viewLayout,
                                     ui::InterfaceLayout{{std::move(root)},
                                                         {{kOwner, "view", "view"},
                                                          {kOwner, "textEntryField", "field"},
                                                          {kOwner, "hideKeyboardButton", "toggle"},
                                                          {kOwner, "backgroundView", "background"}},
                                                         {{"toggle", ui::kControlEventTouchUpInside, kOwner,
                                                           "toggleKeyboardNow"}}});
}

void registerDefinitionCell(const std::string& suffix) {
  using Cell = ZDChatRoomDefinitionCell;
  ui::ClassRegistry::registerClass<Cell>("ZDChatRoomDefinitionCell", "UITableViewCell");
  // The cell finds its views by tag, so this layout needs no outlets and takes the tags from the
  // cell class. Icon and name are centred in the 50-high row: 7 + 36 + 7 and 14 + 22 + 14.
  ui::InterfaceFiles::registerLayout(
      "ChatRoomDefinitionCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDChatRoomDefinitionCell", "ChatRoomDefinition", kRoomRowHeight,
                                    {tagged(image("icon", "UIImageView", rect(10, 7, 36, 36)), Cell::kIconTag),
                                     tagged(resizing(label("name", rect(56, 14, 254, 22), 16, true),
                                                     ui::kAutoresizingFlexibleWidth),
                                            Cell::kNameTag)})},
                          {},
                          {}});
}

void registerInstanceCell(const std::string& suffix) {
  using Cell = ZDChatRoomInstanceCell;
  ui::ClassRegistry::registerClass<Cell>("ZDChatRoomInstanceCell", "UITableViewCell");
  // As in the definition row, but the name stops at 56 + 180 = 236 to leave room for the count,
  // which runs from 240 to 310. When the row widens the name stretches and the count moves with
  // the right edge. The icon's tag differs from the definition cell's, so each layout must use its
  // own cell's constants.
  ui::InterfaceFiles::registerLayout(
      "ChatRoomInstanceCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDChatRoomInstanceCell", "ChatRoomInstance", kRoomRowHeight,
                                    {tagged(image("icon", "UIImageView", rect(10, 7, 36, 36)), Cell::kIconTag),
                                     tagged(resizing(label("name", rect(56, 14, 180, 22), 16, true),
                                                     ui::kAutoresizingFlexibleWidth),
                                            Cell::kNameTag),
                                     tagged(resizing(label("count", rect(240, 14, 70, 22), 14, true, kAlignRight),
                                                     ui::kAutoresizingFlexibleLeftMargin),
                                            Cell::kCountTag)})},
                          {},
                          {}});
}

void registerMessageCell(const std::string& suffix) {
  using Cell = ZDChatRoomChatMessageCell;
  ui::ClassDescription& cell =
      ui::ClassRegistry::registerClass<Cell>("ZDChatRoomChatMessageCell", "UITableViewCell");
  // Unlike the other two rows, this cell gets its views through outlets, and its buttons call back
  // into the cell itself.
  cell.outlets = {{"profilePictureView", outlet(&Cell::setProfilePictureView)},
                  {"gamePictureView", outlet(&Cell::setGamePictureView)},
                  {"playerNameLabel", outlet(&Cell::setPlayerNameLabel)},
                  {"gameNameLabel", outlet(&Cell::setGameNameLabel)},
                  {"chatMessageLabel", outlet(&Cell::setChatMessageLabel)},
                  {"playerNameButton", outlet(&Cell::setPlayerNameButton)},
                  {"gameNameButton", outlet(&Cell::setGameNameButton)}};
  cell.actions = {{"onClickedGameName", action(&Cell::onClickedGameName)},
                  {"onClickedRivezName", action(&Cell::onClickedRivezName)}};
  // The small game picture starts at 34, inside the profile picture that ends at 50, so it
  // overlaps the lower right corner and is listed after it. Each button has the same frame as the
  // label it serves and comes later in the list: the label shows the name and the button above it
  // takes the tap. If a label's frame changes, its button's frame must change too.
  ui::InterfaceFiles::registerLayout(
      "ChatRoomChatMessageCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDChatRoomChatMessageCell", "ChatRoomChatMessage", Cell::kMinimumHeight,
                    {image("profile", "ZDImageView", rect(6, 6, 44, 44)),
                     image("game", "ZDImageView", rect(34, 34, 20, 20)),
                     label("player", rect(60, 5, 120, 16), 12, true),
                     label("gameName", rect(180, 5, 130, 16), 12, true, zd_layout::kAlignLeft, 1,
                           colour(0.15, 0.35, 0.65, 1)),
                     resizing(label("message", rect(60, 23, 250, 16), 13, false, zd_layout::kAlignLeft, 0),
                              ui::kAutoresizingFlexibleWidth),
                     {"playerButton", "UIButton", {{"frame", rect(60, 5, 120, 16)}}, {}},
                     {"gameButton", "UIButton", {{"frame", rect(180, 5, 130, 16)}}, {}}})},
          {{"cell", "profilePictureView", "profile"},
           {"cell", "gamePictureView", "game"},
           {"cell", "playerNameLabel", "player"},
           {"cell", "gameNameLabel", "gameName"},
           {"cell", "chatMessageLabel", "message"},
           {"cell", "playerNameButton", "playerButton"},
           {"cell", "gameNameButton", "gameButton"}},
          {{"playerButton", ui::kControlEventTouchUpInside, "cell", "onClickedRivezName"},
           {"gameButton", ui::kControlEventTouchUpInside, "cell", "onClickedGameName"}}});
}

}  // namespace

// A layout is registered only under the suffix given here, so the page loader has to ask for the
// same one.
void ZDRegisterChatRoomPages(const std::string& assetFileSuffix) {
  registerMessageBox(assetFileSuffix);
  registerDefinitionCell(assetFileSuffix);
  registerInstanceCell(assetFileSuffix);
  registerMessageCell(assetFileSuffix);
}
