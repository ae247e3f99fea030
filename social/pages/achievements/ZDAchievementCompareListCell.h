// ZDAchievementCompareListCell: an achievement's row in a comparison (cell
// "AchievementCompareList"): title, description and gamer score, and one icon column per player:
// the compared player's first and the signed-in player's second; without a comparison only the
// first column shows, with the signed-in player's state. The row grows with its description.
// Main thread.
#pragma once

#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDAchievementCompareListCell final : public ZDTableCellHelper {
 public:
  ZDAchievementCompareListCell() = default;

  void onResourceChanged(ns::Object* resource) override;

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  void setDescriptionLabel(ns::Ref<ui::Label> label) { mDescriptionLabel = std::move(label); }
  void setGamerScoreLabel(ns::Ref<ui::Label> label) { mGamerScoreLabel = std::move(label); }
  void setFirstIconContainer(ns::Ref<ui::View> view) { mFirstIconContainer = std::move(view); }
  void setSecondIconContainer(ns::Ref<ui::View> view) { mSecondIconContainer = std::move(view); }
  void setGamerScoreContainer(ns::Ref<ui::View> view) { mGamerScoreContainer = std::move(view); }
  void setFirstUnlockedIcon(ns::Ref<ZDImageView> view) { mFirstUnlockedIcon = std::move(view); }
  void setSecondUnlockedIcon(ns::Ref<ZDImageView> view) { mSecondUnlockedIcon = std::move(view); }

  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  ui::Label* descriptionLabel() const { return mDescriptionLabel.get(); }
  ui::View* secondIconContainer() const { return mSecondIconContainer.get(); }
  ui::View* gamerScoreContainer() const { return mGamerScoreContainer.get(); }
  ZDImageView* firstUnlockedIcon() const { return mFirstUnlockedIcon.get(); }
  ZDImageView* secondUnlockedIcon() const { return mSecondUnlockedIcon.get(); }

 protected:
  ~ZDAchievementCompareListCell() override = default;

 private:
  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mDescriptionLabel;
  ns::Ref<ui::Label> mGamerScoreLabel;
  ns::Ref<ui::View> mFirstIconContainer;
  ns::Ref<ui::View> mSecondIconContainer;
  ns::Ref<ui::View> mGamerScoreContainer;
  ns::Ref<ZDImageView> mFirstUnlockedIcon;
  ns::Ref<ZDImageView> mSecondUnlockedIcon;
};
