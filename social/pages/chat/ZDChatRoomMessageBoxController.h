// ZDChatRoomMessageBoxController: the box below a chat room where the player types (page
// "ChatRoomMessageBox"): the text field (tag 1) is sent as "chat_message[message]" to
// "chat_messages.xml" and emptied; the button beside it puts the keyboard away or brings it back,
// its arrow pointing the way the keyboard will go. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"

class ZDChatRoomMessageBoxController final : public ZDFormControllerHelper {
 public:
  static constexpr int kTextEntryTag = 1;
  static constexpr double kHeight = 43;
  static constexpr double kFieldHeight = 35;
  static constexpr double kButtonShift = 3;

  explicit ZDChatRoomMessageBoxController(std::string layoutName)
      : ZDFormControllerHelper(std::move(layoutName)) {}

  void setTextEntryField(ns::Ref<ui::TextField> field) { mTextEntryField = std::move(field); }
  ui::TextField* textEntryField() const { return mTextEntryField.get(); }
  void setHideKeyboardButton(ns::Ref<ui::Button> button) { mHideKeyboardButton = std::move(button); }
  ui::Button* hideKeyboardButton() const { return mHideKeyboardButton.get(); }
  void setBackgroundView(ns::Ref<ui::View> view) { mBackgroundView = std::move(view); }
  ui::View* backgroundView() const { return mBackgroundView.get(); }
  bool keyboardShown() const { return mKeyboardShown; }

  // The hide-keyboard button's action.
  void toggleKeyboardNow();

  std::string getFormSubmissionUrl() override { return "chat_messages.xml"; }
  std::string singularResourceName() override;
  void populateViewDataMap(ZDViewDataMap& map) override;
  std::string getLoadingScreenText() const override { return "Sending Chat Message"; }
  bool shouldShowLoadingScreenWhileSubmitting() override { return false; }
  bool shouldDismissKeyboardWhenSubmitting() override { return false; }
  bool canReceiveCallbacksNow() override { return true; }
  void registerActionsNow() override {}
  void onFormSubmitted() override {}
  void onBeforeFormSubmitted() override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  void viewDidLoad() override;

 private:
  ~ZDChatRoomMessageBoxController() override;

  void keyboardWillShow(const ns::Notification& notification);
  void keyboardWillHide(const ns::Notification& notification);
  void pointButton(const char* imageName, double shift);
  void stopObserving();

  ns::Ref<ui::TextField> mTextEntryField;
  ns::Ref<ui::Button> mHideKeyboardButton;
  ns::Ref<ui::View> mBackgroundView;
  bool mKeyboardShown = false;
};
