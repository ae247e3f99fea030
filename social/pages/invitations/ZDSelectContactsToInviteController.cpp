// The contacts picker of the invite flow.
#include "social/pages/invitations/ZDSelectContactsToInviteController.h"

#include <algorithm>

#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/invitations/ZDInvitePieces.h"
#include "social/pages/invitations/ZDSelectInviteTypeController.h"
#include "social/pages/invitations/ZDSelectableContactCell.h"
#include "social/services/resources/ZDPaginatedSeries.h"

ns::Ref<ZDSelectContactsToInviteController> ZDSelectContactsToInviteController::page() {
  return ns::Ref<ZDSelectContactsToInviteController>::adopt(new ZDSelectContactsToInviteController());
}

ns::Ref<ZDSelectContactsToInviteController> ZDSelectContactsToInviteController::inviteController(
    ZDSelectInviteTypeController* inviteTypeController, const Contacts& alreadyAdded,
    const std::vector<ns::Ref<ns::Object>>& alreadySelected) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("SelectContactsToInvite");
  ns::Ref<ZDSelectContactsToInviteController> made(dynamic_cast<ZDSelectContactsToInviteController*>(loaded.get()));
  if (!made) return nullptr;
  made->mInviteTypeController = ns::Ref<ZDSelectInviteTypeController>(inviteTypeController);
  made->mAddedContacts = alreadyAdded;
  for (const ns::Ref<ns::Object>& chosen : alreadySelected) {
    if (auto* contact = dynamic_cast<ZDDeviceContact*>(chosen.get())) made->mSelectedContacts.emplace_back(contact);
  }
  ns::Weak<ZDSelectContactsToInviteController> weak(made.get());
  zd_invite::setUpPicker(*made, "Invite Contacts", [weak] {
    if (ns::Ref<ZDSelectContactsToInviteController> page = weak.lock()) page->done();
  });
  return made;
}

// ---- The rows ----

void ZDSelectContactsToInviteController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate&) {
  ZDPaginatedSeries::Objects rows(mAddedContacts.begin(), mAddedContacts.end());
  onSuccess.invoke(ns::Value(ZDPaginatedSeries::paginatedSeriesFromArray(rows)));
}

void ZDSelectContactsToInviteController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDDeviceContact::Class(), "SelectableContact");
}

void ZDSelectContactsToInviteController::onSectionsCreated(std::optional<Sections>& sections) {
  if (sections && !sections->empty()) sections->front()->setTitle(std::string("Contacts To Invite"));
}

bool ZDSelectContactsToInviteController::isSelected(const ZDDeviceContact& contact) const {
  return std::any_of(mSelectedContacts.begin(), mSelectedContacts.end(),
                     [&contact](const ns::Ref<ZDDeviceContact>& chosen) { return chosen.get() == &contact; });
}

void ZDSelectContactsToInviteController::onCell(ZDTableCellHelper& cell, ns::Object* resource) {
  auto* selectable = dynamic_cast<ZDSelectableContactCell*>(&cell);
  auto* contact = dynamic_cast<ZDDeviceContact*>(resource);
  if (selectable != nullptr && contact != nullptr) selectable->setChecked(isSelected(*contact));
}

void ZDSelectContactsToInviteController::onCellWasClicked(ns::Object* item, const ui::IndexPath& path) {
  auto* contact = dynamic_cast<ZDDeviceContact*>(item);
  auto* cell = dynamic_cast<ZDSelectableContactCell*>(tableView().cellForRowAtIndexPath(path));
  if (contact == nullptr || cell == nullptr) return;
  auto chosen = std::find_if(mSelectedContacts.begin(), mSelectedContacts.end(),
                             [contact](const ns::Ref<ZDDeviceContact>& selected) { return selected.get() == contact; });
  const bool adding = chosen == mSelectedContacts.end();
  if (adding) {
    mSelectedContacts.emplace_back(contact);
  } else {
    mSelectedContacts.erase(chosen);
  }
  cell->setChecked(adding);
  tableView().deselectRowAtIndexPath(path, true);
}

// ---- Adding ----

void ZDSelectContactsToInviteController::addPersonWithIdAndPhoneNumber(int32_t recordId, const std::string& name,
                                                                       const std::optional<ns::Data>& imageData,
                                                                       const std::string& phoneNumber) {
  addPerson(recordId, name, imageData, phoneNumber, "");
}

void ZDSelectContactsToInviteController::addPersonWithIdAndEmail(int32_t recordId, const std::string& name,
                                                                 const std::optional<ns::Data>& imageData,
                                                                 const std::string& email) {
  addPerson(recordId, name, imageData, "", email);
}

void ZDSelectContactsToInviteController::addPerson(int32_t recordId, const std::string& name,
                                                   const std::optional<ns::Data>& imageData, const std::string& number,
                                                   const std::string& email) {
  auto known = std::find_if(mAddedContacts.begin(), mAddedContacts.end(),
                            [recordId](const ns::Ref<ZDDeviceContact>& added) { return added->recordId() == recordId; });
  ns::Ref<ZDDeviceContact> contact;
  if (known != mAddedContacts.end()) {
    contact = *known;
  } else {
    contact = ns::make<ZDDeviceContact>();
    contact->setRecordId(recordId);
    contact->setName(name);
    contact->setImageData(imageData);
    mAddedContacts.push_back(contact);
  }
  contact->setNumber(number);
  contact->setEmail(email);
  if (!isSelected(*contact)) mSelectedContacts.push_back(contact);
  refreshData();
}

void ZDSelectContactsToInviteController::done() {
  if (mInviteTypeController) {
    mInviteTypeController->updateSelectedType(
        ZDSelectInviteTypeController::kContacts,
        ZDSelectInviteTypeController::Selection(mSelectedContacts.begin(), mSelectedContacts.end()));
    mInviteTypeController->setAddedContacts(mAddedContacts);
  }
  if (navigationController() != nullptr) navigationController()->popViewControllerAnimated(true);
}
