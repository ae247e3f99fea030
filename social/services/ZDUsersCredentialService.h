// ZDUsersCredentialService: the player's credentials. Offline form: every request fails at once
// through its failure delegate.
#pragma once

#include "foundation/common/ZDDelegate.h"

class ZDUsersCredentialService {
 public:
  ZDUsersCredentialService() = delete;
  // On success: a paginated series whose first object is a section holding the credentials.
  static void getIndexOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure,
                                bool onlyIncludeLinkedCredentials);
};
