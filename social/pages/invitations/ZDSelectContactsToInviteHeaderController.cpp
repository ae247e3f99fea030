// The contacts picker's header and the address book.
#include "social/pages/invitations/ZDSelectContactsToInviteHeaderController.h"

#include <algorithm>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/invitations/ZDInvitePieces.h"
#include "social/pages/invitations/ZDSelectContactsToInviteController.h"

// Runs one trip to the address book at a time for the contacts page. addContact() shows a people
// picker with this header as its delegate, and the picker answers through one of two callbacks:
// cancelling, or choosing a value. Both go through dismissPicker(), and a chosen value is then
// passed to the page set here. The page is held weakly, so a choice made after it has gone adds
// nothing.
void ZDSelectContactsToInviteHeaderController::setContactInviteController(
    ns::Ref<ZDSelectContactsToInviteController> page) {
  mContactInviteController = ns::Weak<ZDSelectContactsToInviteController>(page.get());
}

std::string ZDSelectContactsToInviteHeaderController::contactName(const plat::ContactRecord& person,
                                                                  const std::string& value) {
  if (!person.firstName.empty() && !person.lastName.empty()) return person.firstName + " " + person.lastName;
  if (!person.firstName.empty()) return person.firstName;
  if (!person.lastName.empty()) return person.lastName;
  return value;
}

void ZDSelectContactsToInviteHeaderController::addContact() {
  mPicker = ns::make<ui::PeoplePickerNavigationController>();
  mPicker->setPeoplePickerDelegate(this);
  // Limiting the picker to these two kinds lets the choice callback treat whatever is not an
  // e-mail as a phone.
  mPicker->setDisplayedProperties({ui::ContactProperty::Email, ui::ContactProperty::Phone});
  if (ZuraDuzav::isLargeScreen() && mAddContactButton) {
    mPeoplePickerPopover = ns::make<ui::PopoverController>(ns::Ref<ui::ViewController>(mPicker));
    // The button's frame is in its superview's coordinates, while the popover is anchored in this
    // view's. A button at (10, 5) in a superview placed at (0, 40) is anchored at (10, 45).
    const ui::Rect anchor = mAddContactButton->superview() != nullptr
                                ? mAddContactButton->superview()->convertRectToView(mAddContactButton->frame(), &view())
                                : mAddContactButton->frame();
    mPeoplePickerPopover->presentPopoverFromRect(anchor, view(), ui::kPopoverArrowDirectionAny, true);
  } else if (ZDRootControllerBase* root = ZuraDuzav::getRootController()) {
    root->presentModalViewController(ns::Ref<ui::ViewController>(mPicker), true);
  }
}

void ZDSelectContactsToInviteHeaderController::dismissPicker() {
  // The popover's presence tells which way the picker was shown, so it must be cleared here or the
  // next modal picker would be dismissed the wrong way.
  if (mPeoplePickerPopover) {
    mPeoplePickerPopover->dismissPopoverAnimated(true);
    mPeoplePickerPopover = nullptr;
  } else if (ZDRootControllerBase* root = ZuraDuzav::getRootController()) {
    root->dismissModalViewControllerAnimated(true);
  }
  // The delegate is cleared before the reference is dropped, since the picker may outlive it while
  // closing.
  if (mPicker) mPicker->setPeoplePickerDelegate(nullptr);
  mPicker = nullptr;
}

void ZDSelectContactsToInviteHeaderController::peoplePickerNavigationControllerDidCancel(
    ui::PeoplePickerNavigationController&) {
  dismissPicker();
}

bool ZDSelectContactsToInviteHeaderController::peoplePickerShouldContinueAfterSelectingPersonProperty(
    ui::PeoplePickerNavigationController&, const plat::ContactRecord& person, ui::ContactProperty property,
    int identifier) {
  // The picker may go with the dismissal; what is needed is copied first.
  const plat::ContactRecord chosen = person;
  dismissPicker();
  const bool email = property == ui::ContactProperty::Email;
  const std::vector<plat::ContactValue>& values = email ? chosen.emails : chosen.phones;
  // The identifier is matched against each value's own and is not an index: with identifiers 0 and
  // 3, choosing 3 finds the second value.
  auto value = std::find_if(values.begin(), values.end(),
                            [identifier](const plat::ContactValue& v) { return v.identifier == identifier; });
  ns::Ref<ZDSelectContactsToInviteController> page = mContactInviteController.lock();
  if (value == values.end() || !page) {
    ZDLog("ZDSelectContactsToInviteHeaderController: the chosen value %d is not the person's", identifier);
    return false;
  }
  std::optional<ns::Data> image;
  if (chosen.imageData) image = ns::Data::fromString(*chosen.imageData);
  const std::string name = contactName(chosen, value->value);
  if (email) {
    page->addPersonWithIdAndEmail(chosen.recordId, name, image, value->value);
  } else {
    page->addPersonWithIdAndPhoneNumber(chosen.recordId, name, image, value->value);
  }
  // False on every path: the choice has been dealt with here and the picker is already dismissed.
  return false;
}

void ZDSelectContactsToInviteHeaderController::resizeView(ui::View& page) {
  zd_invite::resizeHeaderToBottomOf(view(), mAddContactLabel.get(), kBottomMargin, page);
}
