// The compose page's header.
#include "social/pages/invitations/ZDInviteFriendsHeaderController.h"

#include "social/dashboard/forms/ZDFieldText.h"
#include "social/pages/invitations/ZDInviteFriendsController.h"
#include "social/pages/invitations/ZDInvitePieces.h"

// Manages the message field of the compose page, which holds either the suggested text or the
// user's own; mShowsSuggestedMessage records which. Editing callbacks switch between the two, and
// message() gives the text to send. The views may outlive this controller, so the destructor
// withdraws it as their delegate.
ZDInviteFriendsHeaderController::~ZDInviteFriendsHeaderController() {
  if (mInviteText && mInviteText->delegate() == this) mInviteText->setDelegate(nullptr);
  if (mTouchReceiver) mTouchReceiver->setDelegate(nullptr);
}

void ZDInviteFriendsHeaderController::setTouchReceiver(ns::Ref<ZDTouchReceiverView> receiver) {
  // The old receiver is released first, so it no longer reports taps here after being replaced.
  if (mTouchReceiver) mTouchReceiver->setDelegate(nullptr);
  mTouchReceiver = std::move(receiver);
  if (mTouchReceiver) mTouchReceiver->setDelegate(this);
}

void ZDInviteFriendsHeaderController::setInviteFriendsController(ns::Ref<ZDInviteFriendsController> page) {
  mInviteFriendsController = ns::Weak<ZDInviteFriendsController>(page.get());
}

void ZDInviteFriendsHeaderController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  if (!mInviteText) return;
  mInviteText->setFont(ui::Font::systemFont(11));
  mInviteText->setTextColour(ui::Colour{89.0 / 255, 89.0 / 255, 89.0 / 255, 1});
  mInviteText->setDelegate(this);
  mShowsSuggestedMessage = true;
}

void ZDInviteFriendsHeaderController::setSuggestedMessage(std::string message) {
  mSuggestedMessage = std::move(message);
  if (mInviteText) mInviteText->setText(mSuggestedMessage);
  mShowsSuggestedMessage = true;
}

void ZDInviteFriendsHeaderController::textViewDidBeginEditing(ui::TextView& textView) {
  // Only the suggestion is cleared; the user's own text stays for further editing.
  if (mShowsSuggestedMessage) textView.setText("");
}

void ZDInviteFriendsHeaderController::textViewDidEndEditing(ui::TextView& textView) {
  // Blank text or the unchanged suggestion counts as nothing typed, so the suggestion returns and
  // the next edit clears it again.
  if (ZDFieldText::isBlank(textView.text()) || textView.text() == mSuggestedMessage) {
    textView.setText(mSuggestedMessage);
    mShowsSuggestedMessage = true;
  } else {
    mShowsSuggestedMessage = false;
  }
}

std::string ZDInviteFriendsHeaderController::message() const {
  const std::string typed = mInviteText ? mInviteText->text() : std::string();
  // Covers sending in the middle of an edit, when the field has been emptied but the suggestion is
  // not yet back.
  return ZDFieldText::isBlank(typed) ? mSuggestedMessage : typed;
}

void ZDInviteFriendsHeaderController::touchReceiverWasTapped(ZDTouchReceiverView&) {
  // Giving up focus ends the edit, which leads to textViewDidEndEditing.
  if (mInviteText) mInviteText->resignFirstResponder();
}

void ZDInviteFriendsHeaderController::resizeView(ui::View& page) {
  zd_invite::resizeHeaderToBottomOf(view(), mInviteText.get(), kBottomMargin, page);
}
