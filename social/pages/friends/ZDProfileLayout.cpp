// The profile page's layout: a patterned background; the friends and games rows, each a bevelled
// button over its line; and the action panel below them with the friend, message and report buttons.
#include "social/pages/friends/ZDProfileLayout.h"

#include <utility>
#include <vector>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutPieces.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/friends/ZDProfileController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::button;
using zd_layout::clear;
using zd_layout::colour;
using zd_layout::kAlignCentre;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::kTouchUpInside;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;
using zd_layout::white;

// Describes the profile page's views as data, then registers that description together with the
// classes behind it. The layout refers to the page's outlets and actions by string, and the
// registration gives the page class tables keyed by the same strings, so a renamed outlet or
// action has to change in both places. The page name leads to a loader, which hands the page the
// name of the layout it should use.
ui::InterfaceLayout profileLayout() {
  // Built before the view because it is moved in there as the last child. Its top at 170 clears
  // the games line, which ends at 132 + 22 = 154. The three buttons step down by 50, so the last
  // one ends at 100 + 40 = 140, inside the panel's height of 150. Holding them in one view lets
  // the page reach all three through a single outlet.
  InterfaceObjectLayout panel{
      "actionPanel",
      "UIView",
      {{"frame", rect(0, 170, 320, 150)},
       {"autoresizingMask", static_cast<int>(kFlexibleWidth)},
       {"backgroundColor", clear()},
       {"opaque", false}},
      {resizing(button("toggleFriend", "ZDFriendToggleButton", rect(80, 0, 160, 40), "Add Friend"),
                kFlexibleWidth),
       resizing(button("message", "ZDGreenBorderedButton", rect(80, 50, 160, 40), "Send Message"),
                kFlexibleWidth),
       resizing(button("flag", "ZDRedBorderedButton", rect(80, 100, 160, 40), "Report Player"),
                kFlexibleWidth)}};
  // Children are listed back to front, so the patterned background has to stay first or it would
  // cover the rows. Each row's line starts 2 below its button (10 + 40 = 50, line at 52), and the
  // games row repeats the friends row 80 lower. The panel ends at 170 + 150 = 320, within the
  // view's 367.
  InterfaceObjectLayout view{
      "view",
      "UIView",
      {{"frame", rect(0, 0, 320, 367)},
       {"autoresizingMask", static_cast<int>(kFlexibleSize)},
       {"backgroundColor", colour(0, 0, 0, 1)}},
      {{"background",
        "ZDProfilePatternedGradientView",
        {{"frame", rect(0, 0, 320, 367)}, {"autoresizingMask", static_cast<int>(kFlexibleSize)}},
        {}},
       resizing(button("friends", "ZDBevelButton", rect(10, 10, 300, 40), "Friends"), kFlexibleWidth),
       resizing(label("friendsLine", rect(10, 52, 300, 22), 14, false, kAlignCentre, 1, white()),
                kFlexibleWidth),
       resizing(button("games", "ZDBevelButton", rect(10, 90, 300, 40), "Games"), kFlexibleWidth),
       resizing(label("gamesLine", rect(10, 132, 300, 22), 14, false, kAlignCentre, 1, white()),
                kFlexibleWidth),
       std::move(panel)}};
  return ui::InterfaceLayout{
      {std::move(view)},
      {{ui::InterfaceFiles::kOwner, "view", "view"},
       {ui::InterfaceFiles::kOwner, "friendsSubtextLabel", "friendsLine"},
       {ui::InterfaceFiles::kOwner, "gamesSubtextLabel", "gamesLine"},
       {ui::InterfaceFiles::kOwner, "actionPanelView", "actionPanel"},
       {ui::InterfaceFiles::kOwner, "toggleFriendButton", "toggleFriend"}},
      {{"friends", kTouchUpInside, ui::InterfaceFiles::kOwner, "onFriendsClicked"},
       {"games", kTouchUpInside, ui::InterfaceFiles::kOwner, "onGamesClicked"},
       {"toggleFriend", kTouchUpInside, ui::InterfaceFiles::kOwner, "onToggleFollowing"},
       {"message", kTouchUpInside, ui::InterfaceFiles::kOwner, "onInstantMessage"},
       {"flag", kTouchUpInside, ui::InterfaceFiles::kOwner, "onFlag"}}};
}

}  // namespace

void ZDRegisterProfileLayout(const std::string& assetFileSuffix) {
  ui::ClassRegistry::registerClass<ZDFriendToggleButton>("ZDFriendToggleButton", "ZDDefaultButton");
  // Kept as a reference so that the tables assigned below go into the description that was
  // registered; a copy would take them and leave the class without outlets and actions.
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<ZDProfileController>("ZDProfileController", "UIViewController");
  using Page = ZDProfileController;
  // The keys are the outlet names used in the layout's connections, not the ids of the views:
  // "friendsSubtextLabel" is connected to the view "friendsLine".
  page.outlets = {{"friendsSubtextLabel", outlet(&Page::setFriendsSubtextLabel)},
                  {"gamesSubtextLabel", outlet(&Page::setGamesSubtextLabel)},
                  {"actionPanelView", outlet(&Page::setActionPanelView)},
                  {"toggleFriendButton", outlet(&Page::setToggleFriendButton)}};
  page.actions = {{"onToggleFollowing", action(&Page::onToggleFollowing)},
                  {"onInstantMessage", action(&Page::onInstantMessage)},
                  {"onFlag", action(&Page::onFlag)},
                  {"onGamesClicked", action(&Page::onGamesClicked)},
                  {"onFriendsClicked", action(&Page::onFriendsClicked)}};
  // The suffix goes into the layout's name only. With a suffix of "Wide" the layout is registered
  // as "ProfileWide", while the controller keeps its plain name.
  const std::string layoutName = std::string("Profile") + assetFileSuffix;
  ui::InterfaceFiles::registerLayout(layoutName, profileLayout());
  // The name is captured by value because the loader runs after this function has returned, when a
  // reference to the local string would dangle.
  ZDControllerLoader::registerController("ZDProfileController", [layoutName] {
    return ns::Ref<ui::ViewController>(ZDProfileController::pageWithLayout(layoutName));
  });
}
