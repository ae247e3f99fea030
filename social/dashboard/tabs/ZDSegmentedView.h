// ZDSegmentedView: a tab bar styled as a strip of overlapping segments with larger labels, 33 points
// high (40 on a large screen), made in code or from an interface file. Main thread.
#pragma once

#include "social/dashboard/tabs/ZDTabBar.h"

class ZDSegmentedView final : public ZDTabBar {
 public:
  explicit ZDSegmentedView(ui::Rect frame = {});

  static double segmentedViewHeight();
  void decoded() override;

 private:
  ~ZDSegmentedView() override = default;
  void setupDefaults();
};
