// The fan club, favourite-this-game and help pages' classes and layouts.
#include "social/pages/gametab/ZDFanClubPagesLayouts.h"

#include <utility>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/gametab/ZDFanClubCell.h"
#include "social/pages/gametab/ZDFanClubController.h"
#include "social/pages/gametab/ZDFavoriteThisGameController.h"
#include "social/pages/gametab/ZDHelpController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::container;
using zd_layout::image;
using zd_layout::kAlignCentre;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::kOwner;
using zd_layout::kTouchUpInside;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;

// Makes the three pages and the fan club cell known by name, so that they can be built from data.
// Each layout is a tree of named objects with frames, followed by connections that tie an outlet
// name to an object name; the class registration maps the same outlet names to setters.
// ZDRegisterFanClubPages runs the registrations and passes on one suffix, which ends each layout
// name. The favourite page has two layouts, and its maker picks one when a page is created.
constexpr unsigned kFlexibleSideMargins =
    ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin;

// The icon, the title and the badge at the right.
void registerFanClubCell(const std::string& suffix) {
  using Cell = ZDFanClubCell;
  // These names must match the outlet names in the layout's connections below; renaming one side
  // alone leaves the cell without that view.
  ui::ClassRegistry::registerClass<Cell>("ZDFanClubCell", "UITableViewCell").outlets = {
      {"iconView", outlet(&Cell::setIconView)},
      {"titleLabel", outlet(&Cell::setTitleLabel)},
      {"badgeView", outlet(&Cell::setBadgeView)}};
  // In the 50-point row the 36-point icon starts at 7 and so has 7 points above and below it. The
  // title runs from 56 to 262 and the badge from 282 to 311. The badge's left margin is the
  // flexible one, so it keeps its distance from the right edge when the row gets wider.
  ui::InterfaceFiles::registerLayout(
      "FanClubCell" + suffix,
      ui::InterfaceLayout{
          {cellRoot("ZDFanClubCell", "FanClub", 50,
                    {image("icon", "UIImageView", rect(10, 7, 36, 36)),
                     label("title", rect(56, 0, 206, 50), 13, true),
                     resizing({"badge", "ZDRedBadgeView", {{"frame", rect(282, 10, 29, 29)}}, {}},
                              ui::kAutoresizingFlexibleLeftMargin)})},
          {{"cell", "iconView", "icon"}, {"cell", "titleLabel", "title"}, {"cell", "badgeView", "badge"}},
          {}});
}

// The review frame is relative to the review area that contains it, hence its zero origin; the
// other inner frames are relative to the scroll view.
struct FavoriteFrames {
  ns::Value view, description, star, reviewArea, review;
};

// Portrait: the text, the star below it and the review area below the star. Landscape: the star
// in the middle and the review area waiting beyond the right edge, level with the star.
constexpr double kReviewWidth = 300;
constexpr double kReviewHeight = 130;

// Both sets centre the star: 130 + 30 = 160 of 320 in portrait, 210 + 30 = 240 of 480 in
// landscape. The landscape area starts at 480, exactly the page's width, which is the hidden
// position setReviewAreaAvailable computes; change the two together.
FavoriteFrames favoriteFrames(bool landscape) {
  if (landscape) {
    return {rect(0, 0, 480, 207), rect(10, 3, 460, 60), rect(210, 66, 60, 60),
            rect(480, 66, kReviewWidth, kReviewHeight), rect(0, 0, kReviewWidth, kReviewHeight)};
  }
  return {rect(0, 0, 320, 367), rect(10, 10, 300, 84), rect(130, 100, 60, 60),
          rect(10, 172, kReviewWidth, kReviewHeight), rect(0, 0, kReviewWidth, kReviewHeight)};
}

