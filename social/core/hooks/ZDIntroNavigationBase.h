// ZDIntroNavigationBase: the container of the approval and account flow as the facade drives it.
// The pages supply the class (ZDPageHooks makes one around a navigation controller); the facade
// reads its navigation controller and chooses whether it takes the full screen; the navigation
// controller hands it its loading view. Main thread.
#pragma once

#include "platform/ui/views/NavigationController.h"
#include "platform/ui/views/ViewController.h"

class ZDIntroNavigationBase : public ui::ViewController {
 public:
  // The navigation controller of the flow's pages.
  virtual ui::NavigationController* navController() const = 0;
  virtual void setFullscreenFrame(bool fullscreen) = 0;
  // The navigation controller's loading view, shown inside the container's frame, and its removal.
  virtual void displayLoadingView(ns::Ref<ui::View> loadingView) = 0;
  virtual void removeLoadingView() = 0;

 protected:
  ~ZDIntroNavigationBase() override = default;
};
