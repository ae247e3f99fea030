// An achievement's row for the player alone.
#include "social/pages/achievements/ZDAchievementProgressionList.h"

#include "platform/ui/text/TextDrawing.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/pages/achievements/ZDAchievementText.h"
#include "social/services/achievements/ZDAchievement.h"

namespace {

// Fills the row in two steps. onResourceChanged writes the texts and icon, puts the labels back at
// their starting frames and lets showProgress decide whether the bar shows; then it asks for
// layout. layoutSubviews does the measuring later, from the real frames of the icon and gamer
// score. The two steps share mTextNeedsRearrangement and mPercentComplete, which showProgress sets
// and layout reads.
constexpr double kSmallestTitleFont = 12;

// A bar image stretched from 10 points in, drawn to fill its view without a frame.
void showBarImage(ZDImageView& view, const std::string& imageName) {
  ns::Ref<ui::Image> image = ZDImageLoader::loadImage(imageName);
  // An image that can't be loaded clears the view's default image.
  view.setDefaultImage(image ? image->stretchableImage(10, 0) : nullptr);
  view.setContentMode(ui::ContentMode::ScaleToFill);
  view.setUnframed(true);
  view.setUseSharpCorners(true);
}

// The label keeps its origin and takes the size of its text within the width and height.
void fitLabel(ui::Label& label, double width, double height) {
  ui::Rect frame = label.frame();
  frame.size = ui::sizeWithFont(label.text(), label.font(), ui::Size{width, height}, label.lineBreakMode());
  label.setFrame(frame);
}

}  // namespace

void ZDAchievementProgressionList::onResourceChanged(ns::Object* resource) {
  auto* achievement = dynamic_cast<ZDAchievement*>(resource);
  // These three labels are required, and without one of them the row stays as it was; the other
  // views are checked where they are used.
  if (achievement == nullptr || !mTitleLabel || !mDescriptionLabel || !mGamerScoreLabel) return;
  if (mUnlockedIcon) {
    if (achievement->isUnlocked()) {
      mUnlockedIcon->setDefaultImage(ZDImageLoader::loadImage("ZDUnlockedAchievementIcon.png"));
      mUnlockedIcon->setImageUrl(achievement->iconUrl());
    } else {
      // Drops the URL that an unlocked achievement shown earlier in this row may have set.
      mUnlockedIcon->setImageUrl(std::nullopt);
      mUnlockedIcon->setDefaultImage(ZDImageLoader::loadImage("ZDLockedAchievementIcon.png"));
    }
  }
  // Any progress reveals a secret: at 0 the row says "Secret", at 0.5 it shows the real title,
  // although the bar stays hidden until 1.
  const bool hidden = achievement->isSecret() && achievement->percentComplete() == 0;
  mTitleLabel->setText(hidden ? zd_achievement_text::kSecretTitle : achievement->title());
  mDescriptionLabel->setText(hidden ? zd_achievement_text::kSecretDescription : achievement->description());
  // Layout keeps each label's x and may move its y, so a reused row has to start again from these
  // frames.
  mDescriptionLabel->setFrame(ui::Rect::make(65, 50, 200, 27));
  mTitleLabel->setFrame(ui::Rect::make(65, 5, 200, 19));
  // A title of a few words shrinks before it is cut short.
  mTitleLabel->setAdjustsFontSizeToFitWidth(true);
  mTitleLabel->setMinimumFontSize(kSmallestTitleFont);
  mGamerScoreLabel->setText(std::to_string(achievement->gamerscore()));
  showProgress(achievement->percentComplete());
  setNeedsLayout();
}

void ZDAchievementProgressionList::showProgress(double percentComplete) {
  // 0.5 and 100 hide the bar; 1 and 99.9 show it.
  const bool hideBar = percentComplete < 1 || percentComplete == 100;
  // The casts give the list one element type, as two of the views are ZDImageViews and the third
  // is a plain View.
  for (ui::View* view : {static_cast<ui::View*>(mProgressBackground.get()),
                         static_cast<ui::View*>(mProgressBar.get()), mProgressionBubbleContainer.get()}) {
    if (view != nullptr) view->setHidden(hideBar);
  }
  mTextNeedsRearrangement = hideBar;
  // mPercentComplete keeps its old value here, which does no harm because layout reads it only
  // while the bar is visible.
  if (hideBar) return;
  if (mProgressBackground) showBarImage(*mProgressBackground, "ZDAchievementProgressBackground.png");
  if (mProgressBar) showBarImage(*mProgressBar, "ZDAchievementProgressBar.png");
  // The cast cuts off the fraction, so 99.9 reads "99%" and an unfinished achievement doesn't read
  // "100%".
  if (mProgressAmountBubbleLabel)
    mProgressAmountBubbleLabel->setText(std::to_string(static_cast<int>(percentComplete)) + "%");
  mPercentComplete = percentComplete;
}

void ZDAchievementProgressionList::layoutSubviews() {
  ZDTableCellHelper::layoutSubviews();
  if (!mTitleLabel || !mDescriptionLabel || !mGamerScoreContainer || !mUnlockedIcon) return;
  const ui::Rect icon = mUnlockedIcon->frame();
  // Leaves 15 points on either side: a gamer score at x 290 and an icon ending at 60 give 290 - 15
  // - 75 = 200.
  const double width = mGamerScoreContainer->frame().origin.x - 15 - (icon.origin.x + icon.size.width + 15);
  fitLabel(*mDescriptionLabel, width, 27);
  fitLabel(*mTitleLabel, width, 19);
  if (mTextNeedsRearrangement) {
    // Has to follow fitLabel, because the description goes right below the fitted title: an icon
    // at y 10 and a title 19 high put it at 29.
    ui::Rect title = mTitleLabel->frame();
    title.origin.y = icon.origin.y;
    mTitleLabel->setFrame(title);
    ui::Rect description = mDescriptionLabel->frame();
    description.origin.y = title.origin.y + title.size.height;
    mDescriptionLabel->setFrame(description);
  }
  if (mProgressBar && mProgressBackground && !mProgressBar->isHidden()) {
    // Starts from the full background frame each time, so repeated layouts don't shrink the bar
    // further. At 45 % a background 200 wide gives a bar of 90.
    ui::Rect bar = mProgressBackground->frame();
    bar.size.width = bar.size.width * mPercentComplete / 100;
    mProgressBar->setFrame(bar);
  }
  if (mProgressionBubbleContainer && mProgressBar && !mProgressionBubbleContainer->isHidden()) {
    const ui::Rect bar = mProgressBar->frame();
    ui::Rect bubble = mProgressionBubbleContainer->frame();
    // Centres the bubble on the bar's end, so the bar must have its new width by now: a bar at 65,
    // 90 wide, and a bubble 30 wide give 65 + 90 - 15 = 140. The bubble's bottom edge lies at half
    // the bar's height.
    bubble.origin.x = bar.origin.x + bar.size.width - bubble.size.width / 2;
    bubble.origin.y = bar.origin.y + bar.size.height / 2 - bubble.size.height;
    mProgressionBubbleContainer->setFrame(bubble);
  }
}
