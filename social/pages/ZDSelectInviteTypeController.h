// ZDSelectInviteTypeController: the page on which the player chooses how to invite friends for one
// invite definition (page "SelectInviteType"). This least form draws nothing; opened as a modal it
// becomes the dashboard's content. Main thread.
#pragma once

#include <string>

#include "services/ZDSelectInviteTypePage.h"

class ZDSelectInviteTypeController final : public ZDSelectInviteTypePage {
 public:
  static ns::Ref<ZDSelectInviteTypeController> page();
  // The page for the definition's identifier (+inviteTypeControllerWithInviteIdentifier:).
  static ns::Ref<ZDSelectInviteTypeController> inviteTypeControllerWithInviteIdentifier(const std::string& identifier);

  void setInviteIdentifier(const std::string& identifier) override { inviteIdentifier_ = identifier; }
  const std::string& inviteIdentifier() const override { return inviteIdentifier_; }
  void openAsModal() override;

 private:
  ZDSelectInviteTypeController() = default;
  ~ZDSelectInviteTypeController() override = default;

  std::string inviteIdentifier_;
};
