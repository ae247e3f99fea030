// The table framework's registrations.
#include "social/dashboard/tables/ZDTableRegistration.h"

#include <typeinfo>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tables/ZDEmptyDataSetController.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/dashboard/tables/ZDTableCellHelperActionCell.h"
#include "social/dashboard/tables/ZDTableSequenceControllerLoadMoreCell.h"
#include "social/dashboard/tables/ZDTableView.h"

void ZDRegisterSectionHeaderLayout(const std::string& layoutName, const std::optional<std::string>& title) {
  // The label is inset by 10 on each side of the 320-wide bar (10 + 300 + 10) and fills its height
  // of 22.
  ui::InterfaceObjectLayout label{"",
                                  "UILabel",
                                  {{"frame", zd_layout::rect(10, 0, 300, 22)},
                                   {"tag", ns::Value(1)},
                                   // A long title shrinks rather than losing its end.
                                   {"adjustsFontSizeToFitWidth", ns::Value(true)},
                                   {"minimumFontSize", ns::Value(12)},
                                   {"backgroundColor", zd_layout::clear()},
                                   {"textColor", zd_layout::colour(1, 1, 1, 1)}},
                                  {}};
  // The text has to be added before bar is built, because bar takes a copy of label and later
  // changes to label would not reach the layout.
  if (title) label.properties.emplace_back("text", ns::Value(*title));
  ui::InterfaceObjectLayout bar{"",
                                "UIView",
                                {{"frame", zd_layout::rect(0, 0, 320, 22)},
                                 {"backgroundColor", zd_layout::colour(0.1, 0.2, 0.15, 0.9)}},
                                {label}};
  ui::InterfaceFiles::registerLayout(layoutName, ui::InterfaceLayout{{bar}, {}, {}});
}

// Pages find these classes and layouts by name, so this has to run before the first page that uses
// them is loaded. The suffix becomes part of the layout name, so whoever loads the section header
// must arrive at the same full name.
void ZDRegisterTableFramework(const std::string& assetFileSuffix) {
  ZDControllerLoader::registerController("ZDEmptyDataSetController",
                                         [] { return ns::make<ZDEmptyDataSetController>(); });
  ZDTableSequenceControllerLoadMoreCell::registerInterfaceFile(assetFileSuffix);
  ZDRegisterSectionHeaderLayout(std::string("PlainTableSectionHeader") + assetFileSuffix, std::nullopt);
  ui::ClassRegistry::registerClass<ZDTableView>("ZDTableView", "UITableView");
  // The plain cell of a layout that needs no class of its own. It names only itself: as the class of
  // every derived cell it would hide their outlets.
  ui::ClassDescription plainCell;
  plainCell.name = "ZDTableCellHelper";
  plainCell.superclass = "UITableViewCell";
  plainCell.make = [] { return ns::Ref<ns::Object>(ns::make<ZDTableCellHelper>()); };
  // typeid compares the exact class, so a cell derived from ZDTableCellHelper fails this test,
  // where a dynamic_cast would accept it.
  plainCell.isInstance = [](const ns::Object& object) { return typeid(object) == typeid(ZDTableCellHelper); };
  ui::ClassRegistry::registerDescription(std::move(plainCell));
  // The action table ties the selector a layout names to the C++ method. The target arrives as a
  // plain object, hence the cast; a target of another class is ignored.
  ui::ClassRegistry::registerClass<ZDTableCellHelperActionCell>("ZDTableCellHelperActionCell",
                                                                "UITableViewCell")
      .actions = {{"buttonPressed:", [](ns::Object& target, ns::Object& sender) {
                     if (auto* cell = dynamic_cast<ZDTableCellHelperActionCell*>(&target))
                       cell->buttonPressed(sender);
                   }}};
}
