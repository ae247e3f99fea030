// ZDGameDiscoveryCategoryCell: a discovery category's row (cell "GameDiscoveryCategory"): a framed
// icon, the name, subtext and secondary text, a disclosure arrow, on the catalogue's grey pattern
// between its divider lines. It draws its own backgrounds. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

// Holds the views of one category row and hands them to the two overrides that fill and arrange
// them. The setters are the outlets that the row's interface file connects by name, so a view
// arrives through its setter before a resource can show in it. The getters return plain pointers
// that the cell still owns through its references.
class ZDGameDiscoveryCategoryCell : public ZDTableCellHelper {
 public:
  // The row's layout derives its vertical positions from this height, so the icon, arrow and
  // bottom divider move with it.
  static constexpr double kHeight = 70;

  void onResourceChanged(ns::Object* resource) override;
  bool wantsToConfigureSelf() const override { return true; }
  void layoutSubviews() override;

  ZDImageView* iconView() const { return mIconView.get(); }
  void setIconView(ns::Ref<ZDImageView> view) { mIconView = std::move(view); }
  ui::ImageView* iconFrame() const { return mIconFrame.get(); }
  void setIconFrame(ns::Ref<ui::ImageView> view) { mIconFrame = std::move(view); }
  ui::ImageView* disclosureView() const { return mDisclosureView.get(); }
  void setDisclosureView(ns::Ref<ui::ImageView> view) { mDisclosureView = std::move(view); }
  ui::View* textContentView() const { return mTextContentView.get(); }
  void setTextContentView(ns::Ref<ui::View> view) { mTextContentView = std::move(view); }
  void setTopDividerView(ns::Ref<ui::View> view) { mTopDividerView = std::move(view); }
  void setBottomDividerView(ns::Ref<ui::View> view) { mBottomDividerView = std::move(view); }
  ui::Label* nameLabel() const { return mNameLabel.get(); }
  void setNameLabel(ns::Ref<ui::Label> label) { mNameLabel = std::move(label); }
  ui::Label* subtextLabel() const { return mSubtextLabel.get(); }
  void setSubtextLabel(ns::Ref<ui::Label> label) { mSubtextLabel = std::move(label); }
  ui::Label* secondaryTextLabel() const { return mSecondaryTextLabel.get(); }
  void setSecondaryTextLabel(ns::Ref<ui::Label> label) { mSecondaryTextLabel = std::move(label); }

 protected:
  // Protected, so outside code can neither delete a cell directly nor put one on the stack; cells
  // are held through ns::Ref.
  ~ZDGameDiscoveryCategoryCell() override = default;

 private:
  // These references are null until the outlets are connected, which is why the code that fills
  // and lays out the row tests them before use.
  ns::Ref<ZDImageView> mIconView;
  ns::Ref<ui::ImageView> mIconFrame;
  ns::Ref<ui::ImageView> mDisclosureView;
  ns::Ref<ui::View> mTextContentView;
  ns::Ref<ui::View> mTopDividerView;
  ns::Ref<ui::View> mBottomDividerView;
  ns::Ref<ui::Label> mNameLabel;
  ns::Ref<ui::Label> mSubtextLabel;
  ns::Ref<ui::Label> mSecondaryTextLabel;
};
