// ZDNotificationLayouts: the banners' classes, outlets and layouts.
#include "social/dashboard/banners/ZDNotificationLayouts.h"

#include <utility>
#include <vector>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/banners/ZDAchievementNotificationView.h"
#include "social/dashboard/banners/ZDChallengeNotificationView.h"
#include "social/dashboard/banners/ZDNotificationView.h"
#include "social/dashboard/banners/ZDServerNotificationView.h"
#include "social/dashboard/core/ZDLayoutPieces.h"

namespace {

using zd_layout::clear;
using zd_layout::image;
using zd_layout::kAlignLeft;
using zd_layout::kAlignRight;
using zd_layout::kFlexibleSize;
using zd_layout::kFlexibleWidth;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;
using zd_layout::white;

using ui::InterfaceObjectLayout;

// The width the layouts are drawn at, not the final one. Placement allows up to 480, and the
// resizing masks share out the difference. In the text banner at 480, the 160 extra points widen
// the notice label from 232 to 392 and move the status icon from x 288 to 448, still 8 points from
// the right edge.
constexpr double kWidth = 320;
// A part with this mask keeps its width and its distance from the right edge, so it moves right as
// the banner widens.
constexpr int kFlexibleLeft = ui::kAutoresizingFlexibleLeftMargin;
// A banner of the class, the height and the parts inside its moving content, over its background.
ui::InterfaceLayout banner(const std::string& className, double height,
                           std::vector<InterfaceObjectLayout> parts,
                           std::vector<ui::InterfaceOutlet> outlets) {
  // The parts sit in a clear container of their own so that placement can nudge them all together
  // by 2 points without moving the background. Part frames are therefore relative to this
  // container, which has the banner's size.
  InterfaceObjectLayout content{"content",
                                "UIView",
                                {{"frame", rect(0, 0, kWidth, height)},
                                 {"autoresizingMask", kFlexibleSize},
                                 {"opaque", false},
                                 {"backgroundColor", clear()}},
                                std::move(parts)};
  // The background is listed before the content so that the parts lie over it. The class name
  // given here has to be one that registerClasses registers.
  InterfaceObjectLayout view{
      "banner",
      className,
      {{"frame", rect(0, 0, kWidth, height)}, {"opaque", false}, {"backgroundColor", clear()}},
      {resizing(image("background", "ZDImageView", rect(0, 0, kWidth, height)), kFlexibleSize),
       std::move(content)}};
  // These two connections are the same for every banner, so they are added here and callers list
  // only their own. Each entry names the owning object, its outlet and the object to connect; the
  // outlet name must match one in registerClasses.
  outlets.push_back({"banner", "backgroundImage", "background"});
  outlets.push_back({"banner", "viewToMove", "content"});
  return ui::InterfaceLayout{{std::move(view)}, std::move(outlets), {}};
}

// Across the 320 points the picture takes 8 to 40, the label 48 to 280 and the status icon 288 to
// 312, with 8-point gaps. When there is no picture and no status, ZDNotificationView later moves
// the label left over the picture's room.
ui::InterfaceLayout textLayout() {
  // Two lines when one does not hold it: a login notice must be read whole to be acted on.
  InterfaceObjectLayout notice =
      resizing(label("notice", rect(48, 2, 232, 40), 13, true, kAlignLeft, 2, white()), kFlexibleWidth);
  return banner("ZDNotificationView", 44,
                {image("picture", "ZDImageView", rect(8, 6, 32, 32)), std::move(notice),
                 resizing(image("status", "ZDImageView", rect(288, 10, 24, 24)), kFlexibleLeft)},
                {{"banner", "notificationImage", "picture"},
                 {"banner", "notice", "notice"},
                 {"banner", "statusIndicator", "status"}});
}

// The title (48 to 228) and the value (228 to 282) touch, and only the title stretches. At 480
// wide the title grows from 180 to 340 points and the value moves to 388, so they still meet
// exactly. Changing one frame means changing the other.
ui::InterfaceLayout achievementLayout() {
  return banner(
      "ZDAchievementNotificationView", 44,
      {image("picture", "ZDImageView", rect(8, 6, 32, 32)),
       resizing(label("notice", rect(48, 6, 180, 32), 14, true, kAlignLeft, 1, white()), kFlexibleWidth),
       resizing(label("value", rect(228, 6, 54, 32), 14, true, kAlignRight, 1, white()), kFlexibleLeft),
       resizing(image("status", "ZDImageView", rect(288, 10, 24, 24)), kFlexibleLeft)},
      {{"banner", "notificationImage", "picture"},
       {"banner", "notice", "notice"},
       {"banner", "achievementValueText", "value"},
       {"banner", "statusIndicator", "status"}});
}

// Taller than the text banner, to hold two stacked lines: the notice from y 6 to 28 and the
// challenger from 28 to 48. Both widen with the banner, while the profile picture and the status
// icon keep to the right edge.
ui::InterfaceLayout challengeLayout() {
  return banner(
      "ZDChallengeNotificationView", 56,
      {image("icon", "ZDImageView", rect(8, 8, 40, 40)),
       resizing(label("notice", rect(56, 6, 200, 22), 14, true, kAlignLeft, 1, white()), kFlexibleWidth),
       resizing(label("challenger", rect(56, 28, 200, 20), 12, false, kAlignLeft, 1, white()),
                kFlexibleWidth),
       resizing(image("profile", "ZDImageView", rect(262, 10, 36, 36)), kFlexibleLeft),
       resizing(image("status", "ZDImageView", rect(300, 4, 16, 16)), kFlexibleLeft)},
      {{"banner", "challengeIcon", "icon"},
       {"banner", "notice", "notice"},
       {"banner", "challengerText", "challenger"},
       {"banner", "challengerProfileImage", "profile"},
       {"banner", "statusIndicator", "status"}});
}

ui::InterfaceLayout serverLayout() {
  // Written out by hand because it is a plain UIImageView whose picture is fixed in the layout. It
  // starts at x 264, 2 points after the number label ends at 262, and both hold to the right edge
  // so that they stay together.
  InterfaceObjectLayout smallIcon{"smallIcon",
                                  "UIImageView",
                                  {{"frame", rect(264, 20, 16, 16)},
                                   {"autoresizingMask", kFlexibleLeft},
                                   {"image", std::string(ZDAchievementNotificationView::kPointsIcon)}},
                                  {}};
  // The single notice line (y 12 to 44) shares its column with the two-line pair (y 6 to 28 and 28
  // to 48). Text in both forms at once would overlap, so a banner has room for only one of them.
  return banner(
      "ZDServerNotificationView", 56,
      {image("icon", "ZDImageView", rect(8, 8, 40, 40)),
       resizing(label("notice", rect(56, 12, 160, 32), 14, true, kAlignLeft, 1, white()), kFlexibleWidth),
       resizing(label("top", rect(56, 6, 160, 22), 14, true, kAlignLeft, 1, white()), kFlexibleWidth),
       resizing(label("bottom", rect(56, 28, 160, 20), 12, false, kAlignLeft, 1, white()), kFlexibleWidth),
       resizing(label("number", rect(216, 16, 46, 24), 14, true, kAlignRight, 1, white()), kFlexibleLeft),
       std::move(smallIcon), resizing(image("status", "ZDImageView", rect(288, 16, 24, 24)), kFlexibleLeft)},
      {{"banner", "icon", "icon"},
       {"banner", "notice", "notice"},
       {"banner", "twoLineTopLabel", "top"},
       {"banner", "twoLineBottomLabel", "bottom"},
       {"banner", "numberLabel", "number"},
       {"banner", "smallRivezIconForNumber", "smallIcon"},
       {"banner", "statusIndicator", "status"}});
}

// Ties each outlet name used in the layouts to a setter. Renaming an outlet means changing it both
// here and in the layout's connections.
void registerClasses() {
  ui::ClassRegistry::registerClass<ZDNotificationView>("ZDNotificationView", "UIView").outlets = {
      {"notice", outlet(&ZDNotificationView::setNotice)},
      {"statusIndicator", outlet(&ZDNotificationView::setStatusIndicator)},
      {"backgroundImage", outlet(&ZDNotificationView::setBackgroundImage)},
      {"notificationImage", outlet(&ZDNotificationView::setNotificationImage)},
      {"viewToMove", outlet(&ZDNotificationView::setViewToMove)}};
  // The derived banners name ZDNotificationView as their parent and list only the outlets they
  // add. Their layouts also connect "notice", "statusIndicator", "backgroundImage" and
  // "viewToMove", which are found only in the parent's entry.
  ui::ClassRegistry::registerClass<ZDAchievementNotificationView>("ZDAchievementNotificationView",
                                                                  "ZDNotificationView")
      .outlets = {{"achievementValueText", outlet(&ZDAchievementNotificationView::setAchievementValueText)}};
  ui::ClassRegistry::registerClass<ZDChallengeNotificationView>("ZDChallengeNotificationView",
                                                                "ZDNotificationView")
      .outlets = {{"challengeIcon", outlet(&ZDChallengeNotificationView::setChallengeIcon)},
                  {"challengerProfileImage", outlet(&ZDChallengeNotificationView::setChallengerProfileImage)},
                  {"challengerText", outlet(&ZDChallengeNotificationView::setChallengerText)}};
  ui::ClassRegistry::registerClass<ZDServerNotificationView>("ZDServerNotificationView", "ZDNotificationView")
      .outlets = {{"icon", outlet(&ZDServerNotificationView::setIcon)},
                  {"twoLineTopLabel", outlet(&ZDServerNotificationView::setTwoLineTopLabel)},
                  {"twoLineBottomLabel", outlet(&ZDServerNotificationView::setTwoLineBottomLabel)},
                  {"numberLabel", outlet(&ZDServerNotificationView::setNumberLabel)},
                  {"smallRivezIconForNumber", outlet(&ZDServerNotificationView::setSmallRivezIconForNumber)}};
}

}  // namespace

void ZDRegisterNotificationLayouts(const std::string& assetFileSuffix) {
  // The classes go in first, so every class name a layout mentions is already registered when the
  // layout is.
  registerClasses();
  // The keys come from the banner classes' own name functions, the same ones that the text and
  // request banners pass to load, so the two cannot drift apart. The asset suffix is added only at
  // registration below.
  const std::pair<std::string, ui::InterfaceLayout> layouts[] = {
      {ZDNotificationView::notificationViewName(), textLayout()},
      {ZDAchievementNotificationView::notificationViewName(), achievementLayout()},
      {ZDChallengeNotificationView::notificationViewName(), challengeLayout()},
      {ZDServerNotificationView::notificationViewName(), serverLayout()}};
  for (const auto& [name, layout] : layouts)
    ui::InterfaceFiles::registerLayout(name + assetFileSuffix, layout);
}
