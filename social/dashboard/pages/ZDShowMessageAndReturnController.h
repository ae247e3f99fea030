// ZDShowMessageAndReturnController: the page that ends a flow with a message and a continue button
// ("ShowMessageAndReturn", layout of the same name, outlets "messageLabel", "messageTitleLabel" and
// "continueButton", action "clickedContinue"). Continue pops to the page given, else runs the
// continuation given, else pops the stack to its root, or, when the stack was presented modally,
// dismisses it. While it shows, the intro flow on screen takes the full screen. Main thread.
#pragma once

#include <functional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"

class ZDShowMessageAndReturnController : public ZDViewController {
 public:
  using Invocation = std::function<void()>;

  ZDShowMessageAndReturnController();

  // The page loaded by name with its view, its title label and message set, and the navigation
  // title when one is given (empty keeps the page's own); null when the loader has no such page.
  static ns::Ref<ZDShowMessageAndReturnController> messagePage(const std::string& titleLabel,
                                                               const std::string& message,
                                                               const std::string& title);

  ui::ViewController* controllerToPopTo() const { return mControllerToPopTo.get(); }
  void setControllerToPopTo(ns::Ref<ui::ViewController> controller) {
    mControllerToPopTo = std::move(controller);
  }
  const Invocation& continueInvocation() const { return mContinueInvocation; }
  void setContinueInvocation(Invocation invocation) { mContinueInvocation = std::move(invocation); }
  ui::Label* messageLabel() const { return mMessageLabel.get(); }
  void setMessageLabel(ns::Ref<ui::Label> label) { mMessageLabel = std::move(label); }
  ui::Label* messageTitleLabel() const { return mMessageTitleLabel.get(); }
  void setMessageTitleLabel(ns::Ref<ui::Label> label) { mMessageTitleLabel = std::move(label); }
  ui::Button* continueButton() const { return mContinueButton.get(); }
  void setContinueButton(ns::Ref<ui::Button> button) { mContinueButton = std::move(button); }

  void clickedContinue();

  // The base pages' appearance steps are not taken: only the intro flow's frame changes.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  // A page of its own layout with the same outlets.
  explicit ZDShowMessageAndReturnController(std::string layoutName) : ZDViewController(std::move(layoutName)) {}
  ~ZDShowMessageAndReturnController() override = default;

 private:
  static void setIntroFlowFullscreen(bool fullscreen);

  ns::Ref<ui::ViewController> mControllerToPopTo;
  Invocation mContinueInvocation;
  ns::Ref<ui::Label> mMessageLabel;
  ns::Ref<ui::Label> mMessageTitleLabel;
  ns::Ref<ui::Button> mContinueButton;
};
