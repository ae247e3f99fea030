// The invite-type page.
#include "social/pages/invitations/ZDSelectInviteTypeController.h"

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/NavigationControllerZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/invitations/ZDInviteFriendsController.h"
#include "social/pages/invitations/ZDSelectContactsToInviteController.h"
#include "social/pages/invitations/ZDSelectFriendsToInviteController.h"
#include "social/pages/invitations/ZDSelectInviteTypeHeaderController.h"
#include "social/services/invitations/ZDInviteService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Gathers recipients from two pickers and leads on to the page that composes the invitation. Each
// row's action pushes a picker given the current choice, and the picker reports back through
// updateSelectedType(), which stores the choice by type and updates that row's count. Separately,
// each appearance requests the invite definition, which fills the header and is kept for the
// compose page. The "Invite" button runs advance(), which joins both selections and passes them on
// with the definition and a closure that leaves the flow.
ns::Ref<ZDSelectInviteTypeController> ZDSelectInviteTypeController::page() {
  auto made = ns::Ref<ZDSelectInviteTypeController>::adopt(new ZDSelectInviteTypeController());
  made->setTitle("Invite");
  ns::Weak<ZDSelectInviteTypeController> weak(made.get());
  auto invite = ns::make<ui::BarButtonItem>("Invite", ui::BarButtonItemStyle::Plain);
  invite->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDSelectInviteTypeController> page = weak.lock()) page->advance();
      },
      made.get());
  made->navigationItem().setRightBarButtonItem(invite);
  return made;
}

ns::Ref<ZDSelectInviteTypeController> ZDSelectInviteTypeController::inviteTypeControllerWithInviteIdentifier(
    const std::string& identifier) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("SelectInviteType");
  ns::Ref<ZDSelectInviteTypeController> made(dynamic_cast<ZDSelectInviteTypeController*>(loaded.get()));
  // Set before the page is shown, since viewWillAppear() picks its request by the identifier. The
  // result is null when the loader gives another type.
  if (made) made->setInviteIdentifier(identifier);
  return made;
}

void ZDSelectInviteTypeController::setInviteIdentifier(const std::string& identifier) {
  // Both forms are kept: the string as given, and the optional that viewWillAppear() tests.
  mInviteIdString = identifier;
  // The empty identifier stands for the game's default invitation.
  mInviteId = identifier.empty() ? std::nullopt : std::optional<std::string>(identifier);
}

void ZDSelectInviteTypeController::openAsModal() {
  auto cancel = ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Cancel);
  cancel->setAction([](ui::BarButtonItem&) { ZuraDuzav::dismissDashboard(); });
  // closeInvocation() looks for this left button, so a flow opened as a modal ends by dismissing
  // the dashboard rather than by popping pages.
  navigationItem().setLeftBarButtonItem(cancel);
  ZuraDuzav::presentRootControllerWithModal(
      ns::Ref<ui::ViewController>(ZDFramedNavigationController::withRoot(ns::Ref<ui::ViewController>(this))));
}

// ---- The table ----

ns::Ref<ZDSelectInviteTypeCell> ZDSelectInviteTypeController::typeCell(const char* title, const char* icon,
                                                                      void (ZDSelectInviteTypeController::*action)()) {
  ns::Ref<ZDSelectInviteTypeCell> cell(dynamic_cast<ZDSelectInviteTypeCell*>(loadCell("SelectInviteType").get()));
  // A null cell is allowed: buildTableSectionDescriptions() leaves it out and updateSelectedType()
  // checks for it.
  if (!cell) return nullptr;
  if (cell->titleLabel()) cell->titleLabel()->setText(title);
  if (cell->iconView()) cell->iconView()->setImage(ZDImageLoader::loadImage(icon));
  cell->setAmountSelected(0);
  // The page keeps its cells in mTypeCells, so a strong reference in the cell's action would form
  // a cycle and neither would be freed.
  ns::Weak<ZDSelectInviteTypeController> weak(this);
  cell->setCreateControllerSelector([weak, action] {
    if (ns::Ref<ZDSelectInviteTypeController> page = weak.lock()) ((*page).*action)();
  });
  return cell;
}

