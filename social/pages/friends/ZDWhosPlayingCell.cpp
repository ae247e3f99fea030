// A friend who plays a game.
#include "social/pages/friends/ZDWhosPlayingCell.h"

#include <string>

#include "social/dashboard/core/ZDCaptionedValue.h"
#include "social/services/common/ZDUser.h"
#include "social/services/friends/ZDGamePlayer.h"

void ZDWhosPlayingCell::onResourceChanged(ns::Object* resource) {
  auto* player = dynamic_cast<ZDGamePlayer*>(resource);
  ns::Ref<ZDUser> user = player != nullptr ? player->user() : nullptr;
  if (!user) return;
  const bool playingNow = user->online() || user->isLocalUser();
  if (mOnlineLabel) mOnlineLabel->setHidden(!playingNow);
  if (mLastPlayedGameLabel) {
    mLastPlayedGameLabel->setText(ZDCaptionedValue(playingNow ? "Playing" : "Last played", user->lastPlayedGameName()));
    // One line above the online label; a second line in its room when it is hidden, so a long game
    // name wraps instead of ending in an ellipsis.
    if (mOnlineLabel) {
      ui::Rect frame = mLastPlayedGameLabel->frame();
      const ui::Rect online = mOnlineLabel->frame();
      frame.size.height = (playingNow ? online.minY() : online.maxY()) - frame.minY();
      mLastPlayedGameLabel->setFrame(frame);
      mLastPlayedGameLabel->setNumberOfLines(playingNow ? 1 : 2);
    }
  }
  if (mNameLabel) mNameLabel->setText(user->name());
  if (mProfilePictureView) mProfilePictureView->useProfilePictureFromUser(user.get());
  if (mAppGamerScoreLabel) mAppGamerScoreLabel->setText(std::to_string(player->applicationGamerscore()));
  if (mGamerScoreLabel) mGamerScoreLabel->setText(std::to_string(user->gamerScore()));
}
