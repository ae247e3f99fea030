// ZDRootController: the dashboard's root controller (page "Root"). In this least form it draws
// nothing: it keeps the content it was asked to show and the transitions set, records its calls,
// and ends each show and hide at once by telling the facade (ZuraDuzav::animationDidStop), as the
// end of a transition would. Main thread.
#pragma once

#include <string>
#include <vector>

#include "core/ZDRootControllerBase.h"

class ZDRootController final : public ZDRootControllerBase {
 public:
  static ns::Ref<ZDRootController> rootController();

  void showController(ns::Ref<ui::ViewController> controller) override;
  void hideController() override;
  void setTransitionIn(Transition transition) override { transitionIn_ = transition; }
  void setTransitionOut(Transition transition) override { transitionOut_ = transition; }
  ui::ViewController* contentController() const override { return content_.get(); }
  void cleanupSubviews() override;

  Transition transitionIn() const { return transitionIn_; }
  Transition transitionOut() const { return transitionOut_; }
  // "showController", "hideController", "cleanupSubviews", in order.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  ZDRootController() = default;
  ~ZDRootController() override = default;

  ns::Ref<ui::ViewController> content_;
  Transition transitionIn_ = Transition::FromTop;
  Transition transitionOut_ = Transition::FromBottom;
  std::vector<std::string> calls_;
};
