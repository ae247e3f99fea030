// The games pages' classes and their rows' layouts.
#include "social/pages/discovery/ZDGamesPagesLayouts.h"

#include <utility>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/discovery/ZDFeaturedGamesController.h"
#include "social/pages/discovery/ZDGameDiscoveryCategoryCell.h"
#include "social/pages/discovery/ZDGameDiscoveryController.h"
#include "social/pages/discovery/ZDGameDiscoveryNewsItemCell.h"
#include "social/pages/discovery/ZDPlayedGameCell.h"
#include "social/pages/discovery/ZDPlayedGameController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::container;
using zd_layout::image;
using zd_layout::kOwner;
using zd_layout::kTouchUpInside;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;

// A view with this mask keeps its distance from the right edge when the row grows wider than the
// 320 points the layouts are drawn for.
constexpr unsigned kFlexibleLeftMargin = ui::kAutoresizingFlexibleLeftMargin;

// The icon frame both discovery rows draw around their icons.
constexpr const char* kIconFrameImage = "ZDInviteIconFrame.png";

// A gamer score: the points icon and the score, the favourite star below; it keeps to the row's
// right edge.
InterfaceObjectLayout statView(const std::string& prefix, double x) {
  // The prefix makes the names unique within the row: "first" gives "firstStat", "firstScoreIcon",
  // "firstScore" and "firstFavorited". The connections in registerPlayedGameCell spell these names
  // out, so a changed ending must be changed there too. The inner frames are relative to the
  // container, so x moves the whole group.
  return zd_layout::resizing(container(prefix + "Stat", rect(x, 8, 52, 40),
                                       {image(prefix + "ScoreIcon", "UIImageView", rect(0, 3, 14, 14)),
                                        label(prefix + "Score", rect(16, 0, 36, 20), 12, true),
                                        image(prefix + "Favorited", "UIImageView", rect(0, 22, 16, 16),
                                              std::string("ZDButtonStarFilledSmall.png"), true)}),
                             kFlexibleLeftMargin);
}

// The icon at the left, the name over the friends line; the other player's score, the divider and
// the player's own score at the right, where the cart takes the own score's place.
void registerPlayedGameCell(const std::string& suffix) {
  using Cell = ZDPlayedGameCell;
  // Kept as a reference on purpose: the outlets and actions assigned below must land in the
  // registered description, and a copy would lose them.
  ui::ClassDescription& cell = ui::ClassRegistry::registerClass<Cell>("ZDPlayedGameCell", "UITableViewCell");
  // The keys are the names that the layout's connections use, so a key renamed here must be
  // renamed there. "owner" differs from the rest: it is connected to the file's owner and not to a
  // view of the row, and gives the cell the page whose navigation stack it pushes on.
  cell.outlets = {{"nameLabel", outlet(&Cell::setNameLabel)},
                  {"friendsWithAppLabel", outlet(&Cell::setFriendsWithAppLabel)},
                  {"firstGamerScoreLabel", outlet(&Cell::setFirstGamerScoreLabel)},
                  {"secondGamerScoreLabel", outlet(&Cell::setSecondGamerScoreLabel)},
                  {"iconView", outlet(&Cell::setIconView)},
                  {"miniScreenshotOneView", outlet(&Cell::setMiniScreenshotOneView)},
                  {"miniScreenshotTwoView", outlet(&Cell::setMiniScreenshotTwoView)},
                  {"firstStatView", outlet(&Cell::setFirstStatView)},
                  {"secondStatView", outlet(&Cell::setSecondStatView)},
                  {"shoppingCartButton", outlet(&Cell::setShoppingCartButton)},
                  {"firstGamerScoreIcon", outlet(&Cell::setFirstGamerScoreIcon)},
                  {"secondGamerScoreIcon", outlet(&Cell::setSecondGamerScoreIcon)},
                  {"firstFavoritedIcon", outlet(&Cell::setFirstFavoritedIcon)},
                  {"secondFavoritedIcon", outlet(&Cell::setSecondFavoritedIcon)},
                  {"comparisonDividerIcon", outlet(&Cell::setComparisonDividerIcon)},
                  {"owner", outlet(&Cell::setOwnerPage)}};
  // Actions are found by name as well. The cart's connection at the end of the layout names
  // "showIPurchasePage", so a tap on the cart ends in that method.
  cell.actions = {{"showAppStorePage", action(&Cell::showAppStorePage)},
                  {"showIPurchasePage", action(&Cell::showIPurchasePage)}};
  // The cart spans x 266 to 316 and the second score x 268 to 320, so they cover the same place
  // and must not show together. The cart starts hidden, and the cell's onResourceChanged then
  // shows at most one of the two.
  InterfaceObjectLayout cart{"cart",
                             "UIButton",
                             {{"frame", rect(266, 11, 50, 34)},
                              {"image", "ZDShoppingCart.png"},
                              {"hidden", true},
                              {"autoresizingMask", static_cast<int>(kFlexibleLeftMargin)}},
                             {}};
  // The suffix becomes part of the layout's name, so with a suffix of "Large" the row is found as
  // "PlayedGameCellLarge". Across the 320 points, the texts end at x 206, the first score takes
  // 210 to 262, the divider 263 to 265 and the second score 268 to 320. The two screenshots start
  // at the friends line's height and would cover it; the cell hides them whenever it is filled.
  ui::InterfaceFiles::registerLayout(
      "PlayedGameCell" + suffix,
      ui::InterfaceLayout{
          {zd_layout::resizing(
              cellRoot("ZDPlayedGameCell", "PlayedGame", Cell::kHeight,
                       {image("icon", "ZDImageView", rect(8, 8, 40, 40)),
                        zd_layout::resizing(label("name", rect(56, 8, 150, 20), 15, true),
                                            zd_layout::kFlexibleWidth),
                        zd_layout::resizing(label("friends", rect(56, 30, 150, 16), 11, false,
                                                  zd_layout::kAlignLeft, 1, colour(0.35, 0.4, 0.45, 1)),
                                            zd_layout::kFlexibleWidth),
                        image("shotOne", "ZDImageView", rect(56, 30, 30, 20), std::nullopt, true),
                        image("shotTwo", "ZDImageView", rect(90, 30, 30, 20), std::nullopt, true),
                        statView("first", 210),
                        zd_layout::resizing(image("divider", "UIImageView", rect(263, 10, 2, 36),
                                                  std::string("ZDComparisonDivider.png"), true),
                                            kFlexibleLeftMargin),
                        statView("second", 268), std::move(cart)}),
              zd_layout::kFlexibleWidth)},
          {{"cell", "nameLabel", "name"},
           {"cell", "friendsWithAppLabel", "friends"},
           {"cell", "iconView", "icon"},
           {"cell", "miniScreenshotOneView", "shotOne"},
           {"cell", "miniScreenshotTwoView", "shotTwo"},
           {"cell", "firstStatView", "firstStat"},
           {"cell", "secondStatView", "secondStat"},
           {"cell", "firstGamerScoreLabel", "firstScore"},
           {"cell", "secondGamerScoreLabel", "secondScore"},
           {"cell", "firstGamerScoreIcon", "firstScoreIcon"},
           {"cell", "secondGamerScoreIcon", "secondScoreIcon"},
           {"cell", "firstFavoritedIcon", "firstFavorited"},
           {"cell", "secondFavoritedIcon", "secondFavorited"},
           {"cell", "comparisonDividerIcon", "divider"},
           {"cell", "shoppingCartButton", "cart"},
           {"cell", "owner", kOwner}},
          {{"cart", kTouchUpInside, "cell", "showIPurchasePage"}}});
}

