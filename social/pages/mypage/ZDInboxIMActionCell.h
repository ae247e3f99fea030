// ZDInboxIMActionCell: the action row below an expanded conversation (cell "InboxAction"): its
// delete button (tag 1) over a stretched inlay image. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/dashboard/tables/ZDTableCellHelperActionCell.h"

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
