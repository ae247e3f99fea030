// A game's row.
#include "social/pages/discovery/ZDPlayedGameCell.h"

#include "platform/ns/strings/CountedWords.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/services/discovery/ZDPlayedGame.h"
#include "social/services/discovery/ZDUserGameStat.h"

namespace {

// Fills a game's row and answers its taps. onResourceChanged hides the optional views, then
// decides between one score, a comparison of two, or the shopping cart, and picks the accessory
// arrow last from what is showing. It also stores the game's id and store address, which the two
// tap methods use later. The small helpers accept null, so unwired views and missing stats need no
// tests of their own.
void show(ui::View* view, bool shown) {
  if (view != nullptr) view->setHidden(!shown);
}

void setIcon(ui::ImageView* icon, const char* name) {
  if (icon != nullptr) icon->setImage(ZDImageLoader::loadImage(name));
}

// A missing stat is written as 0, so a player without one still shows a score in a comparison.
void setScore(ui::Label* label, const ZDUserGameStat* stat) {
  if (label != nullptr) label->setText(std::to_string(stat != nullptr ? stat->userGamerScore() : 0u));
}

bool favorited(const ZDUserGameStat* stat) { return stat != nullptr && stat->userFavoritedGame(); }

}  // namespace

void ZDPlayedGameCell::onResourceChanged(ns::Object* resource) {
  auto* game = dynamic_cast<ZDPlayedGame*>(resource);
  if (game == nullptr) return;
  mClientApplicationId = game->clientApplicationId();
  mAppStoreUrl = game->iTunesAppStoreUrl();
  if (mNameLabel) mNameLabel->setText(game->name());
  const unsigned friends = game->friendsWithApp();
  if (mFriendsWithAppLabel) {
    mFriendsWithAppLabel->setHidden(friends == 0);
    if (friends > 0)
      mFriendsWithAppLabel->setText(ns::countedNoun(friends, "friend has", "friends have") + " this game");
  }
  if (mIconView) {
    mIconView->setDefaultImage(ZDImageLoader::loadImage(kDefaultIcon));
    mIconView->setImageUrl(game->iconUrl());
  }
  // The cell may have shown another game before, so the optional views are hidden first and the
  // code below brings back just what this game needs.
  for (ui::View* view : std::initializer_list<ui::View*>{
           mFirstStatView.get(), mSecondStatView.get(), mShoppingCartButton.get(), mFirstFavoritedIcon.get(),
           mSecondFavoritedIcon.get(), mComparisonDividerIcon.get()})
    show(view, false);

  // The player lacks a game the store can show: the cart takes the second score's place.
  const bool offerPurchase = !game->isOwnedByCurrentUser() && !game->iconUrl().empty();
  const ZDResourceArray& stats = game->userGameStats();
  if (!stats.empty()) {
    auto* first = dynamic_cast<ZDUserGameStat*>(stats[0].get());
    auto* second = stats.size() > 1 ? dynamic_cast<ZDUserGameStat*>(stats[1].get()) : nullptr;
    // Whatever order the stats come in, the other player's goes on the left and the player's own
    // on the right. With own 50 listed before other 80, the left shows 80 and the right 50. With
    // the own stat alone, other is null and the single score goes on the left.
    const bool firstIsOwn = first != nullptr && first->userId() == ZuraDuzav::lastLoggedInUserId();
    const ZDUserGameStat* other = firstIsOwn ? second : first;
    const ZDUserGameStat* own = firstIsOwn ? first : second;
    // Both icons go back to the plain one first, so a winner's icon from an earlier game does not
    // stay.
    setIcon(mFirstGamerScoreIcon.get(), kGamerScoreIcon);
    setIcon(mSecondGamerScoreIcon.get(), kGamerScoreIcon);
    show(mFirstStatView.get(), true);
    if (other != nullptr) {
      show(mSecondStatView.get(), !offerPurchase);
      setScore(mFirstGamerScoreLabel.get(), other);
      setScore(mSecondGamerScoreLabel.get(), own);
      if (mComparisonDividerIcon) {
        if (ui::View* parent = mComparisonDividerIcon->superview())
          parent->bringSubviewToFront(mComparisonDividerIcon.get());
        mComparisonDividerIcon->setHidden(false);
      }
      show(mFirstFavoritedIcon.get(), favorited(other));
      show(mSecondFavoritedIcon.get(), favorited(own));
      const unsigned otherScore = other->userGamerScore();
      const unsigned ownScore = own != nullptr ? own->userGamerScore() : 0u;
      // The higher score gets the winning icon: 80 against 50 marks the left. A tie marks neither,
      // and nor does a row with the cart, where the second score is hidden.
      if (!offerPurchase && otherScore != ownScore)
        setIcon(otherScore > ownScore ? mFirstGamerScoreIcon.get() : mSecondGamerScoreIcon.get(),
                kWinningGamerScoreIcon);
    } else {
      setScore(mFirstGamerScoreLabel.get(), own);
      show(mFirstFavoritedIcon.get(), favorited(own));
    }
  }
  show(mMiniScreenshotOneView.get(), false);
  show(mMiniScreenshotTwoView.get(), false);
  ui::Rect frame = this->frame();
  frame.size.height = kHeight;
  setFrame(frame);
  if (mShoppingCartButton) {
    mShoppingCartButton->setHidden(!offerPurchase);
    mShoppingCartButton->setUserInteractionEnabled(offerPurchase);
  }
  // Read after the stats are handled, because they decide whether the first score shows. The arrow
  // appears for a game with an icon when neither the cart nor that score is there.
  const bool firstStatHidden = !mFirstStatView || mFirstStatView->isHidden();
  setAccessoryType(!offerPurchase && firstStatHidden && !game->iconUrl().empty()
                       ? ui::TableViewCellAccessoryType::DisclosureIndicator
                       : ui::TableViewCellAccessoryType::None);
}

void ZDPlayedGameCell::showAppStorePage() { plat::ExternalBrowser::open(mAppStoreUrl); }

void ZDPlayedGameCell::showIPurchasePage() {
  // The page is held weakly, and the lock keeps it alive during the push. If it is gone or has no
  // navigation stack, the tap does nothing.
  ns::Ref<ui::ViewController> owner = mOwner.lock();
  ui::NavigationController* navigation = owner ? owner->navigationController() : nullptr;
  if (navigation == nullptr) return;
  if (auto page = ZDApplicationDescriptionController::applicationDescriptionForId(mClientApplicationId,
                                                                                  kBannerPlacement))
    navigation->pushViewController(page, true);
}
