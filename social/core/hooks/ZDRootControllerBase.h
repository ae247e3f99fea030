// ZDRootControllerBase: the dashboard's root controller as the facade drives it. The UI framework
// (a higher layer) supplies the class, loaded as the page "Root"; the facade only shows and hides
// content in it. showController reports the end of its transition to ZuraDuzav::animationDidStop.
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"

class ZDRootControllerBase : public ui::ViewController {
 public:
  // The platform's transition sub-types.
  enum class Transition { FromTop, FromBottom };

  // Shows the controller as the content, with the set transitions.
  virtual void showController(ns::Ref<ui::ViewController> controller) = 0;
  virtual void hideController() = 0;
  virtual void setTransitionIn(Transition transition) = 0;
  virtual void setTransitionOut(Transition transition) = 0;
  // The content controller, or null.
  virtual ui::ViewController* contentController() const = 0;
  virtual void cleanupSubviews() = 0;
  // Takes away the shadow drawn under the content (an overlay that does not dim goes without it).
  virtual void removeDropShadow() = 0;

  // Modal pages over the dashboard: the platform's by default; a root may show them inside its
  // content instead. These hide the platform's calls of the same names for the facade.
  virtual bool presentModalViewController(ns::Ref<ui::ViewController> child, bool animated) {
    return ui::ViewController::presentModalViewController(std::move(child), animated);
  }
  virtual void dismissModalViewControllerAnimated(bool animated) {
    ui::ViewController::dismissModalViewControllerAnimated(animated);
  }
  virtual ui::ViewController* modalViewController() const { return ui::ViewController::modalViewController(); }

 protected:
  ~ZDRootControllerBase() override = default;
};
