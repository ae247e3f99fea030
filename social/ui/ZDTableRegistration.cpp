// The table framework's registrations.
#include "ui/ZDTableRegistration.h"

#include "ui/ClassRegistry.h"
#include "ui/InterfaceFiles.h"
#include "ui/ZDControllerLoader.h"
#include "ui/ZDEmptyDataSetController.h"
#include "ui/ZDTableCellHelperActionCell.h"
#include "ui/ZDTableSequenceControllerLoadMoreCell.h"
#include "ui/ZDTableView.h"

// Supplies the page loader with table classes and with layouts described in code. A section header
// is a bar holding one label, registered under a layout name; the framework's own header and
// load-more cell take the asset suffix, so a lookup has to use the same suffix.
void ZDRegisterSectionHeaderLayout(const std::string& layoutName, const std::optional<std::string>& title) {
  // The frame lists x, y, width and height. The label starts 10 in and is 300 wide, which leaves
  // 10 free on the right of the 320-wide bar. Its clear background lets the bar's colour show
  // through.
  ui::InterfaceObjectLayout label{"",
                                  "UILabel",
                                  {{"frame", ns::Value(std::vector<ns::Value>{10, 0, 300, 22})},
                                   {"tag", ns::Value(1)},
                                   {"backgroundColor", ns::Value(std::vector<ns::Value>{0, 0, 0, 0})},
                                   {"textColor", ns::Value(std::vector<ns::Value>{1, 1, 1, 1})}},
                                  {}};
  // This has to come before the bar is built, because the bar takes a copy of the label. Without a
  // title the layout carries no text property at all.
  if (title) label.properties.emplace_back("text", ns::Value(*title));
  ui::InterfaceObjectLayout bar{"",
                                "UIView",
                                {{"frame", ns::Value(std::vector<ns::Value>{0, 0, 320, 22})},
                                 {"backgroundColor", ns::Value(std::vector<ns::Value>{0.1, 0.2, 0.15, 0.9})}},
                                {label}};
  ui::InterfaceFiles::registerLayout(layoutName, ui::InterfaceLayout{{bar}, {}, {}});
}

void ZDRegisterTableFramework(const std::string& assetFileSuffix) {
  ZDControllerLoader::registerController("ZDEmptyDataSetController",
                                         [] { return ns::make<ZDEmptyDataSetController>(); });
  ZDTableSequenceControllerLoadMoreCell::registerInterfaceFile(assetFileSuffix);
  // A suffix of "-a" would register "PlainTableSectionHeader-a". No title is given, so the text is
  // left to whoever fills the header.
  ZDRegisterSectionHeaderLayout(std::string("PlainTableSectionHeader") + assetFileSuffix, std::nullopt);
  // The second name is the platform class that the registered one stands on.
  ui::ClassRegistry::registerClass<ZDTableView>("ZDTableView", "UITableView");
  ui::ClassRegistry::registerClass<ZDTableCellHelperActionCell>("ZDTableCellHelperActionCell",
                                                                "UITableViewCell")
      .actions = {{"buttonPressed:", [](ns::Object& target, ns::Object& sender) {
                     // The action receives its target as a plain object, so the cast finds the
                     // cell; a target of another type is ignored.
                     if (auto* cell = dynamic_cast<ZDTableCellHelperActionCell*>(&target))
                       cell->buttonPressed(sender);
                   }}};
}
