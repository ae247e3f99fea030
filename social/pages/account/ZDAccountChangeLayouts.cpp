// The account change pages' classes and layouts. Each form sits in a scroll view (the form shrinks it
// above the keyboard): a heading, what the account holds now, the fields with the tags the pages
// map, and the button that sends "onSubmitForm:".
#include "social/pages/account/ZDAccountChangeLayouts.h"

#include <utility>
#include <vector>

#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/account/ZDChangeEmailController.h"
#include "social/pages/account/ZDChangeNameController.h"
#include "social/pages/account/ZDChangePasswordController.h"
#include "social/pages/account/ZDResetPasswordController.h"
#include "social/pages/common/ZDPageLayoutPieces.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::colour;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::kOwner;
using zd_layout::rect;
using zd_layout::tagged;
using zd_layout::wrappingText;

// Registers the four account change pages, so that each can be made from its class name and its
// layout. One function per page registers the class, then hands its pieces and outlets to
// registerChangeLayout(), which adds what all four share. Identifiers tie a layout together: an
// outlet or action names its piece by string, so renaming a piece means changing those strings
// too.
constexpr double kPageHeight = 367;

// Adds the scrolling root, the "view" outlet and the submit action to a page's own pieces. The
// content must hold a piece called "submit", since the action is tied to that identifier, and the
// caller's outlets need list only those special to the page.
void registerChangeLayout(const std::string& name, const std::string& suffix,
                          std::vector<InterfaceObjectLayout> content,
                          std::vector<ui::InterfaceOutlet> outlets) {
  // The root view's outlet goes in front of the page's own: the name page ends up with "view",
  // then "currentNameLabel".
  outlets.insert(outlets.begin(), {kOwner, "view", "view"});
  ui::InterfaceFiles::registerLayout(
      name + suffix,
      ui::InterfaceLayout{
          {zd_layout::scrollingPageView(kPageHeight, colour(0.86, 0.88, 0.9, 1), std::move(content))},
          std::move(outlets),
          {{"submit", ui::kControlEventTouchUpInside, kOwner, "onSubmitForm:"}}});
}

// The note (tag 5) speaks to accounts that only this device holds.
void registerChangeName(const std::string& suffix) {
  ZDChangeNameController::registerClass();
  // The string is the name the loader knows the page by, so it has to change along with any place
  // that asks for it.
  ZDControllerLoader::registerPageClass<ZDChangeNameController>("ZDChangeNameController");
  // The "current" text starts empty and is reached through its outlet, while the name field has
  // only its tag. The heading ends at 34 (14 + 20) and the current name runs from 36 to 60, which
  // leaves a gap before the field at 74.
  registerChangeLayout(
      "ChangeName", suffix,
      {wrappingText("heading", rect(20, 14, 280, 20), 13, false, "Your name is:"),
       wrappingText("current", rect(20, 36, 280, 24), 17, true, ""),
       zd_layout::formField("name", ZDChangeNameController::kNameTag, 74, "New Name", false),
       zd_layout::greenButton("submit", 120, "Change Name"),
       tagged(wrappingText("note", rect(20, 172, 280, 54), 12, false,
                           "This account lives on this device only. Secure it with an e-mail address and "
                           "a password to use it anywhere."),
              ZDChangeNameController::kDeviceOnlyNoteTag)},
      {{kOwner, "currentNameLabel", "current"}});
}

void registerChangeEmail(const std::string& suffix) {
  ZDChangeEmailController::registerClass();
  ZDControllerLoader::registerPageClass<ZDChangeEmailController>("ZDChangeEmailController");
  // The rows stand where the name page has them, without the note. The field has an outlet here as
  // well as its tag.
  registerChangeLayout(
      "ChangeEmail", suffix,
      {wrappingText("heading", rect(20, 14, 280, 20), 13, false, "Your e-mail address is:"),
       wrappingText("current", rect(20, 36, 280, 24), 17, true, ""),
       zd_layout::formField("email", ZDChangeEmailController::kEmailTag, 74, "New E-mail Address", false),
       zd_layout::greenButton("submit", 120, "Change Email")},
      {{kOwner, "currentEmailLabel", "current"}, {kOwner, "newEmailField", "email"}});
}

void registerChangePassword(const std::string& suffix) {
  using Page = ZDChangePasswordController;
  Page::registerClass();
  ZDControllerLoader::registerPageClass<Page>("ZDChangePasswordController");
  // The three fields are 45 apart (58, 103, 148) and the button follows at 196, so one more field
  // means moving the button down. The heading is 36 high, ending at 50, to leave room for a second
  // line.
  registerChangeLayout(
      "ChangePassword", suffix,
      {wrappingText("heading", rect(20, 14, 280, 36), 13, false,
                    "Enter your password, then the new one twice."),
       zd_layout::formField("old", Page::kOldPasswordTag, 58, "Current Password", true),
       zd_layout::formField("password", Page::kPasswordTag, 103, "New Password", true),
       zd_layout::formField("confirmation", Page::kConfirmationTag, 148, "Confirm New Password", true),
       zd_layout::greenButton("submit", 196, "Change Password")},
      {{kOwner, "oldPasswordField", "old"},
       {kOwner, "passwordField", "password"},
       {kOwner, "passwordConfirmationField", "confirmation"}});
}

void registerResetPassword(const std::string& suffix) {
  ZDResetPasswordController::registerClass();
  ZDControllerLoader::registerPageClass<ZDResetPasswordController>("ZDResetPasswordController");
  // There is nothing to type here, so the heading (14 to 68) is followed directly by the button.
  // That one piece serves both as the "resetButton" outlet and as the sender of the shared submit
  // action.
  registerChangeLayout(
      "ResetPassword", suffix,
      {wrappingText("heading", rect(20, 14, 280, 54), 14, false,
                    "Forgot your password? We will make a new one and send it to your e-mail address."),
       zd_layout::greenButton("submit", 80, "Reset")},
      {{kOwner, "resetButton", "submit"}});
}

}  // namespace

// Call this before one of these pages is loaded. The suffix is added to all four layout names, so
// the name asked for later has to carry the same one.
void ZDRegisterAccountChangePages(const std::string& assetFileSuffix) {
  registerChangeName(assetFileSuffix);
  registerChangeEmail(assetFileSuffix);
  registerChangePassword(assetFileSuffix);
  registerResetPassword(assetFileSuffix);
}
