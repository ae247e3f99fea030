// ZDWhosPlayingCell: a friend who plays a game (cell "WhosPlaying", a ZDGamePlayer): name, picture,
// whether they play now or what they last played, their score in the game and their gamer score.
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDWhosPlayingCell final : public ZDTableCellHelper {
 public:
  ZDWhosPlayingCell() = default;

  // Fills the row from a ZDGamePlayer with a user; anything else leaves it as it is.
  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  ui::Label* nameLabel() const { return mNameLabel.get(); }
  void setNameLabel(ns::Ref<ui::Label> label) { mNameLabel = std::move(label); }
  ZDImageView* profilePictureView() const { return mProfilePictureView.get(); }
  void setProfilePictureView(ns::Ref<ZDImageView> view) { mProfilePictureView = std::move(view); }
  ui::Label* lastPlayedGameLabel() const { return mLastPlayedGameLabel.get(); }
  void setLastPlayedGameLabel(ns::Ref<ui::Label> label) { mLastPlayedGameLabel = std::move(label); }
  ui::Label* appGamerScoreLabel() const { return mAppGamerScoreLabel.get(); }
  void setAppGamerScoreLabel(ns::Ref<ui::Label> label) { mAppGamerScoreLabel = std::move(label); }
  ui::Label* gamerScoreLabel() const { return mGamerScoreLabel.get(); }
  void setGamerScoreLabel(ns::Ref<ui::Label> label) { mGamerScoreLabel = std::move(label); }
  ui::Label* onlineLabel() const { return mOnlineLabel.get(); }
  void setOnlineLabel(ns::Ref<ui::Label> label) { mOnlineLabel = std::move(label); }

 private:
  ~ZDWhosPlayingCell() override = default;

  ns::Ref<ui::Label> mNameLabel;
  ns::Ref<ZDImageView> mProfilePictureView;
  ns::Ref<ui::Label> mLastPlayedGameLabel;
  ns::Ref<ui::Label> mAppGamerScoreLabel;
  ns::Ref<ui::Label> mGamerScoreLabel;
  ns::Ref<ui::Label> mOnlineLabel;
};