ZDTableControllerHelper::Sections ZDSelectInviteTypeController::buildTableSectionDescriptions() {
  // Cells are stored by invite type so that updateSelectedType() can find the row whose count
  // changed.
  mTypeCells[kFriends] =
      typeCell("Rivez Friends", "ZDSelectInviteTypeLeaf.png", &ZDSelectInviteTypeController::inviteZuraDuzavFriends);
  mTypeCells[kContacts] =
      typeCell("Contacts", "ZDSelectInviteTypePhone.png", &ZDSelectInviteTypeController::inviteContacts);
  ZDTableSectionDescription::StaticCells cells;
  for (const ns::Ref<ZDSelectInviteTypeCell>& cell : mTypeCells) {
    // A cell that failed to load is skipped, so the other row still shows.
    if (cell) cells.emplace_back(cell.get());
  }
  ns::Ref<ZDTableSectionDescription> section =
      ZDTableSectionDescription::sectionWithTitleAndStaticCells(std::string("Select Friends To Invite"), cells);
  ns::Ref<ui::View> header = ZDControllerLoader::loadView(ZDTableSequenceControllerHelper::kPlainHeaderName, this);
  if (header) {
    if (auto* label = dynamic_cast<ui::Label*>(header->viewWithTag(ZDTableSequenceControllerHelper::kPlainHeaderTitleTag)))
      label->setText(*section->title());
    section->setHeaderView(header);
  }
  return {section};
}

ns::Ref<ui::View> ZDSelectInviteTypeController::tableViewViewForHeaderInSection(ui::TableView&, int section) {
  // Row 0 serves only to form a path, as the lookup is for the section.
  ZDTableSectionDescription* described = getSectionForIndexPath(ui::IndexPath{section, 0});
  return ns::Ref<ui::View>(described != nullptr ? described->headerView() : nullptr);
}

std::optional<double> ZDSelectInviteTypeController::tableViewHeightForHeaderInSection(ui::TableView& table,
                                                                                      int section) {
  ns::Ref<ui::View> header = tableViewViewForHeaderInSection(table, section);
  // The height comes from the same view that is shown, so the two cannot disagree. A section
  // without a header view gets 0.0 and takes no space.
  return header ? header->frame().size.height : 0.0;
}

void ZDSelectInviteTypeController::onTableHeaderCreated(ui::ViewController* header) {
  auto* typeHeader = dynamic_cast<ZDSelectInviteTypeHeaderController*>(header);
  // Assigned before the null check, so a header of another type clears the reference and
  // _definitionArrived() then leaves the header alone.
  mHeader = ns::Weak<ZDSelectInviteTypeHeaderController>(typeHeader);
  if (typeHeader == nullptr) return;
  // Asks for the view first so that the label can be there to be blanked; the text stays empty
  // until a definition arrives.
  typeHeader->view();
  if (typeHeader->enticeLabel() != nullptr) typeHeader->enticeLabel()->setText("");
}

void ZDSelectInviteTypeController::onCellWasClicked(ns::Object*, const ui::IndexPath& path) {
  if (auto* cell = dynamic_cast<ZDSelectInviteTypeCell*>(tableView().cellForRowAtIndexPath(path))) {
    // The action is tested first because calling an empty std::function throws.
    if (cell->createControllerSelector()) cell->createControllerSelector()();
  }
  // Deselects whether or not an action ran, so no row stays highlighted.
  tableView().deselectRowAtIndexPath(path, true);
}

// ---- The definition ----

void ZDSelectInviteTypeController::viewWillAppear(bool animated) {
  ZDTableStaticControllerHelper::viewWillAppear(animated);
  // This runs again on return from a picker, so the definition is requested once per appearance.
  // The loading screen is taken down by either answer.
  showLoadingScreen();
  const ZDDelegate onSuccess(this, &ZDSelectInviteTypeController::_definitionArrived);
  const ZDDelegate onFailure(this, &ZDSelectInviteTypeController::_definitionFailed);
  if (mInviteId) {
    ZDInviteService::getInviteDefinition(*mInviteId, onSuccess, onFailure);
  } else {
    ZDInviteService::getDefaultInviteDefinitionForApplication(onSuccess, onFailure);
  }
}

