// A challenge type's row with its win, loss and tie columns.
#include "social/pages/challenges/ZDChallengeDefinitionStatsCell.h"

#include <cmath>

#include "social/pages/challenges/ZDChallengeViews.h"
#include "social/services/challenges/ZDChallengeDefinitionStats.h"

namespace {

// Shows a challenge type's counts in a row that may be reused. onResourceChanged first undoes what
// markWinner may have done for an earlier resource, then writes either the player's own record or
// the comparison. Only a comparison with unequal wins ends in markWinner, which shifts the header,
// places the icon and colours the count.
void centreOver(ui::Label& header, const ui::Label& count) {
  // Only x changes; the header keeps its own height in the row.
  header.setCenter({count.center().x, header.center().y});
}

}  // namespace

void ZDChallengeDefinitionStatsCell::onResourceChanged(ns::Object* resource) {
  auto* stats = dynamic_cast<ZDChallengeDefinitionStats*>(resource);
  if (stats == nullptr || !mWinsLabel || !mWinsHeader || !mLossesOrComparisonLabel ||
      !mLossesOrComparisonHeader || !mTiesLabel)
    return;
  // May be null, in which case the title is blank and the icon helper gets null along with the
  // default icon's name.
  const ZDChallengeDefinition* definition = stats->challengeDefinition().get();
  if (mChallengeIcon) zd_challenge_views::showDefinitionIcon(*mChallengeIcon, definition, kDefaultIcon);
  if (mTitleLabel) mTitleLabel->setText(definition != nullptr ? definition->title() : "");
  mTiesLabel->setText(std::to_string(stats->localUsersTies()));

  // The reset comes before the branch below, so a row without a comparison also loses an old
  // winner mark.
  if (mWinnerIcon) mWinnerIcon->setHidden(true);
  centreOver(*mWinsHeader, *mWinsLabel);
  centreOver(*mLossesOrComparisonHeader, *mLossesOrComparisonLabel);
  if (mTiesHeader) centreOver(*mTiesHeader, *mTiesLabel);
  // markWinner never colours the ties count, so that label still has the normal colour.
  mWinsLabel->setTextColour(mTiesLabel->textColour());
  mLossesOrComparisonLabel->setTextColour(mTiesLabel->textColour());

  if (!stats->comparison()) {
    mWinsLabel->setText(std::to_string(stats->localUsersWins()));
    mLossesOrComparisonHeader->setText("Losses");
    mLossesOrComparisonLabel->setText(std::to_string(stats->localUsersLosses()));
    return;
  }
  mWinsLabel->setText(std::to_string(stats->comparedUsersWins()));
  mLossesOrComparisonHeader->setText("Wins");
  mLossesOrComparisonLabel->setText(std::to_string(stats->localUsersWins()));
  // Equal wins, such as 3 to 3, mark neither side.
  if (stats->comparedUsersWins() > stats->localUsersWins()) {
    markWinner(*mWinsHeader, *mWinsLabel);
  } else if (stats->localUsersWins() > stats->comparedUsersWins()) {
    markWinner(*mLossesOrComparisonHeader, *mLossesOrComparisonLabel);
  }
}

void ZDChallengeDefinitionStatsCell::markWinner(ui::Label& header, ui::Label& count) {
  const double iconWidth = mWinnerIcon && mWinnerIcon->image() ? mWinnerIcon->image()->size().width : 0;
  // An icon 15 wide gives round(7.5) + 3 = 11. With the count centred at 100, the header goes to
  // 109 and the icon to 109 - 22 = 87, on its left. Without an image the half width is 3.
  const double halfWidth = std::round(iconWidth / 2) + 3;
  header.setCenter({count.center().x + halfWidth - 2, header.center().y});
  if (mWinnerIcon) {
    mWinnerIcon->setCenter({header.center().x - 2 * halfWidth, header.center().y});
    mWinnerIcon->setHidden(false);
  }
  count.setTextColour(winnerColour());
}
