// ZDUserSettingActionCell: a settings row that opens another page (cell "UserSettingAction"): the
// row's title in the view tagged 1. The settings page opens the page when the row is tapped. Main
// thread.
#pragma once

#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDUserSettingActionCell final : public ZDTableCellHelper {
 public:
  static constexpr int kTitleTag = 1;

  ZDUserSettingActionCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

 private:
  ~ZDUserSettingActionCell() override = default;
};
