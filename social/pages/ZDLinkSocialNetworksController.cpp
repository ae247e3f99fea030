// The link-networks page and its once-per-process mark.
#include "pages/ZDLinkSocialNetworksController.h"

namespace {

bool gSessionSeenLinkSocialNetworksScreen = false;

}  // namespace

ns::Ref<ZDLinkSocialNetworksController> ZDLinkSocialNetworksController::page() {
  return ns::Ref<ZDLinkSocialNetworksController>::adopt(new ZDLinkSocialNetworksController());
}

bool ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen() {
  return gSessionSeenLinkSocialNetworksScreen;
}

void ZDLinkSocialNetworksController::invalidateSessionSeenLinkSocialNetworksScreen() {
  gSessionSeenLinkSocialNetworksScreen = false;
}

void ZDLinkSocialNetworksController::viewDidLoad() { gSessionSeenLinkSocialNetworksScreen = true; }
