// ZDSelectableUserCell: a user's row with a check box (cell "SelectableUser"), for pages that choose
// several users. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/pages/common/ZDCheckBox.h"
#include "social/pages/common/ZDUserCell.h"

class ZDSelectableUserCell final : public ZDUserCell {
 public:
  static constexpr const char* kCheckedImage = zd_checkbox::kCheckedImage;
  static constexpr const char* kUncheckedImage = zd_checkbox::kUncheckedImage;

  ZDSelectableUserCell() = default;

  bool checked() const { return mChecked; }
  // Keeps the flag and shows the matching box.
  void setChecked(bool checked);

  ui::ImageView* checkbox() const { return mCheckbox.get(); }
  void setCheckbox(ns::Ref<ui::ImageView> view) { mCheckbox = std::move(view); }

 private:
  ~ZDSelectableUserCell() override = default;

  ns::Ref<ui::ImageView> mCheckbox;
  bool mChecked = false;
};
