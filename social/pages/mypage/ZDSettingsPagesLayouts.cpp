// The settings rows' layouts (the name with the switch at the right; the action row's title) and the
// newsletter page's (the summary and description over the switch).
#include "social/pages/mypage/ZDSettingsPagesLayouts.h"

#include <utility>

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/tables/TableViewCell.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageLayoutPieces.h"
#include "social/pages/mypage/ZDNewsLetterController.h"
#include "social/pages/mypage/ZDUserSettingActionCell.h"
#include "social/pages/mypage/ZDUserSettingCell.h"
#include "social/pages/mypage/ZDUserSettingController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::cellRoot;
using zd_layout::colour;
using zd_layout::kFlexibleWidth;
using zd_layout::kOwner;
using zd_layout::label;
using zd_layout::outlet;
using zd_layout::rect;
using zd_layout::resizing;
using zd_layout::tagged;
using zd_layout::toggle;
using zd_layout::white;

// Makes the settings rows and the newsletter page available by name: each part registers an
// interface class and a layout for it. The class side maps outlet and action names to member
// functions. The layout side describes a view tree and connects those names to the views'
// identifiers. Both sides are joined by plain strings, so a rename on one side alone still
// compiles but no longer connects. The asset suffix becomes part of each layout's name, and the
// newsletter page's factory must ask for that same suffixed name.
constexpr unsigned kValueChanged = ui::kControlEventValueChanged;
constexpr double kSettingRowHeight = 44;

void registerSettingCell(const std::string& suffix) {
  using Cell = ZDUserSettingCell;
  // The registry hands back a reference to the stored description, so the outlets and actions
  // filled in below become part of the registration.
  ui::ClassDescription& cell = ui::ClassRegistry::registerClass<Cell>("ZDUserSettingCell", "UITableViewCell");
  cell.outlets = {{"name", outlet(&Cell::setName)}, {"booleanSwitch", outlet(&Cell::setBooleanSwitch)}};
  cell.actions = {{"switchToggled", action(&Cell::switchToggled)}};
  // The flexible left margin keeps the switch at its distance from the right edge when the row is
  // wider than the layout, while the name takes up the extra width. The name spans 12 to 212,
  // which leaves 4 points before the switch at 216.
  InterfaceObjectLayout onOff =
      resizing(toggle("switch", rect(216, 8, ui::Switch::kSize.width, ui::Switch::kSize.height)),
               ui::kAutoresizingFlexibleLeftMargin);
  // The connections use the cell's own outlet names: "booleanSwitch" is the outlet, "switch" the
  // view's identifier. The last entry sends the switch's value change to switchToggled.
  ui::InterfaceFiles::registerLayout(
      "UserSettingCell" + suffix,
      ui::InterfaceLayout{{cellRoot("ZDUserSettingCell", "UserSetting", kSettingRowHeight,
                                    // A long setting's name wraps beside its switch.
                                    {resizing(label("name", rect(12, 0, 200, kSettingRowHeight), 16, true,
                                                    zd_layout::kAlignLeft, 2),
                                              kFlexibleWidth),
                                     std::move(onOff)})},
                          {{"cell", "name", "name"}, {"cell", "booleanSwitch", "switch"}},
                          {{"switch", kValueChanged, "cell", "switchToggled"}}});
}

// No outlets or actions are described here, because the cell looks its title up by tag.
void registerSettingActionCell(const std::string& suffix) {
  ui::ClassRegistry::registerClass<ZDUserSettingActionCell>("ZDUserSettingActionCell", "UITableViewCell");
  // The tag must stay on the label: without it viewWithTag finds nothing and the row shows no
  // title.
  InterfaceObjectLayout root = cellRoot(
      "ZDUserSettingActionCell", "UserSettingAction", kSettingRowHeight,
      {tagged(resizing(label("title", rect(12, 0, 270, kSettingRowHeight), 16, true), kFlexibleWidth),
              ZDUserSettingActionCell::kTitleTag)});
  // Added to the finished root, before it is moved into the layout. The enum is cast because the
  // property is stored as a plain int.
  root.properties.emplace_back("accessoryType", static_cast<int>(ui::TableViewCellAccessoryType::DisclosureIndicator));
  ui::InterfaceFiles::registerLayout("UserSettingActionCell" + suffix, ui::InterfaceLayout{{std::move(root)}, {}, {}});
}

// Here the connections start from the page that loads the layout (kOwner) and not from a view in
// it, so the outlet names must match those in registerNewsLetterPage. The pieces are stacked by
// hand: the summary ends at 46, the description runs from 54 to 150 and the switch starts at 165,
// so a taller description needs the switch moved too.
ui::InterfaceLayout newsLetterLayout() {
  InterfaceObjectLayout view = zd_layout::pageView(
      367, colour(0.12, 0.2, 0.3, 1),
      {resizing(label("summary", rect(20, 20, 280, 26), 17, true, zd_layout::kAlignLeft, 1, white()),
                kFlexibleWidth),
       resizing(label("description", rect(20, 54, 280, 96), 14, false, zd_layout::kAlignLeft, 0, white()),
                kFlexibleWidth),
       toggle("switch", rect(113, 165, ui::Switch::kSize.width, ui::Switch::kSize.height))});
  return ui::InterfaceLayout{{std::move(view)},
                             {{kOwner, "view", "view"},
                              {kOwner, "summaryLabel", "summary"},
                              {kOwner, "descriptionLabel", "description"},
                              {kOwner, "subscriptionSwitch", "switch"}},
                             {{"switch", kValueChanged, kOwner, "subscriptionChanged"}}};
}

void registerNewsLetterPage(const std::string& suffix) {
  using Page = ZDNewsLetterController;
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<Page>("ZDNewsLetterController", "UIViewController");
  page.outlets = {{"summaryLabel", outlet(&Page::setSummaryLabel)},
                  {"descriptionLabel", outlet(&Page::setDescriptionLabel)},
                  {"subscriptionSwitch", outlet(&Page::setSubscriptionSwitch)}};
  page.actions = {{"subscriptionChanged", action(&Page::subscriptionChanged)}};
  // Built once and used for both the registration and the factory, so the two cannot drift apart.
  const std::string layoutName = "NewsLetter" + suffix;
  ui::InterfaceFiles::registerLayout(layoutName, newsLetterLayout());
  // The factory runs after this function has returned, so it captures its own copy of the name; a
  // reference would dangle.
  ZDControllerLoader::registerController("ZDNewsLetterController", [layoutName] {
    return ns::Ref<ui::ViewController>(Page::pageWithLayout(layoutName));
  });
}

}  // namespace

void ZDRegisterSettingsPages(const std::string& assetFileSuffix) {
  // The settings page is registered by class alone and gets no layout here; only its two row cells
  // have one.
  ZDControllerLoader::registerPageClass<ZDUserSettingController>("ZDUserSettingController");
  registerSettingCell(assetFileSuffix);
  registerSettingActionCell(assetFileSuffix);
  registerNewsLetterPage(assetFileSuffix);
}
