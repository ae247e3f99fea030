// The friends page's header.
#include "pages/ZDFriendsHeaderController.h"

// Makes the friends page's header controller and hands the caller its reference.
ns::Ref<ZDFriendsHeaderController> ZDFriendsHeaderController::page() {
  return ns::Ref<ZDFriendsHeaderController>::adopt(new ZDFriendsHeaderController());
}