void ZDSelectInviteTypeController::_definitionArrived(const ns::Value& series, const ns::Value&) {
  ns::Ref<ZDPaginatedSeries> page = series.objectAs<ZDPaginatedSeries>();
  // The count is checked before front(), which must not be called on an empty list.
  auto* arrived = page && page->count() > 0 ? dynamic_cast<ZDInviteDefinition*>(page->objects().front().get())
                                            : nullptr;
  // An empty series, or a first object of another type, is handled as a failure.
  if (arrived == nullptr) return _definitionFailed(ns::Value(), ns::Value());
  hideLoadingScreen();
  // The first definition is kept for the compose page; later arrivals still refresh the header's
  // icon and text below.
  if (!mDefinition) mDefinition = ns::Ref<ZDInviteDefinition>(arrived);
  ns::Ref<ZDSelectInviteTypeHeaderController> header = mHeader.lock();
  if (!header) return;
  const std::string& icon = arrived->inviteIconURL();
  // An empty address leaves the current image in place.
  if (header->inviteIcon() != nullptr && !icon.empty()) header->inviteIcon()->setImageUrl(icon);
  if (header->enticeLabel() != nullptr) header->enticeLabel()->setText(arrived->senderIncentiveText());
}

void ZDSelectInviteTypeController::_definitionFailed(const ns::Value&, const ns::Value&) {
  ZDLog("ZDSelectInviteTypeController: no invite definition");
  // The page stays usable and keeps an earlier definition if it has one; otherwise advance()
  // passes on a null one.
  hideLoadingScreen();
}

// ---- Choosing and going on ----

void ZDSelectInviteTypeController::inviteZuraDuzavFriends() {
  // The current choice goes along so that the picker opens with those friends ticked.
  ns::Ref<ui::ViewController> picker =
      ZDSelectFriendsToInviteController::inviteController(this, mSelected[kFriends]);
  if (picker && navigationController() != nullptr) navigationController()->pushViewController(picker, true);
}

void ZDSelectInviteTypeController::inviteContacts() {
  // The added contacts travel separately from the selected ones, so a contact that was added and
  // then unticked is still listed when the picker reopens.
  ns::Ref<ui::ViewController> picker =
      ZDSelectContactsToInviteController::inviteController(this, mAddedContacts, mSelected[kContacts]);
  if (picker && navigationController() != nullptr) navigationController()->pushViewController(picker, true);
}

void ZDSelectInviteTypeController::updateSelectedType(InviteType type, Selection selection) {
  // The new selection replaces the old one and is not merged: going from three friends to one
  // leaves "1 Friend Selected". The count is read from mSelected because the parameter has been
  // moved from.
  mSelected[type] = std::move(selection);
  if (mTypeCells[type]) mTypeCells[type]->setAmountSelected(mSelected[type].size());
}

// Builds the action that ends the whole flow, for the compose page to run later. The way out is
// settled now, from the left button and the navigation stack as they are at this moment.
std::function<void()> ZDSelectInviteTypeController::closeInvocation() {
  if (ns::Ref<ui::BarButtonItem> left(navigationItem().leftBarButtonItem()); left) {
    return [left] { left->sendAction(); };
  }
  // Weak references, because the closure is handed to a page on this same stack and should not
  // keep the stack or its pages alive.
  ns::Weak<ui::NavigationController> stack(navigationController());
  ns::Weak<ui::ViewController> below(
      navigationController() != nullptr
          ? NavigationControllerZuraDuzav::previousViewController(*navigationController(), this)
          : nullptr);
  return [stack, below] {
    ns::Ref<ui::NavigationController> navigation = stack.lock();
    if (!navigation) return;
    // Popping to the page before this one removes the invite-type page and whatever lies above it.
    // If there was none, or it has since gone, the stack goes back to its root.
    if (ns::Ref<ui::ViewController> page = below.lock()) {
      navigation->popToViewController(page.get(), true);
    } else {
      navigation->popToRootViewControllerAnimated(true);
    }
  };
}

void ZDSelectInviteTypeController::advance() {
  if (mSelected[kFriends].empty() && mSelected[kContacts].empty()) {
    ZDShowOkAlert("No Friends Selected", "You must select at least one friend to invite.");
    return;
  }
  // A copy, so that the page still has its selections if the player comes back. Friends come
  // first, then contacts: two friends and three contacts give five recipients.
  Selection recipients = mSelected[kFriends];
  recipients.insert(recipients.end(), mSelected[kContacts].begin(), mSelected[kContacts].end());
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("InviteFriends");
  ns::Ref<ZDInviteFriendsController> compose(dynamic_cast<ZDInviteFriendsController*>(loaded.get()));
  if (!compose || navigationController() == nullptr) return;
  // Everything is set before the push, so the compose page has its data by the time it appears.
  compose->setSelectedUsers(std::move(recipients));
  compose->setDefinition(mDefinition);
  compose->setCloseInvocation(closeInvocation());
  navigationController()->pushViewController(compose, true);
}
