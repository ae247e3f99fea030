// The friend pages' registrations, and the layouts of the user and who's-playing rows.
#include "social/pages/friends/ZDFriendPagesRegistration.h"

#include <utility>
#include <vector>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDTableRegistration.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/common/ZDSelectableUserCell.h"
#include "social/pages/common/ZDUserCell.h"
#include "social/pages/firstrun/ZDUseNewOrOldAccountController.h"
#include "social/pages/friends/ZDFindUserController.h"
#include "social/pages/friends/ZDFindUserHeaderController.h"
#include "social/pages/friends/ZDFriendsController.h"
#include "social/pages/friends/ZDFriendsHeaderController.h"
#include "social/pages/friends/ZDImportFriendsController.h"
#include "social/pages/friends/ZDWhosPlayingCell.h"
#include "social/pages/friends/ZDWhosPlayingController.h"

namespace {

using ui::InterfaceObjectLayout;
using ui::InterfaceOutlet;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::image;
using zd_layout::kAlignLeft;
using zd_layout::kAlignRight;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;

// Builds the rows that list users and registers them, along with the classes of the friend pages,
// under the names by which they are later looked up. The plain and the check box user rows share
// one set of views and outlets, produced by userRowViews and userRowOutlets; the who's-playing row
// has its own. Views, outlets and setters are tied together by strings alone: an outlet's last
// name must match a view in the layout, and its middle name a key in the class's outlet map.
// ZDRegisterFriendPages runs it all and appends the same suffix to each layout name built here.
constexpr double kFriendRowHeight = 60;

// Kept at the row's right edge when the row is narrower than its layout.
InterfaceObjectLayout atRightEdge(InterfaceObjectLayout object) {
  // The flexible left margin takes up the whole change in width, so the view keeps its own width
  // and its distance from the right edge. In a row 40 points narrower than its layout, the score
  // label moves from x 252 to 212.
  object.properties.emplace_back("autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleLeftMargin));
  return object;
}

const ns::Value& onlineColour() {
  // Built on the first call and shared afterwards, so no colour is made during static
  // initialisation, and the returned reference stays valid.
  static const ns::Value green = colour(0.1, 0.55, 0.2, 1);
  return green;
}

// The user row's views, moved right by `left` to leave room for a check box.
std::vector<InterfaceObjectLayout> userRowViews(double left) {
  // The name and last-played labels lose in width what they gain in x, so their right edges stay
  // put: the name ends at 232, just before the score icon at 236, and the last-played line at 262.
  // With left = 34 the name starts at 96 and is 136 wide. The icon and the score ignore `left`, as
  // they belong to the right edge.
  return {
      image("picture", "ZDImageView", rect(left + 5, 5, 50, 50)),
      image("relationship", "ZDUserRelationshipIndicator", rect(left + 41, 41, 16, 16), std::nullopt, true),
      label("name", rect(left + 62, 6, 170 - left, 20), 15, true),
      label("lastPlayed", rect(left + 62, 26, 200 - left, 16), 12, false),
      label("online", rect(left + 62, 42, 80, 14), 11, true, kAlignLeft, 1, onlineColour()),
      label("relationshipDescription", rect(left + 140, 42, 100, 14), 11, false),
      image("presence", "UIImageView", rect(left + 45, 5, 10, 10), std::nullopt, true),
      atRightEdge(image("scoreIcon", "UIImageView", rect(236, 9, 14, 14), "ZDRivezScoreIcon.png")),
      atRightEdge(label("score", rect(252, 6, 58, 20), 14, true, kAlignRight))};
}

// Returns a fresh list on each call, so the selectable row can append its check box without
// changing the plain row. The last name of each entry has to be one given to a view in
// userRowViews.
std::vector<InterfaceOutlet> userRowOutlets() {
  return {{"cell", "nameLabel", "name"},
          {"cell", "profilePictureView", "picture"},
          {"cell", "gamerScoreLabel", "score"},
          {"cell", "rivezScoreIconImageView", "scoreIcon"},
          {"cell", "lastPlayedGameLabel", "lastPlayed"},
          {"cell", "onlineLabel", "online"},
          {"cell", "relationshipIndicator", "relationship"},
          {"cell", "relationshipDescription", "relationshipDescription"},
          {"cell", "presenceIcon", "presence"}};
}

// Cell is the class whose setters are bound, which need not be the class being described: both
// callers pass ZDUserCell, one of them for the selectable cell's description.
template <typename Cell>
void addUserOutlets(ui::ClassDescription& description) {
  // This assigns the whole map and drops outlets set before it, so a class with more outlets must
  // add them afterwards.
  description.outlets = {
      {"nameLabel", outlet<Cell, ui::Label>(&Cell::setNameLabel)},
      {"profilePictureView", outlet<Cell, ZDImageView>(&Cell::setProfilePictureView)},
      {"gamerScoreLabel", outlet<Cell, ui::Label>(&Cell::setGamerScoreLabel)},
      {"rivezScoreIconImageView", outlet<Cell, ui::ImageView>(&Cell::setRivezScoreIconImageView)},
      {"lastPlayedGameLabel", outlet<Cell, ui::Label>(&Cell::setLastPlayedGameLabel)},
      {"onlineLabel", outlet<Cell, ui::Label>(&Cell::setOnlineLabel)},
      {"relationshipIndicator", outlet<Cell, ZDUserRelationshipIndicator>(&Cell::setRelationshipIndicator)},
      {"relationshipDescription", outlet<Cell, ui::Label>(&Cell::setRelationshipDescription)},
      {"presenceIcon", outlet<Cell, ui::ImageView>(&Cell::setPresenceIcon)}};
}

// Registers the plain user row first, then the same row moved right with a check box in front. The
// second class names "ZDUserCell" as its parent, which the first registration has just supplied.
void registerUserCells(const std::string& suffix) {
  addUserOutlets<ZDUserCell>(ui::ClassRegistry::registerClass<ZDUserCell>("ZDUserCell", "UITableViewCell"));
  ui::InterfaceFiles::registerLayout(
      "UserCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDUserCell", "User", kFriendRowHeight, userRowViews(0))}, userRowOutlets(), {}});

  ui::ClassDescription& selectable =
      ui::ClassRegistry::registerClass<ZDSelectableUserCell>("ZDSelectableUserCell", "ZDUserCell");
  // Has to precede the next line, because it replaces the map and would throw away the "checkbox"
  // entry.
  addUserOutlets<ZDUserCell>(selectable);
  selectable.outlets["checkbox"] = outlet(&ZDSelectableUserCell::setCheckbox);
  // The check box spans x 8 to 32, so a shift of 34 puts the picture at 39 and leaves 7 points
  // between them.
  std::vector<InterfaceObjectLayout> views = userRowViews(34);
  // Starts with the unchecked image. At y 18 and 24 high, it is centred in the 60 point row.
  views.push_back(
      image("checkbox", "UIImageView", rect(8, 18, 24, 24), ZDSelectableUserCell::kUncheckedImage));
  std::vector<InterfaceOutlet> outlets = userRowOutlets();
  // Ties the view named "checkbox" above to the setter stored under the same key in the class
  // description.
  outlets.push_back({"cell", "checkbox", "checkbox"});
  ui::InterfaceFiles::registerLayout("SelectableUserCell" + suffix,
                                     ui::InterfaceLayout{{cellRoot("ZDSelectableUserCell", "SelectableUser",
                                                                   kFriendRowHeight, std::move(views))},
                                                         std::move(outlets),
                                                         {}});
}

