// ZDPlayedGameCell: a game's row in the games lists (cell "PlayedGame", 56 high): icon, name, how
// many friends have it, and the gamer scores: the other player's beside the signed-in player's
// (the higher one marked) or the player's own alone, with each player's favourite mark. A game the
// player lacks shows a shopping cart that opens its description; the owner page (not retained) is
// the stack the description is pushed on. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"

class ZDPlayedGameCell : public ZDTableCellHelper {
 public:
  static constexpr double kHeight = 56;
  static constexpr const char* kDefaultIcon = "ZDDefaultApplicationIcon.png";
  static constexpr const char* kGamerScoreIcon = "ZDTableRivezPoints.png";
  static constexpr const char* kWinningGamerScoreIcon = "ZDTableRivezPointsWin.png";
  static constexpr const char* kBannerPlacement = "playedGameCell";

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  // Opens the game's store page in the system's browser.
  void showAppStorePage();
  // Pushes the game's description page on the owner's stack.
  void showIPurchasePage();

  const std::string& clientApplicationId() const { return mClientApplicationId; }
  ui::Label* nameLabel() const { return mNameLabel.get(); }
  void setNameLabel(ns::Ref<ui::Label> label) { mNameLabel = std::move(label); }
  ui::Label* friendsWithAppLabel() const { return mFriendsWithAppLabel.get(); }
  void setFriendsWithAppLabel(ns::Ref<ui::Label> label) { mFriendsWithAppLabel = std::move(label); }
  ui::Label* firstGamerScoreLabel() const { return mFirstGamerScoreLabel.get(); }
  void setFirstGamerScoreLabel(ns::Ref<ui::Label> label) { mFirstGamerScoreLabel = std::move(label); }
  ui::Label* secondGamerScoreLabel() const { return mSecondGamerScoreLabel.get(); }
  void setSecondGamerScoreLabel(ns::Ref<ui::Label> label) { mSecondGamerScoreLabel = std::move(label); }
  ZDImageView* iconView() const { return mIconView.get(); }
  void setIconView(ns::Ref<ZDImageView> view) { mIconView = std::move(view); }
  void setMiniScreenshotOneView(ns::Ref<ZDImageView> view) { mMiniScreenshotOneView = std::move(view); }
  void setMiniScreenshotTwoView(ns::Ref<ZDImageView> view) { mMiniScreenshotTwoView = std::move(view); }
  ui::View* firstStatView() const { return mFirstStatView.get(); }
  void setFirstStatView(ns::Ref<ui::View> view) { mFirstStatView = std::move(view); }
  ui::View* secondStatView() const { return mSecondStatView.get(); }
  void setSecondStatView(ns::Ref<ui::View> view) { mSecondStatView = std::move(view); }
  ui::Button* shoppingCartButton() const { return mShoppingCartButton.get(); }
  void setShoppingCartButton(ns::Ref<ui::Button> button) { mShoppingCartButton = std::move(button); }
  ui::ImageView* firstGamerScoreIcon() const { return mFirstGamerScoreIcon.get(); }
  void setFirstGamerScoreIcon(ns::Ref<ui::ImageView> icon) { mFirstGamerScoreIcon = std::move(icon); }
  ui::ImageView* secondGamerScoreIcon() const { return mSecondGamerScoreIcon.get(); }
  void setSecondGamerScoreIcon(ns::Ref<ui::ImageView> icon) { mSecondGamerScoreIcon = std::move(icon); }
  ui::ImageView* firstFavoritedIcon() const { return mFirstFavoritedIcon.get(); }
  void setFirstFavoritedIcon(ns::Ref<ui::ImageView> icon) { mFirstFavoritedIcon = std::move(icon); }
  ui::ImageView* secondFavoritedIcon() const { return mSecondFavoritedIcon.get(); }
  void setSecondFavoritedIcon(ns::Ref<ui::ImageView> icon) { mSecondFavoritedIcon = std::move(icon); }
  ui::ImageView* comparisonDividerIcon() const { return mComparisonDividerIcon.get(); }
  void setComparisonDividerIcon(ns::Ref<ui::ImageView> icon) { mComparisonDividerIcon = std::move(icon); }
  void setOwnerPage(ns::Ref<ui::ViewController> owner) { mOwner = owner.get(); }

 protected:
  ~ZDPlayedGameCell() override = default;

 private:
  std::string mClientApplicationId;
  std::string mAppStoreUrl;
  ns::Ref<ui::Label> mNameLabel;
  ns::Ref<ui::Label> mFriendsWithAppLabel;
  ns::Ref<ui::Label> mFirstGamerScoreLabel;
  ns::Ref<ui::Label> mSecondGamerScoreLabel;
  ns::Ref<ZDImageView> mIconView;
  ns::Ref<ZDImageView> mMiniScreenshotOneView;
  ns::Ref<ZDImageView> mMiniScreenshotTwoView;
  ns::Ref<ui::View> mFirstStatView;
  ns::Ref<ui::View> mSecondStatView;
  ns::Ref<ui::Button> mShoppingCartButton;
  ns::Ref<ui::ImageView> mFirstGamerScoreIcon;
  ns::Ref<ui::ImageView> mSecondGamerScoreIcon;
  ns::Ref<ui::ImageView> mFirstFavoritedIcon;
  ns::Ref<ui::ImageView> mSecondFavoritedIcon;
  ns::Ref<ui::ImageView> mComparisonDividerIcon;
  ns::Weak<ui::ViewController> mOwner;
};
