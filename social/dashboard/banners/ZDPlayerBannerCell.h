// ZDPlayerBannerCell: the player's strip above a framed page: profile picture, name, what the player
// plays now (or played last, or "ONLINE"), and the gamer score on the right; without a user only the
// offline background. Its picture frame lies two views up (over the strip's frame) and goes whenever
// the cell lays out again or leaves its superview. Built in code from the resource (a ZDUser).
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/banners/ZDBannerCell.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/services/common/ZDUser.h"

class ZDPlayerBannerCell : public ZDBannerCell {
 public:
  static constexpr const char* kOnlineText = "ONLINE";

  void onResourceChanged(ns::Object* resource) override;
  void layoutSubviews() override;
  void willMoveToSuperview(ui::View* superview) override;
  // The provider's bannerProfilePictureTouched.
  void profilePictureTouched();

  ZDUser* user() const { return mUser.get(); }
  ui::ImageView* bgView() const { return mBgView.get(); }
  ui::ImageView* separatorView() const { return mSeparatorView.get(); }
  ui::ImageView* rivezPtsView() const { return mRivezPtsView.get(); }
  ui::ImageView* frameView() const { return mFrameView.get(); }
  ZDImageView* profileView() const { return mProfileView.get(); }
  ui::Label* rivezPtsLabel() const { return mRivezPtsLabel.get(); }
  ui::Label* playerNameLabel() const { return mPlayerNameLabel.get(); }
  ui::Label* onlineStatusLabel() const { return mOnlineStatusLabel.get(); }
  ui::Label* nowPlayingLabel() const { return mNowPlayingLabel.get(); }

 protected:
  ~ZDPlayerBannerCell() override = default;

 private:
  void clear();
  void buildForUser(const ZDUser& user);
  // The picture frame over the profile picture, in the view two levels up.
  void placePictureFrame();
  void removePictureFrame();

  ns::Ref<ZDUser> mUser;
  ns::Ref<ui::ImageView> mBgView;
  ns::Ref<ui::ImageView> mSeparatorView;
  ns::Ref<ui::ImageView> mRivezPtsView;
  ns::Ref<ui::ImageView> mFrameView;
  ns::Ref<ZDImageView> mProfileView;
  ns::Ref<ui::Label> mRivezPtsLabel;
  ns::Ref<ui::Label> mPlayerNameLabel;
  ns::Ref<ui::Label> mOnlineStatusLabel;
  ns::Ref<ui::Label> mNowPlayingLabel;
};
