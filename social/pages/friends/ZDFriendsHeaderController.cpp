// The friends page's header.
#include "social/pages/friends/ZDFriendsHeaderController.h"

// Hands out a new header already held by a Ref, as the constructor is private.
ns::Ref<ZDFriendsHeaderController> ZDFriendsHeaderController::page() {
  return ns::Ref<ZDFriendsHeaderController>::adopt(new ZDFriendsHeaderController());
}
