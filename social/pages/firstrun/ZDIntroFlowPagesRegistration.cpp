// The approval and account pages' classes, factories and layouts.
#include "social/pages/firstrun/ZDIntroFlowPagesRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/views/View.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutPieces.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/firstrun/ZDDoBootstrapController.h"
#include "social/pages/firstrun/ZDEnableZuraDuzavInDashboardController.h"
#include "social/pages/firstrun/ZDExistingAccountController.h"
#include "social/pages/firstrun/ZDGameCenterIntegrationController.h"
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"
#include "social/pages/firstrun/ZDNewAccountController.h"
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"
#include "social/pages/firstrun/ZDWebApprovalController.h"

namespace {

using ui::InterfaceFiles;
using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::clear;
using zd_layout::colour;
using zd_layout::font;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::kTouchUpInside;
using zd_layout::outlet;
using zd_layout::rect;

// The page area inside the intro container on a phone in portrait.
constexpr double kIntroPageWidth = 308;
// The frames of the intro pages are written in this 308 by 418 space. Text 280 wide at x 14 leaves
// 14 on the other side (14 + 280 + 14 = 308), and a button 200 wide at x 54 is centred (54 + 200 +
// 54 = 308).
constexpr double kIntroPageHeight = 418;

// Layouts are registered under the page name plus the asset suffix, which is how a page's
// constructor builds the name too, as ZDGameCenterIntegrationController does. The two must agree,
// or the page won't find its layout.
std::string layoutName(const char* page) { return std::string(page) + ZDUserInterfaceHooks::kAssetFileSuffix; }

// A dark centred text, as wide as the page lets it.
InterfaceObjectLayout introText(std::string identifier, ns::Value frame, double size, bool bold,
                                int lines = 1) {
  // The label itself gets no text here: the caller adds a "text" property or the page fills it in
  // later. With `lines` 0 the text wraps over as many lines as fit the frame.
  return zd_layout::resizing(zd_layout::label(std::move(identifier), std::move(frame), size, bold,
                                              zd_layout::kAlignCentre, lines, colour(0.1, 0.1, 0.1, 1)),
                             kFlexibleWidth);
}

// A one-line heading that names the game: the font shrinks to fit a long name.
InterfaceObjectLayout heading(std::string identifier, ns::Value frame) {
  // Left at introText's default of one line, which the shrinking needs. The font starts at 18 and
  // goes down to 12 at the least, so a name that is still too wide at 12 gets cut off.
  InterfaceObjectLayout label = introText(std::move(identifier), std::move(frame), 18, true);
  label.properties.emplace_back("adjustsFontSizeToFitWidth", true);
  label.properties.emplace_back("minimumFontSize", 12);
  return label;
}

// The view keeps its width when its page is resized.
InterfaceObjectLayout fixedWidth(InterfaceObjectLayout view) {
  // Overwrites a mask that is already among the properties, such as the one introText sets. A view
  // that has no "autoresizingMask" comes back unchanged, since none is added. The other properties
  // stay, so a heading still shrinks its font.
  for (auto& [name, value] : view.properties) {
    if (name == "autoresizingMask") value = 0;
  }
  return view;
}

// The page's main button (tag 1): its background is made for the caps 7 and 7 the page stretches
// it by, which the bordered buttons' images, stretched about their middle, are not.
InterfaceObjectLayout mainButton(std::string identifier, ns::Value frame, const char* title, int tag) {
  // Written out in full to choose the background image; the parts are identifier, class,
  // properties and subviews, here none. The tag is what zd_intro::stretchButtonBackground finds a
  // button by, so callers pass the constant of the page's own class.
  return {std::move(identifier),
          "UIButton",
          {{"frame", std::move(frame)},
           {"title", title},
           {"titleColor", colour(1, 1, 1, 1)},
           {"backgroundImage", "ZuraDuzavIntroButtonGreen.png"},
           {"tag", tag}},
          {}};
}

// The identifier "view" has to stay: each layout built on this connects its owner's "view" outlet
// to it. The clear, non-opaque ground lets whatever lies behind the page show through, and the
// flexible size makes the page follow its container.
InterfaceObjectLayout page(std::vector<InterfaceObjectLayout> subviews) {
  return {"view",
          "UIView",
          {{"frame", rect(0, 0, kIntroPageWidth, kIntroPageHeight)},
           {"autoresizingMask", kFlexibleSize},
           {"backgroundColor", clear()},
           {"opaque", false}},
          std::move(subviews)};
}

// No image is given here; the layouts that use it connect it to the "profileImageView" outlet,
// through which the page can set one.
InterfaceObjectLayout picture(std::string identifier, ns::Value frame) {
  return {std::move(identifier), "ZDImageView", {{"frame", std::move(frame)}}, {}};
}

// Shows the pattern the other pages follow. The class is registered with the outlet and action
// names it answers to, then the layout with three lists: the top-level views, the outlets (owner,
// outlet name, view identifier) and the events (view identifier, event, target, action name). The
// names are plain strings, so the compiler won't notice when one side is renamed without the
// other.
void registerApproval() {
  ui::ClassDescription& approval = ui::ClassRegistry::registerClass<ZDUserRivezApprovalController>(
      "ZDUserRivezApprovalController", "UIViewController");
  approval.outlets = {{"appNameLabel", outlet(&ZDUserRivezApprovalController::setAppNameLabel)}};
  approval.actions = {{"clickedUseRivez", action(&ZDUserRivezApprovalController::clickedUseRivez)},
                      {"clickedDontUseRivez", action(&ZDUserRivezApprovalController::clickedDontUseRivez)}};
  // The pitch has no outlet, so its wording has to be complete here. The "appName" label is the
  // opposite case: it has no text here and is reached through its outlet.
  InterfaceObjectLayout pitch = introText("pitch", rect(14, 110, 280, 120), 15, false, 0);
  pitch.properties.emplace_back("text",
                                "Play with friends, compare scores and earn achievements. Your scores and "
                                "achievements are kept online with your account.");
  // From the top: the name ends at 100 (40 + 60), the pitch runs from 110 to 230, and the buttons
  // start at 250 and 310, which leaves 16 between them (250 + 44 = 294).
  InterfaceFiles::registerLayout(
      layoutName("UserRivezApproval"),
      {{page({introText("appName", rect(14, 40, 280, 60), 20, true, 2), std::move(pitch),
              mainButton("use", rect(54, 250, 200, 44), "Use ZuraDuzav",
                         ZDUserRivezApprovalController::kApproveButtonTag),
              zd_layout::button("dontUse", "ZDGreenBorderedButton", rect(54, 310, 200, 44),
                                "Don't Use ZuraDuzav")})},
       {{InterfaceFiles::kOwner, "view", "view"}, {InterfaceFiles::kOwner, "appNameLabel", "appName"}},
       {{"use", kTouchUpInside, InterfaceFiles::kOwner, "clickedUseRivez"},
        {"dontUse", kTouchUpInside, InterfaceFiles::kOwner, "clickedDontUseRivez"}}});
}

// The title, message and spinner each have an outlet, so the page can change what it shows while
// it stays on screen.
void registerBootstrap() {
  ui::ClassDescription& bootstrap =
      ui::ClassRegistry::registerClass<ZDDoBootstrapController>("ZDDoBootstrapController", "UIViewController");
  bootstrap.outlets = {{"titleLabel", outlet(&ZDDoBootstrapController::setTitleLabel)},
                       {"messageLabel", outlet(&ZDDoBootstrapController::setMessageLabel)},
                       {"activityIndicator", outlet(&ZDDoBootstrapController::setActivityIndicator)}};
  bootstrap.actions = {{"_skip", action(&ZDDoBootstrapController::_skip)}};
  InterfaceObjectLayout message = introText("message", rect(14, 90, 280, 200), 15, false, 0);
  // Starts hidden because it shares its place with the spinner: the message covers y 90 to 290 and
  // the spinner 150 to 187. A change to either frame should keep in mind that the two aren't meant
  // to be seen together.
  message.properties.emplace_back("hidden", true);
  // Grey on the page's light ground.
  InterfaceObjectLayout spinner{
      "spinner", "UIActivityIndicatorView", {{"frame", rect(136, 150, 37, 37)}, {"activityIndicatorViewStyle", 2}}, {}};
  // The button reads "Continue" but is wired to "_skip", so the action name has to be looked up
  // here and not guessed from the title.
  InterfaceFiles::registerLayout(
      layoutName("DoBootstrap"),
      {{page({introText("title", rect(14, 40, 280, 40), 20, true), std::move(message), std::move(spinner),
              zd_layout::button("skip", "ZDGreenBorderedButton", rect(54, 320, 200, 44), "Continue")})},
       {{InterfaceFiles::kOwner, "view", "view"},
        {InterfaceFiles::kOwner, "titleLabel", "title"},
        {InterfaceFiles::kOwner, "messageLabel", "message"},
        {InterfaceFiles::kOwner, "activityIndicator", "spinner"}},
       {{"skip", kTouchUpInside, InterfaceFiles::kOwner, "_skip"}}});
}

// One class serves two layouts, "ExistingAccount" for a single account and
// "ExistingAccountMultiple" for a list, so the outlets below are those of both together. The first
// layout leaves selectUserWidget and editButton unconnected, the second usernameLabel, scoreLabel
// and profileImageView. Code in the controller can count on "view" and "appNameLabel" in both, and
// must check the others.
void registerExistingAccount() {
  ui::ClassDescription& existing = ui::ClassRegistry::registerClass<ZDExistingAccountController>(
      "ZDExistingAccountController", "UIViewController");
  existing.outlets = {{"appNameLabel", outlet(&ZDExistingAccountController::setAppNameLabel)},
                      {"usernameLabel", outlet(&ZDExistingAccountController::setUsernameLabel)},
                      {"scoreLabel", outlet(&ZDExistingAccountController::setScoreLabel)},
                      {"profileImageView", outlet(&ZDExistingAccountController::setProfileImageView)},
                      {"selectUserWidget", outlet(&ZDExistingAccountController::setSelectUserWidget)},
                      {"editButton", outlet(&ZDExistingAccountController::setEditButton)}};
  // "_ok" is wired only in the single-account layout and "_edit" only in the list layout;
  // "_thisIsntMe" is used by both, under the titles "This Isn't Me" and "Not Listed".
  existing.actions = {{"_ok", action(&ZDExistingAccountController::_ok)},
                      {"_edit", action(&ZDExistingAccountController::_edit)},
                      {"_thisIsntMe", action(&ZDExistingAccountController::_thisIsntMe)}};
  // The picture ends at x 78 (14 + 64) and the two texts start at 90, 12 further on. They end at
  // 294 (90 + 204), in line with the heading's right edge (14 + 280).
  InterfaceFiles::registerLayout(
      layoutName("ExistingAccount"),
      {{page({heading("appName", rect(14, 20, 280, 30)), picture("picture", rect(14, 70, 64, 64)),
              introText("username", rect(90, 76, 204, 26), 18, true),
              introText("score", rect(90, 106, 204, 22), 15, false),
              mainButton("ok", rect(54, 250, 200, 44), "Continue",
                         ZDExistingAccountController::kContinueButtonTag),
              zd_layout::button("notMe", "ZDGreenBorderedButton", rect(54, 310, 200, 44), "This Isn't Me")})},
       {{InterfaceFiles::kOwner, "view", "view"},
        {InterfaceFiles::kOwner, "appNameLabel", "appName"},
        {InterfaceFiles::kOwner, "usernameLabel", "username"},
        {InterfaceFiles::kOwner, "scoreLabel", "score"},
        {InterfaceFiles::kOwner, "profileImageView", "picture"}},
       {{"ok", kTouchUpInside, InterfaceFiles::kOwner, "_ok"},
        {"notMe", kTouchUpInside, InterfaceFiles::kOwner, "_thisIsntMe"}}});
  // The list is nearly as wide as the page (4 + 300 + 4 = 308) and takes the flexible mask, so it
  // grows with the page in both directions. It ends at y 300, 20 above the buttons.
  InterfaceObjectLayout users{
      "users", "ZDSelectUserWidget", {{"frame", rect(4, 60, 300, 240)}, {"autoresizingMask", kFlexibleSize}}, {}};
  // The two buttons share one row: "edit" ends at x 144 (14 + 130), and "notMe" runs from 164 to
  // 294, which leaves 20 between them and 14 at each side.
  InterfaceFiles::registerLayout(
      layoutName("ExistingAccountMultiple"),
      {{page({heading("appName", rect(14, 20, 280, 30)), std::move(users),
              zd_layout::button("edit", "ZDGreenBorderedButton", rect(14, 320, 130, 44), "Edit"),
              zd_layout::button("notMe", "ZDGreenBorderedButton", rect(164, 320, 130, 44), "Not Listed")})},
       {{InterfaceFiles::kOwner, "view", "view"},
        {InterfaceFiles::kOwner, "appNameLabel", "appName"},
        {InterfaceFiles::kOwner, "selectUserWidget", "users"},
        {InterfaceFiles::kOwner, "editButton", "edit"}},
       {{"edit", kTouchUpInside, InterfaceFiles::kOwner, "_edit"},
        {"notMe", kTouchUpInside, InterfaceFiles::kOwner, "_thisIsntMe"}}});
}

// Builds the page from four layers: a strip along the top, the content with the form, a row at the
// bottom and a spacer under it. The larger views are put together one by one first, then nested in
// the layout at the end.
void registerNewAccount() {
  // The parent is the form helper and not UIViewController. The accept button sends
  // "onSubmitForm:", which isn't among the actions listed below, so it has to come from the
  // parent.
  ui::ClassDescription& created =
      ui::ClassRegistry::registerClass<ZDNewAccountController>("ZDNewAccountController", "ZDFormControllerHelper");
  created.outlets = {{"contentView", outlet(&ZDNewAccountController::setContentView)},
                     {"rivezLogoLargeView", outlet(&ZDNewAccountController::setRivezLogoLargeView)},
                     {"appNameLabel", outlet(&ZDNewAccountController::setAppNameLabel)},
                     {"nameEntryField", outlet(&ZDNewAccountController::setNameEntryField)},
                     {"profileImageView", outlet(&ZDNewAccountController::setProfileImageView)},
                     {"acceptNameButton", outlet(&ZDNewAccountController::setAcceptNameButton)},
                     {"useDefaultNameButton", outlet(&ZDNewAccountController::setUseDefaultNameButton)},
                     {"alreadyHaveAccountButton", outlet(&ZDNewAccountController::setAlreadyHaveAccountButton)}};
  created.actions = {{"_useDefaultName", action(&ZDNewAccountController::_useDefaultName)},
                     {"_alreadyCreatedAccount", action(&ZDNewAccountController::_alreadyCreatedAccount)}};
  // This strip has no outlet, so its tag is the page's way to find it.
  InterfaceObjectLayout frameDecoration{"frame",
                                        "UIView",
                                        {{"frame", rect(0, 0, kIntroPageWidth, 4)},
                                         {"backgroundColor", colour(0.2, 0.55, 0.2, 1)},
                                         {"tag", ZDNewAccountController::kFrameDecorationTag}},
                                        {}};
  // Clear and without subviews, so it draws nothing itself; it gives the "rivezLogoLargeView"
  // outlet a view to connect to.
  InterfaceObjectLayout logo{"logo", "UIView", {{"frame", rect(14, 12, 280, 4)}, {"backgroundColor", clear()}}, {}};
  // The field can be reached both by this tag and through the "nameEntryField" outlet, so keep
  // both when the layout changes.
  InterfaceObjectLayout name{"name",
                             "UITextField",
                             {{"frame", rect(14, 110, 280, 34)},
                              {"tag", ZDNewAccountController::kNameFieldTag},
                              {"borderStyle", 3},
                              {"font", font(17, false)}},
                             {}};
  InterfaceObjectLayout useDefault =
      zd_layout::button("useDefault", "ZDGreenBorderedButton", rect(54, 214, 200, 40), "Use");
  // Hidden at first because it overlaps the accept button: this one covers y 214 to 254, the other
  // 200 to 244, both from x 54 to 254. Showing both needs one of them moved.
  useDefault.properties.emplace_back("hidden", true);
  InterfaceObjectLayout introNote = introText("introNote", rect(14, 150, 280, 40), 13, false, 2);
  // The note and the spacer further down carry the two entries of kIntroOnlyTags. Neither has an
  // outlet, so the page depends on these tags to find them.
  introNote.properties.emplace_back("tag", ZDNewAccountController::kIntroOnlyTags[0]);
  // The button's frame is relative to the row, so on the page it starts at y 326 (318 + 8). It
  // moves and hides together with the row, while its identifier can still be used for the outlet
  // and the event below.
  InterfaceObjectLayout bottomRow{"bottom",
                                  "UIView",
                                  {{"frame", rect(0, 318, kIntroPageWidth, 60)},
                                   {"backgroundColor", clear()},
                                   {"tag", ZDNewAccountController::kBottomRowTag}},
                                  {zd_layout::button("already", "ZDGreenBorderedButton", rect(14, 8, 280, 44),
                                                     "I Already Have An Account")}};
  // Fills the rest of the page under the bottom row: the row ends at 378 (318 + 60), and 378 + 40
  // gives the full height of 418.
  InterfaceObjectLayout introSpacer{"introSpacer",
                                    "UIView",
                                    {{"frame", rect(0, 378, kIntroPageWidth, 40)},
                                     {"backgroundColor", clear()},
                                     {"tag", ZDNewAccountController::kIntroOnlyTags[1]}},
                                    {}};
  // Holds the heading, picture, field and buttons in a view of their own, so the page can move or
  // resize them through "contentView" without touching the strip, the bottom row or the spacer.
  InterfaceObjectLayout content{
      "content",
      "UIView",
      {{"frame", rect(0, 0, kIntroPageWidth, kIntroPageHeight)},
       {"autoresizingMask", kFlexibleSize},
       {"backgroundColor", clear()}},
      {std::move(logo), heading("appName", rect(14, 24, 280, 30)), picture("picture", rect(14, 60, 44, 44)),
       std::move(name), std::move(introNote),
       mainButton("accept", rect(54, 200, 200, 44), "Continue", ZDNewAccountController::kContinueButtonTag),
       std::move(useDefault)}};
  // The order of the subviews matters, as later ones lie on top. The content covers the whole
  // page, so the bottom row has to come after it, or the content would take the touches meant for
  // its button. The strip can lie beneath because the content is clear.
  InterfaceFiles::registerLayout(
      layoutName("NewAccount"),
      {{page({std::move(frameDecoration), std::move(content), std::move(bottomRow), std::move(introSpacer)})},
       {{InterfaceFiles::kOwner, "view", "view"},
        {InterfaceFiles::kOwner, "contentView", "content"},
        {InterfaceFiles::kOwner, "rivezLogoLargeView", "logo"},
        {InterfaceFiles::kOwner, "appNameLabel", "appName"},
        {InterfaceFiles::kOwner, "nameEntryField", "name"},
        {InterfaceFiles::kOwner, "profileImageView", "picture"},
        {InterfaceFiles::kOwner, "acceptNameButton", "accept"},
        {InterfaceFiles::kOwner, "useDefaultNameButton", "useDefault"},
        {InterfaceFiles::kOwner, "alreadyHaveAccountButton", "already"}},
       {{"accept", kTouchUpInside, InterfaceFiles::kOwner, "onSubmitForm:"},
        {"useDefault", kTouchUpInside, InterfaceFiles::kOwner, "_useDefaultName"},
        {"already", kTouchUpInside, InterfaceFiles::kOwner, "_alreadyCreatedAccount"}}});
}

// The game's tab before approval: the pitch above a row of buttons (the page shows two of them side
// by side, or one in the middle).
void registerEnableInDashboard() {
  using Page = ZDEnableZuraDuzavInDashboardController;
  // The three buttons have outlets as well as actions, since the page chooses which of them to
  // show and where.
  ui::ClassDescription& enable = ui::ClassRegistry::registerClass<Page>("ZDEnableZuraDuzavInDashboardController",
                                                                        "UIViewController");
  enable.outlets = {{"appNameLabel", outlet(&Page::setAppNameLabel)},
                    {"pitchLabel", outlet(&Page::setPitchLabel)},
                    {"enableZuraDuzavButton", outlet(&Page::setEnableZuraDuzavButton)},
                    {"leaderboardsButton", outlet(&Page::setLeaderboardsButton)},
                    {"achievementsButton", outlet(&Page::setAchievementsButton)}};
  enable.actions = {{"clickedEnableZuraDuzav", action(&Page::clickedEnableZuraDuzav)},
                    {"clickedLeaderboards", action(&Page::clickedLeaderboards)},
                    {"clickedAchievements", action(&Page::clickedAchievements)}};
  // This page sits in a tab, so its frames are written in a space of 320 by 367, not 308 by 418.
  // That is why it doesn't use page() and builds its own root view, which also has a solid colour.
  constexpr double kTabPageWidth = 320;
  constexpr double kTabPageHeight = 367;
  // A button of the row: it narrows with the page (the tab's frame is narrower than the layout) and
  // keeps to its side.
  auto rowButton = [](const char* identifier, double x, const char* title, unsigned side) {
    // Two buttons of 150 fill the row evenly: the left one runs from 6 to 156, the right one from
    // 164 to 314, which leaves 8 between them and 6 at each edge.
    InterfaceObjectLayout row =
        zd_layout::button(identifier, "ZDGreenBorderedButton", rect(x, 250, 150, 44), title);
    // `side` names the margin that may change, so the opposite one stays fixed: the left button
    // passes the right margin and keeps its distance of 6 from the left edge, and the right button
    // the reverse.
    row.properties.emplace_back("autoresizingMask", side | ui::kAutoresizingFlexibleWidth);
    return row;
  };
  // Unlike the approval page's pitch this one has an outlet, so the wording here is what shows
  // until the page sets another.
  InterfaceObjectLayout pitch = introText("pitch", rect(20, 110, 280, 110), 15, false, 0);
  pitch.properties.emplace_back("text",
                                "Turn on ZuraDuzav to compare scores with friends, earn achievements and keep "
                                "your scores online with your account.");
  // "leaderboards" and "achievements" have the same frame at x 164, with the second on top. The
  // page has to hide or move one of them, or the first can't be seen or pressed.
  InterfaceObjectLayout view{
      "view",
      "UIView",
      {{"frame", rect(0, 0, kTabPageWidth, kTabPageHeight)},
       {"autoresizingMask", kFlexibleSize},
       {"backgroundColor", colour(0.93, 0.93, 0.93, 1)}},
      {introText("appName", rect(20, 40, 280, 60), 20, true, 2), std::move(pitch),
       rowButton("enable", 6, "Use ZuraDuzav", ui::kAutoresizingFlexibleRightMargin),
       rowButton("leaderboards", 164, "Leaderboards", ui::kAutoresizingFlexibleLeftMargin),
       rowButton("achievements", 164, "Achievements", ui::kAutoresizingFlexibleLeftMargin)}};
  InterfaceFiles::registerLayout(
      layoutName("EnableZuraDuzavInDashboard"),
      {{std::move(view)},
       {{InterfaceFiles::kOwner, "view", "view"},
        {InterfaceFiles::kOwner, "appNameLabel", "appName"},
        {InterfaceFiles::kOwner, "pitchLabel", "pitch"},
        {InterfaceFiles::kOwner, "enableZuraDuzavButton", "enable"},
        {InterfaceFiles::kOwner, "leaderboardsButton", "leaderboards"},
        {InterfaceFiles::kOwner, "achievementsButton", "achievements"}},
       {{"enable", kTouchUpInside, InterfaceFiles::kOwner, "clickedEnableZuraDuzav"},
        {"leaderboards", kTouchUpInside, InterfaceFiles::kOwner, "clickedLeaderboards"},
        {"achievements", kTouchUpInside, InterfaceFiles::kOwner, "clickedAchievements"}}});
}

// The two connect buttons, the two sharing switches with their labels, and "Skip". The page takes
// the whole screen's size while it shows (wider than the frame around it), so nothing on it widens
// with it: a label would grow under its switch.
void registerLinkSocialNetworks() {
  // The outlets and actions are described in the controller's own registerClass(), so the names
  // used in the layout below must match the ones given there.
  ZDLinkSocialNetworksController::registerClass();
  // introText makes the label flexible and fixedWidth takes that back, leaving it at 280 however
  // wide the page becomes.
  InterfaceObjectLayout pitch = fixedWidth(introText("pitch", rect(14, 56, 280, 40), 14, false, 2));
  pitch.properties.emplace_back("text", "Connect a network to find your friends who play.");
  // The label ends at x 198 (8 + 190), 8 before its switch at 206. If it widened with a page that
  // grew from 308 to 320, it would end at 210 and reach 4 under the switch.
  InterfaceObjectLayout locationLabel =
      fixedWidth(introText("locationLabel", rect(8, 214, 190, 27), 15, true));
  locationLabel.properties.emplace_back("text", "Share my location");
  InterfaceObjectLayout presenceLabel =
      fixedWidth(introText("presenceLabel", rect(8, 256, 190, 27), 15, true));
  presenceLabel.properties.emplace_back("text", "Show when I'm online");
  // The connect buttons run from y 104 to 148 and from 156 to 200; the switch rows follow at 214
  // and 256. Each label has the same y and height as its switch, so the two must be moved
  // together. The switches have outlets but no events, so the page has to read their state itself.
  InterfaceFiles::registerLayout(
      layoutName("LinkSocialNetworks"),
      {{page(
           {fixedWidth(heading("appName", rect(14, 16, 280, 30))), std::move(pitch),
            zd_layout::button("facebook", "ZDGreenBorderedButton", rect(54, 104, 200, 44),
                              "Connect Facebook"),
            zd_layout::button("twitter", "ZDGreenBorderedButton", rect(54, 156, 200, 44), "Connect Twitter"),
            std::move(locationLabel), zd_layout::toggle("location", rect(206, 214, 94, 27)),
            std::move(presenceLabel), zd_layout::toggle("presence", rect(206, 256, 94, 27)),
            zd_layout::button("skip", "ZDGreenBorderedButton", rect(54, 320, 200, 44), "Skip")})},
       {{InterfaceFiles::kOwner, "view", "view"},
        {InterfaceFiles::kOwner, "appNameLabel", "appName"},
        {InterfaceFiles::kOwner, "btnConnectFacebook", "facebook"},
        {InterfaceFiles::kOwner, "btnConnectTwitter", "twitter"},
        {InterfaceFiles::kOwner, "shareLocationSwitch", "location"},
        {InterfaceFiles::kOwner, "shareOnlineStatusSwitch", "presence"}},
       {{"facebook", kTouchUpInside, InterfaceFiles::kOwner, "onImportFromFacebook"},
        {"twitter", kTouchUpInside, InterfaceFiles::kOwner, "onImportFromTwitter"},
        {"skip", kTouchUpInside, InterfaceFiles::kOwner, "onSkip"}}});
}

// The class description comes from ZDGameCenterIntegrationController::registerClass(), which names
// the outlet "nowPlayingLabel" and the action "onContinue" used in the layout here.
void registerGameCenterIntegration() {
  ZDGameCenterIntegrationController::registerClass();
  // The message has no outlet, so this wording is final. The heading gets no text here, because
  // the page's viewWillAppear clears and refills it each time.
  InterfaceObjectLayout message = introText("message", rect(14, 90, 280, 80), 15, false, 0);
  message.properties.emplace_back("text", "Your scores and achievements also go to Game Center.");
  InterfaceFiles::registerLayout(
      layoutName("GameCenterIntegration"),
      {{page({heading("nowPlaying", rect(14, 40, 280, 30)), std::move(message),
              zd_layout::button("continue", "ZDGreenBorderedButton", rect(54, 320, 200, 44), "Continue")})},
       {{InterfaceFiles::kOwner, "view", "view"}, {InterfaceFiles::kOwner, "nowPlayingLabel", "nowPlaying"}},
       {{"continue", kTouchUpInside, InterfaceFiles::kOwner, "onContinue"}}});
}

// Ties a loader name to a page's static factory function. Page is deduced from the function's
// return type, and the lambda keeps the function pointer and turns the result into the general
// ViewController reference. A page type that doesn't derive from ViewController fails to compile
// here.
template <typename Page>
void registerIntroFactory(const char* className, ns::Ref<Page> (*make)()) {
  ZDControllerLoader::registerController(className, [make] { return ns::Ref<ui::ViewController>(make()); });
}

}  // namespace