// Both orientations share object names and connections, so the controller works with either. In
// landscape the review area gets no autoresizing, because the controller places it itself from the
// page's width.
void registerFavoriteLayout(const std::string& layoutName, bool landscape) {
  const FavoriteFrames frames = favoriteFrames(landscape);
  // The empty star is just the starting picture; the controller sets the image again once it knows
  // whether the game is a favourite.
  InterfaceObjectLayout star{
      "star", "UIButton", {{"frame", frames.star}, {"image", "ZDButtonStarEmpty.png"}}, {}};
  // The tag is how the form finds this field: populateViewDataMap registers its "review" entry
  // under the same kReviewTag.
  InterfaceObjectLayout review{
      "review",
      "ZDMultilineTextField",
      {{"frame", frames.review},
       {"backgroundColor", colour(1, 1, 1, 1)},
       {"tag", ZDFavoriteThisGameController::kReviewTag}},
      {}};
  // One scroll view holds the content: the form keeps the review field above the keyboard in it.
  InterfaceObjectLayout scroll{
      "scroll",
      "UIScrollView",
      {{"frame", frames.view},
       {"autoresizingMask", static_cast<int>(kFlexibleSize)},
       {"backgroundColor", zd_layout::clear()}},
      {resizing(label("description", frames.description, landscape ? 13 : 14, false, kAlignCentre, 0),
                kFlexibleWidth),
       resizing(std::move(star), kFlexibleSideMargins),
       resizing(container("reviewArea", frames.reviewArea, {std::move(review)}),
                landscape ? 0u : kFlexibleSideMargins)}};
  // The root paints the background, and the scroll view above it is clear so that the colour shows
  // through.
  InterfaceObjectLayout root{"view",
                             "UIView",
                             {{"frame", frames.view},
                              {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                              {"backgroundColor", colour(0.86, 0.88, 0.9, 1)}},
                             {std::move(scroll)}};
  ui::InterfaceFiles::registerLayout(
      layoutName, ui::InterfaceLayout{{std::move(root)},
                                      {{kOwner, "view", "view"},
                                       {kOwner, "descriptionLabel", "description"},
                                       {kOwner, "favoriteButton", "star"},
                                       {kOwner, "reviewArea", "reviewArea"},
                                       {kOwner, "reviewTextField", "review"}},
                                      {{"star", kTouchUpInside, kOwner, "onFavoritePressed"}}});
}

void registerFavoritePage(const std::string& suffix) {
  using Page = ZDFavoriteThisGameController;
  // registerClass hands back the stored description by reference, so the outlets and actions
  // assigned below go into the registry itself.
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDFavoriteThisGameController", "ZDFormControllerHelper");
  page.outlets = {{"favoriteButton", outlet(&Page::setFavoriteButton)},
                  {"descriptionLabel", outlet(&Page::setDescriptionLabel)},
                  {"reviewTextField", outlet(&Page::setReviewTextField)},
                  {"reviewArea", outlet(&Page::setReviewArea)}};
  page.actions = {{"onFavoritePressed", action(&Page::onFavoritePressed)}};
  // The suffix comes last in both names: with "X" they are "FavoriteThisGameX" and
  // "FavoriteThisGameLandscapeX".
  const std::string portrait = "FavoriteThisGame" + suffix;
  const std::string landscape = "FavoriteThisGameLandscape" + suffix;
  registerFavoriteLayout(portrait, false);
  registerFavoriteLayout(landscape, true);
  // The maker runs after this function has returned, so it holds its own copies of both names. The
  // orientation is read at each creation, not at registration.
  ZDControllerLoader::registerController("ZDFavoriteThisGameController", [portrait, landscape] {
    return ns::Ref<ui::ViewController>(ns::make<Page>(ZuraDuzav::isInLandscapeMode() ? landscape : portrait));
  });
}

}  // namespace

// The fan club and help pages register by class alone. The favourite page needs a maker of its
// own, because its constructor takes the layout name.
void ZDRegisterFanClubPages(const std::string& assetFileSuffix) {
  ZDControllerLoader::registerPageClass<ZDFanClubController>("ZDFanClubController");
  ZDControllerLoader::registerPageClass<ZDHelpController>("ZDHelpController");
  registerFanClubCell(assetFileSuffix);
  registerFavoritePage(assetFileSuffix);
}
