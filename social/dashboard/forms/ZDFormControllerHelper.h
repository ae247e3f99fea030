// ZDFormControllerHelper: the base of every page that sends what the player typed to the server.
// The page's layout holds the fields, tagged 1, 2, 3 ... in the order of entry; the page maps tags
// to parameter names and the rules of their typed text (populateViewDataMap) and button tags to
// actions (registerActionsNow). Return moves the focus to the next tag, or submits after the last
// field; on a phone the form's first scroll view shrinks above the keyboard while it is up.
// Submitting first checks every mapped field by its rule (ZDFieldRule): a field that is blank but
// required, holds what it cannot show, passes its bound or does not repeat the field it confirms
// keeps the whole form back, and one alert names each such field and why; nothing is sent. Else it
// sends the mapped values nested under singularResourceName (user[name]) plus the page's hidden
// parameters through the provider, signed unless shouldUseOAuth says otherwise; a failure shows the
// reply's "errors" in one alert. Parameter values are never logged: forms carry passwords.
//
// Button actions are held while the page is shown (registered again when it reappears): an action
// aimed at the page itself would otherwise keep it alive for good.
//
// States: idle --onSubmitForm--> submitting (a second submit is ignored) --reply or failure--> idle.
// Replies reach the page only while it sits in a navigation controller. Main thread.
#pragma once

#include <map>
#include <string>

#include "platform/ns/objects/Weak.h"
#include "platform/ns/runloop/Notification.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ScrollView.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/requests/ZDHttpService.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/forms/ZDViewDataMap.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"

class ZDFormControllerHelper : public ZDViewController,
                               public ZDCallbackable,
                               public ui::TextFieldDelegate,
                               public ui::TextViewDelegate {
 public:
  static constexpr double kKeyboardResizeSeconds = 0.3;

  ZDFormControllerHelper() = default;
  explicit ZDFormControllerHelper(std::string layoutName) : ZDViewController(std::move(layoutName)) {}

  // Overridables, with their defaults. Those marked "must" report a missing override and answer
  // the value given.
  virtual void onBeforeFormSubmitted() {}
  virtual void onPresentingErrorDialog() {}
  // One field reference per sent field.
  virtual void populateViewDataMap(ZDViewDataMap& /*map*/) {}
  std::string getLoadingScreenText() const override { return "Submitting"; }
  virtual bool shouldUseOAuth() { return true; }
  // Parameters outside the resource's scope.
  virtual void addHiddenParameters(ZDHttpNestedQueryStringWriter& /*writer*/) {}
  virtual bool shouldShowLoadingScreenWhileSubmitting() { return true; }
  virtual bool shouldDismissKeyboardWhenSubmitting() { return true; }
  virtual std::string getHTTPMethod() { return "POST"; }
  // Must.
  virtual void onFormSubmitted();
  // Must; "".
  virtual std::string singularResourceName();
  // Must: the page registers its buttons' actions here.
  virtual void registerActionsNow();
  // Must; "".
  virtual std::string getFormSubmissionUrl();

  // Adds the action for the tag; a tag that has one keeps it.
  void registerAction(const ZDDelegate& action, int tag);
  // Invokes the action registered for the sender's tag (with no argument); nothing when none.
  void onTriggerAction(ns::Object& sender);
  void onTriggerBarAction(ns::Object& sender) { onTriggerAction(sender); }
  // Sends the form unless a submission is outstanding.
  virtual void onSubmitForm(ns::Object* sender);

  bool canReceiveCallbacksNow() override { return navigationController() != nullptr; }

  // Checks the mapped fields by their rules; when one is kept back, onPresentingErrorDialog and the
  // alert that names them, and true. For a page that sends its typed text by other means too.
  bool keepsBackRefusedFields();

  // Editing support.
  void textFieldDidBeginEditing(ui::TextField& field) override { beganEditing(field); }
  void textViewDidBeginEditing(ui::TextView& text) override { beganEditing(text); }
  void textFieldDidEndEditing(ui::TextField& field) override { endedEditing(field); }
  void textViewDidEndEditing(ui::TextView& text) override { endedEditing(text); }
  // Focuses the view tagged one further, closes the keyboard before a view that takes no text, or
  // submits after the last field. Always true.
  bool textFieldShouldReturn(ui::TextField& field) override;

  bool isSubmitting() const { return mIsSubmitting; }
  bool isKeyboardShown() const { return mIsKeyboardShown; }
  ui::ScrollView* scrollContainerView() const { return mScrollContainerView.get(); }
  ui::View* activeTextField() const { return mActiveTextField.lock().get(); }
  ZDHttpService* httpService() const { return mHttpService.get(); }

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Registers the class and its actions ("onTriggerAction:", "onTriggerBarAction:",
  // "onSubmitForm:") for layouts to wire buttons to.
  static void registerClass();

 protected:
  ~ZDFormControllerHelper() override;
  void viewDidLoad() override;
  // The keyboard came up or went: on a phone the scroll container shrinks above it and grows back.
  virtual void keyboardDidShow(const ns::Notification& notification);
  virtual void keyboardDidHide(const ns::Notification& notification);

 private:
  void beganEditing(ui::View& field);
  void endedEditing(ui::View& field);
  void scrollToActiveTextField();
  void submitForm();
  void requestResponded(const ns::Value& reply, const ns::Value& unused);
  void requestErrored(const ns::Value& loader, const ns::Value& unused);

  std::map<int, ZDDelegate> mTagActions;
  ns::Ref<ui::ScrollView> mScrollContainerView;
  ns::Weak<ui::View> mActiveTextField;
  ZDPointer<ZDViewDataMap> mViewDataMap;
  ZDPointer<ZDHttpService> mHttpService;
  bool mIsKeyboardShown = false;
  double mViewHeightWithoutKeyboard = 0;
  bool mIsSubmitting = false;
};