// Follows the pattern of the user row, but carries two scores at the right edge: "appScore" large
// and bold on top, "score" smaller and grey beneath it. The outlet names cross over here:
// "gamerScoreLabel" goes to the grey one.
void registerWhosPlayingCell(const std::string& suffix) {
  using Cell = ZDWhosPlayingCell;
  ui::ClassRegistry::registerClass<Cell>("ZDWhosPlayingCell", "UITableViewCell").outlets = {
      {"nameLabel", outlet(&Cell::setNameLabel)},
      {"profilePictureView", outlet(&Cell::setProfilePictureView)},
      {"lastPlayedGameLabel", outlet(&Cell::setLastPlayedGameLabel)},
      {"appGamerScoreLabel", outlet(&Cell::setAppGamerScoreLabel)},
      {"gamerScoreLabel", outlet(&Cell::setGamerScoreLabel)},
      {"onlineLabel", outlet(&Cell::setOnlineLabel)}};
  // The name and last-played labels run from 62 to 232, exactly where the two scores begin, so the
  // texts on the left and right don't overlap at full width. Both scores end at 310 and are
  // right-aligned, which lines up their last digits.
  ui::InterfaceFiles::registerLayout(
      "WhosPlayingCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDWhosPlayingCell", "WhosPlaying", kFriendRowHeight,
                    {image("picture", "ZDImageView", rect(5, 5, 50, 50)),
                     label("name", rect(62, 6, 170, 20), 15, true),
                     label("lastPlayed", rect(62, 26, 170, 16), 12, false),
                     label("online", rect(62, 42, 80, 14), 11, true, kAlignLeft, 1, onlineColour()),
                     atRightEdge(label("appScore", rect(232, 6, 78, 20), 14, true, kAlignRight)),
                     atRightEdge(label("score", rect(232, 30, 78, 16), 12, false, kAlignRight, 1,
                                       colour(0.35, 0.35, 0.38, 1)))})},
          {{"cell", "nameLabel", "name"},
           {"cell", "profilePictureView", "picture"},
           {"cell", "lastPlayedGameLabel", "lastPlayed"},
           {"cell", "appGamerScoreLabel", "appScore"},
           {"cell", "gamerScoreLabel", "score"},
           {"cell", "onlineLabel", "online"}},
          {}});
}

}  // namespace

