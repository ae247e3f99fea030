// The full-screen import prompt and its layout: the message over one button.
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

namespace {

// Builds the import prompt from one of two layouts, plain or headered, that differ in their top
// bar and starting text. registerClass has to run first with the same suffix the factories append,
// as the layouts are found by name. The opener then sets the owner and the missing credentials;
// loading the view fills the label outlet, and the button's touch leads to onImportFriendsPressed,
// which pushes onto the owner's stack.
constexpr const char* kLayoutName = "FullscreenImportFriendsMessage";
constexpr const char* kHeaderedLayoutName = "HeaderedFullscreenImportFriendsMessage";
constexpr double kHeaderHeight = 38;

// The message over the import button, below a titled bar in the headered variant.
ui::InterfaceLayout promptLayout(bool headered) {
  // Everything under the bar is placed from this offset. Plain: message at 20, button at 185, view
  // 240 high. Headered, with top 38: message at 58, button at 223, view 278 high.
  const double top = headered ? kHeaderHeight : 0;
  std::vector<ui::InterfaceObjectLayout> children;
  if (headered) {
    children.push_back({"bar",
                        "UIView",
                        {{"frame", zd_layout::rect(0, 0, 320, kHeaderHeight)},
                         {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
                         {"backgroundColor", zd_layout::colour(0.05, 0.08, 0.12, 1)}},
                        {{"title",
                          "UILabel",
                          {{"frame", zd_layout::rect(10, 0, 300, kHeaderHeight)},
                           {"font", zd_layout::font(14, true)},
                           {"textColor", zd_layout::colour(1, 1, 1, 1)},
                           {"backgroundColor", zd_layout::clear()},
                           {"text", "Friends To Invite"}},
                          {}}}});
  }
  // Zero lines means no limit, as in UIKit, so a long list of networks can wrap within the 150
  // points above the button.
  ui::InterfaceObjectLayout message{"message",
                                    "UILabel",
                                    {{"frame", zd_layout::rect(20, top + 20, 280, 150)},
                                     {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
                                     {"font", zd_layout::font(15, false)},
                                     {"textColor", zd_layout::colour(1, 1, 1, 1)},
                                     {"backgroundColor", zd_layout::clear()},
                                     {"numberOfLines", 0},
                                     {"textAlignment", 1}},
                                    {}};
  // The headered prompt stands where a list of friends to invite would be.
  if (headered) {
    // Only the headered prompt starts with a text; the plain one stays blank until
    // setMissingCredentials, which would also replace this text.
    message.properties.push_back(
        {"text", "None of your friends can be invited yet. Import more friends from Facebook or Twitter."});
  }
  // The message is moved away here, so its properties must be complete by now.
  children.push_back(std::move(message));
  children.push_back({"import",
                      "ZDGreenBorderedButton",
                      {{"frame", zd_layout::rect(60, top + 185, 200, 37)}, {"title", "Import Friends"}},
                      {}});
  ui::InterfaceObjectLayout view{"view",
                                 "UIView",
                                 {{"frame", zd_layout::rect(0, 0, 320, top + 240)},
                                  {"autoresizingMask", static_cast<int>(ui::kAutoresizingFlexibleWidth)},
                                  {"backgroundColor", zd_layout::colour(0.11, 0.16, 0.22, 1)}},
                                 std::move(children)};
  // The outlet "messageLabel" and the action name must match those in registerClass, and "message"
  // and "import" the identifiers of the children above.
  return ui::InterfaceLayout{{std::move(view)},
                             {{ui::InterfaceFiles::kOwner, "view", "view"},
                              {ui::InterfaceFiles::kOwner, "messageLabel", "message"}},
                             {{"import", ui::kControlEventTouchUpInside, ui::InterfaceFiles::kOwner,
                               "onImportFriendsPressed"}}};
}

}  // namespace

ns::Ref<ZDFullScreenImportFriendsMessage> ZDFullScreenImportFriendsMessage::page() {
  return ns::Ref<ZDFullScreenImportFriendsMessage>::adopt(
      new ZDFullScreenImportFriendsMessage(std::string(kLayoutName) + ZDUserInterfaceHooks::kAssetFileSuffix));
}

ns::Ref<ZDFullScreenImportFriendsMessage> ZDFullScreenImportFriendsMessage::headeredPage() {
  return ns::Ref<ZDFullScreenImportFriendsMessage>::adopt(new ZDFullScreenImportFriendsMessage(
      std::string(kHeaderedLayoutName) + ZDUserInterfaceHooks::kAssetFileSuffix));
}

ZDFullScreenImportFriendsMessage::ZDFullScreenImportFriendsMessage(std::string layoutName)
    : ZDViewController(std::move(layoutName)) {}

// Works on a list of names whose last entry gets "or " before joining. One network gives "A", two
// give "A or B", three give "A, B, or C".
std::string ZDFullScreenImportFriendsMessage::networkNames(
    const std::vector<ns::Ref<ZDUsersCredential>>& credentials) {
  std::vector<std::string> names;
  for (const ns::Ref<ZDUsersCredential>& credential : credentials) {
    // Adds one entry per credential, even without a display name, so the size tested below is the
    // number of credentials.
    names.push_back(
        ZDUsersCredential::getDisplayNameForCredentialType(credential->credentialType()).value_or(""));
  }
  // Must come before front() and back(), which are undefined on an empty vector.
  if (names.empty()) return "your social networkNames";
  if (names.size() > 1) names.back() = "or " + names.back();
  const std::string separator = names.size() == 2 ? " " : ", ";
  std::string joined = names.front();
  for (size_t index = 1; index < names.size(); ++index) joined += separator + names[index];
  return joined;
}

void ZDFullScreenImportFriendsMessage::setMissingCredentials(
    const std::vector<ns::Ref<ZDUsersCredential>>& credentials, const std::string& notice) {
  // Loads the view, which connects the label. Without this, a call made before the prompt is shown
  // would find no label and the text would be lost.
  view();
  if (!mMessageLabel) return;
  // The space is added only after a notice, so an empty one leaves no leading blank.
  mMessageLabel->setText(notice + (notice.empty() ? "" : " ") + "Import your friends from " +
                         networkNames(credentials) +
                         " to see what ZuraDuzav games they're playing, compare progress, and more.");
}

void ZDFullScreenImportFriendsMessage::onImportFriendsPressed() {
  // The lock keeps the owner alive until the push is done. With no owner set, or one already gone,
  // the stack is null and nothing is pushed.
  ns::Ref<ui::ViewController> owning = mOwner.lock();
  ui::NavigationController* stack = owning ? owning->navigationController() : nullptr;
  ns::Ref<ui::ViewController> page = ZDControllerLoader::load("ImportFriends");
  if (stack != nullptr && page) stack->pushViewController(page, true);
}

void ZDFullScreenImportFriendsMessage::registerClass(const std::string& assetFileSuffix) {
  ui::ClassDescription& description = ui::ClassRegistry::registerClass<ZDFullScreenImportFriendsMessage>(
      "ZDFullScreenImportFriendsMessage", "UIViewController");
  description.outlets = {
      {"messageLabel", zd_layout::outlet(&ZDFullScreenImportFriendsMessage::setMessageLabel)}};
  description.actions = {{"onImportFriendsPressed",
                          zd_layout::action(&ZDFullScreenImportFriendsMessage::onImportFriendsPressed)}};
  // The names are put together just as in page() and headeredPage(): base name, then suffix.
  ui::InterfaceFiles::registerLayout(kLayoutName + assetFileSuffix, promptLayout(false));
  ui::InterfaceFiles::registerLayout(kHeaderedLayoutName + assetFileSuffix, promptLayout(true));
}
