// ZDConversationMessageBoxController: the box below a conversation where the player types a message
// (page "ConversationMessageBox"). Send posts the field's text as "post[body]" to the conversation's
// posts and empties the field; with nothing typed (a blank text) it only puts the keyboard away, and
// a message the form's rules keep back (ZDFieldRule: what it cannot show, past its bound) is told
// and not sent. Text handed in by whoever opened the conversation appears in the field half a
// second after the box is shown, and is forgotten once the keyboard has gone. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/forms/ZDExpandableSinglelineTextField.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"

class ZDConversationMessageBoxController final : public ZDFormControllerHelper {
 public:
  static constexpr double kInitialTextDelay = 0.5;
  static constexpr double kHeight = 43;
  static constexpr int kMessageTag = 1;

  explicit ZDConversationMessageBoxController(std::string layoutName)
      : ZDFormControllerHelper(std::move(layoutName)) {}

  void setMessageField(ns::Ref<ZDExpandableSinglelineTextField> field) { mMessageField = std::move(field); }
  ZDExpandableSinglelineTextField* messageField() const { return mMessageField.get(); }
  void setSendButton(ns::Ref<ui::Button> button) { mSendButton = std::move(button); }
  ui::Button* sendButton() const { return mSendButton.get(); }
  void setBackgroundView(ns::Ref<ui::View> view) { mBackgroundView = std::move(view); }
  ui::View* backgroundView() const { return mBackgroundView.get(); }
  const std::string& conversationId() const { return mConversationId; }
  void setConversationId(std::string id) { mConversationId = std::move(id); }
  const std::string& initialText() const { return mInitialText; }
  void setInitialText(std::string text) { mInitialText = std::move(text); }

  std::string getFormSubmissionUrl() override;
  std::string singularResourceName() override { return "post"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  bool shouldShowLoadingScreenWhileSubmitting() override { return false; }
  bool shouldDismissKeyboardWhenSubmitting() override { return false; }
  bool canReceiveCallbacksNow() override { return true; }
  void registerActionsNow() override {}
  void onFormSubmitted() override {}
  void onBeforeFormSubmitted() override;
  void onSubmitForm(ns::Object* sender) override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  void viewDidLoad() override;

 private:
  ~ZDConversationMessageBoxController() override;

  ns::Ref<ZDExpandableSinglelineTextField> mMessageField;
  ns::Ref<ui::Button> mSendButton;
  ns::Ref<ui::View> mBackgroundView;
  std::string mConversationId;
  std::string mInitialText;
};
