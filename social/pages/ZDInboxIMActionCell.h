// ZDInboxIMActionCell: the action row below an expanded conversation (cell "InboxAction"): its
// delete button (tag 1) over a stretched inlay image. Main thread.
#pragma once

#include "ns/Ref.h"
#include "ui/ImageView.h"
#include "ui/ZDTableCellHelperActionCell.h"

class ZDInboxIMActionCell final : public ZDTableCellHelperActionCell {
 public:
  ZDInboxIMActionCell() = default;

  ui::ImageView* inlayView() const { return mInlayView.get(); }
  // Lays the inlay behind the row's content when the layout gave none.
  void awakeFromNib() override;

 private:
  ~ZDInboxIMActionCell() override = default;

  ns::Ref<ui::ImageView> mInlayView;
};
