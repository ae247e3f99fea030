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
using zd_layout::kAlignLeft;
using zd_layout::kOwner;
using zd_layout::label;
using zd_layout::rect;
using zd_layout::showing;
using zd_layout::toggle;
using zd_layout::white;

}  // namespace

// Makes the permission page loadable by registering its controller class with outlets and actions,
// the page with the loader, and the layout under "SocialNotification" plus the suffix. The
// controller's constructor builds its layout name from ZDUserInterfaceHooks::kAssetFileSuffix, so
// the suffix passed here has to yield the same name. Links and actions refer to the panel's
// objects by identifier, so both lists must change together with those identifiers.
void ZDRegisterSocialNotificationPage(const std::string& assetFileSuffix) {
  ZDSocialNotificationController::registerClass();
  ZDControllerLoader::registerPageClass<ZDSocialNotificationController>("ZDSocialNotificationController");
  // Shares the row of its caption: that ends at x 200, and the switch runs from 206 to 300,
  // leaving the same 20 point margin as on the left.
  InterfaceObjectLayout remember = toggle("remember", rect(206, 166, 94, 27));
  // Centred in the 480 high view: 110 above, 260 of panel, 110 below. Frames inside count from the
  // panel's own corner. Its background is slightly see-through at 0.95, so it is not marked
  // opaque.
  InterfaceObjectLayout panel{
      "panel",
      "UIView",
      {{"frame", rect(0, 110, 320, 260)},
       {"backgroundColor", colour(0.1, 0.16, 0.24, 0.95)},
       {"opaque", false}},
      {showing(label("application", rect(20, 14, 280, 22), 16, true, kAlignLeft, 1, white()),
               "Share this with your friends?"),
       image("picture", "ZDImageView", rect(20, 46, 50, 50)),
       showing(label("text", rect(80, 46, 220, 66), 13, false, kAlignLeft, 4, white()), ""),
       showing(label("postingTo", rect(20, 126, 90, 24), 12, false, kAlignLeft, 1, white()), "Posting to:"),
       image("icon1", "UIImageView", rect(112, 126, 24, 24), std::nullopt, true),
       image("icon2", "UIImageView", rect(142, 126, 24, 24), std::nullopt, true),
       showing(label("rememberText", rect(20, 166, 180, 27), 13, false, kAlignLeft, 1, white()),
               "Remember my choice"),
       std::move(remember), zd_layout::button("yes", "ZDGreenButton", rect(20, 208, 130, 37), "Yes"),
       zd_layout::button("no", "ZDGreyButton", rect(170, 208, 130, 37), "No")}};
  // The captions "postingTo" and "rememberText" have no link because the controller does not
  // change them, while "text" starts empty and is filled when the page appears.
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
