// The conversation's action row.
#include "social/pages/mypage/ZDInboxIMActionCell.h"

#include "social/core/views/ZDImageLoader.h"

void ZDInboxIMActionCell::awakeFromNib() {
  ZDTableCellHelperActionCell::awakeFromNib();
  if (mInlayView) return;
  ns::Ref<ui::Image> inlay = ZDImageLoader::loadImage("ZDIMActionInlay.png");
  mInlayView = ns::make<ui::ImageView>(inlay ? inlay->stretchableImage(15, 35) : nullptr);
  mInlayView->setFrame(contentView().bounds());
  mInlayView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  contentView().insertSubview(mInlayView, 0);
}
