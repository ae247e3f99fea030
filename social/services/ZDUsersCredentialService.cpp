// ZDUsersCredentialService, offline: requests fail.
#include "services/ZDUsersCredentialService.h"

// Invokes the failure delegate before returning, whatever the flag says.
void ZDUsersCredentialService::getIndexOnSuccess(const ZDDelegate&, const ZDDelegate& onFailure, bool) {
  onFailure.invoke();
}
