// The compose page of the invite flow.
#include "social/pages/invitations/ZDInviteFriendsController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/forms/ZDFieldText.h"
#include "social/dashboard/forms/ZDFormErrorMessage.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/common/ZDFullScreenImportFriendsMessage.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/invitations/ZDInviteCompleteController.h"
#include "social/pages/invitations/ZDInviteFriendsHeaderController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/invitations/ZDDeviceContact.h"
#include "social/services/invitations/ZDInviteService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Composes an invitation and sends it to recipients chosen beforehand. The recipients, the
// definition and the close invocation are set from outside; the table lists the recipients without
// asking the server, and the header supplies the message. inviteFriends checks everything, locks
// the button and hands over to the service, which answers through _sent or _sendFailed. Success
// pushes the confirmation page, while failure unlocks this one.
ns::Ref<ZDInviteFriendsController> ZDInviteFriendsController::page() {
  return ns::Ref<ZDInviteFriendsController>::adopt(new ZDInviteFriendsController());
}

void ZDInviteFriendsController::viewDidLoad() {
  ZDTableSequenceControllerHelper::viewDidLoad();
  mSendButton = ns::make<ui::BarButtonItem>("Send", ui::BarButtonItemStyle::Plain);
  // The page owns the button, so an action holding the page strongly would make a cycle and
  // neither would be freed.
  ns::Weak<ZDInviteFriendsController> weak(this);
  mSendButton->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDInviteFriendsController> page = weak.lock()) page->inviteFriends();
      },
      this);
  navigationItem().setRightBarButtonItem(mSendButton);
  setTitle("Compose Invite");
}

// ---- The recipients ----

void ZDInviteFriendsController::onTableHeaderCreated(ui::ViewController* header) {
  auto* compose = dynamic_cast<ZDInviteFriendsHeaderController*>(header);
  if (compose == nullptr) return;
  // Asking for the view makes it load, so that the text view and the title label exist before they
  // are filled below.
  compose->view();
  compose->setSuggestedMessage(mDefinition ? mDefinition->suggestedSenderMessage() : std::string());
  if (compose->titleLabel() != nullptr)
    compose->titleLabel()->setText("Invite Friends to play " + ZuraDuzav::applicationDisplayName());
}

// Nothing is downloaded: the recipients are wrapped as a series inside one section, that section
// as a series of its own, and onSuccess is invoked before this returns. onFailure has no use here.
void ZDInviteFriendsController::doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate&) {
  ns::Ref<ZDTableSectionDescription> section = ZDTableSectionDescription::sectionWithTitle(
      std::string("Selected Friends"), ZDPaginatedSeries::paginatedSeriesFromArray(mSelectedUsers));
  onSuccess.invoke(ns::Value(ZDPaginatedSeries::paginatedSeriesWithObject(section)));
}

void ZDInviteFriendsController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDUser::Class(), "User");
  map.addResource(ZDDeviceContact::Class(), "Contact");
}

std::string ZDInviteFriendsController::getNoDataFoundMessage() {
  return "All of your friends have " + ZuraDuzav::applicationDisplayName() + ".  Make some more!";
}

ns::Ref<ui::ViewController> ZDInviteFriendsController::getNoDataFoundViewController() {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("FullscreenImportFriendsMessage");
  // The prompt is given this page as its owner; a page of another class is returned as loaded.
  if (auto* prompt = dynamic_cast<ZDFullScreenImportFriendsMessage*>(loaded.get())) prompt->setOwner(this);
  return loaded;
}

// ---- Sending ----

void ZDInviteFriendsController::inviteFriends() {
  // The checks run before the button is disabled or the loading screen shown, so a refused attempt
  // leaves the page ready for another.
  if (mSelectedUsers.empty()) {
    ZDShowOkAlert("No Friends Selected", "You must select at least one friend to invite.");
    return;
  }
  if (!ZuraDuzav::isGameServerReachable()) {
    ZDShowOkAlert("No internet connection", "You must have an internet connection to invite friends.");
    return;
  }
  if (!mDefinition) {
    // Without the definition there is nothing to invite to; the send cannot be made.
    ZDLog("ZDInviteFriendsController: no invite definition to send");
    return _sendFailed(ns::Value(), ns::Value());
  }
  auto* header = dynamic_cast<ZDInviteFriendsHeaderController*>(tableHeaderController());
  // The message comes from the header, which falls back to the suggested text when the field is
  // blank. Without such a header it is empty and still goes through the check below.
  const std::string message = header != nullptr ? header->message() : "";
  // An empty refusal means that the text is accepted; otherwise the reason is shown beside the
  // field name "message".
  if (const std::string refusal = ZDFieldText::refusal(message, ZDFieldRule{}, true); !refusal.empty()) {
    ZDFormErrorMessage::showRefusedFields({{"message", refusal}});
    return;
  }
  // Keeps a second tap from sending the invitation twice while the request runs. _sendFailed
  // enables the button again.
  if (mSendButton) mSendButton->setEnabled(false);
  showLoadingScreen();
  ZDInviteService::sendInvite(*mDefinition, message, mSelectedUsers,
                              ZDDelegate(this, &ZDInviteFriendsController::_sent),
                              ZDDelegate(this, &ZDInviteFriendsController::_sendFailed));
}

void ZDInviteFriendsController::_sent(const ns::Value&, const ns::Value&) {
  hideLoadingScreen();
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("InviteComplete");
  ns::Ref<ZDInviteCompleteController> complete(dynamic_cast<ZDInviteCompleteController*>(loaded.get()));
  if (!complete || navigationController() == nullptr) return;
  // Loads the view first, because the icon, labels and button used below are read from it.
  complete->view();
  if (complete->inviteIcon() != nullptr && mDefinition && !mDefinition->inviteIconURL().empty())
    complete->inviteIcon()->setImageUrl(mDefinition->inviteIconURL());
  // One recipient gives "Invitation Sent", two or more give "Invitations Sent".
  const bool one = mSelectedUsers.size() < 2;
  if (ui::Label* label = complete->messageLabel())
    label->setText(one ? "Your invitation was sent!" : "Your invitations were sent!");
  if (ui::Label* label = complete->messageTitleLabel()) label->setText(one ? "Invitation Sent" : "Invitations Sent");
  complete->setTitle("Sending Invite");
  if (ui::Button* button = complete->continueButton()) button->setTitle("OK", ui::ControlState::Normal);
  // The button on the confirmation page leaves the flow by the same invocation that cancel runs.
  complete->setContinueInvocation(mCloseInvocation);
  navigationController()->pushViewController(complete, true);
}

// Also called directly by inviteFriends when there is no definition; the button is then still
// enabled and no loading screen is up.
void ZDInviteFriendsController::_sendFailed(const ns::Value&, const ns::Value&) {
  if (mSendButton) mSendButton->setEnabled(true);
  ZDShowOkAlert("An error occurred", "Your invite was not submitted. Please try again.");
  hideLoadingScreen();
}

void ZDInviteFriendsController::cancel() {
  // Tested first, because calling an empty std::function throws.
  if (mCloseInvocation) mCloseInvocation();
}
