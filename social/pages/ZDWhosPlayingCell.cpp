// A friend who plays a game.
#include "pages/ZDWhosPlayingCell.h"

#include <string>

#include "services/ZDGamePlayer.h"
#include "services/ZDUser.h"
#include "ui/ZDCaptionedValue.h"

// Fills a friend's row from a game player and the user behind it. Without either, the row keeps
// what it showed, and views that the layout left out are passed over.
void ZDWhosPlayingCell::onResourceChanged(ns::Object* resource) {
  auto* player = dynamic_cast<ZDGamePlayer*>(resource);
  ns::Ref<ZDUser> user = player != nullptr ? player->user() : nullptr;
  if (!user) return;
  // The local user counts as playing now even when not marked online.
  const bool playingNow = user->online() || user->isLocalUser();
  if (mOnlineLabel) mOnlineLabel->setHidden(!playingNow);
  if (mLastPlayedGameLabel) {
    mLastPlayedGameLabel->setText(ZDCaptionedValue(playingNow ? "Playing" : "Last played", user->lastPlayedGameName()));
  }
  if (mNameLabel) mNameLabel->setText(user->name());
  if (mProfilePictureView) mProfilePictureView->useProfilePictureFromUser(user.get());
  // player cannot be null here, because user was reached through it.
  if (mAppGamerScoreLabel) mAppGamerScoreLabel->setText(std::to_string(player->applicationGamerscore()));
  if (mGamerScoreLabel) mGamerScoreLabel->setText(std::to_string(user->gamerScore()));
}
