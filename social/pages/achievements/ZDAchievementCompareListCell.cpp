// An achievement's row in a comparison.
#include "social/pages/achievements/ZDAchievementCompareListCell.h"


#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLabelTextHeight.h"
#include "social/pages/achievements/ZDAchievementText.h"
#include "social/services/achievements/ZDAchievement.h"

namespace {

// Fills an achievement row for one player or for two side by side, then lays it out from right to
// left and from top to bottom. The icons are chosen first, because the last visible one fixes
// where the score goes, the score limits the text width, and the width decides the description's
// height and so the cell's.
constexpr const char* kUnlockedIcon = "ZDUnlockedAchievementIconNotSquare.png";
constexpr const char* kLockedIcon = "ZDLockedAchievementIcon.png";

// The icon with only the image, or the achievement's icon over the default.
void showIcon(ZDImageView& icon, const char* image, const std::optional<std::string>& iconUrl) {
  // The old URL is cleared before the default changes, so a reused row does not keep another
  // achievement's icon.
  icon.setImageUrl(std::nullopt);
  icon.setDefaultImage(ZDImageLoader::loadImage(image));
  if (iconUrl) icon.setImageUrl(iconUrl);
}

}  // namespace

void ZDAchievementCompareListCell::onResourceChanged(ns::Object* resource) {
  auto* achievement = dynamic_cast<ZDAchievement*>(resource);
  if (achievement == nullptr || !mTitleLabel || !mDescriptionLabel || !mGamerScoreLabel ||
      !mFirstIconContainer || !mSecondIconContainer || !mGamerScoreContainer || !mFirstUnlockedIcon ||
      !mSecondUnlockedIcon)
    return;
  const std::string& comparedId = achievement->comparedToUserId();
  // Comparing with nobody, or with the player's own id, gives the single-icon layout.
  const bool comparison = !comparedId.empty() && comparedId != ZuraDuzav::lastLoggedInUserId();
  mSecondIconContainer->setHidden(!comparison);
  // In a comparison the first icon belongs to the other player and the local player's moves to the
  // second.
  ZDImageView& ownIcon = comparison ? *mSecondUnlockedIcon : *mFirstUnlockedIcon;
  if (comparison) {
    if (!achievement->isUnlockedByComparedToUser()) {
      showIcon(*mFirstUnlockedIcon, kLockedIcon, std::nullopt);
    } else if (achievement->isUnlocked()) {
      showIcon(*mFirstUnlockedIcon, kUnlockedIcon, achievement->iconUrl());
    } else {
      // The other player has it but the local player does not, so the generic unlocked icon is
      // shown without the achievement's own picture.
      showIcon(*mFirstUnlockedIcon, kUnlockedIcon, std::nullopt);
    }
  }
  if (achievement->isUnlocked()) {
    showIcon(ownIcon, kUnlockedIcon, achievement->iconUrl());
  } else {
    showIcon(ownIcon, kLockedIcon, std::nullopt);
  }

  const ui::View& lastIcon = comparison ? *mSecondIconContainer : *mFirstIconContainer;
  ui::Rect score = mGamerScoreContainer->frame();
  // With the last icon at x 250 and a score width of 40, the score starts at 250 - 40 - 5 = 205; a
  // title at x 60 then gets a width of 205 - 60 - 10 = 135.
  score.origin.x = lastIcon.frame().origin.x - score.size.width - 5;
  mGamerScoreContainer->setFrame(score);
  for (ui::Label* label : {mTitleLabel.get(), mDescriptionLabel.get()}) {
    ui::Rect frame = label->frame();
    frame.size.width = score.origin.x - frame.origin.x - 10;
    label->setFrame(frame);
  }

  // A secret achievement shows placeholder texts until the local player unlocks it; the other
  // player's unlock does not reveal it.
  const bool readable = !achievement->isSecret() || achievement->isUnlocked();
  mTitleLabel->setText(readable ? achievement->title() : zd_achievement_text::kSecretTitle);
  mDescriptionLabel->setText(readable ? achievement->description() : zd_achievement_text::kSecretDescription);
  ui::Rect description = mDescriptionLabel->frame();
  if (!mDescriptionLabel->text().empty()) {
    // Measured after the text and width are set, since both affect wrapping. An empty description
    // keeps its former height.
    description.size.height = ZDLabelTextHeight(*mDescriptionLabel, description.size.width);
    mDescriptionLabel->setFrame(description);
  }
  const ui::Rect firstIcon = mFirstIconContainer->frame();
  ui::Rect cell = frame();
  // The taller of text and icon wins. A description at y 30 with height 40 needs 80; an icon at y
  // 5 with height 50 needs 2 * 5 + 50 = 60, equal margins above and below, so the cell is 80 high.
  cell.size.height = std::max(description.origin.y + description.size.height + 10,
                              2 * firstIcon.origin.y + firstIcon.size.height);
  setFrame(cell);
  layoutSubviews();
  mGamerScoreLabel->setText(std::to_string(achievement->gamerscore()));
}
