// ZDSelectableContactCell: a contact's row with a check box (cell "SelectableContact"). Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/pages/invitations/ZDContactCell.h"

class ZDSelectableContactCell final : public ZDContactCell {
 public:
  ZDSelectableContactCell() = default;

  bool checked() const { return mChecked; }
  // Keeps the flag and shows the matching box.
  void setChecked(bool checked);

  ui::ImageView* checkbox() const { return mCheckbox.get(); }
  void setCheckbox(ns::Ref<ui::ImageView> view) { mCheckbox = std::move(view); }

 private:
  ~ZDSelectableContactCell() override = default;

  ns::Ref<ui::ImageView> mCheckbox;
  bool mChecked = false;
};
