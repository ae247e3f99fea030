// ZDAccountSetupBaseController: the base of the sign-in and add-a-credential form pages. Every page
// of the family sends the device's identifier as "udid". A page either signs in
// (addingAdditionalCredential NO: after the reply the local credentials are dropped and the client
// bootstraps as whoever the device now belongs to) or adds a credential to the signed-in account
// (YES: no bootstrap). Either way it then finishes: the completion delegate when one is set, else
// the page's completion page, else it leaves the account flow.
//
//   shown --onSubmitForm--> submitting --accepted--> [signing in: bootstrapping --done or failed-->]
//         finished (completion delegate | completion page | popped out)
//   submitting --refused--> shown (the form's error alert)
//
// Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/View.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/pages/firstrun/ZDAccountFlowPage.h"

class ZDAccountSetupBaseController : public ZDFormControllerHelper, public ZDAccountFlowPage {
 public:
  bool addingAdditionalCredential() const { return mAddingAdditionalCredential; }
  void setAddingAdditionalCredential(bool adding) { mAddingAdditionalCredential = adding; }
  ui::View* privacyDisclosure() const { return mPrivacyDisclosure.get(); }
  void setPrivacyDisclosure(ns::Ref<ui::View> view) { mPrivacyDisclosure = std::move(view); }

  void setCompletionDelegate(const ZDDelegate& completion) override { mCompletionDelegate = completion; }
  void setCancelDelegate(const ZDDelegate& cancel) override { mCancelDelegate = cancel; }

  // The cancel delegate when set; else, inside a modal stack, the modal closes.
  virtual void cancelSetup();
  // Closes the modal stack, or pops to getControllerToPopTo, or to the root.
  void popOutOfAccountFlow();
  void pushCompletionControllerOrPopOut();
  // While adding a credential: the highest page of the stack below the top that is not an account
  // set-up page (the root is not looked at); null otherwise or when there is none.
  ui::ViewController* getControllerToPopTo() const;
  // The stack sits in a parent that presents a modal page.
  bool isInModalController() const;
  // The page shown when the page finishes; none here.
  virtual ns::Ref<ui::ViewController> controllerToPushOnCompletion() { return nullptr; }

  // "ShowMessageAndReturn" saying who is signed in now, titled "Switch Accounts", without a back
  // button; null when the loader has no such page.
  static ns::Ref<ui::ViewController> getStandardLoggedInController();

  // Form hooks shared by the family.
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  void registerActionsNow() override {}

  void onBootstrapDone(const ns::Value&, const ns::Value&);
  void _popOutOfAccountFlow(const ns::Value&, const ns::Value&) { popOutOfAccountFlow(); }

  // Registers the class (outlet "privacyDisclosure", action "cancelSetup") for layouts.
  static void registerClass();

 protected:
  explicit ZDAccountSetupBaseController(std::string layoutName) : ZDFormControllerHelper(std::move(layoutName)) {}
  ~ZDAccountSetupBaseController() override = default;

  // A "ShowMessageAndReturn" page with the title label, the message and the navigation title (none
  // keeps the page's own).
  static ns::Ref<ui::ViewController> messagePage(const std::string& titleLabel, const std::string& message,
                                                 const std::string& title);
  // Takes the full screen of the intro flow on screen, or gives it back.
  static void setIntroFlowFullscreen(bool fullscreen);
  // The delegates, for pages that hand them on.
  const ZDDelegate& completionDelegate() const { return mCompletionDelegate; }
  const ZDDelegate& cancelDelegate() const { return mCancelDelegate; }

 private:
  bool mAddingAdditionalCredential = false;
  ns::Ref<ui::View> mPrivacyDisclosure;
  ZDDelegate mCompletionDelegate;
  ZDDelegate mCancelDelegate;
};