// Has to run before any of these pages is loaded by name. The register functions supply the
// classes and layouts, and registerIntroFactory supplies the functions that make the pages. A new
// page needs its layout name to match the one its constructor asks for.
void ZDRegisterIntroFlowPages() {
  registerApproval();
  registerBootstrap();
  registerExistingAccount();
  registerNewAccount();
  registerEnableInDashboard();
  registerIntroFactory("ZDEnableZuraDuzavInDashboardController",
                       &ZDEnableZuraDuzavInDashboardController::page);
  registerLinkSocialNetworks();
  registerGameCenterIntegration();
  // The factory for the approval page's name is a function of ZDWebApprovalController, not of the
  // class named in the string, so changes to how that page is made belong there.
  registerIntroFactory("ZDUserRivezApprovalController", &ZDWebApprovalController::approvalPage);
  registerIntroFactory("ZDExistingAccountController", &ZDExistingAccountController::page);
  // This name exists for the loader only: registerExistingAccount() registers no class under it.
  // Its factory belongs to ZDExistingAccountController, the class both account layouts are built
  // for.
  registerIntroFactory("ZDExistingAccountMultipleController", &ZDExistingAccountController::multiplePage);
  registerIntroFactory("ZDNewAccountController", &ZDNewAccountController::page);
  registerIntroFactory("ZDGameCenterIntegrationController", &ZDGameCenterIntegrationController::page);
}
