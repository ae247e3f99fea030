// ZDAchievementProgressionList: an achievement's row for the player alone (cell
// "AchievementProgressionList"): icon, title, description and gamer score, and for an achievement
// between 1 % and 100 % a progress bar with a percentage bubble above its end. Without the bar the
// title and description move up to the icon's top. Main thread.
#pragma once

#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

// Holds references to subviews that are handed in through the setters, and shows one achievement
// in them. The views should be set before the resource arrives, because onResourceChanged does
// nothing without the title, description and gamer score labels. It stores what layoutSubviews
// needs later, so the bar and bubble get their positions only at layout.
class ZDAchievementProgressionList final : public ZDTableCellHelper {
 public:
  ZDAchievementProgressionList() = default;

  void onResourceChanged(ns::Object* resource) override;
  // Needs the title, description, icon and gamer score container; if one is missing, the frames
  // set by onResourceChanged stay.
  void layoutSubviews() override;

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  void setDescriptionLabel(ns::Ref<ui::Label> label) { mDescriptionLabel = std::move(label); }
  void setGamerScoreLabel(ns::Ref<ui::Label> label) { mGamerScoreLabel = std::move(label); }
  void setProgressAmountBubbleLabel(ns::Ref<ui::Label> label) {
    mProgressAmountBubbleLabel = std::move(label);
  }
  void setUnlockedIcon(ns::Ref<ZDImageView> view) { mUnlockedIcon = std::move(view); }
  void setProgressBackground(ns::Ref<ZDImageView> view) { mProgressBackground = std::move(view); }
  void setProgressBar(ns::Ref<ZDImageView> view) { mProgressBar = std::move(view); }
  void setProgressionBubbleContainer(ns::Ref<ui::View> view) {
    mProgressionBubbleContainer = std::move(view);
  }
  void setGamerScoreContainer(ns::Ref<ui::View> view) { mGamerScoreContainer = std::move(view); }

  // The getters lend a pointer that the row still owns, null if the view was never set.
  ui::Label* titleLabel() const { return mTitleLabel.get(); }
  ui::Label* descriptionLabel() const { return mDescriptionLabel.get(); }
  ui::Label* gamerScoreLabel() const { return mGamerScoreLabel.get(); }
  ui::Label* progressAmountBubbleLabel() const { return mProgressAmountBubbleLabel.get(); }
  ZDImageView* unlockedIcon() const { return mUnlockedIcon.get(); }
  ZDImageView* progressBackground() const { return mProgressBackground.get(); }
  ZDImageView* progressBar() const { return mProgressBar.get(); }
  ui::View* progressionBubbleContainer() const { return mProgressionBubbleContainer.get(); }

 protected:
  // Protected, so code outside the class can't delete a row directly.
  ~ZDAchievementProgressionList() override = default;

 private:
  // Sets the visibility of the bar's views and both fields that layout reads; call it before
  // asking for layout.
  void showProgress(double percentComplete);

  ns::Ref<ui::Label> mTitleLabel;
  ns::Ref<ui::Label> mDescriptionLabel;
  ns::Ref<ui::Label> mGamerScoreLabel;
  ns::Ref<ui::Label> mProgressAmountBubbleLabel;
  ns::Ref<ZDImageView> mUnlockedIcon;
  ns::Ref<ZDImageView> mProgressBackground;
  ns::Ref<ZDImageView> mProgressBar;
  ns::Ref<ui::View> mProgressionBubbleContainer;
  ns::Ref<ui::View> mGamerScoreContainer;
  // True while the bar is hidden; layout then moves the texts up.
  bool mTextNeedsRearrangement = false;
  // The percentage of the last bar shown, at least 1; not updated while the bar is hidden.
  double mPercentComplete = 0;
};
