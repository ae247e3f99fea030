// Shared pieces of the challenge pages.
#include "social/pages/challenges/ZDChallengeViews.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/services/challenges/ZDChallengeDefinition.h"
#include "social/services/challenges/ZDChallengeToUser.h"

namespace zd_challenge_views {

void showDefinitionIcon(ZDImageView& view, const ZDChallengeDefinition* definition,
                        const char* defaultImageName) {
  view.setDefaultImage(ZDImageLoader::loadImage(defaultImageName));
  // The null test must come first, since iconUrl() is read through the pointer. An empty URL
  // counts as no icon, and passing no URL replaces whatever the view had from an earlier
  // definition.
  const bool hasIcon = definition != nullptr && !definition->iconUrl().empty();
  view.setImageUrl(hasIcon ? std::optional<std::string>(definition->iconUrl()) : std::nullopt);
}

bool isOfThisGame(const ZDChallengeDefinition* definition) {
  if (definition == nullptr) return false;
  const std::optional<std::string> own = ZuraDuzav::clientApplicationId();
  // Without a client application id nothing belongs to this game, not even a definition whose own
  // id is empty.
  return own && *own == definition->clientApplicationId();
}

ns::Ref<ui::Image> resultIcon(int result) {
  const std::optional<std::string> name = ZDChallengeToUser::getChallengeResultIconName(result);
  return name ? ZDImageLoader::loadImage(*name) : nullptr;
}

}  // namespace zd_challenge_views