// The framed icon at the left, the three texts beside it, the arrow at the right, between dividers.
void registerCategoryCell(const std::string& suffix) {
  using Cell = ZDGameDiscoveryCategoryCell;
  // The outlet names must match those in the connections below. The row declares no actions, and
  // its connection list for them is empty.
  ui::ClassRegistry::registerClass<Cell>("ZDGameDiscoveryCategoryCell", "UITableViewCell").outlets = {
      {"iconView", outlet(&Cell::setIconView)},
      {"iconFrame", outlet(&Cell::setIconFrame)},
      {"disclosureView", outlet(&Cell::setDisclosureView)},
      {"textContentView", outlet(&Cell::setTextContentView)},
      {"topDividerView", outlet(&Cell::setTopDividerView)},
      {"bottomDividerView", outlet(&Cell::setBottomDividerView)},
      {"nameLabel", outlet(&Cell::setNameLabel)},
      {"subtextLabel", outlet(&Cell::setSubtextLabel)},
      {"secondaryTextLabel", outlet(&Cell::setSecondaryTextLabel)}};
  // A double, so the divisions below keep fractions. At 70 the icon frame is 64 high at y 3, the
  // icon 52 high at y 9, the arrow starts at (70 - 14) / 2 = 28 and the bottom divider lies at y
  // 69.
  const double height = Cell::kHeight;
  const ns::Value white = colour(1, 1, 1, 1);
  // Shared by the subtext and the secondary text, so that both stay the same shade under the white
  // name.
  const ns::Value pale = colour(0.8, 0.82, 0.85, 1);
  // The widths here are the portrait ones and repeat constants of the cell's layoutSubviews: 118
  // for the frame, 104 for the icon, 137 and 143 for the text, and 298 for the arrow at a width of
  // 320. That method sets them again on layout, so a change made just here would not last. The
  // dividers are empty containers, because the cell gives them their patterns. The icon follows
  // its frame in the list so that it is drawn on top of it.
  ui::InterfaceFiles::registerLayout(
      "GameDiscoveryCategoryCell" + suffix,
      ui::InterfaceLayout{
          {zd_layout::resizing(
              cellRoot(
                  "ZDGameDiscoveryCategoryCell", "GameDiscoveryCategory", height,
                  {zd_layout::resizing(container("top", rect(0, 0, 320, 1), {}), zd_layout::kFlexibleWidth),
                   image("iconFrame", "UIImageView", rect(8, 3, 118, height - 6),
                         std::string(kIconFrameImage)),
                   image("icon", "ZDImageView", rect(15, 9, 104, height - 18)),
                   container(
                       "text", rect(137, 0, 143, height),
                       {label("name", rect(0, 8, 143, 20), 15, true, zd_layout::kAlignLeft, 1, white),
                        label("subtext", rect(0, 28, 143, 16), 12, false, zd_layout::kAlignLeft, 1, pale),
                        label("secondary", rect(0, 45, 143, 16), 11, false, zd_layout::kAlignLeft, 1, pale)}),
                   image("disclosure", "UIImageView", rect(298, (height - 14) / 2, 10, 14)),
                   zd_layout::resizing(container("bottom", rect(0, height - 1, 320, 1), {}),
                                       zd_layout::kFlexibleWidth)}),
              zd_layout::kFlexibleWidth)},
          {{"cell", "iconView", "icon"},
           {"cell", "iconFrame", "iconFrame"},
           {"cell", "disclosureView", "disclosure"},
           {"cell", "textContentView", "text"},
           {"cell", "topDividerView", "top"},
           {"cell", "bottomDividerView", "bottom"},
           {"cell", "nameLabel", "name"},
           {"cell", "subtextLabel", "subtext"},
           {"cell", "secondaryTextLabel", "secondary"}},
          {}});
}

