// ZDNewAccountController: the page after a new account was made (page "NewAccount"). The player
// keeps the name the service gave the account, or submits another: a signed POST of
// "users/update_name.xml" with "user[name]" and "id" = "me". A name left unchanged or blank (which
// takes the given name) sends nothing; any other is checked as a name (ZDFieldRule) first. Then the
// flow goes on to "LinkSocialNetworks", or, without closeDashboardOnCompletion, this page just
// finishes. "Already have an account" pushes the login page. Its layout "NewAccount": the continue
// button (tag 1), the name field (tag 2), the frame decoration (101), the bottom row (102), the
// intro-only views (103, 104) and the outlets below. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/pages/firstrun/ZDAccountFlowPage.h"

class ZDNewAccountController final : public ZDFormControllerHelper, public ZDAccountFlowPage {
 public:
  static constexpr int kContinueButtonTag = 1;
  static constexpr int kNameFieldTag = 2;
  static constexpr int kFrameDecorationTag = 101;
  static constexpr int kBottomRowTag = 102;
  static constexpr int kIntroOnlyTags[] = {103, 104};
  static constexpr const char* kSubmittingText = "Submitting name...";

  ZDNewAccountController();
  static ns::Ref<ZDNewAccountController> page();

  void setCompletionDelegate(const ZDDelegate& complete) override { complete_ = complete; }
  void setCancelDelegate(const ZDDelegate& cancel) override { cancel_ = cancel; }
  void setCloseDashboardOnCompletion(bool close) { closeDashboardOnCompletion_ = close; }
  void setAllowNavigatingBack(bool allow) { allowNavigatingBack_ = allow; }
  void setHideNavigationBar(bool hide) { hideNavigationBar_ = hide; }
  // Tablet layout: the frame decoration goes and the content moves up 5 points.
  void hideContentFrame();
  // Full-screen layout after an e-mail login made the account.
  void hideIntroFlowViews() override;

  void setContentView(ns::Ref<ui::View> view) { contentView_ = std::move(view); }
  void setRivezLogoLargeView(ns::Ref<ui::View> view) { rivezLogoLargeView_ = std::move(view); }
  void setAppNameLabel(ns::Ref<ui::Label> label) { appNameLabel_ = std::move(label); }
  void setNameEntryField(ns::Ref<ui::TextField> field) { nameEntryField_ = std::move(field); }
  void setProfileImageView(ns::Ref<ZDImageView> view) { profileImageView_ = std::move(view); }
  void setAcceptNameButton(ns::Ref<ui::Button> button) { acceptNameButton_ = std::move(button); }
  void setUseDefaultNameButton(ns::Ref<ui::Button> button) { useDefaultNameButton_ = std::move(button); }
  void setAlreadyHaveAccountButton(ns::Ref<ui::Button> button) { alreadyHaveAccountButton_ = std::move(button); }
  ui::Label* appNameLabel() const { return appNameLabel_.get(); }
  ui::TextField* nameEntryField() const { return nameEntryField_.get(); }
  ui::Button* acceptNameButton() const { return acceptNameButton_.get(); }
  ui::Button* useDefaultNameButton() const { return useDefaultNameButton_.get(); }
  ui::Button* alreadyHaveAccountButton() const { return alreadyHaveAccountButton_.get(); }
  ui::View* nameLoadingView() const { return nameLoadingView_.get(); }

  // The form's hooks.
  std::string getFormSubmissionUrl() override { return "users/update_name.xml"; }
  std::string getHTTPMethod() override { return "POST"; }
  std::string singularResourceName() override { return "user"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  bool shouldShowLoadingScreenWhileSubmitting() override { return false; }
  bool shouldDismissKeyboardWhenSubmitting() override { return true; }
  void registerActionsNow() override {}
  void onSubmitForm(ns::Object* sender) override;
  void onFormSubmitted() override;
  void onPresentingErrorDialog() override;

  void textFieldDidBeginEditing(ui::TextField& field) override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void _useDefaultName() { continueFlow(); }
  void _alreadyCreatedAccount();
  void continueFlow();
  void cancelled();
  void dismiss(const ns::Value& = {}, const ns::Value& = {});
  void popBackToMe(const ns::Value&, const ns::Value&);

 protected:
  ~ZDNewAccountController() override = default;
  // Ignored on a large screen in portrait, where the keyboard leaves the page in view.
  void keyboardDidShow(const ns::Notification& notification) override;
  void keyboardDidHide(const ns::Notification& notification) override;

 private:
  void showNameLoadingView(const std::string& text);
  void removeNameLoadingView();
  void setButtonsEnabled(bool enabled);

  ns::Ref<ui::View> contentView_;
  ns::Ref<ui::View> rivezLogoLargeView_;
  ns::Ref<ui::Label> appNameLabel_;
  ns::Ref<ui::TextField> nameEntryField_;
  ns::Ref<ZDImageView> profileImageView_;
  ns::Ref<ui::Button> acceptNameButton_;
  ns::Ref<ui::Button> useDefaultNameButton_;
  ns::Ref<ui::Button> alreadyHaveAccountButton_;
  ns::Ref<ui::View> nameLoadingView_;
  std::optional<std::string> desiredName_;
  ZDDelegate complete_;
  ZDDelegate cancel_;
  bool closeDashboardOnCompletion_ = false;
  bool allowNavigatingBack_ = false;
  bool hideNavigationBar_ = false;
  bool hasBeenDismissed_ = false;
};
