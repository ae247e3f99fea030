// A recipient's row on the challenge detail page.
#include "social/pages/challenges/ZDChallengeDetailCell.h"

#include "platform/ns/strings/CountedWords.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/pages/challenges/ZDChallengeViews.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/common/ZDUser.h"

using zd_challenge_views::tagged;

// Fills the row from one recipient's copy of the challenge, looking up each subview by its tag and
// skipping those not found. Each part is set on its own, so a layout may leave some out.
// Visibility is set both ways, so a reused row doesn't keep the attempts or result icon of an
// earlier recipient.
void ZDChallengeDetailCell::onResourceChanged(ns::Object* resource) {
  auto* challenge = dynamic_cast<ZDChallengeToUser*>(resource);
  if (challenge == nullptr) return;
  const ZDUser* recipient = challenge->recipient().get();
  if (auto* name = tagged<ui::Label>(*this, kNameTag))
    name->setText(recipient != nullptr ? recipient->name() : "");
  if (auto* result = tagged<ui::Label>(*this, kResultTag))
    result->setText(challenge->isCompleted() ? challenge->formattedResultDescription()
                                             : "Challenge not completed yet.");
  if (auto* attempts = tagged<ui::Label>(*this, kAttemptsTag)) {
    const ZDChallenge* sent = challenge->challenge().get();
    // A copy without its challenge or definition counts as single-attempt, which hides the tries.
    const bool multiAttempt =
        sent != nullptr && sent->challengeDefinition() && sent->challengeDefinition()->multiAttempt();
    const int tries = challenge->attempts();
    attempts->setHidden(!multiAttempt || tries == 0);
    // With no tries the old text stays, but the label is hidden.
    if (multiAttempt && tries != 0) attempts->setText(ns::countedNoun(tries, "try", "tries"));
  }
  if (auto* picture = tagged<ZDImageView>(*this, kPictureTag)) picture->useProfilePictureFromUser(recipient);
  if (auto* icon = tagged<ui::ImageView>(*this, kResultIconTag)) {
    icon->setHidden(!challenge->isCompleted());
    // The result picks the icon only once the challenge is completed.
    if (challenge->isCompleted()) icon->setImage(zd_challenge_views::resultIcon(challenge->result()));
  }
}
