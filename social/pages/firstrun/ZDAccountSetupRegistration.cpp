// The account set-up pages' registrations and layouts. Each form sits in a scroll view (the form
// shrinks it above the keyboard); fields carry the tags the pages map, password fields are secure,
// and the submit buttons send "onSubmitForm:".
#include "social/pages/firstrun/ZDAccountSetupRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/account/ZDFacebookExtendedCredentialController.h"
#include "social/pages/account/ZDHttpCredentialsCreateController.h"
#include "social/pages/account/ZDTwitterExtendedCredentialController.h"
#include "social/pages/account/ZDUsersCredentialCell.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"
#include "social/pages/firstrun/ZDFacebookAccountController.h"
#include "social/pages/firstrun/ZDFacebookAccountLoginController.h"
#include "social/pages/firstrun/ZDSelectAccountTypeController.h"
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"
#include "social/pages/firstrun/ZDUIInvisibleKeyboardTrap.h"
#include "social/pages/firstrun/ZDZuraDuzavAccountLoginController.h"

namespace {

using ui::InterfaceAction;
using ui::InterfaceFiles;
using ui::InterfaceObjectLayout;
using ui::InterfaceOutlet;
using zd_layout::clear;
using zd_layout::colour;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::kTouchUpInside;
using zd_layout::rect;
using zd_layout::white;
using zd_layout::wrappingText;

// Frames on the pages below are worked out against this width. Full-width text starts at 20 and is
// 280 wide, so it ends at 300 and leaves 20 on either side; the stream switches start at 206, are
// 94 wide and end at the same 300. Changing the width alone would leave those numbers behind.
constexpr double kSetupPageWidth = 320;
// Also the bottom edge of the e-mail page's spacer, whose top is written out as 366: 366 + 50 =
// 416. A new height needs that 366 moved with it.
constexpr double kSetupPageHeight = 416;
// The room the intro flow's frame takes at the bottom of the e-mail page.
constexpr double kIntroFlowSpacerHeight = 50;

// For pages that ns::make can build without arguments; a page made through its own static function
// goes through registerFactory. Page appears in no parameter, so the caller has to name it in
// angle brackets.
template <typename Page>
void registerSetupPage(const std::string& className) {
  // Nothing is built at registration: the page is made when the stored function runs, and each run
  // makes a new one. The conversion to the base reference gives the function the return type
  // shared by all pages.
  ZDControllerLoader::registerController(className,
                                         [] { return ns::Ref<ui::ViewController>(ns::make<Page>()); });
}

// The page's view: a dark panel holding one scroll view with the content.
InterfaceObjectLayout setupPageView(std::vector<InterfaceObjectLayout> content) {
  // The layouts connect outlets to the identifiers "view" and, on the e-mail page, "scroll", which
  // none of them declares among its own objects. They rely on the object built here to carry those
  // names.
  return zd_layout::scrollingPageView(kSetupPageHeight, colour(0.11, 0.16, 0.22, 1), std::move(content));
}

// Takes the owner's outlet name first and the identifier of the object in the layout second; the
// two often differ, as in "introFlowSpacer" and "spacer". Both are plain strings, so the compiler
// does not notice when an object is renamed and its outlet is not.
InterfaceOutlet owner(std::string outlet, std::string target) {
  return {InterfaceFiles::kOwner, std::move(outlet), std::move(target)};
}

// Here the layout's object comes first and the owner's side second, the reverse of owner(). The
// action name is matched as text, so the colon in "onSubmitForm:" is part of it, while names such
// as "createNewAccount" go without.
InterfaceAction ownerAction(std::string control, std::string action) {
  return {std::move(control), kTouchUpInside, InterfaceFiles::kOwner, std::move(action)};
}

// For pages that come from a static function instead of a plain ns::make. Page is deduced from the
// function pointer, so callers pass only the name and the address.
template <typename Page>
void registerFactory(const char* className, ns::Ref<Page> (*make)()) {
  // The function pointer is captured by value, so the stored function does not depend on this
  // call's parameters after it returns.
  ZDControllerLoader::registerController(className, [make] { return ns::Ref<ui::ViewController>(make()); });
}

// Callers pass the bare name and the suffix is added here, so "SelectAccountType" is stored under
// that name plus kAssetFileSuffix. The bootstrap page builds the name of its own layout the same
// way; a name that already had the suffix would get it twice.
void registerLayout(const std::string& name, ui::InterfaceLayout layout) {
  InterfaceFiles::registerLayout(name + ZDUserInterfaceHooks::kAssetFileSuffix, std::move(layout));
}

// Shown by four pages: e-mail login, secure account, Twitter login and Facebook login. Each puts
// it in an object called "privacy" and connects that to the privacyDisclosure outlet.
constexpr const char* kPrivacyText = "We never share your e-mail address or password.";

// E-mail 1 and password 2 inside a keyboard trap; the spacer keeps the buttons clear of the intro
// flow's frame.
void registerEmailLogin() {
  // Field positions count from this group, not from the page. The rows start at 0 and 45 and fill
  // its 90 points, so with the group at 60 they appear at 60 and 105 and end at 150, inside the
  // trap's 160.
  InterfaceObjectLayout fields{
      "fields",
      "UIView",
      {{"frame", rect(0, 60, kSetupPageWidth, 90)}, {"backgroundColor", clear()}},
      {zd_layout::formField("", 1, 0, "E-mail", false), zd_layout::formField("", 2, 45, "Password", true)}};
  // The trap is made by class name, so ZDUIInvisibleKeyboardTrap must be registered before this
  // layout is loaded. It ends at 160, exactly where the submit button starts, so that no button
  // lies inside it.
  InterfaceObjectLayout trap{"trap",
                             "ZDUIInvisibleKeyboardTrap",
                             {{"frame", rect(0, 0, kSetupPageWidth, 160)}, {"backgroundColor", clear()}},
                             {std::move(fields)}};
  InterfaceObjectLayout spacer{
      "spacer",
      "UIView",
      {{"frame", rect(0, 366, kSetupPageWidth, kIntroFlowSpacerHeight)}, {"backgroundColor", clear()}},
      {}};
  // One view wraps all the pieces so that the contentView outlet can reach them together. Later
  // subviews lie over earlier ones: the trap covers the heading's area as well and comes after it.
  InterfaceObjectLayout content{
      "content",
      "UIView",
      {{"frame", rect(0, 0, kSetupPageWidth, kSetupPageHeight)}, {"backgroundColor", clear()}},
      {wrappingText("heading", rect(20, 12, 280, 44), 16, true, "Log in to your ZuraDuzav account", white()),
       std::move(trap), zd_layout::greenButton("submit", 160, "Log In"),
       wrappingText("privacy", rect(20, 200, 280, 36), 12, false, kPrivacyText, white()),
       zd_layout::greenButton("other", 246, "Use Facebook or Twitter"),
       zd_layout::greenButton("create", 300, "Create New Account"), std::move(spacer)}};
  registerLayout("ZuraDuzavAccountLogin",
                 ui::InterfaceLayout{
                     {setupPageView({std::move(content)})},
                     {owner("view", "view"), owner("scrollView", "scroll"), owner("contentView", "content"),
                      owner("introFlowSpacer", "spacer"), owner("privacyDisclosure", "privacy")},
                     {ownerAction("submit", "onSubmitForm:"), ownerAction("other", "usedOtherAccountType"),
                      ownerAction("create", "createNewAccount")}});
}

// The text is tag 1; e-mail 2, password 3 and its confirmation 4.
void registerSecureAccount() {
  // Kept in a variable because wrappingText takes no tag; the tag has to be added before the text
  // is moved into the layout.
  InterfaceObjectLayout text =
      wrappingText("text", rect(20, 16, 280, 60), 15, false,
                   "Secure your account with an e-mail address and a password to use it on "
                   "any device.",
                   white());
  text.properties.emplace_back("tag", 1);
  // The three fields start at 86, 131 and 176, 45 apart, so the last ends at 221 and the button
  // follows at 226. They have no outlets: their tags are the only handle given here, so
  // renumbering one breaks the page's mapping.
  registerLayout(
      "HttpCredentialsCreate",
      ui::InterfaceLayout{{setupPageView({std::move(text), zd_layout::formField("", 2, 86, "E-mail", false),
                                          zd_layout::formField("", 3, 131, "Password", true),
                                          zd_layout::formField("", 4, 176, "Confirm Password", true),
                                          zd_layout::greenButton("submit", 226, "Secure Account"),
                                          wrappingText("privacy", rect(20, 272, 280, 36), 12, false,
                                                       kPrivacyText, white())})},
                          {owner("view", "view"), owner("privacyDisclosure", "privacy")},
                          {ownerAction("submit", "onSubmitForm:")}});
}

// User name 1 and password 2, the stream switch and its label, the disclosure and the button.
void registerTwitterLogin() {
  // The info text starts empty and is connected as integrationInfoLabel, so its words come from
  // the page. The stream label ends at 200 and the switch starts at 206 on the same row, at 172.
  InterfaceObjectLayout content{
      "content",
      "UIView",
      {{"frame", rect(0, 0, kSetupPageWidth, kSetupPageHeight)}, {"backgroundColor", clear()}},
      {wrappingText("info", rect(20, 16, 280, 54), 15, false, "", white()),
       zd_layout::formField("", 1, 80, "Twitter Username", false),
       zd_layout::formField("", 2, 125, "Password", true),
       wrappingText("streamLabel", rect(20, 172, 180, 27), 14, false, "Post my scores to Twitter", white()),
       zd_layout::toggle("streamSwitch", rect(206, 172, 94, 27), true),
       wrappingText("privacy", rect(20, 214, 280, 36), 12, false, kPrivacyText, white()),
       zd_layout::greenButton("submit", 260, "Connect")}};
  // The submit button has an outlet here as well as its action, which gives the page a hold on the
  // button itself. The two fields have none and go by their tags.
  registerLayout(
      "TwitterAccountLogin",
      ui::InterfaceLayout{
          {setupPageView({std::move(content)})},
          {owner("view", "view"), owner("contentView", "content"), owner("integrationInfoLabel", "info"),
           owner("submitButton", "submit"), owner("streamIntegrationLabel", "streamLabel"),
           owner("streamIntegrationSwitch", "streamSwitch"), owner("privacyDisclosure", "privacy")},
          {ownerAction("submit", "onSubmitForm:")}});
}

// The login state icon, the find-friends text, the stream switch and its label, the disclosure and
// the button that sends the form once Facebook has logged the player in.
void registerFacebookLogin() {
  // The page opens with the logged-out picture, taken from the controller's constant so that the
  // name is written in one place. The outlet lets the page exchange it later.
  InterfaceObjectLayout status{
      "status",
      "UIImageView",
      {{"frame", rect(20, 16, 24, 24)}, {"image", ZDFacebookAccountController::kLoggedOutIcon}},
      {}};
  // There are no tagged fields, since the player types nothing here. The "info" label has no
  // outlet either, so its "Facebook" is fixed by this layout.
  registerLayout(
      "FacebookAccountLogin",
      ui::InterfaceLayout{
          {setupPageView(
              {std::move(status), wrappingText("info", rect(52, 16, 248, 24), 15, true, "Facebook", white()),
               wrappingText(
                   "findFriends", rect(20, 56, 280, 54), 14, false,
                   "Your Facebook friends who play with ZuraDuzav will be added to your My Friends list.",
                   white()),
               wrappingText("streamLabel", rect(20, 120, 180, 27), 14, false, "Post my scores to Facebook",
                            white()),
               zd_layout::toggle("streamSwitch", rect(206, 120, 94, 27), true),
               wrappingText("privacy", rect(20, 162, 280, 36), 12, false, kPrivacyText, white()),
               zd_layout::greenButton("submit", 210, "Continue")})},
          {owner("view", "view"), owner("fbLoggedInStatusImageView", "status"),
           owner("findFriendsLabel", "findFriends"), owner("streamIntegrationLabel", "streamLabel"),
           owner("streamIntegrationSwitch", "streamSwitch"), owner("privacyDisclosure", "privacy")},
          {ownerAction("submit", "onSubmitForm:")}});
}

// The post the permission is for: its picture and its text.
std::vector<InterfaceObjectLayout> notificationViews() {
  // Returned as a list so that each extended-credential page can append its own pieces. Both
  // objects end at 16 + 48 = 64, which is why the callers' content starts at 76 or 80. Both
  // callers connect these identifiers to outlets, so a rename has to be made in three places.
  return {{"notificationImage", "ZDImageView", {{"frame", rect(20, 16, 48, 48)}}, {}},
          wrappingText("notificationText", rect(78, 16, 222, 48), 14, false, "", white())};
}

// Over a stretched backdrop: the post, what is asked, the password (tag 1), the button and the
// loading view (hidden).
void registerTwitterExtendedCredential() {
  // The flexible mask lets the picture follow the page's view when that is not exactly 320 by 416.
  InterfaceObjectLayout backdrop{"backdrop",
                                 "UIImageView",
                                 {{"frame", rect(0, 0, kSetupPageWidth, kSetupPageHeight)},
                                  {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                                  {"image", "ZDDashboardShadow.png"}},
                                 {}};
  // Covers the whole page and dims it with 60 percent black. The spinner is centred across the
  // width: (320 - 37) / 2 = 141.5, rounded to 142.
  InterfaceObjectLayout loading{
      "loading",
      "UIView",
      {{"frame", rect(0, 0, kSetupPageWidth, kSetupPageHeight)},
       {"backgroundColor", colour(0, 0, 0, 0.6)},
       {"hidden", true}},
      {{"spinner", "UIActivityIndicatorView", {{"frame", rect(142, 180, 37, 37)}}, {}}}};
  std::vector<InterfaceObjectLayout> content = notificationViews();
  content.push_back(wrappingText("info", rect(20, 76, 280, 54), 15, true,
                                 "To post to Twitter, enter your Twitter password again.", white()));
  // The tag comes from the controller's constant, so the layout and the page that reads the field
  // cannot drift apart.
  content.push_back(
      zd_layout::formField("", ZDTwitterExtendedCredentialController::kPasswordTag, 140, "Password", true));
  content.push_back(zd_layout::greenButton("submit", 190, "Allow Posting"));
  InterfaceObjectLayout view = setupPageView(std::move(content));
  // The backdrop goes in front of the list, and so beneath the scroll view. As a child of the
  // page's view and not of the scrolled content, it stays put while the form scrolls.
  view.subviews.insert(view.subviews.begin(), std::move(backdrop));
  // Added last so that it lies over the scroll view; among the content it would scroll away with
  // the form and could be covered by later pieces.
  view.subviews.push_back(std::move(loading));
  registerLayout(
      "TwitterExtendedCredential",
      ui::InterfaceLayout{
          {std::move(view)},
          {owner("view", "view"), owner("backgroundWindow", "backdrop"), owner("loadingView", "loading"),
           owner("notificationImage", "notificationImage"), owner("notificationText", "notificationText")},
          {ownerAction("submit", "onSubmitForm:")}});
}

// The post, the login state icon, what is asked, the login button and the loading view (hidden).
void registerFacebookExtendedCredential() {
  InterfaceObjectLayout status{
      "status",
      "UIImageView",
      {{"frame", rect(20, 80, 24, 24)}, {"image", ZDFacebookAccountController::kLoggedOutIcon}},
      {}};
  // Unlike the Twitter page's loading view, this one also starts at alpha 0. Clearing hidden alone
  // leaves it invisible; alpha has to be raised too.
  InterfaceObjectLayout loading{
      "loading",
      "UIView",
      {{"frame", rect(0, 0, kSetupPageWidth, kSetupPageHeight)},
       {"backgroundColor", colour(0, 0, 0, 0.6)},
       {"hidden", true},
       {"alpha", 0.0}},
      {{"spinner", "UIActivityIndicatorView", {{"frame", rect(142, 180, 37, 37)}}, {}}}};
  std::vector<InterfaceObjectLayout> content = notificationViews();
  content.push_back(std::move(status));
  content.push_back(wrappingText("info", rect(52, 80, 248, 54), 15, true,
                                 "Log in to Facebook to allow posting there.", white()));
  // Sends "login" and not "onSubmitForm:", as this page has no field to fill in.
  content.push_back(zd_layout::greenButton("login", 150, "Log In"));
  InterfaceObjectLayout view = setupPageView(std::move(content));
  view.subviews.push_back(std::move(loading));
  registerLayout("FacebookExtendedCredential",
                 ui::InterfaceLayout{
                     {std::move(view)},
                     {owner("view", "view"), owner("fbLoggedInStatusImageView", "status"),
                      owner("customLoadingView", "loading"), owner("notificationImage", "notificationImage"),
                      owner("notificationText", "notificationText")},
                     {ownerAction("login", "login")}});
}

// The action list is empty, so this layout ties the two buttons to nothing. They reach the page
// only as the facebookButton and twitterButton outlets, and what a tap does has to be attached in
// code.
void registerAccountTypeChooser() {
  registerLayout(
      "SelectAccountType",
      ui::InterfaceLayout{
          {setupPageView(
              {wrappingText("zdNotice", rect(20, 16, 280, 54), 15, false,
                            "Secured your ZuraDuzav account with a social network? Log in with it here.",
                            white()),
               zd_layout::greenButton("facebook", 90, "Facebook"),
               zd_layout::greenButton("twitter", 140, "Twitter"),
               wrappingText("networkNotice", rect(20, 196, 280, 54), 12, false,
                            "Only the network you choose is asked; nothing is posted without your say.",
                            white())})},
          {owner("view", "view"), owner("facebookButton", "facebook"), owner("twitterButton", "twitter"),
           owner("zuraDuzavNotice", "zdNotice"), owner("socialNetworkNotice", "networkNotice")},
          {}});
}

// The button image (tag 1) and the text (tag 2) of a credential's row.
void registerCredentialCell() {
  // The layout below names this class, so it must be registered before a cell is loaded; keeping
  // both in one function holds them together.
  ui::ClassRegistry::registerClass<ZDUsersCredentialCell>("ZDUsersCredentialCell", "UITableViewCell");
  // The picture is centred in the 44-point row: (44 - 36) / 2 = 4. It spans 10 to 160, within the
  // text's 10 to 310, and the text lies over it.
  InterfaceObjectLayout image{"image", "UIImageView", {{"frame", rect(10, 4, 150, 36)}, {"tag", 1}}, {}};
  InterfaceObjectLayout text = wrappingText("text", rect(10, 0, 300, 44), 15, true, "", white());
  text.properties.emplace_back("tag", 2);
  // The reuse identifier is what a table asks for when it recycles rows, so it has to match the
  // string used there.
  InterfaceObjectLayout cell{
      "cell",
      "ZDUsersCredentialCell",
      {{"frame", rect(0, 0, kSetupPageWidth, 44)}, {"reuseIdentifier", "UsersCredential"}},
      {std::move(image), std::move(text)}};
  // The cell is the top object itself, without the scrolling page around it. With no outlets or
  // actions, its parts are found by their tags.
  InterfaceFiles::registerLayout(std::string("UsersCredentialCell") + ZDUserInterfaceHooks::kAssetFileSuffix,
                                 ui::InterfaceLayout{{std::move(cell)}, {}, {}});
}

}  // namespace

// Works in four steps: classes, pages built by ns::make, layouts, and pages built by their own
// function. Layouts refer to classes, outlets and actions by name, so all of this should have run
// before the first of these pages is loaded.
void ZDRegisterAccountSetupPages() {
  ui::ClassRegistry::registerClass<ZDUIInvisibleKeyboardTrap>("ZDUIInvisibleKeyboardTrap", "UIView");
  // The base comes before the pages because they build on it by name, as the next direct
  // registration shows with its parent "ZDAccountSetupBaseController".
  ZDAccountSetupBaseController::registerClass();
  ZDZuraDuzavAccountLoginController::registerClass();
  // Registered directly, with no outlets or actions of its own: the privacyDisclosure outlet its
  // layout uses is the one declared by the base class.
  ui::ClassRegistry::registerClass<ZDHttpCredentialsCreateController>("ZDHttpCredentialsCreateController",
                                                                      "ZDAccountSetupBaseController");
  ZDTwitterAccountLoginController::registerClass();
  ZDSelectAccountTypeController::registerClass();
  // Registered as a class only; no page is registered under this name, so it cannot be asked of
  // the page loader through this function.
  ZDFacebookAccountController::registerClass();
  ZDFacebookAccountLoginController::registerClass();
  ZDTwitterExtendedCredentialController::registerClass();
  ZDFacebookExtendedCredentialController::registerClass();
  // The strings repeat the C++ class names and are the keys the pages are loaded by. The compiler
  // does not compare them with the template argument, so a renamed class needs both changed.
  registerSetupPage<ZDZuraDuzavAccountLoginController>("ZDZuraDuzavAccountLoginController");
  registerSetupPage<ZDHttpCredentialsCreateController>("ZDHttpCredentialsCreateController");
  registerSetupPage<ZDTwitterAccountLoginController>("ZDTwitterAccountLoginController");
  registerSetupPage<ZDSelectAccountTypeController>("ZDSelectAccountTypeController");
  registerSetupPage<ZDFacebookAccountLoginController>("ZDFacebookAccountLoginController");
  registerEmailLogin();
  registerSecureAccount();
  registerTwitterLogin();
  registerFacebookLogin();
  registerAccountTypeChooser();
  registerCredentialCell();
  registerTwitterExtendedCredential();
  registerFacebookExtendedCredential();
  // These two are made by their static page() functions, so whatever set-up those do is kept when
  // the loader makes the page.
  registerFactory("ZDTwitterExtendedCredentialController", &ZDTwitterExtendedCredentialController::page);
  registerFactory("ZDFacebookExtendedCredentialController", &ZDFacebookExtendedCredentialController::page);
}