// The framed icon at the left, the title over the subtitle beside it.
void registerNewsItemCell(const std::string& suffix) {
  using Cell = ZDGameDiscoveryNewsItemCell;
  // Each name ties a setter of the cell to a connection in the layout below, so the two lists have
  // to change together.
  ui::ClassRegistry::registerClass<Cell>("ZDGameDiscoveryNewsItemCell", "UITableViewCell").outlets = {
      {"iconFrame", outlet(&Cell::setIconFrame)},
      {"iconView", outlet(&Cell::setIconView)},
      {"titleLabel", outlet(&Cell::setTitleLabel)},
      {"subtitleLabel", outlet(&Cell::setSubtitleLabel)}};
  // The 40 point icon at (12, 10) sits centred in the 52 point frame at (6, 4), with 6 points on
  // each side. The texts start at x 66 and are 244 wide, which leaves 10 free at the right of a
  // 320 point row; their flexible width keeps that margin in wider rows.
  ui::InterfaceFiles::registerLayout(
      "GameDiscoveryNewsItemCell" + suffix,
      ui::InterfaceLayout{
          {zd_layout::resizing(
              cellRoot("ZDGameDiscoveryNewsItemCell", "GameDiscoveryNewsItem", Cell::kHeight,
                       {image("iconFrame", "UIImageView", rect(6, 4, 52, 52), std::string(kIconFrameImage)),
                        image("icon", "ZDImageView", rect(12, 10, 40, 40)),
                        zd_layout::resizing(label("title", rect(66, 10, 244, 20), 15, true),
                                            zd_layout::kFlexibleWidth),
                        zd_layout::resizing(label("subtitle", rect(66, 32, 244, 18), 12, false,
                                                  zd_layout::kAlignLeft, 1, colour(0.35, 0.4, 0.45, 1)),
                                            zd_layout::kFlexibleWidth)}),
              zd_layout::kFlexibleWidth)},
          {{"cell", "iconFrame", "iconFrame"},
           {"cell", "iconView", "icon"},
           {"cell", "titleLabel", "title"},
           {"cell", "subtitleLabel", "subtitle"}},
          {}});
}

}  // namespace

// Registers the classes first and the row layouts after them, since the layouts refer to classes
// by name. The suffix goes to the layouts alone; class names are the same for every suffix.
void ZDRegisterGamesPages(const std::string& assetFileSuffix) {
  // Comes first because the next registration names this class as its parent.
  ZDPlayedGameController::registerClass();
  ui::ClassRegistry::registerClass<ZDGameDiscoveryController>("ZDGameDiscoveryController",
                                                              "ZDPlayedGameController");
  // The page loader is told of the page classes separately from the class registry, so a new page
  // that is to be loaded by name needs its entry here as well.
  ZDControllerLoader::registerPageClass<ZDPlayedGameController>("ZDPlayedGameController");
  ZDControllerLoader::registerPageClass<ZDGameDiscoveryController>("ZDGameDiscoveryController");
  ZDControllerLoader::registerPageClass<ZDFeaturedGamesController>("ZDFeaturedGamesController");
  // Each of these three calls registers a cell class together with its layout, so a row's outlets
  // and the connections that use them stay in one function.
  registerPlayedGameCell(assetFileSuffix);
  registerCategoryCell(assetFileSuffix);
  registerNewsItemCell(assetFileSuffix);
}
