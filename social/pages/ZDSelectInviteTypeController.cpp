// The invite-type page.
#include "pages/ZDSelectInviteTypeController.h"

#include "core/ZuraDuzav.h"

// Makes the invite-type page, bare or for one invite identifier, and lets it present itself
// through the facade as modal content.
ns::Ref<ZDSelectInviteTypeController> ZDSelectInviteTypeController::page() {
  return ns::Ref<ZDSelectInviteTypeController>::adopt(new ZDSelectInviteTypeController());
}

ns::Ref<ZDSelectInviteTypeController> ZDSelectInviteTypeController::inviteTypeControllerWithInviteIdentifier(
    const std::string& identifier) {
  ns::Ref<ZDSelectInviteTypeController> made = page();
  // page() alone leaves the identifier empty, so it is set before the caller gets the page.
  made->setInviteIdentifier(identifier);
  return made;
}

void ZDSelectInviteTypeController::openAsModal() { ZuraDuzav::presentRootControllerWithModal(ns::Ref<ui::ViewController>(this)); }
