// ZDTableStaticControllerHelper: the base of menu-like table pages whose sections are built on the
// device from ready-made cells once, when the view loads; it never asks the server for the table.
// Main thread.
#pragma once

#include "social/dashboard/tables/ZDTableControllerHelper.h"

class ZDTableStaticControllerHelper : public ZDTableControllerHelper {
 public:
  // Must: the page's sections, as a rule sectionWithTitleAndStaticCells of cells the page loads.
  virtual Sections buildTableSectionDescriptions();
  // Static rows carry no resource.
  ns::Ref<ns::Object> getResourceFromSection(const Items&, int) override { return nullptr; }

  void viewWillAppear(bool animated) override;

 protected:
  ~ZDTableStaticControllerHelper() override = default;
  void viewDidLoad() override;
};
