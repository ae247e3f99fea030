// The score and achievement pages' cells: classes, outlets and layouts.
#include "social/pages/scores/ZDScorePagesRegistration.h"

#include <utility>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/pages/achievements/ZDAchievementCompareListCell.h"
#include "social/pages/achievements/ZDAchievementProgressionList.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/scores/ZDHighScoreCell.h"
#include "social/pages/scores/ZDLeaderboardCell.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::container;
using zd_layout::image;
using zd_layout::kAlignLeft;
using zd_layout::kAlignRight;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;

// Icon at the left, the board's name beside it.
void registerLeaderboardCell(const std::string& suffix) {
  // The outlet names are the strings that the layout's "cell" rows use below, so a renamed outlet
  // has to change in both places. The layout's third column holds object keys, which are separate:
  // "titleLabel" is filled by the object "title".
  ui::ClassRegistry::registerClass<ZDLeaderboardCell>("ZDLeaderboardCell", "UITableViewCell").outlets = {
      {"leaderboardIcon", outlet(&ZDLeaderboardCell::setLeaderboardIcon)},
      {"titleLabel", outlet(&ZDLeaderboardCell::setTitleLabel)}};
  // The icon runs from y 5 to 45, centred on the title's height of 50. The title starts at x 60,
  // 10 past the icon's right edge at 10 + 40 = 50, and ends at 300.
  ui::InterfaceFiles::registerLayout(
      "LeaderboardCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDLeaderboardCell", "Leaderboard", 50,
                    {image("icon", "UIImageView", rect(10, 5, 40, 40), "ZDLeaderboardIcon.png"),
                     label("title", rect(60, 0, 240, 50), 17, true)})},
          {{"cell", "leaderboardIcon", "icon"}, {"cell", "titleLabel", "title"}},
          {}});
}

// Picture at the left; name over distance beside it; the score right-aligned before the download
// button and the disclosure arrow.
void registerHighScoreCell(const std::string& suffix) {
  // The description is kept by reference because two of its tables are filled, outlets and
  // actions; a copy would leave the registered class without them.
  ui::ClassDescription& cell =
      ui::ClassRegistry::registerClass<ZDHighScoreCell>("ZDHighScoreCell", "UITableViewCell");
  cell.outlets = {{"profilePictureView", outlet(&ZDHighScoreCell::setProfilePictureView)},
                  {"nameLabel", outlet(&ZDHighScoreCell::setNameLabel)},
                  {"distLabel", outlet(&ZDHighScoreCell::setDistLabel)},
                  {"scoreLabel", outlet(&ZDHighScoreCell::setScoreLabel)},
                  {"disclosureIndicator", outlet(&ZDHighScoreCell::setDisclosureIndicator)},
                  {"downloadBlobButton", outlet(&ZDHighScoreCell::setDownloadBlobButton)},
                  {"relationshipIndicator", outlet(&ZDHighScoreCell::setRelationshipIndicator)}};
  // The layout's last list sends the download button's touch-up-inside to the object "cell" under
  // this name, so the tap reaches the row that holds the button and not the page.
  cell.actions = {{"downloadBlobClicked", action(&ZDHighScoreCell::downloadBlobClicked)}};
  // It spans x 250 to 280 and y 15 to 45. Its middle at y 30 is shared by the picture (5 + 25),
  // the score (20 + 10) and the disclosure arrow (23 + 7); a change of the row's height means
  // moving all four.
  InterfaceObjectLayout download =
      image("download", "UIButton", rect(250, 15, 30, 30), "ZDDownloadBlobButton.png", true);
  // The relationship mark covers x and y 41 to 57 and the picture 5 to 55, so the mark sits on the
  // picture's lower right corner and sticks out by 2. It has to come after the picture in the list
  // to be drawn over it. Name and distance both start at x 62, 7 past the picture's edge.
  ui::InterfaceFiles::registerLayout(
      "HighScoreCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDHighScoreCell", "HighScore", 60,
                                    {image("picture", "ZDImageView", rect(5, 5, 50, 50)),
                                     label("name", rect(62, 20, 128, 20), 15, true),
                                     label("distance", rect(62, 36, 128, 16), 12, false),
                                     label("score", rect(150, 20, 135, 20), 14, true, kAlignRight),
                                     // Keeps off the border of the row's panel however wide the row is.
                                     resizing(image("disclosure", "UIImageView", rect(298, 23, 10, 14),
                                                    "ZDHighScoreDisclosureIndicator.png"),
                                              ui::kAutoresizingFlexibleLeftMargin),
                                     std::move(download),
                                     image("relationship", "ZDUserRelationshipIndicator",
                                           rect(41, 41, 16, 16), std::nullopt, true)})},
                          {{"cell", "profilePictureView", "picture"},
                           {"cell", "nameLabel", "name"},
                           {"cell", "distLabel", "distance"},
                           {"cell", "scoreLabel", "score"},
                           {"cell", "disclosureIndicator", "disclosure"},
                           {"cell", "downloadBlobButton", "download"},
                           {"cell", "relationshipIndicator", "relationship"}},
                          {{"download", ui::kControlEventTouchUpInside, "cell", "downloadBlobClicked"}}});
}