// The suffix must be the one the pages use when they ask for their layouts;
// ZDImportFriendsController, for one, appends ZDUserInterfaceHooks::kAssetFileSuffix.
void ZDRegisterFriendPages(const std::string& assetFileSuffix) {
  registerUserCells(assetFileSuffix);
  registerWhosPlayingCell(assetFileSuffix);
  ZDRegisterSectionHeaderLayout("WhosPlayingSectionHeaderView" + assetFileSuffix, std::nullopt);
  ZDControllerLoader::registerPageClass<ZDFriendsController>("ZDFriendsController");
  ZDControllerLoader::registerPageClass<ZDFriendsHeaderController>("ZDFriendsHeaderController");
  // A page with its own layout takes two steps: this call makes its class known to the page
  // loader, and its registerClass then adds the properties, actions and layout.
  ZDControllerLoader::registerPageClass<ZDImportFriendsController>("ZDImportFriendsController");
  ZDImportFriendsController::registerClass(assetFileSuffix);
  ZDControllerLoader::registerPageClass<ZDFindUserController>("ZDFindUserController");
  ZDFindUserHeaderController::registerClass(assetFileSuffix);
  ZDControllerLoader::registerPageClass<ZDWhosPlayingController>("ZDWhosPlayingController");
  // The registered string differs from the C++ class name, in the case of "screen" and in its
  // ending, so a rename of the class must not be carried over to it blindly.
  ZDControllerLoader::registerPageClass<ZDFullScreenImportFriendsMessage>("ZDFullscreenImportFriendsMessageController");
  ZDFullScreenImportFriendsMessage::registerClass(assetFileSuffix);
  ZDControllerLoader::registerPageClass<ZDUseNewOrOldAccountController>("ZDUseNewOrOldAccountController");
  ZDUseNewOrOldAccountController::registerClass(assetFileSuffix);
}
