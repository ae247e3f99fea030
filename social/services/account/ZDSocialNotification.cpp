// ZDSocialNotification: the initialisers that treat an empty link as none.
#include "social/services/account/ZDSocialNotification.h"

namespace {

// Builds notifications through three factories that share the four-argument constructor. The two
// that accept a link pass it through linkOrNone, so "" becomes an absent value and not a present
// but empty one. That matters when the post is sent, because the request leaves out absent values
// but would still write an empty one.
std::optional<std::string> linkOrNone(const std::string& linkedUrl) {
  return linkedUrl.empty() ? std::nullopt : std::optional<std::string>(linkedUrl);
}

}  // namespace

ns::Ref<ZDSocialNotification> ZDSocialNotification::withText(std::string text) {
  return ns::make<ZDSocialNotification>(std::move(text), std::nullopt, std::nullopt, std::nullopt);
}

ns::Ref<ZDSocialNotification> ZDSocialNotification::withImageNamed(std::string text, std::string imageName,
                                                                   const std::string& linkedUrl) {
  return ns::make<ZDSocialNotification>(std::move(text), std::string(kNotificationImages), std::move(imageName),
                                        linkOrNone(linkedUrl));
}

// Only the link is normalised; an empty image kind or identifier is kept as a present, empty
// value.
ns::Ref<ZDSocialNotification> ZDSocialNotification::withImageType(std::string text, std::string imageType,
                                                                  std::string imageIdentifier,
                                                                  const std::string& linkedUrl) {
  return ns::make<ZDSocialNotification>(std::move(text), std::move(imageType), std::move(imageIdentifier),
                                        linkOrNone(linkedUrl));
}
