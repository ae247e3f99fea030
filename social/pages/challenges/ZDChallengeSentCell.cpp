// A sent challenge's row.
#include "social/pages/challenges/ZDChallengeSentCell.h"

#include "platform/ui/text/Label.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/pages/challenges/ZDChallengeViews.h"
#include "social/services/challenges/ZDChallenge.h"

using zd_challenge_views::tagged;

// A resource of another class leaves the row as it was. A challenge without a definition clears
// the title and shows the default icon, so nothing of a challenge shown earlier stays in a
// refilled row. A tagged subview that isn't found just skips its part.
void ZDChallengeSentCell::onResourceChanged(ns::Object* resource) {
  auto* sent = dynamic_cast<ZDChallenge*>(resource);
  if (sent == nullptr) return;
  const ZDChallengeDefinition* definition = sent->challengeDefinition().get();
  if (auto* icon = tagged<ZDImageView>(*this, kIconTag))
    zd_challenge_views::showDefinitionIcon(*icon, definition, kDefaultIcon);
  if (auto* title = tagged<ui::Label>(*this, kTitleTag))
    title->setText(definition != nullptr ? definition->title() : "");
  if (auto* description = tagged<ui::Label>(*this, kDescriptionTag))
    description->setText(sent->challengeDescription());
}
