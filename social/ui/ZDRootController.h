// ZDRootController: the dashboard's root controller (page "Root"). In this least form it draws
// nothing: it keeps the content it was asked to show (its view becomes a subview of the root view)
// and the transitions set, records its calls, and ends each show and hide half a second later by
// telling the facade (ZuraDuzav::animationDidStop), as the end of a transition would. Main thread.
#pragma once

#include <string>
#include <vector>

#include "core/ZDRootControllerBase.h"
#include "ui/ZDCallRecord.h"

class ZDRootController final : public ZDRootControllerBase, public ZDCallRecord {
 public:
  // How long a transition takes.
  static constexpr double kTransitionSeconds = 0.5;

  static ns::Ref<ZDRootController> rootController();

  // Record "showController", "hideController", "cleanupSubviews".
  void showController(ns::Ref<ui::ViewController> controller) override;
  void hideController() override;
  void setTransitionIn(Transition transition) override { transitionIn_ = transition; }
  void setTransitionOut(Transition transition) override { transitionOut_ = transition; }
  ui::ViewController* contentController() const override { return content_.get(); }
  void cleanupSubviews() override;
  // Records "removeDropShadow".
  void removeDropShadow() override { record("removeDropShadow"); }
  // Record "viewWillAppear" and "viewDidAppear".
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  Transition transitionIn() const { return transitionIn_; }
  Transition transitionOut() const { return transitionOut_; }

 private:
  ZDRootController() = default;
  ~ZDRootController() override;

  // The end of the running transition, on the main run loop.
  void endTransitionLater();

  ns::Ref<ui::ViewController> content_;
  Transition transitionIn_ = Transition::FromTop;
  Transition transitionOut_ = Transition::FromBottom;
};
