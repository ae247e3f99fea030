// A row of the profile picture page.
#include "social/pages/account/ZDProfilePictureCell.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/pages/account/ZDUsersCredentialCell.h"
#include "social/services/account/ZDUsersCredential.h"
#include "social/services/common/ZDUser.h"

// Fills one row from a credential and the current local player. A changed resource enters through
// onResourceChanged, which sets the check mark with isPictureSource, then the picture, then the
// network image or text with its disclosure indicator. The views come from layout outlets, and
// each is tested before use, so a layout may leave one out.
bool ZDProfilePictureCell::isPictureSource(const ZDUsersCredential& credential, const ZDUser* player) {
  if (player == nullptr || !player->profilePictureSource()) return false;
  const std::string& source = *player->profilePictureSource();
  const bool hasPicture = !player->profilePictureUrl().value_or("").empty();
  // "Upload" stands for two rows, told apart by the picture URL: with a URL the mark goes to the
  // e-mail row, with an empty or absent one to the blank credential's row.
  return (source == "TwitterCredential" && credential.isTwitter()) ||
         (source == "FbconnectCredential" && credential.isFacebook()) ||
         (source == "Upload" && credential.isHttpBasic() && hasPicture) ||
         (source == "Upload" && credential.credentialType().empty() && !hasPicture);
}

void ZDProfilePictureCell::onResourceChanged(ns::Object* resource) {
  auto* credential = dynamic_cast<ZDUsersCredential*>(resource);
  // A null resource or one of another type leaves the row as it was.
  if (credential == nullptr) return;
  const ns::Ref<ZDUser> player = ZuraDuzav::localUser();
  if (mCheckmark) mCheckmark->setHidden(!isPictureSource(*credential, player.get()));
  showPicture(*credential);
  showKind(*credential);
}

void ZDProfilePictureCell::showPicture(const ZDUsersCredential& credential) {
  if (!mProfilePictureView) return;
  if (!credential.credentialProfilePictureUrl().empty()) {
    mProfilePictureView->setUseFacebookOverlay(credential.isFacebook());
    mProfilePictureView->useLocalPlayerProfilePictureDefault();
    mProfilePictureView->setImageUrl(credential.credentialProfilePictureUrl());
  } else if (!credential.credentialType().empty()) {
    // A credential of a known type but without a picture gets the unknown picture; the blank
    // credential below gets the player's default.
    mProfilePictureView->setDefaultImage(ZDImageLoader::loadImage(kUnknownPictureImage));
  } else {
    mProfilePictureView->useLocalPlayerProfilePictureDefault();
  }
}

void ZDProfilePictureCell::showKind(const ZDUsersCredential& credential) {
  // Cleared first because the branches below only ever add an indicator; a row filled a second
  // time would otherwise keep its old one.
  setAccessoryType(ui::TableViewCellAccessoryType::None);
  // A network row leads on while the credential is not linked yet.
  const bool linksOn = !credential.isLinked();
  if (const std::optional<std::string> image =
          ZDUsersCredentialCell::getCredentialImage(credential.credentialType())) {
    if (mCredentialImageView) {
      mCredentialImageView->setImage(ZDImageLoader::loadImage(*image));
      mCredentialImageView->setHidden(false);
    }
    if (mCredentialTextLabel) mCredentialTextLabel->setHidden(true);
    if (linksOn) setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return;
  }
  if (mCredentialImageView) mCredentialImageView->setHidden(true);
  if (mCredentialTextLabel) {
    // Both views are switched in both branches, since they share one place in the layout and an
    // earlier credential may have shown the other.
    mCredentialTextLabel->setHidden(false);
    mCredentialTextLabel->setText(credential.isHttpBasic() ? kChooseOwnText : kDefaultIconText);
  }
  // The e-mail row leads on whether linked or not; the blank row does not.
  if (credential.isHttpBasic()) setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
}
