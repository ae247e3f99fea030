// ZDInboxCell: one subscription of the inbox (cell "Inbox"): a starred forum thread (its icon, locked
// or not, and title) or a conversation (the other player's name and picture, and a button that
// expands the row into its action row), with the latest post's preview and an unread badge. The
// title and preview grow with their text up to the heights the layout gives them; the cell grows
// with both. At most one visible row of the table is expanded. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/controls/ZDBadgeView.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDInboxCell final : public ZDTableCellHelper {
 public:
  static constexpr double kThreadIconWidth = 48;
  static constexpr double kConversationIconWidth = 65;
  static constexpr double kMinimumHeight = 54;
  static constexpr double kBottomMargin = 5;

  ZDInboxCell() = default;

  ui::ImageView* iconView() const { return mIconView.get(); }
  void setIconView(ns::Ref<ui::ImageView> view) { mIconView = std::move(view); }
  ui::Label* typeLabel() const { return mTypeLabel.get(); }
  void setTypeLabel(ns::Ref<ui::Label> label) { mTypeLabel = std::move(label); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* bodyPreviewLabel() const { return mBodyPreviewLabel.get(); }
  void setBodyPreviewLabel(ns::Ref<ui::Label> label) { mBodyPreviewLabel = std::move(label); }
  ZDImageView* profilePictureView() const { return mProfilePictureView.get(); }
  void setProfilePictureView(ns::Ref<ZDImageView> view) { mProfilePictureView = std::move(view); }
  ZDBadgeView* unreadBadge() const { return mUnreadBadge.get(); }
  void setUnreadBadge(ns::Ref<ZDBadgeView> badge) { mUnreadBadge = std::move(badge); }
  ui::Button* expandButton() const { return mExpandButton.get(); }
  void setExpandButton(ns::Ref<ui::Button> button) { mExpandButton = std::move(button); }

  // Fixes the title's and preview's greatest heights from the layout.
  void awakeFromNib() override;
  void onResourceChanged(ns::Object* resource) override;
  void layoutSubviews() override;
  // The expand button: collapses another expanded visible row first, then toggles this one.
  void toggleExpansion();
  // The expand button's arrow: up while the row is expanded (down while the cell shows no row).
  void fixupExpandIcon();

 private:
  ~ZDInboxCell() override = default;

  // The label's nib height times its lines (one at least).
  static double greatestHeight(const ui::Label* label);
  void sizeTexts();

  ns::Ref<ui::ImageView> mIconView;
  ns::Ref<ui::Label> mTypeLabel;
  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mBodyPreviewLabel;
  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ZDBadgeView> mUnreadBadge;
  ns::Ref<ui::Button> mExpandButton;
  double mTitleGreatestHeight = 0;
  double mPreviewGreatestHeight = 0;
};
