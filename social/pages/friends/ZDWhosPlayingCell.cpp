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
  }
  if (mNameLabel) mNameLabel->setText(user->name());
  if (mProfilePictureView) mProfilePictureView->useProfilePictureFromUser(user.get());
  if (mAppGamerScoreLabel) mAppGamerScoreLabel->setText(std::to_string(player->applicationGamerscore()));
  if (mGamerScoreLabel) mGamerScoreLabel->setText(std::to_string(user->gamerScore()));
}
