// The full-screen import prompt and its layout: the message over one button.
#include "pages/ZDFullScreenImportFriendsMessage.h"

#include "core/ZDUserInterfaceHooks.h"
#include "ui/ClassRegistry.h"
#include "ui/Control.h"
#include "ui/InterfaceFiles.h"
#include "ui/NavigationController.h"
#include "ui/ZDControllerLoader.h"
#include "ui/ZDLayoutValues.h"

namespace {

// Prompts the player to import friends from networks not yet linked, and describes the prompt's
// own layout. registerClass must have run before the page's view loads: it registers the class,
// its outlet and action, and the layout under the name the constructor asks for. The owner then
// passes the missing credentials, which become a readable list in the message, and the button
// pushes the import page on the owner's navigation stack.
constexpr const char* kLayoutName = "FullscreenImportFriendsMessage";

}  // namespace

ns::Ref<ZDFullScreenImportFriendsMessage> ZDFullScreenImportFriendsMessage::page() {
  return ns::Ref<ZDFullScreenImportFriendsMessage>::adopt(new ZDFullScreenImportFriendsMessage());
}

// The name is the layout name plus the suffix constant; registerClass must be given the same
// suffix or the two names differ.
ZDFullScreenImportFriendsMessage::ZDFullScreenImportFriendsMessage()
    : ZDViewController(std::string(kLayoutName) + ZDUserInterfaceHooks::kAssetFileSuffix) {}

std::string ZDFullScreenImportFriendsMessage::networkNames(
    const std::vector<ns::Ref<ZDUsersCredential>>& credentials) {
  std::vector<std::string> names;
  for (const ns::Ref<ZDUsersCredential>& credential : credentials) {
    names.push_back(
        ZDUsersCredential::getDisplayNameForCredentialType(credential->credentialType()).value_or(""));
  }
  // An empty list has to leave here, because back() and front() below need at least one element.
  if (names.empty()) return "your social networkNames";
  if (names.size() > 1) names.back() = "or " + names.back();
  // Two names A and B give "A or B". Three give "A, B, or C": the last has become "or C" and the
  // separator is a comma. A single name is returned as it is, since the loop does not run.
  const std::string separator = names.size() == 2 ? " " : ", ";
  std::string joined = names.front();
  for (size_t index = 1; index < names.size(); ++index) joined += separator + names[index];
  return joined;
}

void ZDFullScreenImportFriendsMessage::setMissingCredentials(
    const std::vector<ns::Ref<ZDUsersCredential>>& credentials, const std::string& notice) {
  // Asking for the view loads the layout, which connects the label; without this a call made
  // before the page is shown would find no label and drop the text.
  view();
  if (!mMessageLabel) return;
  // The space is added only after a notice, so a message without one does not start with a blank.
  mMessageLabel->setText(notice + (notice.empty() ? "" : " ") + "Import your friends from " +
                         networkNames(credentials) +
                         " to see what ZuraDuzav games they're playing, compare progress, and more.");
}

void ZDFullScreenImportFriendsMessage::onImportFriendsPressed() {
  // The owner is held weakly, so it may be gone. The locked reference also keeps it alive while
  // its navigation controller is used below; with no owner, no stack or no page the press does
  // nothing.
  ns::Ref<ui::ViewController> owning = mOwner.lock();
  ui::NavigationController* stack = owning ? owning->navigationController() : nullptr;
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load("ImportFriends");
  if (stack != nullptr && page) stack->pushViewController(page, true);
}

void ZDFullScreenImportFriendsMessage::registerClass(const std::string& assetFileSuffix) {
  ui::ClassDescription& description = ui::ClassRegistry::registerClass<ZDFullScreenImportFriendsMessage>(
      "ZDFullScreenImportFriendsMessage", "UIViewController");
  // These names are matched as strings with the connections at the end of the layout, so change
  // them together.
  description.outlets = {
      {"messageLabel", zd_layout::outlet(&ZDFullScreenImportFriendsMessage::setMessageLabel)}};
  description.actions = {{"onImportFriendsPressed",
                          zd_layout::action(&ZDFullScreenImportFriendsMessage::onImportFriendsPressed)}};
  // The label spans 20 to 300 of the 320-wide view and ends at 20 + 150 = 170, which leaves 15
  // above the button at 185.
  ui::InterfaceObjectLayout message{"message",
                                    "UILabel",
                                    {{"frame", zd_layout::rect(20, 20, 280, 150)},
                                     {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
                                     {"font", zd_layout::font(15, false)},
                                     {"textColor", zd_layout::colour(1, 1, 1, 1)},
                                     {"backgroundColor", zd_layout::clear()},
                                     {"numberOfLines", 0},
                                     {"textAlignment", 1}},
                                    {}};
  // Centred, with 60 on either side of its 200 width; it ends at 185 + 37 = 222, inside the view's
  // height of 240.
  ui::InterfaceObjectLayout button{
      "import",
      "ZDGreenBorderedButton",
      {{"frame", zd_layout::rect(60, 185, 200, 37)}, {"title", "Import Friends"}},
      {}};
  // Built last because the label and button are moved into it as children; neither local may be
  // used afterwards.
  ui::InterfaceObjectLayout view{"view",
                                 "UIView",
                                 {{"frame", zd_layout::rect(0, 0, 320, 240)},
                                  {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
                                  {"backgroundColor", zd_layout::colour(0.11, 0.16, 0.22, 1)}},
                                 {std::move(message), std::move(button)}};
  // The connections refer to the objects by the names given above: "view", "message" and "import".
  ui::InterfaceFiles::registerLayout(
      kLayoutName + assetFileSuffix,
      ui::InterfaceLayout{{std::move(view)},
                          {{ui::InterfaceFiles::kOwner, "view", "view"},
                           {ui::InterfaceFiles::kOwner, "messageLabel", "message"}},
                          {{"import", ui::kControlEventTouchUpInside, ui::InterfaceFiles::kOwner,
                            "onImportFriendsPressed"}}});
}