// Icon at the left; title, the progress bar with its bubble and the description beside it; the
// gamer score at the right.
void registerProgressionCell(const std::string& suffix) {
  using Cell = ZDAchievementProgressionList;
  // Containers have outlets of their own beside the labels inside them, so the row can move or
  // hide the bubble or the score as a whole. The object "icon" fills the outlet "unlockedIcon".
  ui::ClassRegistry::registerClass<Cell>("ZDAchievementProgressionList", "UITableViewCell").outlets = {
      {"titleLabel", outlet(&Cell::setTitleLabel)},
      {"descriptionLabel", outlet(&Cell::setDescriptionLabel)},
      {"gamerScoreLabel", outlet(&Cell::setGamerScoreLabel)},
      {"progressAmountBubbleLabel", outlet(&Cell::setProgressAmountBubbleLabel)},
      {"unlockedIcon", outlet(&Cell::setUnlockedIcon)},
      {"progressBackground", outlet(&Cell::setProgressBackground)},
      {"progressBar", outlet(&Cell::setProgressBar)},
      {"progressionBubbleContainer", outlet(&Cell::setProgressionBubbleContainer)},
      {"gamerScoreContainer", outlet(&Cell::setGamerScoreContainer)}};
  // It has the same frame as the bubble's image, 36 by 14 at the container's origin, and comes
  // after it in the container, so the text lies on the picture. Both frames are relative to the
  // container and follow it when it moves.
  InterfaceObjectLayout bubbleLabel = label("bubbleLabel", rect(0, 0, 36, 14), 10, true, 1, 1);
  // Background and bar have the same frame, so the bar, listed second, covers the background as
  // far as it is drawn. The bubble comes after both and overlaps them: it ends at 25 + 14 = 39,
  // the middle of the bar's 34 to 44. Going down, the title ends at 24, the bar at 44 and the
  // description at 50 + 27 = 77, within the row's 80.
  ui::InterfaceFiles::registerLayout(
      "AchievementProgressionListCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDAchievementProgressionList", "AchievementProgressionList", 80,
                    {image("icon", "ZDImageView", rect(5, 5, 50, 50)),
                     label("title", rect(65, 5, 200, 19), 15, true),
                     label("description", rect(65, 50, 200, 27), 12, false, kAlignLeft, 2),
                     image("background", "ZDImageView", rect(65, 34, 190, 10)),
                     image("bar", "ZDImageView", rect(65, 34, 190, 10)),
                     container("bubble", rect(65, 25, 36, 14),
                               {image("bubbleImage", "UIImageView", rect(0, 0, 36, 14),
                                      "ZDAchievementProgressBubble.png"),
                                std::move(bubbleLabel)}),
                     container("score", rect(255, 5, 45, 30),
                               {label("scoreLabel", rect(0, 0, 45, 30), 15, true, kAlignRight)})})},
          {{"cell", "titleLabel", "title"},
           {"cell", "descriptionLabel", "description"},
           {"cell", "gamerScoreLabel", "scoreLabel"},
           {"cell", "progressAmountBubbleLabel", "bubbleLabel"},
           {"cell", "unlockedIcon", "icon"},
           {"cell", "progressBackground", "background"},
           {"cell", "progressBar", "bar"},
           {"cell", "progressionBubbleContainer", "bubble"},
           {"cell", "gamerScoreContainer", "score"}},
          {}});
}

