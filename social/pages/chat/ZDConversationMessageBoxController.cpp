// The conversation's message box.
#include "social/pages/chat/ZDConversationMessageBoxController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/RunLoop.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/forms/ZDFieldText.h"
#include "social/pages/chat/ZDMessageBoxPieces.h"

// The delayed fill from viewWillAppear is filed under this pointer, so it is cancelled here and no
// request stays queued under the address of a destroyed box.
ZDConversationMessageBoxController::~ZDConversationMessageBoxController() {
  ns::RunLoop::main().cancelPerformRequests(this);
}

void ZDConversationMessageBoxController::viewDidLoad() {
  ZDFormControllerHelper::viewDidLoad();
  if (ZuraDuzav::isLargeScreen()) {
    // Only the width follows the dashboard; the height stays kHeight, which the layout also uses.
    view().setFrame(ui::Rect{ui::Point{0, 0}, ui::Size{ZuraDuzav::getDashboardBounds().size.width, kHeight}});
    if (mSendButton) {
      ui::Rect send = mSendButton->frame();
      send.origin.y = 4;
      send.size.height = 31;
      mSendButton->setFrame(send);
    }
  } else {
    view().setBackgroundColour(ui::Colour{0.914, 0.914, 0.914, 1});
    if (mMessageField) {
      ui::Rect field = mMessageField->frame();
      field.size.height = 22;
      mMessageField->setFrame(field);
    }
  }
  if (mMessageField) {
    mMessageField->setMinLines(1);
    mMessageField->setMaxLines(5);
  }
}

// An id of "42" gives "discussions/42/posts.xml". The id must be set before a message is sent, as
// nothing here checks for an empty one.
std::string ZDConversationMessageBoxController::getFormSubmissionUrl() {
  return "discussions/" + mConversationId + "/posts.xml";
}

void ZDConversationMessageBoxController::populateViewDataMap(ZDViewDataMap& map) {
  // Sent outside the resource's scope, as "post[body]".
  map.addCheckedField("message", kMessageTag, ZDFieldRule{});
}

void ZDConversationMessageBoxController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  // Reads the field at the moment of the call, so it has to run before onBeforeFormSubmitted
  // empties the field.
  writer.addAsciiParameter("post[body]", mMessageField ? mMessageField->text() : "");
}

void ZDConversationMessageBoxController::onBeforeFormSubmitted() {
  if (!mMessageField) return;
  mMessageField->setText("");
  mMessageField->resignFirstResponder();
}

void ZDConversationMessageBoxController::onSubmitForm(ns::Object* sender) {
  // A blank text returns before the base class is reached, so nothing is posted and the field
  // keeps its spaces.
  if (mMessageField && ZDFieldText::isBlank(mMessageField->text())) {
    mMessageField->resignFirstResponder();
    return;
  }
  ZDFormControllerHelper::onSubmitForm(sender);
}

void ZDConversationMessageBoxController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  zd_message_box::fadeViews({mMessageField.get(), mSendButton.get(), mBackgroundView.get()}, 1, animated);
  // The closure holds the box weakly, so a waiting request does not keep it alive. mInitialText is
  // read when the delay ends, so a text set during that half second is the one shown.
  ns::Weak<ZDConversationMessageBoxController> weak(this);
  ns::RunLoop::main().performAfterDelay(
      kInitialTextDelay,
      [weak] {
        ns::Ref<ZDConversationMessageBoxController> box = weak.lock();
        if (box && box->mMessageField) box->mMessageField->setText(box->mInitialText);
      },
      this);
}

void ZDConversationMessageBoxController::viewWillDisappear(bool animated) {
  zd_message_box::fadeViews({mMessageField.get(), mSendButton.get(), mBackgroundView.get()}, 0, animated);
  ZDFormControllerHelper::viewWillDisappear(animated);
}
