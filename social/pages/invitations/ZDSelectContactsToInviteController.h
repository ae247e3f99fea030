// ZDSelectContactsToInviteController: the picker of address-book contacts to invite (page
// "SelectContactsToInvite", titled "Invite Contacts", under the "SelectContactsToInviteHeader"
// whose button opens the address book): every contact added so far, ticked when selected. A person
// added again with another value keeps one row and takes the new value. "Done" hands the selection
// and the added contacts back to the invite-type page. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/Data.h"
#include "platform/ns/objects/Ref.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/invitations/ZDDeviceContact.h"

class ZDSelectInviteTypeController;

class ZDSelectContactsToInviteController final : public ZDTableSequenceControllerHelper,
                                                 public ZDFramedNavigationControllerBehavior {
 public:
  using Contacts = std::vector<ns::Ref<ZDDeviceContact>>;

  static ns::Ref<ZDSelectContactsToInviteController> page();
  // The picker loaded for the invite-type page with the contacts added and selected before.
  static ns::Ref<ZDSelectContactsToInviteController> inviteController(
      ZDSelectInviteTypeController* inviteTypeController, const Contacts& alreadyAdded,
      const std::vector<ns::Ref<ns::Object>>& alreadySelected);

  const Contacts& addedContacts() const { return mAddedContacts; }
  const Contacts& selectedContacts() const { return mSelectedContacts; }

  // Adds the person (or gives their row the new value) and selects them.
  void addPersonWithIdAndPhoneNumber(int32_t recordId, const std::string& name,
                                     const std::optional<ns::Data>& imageData, const std::string& phoneNumber);
  void addPersonWithIdAndEmail(int32_t recordId, const std::string& name, const std::optional<ns::Data>& imageData,
                               const std::string& email);
  void done();

  bool shouldShowNavBar() override { return true; }
  bool canReceiveCallbacksNow() override { return true; }
  bool usePlainTableSectionHeaders() override { return true; }
  bool shouldDisplayEmptyDataSet() override { return false; }
  std::string getDataNotLoadedYetMessage() override { return "Loading Contacts..."; }
  std::string getNoDataFoundMessage() override { return ""; }
  std::optional<std::string> getTableHeaderControllerName() override {
    return std::string("SelectContactsToInviteHeader");
  }
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  void onSectionsCreated(std::optional<Sections>& sections) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void onCell(ZDTableCellHelper& cell, ns::Object* resource) override;

 private:
  ZDSelectContactsToInviteController() = default;
  ~ZDSelectContactsToInviteController() override = default;

  void addPerson(int32_t recordId, const std::string& name, const std::optional<ns::Data>& imageData,
                 const std::string& number, const std::string& email);
  bool isSelected(const ZDDeviceContact& contact) const;

  ns::Ref<ZDSelectInviteTypeController> mInviteTypeController;
  Contacts mAddedContacts;
  Contacts mSelectedContacts;
};
