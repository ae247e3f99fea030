// ZDUsersCredentialCell: the table row of one of the player's credentials (cell "UsersCredential"):
// the view tagged 1 shows the credential kind's button image, the label tagged 2 its text, hidden
// when the kind has none. The known kinds and what the pages show for each live in one constant
// table; the controller names are page-loader names, read only for "twitter" and "fbconnect" (the
// "http_basic" row names no page). Main thread.
#pragma once

#include <optional>
#include <string>

#include "social/dashboard/tables/ZDTableCellHelper.h"

struct ZDKnownCredential {
  std::string credentialType;
  std::optional<std::string> imageName;
  std::optional<std::string> controllerName;
  std::optional<std::string> cellText;
};

class ZDUsersCredentialCell : public ZDTableCellHelper {
 public:
  using ZDTableCellHelper::ZDTableCellHelper;

  // The row of the credential type, or null when the type is unknown.
  static const ZDKnownCredential* getKnownCredential(const std::string& credentialType);
  // The row's values; none for an unknown type or a row without one.
  static std::optional<std::string> getCredentialImage(const std::string& credentialType);
  static std::optional<std::string> getCredentialControllerName(const std::string& credentialType);
  static std::optional<std::string> getCredentialCellText(const std::string& credentialType);

  void onResourceChanged(ns::Object* resource) override;

 protected:
  ~ZDUsersCredentialCell() override = default;
};
