// ZDBadgeButton: a button with a count badge that follows it. The badge is a sibling placed by the
// interface file; when the file is awake its offset from the button is measured, and from then on
// every move of the button moves the badge by that offset. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "social/dashboard/controls/ZDBadgeView.h"

class ZDBadgeButton : public ui::Button {
 public:
  explicit ZDBadgeButton(ui::Rect frame = {}) : ui::Button(frame) {}

  ZDBadgeView* badgeView() const { return mBadgeView.get(); }
  void setBadgeView(ns::Ref<ZDBadgeView> badge) { mBadgeView = std::move(badge); }
  void setBadgeNumber(int number);
  // 0 without a badge.
  int badgeNumber() const;
  ui::Point badgeOffset() const { return mBadgeOffset; }

  void awakeFromNib() override;
  void setFrame(ui::Rect frame) override;
  void setCenter(ui::Point center) override;
  void layoutSubviews() override;
  // The badge joins the button's new superview, just above the button.
  void didMoveToSuperview() override;

 protected:
  ~ZDBadgeButton() override = default;

 private:
  void placeBadge();

  ns::Ref<ZDBadgeView> mBadgeView;
  ui::Point mBadgeOffset;
  bool mAwaken = false;
};
