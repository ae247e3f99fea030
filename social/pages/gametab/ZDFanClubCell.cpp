// A row of the fan club menu.
#include "social/pages/gametab/ZDFanClubCell.h"

#include "social/core/views/ZDImageLoader.h"
#include "social/foundation/common/ZDLog.h"

// Turns a loaded table cell into a menu row by setting its title and icon, skipping either view if
// it is not connected; a cell of another class is logged and gives null.
ns::Ref<ZDFanClubCell> ZDFanClubCell::menuRow(ns::Ref<ZDTableCellHelper> loaded, const std::string& title,
                                              const std::string& iconName) {
  ns::Ref<ZDFanClubCell> cell(dynamic_cast<ZDFanClubCell*>(loaded.get()));
  if (!cell) {
    ZDLog("No menu cell for %s", title.c_str());
    return nullptr;
  }
  if (cell->titleLabel()) cell->titleLabel()->setText(title);
  if (cell->iconView()) cell->iconView()->setImage(ZDImageLoader::loadImage(iconName));
  return cell;
}