// Title over description at the left; the gamer score and the icon columns at the right: the first
// (the compared player's in a comparison, else the signed-in player's) at the right edge, the
// second (the signed-in player's in a comparison) left of it.
void registerCompareCell(const std::string& suffix) {
  using Cell = ZDAchievementCompareListCell;
  // Each icon column has two outlets, the container for its place in the row and the image inside
  // it for its picture. Swapping "first" and "second" here would swap the players' columns in a
  // comparison.
  ui::ClassRegistry::registerClass<Cell>("ZDAchievementCompareListCell", "UITableViewCell").outlets = {
      {"titleLabel", outlet(&Cell::setTitleLabel)},
      {"descriptionLabel", outlet(&Cell::setDescriptionLabel)},
      {"gamerScoreLabel", outlet(&Cell::setGamerScoreLabel)},
      {"firstIconContainer", outlet(&Cell::setFirstIconContainer)},
      {"secondIconContainer", outlet(&Cell::setSecondIconContainer)},
      {"gamerScoreContainer", outlet(&Cell::setGamerScoreContainer)},
      {"firstUnlockedIcon", outlet(&Cell::setFirstUnlockedIcon)},
      {"secondUnlockedIcon", outlet(&Cell::setSecondUnlockedIcon)}};
  // From the right, "first" spans x 262 to 306, "second" 213 to 257 and the score 172 to 208, with
  // gaps of 5; the texts end at 10 + 150 = 160. The icons sit at the origin of their containers,
  // so moving a column changes only the container's frame. A wider text or score has to take its
  // room from these gaps.
  ui::InterfaceFiles::registerLayout(
      "AchievementCompareListCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDAchievementCompareListCell", "AchievementCompareList", 64,
                    {label("title", rect(10, 5, 150, 19), 15, true),
                     label("description", rect(10, 26, 150, 30), 12, false, kAlignLeft, 0),
                     container("score", rect(172, 8, 36, 30),
                               {label("scoreLabel", rect(0, 0, 36, 30), 15, true, kAlignRight)}),
                     container("first", rect(262, 8, 44, 44),
                               {image("firstIcon", "ZDImageView", rect(0, 0, 44, 44))}),
                     container("second", rect(213, 8, 44, 44),
                               {image("secondIcon", "ZDImageView", rect(0, 0, 44, 44))})})},
          {{"cell", "titleLabel", "title"},
           {"cell", "descriptionLabel", "description"},
           {"cell", "gamerScoreLabel", "scoreLabel"},
           {"cell", "firstIconContainer", "first"},
           {"cell", "secondIconContainer", "second"},
           {"cell", "gamerScoreContainer", "score"},
           {"cell", "firstUnlockedIcon", "firstIcon"},
           {"cell", "secondUnlockedIcon", "secondIcon"}},
          {}});
}

}  // namespace

// Has to run before a table looks up one of these cells, since both the class and the layout are
// found by name. The four calls don't depend on each other's order. The suffix goes on the layout
// names only: with "_x" the leaderboard row's layout is "LeaderboardCell_x", while its class stays
// "ZDLeaderboardCell".
void ZDRegisterScorePageCells(const std::string& assetFileSuffix) {
  registerLeaderboardCell(assetFileSuffix);
  registerHighScoreCell(assetFileSuffix);
  registerProgressionCell(assetFileSuffix);
  registerCompareCell(assetFileSuffix);
}
