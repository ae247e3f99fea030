// The shared Facebook session.
#include "foundation/fbclient/FBSession.h"

FBSession& FBSession::session() {
  static FBSession shared;
  return shared;
}
