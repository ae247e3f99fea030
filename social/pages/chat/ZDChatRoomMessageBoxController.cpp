// The chat room's message box.
#include "social/pages/chat/ZDChatRoomMessageBoxController.h"

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/text/Keyboard.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/pages/chat/ZDMessageBoxPieces.h"
#include "social/services/chat/ZDChatMessage.h"
#include "social/services/resources/ZDResourceClass.h"

// Runs the chat message form and keeps its keyboard button in step with the keyboard. The button
// only asks the text field to take or give up focus; the arrow and the shown flag change later,
// when the keyboard's own notifications arrive, so they also follow a keyboard moved by something
// else. Observers are added when the box appears and removed when it disappears, and again here,
// because their callbacks hold a plain pointer to this object.
ZDChatRoomMessageBoxController::~ZDChatRoomMessageBoxController() { stopObserving(); }

void ZDChatRoomMessageBoxController::viewDidLoad() {
  ZDFormControllerHelper::viewDidLoad();
  view().setFrame(ui::Rect{ui::Point{0, 0}, ui::Size{ZuraDuzav::getDashboardBounds().size.width, kHeight}});
  if (mTextEntryField) {
    // With the layout's field at y 6 and 31 high, this gives y 4 and height 35, which leaves 4
    // above and below in the 43-high box.
    ui::Rect field = mTextEntryField->frame();
    field.origin.y -= 2;
    field.size.height = kFieldHeight;
    mTextEntryField->setFrame(field);
  }
  view().setBackgroundColour(ui::Colour::clear());
  mKeyboardShown = false;
}

std::string ZDChatRoomMessageBoxController::singularResourceName() {
  return ZDChatMessage::Class().getResourceName();
}

void ZDChatRoomMessageBoxController::populateViewDataMap(ZDViewDataMap& map) {
  // Ties the form value "message" to the view with this tag, so the layout's field must carry it.
  map.addFieldReference("message", kTextEntryTag, ZDFieldRule::text());
}

// Empties the field before the submission goes out, so the form must already have taken the text
// from it.
void ZDChatRoomMessageBoxController::onBeforeFormSubmitted() {
  if (mTextEntryField) mTextEntryField->setText("");
}

void ZDChatRoomMessageBoxController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  zd_message_box::fadeViews({mTextEntryField.get(), mHideKeyboardButton.get(), mBackgroundView.get()}, 1, animated);
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr,
                     [this](const ns::Notification& note) { keyboardWillShow(note); });
  centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr,
                     [this](const ns::Notification& note) { keyboardWillHide(note); });
}

void ZDChatRoomMessageBoxController::viewWillDisappear(bool animated) {
  zd_message_box::fadeViews({mTextEntryField.get(), mHideKeyboardButton.get(), mBackgroundView.get()}, 0, animated);
  stopObserving();
  ZDFormControllerHelper::viewWillDisappear(animated);
}

void ZDChatRoomMessageBoxController::stopObserving() {
  ns::NotificationCenter& centre = ns::NotificationCenter::defaultCenter();
  centre.removeObserver(this, ui::Keyboard::kWillShowNotification, nullptr);
  centre.removeObserver(this, ui::Keyboard::kWillHideNotification, nullptr);
}

void ZDChatRoomMessageBoxController::keyboardWillShow(const ns::Notification&) {
  // A repeated show notification must not shift the button twice. From y 4 the button goes to 7 on
  // show and back to 4 on hide, so the two shifts have to stay paired.
  if (mKeyboardShown) return;
  pointButton("ZDKeyboardDown.png", kButtonShift);
  mKeyboardShown = true;
}

void ZDChatRoomMessageBoxController::keyboardWillHide(const ns::Notification&) {
  if (!mKeyboardShown) return;
  pointButton("ZDKeyboardUp.png", -kButtonShift);
  mKeyboardShown = false;
}

// The shift is relative to the button's present frame, not to a fixed position; callers check the
// shown flag first.
void ZDChatRoomMessageBoxController::pointButton(const char* imageName, double shift) {
  if (!mHideKeyboardButton) return;
  mHideKeyboardButton->setImage(ZDImageLoader::loadImage(imageName), ui::ControlState::Normal);
  ui::Rect frame = mHideKeyboardButton->frame();
  frame.origin.y += shift;
  mHideKeyboardButton->setFrame(frame);
}

void ZDChatRoomMessageBoxController::toggleKeyboardNow() {
  if (!mTextEntryField) return;
  if (mKeyboardShown) {
    mTextEntryField->resignFirstResponder();
  } else {
    mTextEntryField->becomeFirstResponder();
  }
}
