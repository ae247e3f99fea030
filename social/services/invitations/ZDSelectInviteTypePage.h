// ZDSelectInviteTypePage: the page on which the player chooses how to invite (platform friends or
// address-book contacts) for one invite definition (page "SelectInviteType"), a view controller
// supplied by a higher layer through the page loader. Main thread.
#pragma once

#include <string>

class ZDSelectInviteTypePage {
 public:
  virtual void setInviteIdentifier(const std::string& inviteIdentifier) = 0;
  virtual const std::string& inviteIdentifier() const = 0;
  // Presents the page modally over the game.
  virtual void openAsModal() = 0;

 protected:
  ~ZDSelectInviteTypePage() = default;
};
