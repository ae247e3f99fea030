// The message page.
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"

#include "platform/ui/views/NavigationController.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/hooks/ZDPageHooks.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

// Fills a message page from its layout and lets its continue button leave by one of several
// routes. messagePage loads the page and sets its texts; a caller may then give it a controller to
// pop to or a continuation, which clickedContinue tries in that order before falling back on the
// navigation stack. Both appearance handlers go through setIntroFlowFullscreen, which sets the
// frame of an active intro flow as the page comes and goes.
ZDShowMessageAndReturnController::ZDShowMessageAndReturnController()
    : ZDViewController(std::string("ShowMessageAndReturn") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDShowMessageAndReturnController> ZDShowMessageAndReturnController::messagePage(
    const std::string& titleLabel, const std::string& message, const std::string& title) {
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("ShowMessageAndReturn");
  ns::Ref<ZDShowMessageAndReturnController> page(
      dynamic_cast<ZDShowMessageAndReturnController*>(loaded.get()));
  if (!page) return nullptr;
  // Asking for the view makes it load, which connects the label outlets; before that both labels
  // would be null and the texts would be dropped.
  page->view();
  if (ui::Label* label = page->messageTitleLabel()) label->setText(titleLabel);
  if (ui::Label* label = page->messageLabel()) label->setText(message);
  if (!title.empty()) page->setTitle(title);
  return page;
}

void ZDShowMessageAndReturnController::setIntroFlowFullscreen(bool fullscreen) {
  ZDPageHooks* hooks = ZDPageHooks::installed();
  // With no hooks installed, or no intro flow active, there is no frame to change and the call
  // does nothing.
  if (ZDIntroNavigationBase* intro = hooks != nullptr ? hooks->activeIntroNavigationController() : nullptr) {
    intro->setFullscreenFrame(fullscreen);
  }
}

void ZDShowMessageAndReturnController::viewWillAppear(bool /*animated*/) { setIntroFlowFullscreen(true); }

void ZDShowMessageAndReturnController::viewWillDisappear(bool /*animated*/) { setIntroFlowFullscreen(false); }

void ZDShowMessageAndReturnController::clickedContinue() {
  ui::NavigationController* stack = navigationController();
  if (mControllerToPopTo) {
    if (stack != nullptr) stack->popToViewController(mControllerToPopTo.get(), true);
    // Cleared once used, even without a stack, so a second click falls through to the continuation
    // or the stack.
    mControllerToPopTo = nullptr;
  } else if (mContinueInvocation) {
    // The continuation may take this page off its stack.
    const Invocation invocation = mContinueInvocation;
    // Runs from the copy: if the page is released during the call, the member function object
    // would be destroyed while still executing.
    invocation();
  } else if (stack == nullptr || stack->parentViewController() == nullptr ||
             stack->parentViewController()->modalViewController() == nullptr) {
    if (stack != nullptr) stack->popToRootViewControllerAnimated(true);
  } else {
    // The stack is the presented page here: asked to dismiss with nothing of its own presented, it
    // closes itself.
    stack->dismissModalViewControllerAnimated(true);
  }
}
