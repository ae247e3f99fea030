// ZDLeaderboardCell: a leaderboard's row (cell "Leaderboard"): the board's icon, drawn by the
// layout, and its name. Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDLeaderboardCell final : public ZDTableCellHelper {
 public:
  ZDLeaderboardCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  void setLeaderboardIcon(ns::Ref<ui::ImageView> icon) { mLeaderboardIcon = std::move(icon); }
  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }

 private:
  ~ZDLeaderboardCell() override = default;

  ns::Ref<ui::ImageView> mLeaderboardIcon;
  ns::Ref<ui::Label> mTitleLabel;
};
