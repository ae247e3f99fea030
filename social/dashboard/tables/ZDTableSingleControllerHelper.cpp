// The table page of one resource.
#include "social/dashboard/tables/ZDTableSingleControllerHelper.h"

#include "social/foundation/common/ZDMissingOverride.h"

namespace {

// Turns a data row into its cell description for the two lookups below, which both treat null as
// no row. Null comes back for a negative row, a row past the end or an item of another class. The
// pointer is borrowed from the items and holds only while they do.
const ZDTableSectionCellDescription* rowAt(const ZDPaginatedSeries::Objects& items, int dataRow) {
  if (dataRow < 0 || dataRow >= static_cast<int>(items.size())) return nullptr;
  return dynamic_cast<const ZDTableSectionCellDescription*>(items[static_cast<size_t>(dataRow)].get());
}

}  // namespace

ZDTableControllerHelper::Sections ZDTableSingleControllerHelper::tableSectionDescriptionsForResource(
    ns::Object&) {
  ZDReportMissingOverride(typeid(*this), "tableSectionDescriptionsForResource:");
  return {};
}

std::string ZDTableSingleControllerHelper::getCellControllerNameFromSection(const Items& items, int dataRow) {
  const ZDTableSectionCellDescription* row = rowAt(items, dataRow);
  return row ? row->controllerName() : "";
}

ns::Ref<ns::Object> ZDTableSingleControllerHelper::getResourceFromSection(const Items& items, int dataRow) {
  const ZDTableSectionCellDescription* row = rowAt(items, dataRow);
  return row ? ns::Ref<ns::Object>(row->resource()) : nullptr;
}

void ZDTableSingleControllerHelper::onDataLoaded(ns::Ref<ZDPaginatedSeries> series, bool) {
  // Clearing first means a null or empty reply drops the old sections, and the reload then runs in
  // either case.
  mSections.reset();
  if (series && series->count() > 0)
    mSections = tableSectionDescriptionsForResource(*series->objectAtIndex(0));
  tableView().reloadData();
}
