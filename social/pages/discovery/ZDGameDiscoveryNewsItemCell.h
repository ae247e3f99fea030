// ZDGameDiscoveryNewsItemCell: a discovery news item's row (cell "GameDiscoveryNewsItem"): a framed
// icon beside the title and subtitle. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

// Holds the views of one news row, which the row's interface file connects through the setters and
// onResourceChanged then fills. The cell owns the views through its references, and the getters
// lend them out as plain pointers.
class ZDGameDiscoveryNewsItemCell : public ZDTableCellHelper {
 public:
  // The layout's icon frame is 52 high at y 4, which leaves 4 points below it in this height.
  static constexpr double kHeight = 60;

  void onResourceChanged(ns::Object* resource) override;

  ui::ImageView* iconFrame() const { return mIconFrame.get(); }
  void setIconFrame(ns::Ref<ui::ImageView> view) { mIconFrame = std::move(view); }
  ZDImageView* iconView() const { return mIconView.get(); }
  void setIconView(ns::Ref<ZDImageView> view) { mIconView = std::move(view); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* subtitleLabel() const { return mSubtitleLabel.get(); }
  void setSubtitleLabel(ns::Ref<ui::Label> label) { mSubtitleLabel = std::move(label); }

 protected:
  ~ZDGameDiscoveryNewsItemCell() override = default;

 private:
  // Null until connected, so each is tested or passed on as a possible null when the row is
  // filled.
  ns::Ref<ui::ImageView> mIconFrame;
  ns::Ref<ZDImageView> mIconView;
  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mSubtitleLabel;
};
