// The credential row and the table of known credential kinds.
#include "social/pages/account/ZDUsersCredentialCell.h"

#include <array>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/services/account/ZDUsersCredential.h"

namespace {

// Maps a credential type to its button image, login page name and label text, and fills a
// credential row from that table. The static getters all go through getKnownCredential, so a new
// kind needs just one more table row and a larger array size. onResourceChanged uses the image and
// text, while other pages can ask for the controller name.
const std::array<ZDKnownCredential, 3>& knownCredentials() {
  static const std::array<ZDKnownCredential, 3> table{{
      {"twitter", "ZuraDuzavAccountSetupTwitterConnectButton.png", "TwitterAccountLogin", std::nullopt},
      {"fbconnect", "ZuraDuzavAccountSetupFBConnectButton.png", "FacebookAccountLogin", std::nullopt},
      {"http_basic", std::nullopt, "ZDHttpCredentialCreate", "Create New Password"},
  }};
  return table;
}

}  // namespace

const ZDKnownCredential* ZDUsersCredentialCell::getKnownCredential(const std::string& credentialType) {
  for (const ZDKnownCredential& known : knownCredentials()) {
    // The match is exact and case-sensitive. The returned pointer stays valid because the table is
    // a function-local static, built on first use.
    if (known.credentialType == credentialType) return &known;
  }
  return nullptr;
}

std::optional<std::string> ZDUsersCredentialCell::getCredentialImage(const std::string& credentialType) {
  const ZDKnownCredential* known = getKnownCredential(credentialType);
  return known != nullptr ? known->imageName : std::nullopt;
}

std::optional<std::string> ZDUsersCredentialCell::getCredentialControllerName(const std::string& credentialType) {
  const ZDKnownCredential* known = getKnownCredential(credentialType);
  return known != nullptr ? known->controllerName : std::nullopt;
}

std::optional<std::string> ZDUsersCredentialCell::getCredentialCellText(const std::string& credentialType) {
  const ZDKnownCredential* known = getKnownCredential(credentialType);
  return known != nullptr ? known->cellText : std::nullopt;
}

void ZDUsersCredentialCell::onResourceChanged(ns::Object* resource) {
  auto* credential = dynamic_cast<ZDUsersCredential*>(resource);
  if (credential == nullptr) return;
  const std::string& type = credential->credentialType();
  if (auto* image = dynamic_cast<ui::ImageView*>(viewWithTag(1))) {
    const std::optional<std::string> name = getCredentialImage(type);
    // An absent image is set as null rather than skipped, so a reused row does not keep the
    // previous credential's button.
    image->setImage(name ? ZDImageLoader::loadImage(*name) : nullptr);
  }
  if (auto* label = dynamic_cast<ui::Label*>(viewWithTag(2))) {
    const std::optional<std::string> text = getCredentialCellText(type);
    label->setText(text.value_or(""));
    // For "http_basic" the label shows "Create New Password" and there is no image; for "twitter"
    // it is the reverse, an image with the label hidden.
    label->setHidden(!text);
  }
}
