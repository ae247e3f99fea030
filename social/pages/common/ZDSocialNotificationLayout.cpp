// The permission page's layout: over the game (the dashboard's own shade dims it), a panel with the question, the post (picture
// and text), the networks it goes to (two icon places, hidden until used), the remember switch (off)
// and the two answers.
#include "social/pages/common/ZDSocialNotificationLayout.h"

#include <utility>

#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/common/ZDSocialNotificationController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::colour;
using zd_layout::image;
using zd_layout::kOwner;
using zd_layout::label;
using zd_layout::rect;

InterfaceObjectLayout noticeText(std::string identifier, ns::Value frame, double size, bool bold, int lines,
                           std::string shown) {
  InterfaceObjectLayout made =
      label(std::move(identifier), std::move(frame), size, bold, zd_layout::kAlignLeft, lines, colour(1, 1, 1, 1));
  made.properties.emplace_back("text", std::move(shown));
  return made;
}

}  // namespace

void ZDRegisterSocialNotificationPage(const std::string& assetFileSuffix) {
  ZDSocialNotificationController::registerClass();
  ZDControllerLoader::registerPageClass<ZDSocialNotificationController>("ZDSocialNotificationController");
  InterfaceObjectLayout remember{"remember", "UISwitch", {{"frame", rect(206, 166, 94, 27)}, {"on", false}}, {}};
  InterfaceObjectLayout panel{
      "panel",
      "UIView",
      {{"frame", rect(0, 110, 320, 260)}, {"backgroundColor", colour(0.1, 0.16, 0.24, 0.95)}, {"opaque", false}},
      {noticeText("application", rect(20, 14, 280, 22), 16, true, 1, "Share this with your friends?"),
       image("picture", "ZDImageView", rect(20, 46, 50, 50)),
       noticeText("text", rect(80, 46, 220, 66), 13, false, 4, ""),
       noticeText("postingTo", rect(20, 126, 90, 24), 12, false, 1, "Posting to:"),
       image("icon1", "UIImageView", rect(112, 126, 24, 24), std::nullopt, true),
       image("icon2", "UIImageView", rect(142, 126, 24, 24), std::nullopt, true),
       noticeText("rememberText", rect(20, 166, 180, 27), 13, false, 1, "Remember my choice"), std::move(remember),
       {"yes", "ZDGreenButton", {{"frame", rect(20, 208, 130, 37)}, {"title", "Yes"}}, {}},
       {"no", "ZDGreyButton", {{"frame", rect(170, 208, 130, 37)}, {"title", "No"}}, {}}}};
  ui::InterfaceFiles::registerLayout(
      "SocialNotification" + assetFileSuffix,
      ui::InterfaceLayout{
          {{"view",
            "UIView",
            {{"frame", rect(0, 0, 320, 480)},
             {"autoresizingMask", static_cast<int>(zd_layout::kFlexibleSize)},
             {"backgroundColor", zd_layout::clear()},
             {"opaque", false}},
            {std::move(panel)}}},
          {{kOwner, "view", "view"},
           {kOwner, "applicationLabel", "application"},
           {kOwner, "notificationImage", "picture"},
           {kOwner, "notificationText", "text"},
           {kOwner, "networkIcon1", "icon1"},
           {kOwner, "networkIcon2", "icon2"},
           {kOwner, "rememberSwitch", "remember"}},
          {{"yes", ui::kControlEventTouchUpInside, kOwner, "yesButtonClicked:"},
           {"no", ui::kControlEventTouchUpInside, kOwner, "noButtonClicked:"}}});
}
