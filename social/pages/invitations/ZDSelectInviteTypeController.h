// ZDSelectInviteTypeController: the page on which the player chooses whom to invite for one invite
// definition (page "SelectInviteType", titled "Invite", under the "SelectInviteTypeHeader"): a row
// for platform friends and one for address-book contacts, each opening its picker and showing how
// many were chosen, and the "Invite" button that goes on to the compose page. The selections live
// here; the pickers take copies and hand them back. Each appearance asks the server for the
// definition (the default one without an identifier); a failed or empty reply leaves the default
// icon and no incentive text. Main thread.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "social/dashboard/tables/ZDTableStaticControllerHelper.h"
#include "social/pages/invitations/ZDSelectInviteTypeCell.h"
#include "social/services/invitations/ZDDeviceContact.h"
#include "social/services/invitations/ZDInviteDefinition.h"
#include "social/services/invitations/ZDSelectInviteTypePage.h"

class ZDSelectInviteTypeHeaderController;

class ZDSelectInviteTypeController final : public ZDTableStaticControllerHelper, public ZDSelectInviteTypePage {
 public:
  enum InviteType : int { kFriends = 0, kContacts = 1 };
  using Selection = std::vector<ns::Ref<ns::Object>>;

  // The page titled, with its "Invite" button.
  static ns::Ref<ZDSelectInviteTypeController> page();
  // The page loaded for the definition's identifier (none for the empty text).
  static ns::Ref<ZDSelectInviteTypeController> inviteTypeControllerWithInviteIdentifier(const std::string& identifier);

  void setInviteIdentifier(const std::string& identifier) override;
  const std::string& inviteIdentifier() const override { return mInviteIdString; }
  const std::optional<std::string>& inviteId() const { return mInviteId; }
  // Cancel closes the dashboard; the page is the root of a new framed stack presented over the game.
  void openAsModal() override;

  const ns::Ref<ZDInviteDefinition>& definition() const { return mDefinition; }
  // The type's selection; empty until first chosen.
  const Selection& getSelectedListForType(InviteType type) const { return mSelected[type]; }
  // The pickers' "Done": the type's selection and its row's count.
  void updateSelectedType(InviteType type, Selection selection);
  const std::vector<ns::Ref<ZDDeviceContact>>& addedContacts() const { return mAddedContacts; }
  void setAddedContacts(std::vector<ns::Ref<ZDDeviceContact>> contacts) { mAddedContacts = std::move(contacts); }
  ZDSelectInviteTypeCell* typeCell(InviteType type) const { return mTypeCells[type].get(); }

  void inviteZuraDuzavFriends();
  void inviteContacts();
  // The "Invite" button: on to the compose page with every selected recipient.
  void advance();

  Sections buildTableSectionDescriptions() override;
  std::optional<std::string> getTableHeaderControllerName() override { return std::string("SelectInviteTypeHeader"); }
  void onTableHeaderCreated(ui::ViewController* header) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  ns::Ref<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, int section) override;
  std::optional<double> tableViewHeightForHeaderInSection(ui::TableView& table, int section) override;
  void viewWillAppear(bool animated) override;
  bool canReceiveCallbacksNow() override { return true; }

  void _definitionArrived(const ns::Value& series, const ns::Value& unused);
  void _definitionFailed(const ns::Value& failure, const ns::Value& unused);

 private:
  ZDSelectInviteTypeController() = default;
  ~ZDSelectInviteTypeController() override = default;

  ns::Ref<ZDSelectInviteTypeCell> typeCell(const char* title, const char* icon, void (ZDSelectInviteTypeController::*action)());
  // Leaves the flow: the page's own left button, else back to the page below it, else the root.
  std::function<void()> closeInvocation();

  std::string mInviteIdString;
  std::optional<std::string> mInviteId;
  ns::Ref<ZDInviteDefinition> mDefinition;
  std::array<Selection, 2> mSelected;
  std::array<ns::Ref<ZDSelectInviteTypeCell>, 2> mTypeCells;
  std::vector<ns::Ref<ZDDeviceContact>> mAddedContacts;
  ns::Weak<ZDSelectInviteTypeHeaderController> mHeader;
};
