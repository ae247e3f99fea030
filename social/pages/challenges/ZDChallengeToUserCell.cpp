// A challenge row of the challenge list.
#include "social/pages/challenges/ZDChallengeToUserCell.h"

#include <algorithm>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/pages/challenges/ZDChallengeViews.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeResult.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/common/ZDUser.h"

using zd_challenge_views::tagged;

namespace {

// The recipient's result as the local player sees it: a challenger's win is the recipient's loss.
int resultForLocalPlayer(const ZDChallengeToUser& challenge) {
  const int result = challenge.result();
  // Only a local recipient sees the result unchanged. A challenge without a recipient takes the
  // other path and is turned round like one the local player sent.
  if (challenge.recipient() && challenge.recipient()->isLocalUser()) return result;
  if (result == ZDChallengeResultWon) return ZDChallengeResultLost;
  if (result == ZDChallengeResultLost) return ZDChallengeResultWon;
  // Results other than won and lost have no opposite side, so they pass through unchanged.
  return result;
}

}  // namespace

void ZDChallengeToUserCell::onResourceChanged(ns::Object* resource) {
  auto* challenge = dynamic_cast<ZDChallengeToUser*>(resource);
  // The inner challenge is dereferenced here and again in markViewed, so a record without one must
  // stop at this point.
  if (challenge == nullptr || !challenge->challenge()) return;
  const ZDChallenge& sent = *challenge->challenge();
  const ZDUser* challenger = sent.challenger().get();
  // A missing challenger counts as not sent by the local player: the row then reads "From " with
  // an empty name.
  const bool sentByLocalUser = challenger != nullptr && challenger->isLocalUser();
  if (ui::View* indicator = viewWithTag(kSentIndicatorTag)) indicator->setHidden(!sentByLocalUser);
  if (auto* title = tagged<ui::Label>(*this, kTitleTag))
    title->setText(sent.challengeDefinition() ? sent.challengeDefinition()->title() : "");
  // The description stands in only when there is no user message at all; a message that is present
  // but empty is shown empty.
  if (auto* message = tagged<ui::Label>(*this, kMessageTag))
    message->setText(sent.userMessage().value_or(sent.challengeDescription()));
  const ZDUser* other = sentByLocalUser ? challenge->recipient().get() : challenger;
  if (auto* name = tagged<ui::Label>(*this, kNameTag))
    name->setText((sentByLocalUser ? "To " : "From ") + (other != nullptr ? other->name() : std::string()));
  if (auto* picture = tagged<ZDImageView>(*this, kPictureTag)) picture->useProfilePictureFromUser(other);
  showStatusIcon(*challenge, sentByLocalUser);
}

// Picks one icon by precedence: a completed challenge shows its result, even if never viewed, and
// leaves the unviewed count alone; a received, unviewed one shows the new-challenge icon; the rest
// show none.
void ZDChallengeToUserCell::showStatusIcon(ZDChallengeToUser& challenge, bool sentByLocalUser) {
  auto* icon = tagged<ui::ImageView>(*this, kStatusIconTag);
  if (icon == nullptr) return;
  // Hidden first, so that a refilled row whose challenge needs no icon doesn't keep the previous
  // one.
  icon->setHidden(true);
  if (challenge.isCompleted()) {
    icon->setImage(zd_challenge_views::resultIcon(resultForLocalPlayer(challenge)));
    icon->setHidden(false);
    return;
  }
  if (sentByLocalUser || challenge.hasBeenViewed()) return;
  icon->setImage(ZDImageLoader::loadImage(kNewChallengeIcon));
  icon->setHidden(false);
  markViewed(challenge);
}

void ZDChallengeToUserCell::markViewed(ZDChallengeToUser& challenge) {
  // The table also fills off-screen cells to measure rows; only a row the player sees counts.
  if (isHeightHelper() || challenge.hasDecrementedChallengeCount()) return;
  if (!zd_challenge_views::isOfThisGame(challenge.challenge()->challengeDefinition().get())) return;
  ZuraDuzav::setUnviewedChallengesCount(std::max(0, ZuraDuzav::unviewedChallengesCount() - 1));
  // The flag sits on the record, not the cell, so refilling the row changes nothing more: a count
  // of 3 drops to 2 and stays there. Another game's challenge returns earlier and never gets the
  // flag.
  challenge.setHasDecrementedChallengeCount(true);
}
