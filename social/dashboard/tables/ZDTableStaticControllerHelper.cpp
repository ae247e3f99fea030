// The table page built on the device.
#include "social/dashboard/tables/ZDTableStaticControllerHelper.h"

#include "social/foundation/common/ZDMissingOverride.h"

ZDTableControllerHelper::Sections ZDTableStaticControllerHelper::buildTableSectionDescriptions() {
  ZDReportMissingOverride(typeid(*this), "buildTableSectionDescriptions");
  return {};
}

void ZDTableStaticControllerHelper::viewDidLoad() {
  ZDTableControllerHelper::viewDidLoad();
  // With sections from the start no refresh is ever due, so no request is made.
  mSections = buildTableSectionDescriptions();
}

void ZDTableStaticControllerHelper::viewWillAppear(bool animated) {
  ZDTableControllerHelper::viewWillAppear(animated);
  if (tableView().tableHeaderView() == nullptr) createAndDisplayTableHeader();
}
