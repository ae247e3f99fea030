// ZDChoiceList: a small pop-up menu over the dashboard: one button per choice at a screen point,
// presented by the dashboard's root controller; the delegate hears the index chosen, or -1 for a tap
// outside the buttons. Main thread.
#pragma once

#include <string>
#include <vector>

#include "social/core/views/ZDChoiceListController.h"

class ZDChoiceList {
 public:
  // The list presented (without animation), or null when there is no root controller to present it.
  static ns::Ref<ZDChoiceListController> showChoiceListWithDelegate(ns::Ref<ns::Object> delegate, ui::Point location,
                                                                    std::vector<std::string> choices);
};
